#pragma once

#include "exam/Countdown.h"
#include "exam/ExamCatalogue.h"
#include "platform/ExamWindow.h"

#include <QString>
#include <QStringView>

#include <span>

class ScreenSequencer;
struct Subject;

// The 23 windows of a run, in the order a run meets them, by the names the exam gives them;
// then the analysis that the report card opens.
enum class WindowId {
    Form1, Form4, Form3, maaref, Form2, zaban, load1, recover, load5, timer,
    riazi, zabant, madar, program, sys, zakhire, sakhteman, load2, karname, payan,
    form20, exit2, exit3,
    tahlil,
};

enum class WindowKind { Start, Preparing, ClockStrip, Subject, Rest, Dialog, ReportCard, EndScreen, Analysis };

// What a window's creation does besides building it.
enum class LoadStep {
    None,
    BuildGeneral,     // Form4: the general booklets decode and their windows are built ahead
    LeaveGeneral,     // load1, load5: the general windows go, their clock stops; the
                      // specialized booklets decode and their windows are built ahead
    LeaveSpecialized, // load2: the specialized windows go, their clock stops
    MarkRun,          // karname: every sheet is read (creating its window) and the run marked
};

// What the window manager's close button does.
enum class FrameClose { Ignore, EndProgram, Hide, LeaveReportCard, BackToReportCard };

// The texts and places of a preparing screen that differ between the four.
struct PreparingFacts
{
    const char16_t *title;       // the window title and, where it differs, the spoken name
    const char16_t *message;     // Label6
    int addressWidth;            // Label7, in twips
    int messageLeft, messageWidth;
};

// The question of a yes/no dialog and where its label stands.
struct DialogFacts
{
    const char16_t *question;
    int questionLeft; // twips
};

// One row of the table: everything about a window that is not its layout.
struct WindowFacts
{
    WindowId id;
    const char *name; // the object name that tests and screen readers use
    const char *role;
    WindowKind kind;
    ExamWindow::Placement placement;
    // The transition the window's own event fires: a preparing screen's hand-off, a clock
    // reaching its end, a dialog's Yes, a subject window's end button. The start window, the
    // rest screen, the card and the end screen fire theirs from their one main event.
    void (ScreenSequencer::*fires)();
    LoadStep load;
    FrameClose frameClose;
    Countdown::Kind clock = Countdown::Kind::General; // clock strips
    PreparingFacts preparing{};                       // preparing screens
    DialogFacts dialog{};                             // dialogs

    QString objectName() const { return QString::fromLatin1(name); }
};

namespace WindowTable {

std::span<const WindowFacts> all();
const WindowFacts &facts(WindowId id);
// The window of that object name; the program never needs this, tests and tools do.
// A name no window has is a fault of the caller: it stops the program.
WindowId idOf(QStringView name);
// A subject's window, and the subject of a subject window (nullptr for the others).
WindowId windowOf(const Subject &subject);
const Subject *subjectOf(WindowId id);
// The subject windows of a section, in question order.
std::span<const WindowId> subjectWindows(Section section);

} // namespace WindowTable
