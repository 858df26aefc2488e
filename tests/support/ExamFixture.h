#pragma once

#include "TestProgramEnd.h"
#include "VirtualTime.h"
#include "exam/ExamCatalogue.h"
#include "exam/ReviewPrintout.h"
#include "flow/ScreenSequencer.h"
#include "flow/WindowTable.h"
#include "platform/ExamWindow.h"
#include "sheets/SubjectWindow.h"

#include <QWidget>

#include <memory>

// Tests name windows and subjects as the exam does; a name that does not exist stops the test.
inline WindowId windowNamed(const QString &name) { return WindowTable::idOf(name); }
inline const Subject &subjectNamed(const QString &window)
{
    const Subject *subject = ExamCatalogue::instance().subject(window);
    if (!subject)
        qFatal("no subject window is called %s", qPrintable(window));
    return *subject;
}

// A subject window on its own, with a run of its own that lives as long as the window.
std::unique_ptr<SubjectWindow> standaloneSubjectWindow(const Subject &subject);

// One exam run on virtual time: a fresh sequencer with its own clock and end seam.
struct ExamFixture
{
    VirtualTimeSource time;
    TestProgramEnd programEnd{[this] { return time.now(); }};
    std::unique_ptr<ScreenSequencer> sequencer = std::make_unique<ScreenSequencer>(time, programEnd);

    ExamFixture();

    bool visible(const QString &name) const
    {
        const QWidget *w = sequencer->existing(windowNamed(name));
        return w && w->isVisible();
    }
    template<typename T>
    T *child(const QString &window, const QString &name)
    {
        return sequencer->window(windowNamed(window))->findChild<T *>(name);
    }
    // The active window, once pending window-system events are delivered.
    QWidget *activeWindow() const;
    // Makes a window active, as a click into it would.
    void activate(const QString &name);
    // The control that has the keyboard focus in the active window, if one of ours is.
    QWidget *focusOfActiveWindow() const;
    // Presses a key where the keyboard would send it: the focus of the active window.
    void pressKey(Qt::Key key);
    // Drags the thumb of a window's booklet scroll bar to a signed value and lets go.
    void dragThumb(const QString &window, int value);
    // Turns the mouse wheel over a control of a window.
    void turnWheel(const QString &window, const QString &control, int delta);
    // Clicks the named button of a window through the real widget.
    void click(const QString &window, const QString &button);
    // Ticks the agree box, presses start, waits the 3 s hand-off: the general section runs.
    void enterGeneralSection();
    // Ends the general section at once (59 minutes shown: no rest) and waits the hand-off:
    // the specialized section runs with riazi on screen.
    void enterSpecializedSection();
    // Lets the event loop turn, as it does between events while a preparing screen shows,
    // until the section's subject windows are built ahead.
    void letBuildAhead();
    // From the general section, ends it through exit2 after `elapsedMs` more ms.
    void endGeneralAfter(qint64 elapsedMs);
};
