/*
 * A widget that draws one section's pace. `setPace` stores the figures and asks for a repaint, and
 * `paintEvent` hands the widget's rectangle and the layout scale to the static `draw`. `draw` can
 * also paint the same chart onto any painter and bounds, such as a printed page. `plotArea` insets
 * the bounds for the axis figures, and `pointAt` maps a minute and an answered count linearly into
 * that area. `plottedPoints` and `pointAt` without an area use the widget's own plot area, so they
 * give the positions the screen shows.
 */
#include "report/PaceChart.h"

#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "report/ReportLook.h"

#include <QPainter>

#include <algorithm>

namespace {

const QColor axisGrey(96, 96, 96);
const QColor gridGrey(210, 214, 220);

// The step between labelled minutes: every 10, or 20 past an hour and a half.
int minuteStep(int minutes) { return minutes > 90 ? 20 : 10; }

} // namespace

PaceChart::PaceChart(QWidget *parent)
    : QWidget(parent)
{
    // Filled white so the margins around the plot, which `draw` leaves unpainted, are not the
    // parent's colour.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

QColor PaceChart::lineColour() { return ReportLook::barBlue; }
QColor PaceChart::evenPaceColour() { return {0x8a, 0x93, 0x9e}; }

void PaceChart::setPace(const SectionPace &pace)
{
    m_pace = pace;
    update();
}

// With unit 1 and bounds 400 by 200, the area runs from x 32 to 388 and y 10 to 180.
QRectF PaceChart::plotArea(const QRectF &bounds, double unit)
{
    // Room for the answered figures on the left and the minutes under the plot.
    return bounds.adjusted(32 * unit, 10 * unit, -12 * unit, -20 * unit);
}

QPointF PaceChart::pointAt(const QRectF &area, const SectionPace &pace, double minute, double answered)
{
    // Clamped to 1 so a pace with no minutes or no questions still maps without dividing by zero.
    const double minutes = std::max(1, pace.minutesAllowed);
    const double questions = std::max(1, pace.questions);
    // For 60 minutes and 30 questions, minute 30 with 15 answered lands at the centre of the area;
    // y grows downward, so more answered means higher.
    return {area.left() + area.width() * minute / minutes, area.bottom() - area.height() * answered / questions};
}

QRectF PaceChart::plotArea() const { return plotArea(rect(), Twips::scale()); }

QPointF PaceChart::pointAt(double minute, double answered) const
{
    return pointAt(plotArea(), m_pace, minute, answered);
}

QList<QPointF> PaceChart::plottedPoints() const
{
    QList<QPointF> points;
    // One corner per minute from 0 through `lastMinute`, so `answeredByMinute` must hold an entry
    // for each of those minutes.
    for (int m = 0; m <= m_pace.lastMinute(); ++m)
        points << pointAt(m, m_pace.answeredByMinute[m]);
    return points;
}

void PaceChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    draw(p, rect(), m_pace, Twips::scale(), Fonts::exam(7.5));
}

void PaceChart::draw(QPainter &p, const QRectF &bounds, const SectionPace &pace, double unit, const QFont &font)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Forced left to right so minutes grow rightward even when the caller's painter lays out right
    // to left.
    p.setLayoutDirection(Qt::LeftToRight);
    const QRectF area = plotArea(bounds, unit);
    auto at = [&](double minute, double answered) { return pointAt(area, pace, minute, answered); };
    p.setFont(font);
    const double labelHeight = 16 * unit;

    // The grid: every labelled minute, and whole steps of the questions.
    const int minutes = pace.minutesAllowed;
    // For 120 minutes the step is 20, giving 0, 20, … 120; for 95 it is 20 too, so the last line
    // is at 80 and the right edge goes unlabelled.
    for (int m = 0; m <= minutes; m += minuteStep(minutes)) {
        const QPointF foot = at(m, 0);
        p.setPen(QPen(gridGrey, unit));
        p.drawLine(QPointF(foot.x(), area.top()), foot);
        p.setPen(axisGrey);
        p.drawText(QRectF(foot.x() - 20 * unit, area.bottom() + 2 * unit, 40 * unit, labelHeight),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(m));
    }
    // 0, 30, 60, 90 or 0, 25, 50, 75, 100.
    const int parts = pace.questions % 4 == 0 ? 4 : 3;
    // With 50 questions, 50 % 4 is 2, so there are three parts at 0, 16.67, 33.33 and 50, labelled
    // 0, 17, 33 and 50 by `qRound`.
    for (int part = 0; part <= parts; ++part) {
        const double answered = pace.questions * part / double(parts);
        const QPointF start = at(0, answered);
        p.setPen(QPen(gridGrey, unit));
        p.drawLine(start, QPointF(area.right(), start.y()));
        p.setPen(axisGrey);
        // Each label sits left of the plot, right-aligned, 4 units clear of the vertical axis and
        // centred on its grid line.
        p.drawText(QRectF(bounds.left(), start.y() - labelHeight / 2, area.left() - bounds.left() - 4 * unit,
                          labelHeight),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(qRound(answered)));
    }
    p.setPen(QPen(axisGrey, unit));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());

    // The even pace, then what was answered over it.
    p.setPen(QPen(evenPaceColour(), 1.5 * unit, Qt::DashLine));
    // Runs from the bottom-left corner to the top-right, where every question is answered when the
    // time allowed ends.
    p.drawLine(at(0, 0), at(minutes, pace.questions));
    QList<QPointF> points;
    for (int m = 0; m <= pace.lastMinute(); ++m)
        points << at(m, pace.answeredByMinute[m]);
    if (!points.isEmpty()) {
        p.setPen(QPen(lineColour(), 2 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(points.constData(), static_cast<int>(points.size()));
        p.setPen(Qt::NoPen);
        p.setBrush(lineColour());
        // Each five-minute mark indexes `points`, so it must not exceed `lastMinute`.
        for (int m : pace.fiveMinuteMarks())
            p.drawEllipse(points[m], 3.3 * unit, 3.3 * unit);
    }
    // Restores the caller's pen, brush, font and direction, so a printed page can go on drawing
    // with the same painter.
    p.restore();
}
