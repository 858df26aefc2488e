/*
 * Models, on a simulated millisecond clock, an exam program's run as named windows that are
 * created, shown and hidden. Exam holds the created times, visible windows, answer boxes per
 * subject and stopped clocks. click, closeThroughFrame and escape route input to the transition
 * methods. advance moves m_now and fires the timed events that nextDue picks one at a time. The
 * free functions hold the keys, scoring, the clocks' shown digits and the report card's figures.
 * Each section's marks freeze once, and the card is computed only from the frozen copies.
 */
#include "ExamModel.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace model {

const QStringList generalWindows{"maaref", "Form2", "zaban"};
const QStringList specializedWindows{"riazi", "zabant", "madar", "program", "sys", "zakhire", "sakhteman"};
// The full window list, general subjects and specialized subjects in their run order among the
// other screens.
const QStringList allWindows = QStringList{"Form1", "Form4", "Form3"} + generalWindows
                               + QStringList{"load1", "recover", "load5", "timer"} + specializedWindows
                               + QStringList{"load2", "karname", "payan", "form20", "exit2", "exit3", "tahlil"};

namespace {

// Time is in milliseconds; the tick constants count clock seconds.
constexpr qint64 second = 1000;
constexpr qint64 handOffMs = 3000;
constexpr int generalTicks = 3600;
// At tick 5998 clockShown's specialized formula leaves 1 second shown.
constexpr int specializedTicks = 5998;
constexpr int restTicks = 300;

// The answer key, one digit per question in question order.
struct SubjectKey
{
    const char *window;
    const char *key;
};
// firstQuestion numbers questions in the order of this table, so reordering it renumbers every
// later subject.
constexpr SubjectKey keys[] = {
    {"maaref", "334432213123442112342141231214"},  {"Form2", "132142131242422343342123411234"},
    {"zaban", "343114223122342314441231123241"},   {"riazi", "241134241342123"},
    {"zabant", "2412143324"},                      {"madar", "143324321224142"},
    {"program", "212431224423214"},                {"sys", "132423413223441"},
    {"zakhire", "332423241134231"},                {"sakhteman", "234221231324134"},
};

// Returns nullptr for any window that is not a subject, which isSubject tests.
const char *keyOf(const QString &subject)
{
    for (const SubjectKey &k : keys)
        if (subject == QLatin1String(k.window))
            return k.key;
    return nullptr;
}

struct NavButton
{
    const char *button;
    const char *target;
};
constexpr NavButton generalButtons[] = {{"Command5", "maaref"}, {"Command3", "Form2"}, {"Command4", "zaban"}};
// The same button name leads elsewhere per section: Command3 opens Form2 from a general subject
// but riazi from a specialized one.
constexpr NavButton specializedButtons[] = {{"Command3", "riazi"},   {"Command4", "zabant"},
                                            {"Command5", "madar"},   {"Command6", "program"},
                                            {"Command8", "sys"},     {"Command7", "zakhire"},
                                            {"Command9", "sakhteman"}};

QString num(int n) { return QString::number(n); }

int tallyOf(const QString &subject, const QList<bool> &boxes)
{
    int tally = 0;
    for (int q = 1; q <= questionCount(subject); ++q)
        tally += questionScore(subject, q, boxes);
    return tally;
}

// The percentage is built by this fixed chain of double steps, and the text uses %.15g. A tally of
// 30 over 15 questions gives 66.666…, which reportShown cuts to "66.6"; a negative tally keeps its
// sign in the text.
QString percentText(double tally, int questions)
{
    const double a = tally * 0.01;
    const double b = a * 100;
    const double c = b / 3;
    const double d = c / questions;
    const double p = d * 100;
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", p);
    return QString::fromLatin1(text);
}

} // namespace

bool isSubject(const QString &window) { return keyOf(window) != nullptr; }

// qstrlen returns 0 for nullptr, so a non-subject has no questions.
int questionCount(const QString &subject) { return static_cast<int>(qstrlen(keyOf(subject))); }

