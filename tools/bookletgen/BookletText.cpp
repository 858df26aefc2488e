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

QString blocksText(const QList<ContentBlock> &blocks, const QString &figuresDir)
{
    QStringList parts;
    for (const ContentBlock &block : blocks) {
        if (const auto *p = std::get_if<Paragraph>(&block))
            parts << p->text;
        else if (const auto *code = std::get_if<CodeBlock>(&block))
            parts << code->lines.join(u'\n');
        else if (const auto *figure = std::get_if<Figure>(&block))
            parts << figureText(QDir(figuresDir).filePath(figure->fileName));
    }
    return parts.join(u'\n');
}

} // namespace

QString figureText(const QString &svgPath)
{
    QFile file(svgPath);
    if (file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&file);
        QString title;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"desc") {
                const QString desc = xml.readElementText().simplified();
                if (!desc.isEmpty())
                    return desc;
            } else if (xml.name() == u"title" && title.isEmpty()) {
                title = xml.readElementText().simplified();
            }
        }
        if (!title.isEmpty())
            return title;
    }
    return QStringLiteral("شکل");
}

QString bookletTextTable(const BookletSource &source, const QString &figuresDir)
{
    QString out = QStringLiteral("# %1: the booklet as text, from %2\n").arg(source.name, QFileInfo(source.fileName).fileName());
    for (const Item &item : source.items) {
        if (const auto *passage = std::get_if<Passage>(&item)) {
            out += QStringLiteral("p\t") + escaped(blocksText(passage->blocks, figuresDir)) + u'\n';
        } else if (const auto *q = std::get_if<Question>(&item)) {
            QStringList fields{QStringLiteral("q"), QString::number(q->number),
                               escaped(blocksText(q->stem, figuresDir))};
            for (const QString &option : q->options)
                fields << escaped(option);
            out += fields.join(u'\t') + u'\n';
        }
    }
    return out;
}

} // namespace booklet
