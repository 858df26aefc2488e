#pragma once

#include "Box.h"
#include "BookletSource.h"

#include <QFont>

#include <array>
#include <memory>

class QTextLayout;

namespace booklet {

// Fonts and direction shared by every box of one booklet.
struct TypeStyle {
    QFont body;
    QFont bold;
    QFont mono;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    QString figuresDir;

    int size() const { return body.pixelSize(); }
    bool rightToLeft() const { return direction == Qt::RightToLeft; }
};

// Width a single unwrapped line of text takes.
int naturalWidth(const QString &text, const QFont &font, Qt::LayoutDirection direction);

struct WrappedText {
    std::shared_ptr<QTextLayout> layout;
    int height = 0;
    int widest = 0;
    QString widestLine;
};

// A paragraph or option laid out as textBox draws it: wrapped to width, and in a Persian booklet
// right to left when it holds a Persian letter, «، ؛ ؟» or a Persian or Arabic-Indic digit
// outside isolated spans (LRI, RLI or FSI up to PDI), else left to right. Lines start on the
// booklet's side.
WrappedText paragraphLayout(const QString &text, const QFont &font, int width, const TypeStyle &style, bool justify);

// Text wrapped to the column; reports words that are wider than the column and isolates that
// are not closed.
Box textBox(const QString &text, const QFont &font, Column column, const TypeStyle &style, bool justify,
            int line, LayoutErrors &errors);

// A short label in visual order on one line, at the right or left of the column.
Box labelBox(const QString &visualText, const QFont &font, Column column, bool alignRight);

Box codeBox(const CodeBlock &code, Column column, const TypeStyle &style, LayoutErrors &errors);
Box figureBox(const Figure &figure, Column column, const TypeStyle &style, LayoutErrors &errors);

// Paragraphs, code and figures in source order.
Box contentBox(const QList<ContentBlock> &blocks, Column column, const TypeStyle &style, bool justify,
               LayoutErrors &errors);

// The four numbered options: four to a row, else two, else one.
Box optionsBox(const std::array<QString, 4> &options, Column column, const TypeStyle &style, int line,
               LayoutErrors &errors);

} // namespace booklet