// Expects a known subject and a 1-based question within its count.
int keyChoice(const QString &subject, int question) { return keyOf(subject)[question - 1] - '0'; }

// Numbers questions across subjects in table order: a subject starts one past the total of those
// before it. A second subject after one of 30 questions starts at 31. Unknown subjects give 0.
int firstQuestion(const QString &subject)
{
    int first = 1;
    for (const SubjectKey &k : keys) {
        if (subject == QLatin1String(k.window))
            return first;
        first += static_cast<int>(qstrlen(k.key));
    }
    return 0;
}

// Empty when the button does not navigate, or the window is in neither section.
QString navigationTarget(const QString &window, const QString &button)
{
    if (generalWindows.contains(window)) {
        for (const NavButton &b : generalButtons)
            if (button == QLatin1String(b.button))
                return QString::fromLatin1(b.target);
    } else if (specializedWindows.contains(window)) {
        for (const NavButton &b : specializedButtons)
            if (button == QLatin1String(b.button))
                return QString::fromLatin1(b.target);
    }
    return {};
}

// k is the clock's elapsed ticks. The last field turns on the warning.
ClockShown clockShown(Clock clock, int k)
{
    switch (clock) {
    case Clock::General: {
        if (k == 0)
            return {"0", "59", "0", false};
        const int left = generalTicks - k;
        // k=1 leaves 3599, shown 0:59:59. The warning starts at k=3121, with 479 seconds left,
        // shown 0:7:59.
        return {"0", num(left / 60), num(left % 60), k >= 3121};
    }
    case Clock::Specialized: {
        if (k == 0)
            return {"0", "59", "0", false};
        // After 1:0:0 the display skips 0:59:59.
        const int left = k <= 2400 ? 6000 - k : 5999 - k;
        return {num(left / 3600), num(left % 3600 / 60), num(left % 60), k >= 5520};
    }
    case Clock::Rest:
        if (k == 0)
            return {{}, "59", "0", false};
        // The rest clock has no hours field; k=1 shows 4:59.
        return {{}, num((restTicks - k) / 60), num((restTicks - k) % 60), false};
    }
    return {};
}

// +3 for the key alone, -1 for any other mark, 0 for a blank question.
int questionScore(const QString &subject, int question, const QList<bool> &boxes)
{
    const int key = keyChoice(subject, question);
    bool keyMarked = false, otherMarked = false;
    for (int c = 1; c <= 4; ++c) {
        // Box index for question q, choice c. Question 2, choice 3 is index 6. QList::value gives
        // false past the end.
        const bool marked = boxes.value(4 * (question - 1) + c - 1);
        (c == key ? keyMarked : otherMarked) |= marked;
    }
    // Any other mark costs the point even when the key is marked too. With key 2, marks on 2 and 3
    // give -1.
    if (otherMarked)
        return -1;
    return keyMarked ? 3 : 0;
}

QString reviewTarget(const QString &rowLabel)
{
    // The card's rows 1..8, in the order of its texts; row 8 (the three subjects
    // counted together) opens sys.
    const QStringList rows{"Form2", "maaref", "zaban", "riazi", "zabant", "madar", "program", "sys"};
    if (!rowLabel.startsWith("Label"))
        return {};
    // "Label2" gives row 1, Form2, and "Label9" gives sys. "Label1", "Label10" and non-numbers
    // give an empty string.
    const int row = rowLabel.mid(5).toInt() - 1;
    return row >= 1 && row <= rows.size() ? rows[row - 1] : QString();
}

QString reviewCounts(const QString &subject, const QList<bool> &boxes)
{
    int right = 0, wrong = 0, blank = 0;
    for (int q = 1; q <= questionCount(subject); ++q) {
        const int score = questionScore(subject, q, boxes);
        (score > 0 ? right : score < 0 ? wrong : blank)++;
    }
    return QString("درست: %1    نادرست: %2    بي پاسخ: %3").arg(right).arg(wrong).arg(blank);
}

