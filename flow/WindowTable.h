#pragma once

#include "exam/Countdown.h"
#include "exam/ExamCatalogue.h"
#include "exam/WindowId.h"

#include <QString>
#include <QStringView>

#include <span>

enum class WindowKind { Start, Preparing, ClockStrip, Subject, Rest, Dialog, ReportCard, EndScreen, Analysis };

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

// One row of the table: everything about a window that is not its layout, its name or its
// place (those are its line in Windows.def).
struct WindowFacts
{
    WindowId id{};
    WindowKind kind{};
    FrameClose frameClose = FrameClose::Ignore;
    Countdown::Kind clock = Countdown::Kind::General; // clock strips
    PreparingFacts preparing{};                       // preparing screens
    DialogFacts dialog{};                             // dialogs

    QString objectName() const { return Windows::objectName(id); }
};

namespace WindowTable {

// Every window's row, in the order of WindowId.
std::span<const WindowFacts> all();
const WindowFacts &facts(WindowId id);
// The window of that object name; the program never needs this, tests and tools do.
// A name no window has is a fault of the caller: it stops the program.
WindowId idOf(QStringView name);
// The subject windows of a section, in question order.
std::span<const WindowId> subjectWindows(Section section);

} // namespace WindowTable
