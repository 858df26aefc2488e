/*
 * Builds the analysis window on a fixed twip layout: two wrapped sentence labels across the top,
 * the topic table at the right and, at the left, a heading, a pace chart and a two-row five-minute
 * table for each section, placed from pacePlaces. Construction fills nothing. prepareToShow calls
 * load, which analyses the run once and fills the labels, the topic table and both pace blocks.
 * The back button and Escape both emit backRequested.
 */
#include "report/AnalysisWindow.h"

#include "exam/ExamCatalogue.h"
#include "exam/ExamRun.h"
#include "platform/AccessibleText.h"
#include "platform/AppIcon.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/ScoreColours.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"
#include "report/PaceChart.h"
#include "report/ReportLook.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int windowWidth = 14700;
constexpr int windowHeight = 10200;
constexpr int margin = 240;
// The topics at the right, where a right-to-left reader starts; the pace at the left.
constexpr int topicsLeft = 8340;
// The topic panel runs from topicsLeft to the right margin, 6120 twips wide; the pace panel fills
// the left side less both margins, 7860 twips.
constexpr int topicsWidth = windowWidth - margin - topicsLeft;
constexpr int paceWidth = topicsLeft - 2 * margin;
constexpr int rowTwips = 300;
constexpr int figureColumnTwips = 690;
constexpr int paceHeaderTwips = 840;

const QColor band(0xe4, 0xe9, 0xf1);

// A chart's place and the place of its table of every five minutes under it.
struct PacePlace
{
    const char *heading;
    const char *chart;
    const char *table;
    int top;
};
// The constructor indexes this by sectionIndex, so every catalogue section's index must be 0 or 1.
// Each entry names that section's heading, chart and table and gives its top in twips.
constexpr PacePlace pacePlaces[] = {
    {"Label5", "Chart1", "Table2", 1680},
    {"Label6", "Chart2", "Table3", 5100},
};
constexpr int paceHeadingHeight = 330;
constexpr int chartHeight = 2280;
constexpr int paceTableHeight = 660;

// Builds a read-only, single-selection table placed in twips with a fixed row height. Minimum
// section sizes of 1 let rows and columns that scale small keep their size.
QTableWidget *table(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(Twips::rect(left, top, width, height));
    t->setFont(Fonts::exam(8.25));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setTextElideMode(Qt::ElideNone);
    t->setWordWrap(false);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(Twips::px(rowTwips));
    t->verticalHeader()->setMinimumSectionSize(1);
    t->horizontalHeader()->setMinimumSectionSize(1);
    t->horizontalHeader()->setFont(Fonts::exam(8.25, true));
    t->verticalHeader()->setFont(Fonts::exam(8.25, true));
    return t;
}

// A centred figure cell. The default, invalid colour leaves the table's own text colour.
QTableWidgetItem *figure(const QString &text, const QColor &colour = {})
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (colour.isValid())
        item->setForeground(colour);
    return item;
}

} // namespace

