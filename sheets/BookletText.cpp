/*
 * Reads a booklet's passages and questions from a tab-separated resource and builds what a screen
 * reader speaks for each. A line is a passage ("p" and its text) or a question ("q", number, stem,
 * four options). Lines starting with '#' and lines of any other shape are skipped.
 */
#include "sheets/BookletText.h"

#include "exam/ExamCatalogue.h"
#include "platform/AccessibleText.h"

#include <QFile>
#include <QStringList>

namespace {

// Backslash-n becomes a newline, backslash-t a tab, a backslash before any other character yields
// that character, and a lone trailing backslash is kept as it is.
QString unescaped(QStringView field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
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

// The question number is spoken in Persian digits, and each option is put on its own line under
// its choice letter.
QString BookletEntry::spokenText() const
{
    if (!isQuestion())
        return QStringLiteral("متن: ") + stem;
    QStringList lines{QStringLiteral("پرسش %1: %2").arg(AccessibleText::persianNumber(number), stem)};
    for (int c = 1; c <= 4; ++c)
        lines << QStringLiteral("گزینه %1: %2").arg(Subject::choiceLetter(c), options[c - 1]);
    return lines.join(u'\n');
}

QList<BookletEntry> readBookletText(const QString &window)
{
    QFile file(QStringLiteral(":/booklets/%1.questions.tsv").arg(window));
    // A missing resource gives an empty list, which leaves the page without keyboard focus.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<BookletEntry> entries;
    const QString text = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QList<QStringView> fields = line.split(u'\t');
        BookletEntry entry;
        if (fields.size() == 2 && fields[0] == u"p") {
            entry.stem = unescaped(fields[1]);
        } else if (fields.size() == 7 && fields[0] == u"q") {
            // A number that fails to parse becomes 0, so the line is taken as a passage by
            // isQuestion().
            entry.number = fields[1].toInt();
            entry.stem = unescaped(fields[2]);
            for (int c = 0; c < 4; ++c)
                entry.options[c] = unescaped(fields[3 + c]);
        } else {
            continue; // the generator writes nothing else
        }
        entries.append(entry);
    }
    return entries;
}
