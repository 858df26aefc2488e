#pragma once

#include "exam/RunAnalysis.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class QPainter;

// One section's pace: questions answered against minutes since its clock started, minute by
// minute, with a dot every five minutes and the even pace as a dashed line from nothing at
// the start to every question when time runs out. Time runs left to right, as on any chart.
class PaceChart : public QWidget
{
    Q_OBJECT
public:
    explicit PaceChart(QWidget *parent);

    void setPace(const SectionPace &pace);
    const SectionPace &pace() const { return m_pace; }

    // Where a figure stands on the chart, in the widget's pixels.
    QPointF pointAt(double minute, double answered) const;
    // The answered line's corners, one for each minute of the pace.
    QList<QPointF> plottedPoints() const;
    QRectF plotArea() const;

    static QColor lineColour();
    static QColor evenPaceColour();

    // The drawing itself, for the screen and for paper: `unit` is the size of one pixel of
    // the screen at layout scale 1, `font` the one of the figures along the axes.
    static QRectF plotArea(const QRectF &bounds, double unit);
    static QPointF pointAt(const QRectF &area, const SectionPace &pace, double minute, double answered);
    static void draw(QPainter &painter, const QRectF &bounds, const SectionPace &pace, double unit,
                     const QFont &font);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SectionPace m_pace;
};