QString reviewScore(int score)
{
    if (score == 3)
        return QString("+3");
    // U+2212 is the typographic minus sign.
    if (score == -1)
        return QString("\u22121");
    return "0";
}

int questionScrollValue(const QString &subject, int examQuestion, int maximum)
{
    // The generator's table of the booklet: "q <TAB> number <TAB> top-in-pixels <TAB> ..." for
    // each question.
    QFile file(":/booklets/" + subject + ".questions.tsv");
    if (!file.open(QIODevice::ReadOnly))
        return 1; // outside every range: fails the check
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() > 2 && fields[0] == "q" && fields[1].toInt() == examQuestion)
            return std::clamp(-15 * fields[2].toInt(), maximum, 0);
    }
    return 1;
}

// Eight percentages cut to four characters, in the card's row order, then the weighted level cut
// to six.
QStringList reportShown(const Marks &marks)
{
    QHash<QString, int> t;
    for (const QString &s : generalWindows + specializedWindows)
        t[s] = tallyOf(s, marks.value(s));
    // sa and sum are single precision, added left to right.
    const float sa = static_cast<float>(t["sakhteman"]);
    const float sum = (static_cast<float>(t["sys"]) + sa) + static_cast<float>(t["zakhire"]);

    const QList<std::pair<int, int>> rows{{t["Form2"], 30}, {t["maaref"], 30}, {t["zaban"], 30},
                                          {t["riazi"], 15}, {t["zabant"], 10}, {t["madar"], 15},
                                          {t["program"], 15}};
    QStringList shown;
    for (const auto &[tally, questions] : rows)
        shown << percentText(tally, questions).left(4);
    // The combined row counts the 45 questions of its three subjects.
    shown << percentText(static_cast<double>(sum), 45).left(4);
    // static_cast<int> truncates the float sum before it is weighted by 5.
    const int level = 10
                      * (t["Form2"] + t["maaref"] + t["zaban"] + 3 * t["riazi"] + t["zabant"]
                         + 2 * t["madar"] + 3 * t["program"] + 5 * static_cast<int>(sum));
    shown << num(level).left(6);
    return shown;
}

// ---- the run ---------------------------------------------------------------------------

Exam::Exam()
{
    // Four boxes per question, all unmarked, for every subject.
    for (const QString &s : generalWindows + specializedWindows)
        m_marks[s] = QList<bool>(4 * questionCount(s), false);
    create("Form1");
    show("Form1");
}

ExamStage Exam::stage() const
{
    if (m_ended)
        return ExamStage::Terminated;
    // Listed from the latest stage back, so the most advanced window that exists decides.
    const QList<std::pair<const char *, ExamStage>> order{
        {"payan", ExamStage::EndScreen},
        {"karname", ExamStage::Report},
        {"tahlil", ExamStage::Report},
        {"load2", ExamStage::PreparingReport},
        {"timer", ExamStage::SpecializedSection},
        {"recover", ExamStage::Rest},
        {"load5", ExamStage::PreparingSpecialized},
        {"load1", ExamStage::PreparingRest},
        {"Form3", ExamStage::GeneralSection},
        {"Form4", ExamStage::PreparingGeneral},
    };
    for (const auto &[window, stage] : order)
        if (exists(window))
            return stage;
    return ExamStage::Start;
}

std::optional<QList<bool>> Exam::frozenMarks(const QString &subject) const
{
    // General subjects read the general freeze and all others the specialized one. Each is nullopt
    // until its section closes.
    const std::optional<Marks> &frozen = generalWindows.contains(subject) ? m_generalFrozen
                                                                          : m_specializedFrozen;
    if (!frozen)
        return std::nullopt;
    return frozen->value(subject);
}

// -1 for a window never created.
qint64 Exam::createdAt(const QString &window) const { return m_created.value(window, -1); }