AnalysisWindow::AnalysisWindow(const ExamRun &run, TimeSource &time)
    : ExamWindow(WindowId::tahlil, windowWidth, windowHeight, time)
    , m_run(run)
{
    setWindowTitle(QStringLiteral("تحلیل آزمون"));
    setWindowIcon(AppIcon::icon());
    setBackground(SystemColors::color(SystemColors::inactiveCaptionText));
    setFont(Fonts::exam(8.25));

    const int fullWidth = windowWidth - 2 * margin;
    Controls::label(this, "Label1", margin, 120, fullWidth, 450, QStringLiteral("تحلیل آزمون"),
                    {12, true, Qt::AlignHCenter | Qt::AlignVCenter});
    m_weakest = Controls::label(this, "Label2", margin, 630, fullWidth, 480, {},
                                {9, false, Qt::AlignRight | Qt::AlignVCenter});
    m_changes = Controls::label(this, "Label3", margin, 1110, fullWidth, 480, {},
                                {9, false, Qt::AlignRight | Qt::AlignVCenter});
    for (QLabel *l : {m_weakest, m_changes}) {
        l->setWordWrap(true);
        l->setLayoutDirection(Qt::RightToLeft);
    }

    const Controls::Look heading{9, true, Qt::AlignRight | Qt::AlignVCenter};
    Controls::label(this, "Label4", topicsLeft, 1680, topicsWidth, paceHeadingHeight,
                    QStringLiteral("نتیجه هر مبحث، ضعیف‌ترین در بالا"), heading);
    // The table starts below its heading and is 9450 - 2010 = 7440 twips tall, so it ends at 2010
    // + 7440 = 9450, above the back button at 9600.
    m_topics = table(this, "Table1", topicsLeft, 1680 + paceHeadingHeight, topicsWidth, 9450 - 2010);
    m_topics->setAccessibleName(QStringLiteral("نتیجه هر مبحث"));
    m_topics->verticalHeader()->hide();
    const QStringList columns = topicColumns();
    m_topics->setColumnCount(static_cast<int>(columns.size()));
    m_topics->setHorizontalHeaderLabels(columns);
    // The topic column stretches and every figure column is a fixed figureColumnTwips wide; with
    // the horizontal scroll bar off, no sideways scrolling is offered.
    m_topics->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < columns.size(); ++c) {
        m_topics->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        m_topics->setColumnWidth(c, Twips::px(figureColumnTwips));
    }
    m_topics->horizontalHeader()->setFixedHeight(Twips::px(rowTwips + 30));
    m_topics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const ExamCatalogue &catalogue = ExamCatalogue::instance();
    // One heading, chart and table per catalogue section, stored by section index in m_charts and
    // m_paceTables for fillPace to fill.
    for (const Section section : catalogue.sections()) {
        const std::size_t s = sectionIndex(section);
        const PacePlace &place = pacePlaces[s];
        Controls::label(this, QString::fromLatin1(place.heading), margin, place.top, paceWidth, paceHeadingHeight,
                        QStringLiteral("روند پاسخ‌دهی %1: %2 سوال در %3 دقیقه")
                            .arg(sectionName(section))
                            .arg(catalogue.questionCount(section))
                            .arg(catalogue.minutesAllowed(section)),
                        heading);
        auto *chart = new PaceChart(this);
        chart->setObjectName(QString::fromLatin1(place.chart));
        chart->setGeometry(Twips::rect(margin, place.top + paceHeadingHeight, paceWidth, chartHeight));
        chart->setAccessibleName(QStringLiteral("نمودار روند پاسخ‌دهی %1").arg(sectionName(section)));
        chart->setAccessibleDescription(
            QStringLiteral("سوال‌های پاسخ داده در هر دقیقه از آغاز بخش، کنار خط سرعت یکنواخت؛ جدول زیر آن، "
                           "همین را در هر پنج دقیقه می‌گوید."));
        m_charts[s] = chart;

        // The table sits 30 twips under the chart: for the first section it starts at 1680 + 330 +
        // 2280 + 30 = 4320 twips and ends at 4980, before the second block at 5100.
        QTableWidget *t = table(this, place.table, margin, place.top + paceHeadingHeight + chartHeight + 30,
                                paceWidth, paceTableHeight);
        // The minutes run left to right, as on the chart above.
        t->setLayoutDirection(Qt::LeftToRight);
        t->setFont(Fonts::exam(7.5));
        t->setAccessibleName(QStringLiteral("پاسخ داده در هر پنج دقیقه، %1").arg(sectionName(section)));
        t->horizontalHeader()->hide();
        t->setRowCount(2);
        t->setVerticalHeaderLabels(paceRows());
        t->verticalHeader()->setFixedWidth(Twips::px(paceHeaderTwips));
        t->verticalHeader()->setFont(Fonts::exam(7.5, true));
        // Columns share the width equally; their count is set only when fillPace runs.
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_paceTables[s] = t;
    }
    // The note sits under both pace blocks: the second table ends at 5100 + 330 + 2280 + 30 + 660
    // = 8400 twips, and the note starts at 8490.
    Controls::label(this, "Label7", margin, 8490, paceWidth, 900, paceNote(),
                    {8.25, false, Qt::AlignRight | Qt::AlignTop, ReportLook::labelGrey})
        ->setWordWrap(true);

    // Centred: the button's left edge is (14700 - 2580) / 2 = 6060 twips.
    QPushButton *back = Controls::button(this, "Command1", (windowWidth - 2580) / 2, 9600, 2580, 450,
                                         QStringLiteral("بازگشت به کارنامه"), ReportLook::button());
    connect(back, &QPushButton::clicked, this, &AnalysisWindow::backRequested);
    // Tab order: back button, topic table, then the first and second pace tables; focus starts on
    // the back button.
    setTabOrder(back, m_topics);
    setTabOrder(m_topics, m_paceTables[0]);
    setTabOrder(m_paceTables[0], m_paceTables[1]);
    back->setFocus();
    setAccessibleName(QStringLiteral("تحلیل آزمون"));
}

