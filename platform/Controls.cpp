/*
 * Creates labels and push buttons placed in twips, in the exam font and a given Look, and draws a
 * check box whose square follows the layout scale. applyColours overrides a palette role only for
 * a colour the Look sets as valid. The check box asks the style for its square at scale 1 and then
 * scales that square and its painting by Twips::scale, so square(), squareIn and the drawn square
 * agree.
 */
#include "platform/Controls.h"

#include "platform/AccessibleText.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

void applyColours(QWidget *w, const Controls::Look &look, QPalette::ColorRole textRole)
{
    QPalette p = w->palette();
    // A background fills both the Window and Button roles and turns on auto-fill, so the widget
    // paints it.
    if (look.color.isValid())
        p.setColor(textRole, look.color);
    if (look.background.isValid()) {
        p.setColor(QPalette::Window, look.background);
        p.setColor(QPalette::Button, look.background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

} // namespace

QLabel *Controls::label(QWidget *parent, const QString &name, int left, int top, int width,
                        int height, const QString &text, const Look &look)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(Twips::rect(left, top, width, height));
    l->setFont(Fonts::exam(look.points, look.bold));
    // Alignments keep their literal sense inside right-to-left windows.
    l->setAlignment(look.alignment | Qt::AlignAbsolute);
    // The direction follows the text's own, so Persian text runs right to left and other text left
    // to right.
    l->setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // Screen readers learn a label's language from its locale; the windows' own is Persian.
    if (AccessibleText::isEnglish(text))
        l->setLocale(QLocale(QLocale::English));
    // Clicks pass through labels to whatever lies beneath them.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyColours(l, look, QPalette::WindowText);
    return l;
}

QPushButton *Controls::button(QWidget *parent, const QString &name, int left, int top, int width,
                              int height, const QString &text, const Look &look)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(Twips::rect(left, top, width, height));
    b->setFont(Fonts::exam(look.points, look.bold));
    // Not auto-default, so Enter does not press this button merely because it has taken the focus.
    b->setAutoDefault(false);
    applyColours(b, look, QPalette::ButtonText);
    return b;
}

QRect Controls::SquareCheckBox::unscaledSquare() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The box's size is divided by the scale first, so the style lays the indicator out as for an
    // unscaled box: a 40x20 box at scale 2 is handled as 20x10.
    option.rect = QRect(QPoint(0, 0), (QSizeF(size()) / Twips::scale()).toSize());
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

QRect Controls::SquareCheckBox::square() const
{
    const double scale = Twips::scale();
    const QRectF r = unscaledSquare();
    // Both the top-left corner and the size are multiplied, then rounded to whole pixels.
    return QRectF(r.topLeft() * scale, r.size() * scale).toRect();
}

QRect Controls::SquareCheckBox::squareIn(const QWidget *ancestor) const
{
    return square().translated(mapTo(ancestor, QPoint(0, 0)));
}

void Controls::SquareCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = unscaledSquare();
    // The option keeps the unscaled square and the painter carries the scale, so the scale applies
    // only once.
    painter.scale(Twips::scale(), Twips::scale());
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame stands two unscaled pixels outside the square, which is four device
        // pixels at scale 2.
        focus.rect = option.rect.adjusted(-2, -2, 2, 2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// Any point inside the widget toggles it, not only the square.
bool Controls::SquareCheckBox::hitButton(const QPoint &pos) const { return rect().contains(pos); }
