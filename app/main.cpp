/*
 * Prepares the platform's display, fonts, layout and accessibility around creating the application
 * object, then builds the screen sequencer from a real-time source and a quitting program end,
 * starts it and runs the Qt event loop.
 */
#include "flow/ScreenSequencer.h"
#include "platform/AccessibleFactory.h"
#include "platform/Desktop.h"
#include "platform/Fonts.h"
#include "platform/ProgramEnd.h"
#include "platform/RealTime.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Desktop::preferX11();
    Fonts::useOnlyCarriedFonts();
    // Called before QApplication is built and displayOpened after it, so the two calls bracket the
    // display's opening.
    Desktop::guardDisplayOpening();
    QApplication app(argc, argv);
    Desktop::displayOpened();
    app.setQuitOnLastWindowClosed(false); // the exam flow decides when the program ends
    app.setLayoutDirection(Qt::RightToLeft);
    AccessibleFactory::install();
    Desktop::installQtTranslations(app);
    Desktop::chooseLayoutScale();
    Fonts::load();
    app.setFont(Fonts::exam(8.25));

    RealTimeSource time;
    QuitProgramEnd programEnd;
    ScreenSequencer sequencer(time, programEnd);
    sequencer.start();
    return app.exec();
}
