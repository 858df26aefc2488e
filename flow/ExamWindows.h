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
    // `wire` connects a window's signals as it is made (or taken from those built ahead);
    // it must not show, hide or make windows.
    ExamWindows(TimeSource &time, ExamRun &run, std::function<void(ExamWindow *)> wire);
    ~ExamWindows();

    // The window, made now if it did not exist.
    ExamWindow *get(WindowId id);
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
    std::function<void(ExamWindow *)> m_wire;
    std::array<std::unique_ptr<ExamWindow>, Windows::count> m_windows;
    std::unique_ptr<BuildAhead> m_buildAhead;
};