// A stopped clock keeps its stop time; otherwise it runs to the program's end or to now.
qint64 Exam::clockEnd(const QString &w) const
{
    if (m_stopped.contains(w))
        return m_stopped[w];
    return m_ended ? m_endedAt : m_now;
}

int Exam::ticks(const QString &clockWindow) const
{
    if (!exists(clockWindow))
        return 0;
    // Whole seconds, truncated: 2999 ms count as 2 ticks.
    return static_cast<int>((clockEnd(clockWindow) - m_created[clockWindow]) / second);
}

bool Exam::clockRunning(const QString &clockWindow) const
{
    return exists(clockWindow) && !m_stopped.contains(clockWindow) && !m_ended;
}

bool Exam::handOffPending(const QString &screen) const
{
    return exists(screen) && !m_handedOff.contains(screen) && !m_ended;
}

int Exam::hiddenDot(const QString &screen) const
{
    // Timer k (every 500k ms) hides dot k; of timers due together the last started,
    // the highest k, is served last.
    const qint64 elapsed = (m_ended ? m_endedAt : m_now) - m_created[screen];
    if (elapsed < 500)
        return 0;
    const qint64 last = elapsed / 500 * 500;
    for (int k = 4; k >= 1; --k)
        if (last % (500 * k) == 0)
            return k;
    return 0;
}

std::optional<Exam::Due> Exam::nextDue() const
{
    if (m_ended)
        return std::nullopt;
    // Each entry pairs its window's creation time with the event's due time and handler.
    QList<std::pair<qint64, Due>> due; // keyed by creation, the order timers were started
    auto add = [&](const char *window, bool pending, qint64 after, void (Exam::*event)()) {
        if (pending)
            due.append({m_created[window], Due{m_created[window] + after, event}});
    };
    add("Form4", handOffPending("Form4"), handOffMs, &Exam::beginGeneralSection);
    add("Form3", clockRunning("Form3"), generalTicks * second, &Exam::generalTimeUp);
    add("load1", handOffPending("load1"), handOffMs, &Exam::beginRest);
    add("load5", handOffPending("load5"), handOffMs, &Exam::beginSpecializedDirect);
    add("recover", clockRunning("recover"), restTicks * second, &Exam::endProgram);
    add("timer", clockRunning("timer"), specializedTicks * second, &Exam::specializedTimeUp);
    add("load2", handOffPending("load2"), handOffMs, &Exam::showReportCard);
    add("payan", exists("payan"), handOffMs, &Exam::endProgram);
    if (due.isEmpty())
        return std::nullopt;
    // Earliest due time wins; on a tie, the earlier-created window goes first.
    const auto first = std::min_element(due.begin(), due.end(), [](const auto &a, const auto &b) {
        return a.second.at != b.second.at ? a.second.at < b.second.at : a.first < b.first;
    });
    return first->second;
}

QList<qint64> Exam::upcoming() const
{
    QList<qint64> at;
    if (m_ended)
        return at;
    if (const auto due = nextDue())
        at << due->at;
    for (const char *clock : {"Form3", "timer", "recover"}) {
        if (!clockRunning(clock))
            continue;
        const qint64 c = m_created[clock];
        // The next whole tick. A clock created at 0 with now at 2500 has 2 ticks, so 3000 is
        // listed.
        at << c + (ticks(clock) + 1) * second;
        // The 30-minute line, the roll-over and the warnings.
        const QList<int> moments = clock == QLatin1String("Form3")   ? QList<int>{1800, 1801, 3121}
                                   : clock == QLatin1String("timer") ? QList<int>{2400, 2401, 5520}
                                                                     : QList<int>{};
        for (int k : moments)
            if (c + k * second > m_now)
                at << c + k * second;
    }
    return at;
}

void Exam::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    while (const auto due = nextDue()) {
        if (due->at > target)
            break;
        // m_now is set to the event's time before it fires, so stop times and creation stamps
        // carry that time. The loop asks again each pass, because a handler can start new timers,
        // and an event due exactly at the target still fires.
        m_now = due->at;
        (this->*due->event)();
    }
    m_now = target;
}

