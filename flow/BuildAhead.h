#pragma once

#include "flow/WindowTable.h"

#include <QList>
#include <QObject>

#include <functional>
#include <map>
#include <memory>

class ExamWindow;

// Builds subject windows, hidden, while a preparing screen waits, so a candidate's first
// visit costs no more than a later one. One window per turn of the event loop, so the
// preparing screen's dots keep their beat, and only once its booklet picture has decoded:
// waiting for the worker here would stall the preparing screen instead. No timer is used,
// so time runs exactly as without it. A window built ahead is nothing until taken: the flow
// takes it at its first use, and it counts as created then.
class BuildAhead : public QObject
{
    Q_OBJECT
public:
    using Make = std::function<std::unique_ptr<ExamWindow>(WindowId id)>;
    explicit BuildAhead(Make make);
    ~BuildAhead() override;

    // Queues the windows not yet built nor queued; skip says which already exist.
    void queue(std::span<const WindowId> ids, const std::function<bool(WindowId)> &skip);
    // The window if it was built ahead, handed over; else nullptr, and it is dropped from the queue.
    std::unique_ptr<ExamWindow> take(WindowId id);
    ExamWindow *built(WindowId id) const;
    bool isBuilding() const { return !m_queue.isEmpty(); }
    // Nothing more is built.
    void stop();

private:
    void post();
    void buildNext();

    Make m_make;
    std::map<WindowId, std::unique_ptr<ExamWindow>> m_built;
    QList<WindowId> m_queue;
    bool m_posted = false;
    bool m_stopped = false;
};
