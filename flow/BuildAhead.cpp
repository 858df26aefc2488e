/*
 * Holds a queue of window ids and builds them one per event-loop turn through the injected maker,
 * keeping each finished window until take hands it over. queue and buildNext both call post, which
 * schedules buildNext as a queued call; m_posted keeps at most one such call or picture wait
 * pending. A window whose booklet picture is not decoded yet stays at the front while the queue
 * waits on Pictures::whenReady. stop empties the queue and blocks further posts, but windows
 * already built can still be taken.
 */
#include "flow/BuildAhead.h"

#include "platform/ExamWindow.h"
#include "platform/Pictures.h"
#include "sheets/BookletViewer.h"

BuildAhead::BuildAhead(Make make)
    : m_make(std::move(make))
{
}

BuildAhead::~BuildAhead() = default;

void BuildAhead::queue(std::span<const WindowId> ids, const std::function<bool(WindowId)> &skip)
{
    // Duplicate ids in the list are dropped by the contains check, so each id is queued at most
    // once.
    for (const WindowId id : ids)
        if (!skip(id) && !built(id) && !m_queue.contains(id))
            m_queue << id;
    post();
}

std::unique_ptr<ExamWindow> BuildAhead::take(WindowId id)
{
    // Dropping the id from the queue first means a window asked for before its turn is never built
    // a second time.
    m_queue.removeAll(id);
    const auto it = m_built.find(id);
    if (it == m_built.end())
        return nullptr;
    std::unique_ptr<ExamWindow> w = std::move(it->second);
    m_built.erase(it);
    return w;
}

ExamWindow *BuildAhead::built(WindowId id) const
{
    const auto it = m_built.find(id);
    return it == m_built.end() ? nullptr : it->second.get();
}

void BuildAhead::stop()
{
    m_stopped = true;
    m_queue.clear();
}

void BuildAhead::post()
{
    if (m_posted || m_queue.isEmpty() || m_stopped)
        return;
    m_posted = true;
    QMetaObject::invokeMethod(this, &BuildAhead::buildNext, Qt::QueuedConnection);
}

void BuildAhead::buildNext()
{
    // Cleared first so the post at the end, or the picture callback, can schedule the next turn.
    m_posted = false;
    if (m_stopped || m_queue.isEmpty())
        return;
    const WindowId id = m_queue.front();
    if (const QString picture = BookletViewer::picturePath(WindowTable::facts(id).objectName());
        !Pictures::isReady(picture)) {
        // Kept set while waiting, so a queue call in the meantime posts no second turn; the
        // callback clears it and reposts.
        m_posted = true;
        Pictures::whenReady(picture, this, [this] {
            m_posted = false;
            post();
        });
        return;
    }
    m_queue.removeFirst();
    std::unique_ptr<ExamWindow> w = m_make(id);
    w->prepareAhead();
    m_built.emplace(id, std::move(w));
    post();
}
