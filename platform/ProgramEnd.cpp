/*
 * Ends the program by leaving the Qt event loop with exit code 0.
 */
#include "platform/ProgramEnd.h"

#include <QCoreApplication>

void QuitProgramEnd::end()
{
    QCoreApplication::exit(0);
}