void Exam::click(const QString &window, const QString &control)
{
    // Ended runs and hidden windows ignore input.
    if (m_ended || !visible(window))
        return;
    if (window == "Form1") {
        if (control == "Check1")
            m_agree = !m_agree;
        else if (control == "Command1" && m_agree)
            beginPreparingGeneral();
    } else if (isSubject(window) && inReview(window)) {
        // The sheet is frozen; back, print and the subject buttons remain.
        if (control == "Command10") {
            backToReportCard();
        } else if (const QString target = navigationTarget(window, control);
                   !target.isEmpty() && target != window) {
            // The target enters review before it is shown. The old window leaves review only after
            // it is hidden.
            m_inReview.insert(target);
            m_reviewed.insert(target);
            goToSubject(window, target);
            m_inReview.remove(window);
        }
    } else if (isSubject(window)) {
        if (control.startsWith("Check")) {
            const int box = control.mid(5).toInt();
            // "Check7" toggles box 7, index 6: question 2, choice 3.
            m_marks[window][box - 1] = !m_marks[window][box - 1];
        } else if (control == "Command1") {
            show("form20");
        } else if (control == "Command2") {
            show(generalWindows.contains(window) ? "exit2" : "exit3");
        } else if (const QString target = navigationTarget(window, control);
                   !target.isEmpty() && target != window) {
            goToSubject(window, target);
        }
    } else if (window == "form20" || window == "exit2" || window == "exit3") {
        // In the yes/no dialogs, Command3 is No and hides the dialog. Command1 is Yes: form20 ends
        // the program, exit2 ends the general section and exit3 the specialized one.
        if (control == "Command3")
            hide(window);
        else if (control == "Command1")
            window == "form20" ? endProgram() : window == "exit2" ? endGeneralSection() : endSpecializedSection();
    } else if (window == "recover" && control == "Command1") {
        beginSpecializedSection();
    } else if (window == "karname" && control == "Command2") {
        leaveReportCard();
    } else if (window == "karname" && !reviewTarget(control).isEmpty()) {
        openReview(reviewTarget(control));
    } else if (window == "karname" && control == "Command3") {
        show("tahlil");
        hide("karname");
    } else if (window == "tahlil" && control == "Command1") {
        backFromAnalysis();
    }
}

void Exam::closeThroughFrame(const QString &window)
{
    if (m_ended || !visible(window))
        return;
    // Closing the frame of Form1 or payan ends the program. The dialogs close as No, and karname
    // and tahlil close the same way their buttons do.
    if (window == "Form1" || window == "payan")
        endProgram();
    else if (window == "form20" || window == "exit2" || window == "exit3")
        hide(window);
    else if (window == "karname")
        leaveReportCard();
    else if (window == "tahlil")
        backFromAnalysis();
}

void Exam::escape(const QString &activeWindow)
{
    if (m_ended || !visible(activeWindow))
        return;
    if (activeWindow == "tahlil") {
        backFromAnalysis();
        return;
    }
    // In a yes/no dialog Esc does what No does.
    if (activeWindow == "form20" || activeWindow == "exit2" || activeWindow == "exit3") {
        hide(activeWindow);
        return;
    }
    if (!isSubject(activeWindow))
        return;
    if (inReview(activeWindow))
        backToReportCard();
    else
        show("form20");
}

// ---- transitions -----------------------------------------------------------------------

void Exam::beginPreparingGeneral()
{
    hide("Form1");
    create("Form4");
    show("Form4");
}

void Exam::beginGeneralSection()
{
    // Marking Form4 handed off removes its hand-off from nextDue. Form3 is created now, so the
    // general clock counts from this moment.
    m_handedOff.insert("Form4");
    show("maaref");
    create("Form3");
    show("Form3");
}

