#include "flow/BuildAhead.h"

#include "platform/ExamWindow.h"
#include "platform/Pictures.h"
#include "sheets/BookletViewer.h"

BuildAhead::BuildAhead(Make make)
    : m_make(std::move(make))
{
}

BuildAhead::~BuildAhead() = default;

void BuildAhead::queue(const QStringList &names, const std::function<bool(const QString &)> &skip)
{
    for (const QString &name : names)
        if (!skip(name) && !built(name) && !m_queue.contains(name))
            m_queue << name;
    post();
}

std::unique_ptr<ExamWindow> BuildAhead::take(const QString &name)
{
    m_queue.removeAll(name);
    const auto it = m_built.find(name);
    if (it == m_built.end())
        return nullptr;
    std::unique_ptr<ExamWindow> w = std::move(it->second);
    m_built.erase(it);
    return w;
}

ExamWindow *BuildAhead::built(const QString &name) const
{
    const auto it = m_built.find(name);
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
    m_posted = false;
    if (m_stopped || m_queue.isEmpty())
        return;
    const QString name = m_queue.front();
    if (const QString picture = BookletViewer::picturePath(name); !Pictures::isReady(picture)) {
        m_posted = true;
        Pictures::whenReady(picture, this, [this] {
            m_posted = false;
            post();
        });
        return;
    }
    m_queue.removeFirst();
    std::unique_ptr<ExamWindow> w = m_make(name);
    w->prepareAhead();
    m_built.emplace(name, std::move(w));
    post();
}
