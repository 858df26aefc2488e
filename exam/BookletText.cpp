/*
 * Reads a booklet's tab-separated table from the program's resources and turns each record into a
 * BookletEntry. Lines are split on newlines, empty lines and lines starting with # are skipped,
 * and each record must have exactly ten fields. Any bad record makes the whole result empty.
 */
#include "exam/BookletText.h"

#include "exam/ExamCatalogue.h"

#include <QFile>
#include <QStringList>

namespace {

constexpr qsizetype fieldCount = 10; // kind, number, top, stem, four options, explanation, topic

QString unescaped(QStringView field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash as the last character is kept as it is; otherwise \n and \t become newline
        // and tab, and any other escaped character stands for itself, so a doubled backslash gives
        // one.
        if (field[i] != u'\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const QChar next = field[++i];
        out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
    }
    return out;
}

} // namespace

QList<BookletEntry> parseBookletTable(const QString &table)
{
    QList<BookletEntry> entries;
    for (QStringView line : QStringView(table).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() != fieldCount)
            return {};
        bool numberOk = false;
        bool topOk = false;
        BookletEntry entry;
        entry.number = fields[1].toInt(&numberOk);
        entry.top = fields[2].toInt(&topOk);
        // A question needs a positive number and a passage the number 0; for example a "q" record
        // numbered 0 rejects the table.
        const bool kindOk = (fields[0] == u"q" && entry.number > 0) || (fields[0] == u"p" && entry.number == 0);
        if (!numberOk || !topOk || entry.top < 0 || !kindOk)
            return {};
        entry.stem = unescaped(fields[3]);
        for (int c = 0; c < 4; ++c)
            entry.options[c] = unescaped(fields[4 + c]);
        entry.explanation = unescaped(fields[8]);
        entry.topic = unescaped(fields[9]);
        // A question must carry a topic and a passage must not; either mismatch rejects the table.
        if (entry.topic.isEmpty() == entry.isQuestion())
            return {};
        entries.append(entry);
    }
    return entries;
}

QList<BookletEntry> readBookletText(const QString &window)
{
    QFile file(QStringLiteral(":/booklets/%1.questions.tsv").arg(window));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseBookletTable(QString::fromUtf8(file.readAll()));
}
