#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The one seam for time: every interval timer of the program comes from a TimeSource,
// so tests can run on virtual time while the program runs on the real clock.

class IntervalTimer : public QObject
{
    Q_OBJECT
public:
    IntervalTimer(int intervalMs, QObject *parent) : QObject(parent), m_interval(intervalMs) {}

    int interval() const { return m_interval; }
    // Starts counting from now: event k falls due at now + k * interval.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();

private:
    int m_interval;
};

class TimeSource
{
public:
    virtual ~TimeSource() = default;
    // A stopped timer owned by parent and named for findChild.
    virtual IntervalTimer *createTimer(int intervalMs, QObject *parent, const QString &name) = 0;
    // Stops every timer this source has made; used when the program ends.
    virtual void stopAll() = 0;
    // Milliseconds since the source was made: what the flow measures durations with.
    virtual qint64 now() const = 0;
};

// Calls `then` once, `ms` from now, on a timer of `time` named `name` that `context` owns: not
// at all if `context` goes first.
void callOnce(TimeSource &time, int ms, QObject *context, const QString &name, std::function<void()> then);
