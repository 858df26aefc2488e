/*
 * Passes preparation steps on to the booklet viewer, the picture cache and ExamWindows, and marks
 * the run before the report card shows.
 */
#include "flow/RunPreparation.h"

#include "exam/ExamRun.h"
#include "flow/ExamWindows.h"
#include "flow/RestScreen.h"
#include "platform/Pictures.h"
#include "report/ReportCardWindow.h"
#include "sheets/BookletViewer.h"

RunPreparation::RunPreparation(ExamWindows &windows, ExamRun &run)
    : m_windows(windows)
    , m_run(run)
{
}

void RunPreparation::prepareSection(Section section)
{
    // The booklets decode on a worker; each window is built once its picture is in.
    BookletViewer::preload(ExamCatalogue::instance().subjects(section));
    m_windows.buildAhead(section);
}

void RunPreparation::prepareRest() { Pictures::preload({RestScreen::picturePath()}); }

void RunPreparation::markRun()
{
    for (const Subject &subject : ExamCatalogue::instance().subjects())
        m_windows.get(subject.window);
    m_run.mark();
    // The cast relies on karname already existing; showReportCard makes it before calling here.
    static_cast<ReportCardWindow *>(m_windows.existing(WindowId::karname))->load();
}
