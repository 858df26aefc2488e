/*
 * Wraps a painter with a millimetre scale for printed pages. Every text passes through `draw`,
 * which swaps in the Persian letters and records the result in `printed`. It then sets the font,
 * pen and direction before drawing, so no call relies on what an earlier call left on the painter.
 * `heading`, `rule` and `fill` build section layouts from these pieces.
 */
#include "report/PrintSheet.h"

#include "platform/Fonts.h"
#include "report/PrintPalette.h"

#include <QPainter>

PrintSheet::PrintSheet(QPainter &p, double dotsPerInch)
    : painter(p)
    , unit(dotsPerInch / 25.4)
{}

QString persianLetters(QString text)
{
    // Arabic yeh U+064A becomes Farsi yeh U+06CC, and Arabic kaf U+0643 becomes keheh U+06A9.
    return text.replace(QChar(0x064A), QChar(0x06CC)).replace(QChar(0x0643), QChar(0x06A9));
}

QFont PrintSheet::headingFont() { return Fonts::printed(12.5, true); }

void PrintSheet::draw(const QRectF &box, const QString &s, const QFont &font, const QColor &colour, int flags,
                      Qt::LayoutDirection direction)
{
    const QString persian = persianLetters(s);
    // The converted text is recorded, so the list matches the glyphs actually drawn.
    printed << persian;
    painter.setFont(font);
    painter.setPen(colour);
    painter.setLayoutDirection(direction);
    painter.drawText(box, flags, persian);
}

void PrintSheet::text(const QRectF &box, const QString &s, const QFont &font, const QColor &colour,
                      Qt::Alignment align, Qt::LayoutDirection direction)
{
    // With `AlignAbsolute`, right means the box's right edge even when the direction is right to
    // left.
    draw(box, s, font, colour, static_cast<int>(align | Qt::AlignAbsolute | Qt::AlignVCenter), direction);
}

void PrintSheet::paragraph(const QRectF &box, const QString &s, const QFont &font, const QColor &colour)
{
    draw(box, s, font, colour, static_cast<int>(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter) | Qt::TextWordWrap,
         Qt::RightToLeft);
}

void PrintSheet::rule(double left, double right, double y, const QColor &colour, double width)
{
    painter.setPen(QPen(colour, mm(width)));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
}

void PrintSheet::fill(const QRectF &box, const QColor &colour, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (radius > 0)
        painter.drawRoundedRect(box, mm(radius), mm(radius));
    else
        painter.drawRect(box);
    // The brush is cleared so outlines drawn later are not filled.
    painter.setBrush(Qt::NoBrush);
}

double PrintSheet::heading(const QRectF &frame, double y, const QString &title)
{
    const QRectF line(frame.left(), y, frame.width(), mm(8));
    text(line, title, headingFont(), PrintPalette::accent);
    rule(frame.left(), frame.right(), line.bottom(), PrintPalette::hairline, 0.25);
    // The next content starts 11 mm below `y`: the 8 mm title line plus a 3 mm gap under the
    // hairline.
    return line.bottom() + mm(3);
}