void Exam::goToSubject(const QString &from, const QString &target)
{
    show(target);
    hide(from);
    // Leaving a general subject hides every other general window too; specialized ones only hide
    // the window left.
    if (generalWindows.contains(from))
        for (const QString &w : generalWindows)
            if (w != target)
                hide(w);
}

void Exam::endGeneralSection()
{
    // 1800 ticks leave 30 minutes and lead to load5. 1801 ticks leave 29 and lead to load1.
    const int minutes = clockShown(Clock::General, ticks("Form3")).minutes.toInt();
    showGeneralEnd(minutes >= 30 ? "load5" : "load1");
}

void Exam::generalTimeUp() { showGeneralEnd("load1"); }

void Exam::showGeneralEnd(const QString &screen)
{
    // Only the first call closes the section. It hides the windows, stops Form3 at its first stop
    // time and freezes the marks. Later calls only show the screen.
    if (!exists(screen)) {
        create(screen);
        for (const QString &w : generalWindows + QStringList{"Form3"})
            hide(w);
        if (!m_stopped.contains("Form3"))
            m_stopped["Form3"] = m_now;
        if (!m_generalFrozen)
            m_generalFrozen = m_marks;
    }
    show(screen);
}

void Exam::beginRest()
{
    m_handedOff.insert("load1");
    // The recover clock starts here and ends the program after 300 ticks unless Command1 starts
    // the specialized section.
    create("recover");
    show("recover");
    hide("Form4");
}

void Exam::beginSpecializedSection()
{
    if (!exists("timer"))
        create("timer");
    show("timer");
    show("riazi");
    hide("recover");
    // Stopping recover drops its endProgram event from nextDue.
    m_stopped["recover"] = m_now;
}

void Exam::beginSpecializedDirect()
{
    m_handedOff.insert("load5");
    show("riazi");
    if (!exists("timer"))
        create("timer");
    show("timer");
    hide("Form4");
}

// The specialized clock stops, its windows go and their marks freeze; once only.
void Exam::closeSpecializedSection()
{
    hide("timer");
    if (!m_stopped.contains("timer"))
        m_stopped["timer"] = m_now;
    for (const QString &w : specializedWindows)
        hide(w);
    if (!m_specializedFrozen)
        m_specializedFrozen = m_marks;
}

void Exam::endSpecializedSection()
{
    closeSpecializedSection();
    hide("exit3");
    showLoad2();
}

void Exam::specializedTimeUp() { showLoad2(); }

void Exam::showLoad2()
{
    // On time-up this closes the section. After exit3's Yes, closeSpecializedSection has already
    // run, and its guards keep the stop time and the freeze from the first call.
    if (!exists("load2")) {
        create("load2");
        closeSpecializedSection();
        hide("exit2");
    }
    show("load2");
}

void Exam::showReportCard()
{
    m_handedOff.insert("load2");
    create("karname");
    hide("load2");
    hide("exit3");
    // Expects both sections frozen. closeSpecializedSection runs before load2 exists, and the
    // general freeze comes earlier in the run.
    Marks frozen = *m_generalFrozen;
    for (const QString &s : specializedWindows)
        frozen[s] = m_specializedFrozen->value(s);
    m_report = reportShown(frozen);
    show("karname");
}

void Exam::leaveReportCard()
{
    hide("karname");
    if (!exists("payan"))
        create("payan");
    show("payan");
}

void Exam::openReview(const QString &window)
{
    m_inReview.insert(window);
    m_reviewed.insert(window);
    show(window);
    hide("karname");
}

// Hides every subject, whichever one review opened from.
void Exam::backToReportCard()
{
    show("karname");
    for (const QString &w : generalWindows + specializedWindows)
        hide(w);
    // Back on the card no subject is in review any more.
    m_inReview.clear();
}

void Exam::backFromAnalysis()
{
    show("karname");
    hide("tahlil");
}

void Exam::endProgram()
{
    // m_ended stops all input and all due events, and ends every clock at m_endedAt.
    m_ended = true;
    m_endedAt = m_now;
    m_visible.clear();
}

} // namespace model
