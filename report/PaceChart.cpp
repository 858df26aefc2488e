#include "report/PaceChart.h"

#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QPainter>
#include <QPainterPath>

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
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

QColor PaceChart::lineColour() { return {0x3a, 0x6e, 0xa5}; }
QColor PaceChart::evenPaceColour() { return {0x8a, 0x93, 0x9e}; }

void PaceChart::setPace(const SectionPace &pace)
{
    m_pace = pace;
    update();
}

QRectF PaceChart::plotArea() const
{
    // Room for the answered figures on the left and the minutes under the plot.
    return QRectF(QPointF(Twips::px(480), Twips::px(150)),
                  QPointF(width() - Twips::px(180), height() - Twips::px(300)));
}

QPointF PaceChart::pointAt(double minute, double answered) const
{
    const QRectF area = plotArea();
    const double minutes = std::max(1, m_pace.minutesAllowed);
    const double questions = std::max(1, m_pace.questions);
    return {area.left() + area.width() * minute / minutes, area.bottom() - area.height() * answered / questions};
}

QList<QPointF> PaceChart::plottedPoints() const
{
    QList<QPointF> points;
    for (int m = 0; m <= m_pace.lastMinute(); ++m)
        points << pointAt(m, m_pace.answeredByMinute[m]);
    return points;
}

void PaceChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(Qt::LeftToRight);
    const QRectF area = plotArea();
    const QFont small = Fonts::exam(7.5);
    p.setFont(small);
    const double labelHeight = Twips::px(240);

    // The grid: every labelled minute, and a quarter of the questions.
    const int minutes = m_pace.minutesAllowed;
    for (int m = 0; m <= minutes; m += minuteStep(minutes)) {
        const QPointF foot = pointAt(m, 0);
        p.setPen(QPen(gridGrey, 1));
        p.drawLine(QPointF(foot.x(), area.top()), foot);
        p.setPen(axisGrey);
        p.drawText(QRectF(foot.x() - Twips::px(300), area.bottom() + Twips::px(30), Twips::px(600), labelHeight),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(m));
    }
    // Whole steps of the questions: 0, 30, 60, 90 or 0, 25, 50, 75, 100.
    const int parts = m_pace.questions % 4 == 0 ? 4 : 3;
    for (int part = 0; part <= parts; ++part) {
        const double answered = m_pace.questions * part / double(parts);
        const QPointF start = pointAt(0, answered);
        p.setPen(QPen(gridGrey, 1));
        p.drawLine(start, QPointF(area.right(), start.y()));
        p.setPen(axisGrey);
        p.drawText(QRectF(0, start.y() - labelHeight / 2, area.left() - Twips::px(60), labelHeight),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(qRound(answered)));
    }
    p.setPen(QPen(axisGrey, 1));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());

    // The even pace, then what was answered over it.
    p.setPen(QPen(evenPaceColour(), Twips::px(23), Qt::DashLine));
    p.drawLine(pointAt(0, 0), pointAt(minutes, m_pace.questions));
    const QList<QPointF> points = plottedPoints();
    if (points.isEmpty())
        return;
    p.setPen(QPen(lineColour(), Twips::px(30), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(points.constData(), static_cast<int>(points.size()));
    p.setPen(Qt::NoPen);
    p.setBrush(lineColour());
    const double radius = Twips::px(50);
    for (int m : m_pace.fiveMinuteMarks())
        p.drawEllipse(points[m], radius, radius);
}
