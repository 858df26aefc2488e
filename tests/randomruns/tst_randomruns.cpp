// Random exam runs. A candidate who does anything at any moment: clicks every visible
// button, enabled or not, ticks boxes, presses keys in the active window, closes windows
// through their frames, scrolls and drags the booklets, lets time pass by a millisecond
// or past the end of a section, and once the report card shows, reviews the subjects
// against the key. After every step the program is compared with the model
// in ExamModel. A failing run is shrunk to the fewest actions that still fail and printed
// with its seed, ready to paste into a unit test.
//
// EXAM_RANDOM_RUNS: number of runs (default: as many as fit in EXAM_RANDOM_SECONDS, 30).
// EXAM_RANDOM_SEED: the first seed (default 1); run i uses seed + i.
// The last line of the output reads "N passed, M failed".

#include "ExamFixture.h"
#include "ExamModel.h"
#include "flow/ClockStrip.h"
#include "flow/PreparingScreen.h"
#include "flow/RestScreen.h"
#include "platform/Time.h"
#include "platform/Twips.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Enter and keypad Enter press the focused push button.
constexpr bool enterPressesFocusedButton = true;

struct Action
{
    enum Kind { Click, Press, Key, Close, Scroll, Drag, Wheel, Advance };
    Kind kind;
    QString window;  // Click, Press, Close, Scroll, Drag, Wheel
    QString control; // Click: the button or box; Press: another control that takes clicks
                     // (the card's row names, the review's question rows); Wheel: the widget
                     // under the wheel
    int amount = 0;  // Key: the key; Scroll: the slider action; Drag: the value; Wheel: delta;
                     // Advance: milliseconds
};

QString keyName(int key)
{
    switch (key) {
    case Qt::Key_Space: return "Qt::Key_Space";
    case Qt::Key_Return: return "Qt::Key_Return";
    case Qt::Key_Enter: return "Qt::Key_Enter";
    case Qt::Key_Escape: return "Qt::Key_Escape";
    case Qt::Key_Tab: return "Qt::Key_Tab";
    case Qt::Key_Backtab: return "Qt::Key_Backtab";
    case Qt::Key_Up: return "Qt::Key_Up";
    case Qt::Key_Down: return "Qt::Key_Down";
    case Qt::Key_Left: return "Qt::Key_Left";
    case Qt::Key_Right: return "Qt::Key_Right";
    case Qt::Key_PageUp: return "Qt::Key_PageUp";
    case Qt::Key_PageDown: return "Qt::Key_PageDown";
    case Qt::Key_Home: return "Qt::Key_Home";
    case Qt::Key_End: return "Qt::Key_End";
    }
    return QString::number(key);
}
constexpr int keys[] = {Qt::Key_Space, Qt::Key_Space,    Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                        Qt::Key_Tab,   Qt::Key_Backtab,  Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Left,
                        Qt::Key_Right, Qt::Key_PageUp,   Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};

// One line of C++ that repeats the action on an ExamFixture f.
QString describe(const Action &a)
{
    const QString w = '"' + a.window + '"';
    switch (a.kind) {
    case Action::Click:
        return QString("QTest::mouseClick(f.child<QAbstractButton>(%1, \"%2\"), Qt::LeftButton);")
            .arg(w, a.control);
    case Action::Press:
        return QString("QTest::mouseClick(f.child<QWidget>(%1, \"%2\"), Qt::LeftButton);").arg(w, a.control);
    case Action::Key:
        return QString("f.pressKey(%1);").arg(keyName(a.amount));
    case Action::Close:
        return QString("f.sequencer->window(windowNamed(%1))->close();").arg(w);
    case Action::Scroll:
        return QString("f.child<QScrollBar>(%1, \"VScroll1\")->triggerAction(QAbstractSlider::SliderAction(%2));")
            .arg(w)
            .arg(a.amount);
    case Action::Drag:
        return QString("f.dragThumb(%1, %2);").arg(w).arg(a.amount);
    case Action::Wheel:
        return QString("f.turnWheel(%1, \"%2\", %3);").arg(w, a.control).arg(a.amount);
    case Action::Advance:
        return QString("f.time.advance(%1);").arg(a.amount);
    }
    return {};
}

bool printerConfigured()
{
    static const bool configured = !QPrinterInfo::defaultPrinter().isNull();
    return configured;
}