// Filling waits for the first show; later shows reuse it because load returns at once after its
// first run.
void AnalysisWindow::prepareToShow() { load(); }

void AnalysisWindow::load()
{
    // The run is analysed only once, so whatever the run holds at the first show is what the
    // window keeps.
    if (m_loaded)
        return;
    m_loaded = true;
    m_analysis = analyseRun(m_run);
    m_weakest->setText(weakestSentence(m_analysis.weakest));
    m_changes->setText(answerChangesSentence(m_analysis.changes));
    fillTopics();
    // Both section slots are filled, so m_analysis.pace must hold at least two entries.
    fillPace(0);
    fillPace(1);
    // The accessible description is the two sentences, each passed through
    // AccessibleText::sentence and joined by a space.
    setAccessibleDescription(AccessibleText::sentence(m_weakest->text()) + QLatin1Char(' ')
                             + AccessibleText::sentence(m_changes->text()));
}

void AnalysisWindow::fillTopics()
{
    // Same grouping as the printed page: a band-shaded title row spanning every column goes in
    // whenever the subject changes, then one row per topic. Each row index is read from rowCount,
    // so rows append.
    const Subject *current = nullptr;
    for (const TopicResult &t : m_analysis.topics) {
        int row = m_topics->rowCount();
        if (t.subject != current) {
            current = t.subject;
            m_topics->insertRow(row);
            auto *title = new QTableWidgetItem(current->title);
            title->setFont(Fonts::exam(8.25, true));
            title->setBackground(band);
            title->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_topics->setItem(row, 0, title);
            m_topics->setSpan(row, 0, 1, m_topics->columnCount());
            ++row;
        }
        m_topics->insertRow(row);
        auto *topic = new QTableWidgetItem(t.topic);
        topic->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        topic->setData(Qt::UserRole, current->name());
        // Read apart from its heading row, a topic names its subject.
        topic->setData(Qt::AccessibleTextRole, QStringLiteral("%1، %2").arg(t.topic, current->title));
        m_topics->setItem(row, 0, topic);
        m_topics->setItem(row, 1, figure(QString::number(t.questions)));
        m_topics->setItem(row, 2, figure(QString::number(t.right)));
        m_topics->setItem(row, 3, figure(QString::number(t.wrong)));
        m_topics->setItem(row, 4, figure(QString::number(t.blank)));
        // A negative percentage shows in wrong-mark red; otherwise an invalid colour is passed and
        // figure leaves the foreground unset.
        m_topics->setItem(row, 5, figure(analysisPercentText(t.percentage),
                                         t.percentage < 0 ? ScoreColours::wrongRed : QColor()));
    }
}

void AnalysisWindow::fillPace(std::size_t section)
{
    const SectionPace &pace = m_analysis.pace[section];
    m_charts[section]->setPace(pace);
    QTableWidget *t = m_paceTables[section];
    const QList<int> marks = pace.fiveMinuteMarks();
    // The column count is set from the marks on each fill. Row 0 shows the minute marks and row 1
    // the answered count at each, read from answeredByMinute at that minute.
    t->setColumnCount(static_cast<int>(marks.size()));
    for (int c = 0; c < marks.size(); ++c) {
        t->setItem(0, c, figure(QString::number(marks[c])));
        t->setItem(1, c, figure(QString::number(pace.answeredByMinute[marks[c]])));
    }
}

void AnalysisWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape acts as the back button; every other key goes to ExamWindow.
    if (event->key() == Qt::Key_Escape) {
        emit backRequested();
        return;
    }
    ExamWindow::keyPressEvent(event);
}
