#pragma once

#include "exam/ExamCatalogue.h"

class ExamRun;
class ExamWindows;

// What the run prepares while a preparing screen waits, and marking before the card: the
// booklets of the next section decode and its subject windows are built ahead, hidden; the
// rest screen's picture decodes. None of it shows, hides or moves the run on.
class RunPreparation
{
public:
    RunPreparation(ExamWindows &windows, ExamRun &run);

    void prepareSection(Section section);
    void prepareRest();
    // Marks the run and loads the card, which must exist. Marking reads every sheet, and
    // reading a sheet makes its window, hidden, if the candidate never opened it.
    void markRun();

private:
    ExamWindows &m_windows;
    ExamRun &m_run;
};