// Buttons that would send a job to a real printer, if this machine has one.
bool wouldPrint(const QString &window, const QString &button)
{
    return printerConfigured()
           && ((window == "karname" && button == "Command1") || (model::isSubject(window) && button == "Command11"));
}

QString stageName(ExamStage s) { return QString::number(static_cast<int>(s)); }

// One run: the real program on virtual time and the model, side by side.
class Run
{
public:
    Run() { m_seenStages << m_fixture.sequencer->stage(); }

    const model::Exam &exam() const { return m_exam; }
    ExamFixture &fixture() { return m_fixture; }

    // Performs the action on both; an action whose control is not on screen does nothing.
    void perform(const Action &a)
    {
        switch (a.kind) {
        case Action::Click: {
            QWidget *w = m_fixture.sequencer->existing(windowNamed(a.window));
            auto *b = w ? w->findChild<QAbstractButton *>(a.control) : nullptr;
            if (!b || !b->isVisible())
                return;
            const bool enabled = b->isEnabled() && w->isEnabled();
            QTest::mouseClick(b, Qt::LeftButton);
            if (enabled)
                m_exam.click(a.window, a.control);
            return;
        }
        case Action::Press: {
            QWidget *w = m_fixture.sequencer->existing(windowNamed(a.window));
            QWidget *target = w ? w->findChild<QWidget *>(a.control) : nullptr;
            if (!target || !target->isVisible())
                return;
            QTest::mouseClick(target, Qt::LeftButton);
            if (!w->isEnabled())
                return;
            m_exam.click(a.window, a.control);
            if (a.control.startsWith("Result")) {
                const BookletViewer &v = static_cast<SubjectWindow *>(w)->viewer();
                m_wantedScroll = {a.window,
                                  model::questionScrollValue(a.window, a.control.mid(6).toInt(), v.maximum())};
            }
            return;
        }
        case Action::Key: {
            QWidget *target = m_fixture.focusOfActiveWindow();
            if (!target)
                return;
            const QString window = target->window()->objectName();
            const QString control = target->objectName();
            auto *button = qobject_cast<QAbstractButton *>(target);
            if (wouldPrint(window, control))
                return;

            const bool pressable = button && button->isEnabled() && target->window()->isEnabled();
            const bool pushButton = qobject_cast<QPushButton *>(target) != nullptr;
            // The key may remove its target (back leaves the review): nothing reads it after.
            QTest::keyClick(target, Qt::Key(a.amount));
            if (a.amount == Qt::Key_Space && pressable)
                m_exam.click(window, control);
            else if ((a.amount == Qt::Key_Return || a.amount == Qt::Key_Enter) && enterPressesFocusedButton
                     && pressable && pushButton)
                m_exam.click(window, control);
            else if (a.amount == Qt::Key_Escape)
                m_exam.escape(window);
            return;
        }
        case Action::Close: {
            QWidget *w = m_fixture.sequencer->existing(windowNamed(a.window));
            if (!w || !w->isVisible())
                return;
            w->close();
            m_exam.closeThroughFrame(a.window);
            return;
        }
        case Action::Scroll:
        case Action::Drag:
        case Action::Wheel: {
            QWidget *w = m_fixture.sequencer->existing(windowNamed(a.window));
            if (!w || !w->isVisible())
                return;
            if (a.kind == Action::Wheel)
                m_fixture.turnWheel(a.window, a.control, a.amount);
            else if (a.kind == Action::Scroll)
                w->findChild<QScrollBar *>("VScroll1")->triggerAction(QAbstractSlider::SliderAction(a.amount));
            else
                m_fixture.dragThumb(a.window, a.amount);
            return;
        }
        case Action::Advance:
            m_fixture.time.advance(a.amount);
            m_exam.advance(a.amount);
            return;
        }
    }

