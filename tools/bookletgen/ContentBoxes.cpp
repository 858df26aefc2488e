#include "ContentBoxes.h"

#include <QFontMetricsF>
#include <QSvgRenderer>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace booklet {

namespace {

constexpr int codePadding = 7;
constexpr int minimumCodeSize = 11;
const QColor codeFrame(0xc4, 0xc4, 0xc4);
const QColor codeBackground(0xf4, 0xf4, 0xf4);

// Vazirmatn's own line height (about 1.56 em) wastes the little room the booklets have.
constexpr double linePitchEm = 1.4;

int linePitch(const QFont &font)
{
    return static_cast<int>(std::lround(font.pixelSize() * linePitchEm));
}

struct WrappedText {
    std::shared_ptr<QTextLayout> layout;
    int height = 0;
    int widest = 0;
    QString widestLine;
};

WrappedText wrapText(const QString &text, const QFont &font, int width, Qt::LayoutDirection direction,
                     Qt::Alignment alignment, QTextOption::WrapMode wrap)
{
    WrappedText result;
    result.layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option(alignment);
    option.setTextDirection(direction);
    option.setWrapMode(wrap);
    result.layout->setTextOption(option);
    result.layout->setCacheEnabled(true);
    const int pitch = linePitch(font);
    // Centres the font's ascent-to-descent band in each line's pitch.
    const double shift = (pitch - QFontMetricsF(font).height()) / 2;
    result.layout->beginLayout();
    for (QTextLine line = result.layout->createLine(); line.isValid(); line = result.layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, result.height + shift));
        result.height += pitch;
        const int natural = static_cast<int>(std::ceil(line.naturalTextWidth()));
        if (natural > result.widest) {
            result.widest = natural;
            result.widestLine = text.mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    result.layout->endLayout();
    return result;
}

Box paintedLayout(const std::shared_ptr<QTextLayout> &layout, int height, int x)
{
    return Box{height, [layout, x](QPainter &painter, int top) { layout->draw(&painter, QPointF(x, top)); }};
}

// Labels are given in visual order and laid out left to right, so bidi cannot reorder them.
QString optionLabel(int choice, bool rightToLeft)
{
    return rightToLeft ? QStringLiteral("(%1").arg(choice) : QStringLiteral("%1)").arg(choice);
}

// Formulas and names with no right-to-left letter keep their own order in a Persian booklet.
Qt::LayoutDirection paragraphDirection(const QString &text, Qt::LayoutDirection booklet)
{
    if (booklet == Qt::LeftToRight)
        return booklet;
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return Qt::LeftToRight;
}

} // namespace

