#pragma once

#include "platform/Time.h"

#include <QList>
#include <QPointer>

// Virtual time for tests. advance() moves time forward instantly and serves every timer
// that falls due on the way, in deadline order. Timers due at the same moment are served
// in the order they were started (earliest start first), so a window's Timer1..Timer5,
// started in that order, fire in that order.
class VirtualTimeSource : public TimeSource
{
public:
    IntervalTimer *createTimer(int intervalMs, QObject *parent, const QString &name) override;
    void stopAll() override;

    qint64 now() const override { return m_now; }
    void advance(qint64 ms);
    // Advance until the next due event has been served, at most `limit` ms.
    void advanceToNextEvent(qint64 limit);

private:
    friend class VirtualIntervalTimer;
    qint64 m_now = 0;
    quint64 m_nextStartSeq = 0;
    QList<QPointer<class VirtualIntervalTimer>> m_timers;
};

class VirtualIntervalTimer : public IntervalTimer
{
    Q_OBJECT
public:
    VirtualIntervalTimer(VirtualTimeSource &source, int intervalMs, QObject *parent);

    void start() override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

private:
    friend class VirtualTimeSource;
    VirtualTimeSource &m_source;
    qint64 m_due = 0;
    quint64 m_startSeq = 0;
    bool m_active = false;
};