    // Every invariant; the first broken one, as "name: detail", or "".
    QString check()
    {
        ExamFixture &f = m_fixture;
        const model::Exam &m = m_exam;
        QStringList errors;
        auto fail = [&](const QString &name, const QString &detail) { errors << name + ": " + detail; };

        if (f.time.now() != m.now())
            fail("time", QString("%1 vs %2").arg(f.time.now()).arg(m.now()));

        // Ending.
        if (f.programEnd.count() != (m.ended() ? 1 : 0))
            fail("end", QString("program ended %1 times, expected %2").arg(f.programEnd.count()).arg(m.ended()));
        else if (m.ended() && f.programEnd.endedAt() != m.endedAt())
            fail("end", QString("ended at %1, expected %2").arg(f.programEnd.endedAt()).arg(m.endedAt()));

        // Visibility of every window, and nothing else on screen.
        for (const QString &name : model::allWindows)
            if (f.visible(name) != m.visible(name))
                fail("visible", QString("%1 is %2").arg(name, f.visible(name) ? "visible" : "hidden"));
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && !model::allWindows.contains(top->objectName()))
                fail("visible", "stray window " + top->objectName() + " " + top->metaObject()->className());
        if (QWidget *form4 = f.sequencer->existing(WindowId::Form4); form4 && form4->isEnabled() != m.form4Enabled())
            fail("enabled", QString("Form4 enabled: %1").arg(form4->isEnabled()));
        if (QWidget *form1 = f.sequencer->existing(WindowId::Form1)) {
            const bool enabled = form1->findChild<QPushButton *>("Command1")->isEnabled();
            if (enabled != m.agreeTicked() || form1->findChild<QCheckBox *>("Check1")->isChecked() != m.agreeTicked())
                fail("agree", QString("start button enabled %1, agree %2").arg(enabled).arg(m.agreeTicked()));
        }

        // Stages: as the model says, and none entered twice.
        const ExamStage stage = f.sequencer->stage();
        if (stage != m.stage())
            fail("stage", QString("%1, expected %2").arg(stageName(stage), stageName(m.stage())));
        if (stage != m_seenStages.last()) {
            if (m_seenStages.contains(stage))
                fail("stage", "entered again: " + stageName(stage));
            m_seenStages << stage;
        }

        // Timers: which run, and none at all after the end.
        int runningClocks = 0;
        for (const QString &name : model::allWindows) {
            QWidget *w = f.sequencer->existing(windowNamed(name));
            if (!w)
                continue;
            for (IntervalTimer *t : w->findChildren<IntervalTimer *>()) {
                bool expected = !m.ended();
                if (ExamWindow::isDesktopTimer(t)) {
                    // Answers to a window manager: whenever one acts, but never after the end.
                    if (m.ended() && t->isActive())
                        fail("timer", QString("%1.%2 runs after the end").arg(name, t->objectName()));
                    continue;
                }
                if (name == "Form3" || name == "timer" || name == "recover")
                    expected = m.clockRunning(name);
                else if (t->objectName() == "Timer5")
                    expected = m.handOffPending(name);
                if (t->isActive() != expected)
                    fail("timer", QString("%1.%2 active: %3").arg(name, t->objectName()).arg(t->isActive()));
            }
        }
        for (const QString name : {"Form3", "timer", "recover"}) {
            QWidget *w = f.sequencer->existing(windowNamed(name));
            if (!w)
                continue;
            const bool running = name == QLatin1String("recover") ? static_cast<RestScreen *>(w)->isRunning()
                                                                 : static_cast<ClockStrip *>(w)->isRunning();
            runningClocks += running;
            checkClock(name, w, fail);
        }
        if (runningClocks > 1)
            fail("clock", QString("%1 clocks run").arg(runningClocks));

        // The dots of the preparing screens.
        for (const QString name : {"Form4", "load1", "load5", "load2"}) {
            QWidget *w = f.sequencer->existing(windowNamed(name));
            if (!w)
                continue;
            QList<int> hidden;
            for (int dot = 1; dot <= 4; ++dot)
                if (!w->findChild<QLabel *>(QString("Label%1").arg(dot + 1))->isVisibleTo(w))
                    hidden << dot;
            const int expected = m.hiddenDot(name);
            if (hidden != (expected ? QList<int>{expected} : QList<int>{}))
                fail("dots", QString("%1 hides %2, expected %3")
                                 .arg(name)
                                 .arg(hidden.isEmpty() ? 0 : hidden.first())
                                 .arg(expected));
        }