Box labelBox(const QString &visualText, const QFont &font, Column column, bool alignRight)
{
    const Qt::Alignment alignment = (alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    WrappedText wrapped = wrapText(visualText, font, column.width, Qt::LeftToRight, alignment, QTextOption::NoWrap);
    return paintedLayout(wrapped.layout, wrapped.height, column.x);
}

int naturalWidth(const QString &text, const QFont &font, Qt::LayoutDirection direction)
{
    return wrapText(text, font, 100000, direction, Qt::AlignLeading, QTextOption::NoWrap).widest;
}

Box textBox(const QString &text, const QFont &font, Column column, const TypeStyle &style, bool justify,
            int line, LayoutErrors &errors)
{
    // QTextLayout takes AlignLeading as plain left, so the start side is given explicitly.
    const Qt::Alignment start = style.rightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    const Qt::Alignment alignment = (justify ? Qt::AlignJustify : start) | Qt::AlignAbsolute;
    WrappedText wrapped =
        wrapText(text, font, column.width, paragraphDirection(text, style.direction), alignment, QTextOption::WordWrap);
    if (wrapped.widest > column.width)
        errors.add(line, QStringLiteral("\"%1\" is %2 px wide but the line holds %3 px (%4 px too wide)")
                             .arg(wrapped.widestLine)
                             .arg(wrapped.widest)
                             .arg(column.width)
                             .arg(wrapped.widest - column.width));
    return paintedLayout(wrapped.layout, wrapped.height, column.x);
}

Box codeBox(const CodeBlock &code, Column column, const TypeStyle &style, LayoutErrors &errors)
{
    QFont mono = style.mono;
    mono.setPixelSize(std::max(minimumCodeSize, style.size() - 1));
    const int inner = column.width - 2 * codePadding;
    QList<std::shared_ptr<QTextLayout>> lines;
    int row = 0;
    for (QString text : code.lines) {
        text.replace(u'\t', QStringLiteral("    "));
        WrappedText wrapped =
            wrapText(text, mono, inner, Qt::LeftToRight, Qt::AlignLeft | Qt::AlignAbsolute, QTextOption::NoWrap);
        ++row;
        if (wrapped.widest > inner)
            errors.add(code.line + row, QStringLiteral("code line \"%1\" is %2 px wide but the frame holds %3 px "
                                                       "(%4 px too wide)")
                                            .arg(text.trimmed())
                                            .arg(wrapped.widest)
                                            .arg(inner)
                                            .arg(wrapped.widest - inner));
        lines.append(wrapped.layout);
    }
    const int pitch = linePitch(mono);
    const int height = static_cast<int>(lines.size()) * pitch + 2 * codePadding;
    return Box{height, [lines, column, pitch, height](QPainter &painter, int top) {
                   painter.save();
                   painter.setPen(QPen(codeFrame, 1));
                   painter.setBrush(codeBackground);
                   painter.drawRoundedRect(QRectF(column.x + 0.5, top + 0.5, column.width - 1, height - 1), 3, 3);
                   painter.restore();
                   int y = top + codePadding;
                   for (const auto &layout : lines) {
                       layout->draw(&painter, QPointF(column.x + codePadding, y));
                       y += pitch;
                   }
               }};
}

Box figureBox(const Figure &figure, Column column, const TypeStyle &style, LayoutErrors &errors)
{
    const QString path = style.figuresDir + u'/' + figure.fileName;
    auto renderer = std::make_shared<QSvgRenderer>(path);
    if (!renderer->isValid()) {
        errors.add(figure.line, QStringLiteral("cannot read the figure %1").arg(path));
        return Box{0, [](QPainter &, int) {}};
    }
    const QSize size = renderer->defaultSize();
    if (size.width() > column.width)
        errors.add(figure.line, QStringLiteral("figure %1 is %2 px wide but the column holds %3 px (%4 px too wide)")
                                    .arg(figure.fileName)
                                    .arg(size.width())
                                    .arg(column.width)
                                    .arg(size.width() - column.width));
    const int x = column.x + (column.width - size.width()) / 2;
    return Box{size.height(), [renderer, size, x](QPainter &painter, int top) {
                   renderer->render(&painter, QRectF(QPointF(x, top), size));
               }};
}

Box contentBox(const QList<ContentBlock> &blocks, Column column, const TypeStyle &style, bool justify,
               LayoutErrors &errors)
{
    QList<Box> boxes;
    for (const ContentBlock &block : blocks) {
        if (const auto *paragraph = std::get_if<Paragraph>(&block))
            boxes.append(textBox(paragraph->text, style.body, column, style, justify, paragraph->line, errors));
        else if (const auto *code = std::get_if<CodeBlock>(&block))
            boxes.append(codeBox(*code, column, style, errors));
        else if (const auto *figure = std::get_if<Figure>(&block))
            boxes.append(figureBox(*figure, column, style, errors));
    }
    return stackBoxes(boxes, static_cast<int>(std::lround(style.size() * 0.3)));
}

Box optionsBox(const std::array<QString, 4> &options, Column column, const TypeStyle &style, int line,
               LayoutErrors &errors)
{
    const int size = style.size();
    const int labelGap = std::max(4, size / 3);
    const int columnGap = size;
    int labelWidth = 0;
    for (int choice = 1; choice <= 4; ++choice)
        labelWidth = std::max(labelWidth, naturalWidth(optionLabel(choice, style.rightToLeft()), style.bold, Qt::LeftToRight));
    int widest = 0;
    for (const QString &option : options)
        widest = std::max(widest, labelWidth + labelGap + naturalWidth(option, style.body, style.direction));

    int perRow = 1;
    for (int candidate : {4, 2}) {
        const int cell = (column.width - (candidate - 1) * columnGap) / candidate;
        if (widest <= cell) {
            perRow = candidate;
            break;
        }
    }
    const int cellWidth = (column.width - (perRow - 1) * columnGap) / perRow;

    QList<Box> rows;
    for (int first = 0; first < 4; first += perRow) {
        QList<Box> cells;
        QList<int> xs;
        int rowHeight = 0;
        for (int i = 0; i < perRow; ++i) {
            const int choice = first + i + 1;
            const int slot = i * (cellWidth + columnGap);
            const int cellX = style.rightToLeft() ? column.x + column.width - slot - cellWidth : column.x + slot;
            const Column labelColumn{style.rightToLeft() ? cellX + cellWidth - labelWidth : cellX, labelWidth};
            const Column textColumn{style.rightToLeft() ? cellX : cellX + labelWidth + labelGap,
                                    cellWidth - labelWidth - labelGap};
            cells.append(labelBox(optionLabel(choice, style.rightToLeft()), style.bold, labelColumn, style.rightToLeft()));
            cells.append(textBox(options[static_cast<std::size_t>(choice - 1)], style.body, textColumn, style, false,
                                 line, errors));
            rowHeight = std::max({rowHeight, cells[cells.size() - 2].height, cells.last().height});
        }
        rows.append(Box{rowHeight, [cells](QPainter &painter, int top) {
                            for (const Box &cell : cells)
                                cell.paint(painter, top);
                        }});
    }
    return stackBoxes(rows, 1);
}

} // namespace booklet
