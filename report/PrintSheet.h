#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QStringList>
#include <Qt>

class QPainter;

// Drawing a printed page in the printer's own pixels, measured in millimetres: the review's
// pages and its analysis's draw through one of these.
class PrintSheet
{
public:
    PrintSheet(QPainter &painter, double dotsPerInch);

    QPainter &painter;
    const double unit;   // pixels in a millimetre
    QStringList printed; // every text drawn, for the PDF's map from glyphs back to letters

    double mm(double millimetres) const { return millimetres * unit; }

    // One line of text in a box. Persian text lays out right to left; figures and signs
    // left to right as their own paragraph, so a sign stays in front of its figure.
    void text(const QRectF &box, const QString &s, const QFont &font, const QColor &colour,
              Qt::Alignment align = Qt::AlignRight, Qt::LayoutDirection direction = Qt::RightToLeft);
    // Persian text wrapped to the box's width, right to left.
    void paragraph(const QRectF &box, const QString &s, const QFont &font, const QColor &colour);
    void rule(double left, double right, double y, const QColor &colour, double width);
    void fill(const QRectF &box, const QColor &colour, double radius = 0);
    // A section's title across the frame with a hairline under it; returns where what
    // follows it starts.
    double heading(const QRectF &frame, double y, const QString &title);

    static QFont headingFont();

private:
    void draw(const QRectF &box, const QString &s, const QFont &font, const QColor &colour, int flags,
              Qt::LayoutDirection direction);
};

// The window's texts keep the Arabic yeh and kaf of their time; on paper they take the
// Persian letters the explanations use, so that a word reads back from the PDF the way a
// candidate types it.
QString persianLetters(QString text);