        // Marks: as clicked, and frozen once the section has ended. The booklet follows its bar.
        for (const QString &name : model::generalWindows + model::specializedWindows) {
            auto *w = qobject_cast<SubjectWindow *>(f.sequencer->existing(windowNamed(name)));
            if (!w)
                continue;
            const QList<bool> expected = m.frozenMarks(name).value_or(m.marks()[name]);
            if (m.frozenMarks(name) && *m.frozenMarks(name) != m.marks()[name])
                fail("marks", name + ": the model changed a mark after the section ended");
            for (int box = 1; box <= expected.size(); ++box)
                if (w->sheet().isBoxMarked(box) != expected[box - 1]) {
                    fail("marks", QString("%1.Check%2 is %3").arg(name).arg(box).arg(w->sheet().isBoxMarked(box)));
                    break;
                }
            const BookletViewer &v = w->viewer();
            const QWidget *picture = w->findChild<QWidget *>("Picture1");
            if (v.value() > 0 || v.value() < v.maximum() || v.pictureTop() != v.value()
                || picture->y() != Twips::px(v.value()))
                fail("booklet", QString("%1 value %2, picture at %3 px").arg(name).arg(v.value()).arg(picture->y()));
            checkReview(name, w, expected, fail);
        }
        if (m_wantedScroll) {
            const auto [name, value] = *m_wantedScroll;
            m_wantedScroll.reset();
            const int shown = static_cast<SubjectWindow *>(f.sequencer->existing(windowNamed(name)))->viewer().value();
            if (shown != value)
                fail("review", QString("%1 scrolled to %2 for its question, expected %3").arg(name).arg(shown).arg(value));
        }

        // The report card.
        if (QWidget *card = f.sequencer->existing(WindowId::karname)) {
            if (!m.reportCard())
                fail("report", "the card exists before its time");
            else
                for (int i = 1; i <= 9; ++i) {
                    const QString shown = card->findChild<QLineEdit *>(QString("Text%1").arg(i))->text();
                    if (shown != m.reportCard()->at(i - 1))
                        fail("report", QString("Text%1 shows %2, expected %3").arg(i).arg(shown, m.reportCard()->at(i - 1)));
                }
        }
        return errors.isEmpty() ? QString() : errors.first();
    }

private:
    // A window in review: frozen and showing its results against the key; else no trace of it.
    template<typename Fail>
    void checkReview(const QString &name, SubjectWindow *w, const QList<bool> &marks, Fail &fail)
    {
        const bool review = m_exam.inReview(name);
        if (w->isInReview() != review) {
            fail("review", QString("%1 in review: %2").arg(name).arg(w->isInReview()));
            return;
        }
        auto shows = [w](const char *button) {
            auto *b = w->findChild<QAbstractButton *>(button);
            return b && b->isVisibleTo(w);
        };
        if (shows("Command1") == review || shows("Command2") == review || shows("Command10") != review
            || shows("Command11") != review)
            fail("review", name + ": the wrong buttons show");
        if (!review || !w->isVisible())
            return;
        const QString counts = w->findChild<QLabel *>("Label22")->text();
        if (counts != model::reviewCounts(name, marks))
            fail("review", QString("%1 counts %2, expected %3").arg(name, counts, model::reviewCounts(name, marks)));
        const int first = model::firstQuestion(name);
        for (int q = 1; q <= model::questionCount(name); ++q) {
            const QString wanted = model::reviewScore(model::questionScore(name, q, marks));
            const auto *score = w->findChild<QLabel *>(QString("Score%1").arg(first + q - 1));
            if (!score || score->text() != wanted) {
                fail("review", QString("%1 question %2 scores %3, expected %4")
                                   .arg(name)
                                   .arg(first + q - 1)
                                   .arg(score ? score->text() : "nothing", wanted));
                return;
            }
        }
    }

    template<typename Fail>
    void checkClock(const QString &name, QWidget *w, Fail &fail)
    {
        const model::Clock clock = name == "Form3"   ? model::Clock::General
                                   : name == "timer" ? model::Clock::Specialized
                                                     : model::Clock::Rest;
        const model::ClockShown expected = model::clockShown(clock, m_exam.ticks(name));
        auto caption = [w](const char *label) { return w->findChild<QLabel *>(label)->text(); };
        QString shown = caption("Label26") + ":" + caption("Label28");
        QString wanted = expected.minutes + ":" + expected.seconds;
        if (clock != model::Clock::Rest) {
            shown = caption("Label22") + ":" + shown;
            wanted = expected.hours + ":" + wanted;
            const bool warning = w->findChild<QLabel *>("hoshdar")->isVisibleTo(w);
            if (warning != expected.warning)
                fail("clock", QString("%1 warning %2 after %3 ticks").arg(name).arg(warning).arg(m_exam.ticks(name)));
        }
        if (shown != wanted)
            fail("clock", QString("%1 shows %2, expected %3 (tick %4)").arg(name, shown, wanted).arg(m_exam.ticks(name)));
    }

    ExamFixture m_fixture;
    model::Exam m_exam;
    QList<ExamStage> m_seenStages;
    std::optional<std::pair<QString, int>> m_wantedScroll; // after a question row's click
};

