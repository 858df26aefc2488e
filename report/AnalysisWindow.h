#pragma once

#include "exam/RunAnalysis.h"
#include "platform/ExamWindow.h"

#include <array>

class ExamRun;
class PaceChart;
class QLabel;
class QTableWidget;

// The analysis of the run (tahlil), reached from the report card: each subject's topics,
// weakest first, the pace of each section as a chart with its table of every five minutes,
// and how changing answers turned out. Command1 goes back to the card; so do Esc and the
// window frame's close.
class AnalysisWindow : public ExamWindow
{
    Q_OBJECT
public:
    AnalysisWindow(const ExamRun &run, TimeSource &time);

    // Reads the run, which must have been marked; runs once, at the first show.
    void load();

signals:
    void backRequested();

protected:
    void prepareToShow() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillTopics();
    void fillPace(std::size_t section);

    const ExamRun &m_run;
    RunAnalysis m_analysis;
    QLabel *m_weakest = nullptr;
    QLabel *m_changes = nullptr;
    QTableWidget *m_topics = nullptr;
    std::array<PaceChart *, 2> m_charts{};
    std::array<QTableWidget *, 2> m_paceTables{};
    bool m_loaded = false;
};
