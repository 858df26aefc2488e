#pragma once

#include <QCheckBox>
#include <QColor>
#include <QString>
#include <Qt>

class QLabel;
class QPushButton;
class QWidget;

// Controls placed in twips, in the bundled font, named so tests and readers find them.
namespace Controls {

struct Look
{
    double points = 8.25;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = {};       // invalid: the palette's text colour
    QColor background = {};  // invalid: transparent
};

// A push button: the window's font, its caption centred, on a face of the given colour.
inline Look buttonLook(const QColor &face) { return {8.25, false, Qt::AlignCenter, {}, face}; }

QLabel *label(QWidget *parent, const QString &name, int left, int top, int width, int height,
              const QString &text, const Look &look = {});
QPushButton *button(QWidget *parent, const QString &name, int left, int top, int width, int height,
                    const QString &text, const Look &look = {});

// A check box that draws only its square (and the focus frame around it), scaled with the
// layout: the style draws squares at one size whatever the layout scale. A click anywhere
// on the box toggles it.
class SquareCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // The square, in the box's coordinates.
    QRect square() const;
    // The square in the coordinates of one of the box's ancestors.
    QRect squareIn(const QWidget *ancestor) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    // The style's square for the box at layout scale 1; the layout scale applies once, after.
    QRect unscaledSquare() const;
};

} // namespace Controls
