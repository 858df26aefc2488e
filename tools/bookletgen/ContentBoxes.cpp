/*
 * Turns booklet content into Boxes: paragraphs, code blocks, figures, option grids and labels. All
 * text goes through wrapText, which lays out a QTextLayout at a fixed pitch of 1.4 em and records
 * the widest line. Callers compare that width with their column and report an overflow to
 * LayoutErrors rather than clipping. In a right-to-left booklet each paragraph's direction is
 * chosen from its characters outside isolates. Boxes capture shared layouts or renderers, so they
 * can be painted later, and more than once.
 */
#include "ContentBoxes.h"

#include <QFontMetricsF>
#include <QSvgRenderer>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace booklet {

namespace {

// Code padding applies inside the frame on every side; minimumCodeSize is the smallest pixel size
// code may shrink to.
constexpr int codePadding = 7;
constexpr int minimumCodeSize = 11;
const QColor codeFrame(0xc4, 0xc4, 0xc4);
const QColor codeBackground(0xf4, 0xf4, 0xf4);

// Vazirmatn's own line height (about 1.56 em) wastes the little room the booklets have.
constexpr double linePitchEm = 1.4;

int linePitch(const QFont &font)
{
    // A 16 px font gives lround(22.4) = 22 px per line.
    return static_cast<int>(std::lround(font.pixelSize() * linePitchEm));
}

WrappedText wrapText(const QString &text, const QFont &font, int width, Qt::LayoutDirection direction,
                     Qt::Alignment alignment, QTextOption::WrapMode wrap)
{
    // Every line gets the full width and sits at the running height plus shift. The height grows
    // by exactly one pitch per line, so n lines are n × pitch tall. widestLine keeps the trimmed
    // text of the widest line for error messages.
    WrappedText result;
    result.layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option(alignment);
    option.setTextDirection(direction);
    option.setWrapMode(wrap);
    // Isolates and the other invisible marks are shaped to a blank glyph of no width, so they
    // neither show nor widen a line; the typesetter's tests hold Qt to that.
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
    // The layout is shared, so every copy of the Box paints the same laid-out text at the column's
    // left edge x.
    return Box{height, [layout, x](QPainter &painter, int top) { layout->draw(&painter, QPointF(x, top)); }};
}

// Labels are given in visual order and laid out left to right, so bidi cannot reorder them.
QString optionLabel(int choice, bool rightToLeft)
{
    // Choice 2 gives "2)" left to right and "(2" right to left.
    return rightToLeft ? QStringLiteral("(%1").arg(choice) : QStringLiteral("%1)").arg(choice);
}

constexpr char16_t lri = 0x2066;
constexpr char16_t fsi = 0x2068;
constexpr char16_t pdi = 0x2069;

bool opensIsolate(QChar c)
{
    // LRI, RLI and FSI are the consecutive code points U+2066 to U+2068, so one range test catches
    // all three.
    return c.unicode() >= lri && c.unicode() <= fsi;
}

// Persian digits are European numbers to bidi, and the Arabic comma a common separator, yet
// «10، 4، 5» must read from the right just as a line with a Persian letter does.
bool rightToLeftEvidence(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0x060C || (u >= 0x06F0 && u <= 0x06F9))
        return true;
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN: // Arabic-Indic digits and separators
    case QChar::DirRLE:
    case QChar::DirRLO:
        return true;
    default:
        return false;
    }
}

// Formulas and names with no right-to-left evidence keep their own order in a Persian booklet.
// An isolated span (LRI, RLI or FSI up to its PDI) takes its own direction, so it says nothing
// about the line's; QTextLayout lays such a span out by itself.
Qt::LayoutDirection paragraphDirection(const QString &text, Qt::LayoutDirection booklet)
{
    // In a left-to-right booklet every paragraph is left to right.
    if (booklet == Qt::LeftToRight)
        return booklet;
    int depth = 0;
    for (const QChar c : text) {
        if (opensIsolate(c))
            ++depth;
        else if (c == pdi)
            depth = std::max(0, depth - 1);
        else if (depth == 0 && rightToLeftEvidence(c))
            return Qt::RightToLeft;
    }
    // "x = 10، 4" turns right to left at the Arabic comma, while "f(x) = x + 1" stays left to
    // right.
    return Qt::LeftToRight;
}

// An isolate left open runs to the end of the paragraph, and a stray PDI is a typo for one.
QString unbalancedIsolates(const QString &text)
{
    // Only the first problem is returned; an empty string means the isolates balance.
    int depth = 0;
    for (const QChar c : text) {
        if (opensIsolate(c)) {
            ++depth;
        } else if (c == pdi) {
            if (depth == 0)
                return QStringLiteral("a PDI (U+2069) closes no isolate");
            --depth;
        }
    }
    return depth == 0 ? QString() : QStringLiteral("an isolate (LRI, RLI or FSI) is never closed by a PDI (U+2069)");
}

} // namespace

