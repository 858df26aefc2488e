/*
 * Owns every exam window in a fixed array indexed by window id and makes each one lazily from its
 * table row. get returns an existing window first, then one BuildAhead holds for that id, and only
 * then makes a fresh one; the result is stored and handed to the wire callback, so signals are
 * connected once, at first use. BuildAhead builds through the same make, so a window built ahead
 * is the same kind of window as one made on demand.
 */
#include "flow/ExamWindows.h"

#include "flow/BuildAhead.h"
#include "flow/ClockStrip.h"
#include "flow/PreparingScreen.h"
#include "flow/RestScreen.h"
#include "flow/StartWindow.h"
#include "flow/YesNoDialog.h"
#include "report/AnalysisWindow.h"
#include "report/EndScreen.h"
#include "report/ReportCardWindow.h"
#include "sheets/SubjectWindow.h"

namespace {

// The id's enum value is its array index, so every id must be below Windows::count.
std::size_t slot(WindowId id) { return static_cast<std::size_t>(id); }

} // namespace

ExamWindows::ExamWindows(TimeSource &time, ExamRun &run, std::function<void(ExamWindow *)> wire)
    : m_time(time)
    , m_run(run)
    , m_wire(std::move(wire))
    , m_buildAhead(std::make_unique<BuildAhead>([this](WindowId id) { return make(id); }))
{
}

ExamWindows::~ExamWindows() = default;

std::unique_ptr<ExamWindow> ExamWindows::make(WindowId id) const
{
    const WindowFacts &facts = WindowTable::facts(id);
    std::unique_ptr<ExamWindow> w;
    switch (facts.kind) {
    case WindowKind::Start: w = std::make_unique<StartWindow>(m_time); break;
    case WindowKind::Preparing: w = std::make_unique<PreparingScreen>(id, facts.preparing, m_time); break;
    case WindowKind::ClockStrip: w = std::make_unique<ClockStrip>(id, facts.clock, m_time); break;
    // Dereferences the catalogue's subject for the id, so every Subject row must name an id the
    // catalogue knows.
    case WindowKind::Subject: w = std::make_unique<SubjectWindow>(*ExamCatalogue::instance().subject(id), m_run, m_time); break;
    case WindowKind::Rest: w = std::make_unique<RestScreen>(m_time); break;
    case WindowKind::Dialog: w = std::make_unique<YesNoDialog>(id, facts.dialog, m_time); break;
    case WindowKind::ReportCard: w = std::make_unique<ReportCardWindow>(m_run, m_time); break;
    case WindowKind::EndScreen: w = std::make_unique<EndScreen>(m_time); break;
    case WindowKind::Analysis: w = std::make_unique<AnalysisWindow>(m_run, m_time); break;
    }
    // Each window class names the window it is; a kind that builds another is a slip of the table.
    Q_ASSERT_X(w->id() == id, "ExamWindows::make", Windows::name(id));
    return w;
}

ExamWindow *ExamWindows::get(WindowId id)
{
    if (ExamWindow *w = existing(id))
        return w;
    std::unique_ptr<ExamWindow> created = m_buildAhead->take(id);
    if (!created)
        created = make(id);
    ExamWindow *w = created.get();
    // Wired only after storing, so the wire callback can already reach the window through
    // existing.
    m_windows[slot(id)] = std::move(created);
    m_wire(w);
    return w;
}

ExamWindow *ExamWindows::existing(WindowId id) const { return m_windows[slot(id)].get(); }

void ExamWindows::buildAhead(Section section)
{
    // Ids that already exist are skipped, so windows the candidate has already opened are not
    // built again.
    m_buildAhead->queue(WindowTable::subjectWindows(section), [this](WindowId id) { return existing(id) != nullptr; });
}

ExamWindow *ExamWindows::builtAhead(WindowId id) const { return m_buildAhead->built(id); }

bool ExamWindows::isBuildingAhead() const { return m_buildAhead->isBuilding(); }

void ExamWindows::stopBuildingAhead() { m_buildAhead->stop(); }
