#pragma once

#include "flow/WindowTable.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class BuildAhead;
class ExamRun;
class ExamWindow;
class TimeSource;

// The windows of a run: each made from its table row the first time the flow asks for it,
// then kept until the program ends. Subject windows may have been built ahead, hidden, while
// a preparing screen waited; they count as made when first asked for.
class ExamWindows
{
public:
    ExamWindows(TimeSource &time, ExamRun &run);
    ~ExamWindows();

    // The window, made now if it did not exist; `made` runs for a window made by this call,
    // before it is returned.
    ExamWindow *get(WindowId id, const std::function<void(ExamWindow *)> &made);
    // The window if it exists, else nullptr.
    ExamWindow *existing(WindowId id) const;

    // Subject windows built ahead, hidden, and not asked for yet.
    void buildAhead(Section section);
    ExamWindow *builtAhead(WindowId id) const;
    bool isBuildingAhead() const;
    void stopBuildingAhead();

    template<typename F>
    void forEachExisting(F f) const
    {
        for (const auto &w : m_windows)
            if (w)
                f(w.get());
    }

private:
    std::unique_ptr<ExamWindow> make(WindowId id) const;

    TimeSource &m_time;
    ExamRun &m_run;
    std::array<std::unique_ptr<ExamWindow>, 24> m_windows;
    std::unique_ptr<BuildAhead> m_buildAhead;
};
