/*
 * Paints a fixed illustration of a cup of tea on a saucer with QPainter: a lit background, then
 * the saucer, then the cup and its handle, each made of gradients over hard-coded shapes in the 1x
 * picture's coordinates. Soft shadows are painted as a separate black layer that is blurred and
 * laid over what is already there, so each shadow has to come before the object that casts it.
 * paintTeacup sets the image's device pixel ratio to the scale, so the same coordinates serve
 * every size.
 */
#include "Teacup.h"

#include "BookletFormats.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <vector>

namespace booklet {

namespace {

// Box-blurs the alpha of a premultiplied black shape three times: close to a Gaussian.
void blurShadow(QImage &shadow, int radius)
{
    const int w = shadow.width();
    const int h = shadow.height();
    // The alpha of each pixel, row by row: pixel (x, y) sits at y * w + x.
    std::vector<int> alpha(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y * w + x)] = qAlpha(shadow.pixel(x, y));
    std::vector<int> line;
    // One 1-D box blur over lines of count samples: stride is the step between samples of a line,
    // lineStride the step from one line to the next. Rows use (w, 1, h, w), columns (h, w, w, 1).
    auto pass = [&](int count, int stride, int lines, int lineStride) {
        // The blurred line is built here and copied back afterwards, so each sum reads only
        // unblurred neighbours.
        line.resize(static_cast<std::size_t>(count));
        for (int l = 0; l < lines; ++l) {
            const int base = l * lineStride;
            for (int i = 0; i < count; ++i) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += alpha[static_cast<std::size_t>(base + std::clamp(i + k, 0, count - 1) * stride)];
                // Integer division truncates: a sum of 1002 over 5 samples gives 200. A radius of
                // 0 leaves the line as it was.
                line[static_cast<std::size_t>(i)] = sum / (2 * radius + 1);
            }
            for (int i = 0; i < count; ++i)
                alpha[static_cast<std::size_t>(base + i * stride)] = line[static_cast<std::size_t>(i)];
        }
    };
    // Each round blurs all rows, then all columns.
    for (int round = 0; round < 3; ++round) {
        pass(w, 1, h, w);
        pass(h, w, w, 1);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            shadow.setPixel(x, y, qRgba(0, 0, 0, alpha[static_cast<std::size_t>(y * w + x)]));
}

// The shadow is blurred at the device's own resolution, so a larger picture gets as soft a shadow.
void softShadow(QPainter &painter, const QRectF &ellipse, int opacity, int radius)
{
    const qreal ratio = painter.device()->devicePixelRatio();
    // The layer is as many pixels as the whole target, so its pixel (x, y) lands on the target's
    // pixel (x, y) when drawn at the origin.
    QImage shadow(painter.device()->width(), painter.device()->height(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(ratio);
    shadow.fill(Qt::transparent);
    {
        QPainter shape(&shadow);
        shape.setRenderHint(QPainter::Antialiasing);
        shape.setPen(Qt::NoPen);
        shape.setBrush(QColor(0, 0, 0, opacity));
        shape.drawEllipse(ellipse);
    }
    // The radius is given in 1x pixels; at scale 2 a radius of 6 becomes 12 device pixels, so the
    // blur keeps the same size relative to the picture.
    blurShadow(shadow, qRound(radius * ratio));
    painter.drawImage(0, 0, shadow);
}

// Runs horizontally from left to right; the saucer's top and the cup's body both use it, so they
// share one lighting.
QLinearGradient porcelain(qreal left, qreal right)
{
    // Light from the upper left: a bright band left of centre, grey towards the far side.
    QLinearGradient gradient(left, 0, right, 0);
    gradient.setColorAt(0.0, QColor(0xc9, 0xc7, 0xc4));
    gradient.setColorAt(0.12, QColor(0xec, 0xeb, 0xe8));
    gradient.setColorAt(0.32, QColor(0xff, 0xff, 0xff));
    gradient.setColorAt(0.62, QColor(0xf1, 0xf0, 0xed));
    gradient.setColorAt(0.9, QColor(0xc8, 0xc6, 0xc2));
    gradient.setColorAt(1.0, QColor(0xb2, 0xb0, 0xac));
    return gradient;
}

void paintBackground(QPainter &painter, const QRectF &frame)
{
    // Centred 30% across and 15% down the frame, reaching 95% of its width.
    QRadialGradient light(frame.width() * 0.3, frame.height() * 0.15, frame.width() * 0.95);
    light.setColorAt(0, QColor(0xfb, 0xf8, 0xf3));
    light.setColorAt(1, QColor(0xe2, 0xdb, 0xd0));
    painter.fillRect(frame, light);
}

void paintSaucer(QPainter &painter)
{
    const QRectF outer(34, 110, 218, 46);
    // Shifted 7 right and 9 down, 6 wider on each side and 3 taller; painted first so the saucer
    // covers most of it.
    softShadow(painter, outer.translated(7, 9).adjusted(-6, 0, 6, 3), 150, 6);

    // The edge seen below the rim, then the top face.
    QLinearGradient side(0, outer.top(), 0, outer.bottom() + 4);
    side.setColorAt(0, QColor(0xd4, 0xd2, 0xce));
    side.setColorAt(1, QColor(0x9e, 0x9b, 0x96));
    painter.setPen(Qt::NoPen);
    painter.setBrush(side);
    // The edge ellipse sits 4 lower than the top face drawn over it, so only a 4-pixel band shows
    // below the rim.
    painter.drawEllipse(outer.translated(0, 4));

    QLinearGradient top = porcelain(outer.left(), outer.right());
    painter.setBrush(top);
    painter.drawEllipse(outer);
    QLinearGradient depth(0, outer.top(), 0, outer.bottom());
    depth.setColorAt(0, QColor(0, 0, 0, 0));
    depth.setColorAt(1, QColor(0, 0, 0, 28));
    // Darkens the top face towards its front, up to an alpha of 28.
    painter.setBrush(depth);
    painter.drawEllipse(outer);

    // The well the cup stands in, lit from the far side.
    const QRectF well(76, 118, 134, 28);
    QLinearGradient wellShade(0, well.top(), 0, well.bottom());
    wellShade.setColorAt(0, QColor(0xcf, 0xcc, 0xc7));
    wellShade.setColorAt(0.5, QColor(0xe9, 0xe7, 0xe3));
    wellShade.setColorAt(1, QColor(0xfa, 0xfa, 0xf8));
    painter.setBrush(wellShade);
    painter.drawEllipse(well);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock: 200 to 340
    // degrees is the lower, front part of the rim.
    painter.drawArc(outer.adjusted(2, 1, -2, -1), 200 * 16, 140 * 16);
    painter.setPen(QPen(QColor(0x8f, 0x8c, 0x87, 150), 1));
    painter.drawEllipse(outer.translated(0, 4).adjusted(0, 0, 0, 0.5));
}

void paintHandle(QPainter &painter)
{
    QPainterPath handle;
    handle.moveTo(186, 71);
    handle.cubicTo(230, 59, 242, 113, 171, 118);
    handle.lineTo(175, 107);
    handle.cubicTo(214, 102, 212, 79, 189, 84);
    handle.closeSubpath();
    QLinearGradient shade(186, 70, 226, 110);
    shade.setColorAt(0, QColor(0xfb, 0xfb, 0xfa));
    shade.setColorAt(0.55, QColor(0xe0, 0xde, 0xda));
    shade.setColorAt(1, QColor(0xa9, 0xa6, 0xa1));
    painter.setPen(QPen(QColor(0xa5, 0xa2, 0x9d), 0.8));
    painter.setBrush(shade);
    painter.drawPath(handle);
    painter.setPen(QPen(QColor(255, 255, 255, 210), 1.4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath highlight;
    highlight.moveTo(196, 71);
    highlight.cubicTo(214, 70, 222, 84, 220, 94);
    painter.drawPath(highlight);
}

void paintCup(QPainter &painter)
{
    const QRectF rim(78, 47, 116, 26);
    // Painted before the handle and body, so it shows only where the cup does not cover the
    // saucer.
    softShadow(painter, QRectF(102, 121, 84, 16), 150, 4);
    // The handle comes before the body so that the body hides the handle's inner ends.
    paintHandle(painter);

    QPainterPath body;
    // From the rim's left end the outline curves down to the base and back up to the right end;
    // arcTo from 0 sweeping -180 degrees then returns along the rim's lower half.
    body.moveTo(rim.left(), rim.center().y());
    body.cubicTo(79, 96, 93, 121, 113, 128);
    body.quadTo(136, 135, 159, 128);
    body.cubicTo(179, 121, 193, 96, rim.right(), rim.center().y());
    body.arcTo(rim, 0, -180);
    body.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(porcelain(rim.left(), rim.right()));
    painter.drawPath(body);
    // A warm shade that darkens towards the base, drawn over the same outline.
    QLinearGradient foot(0, 95, 0, 133);
    foot.setColorAt(0, QColor(0, 0, 0, 0));
    foot.setColorAt(1, QColor(0x40, 0x30, 0x20, 45));
    painter.setBrush(foot);
    painter.drawPath(body);

    // The opening: inner wall, tea, and the rim's edge.
    QPainterPath opening;
    opening.addEllipse(rim);
    // The saved state takes the clip away again at restore, so the rim strokes below are not cut
    // to the opening.
    painter.save();
    painter.setClipPath(opening);
    QLinearGradient wall(0, rim.top(), 0, rim.bottom());
    wall.setColorAt(0, QColor(0xb9, 0xb6, 0xb1));
    wall.setColorAt(1, QColor(0xf4, 0xf3, 0xf0));
    painter.setBrush(wall);
    painter.drawEllipse(rim);

    // Inset 5 at the sides and top but only 3 at the bottom, so more inner wall shows at the back
    // than at the front.
    const QRectF tea(rim.left() + 5, rim.top() + 5, rim.width() - 10, rim.height() - 8);
    // Centred 8 right and 2 below the tea's centre; darkest there and lighter towards the wall.
    QRadialGradient brew(tea.center().x() + 8, tea.center().y() + 2, tea.width() * 0.55);
    brew.setColorAt(0, QColor(0x5e, 0x22, 0x08));
    brew.setColorAt(0.7, QColor(0x86, 0x37, 0x0e));
    brew.setColorAt(1, QColor(0xb0, 0x5a, 0x1c));
    painter.setBrush(brew);
    painter.drawEllipse(tea);
    // The window light caught on the surface.
    QRadialGradient gleam(tea.left() + tea.width() * 0.3, tea.top() + tea.height() * 0.4, tea.width() * 0.22);
    gleam.setColorAt(0, QColor(255, 240, 220, 150));
    gleam.setColorAt(1, QColor(255, 240, 220, 0));
    painter.setBrush(gleam);
    painter.drawEllipse(QRectF(tea.left() + 8, tea.top() + 1, tea.width() * 0.5, tea.height() * 0.7));
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xb4, 0xb1, 0xac), 1.6));
    painter.drawEllipse(rim);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 1.2));
    // Brightens the front-left part of the rim, from 190 to 310 degrees.
    painter.drawArc(rim.adjusted(0.5, 1.5, -0.5, 0), 190 * 16, 120 * 16);
    painter.setPen(QPen(QColor(255, 255, 255, 170), 3, Qt::SolidLine, Qt::RoundCap));
    // A short bright stroke down the body's left side, the reflection of the light.
    painter.drawLine(QPointF(96, 80), QPointF(104, 112));
}

} // namespace

QImage paintTeacup(int scale)
{
    // No alpha channel: the background fills the whole frame first.
    QImage image(teacupWidth * scale, teacupHeight * scale, QImage::Format_RGB32);
    // The painter works in the 1x picture's pixels and scales everything it draws.
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBackground(painter, QRectF(0, 0, teacupWidth, teacupHeight));
        // Raised a little so that the saucer's shadow has room below it.
        painter.translate(0, -10);
        paintSaucer(painter);
        paintCup(painter);
    }
    // The returned image reports a ratio of 1, so anything drawing or saving it treats it as scale
    // times the 1x size.
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace booklet