// Draws the next action from what a candidate can do now.
class Candidate
{
public:
    explicit Candidate(quint32 seed) : m_random(seed) {}

    Action next(Run &run)
    {
        ExamFixture &f = run.fixture();
        QStringList windows;
        for (const QString &name : model::allWindows)
            if (f.visible(name))
                windows << name;
        QStringList subjects;
        for (const QString &w : windows)
            if (model::isSubject(w))
                subjects << w;
        QList<std::pair<QString, QString>> buttons;
        for (const QString &w : windows)
            for (QAbstractButton *b : f.sequencer->existing(windowNamed(w))->findChildren<QAbstractButton *>())
                if (b->isVisible() && !b->objectName().isEmpty() && !(model::isSubject(w) && qobject_cast<QCheckBox *>(b))
                    && !wouldPrint(w, b->objectName()))
                    // Yes in form20 ends the run, the card's exit all but ends it: seldom.
                    for (int i = (w == "form20" && b->objectName() == "Command1")
                                         || (w == "karname" && b->objectName() == "Command2")
                                     ? 1
                                     : 5;
                         i > 0; --i)
                        buttons.append({w, b->objectName()});

        // The card's row names (and the level's, which is no link); a reviewed question's row.
        QList<std::pair<QString, QString>> presses;
        if (windows.contains("karname"))
            for (int label = 2; label <= 11; ++label)
                presses.append({"karname", QString("Label%1").arg(label)});
        for (const QString &w : subjects)
            if (static_cast<SubjectWindow *>(f.sequencer->existing(windowNamed(w)))->isInReview())
                for (int i = 0; i < 8; ++i)
                    presses.append({w, QString("Result%1").arg(model::firstQuestion(w)
                                                                + below(model::questionCount(w)))});

        // Closing Form1 or payan ends the run, closing the card leaves it: seldom.
        QStringList closable;
        for (const QString &w : windows)
            for (int i = (w == "Form1" || w == "payan" || w == "karname") ? 1 : 10; i > 0; --i)
                closable << w;
        const int weights[] = {subjects.isEmpty() ? 0 : 300, buttons.isEmpty() ? 0 : 250, 100,
                               int(closable.size()) * 3, subjects.isEmpty() ? 0 : 80, 240,
                               int(presses.size()) * 15};
        int total = 0;
        for (int wgt : weights)
            total += wgt;
        int pick = below(total);
        int kind = 0;
        while (pick >= weights[kind])
            pick -= weights[kind++];

        switch (kind) {
        case 0: { // a box of the sheet on screen, often the right answer
            const QString w = subjects[below(subjects.size())];
            const int q = 1 + below(model::questionCount(w));
            const int choice = below(2) ? model::keyChoice(w, q) : 1 + below(4);
            return {Action::Click, w, QString("Check%1").arg(4 * (q - 1) + choice)};
        }
        case 1: {
            const auto &[w, b] = buttons[below(buttons.size())];
            return {Action::Click, w, b};
        }
        case 2:
            return {Action::Key, {}, {}, keys[below(std::size(keys))]};
        case 3:
            return {Action::Close, closable[below(closable.size())], {}};
        case 4: {
            const QString w = subjects[below(subjects.size())];
            switch (below(3)) {
            case 0: {
                constexpr int actions[] = {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                                           QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub,
                                           QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMaximum};
                return {Action::Scroll, w, {}, actions[below(std::size(actions))]};
            }
            case 1:
                return {Action::Drag, w, {}, -below(30000)};
            default:
                return {Action::Wheel, w, below(2) ? "VScroll1" : "Picture1", below(2) ? 120 : -120};
            }
        }
        case 5:
            return {Action::Advance, {}, {}, static_cast<int>(timeStep(run.exam()))};
        default: {
            const auto &[w, control] = presses[below(presses.size())];
            return {Action::Press, w, control};
        }
        }
    }

private:
    int below(qsizetype n) { return static_cast<int>(m_random.bounded(static_cast<quint32>(n))); }

