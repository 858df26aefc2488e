#pragma once

#include <QObject>

class ExamWindow;
class ExamWindows;
class ScreenSequencer;
struct WindowFacts;

// Connects each window, as it is made, to the sequencer: a window's own event to the
// transition it fires, and the relays that move nothing on: Tab from a clock strip to the
// subject window below it, F2 to the section's strip, a print request to the printer, and
// the window manager's close button as each window's row says. Once the program has ended,
// no window's signal reaches anything.
class WindowWiring : public QObject
{
    Q_OBJECT
public:
    WindowWiring(ScreenSequencer &sequencer, const ExamWindows &windows);

    void connectWindow(ExamWindow *w);

private:
    // A slot for a window's signal that does nothing once the program has ended.
    template<typename F>
    auto unlessEnded(F f);

    void frameClosed(ExamWindow *w, const WindowFacts &facts);

    ScreenSequencer &m_sequencer;
    const ExamWindows &m_windows;
};