Box labelBox(const QString &visualText, const QFont &font, Column column, bool alignRight)
{
    // AlignAbsolute makes AlignRight mean the right edge rather than the trailing side; with
    // NoWrap the label stays on one line.
    const Qt::Alignment alignment = (alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    WrappedText wrapped = wrapText(visualText, font, column.width, Qt::LeftToRight, alignment, QTextOption::NoWrap);
    return paintedLayout(wrapped.layout, wrapped.height, column.x);
}

int naturalWidth(const QString &text, const QFont &font, Qt::LayoutDirection direction)
{
    // A width of 100000 px is never reached, so with NoWrap widest is the text's whole unbroken
    // width.
    return wrapText(text, font, 100000, direction, Qt::AlignLeading, QTextOption::NoWrap).widest;
}

WrappedText paragraphLayout(const QString &text, const QFont &font, int width, const TypeStyle &style, bool justify)
{
    // QTextLayout takes AlignLeading as plain left, so the start side is given explicitly.
    const Qt::Alignment start = style.rightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    // Justification is used only where the caller asks for it: passages ask, stems and options do
    // not.
    const Qt::Alignment alignment = (justify ? Qt::AlignJustify : start) | Qt::AlignAbsolute;
    // Direction comes from the text but alignment from the booklet, so a left-to-right formula in
    // a right-to-left booklet keeps its own order yet stays flush right.
    return wrapText(text, font, width, paragraphDirection(text, style.direction), alignment, QTextOption::WordWrap);
}

Box textBox(const QString &text, const QFont &font, Column column, const TypeStyle &style, bool justify,
            int line, LayoutErrors &errors)
{
    if (const QString problem = unbalancedIsolates(text); !problem.isEmpty())
        errors.add(line, QStringLiteral("\"%1\": %2").arg(text.size() > 40 ? text.left(40) + u'…' : text, problem));
    WrappedText wrapped = paragraphLayout(text, font, column.width, style, justify);
    // Word wrap cannot break a single long word, so a line can end up wider than the column; it is
    // reported, not clipped.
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
    // Code is set one pixel below the body, but never below 11: body 15 gives 14, and body 11
    // gives 11.
    mono.setPixelSize(std::max(minimumCodeSize, style.size() - 1));
    const int inner = column.width - 2 * codePadding;
    QList<std::shared_ptr<QTextLayout>> lines;
    int row = 0;
    for (QString text : code.lines) {
        // Tabs become four spaces before measuring, so the measured width is the drawn width.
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
    // Three lines at pitch 20 give a box 3 × 20 + 2 × 7 = 74 px tall.
    const int height = static_cast<int>(lines.size()) * pitch + 2 * codePadding;
    return Box{height, [lines, column, pitch, height](QPainter &painter, int top) {
                   painter.save();
                   painter.setPen(QPen(codeFrame, 1));
                   painter.setBrush(codeBackground);
                   // The 0.5 offset and the 1 px shrink keep the 1 px frame on whole pixel rows
                   // inside the box.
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
        // An unreadable figure becomes a zero-height box, so layout goes on and the error is
        // reported.
        return Box{0, [](QPainter &, int) {}};
    }
    const QSize size = renderer->defaultSize();
    if (size.width() > column.width)
        errors.add(figure.line, QStringLiteral("figure %1 is %2 px wide but the column holds %3 px (%4 px too wide)")
                                    .arg(figure.fileName)
                                    .arg(size.width())
                                    .arg(column.width)
                                    .arg(size.width() - column.width));
    // The figure is drawn at its SVG default size and centred; if it is too wide, the offset goes
    // negative and it spills over both sides equally.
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
    // Blocks are 0.3 em apart: lround(4.5) = 5 px at size 15.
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
    for (const QString &option : options) {
        // Each option is measured unwrapped; a cell must hold label, gap and text on one line to
        // allow more than one per row.
        const int text = paragraphLayout(option, style.body, 100000, style, false).widest;
        widest = std::max(widest, labelWidth + labelGap + text);
    }

    int perRow = 1;
    // Four per row is tried, then two, else one. With a column of 600 and a gap of 15, a cell is
    // 138 px at four and 292 px at two, so options needing 200 px go two per row.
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
            // Right to left, slots are counted from the right edge, so choice 1 sits rightmost.
            const int cellX = style.rightToLeft() ? column.x + column.width - slot - cellWidth : column.x + slot;
            // The label takes the cell's start edge and the text fills the rest after the gap;
            // with one per row, long text wraps inside that column.
            const Column labelColumn{style.rightToLeft() ? cellX + cellWidth - labelWidth : cellX, labelWidth};
            const Column textColumn{style.rightToLeft() ? cellX : cellX + labelWidth + labelGap,
                                    cellWidth - labelWidth - labelGap};
            cells.append(labelBox(optionLabel(choice, style.rightToLeft()), style.bold, labelColumn, style.rightToLeft()));
            cells.append(textBox(options[static_cast<std::size_t>(choice - 1)], style.body, textColumn, style, false,
                                 line, errors));
            // cells[size - 2] is the label just added, so the row is as tall as its tallest label
            // or text.
            rowHeight = std::max({rowHeight, cells[cells.size() - 2].height, cells.last().height});
        }
        rows.append(Box{rowHeight, [cells](QPainter &painter, int top) {
                            for (const Box &cell : cells)
                                cell.paint(painter, top);
                        }});
    }
    // The rows of the grid are stacked 1 px apart.
    return stackBoxes(rows, 1);
}

} // namespace booklet
