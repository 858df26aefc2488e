/*
 * Turns a parsed booklet and its typeset placements into a tab-separated table with one row per
 * passage or question. Fields are escaped so each row stays on one line. bookletTable walks the
 * source items and the placement entries in step, skips page breaks, and fails with a message when
 * the two disagree. A figure becomes text from its @alt, else from the SVG's desc or title, else a
 * fixed fallback word.
 */
#include "BookletText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace booklet {

namespace {

QString escaped(const QString &field)
{
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        // Doubling backslashes keeps escapes unambiguous: a tab becomes backslash-t, while a real
        // backslash followed by t becomes two backslashes and a t. Carriage returns are dropped.
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c != u'\r')
            out += c;
    }
    return out;
}

// The SVG's own <desc>, else its <title>; empty when it has neither.
QString svgDescription(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QString title;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The first non-empty desc wins even when a title came earlier; a title is kept only as
        // the fallback.
        if (xml.name() == u"desc") {
            const QString desc = xml.readElementText().simplified();
            if (!desc.isEmpty())
                return desc;
        } else if (xml.name() == u"title" && title.isEmpty()) {
            title = xml.readElementText().simplified();
        }
    }
    return title;
}

QString blocksText(const QList<ContentBlock> &blocks, const QString &figuresDir)
{
    QStringList parts;
    for (const ContentBlock &block : blocks) {
        if (const auto *p = std::get_if<Paragraph>(&block))
            parts << p->text;
        else if (const auto *code = std::get_if<CodeBlock>(&block))
            parts << code->lines.join(u'\n');
        else if (const auto *figure = std::get_if<Figure>(&block))
            parts << figureText(*figure, figuresDir);
    }
    // Blocks are joined by newlines, which escaped later writes as backslash-n.
    return parts.join(u'\n');
}

QString record(QChar kind, const QuestionPlacement &entry, const QString &stem, const std::array<QString, 4> &options,
               const QString &explanation, const QString &topic)
{
    // The field order matches the second header line that bookletTable writes.
    QStringList fields{kind, QString::number(entry.number), QString::number(entry.top), escaped(stem)};
    for (const QString &option : options)
        fields << escaped(option);
    fields << escaped(explanation) << escaped(topic);
    return fields.join(u'\t') + u'\n';
}

} // namespace

QString figureText(const Figure &figure, const QString &figuresDir)
{
    if (!figure.alt.isEmpty())
        return figure.alt;
    // A relative figure name is resolved against figuresDir. An unreadable file falls through to
    // the fallback word.
    const QString described = svgDescription(QDir(figuresDir).filePath(figure.fileName));
    return described.isEmpty() ? QStringLiteral("شکل") : described;
}

QString bookletTable(const BookletSource &source, const QList<QuestionPlacement> &entries,
                     const QString &figuresDir, QString *error)
{
    QString out = QStringLiteral("# %1: the booklet's passages and questions, from %2\n"
                                 "# kind\tnumber\ttop\tstem\toption 1\toption 2\toption 3\toption 4\texplanation\ttopic\n")
                      .arg(source.name, QFileInfo(source.fileName).fileName());
    // next walks entries in step with the source, which must list passages and questions in source
    // order.
    qsizetype next = 0;
    for (const Item &item : source.items) {
        if (std::holds_alternative<PageBreak>(item))
            continue;
        const auto *q = std::get_if<Question>(&item);
        // A passage matches only an entry numbered 0.
        const int number = q ? q->number : 0;
        if (next >= entries.size() || entries[next].number != number) {
            *error = QStringLiteral("%1: the typeset entries do not follow the source at %2 %3")
                         .arg(source.name, q ? QStringLiteral("question") : QStringLiteral("the passage at line"))
                         .arg(q ? q->number : std::get<Passage>(item).line);
            return {};
        }
        const QuestionPlacement &entry = entries[next++];
        if (q)
            out += record(u'q', entry, blocksText(q->stem, figuresDir), q->options, q->explanation, q->topic);
        else
            out += record(u'p', entry, blocksText(std::get<Passage>(item).blocks, figuresDir), {}, {}, {});
    }
    // Entries left over after the last item also fail, reporting how many remain.
    if (next != entries.size()) {
        *error = QStringLiteral("%1: the typeset entries run %2 past the end of the source")
                     .arg(source.name)
                     .arg(entries.size() - next);
        return {};
    }
    return out;
}

} // namespace booklet