    qint64 timeStep(const model::Exam &exam)
    {
        const QList<qint64> upcoming = exam.upcoming();
        const int kind = below(100);
        if (kind < 35)
            return 1 + below(1500);
        if (kind < 75 && !upcoming.isEmpty()) {
            // On a moment when something happens, or a millisecond either side.
            const qint64 at = upcoming[below(upcoming.size())] + below(3) - 1;
            return std::max<qint64>(1, at - exam.now());
        }
        if (kind < 96)
            return 1000 + below(180000);
        return 600000 + below(6000000);
    }

    QRandomGenerator m_random;
};

// Replays the actions from scratch; the first broken invariant, or "".
QString replay(const QList<Action> &actions)
{
    Run run;
    for (const Action &a : actions) {
        run.perform(a);
        if (const QString error = run.check(); !error.isEmpty())
            return error;
    }
    return {};
}

QString category(const QString &error) { return error.section(':', 0, 0); }

// The fewest actions that still break the same invariant: drop chunks, then single actions.
QList<Action> shrink(QList<Action> actions, const QString &kind)
{
    // Bounded, so that a failure in the slow sanitizer build still reports in time.
    constexpr int maxReplays = 800;
    constexpr qint64 maxMs = 60000;
    QElapsedTimer spent;
    spent.start();
    int replays = 0;
    const auto more = [&] { return replays < maxReplays && spent.elapsed() < maxMs; };
    for (qsizetype chunk = actions.size() / 2; chunk >= 1 && more();) {
        bool removed = false;
        for (qsizetype at = 0; at < actions.size() && more();) {
            QList<Action> shorter = actions;
            shorter.remove(at, std::min(chunk, actions.size() - at));
            ++replays;
            if (category(replay(shorter)) == kind) {
                actions = shorter;
                removed = true;
            } else {
                at += chunk;
            }
        }
        if (!removed)
            chunk /= 2;
    }
    return actions;
}

// One run of up to `length` actions; prints and returns false on a failure.
bool runOnce(quint32 seed, int length)
{
    Candidate candidate(seed);
    QList<Action> actions;
    Run run;
    QString error = run.check();
    int afterEnd = 0;
    for (int step = 0; error.isEmpty() && step < length && afterEnd < 3; ++step) {
        actions << candidate.next(run);
        run.perform(actions.last());
        error = run.check();
        if (run.exam().ended())
            ++afterEnd;
    }
    if (qEnvironmentVariableIsSet("EXAM_RANDOM_VERBOSE"))
        std::printf("seed %u: %lld actions, stage %s at %lld ms%s, %d windows reviewed\n", seed,
                    static_cast<long long>(actions.size()), qPrintable(stageName(run.fixture().sequencer->stage())),
                    run.exam().now(), run.exam().reportCard() ? ", report card seen" : "",
                    run.exam().reviewedCount());
    if (error.isEmpty())
        return true;

    // Shrinking replays the run many times: the first few failures only.
    static int shrunk = 0;
    const QList<Action> shortest = shrunk++ < 3 ? shrink(actions, category(error)) : actions;
    std::printf("FAIL seed %u after %lld actions: %s\n", seed, static_cast<long long>(actions.size()),
                qPrintable(error));
    std::printf("  shortened to %lld actions, failing with: %s\n", static_cast<long long>(shortest.size()),
                qPrintable(replay(shortest)));
    std::printf("  ExamFixture f;\n");
    for (const Action &a : shortest)
        std::printf("  %s\n", qPrintable(describe(a)));
    std::fflush(stdout);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Every run builds all the windows again; keep the decoded booklets between runs.
    QPixmapCache::setCacheLimit(256 * 1024);

    bool fixedCount = false;
    const int runs = qEnvironmentVariableIntValue("EXAM_RANDOM_RUNS", &fixedCount);
    bool seedGiven = false;
    const quint32 firstSeed = static_cast<quint32>(qEnvironmentVariableIntValue("EXAM_RANDOM_SEED", &seedGiven));
    bool secondsGiven = false;
    const int seconds = qEnvironmentVariableIntValue("EXAM_RANDOM_SECONDS", &secondsGiven);
    const qint64 budgetMs = 1000LL * (secondsGiven ? seconds : 30);

    QElapsedTimer spent;
    spent.start();
    int passed = 0, failed = 0;
    for (quint32 seed = seedGiven ? firstSeed : 1;; ++seed) {
        if (fixedCount ? passed + failed >= runs : (passed + failed > 0 && spent.elapsed() >= budgetMs))
            break;
        (runOnce(seed, 300) ? passed : failed)++;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
