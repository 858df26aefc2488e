/*
 * Drives an ExamFixture through both exam sections to check the subject buttons along the top of
 * each subject window: their captions, twips positions and targets, that a window's own button is
 * disabled, and that switching shows only the target window at a fixed place under the clock
 * strip. Two tables of Button records, one per section, list the buttons left to right and feed
 * the data-driven tests. Other tests confirm that a round trip keeps each window's marks and
 * booklet position, and that switching leaves the clock strip running and an open dialog visible.
 * An application-wide event filter records the order of shows and hides, to prove that the target
 * window appears before the one left is hidden.
 */
#include "ExamFixture.h"
#include "flow/ClockStrip.h"
#include "platform/Twips.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace {

// One subject button: its object name, its left edge in twips, the subject window it leads to and
// its caption.
struct Button
{
    const char *name;
    int left;
    const char *target;
    const char *caption;
};

// Left to right along the top edge of every window of the section.
const QList<Button> generalButtons{
    {"Command5", 3600, "maaref", "معارف اسلامي"},
    {"Command3", 6600, "Form2", "ادبيات فارسي"},
    {"Command4", 9600, "zaban", "زبان خارجه"},
};
// Specialized buttons stand 2160 twips apart from x 240, against 3000 apart from 3600 in the
// general section; Command8 comes before Command7 by position.
const QList<Button> specializedButtons{
    {"Command3", 240, "riazi", "رياضي و آمار"},
    {"Command4", 2400, "zabant", "زبان تخصصي"},
    {"Command5", 4560, "madar", "مدار منطقي"},
    {"Command6", 6720, "program", "برنامه سازي کامپيوتر"},
    {"Command8", 8880, "sys", "سيستم عامل"},
    {"Command7", 11040, "zakhire", "ذخيره و بازيابي اطلاعات"},
    {"Command9", 13200, "sakhteman", "ساختمان داده ها"},
};

const QList<Button> &buttonsOf(bool specialized)
{
    return specialized ? specializedButtons : generalButtons;
}

// The same button name leads to different subjects in the two sections, e.g. Command3 goes to
// Form2 or to riazi; an empty name comes back when the section has no such target.
QString buttonTo(bool specialized, const QString &target)
{
    for (const Button &b : buttonsOf(specialized))
        if (target == QLatin1String(b.target))
            return QString::fromLatin1(b.name);
    return {};
}

// The section runs with its first subject window on screen.
void enterSection(ExamFixture &f, bool specialized)
{
    if (specialized)
        f.enterSpecializedSection();
    else
        f.enterGeneralSection();
}

// The window each section opens on, and the one the tests return to.
QString firstWindow(bool specialized) { return specialized ? "riazi" : "maaref"; }

void verifyOnlySubjectVisible(ExamFixture &f, const QString &name)
{
    // Every subject of both sections is checked, so a window of the other section being shown also
    // fails; the message names the offending subject.
    for (const QList<Button> *section : {&generalButtons, &specializedButtons})
        for (const Button &b : *section)
            QVERIFY2(f.visible(b.target) == (name == QLatin1String(b.target)), b.target);
}

// The booklet's scroll value is 0 at the top and goes negative as it moves down, as the -2500
// after five single steps shows.
int scrollValue(ExamFixture &f, const QString &window)
{
    return f.sequencer->subjectWindow(subjectNamed(window))->viewer().value();
}

// Counts the marked boxes; each bool adds 0 or 1.
int marks(ExamFixture &f, const QString &window)
{
    const AnswerSheet &sheet = f.sequencer->subjectWindow(subjectNamed(window))->sheet();
    int n = 0;
    for (int box = 1; box <= sheet.boxCount(); ++box)
        n += sheet.isBoxMarked(box);
    return n;
}

// The subject windows' shows and hides in the order the window system is told of them, and
// each hide after which no subject window was left on screen: for that moment a window
// manager may give the keyboard to another program or show the desktop.
class SubjectWindowWatch : public QObject
{
    Q_OBJECT
public:
    // Installed on the application object, the filter sees Show and Hide of every widget; the
    // destructor removes it, so recording stops when the watch goes out of scope.
    SubjectWindowWatch() { qApp->installEventFilter(this); }
    ~SubjectWindowWatch() override { qApp->removeEventFilter(this); }

    QStringList events; // "show riazi", "hide program"
    QStringList bare;   // the windows whose hide left none on screen

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        // Only top-level windows named after a catalogue subject, and only Show and Hide events,
        // are recorded.
        if (!w || !w->isWindow() || !isSubject(w) || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
            return false;
        events << (event->type() == QEvent::Show ? "show " : "hide ") + w->objectName();
        // Checked as the Hide arrives, so a hide that comes after the target has been shown finds
        // a subject on screen and adds nothing to bare.
        if (event->type() == QEvent::Hide && !anySubjectOnScreen())
            bare << w->objectName();
        // The filter only observes: returning false lets every event reach its widget.
        return false;
    }

private:
    // A null subject from the catalogue converts to false, so windows with other names are left
    // out.
    static bool isSubject(const QWidget *w) { return ExamCatalogue::instance().subject(w->objectName()); }
    static bool anySubjectOnScreen()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [](const QWidget *w) { return w->isVisible() && isSubject(w); });
    }
};

} // namespace

// Registers Button so a QTest data column can carry it.
Q_DECLARE_METATYPE(Button)

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void everyButtonOfEveryWindow_data()
    {
        QTest::addColumn<bool>("specialized");
        QTest::addColumn<QString>("from");
        QTest::addColumn<Button>("button");
        // Every pair of window and button within a section makes a row: 3 by 3 general plus 7 by 7
        // specialized, 58 rows, each window's own button included.
        for (bool specialized : {false, true})
            for (const Button &from : buttonsOf(specialized))
                for (const Button &b : buttonsOf(specialized))
                    QTest::addRow("%s %s->%s", from.target, b.name, b.target)
                        << specialized << QString::fromLatin1(from.target) << b;
    }
    void everyButtonOfEveryWindow()
    {
        QFETCH(bool, specialized);
        QFETCH(QString, from);
        QFETCH(Button, button);
        const QString target = QString::fromLatin1(button.target);

        ExamFixture f;
        enterSection(f, specialized);
        // Any other starting window is reached from the section's first window through the button
        // that leads to it.
        if (from != firstWindow(specialized))
            f.click(firstWindow(specialized), buttonTo(specialized, from));
        verifyOnlySubjectVisible(f, from);

        auto *b = f.child<QPushButton>(from, button.name);
        QVERIFY(b);
        QCOMPARE(b->text(), QString::fromUtf8(button.caption));
        // All buttons measure 1935 by 495 twips at the top edge; only their left edge differs.
        QCOMPARE(b->geometry(), Twips::rect(button.left, 0, 1935, 495));

        if (target == from) {
            // The own subject's button is greyed and deaf.
            QVERIFY(!b->isEnabled());
            // A click on the disabled button must leave the same window showing.
            QTest::mouseClick(b, Qt::LeftButton);
            verifyOnlySubjectVisible(f, from);
            return;
        }
        QVERIFY(b->isEnabled());
        f.click(from, button.name);
        verifyOnlySubjectVisible(f, target);
        // The target becomes the active window.
        QCOMPARE(f.activeWindow(), f.sequencer->existing(windowNamed(target)));
        // In the place of the one it replaces, directly below the clock strip.
        QCOMPARE(f.sequencer->existing(windowNamed(target))->pos(), Twips::point(0, 975));
        // In the target window, the button that leads to itself is disabled in turn.
        QVERIFY(!f.child<QPushButton>(target, buttonTo(specialized, target))->isEnabled());
    }

    void roundTripKeepsMarksAndPlace_data()
    {
        QTest::addColumn<bool>("specialized");
        QTest::addColumn<QString>("away");
        // Going from maaref to zaban skips Form2 entirely.
        QTest::newRow("maaref and zaban, Form2 never shown") << false << "zaban";
        QTest::newRow("riazi and zakhire") << true << "zakhire";
    }
    void roundTripKeepsMarksAndPlace()
    {
        QFETCH(bool, specialized);
        QFETCH(QString, away);
        const QString home = firstWindow(specialized);
        ExamFixture f;
        enterSection(f, specialized);

        f.click(home, "Check5");
        f.click(home, "Check10");
        auto *homeBar = f.child<QScrollBar>(home, "VScroll1");
        // Five single steps bring home's booklet to -2500.
        for (int i = 0; i < 5; ++i)
            homeBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(scrollValue(f, home), -2500);

        // The first visit creates the window: blank sheet, booklet at its first page.
        QVERIFY(!f.sequencer->existing(windowNamed(away)));
        f.click(home, buttonTo(specialized, away));
        verifyOnlySubjectVisible(f, away);
        QCOMPARE(marks(f, away), 0);
        QCOMPARE(scrollValue(f, away), 0);
        QCOMPARE(f.child<QWidget>(away, "Picture1")->y(), 0);

        f.click(away, "Check2");
        f.child<QScrollBar>(away, "VScroll1")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        const int awayValue = scrollValue(f, away);
        // A page step leaves a negative value, to be compared after coming back.
        QVERIFY(awayValue < 0);

        f.click(away, buttonTo(specialized, home));
        verifyOnlySubjectVisible(f, home);
        QCOMPARE(marks(f, home), 2);
        QVERIFY(f.sequencer->subjectWindow(subjectNamed(home))->sheet().isBoxMarked(5));
        QVERIFY(f.sequencer->subjectWindow(subjectNamed(home))->sheet().isBoxMarked(10));
        QCOMPARE(scrollValue(f, home), -2500);
        // The picture follows the scroll value: -2500 twips turned into pixels.
        QCOMPARE(f.child<QWidget>(home, "Picture1")->y(), Twips::px(-2500));

        f.click(home, buttonTo(specialized, away));
        verifyOnlySubjectVisible(f, away);
        QCOMPARE(marks(f, away), 1);
        QVERIFY(f.sequencer->subjectWindow(subjectNamed(away))->sheet().isBoxMarked(2));
        // The booklet of the window left keeps its place as well as its marks.
        QCOMPARE(scrollValue(f, away), awayValue);
    }

    void switchingLeavesClockAndDialogsAlone_data()
    {
        QTest::addColumn<bool>("specialized");
        QTest::addColumn<QString>("opener"); // button of the first window that opens the dialog
        QTest::addColumn<QString>("dialog");
        QTest::newRow("general, form20") << false << "Command1" << "form20";
        QTest::newRow("general, exit2") << false << "Command2" << "exit2";
        QTest::newRow("specialized, form20") << true << "Command1" << "form20";
        QTest::newRow("specialized, exit3") << true << "Command2" << "exit3";
    }
    void switchingLeavesClockAndDialogsAlone()
    {
        QFETCH(bool, specialized);
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        // The clock strip is the window timer in the specialized section and Form3 in the general
        // one.
        const QString strip = specialized ? "timer" : "Form3";
        ExamFixture f;
        enterSection(f, specialized);
        // Seven seconds pass first, so the clock shows a running time before the switching starts.
        f.time.advance(7000);

        // Joins the texts of the strip's three clock labels that exist into one string, so two
        // readings compare in one step.
        const auto clockText = [&] {
            QStringList parts;
            for (const char *label : {"Label22", "Label26", "Label28"})
                if (auto *l = f.child<QLabel>(strip, label))
                    parts << l->text();
            return parts.join(':');
        };
        const QString before = clockText();

        const QString first = firstWindow(specialized);
        f.click(first, opener);
        QVERIFY(f.visible(dialog));

        // Through every other window of the section and back.
        QString current = first;
        // Visits every other subject of the section once, in table order, and then returns to the
        // first; the dialog must stay visible through each switch.
        for (const Button &b : buttonsOf(specialized)) {
            if (current == QLatin1String(b.target))
                continue;
            f.click(current, b.name);
            current = QString::fromLatin1(b.target);
            verifyOnlySubjectVisible(f, current);
            QCOMPARE(f.activeWindow(), f.sequencer->existing(windowNamed(current)));
            QVERIFY(f.visible(dialog));
        }
        f.click(current, buttonTo(specialized, first));
        verifyOnlySubjectVisible(f, first);

        QVERIFY(f.visible(dialog));
        QVERIFY(f.visible(strip));
        QVERIFY(f.sequencer->clockStrip(windowNamed(strip))->isRunning());
        // Fixture time has not moved during the switching, so an unchanged clock shows the
        // switches did not disturb it; one more second must change it.
        QCOMPARE(clockText(), before);
        f.time.advance(1000);
        QVERIFY(clockText() != before);
        QVERIFY(!f.programEnd.ended());
    }

    // The window moved to is shown before the one left is hidden, so some subject window is
    // on screen at every moment: by the subject button's click, by Tab and Space, in review.
    void targetShownBeforeTheOneLeftHides_data()
    {
        QTest::addColumn<bool>("specialized");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("way");
        QTest::newRow("general, click") << false << "maaref" << "zaban" << "click";
        QTest::newRow("general, keys") << false << "maaref" << "Form2" << "keys";
        QTest::newRow("specialized, click") << true << "riazi" << "sakhteman" << "click";
        QTest::newRow("specialized, keys") << true << "riazi" << "zabant" << "keys";
        // In the review row, riazi is reached from the report card rather than from the exam.
        QTest::newRow("review, click") << true << "riazi" << "program" << "review";
    }
    void targetShownBeforeTheOneLeftHides()
    {
        QFETCH(bool, specialized);
        QFETCH(QString, from);
        QFETCH(QString, target);
        QFETCH(QString, way);
        const QString button = buttonTo(specialized, target);
        ExamFixture f;
        enterSection(f, specialized);
        if (way == "review") {
            // exit3's Command1 ends the section; 3 seconds later the karname card shows, and a
            // click on riazi's row label reopens riazi in review.
            f.click(from, "Command2");
            f.click("exit3", "Command1");
            f.time.advance(3000);
            auto *link = f.child<QLabel>("karname", "Label5"); // the row of riazi
            QVERIFY(link && link->isVisible());
            QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
            QVERIFY(f.sequencer->subjectWindow(subjectNamed(from))->isInReview());
        }
        verifyOnlySubjectVisible(f, from);

        // The watch starts only now, so the shows and hides of the setup are not recorded.
        SubjectWindowWatch watch;
        if (way == "keys") {
            f.activate(from);
            // Up to 40 Tabs are tried; the comparison after the loop fails if the button never
            // takes the focus.
            for (int i = 0; i < 40 && f.focusOfActiveWindow()->objectName() != button; ++i)
                f.pressKey(Qt::Key_Tab);
            QCOMPARE(f.focusOfActiveWindow()->objectName(), button);
            f.pressKey(Qt::Key_Space);
        } else {
            f.click(from, button);
        }
        verifyOnlySubjectVisible(f, target);
        QVERIFY2(watch.bare.isEmpty(),
                 qPrintable("no subject window left on screen as " + watch.bare.join(", ") + " hid"));
        // Exactly two events, with the target's show first; any extra show or hide of a subject
        // window also fails.
        QCOMPARE(watch.events, (QStringList{"show " + target, "hide " + from}));
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
