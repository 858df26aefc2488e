#include "ExamFixture.h"
#include "flow/ClockStrip.h"
#include "flow/PreparingScreen.h"
#include "flow/RestScreen.h"
#include "platform/Pictures.h"
#include "platform/Time.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr qint64 second = 1000;
constexpr qint64 handOff = 3000;

const QStringList generalWindows{"maaref", "Form2", "zaban"};
const QStringList specializedWindows{"riazi", "zabant", "madar", "program", "sys", "zakhire", "sakhteman"};

} // namespace

Q_DECLARE_METATYPE(ExamStage)

// The roads of one exam run, each driven end to end on virtual time.
class TestSequencer : public QObject
{
    Q_OBJECT

private:
    static void verifyOnlySubjectVisible(ExamFixture &f, const QString &name)
    {
        for (const QString &w : generalWindows + specializedWindows)
            QCOMPARE(f.visible(w), w == name);
    }

private slots:
    void throughTheRestScreen()
    {
        ExamFixture f;
        QCOMPARE(f.sequencer->stage(), ExamStage::Start);
        QVERIFY(f.visible("Form1"));
        QVERIFY(!f.child<QWidget>("Form1", "Command1")->isEnabled());

        f.click("Form1", "Check1");
        f.click("Form1", "Command1");
        QCOMPARE(f.sequencer->stage(), ExamStage::PreparingGeneral);
        QVERIFY(!f.visible("Form1"));
        QVERIFY(f.visible("Form4"));
        // The subject windows are built ahead, but none exists before the hand-off.
        f.letBuildAhead();
        for (const QString &w : generalWindows) {
            QVERIFY(f.sequencer->existing(windowNamed(w)) == nullptr);
            QVERIFY(f.sequencer->builtAhead(windowNamed(w)) != nullptr);
        }

        f.time.advance(handOff);
        QCOMPARE(f.sequencer->stage(), ExamStage::GeneralSection);
        verifyOnlySubjectVisible(f, "maaref");
        QVERIFY(f.visible("Form3"));
        QVERIFY(f.visible("Form4"));
        QVERIFY(!f.sequencer->window(WindowId::Form4)->isEnabled());
        // The strip, shown last, leaves the keyboard with the subject window.
        QCOMPARE(f.activeWindow(), f.sequencer->existing(WindowId::maaref));

        // The general clock runs out: load1, then the rest screen.
        f.time.advance(3600 * second);
        QCOMPARE(f.sequencer->stage(), ExamStage::PreparingRest);
        QVERIFY(!f.sequencer->clockStrip(WindowId::Form3)->isRunning());
        QCOMPARE(f.child<QLabel>("Form3", "Label26")->text(), QString("0"));
        verifyOnlySubjectVisible(f, {});

        f.time.advance(handOff);
        QCOMPARE(f.sequencer->stage(), ExamStage::Rest);
        QVERIFY(f.visible("recover"));
        QVERIFY(f.visible("load1"));
        QVERIFY(!f.visible("Form4"));

        f.time.advance(40 * second);
        f.click("recover", "Command1");
        QCOMPARE(f.sequencer->stage(), ExamStage::SpecializedSection);
        QVERIFY(!f.visible("recover"));
        QVERIFY(!f.sequencer->restScreen()->isRunning());
        QCOMPARE(f.child<QLabel>("recover", "Label26")->text(), QString("4"));
        QCOMPARE(f.child<QLabel>("recover", "Label28")->text(), QString("20"));
        verifyOnlySubjectVisible(f, "riazi");
        QVERIFY(f.visible("timer"));
        QCOMPARE(f.activeWindow(), f.sequencer->existing(WindowId::riazi));

        // Past the 300 s the rest would have lasted, the program goes on.
        f.time.advance(300 * second);
        QVERIFY(!f.programEnd.ended());

        // The specialized clock runs out 5998 s after the strip was created.
        const qint64 timerCreated = f.time.now() - 300 * second;
        f.time.advance(5998 * second - 300 * second - 1);
        QCOMPARE(f.sequencer->stage(), ExamStage::SpecializedSection);
        f.time.advance(1);
        QCOMPARE(f.time.now() - timerCreated, 5998 * second);
        QCOMPARE(f.sequencer->stage(), ExamStage::PreparingReport);
        QCOMPARE(f.child<QLabel>("timer", "Label28")->text(), QString("1"));
        verifyOnlySubjectVisible(f, {});

        f.time.advance(handOff);
        QCOMPARE(f.sequencer->stage(), ExamStage::Report);
        QVERIFY(!f.visible("load2"));
        QVERIFY(f.visible("load1")); // stays underneath to the end

        f.click("karname", "Command2");
        QCOMPARE(f.sequencer->stage(), ExamStage::EndScreen);
        const qint64 payanCreated = f.time.now();
        f.time.advance(handOff - 1);
        QVERIFY(!f.programEnd.ended());
        f.time.advance(1);
        QCOMPARE(f.sequencer->stage(), ExamStage::Terminated);
        QCOMPARE(f.programEnd.endedAt(), payanCreated + handOff);
        QCOMPARE(f.programEnd.count(), 1);
        for (const char *w : {"payan", "load1", "karname", "Form3", "timer"})
            QVERIFY(!f.visible(w));
    }

    void straightToTheSpecializedSection()
    {
        ExamFixture f;
        f.enterGeneralSection();
        f.endGeneralAfter(10 * 60 * second);
        QCOMPARE(f.sequencer->stage(), ExamStage::PreparingSpecialized);
        QVERIFY(f.visible("load5"));
        QVERIFY(f.visible("exit2")); // Yes does not hide it
        QVERIFY(!f.sequencer->clockStrip(WindowId::Form3)->isRunning());

        f.time.advance(handOff);
        QCOMPARE(f.sequencer->stage(), ExamStage::SpecializedSection);
        verifyOnlySubjectVisible(f, "riazi");
        QVERIFY(!f.visible("Form4"));
        QVERIFY(f.visible("load5"));
        QVERIFY(f.sequencer->existing(WindowId::recover) == nullptr);
        QCOMPARE(f.activeWindow(), f.sequencer->existing(WindowId::riazi));

        // exit2 stays open until load2 hides it.
        f.click("riazi", "Command2");
        f.click("exit3", "Command1");
        QCOMPARE(f.sequencer->stage(), ExamStage::PreparingReport);
        QVERIFY(!f.visible("exit2"));
        QVERIFY(!f.visible("exit3"));
        QVERIFY(!f.visible("timer"));
        f.time.advance(handOff);
        QCOMPARE(f.sequencer->stage(), ExamStage::Report);
    }

    // F2 in a subject window speaks the time left as the section's strip shows it, the
    // keyboard staying on the sheet; once the section is over it says nothing.
    void f2SaysTheTimeLeft()
    {
        ExamFixture f;
        f.enterGeneralSection();
        f.time.advance(65 * second);
        QWidget *focus = f.focusOfActiveWindow();
        QVERIFY(focus && focus->window() == f.sequencer->existing(WindowId::maaref));
        f.pressKey(Qt::Key_F2);
        auto *said = f.child<QLabel>("maaref", "announcer");
        QCOMPARE(said->text(), QStringLiteral("زمان باقیمانده: ۵۸ دقیقه و ۵۵ ثانیه"));
        QCOMPARE(said->text(), f.sequencer->clockStrip(WindowId::Form3)->spokenTime());
        QCOMPARE(f.focusOfActiveWindow(), focus);

        f.endGeneralAfter(0);
        f.time.advance(handOff + 2 * second);
        QCOMPARE(f.sequencer->stage(), ExamStage::SpecializedSection);
        f.pressKey(Qt::Key_F2);
        QCOMPARE(f.child<QLabel>("riazi", "announcer")->text(), f.sequencer->clockStrip(WindowId::timer)->spokenTime());
        QVERIFY(f.child<QLabel>("riazi", "announcer")->text().contains(QStringLiteral("۱ ساعت")));
    }

    // exit3 left open when the specialized clock runs out stays until the report card loads.
    void exit3OpenWhenTheClockRunsOut()
    {
        ExamFixture f;
        f.enterGeneralSection();
        f.endGeneralAfter(1000);
        f.time.advance(handOff);
        f.click("riazi", "Command2");
        f.time.advance(5998 * second);
        QCOMPARE(f.sequencer->stage(), ExamStage::PreparingReport);
        QVERIFY(f.visible("exit3"));
        f.time.advance(handOff);
        QCOMPARE(f.sequencer->stage(), ExamStage::Report);
        QVERIFY(!f.visible("exit3"));
    }

    void restTimeOutEndsTheProgram()
    {
        ExamFixture f;
        f.enterGeneralSection();
        f.endGeneralAfter(45 * 60 * second);
        QCOMPARE(f.sequencer->stage(), ExamStage::PreparingRest);
        f.time.advance(handOff);
        QCOMPARE(f.sequencer->stage(), ExamStage::Rest);
        const qint64 restCreated = f.time.now();

        f.time.advance(300 * second - 1);
        QVERIFY(!f.programEnd.ended());
        f.time.advance(1);
        QCOMPARE(f.sequencer->stage(), ExamStage::Terminated);
        QCOMPARE(f.programEnd.endedAt(), restCreated + 300 * second);
        QVERIFY(f.sequencer->existing(WindowId::karname) == nullptr);
        QVERIFY(f.sequencer->existing(WindowId::timer) == nullptr);

        // Nothing further runs: the dot timers of every preparing screen are stopped too.
        QSignalSpy handOffs(f.sequencer->preparingScreen(WindowId::load1), &PreparingScreen::handOff);
        f.time.advance(3600 * second);
        QCOMPARE(handOffs.count(), 0);
        QCOMPARE(f.programEnd.count(), 1);
    }

    // Windows built ahead during a preparing screen are the very windows the flow uses
    // later, untouched until then: created, as far as anything can tell, at first use.
    void subjectWindowsBuiltAhead_data()
    {
        QTest::addColumn<QString>("preparing");
        QTest::addColumn<QStringList>("section");
        QTest::newRow("Form4, general") << "Form4" << generalWindows;
        QTest::newRow("load5, specialized") << "load5" << specializedWindows;
        QTest::newRow("load1, specialized after the rest") << "load1" << specializedWindows;
    }

    void subjectWindowsBuiltAhead()
    {
        QFETCH(QString, preparing);
        QFETCH(QStringList, section);
        ExamFixture f;
        f.click("Form1", "Check1");
        f.click("Form1", "Command1");
        if (preparing != "Form4") {
            f.time.advance(handOff);
            f.endGeneralAfter(preparing == "load5" ? 0 : 40 * 60 * second);
        }
        QVERIFY(f.visible(preparing));
        const qint64 preparingSince = f.time.now();
        f.letBuildAhead();
        f.time.advance(handOff - 1);

        QMap<QString, ExamWindow *> built;
        for (const QString &name : section) {
            QVERIFY2(f.sequencer->existing(windowNamed(name)) == nullptr, qPrintable(name));
            auto *w = qobject_cast<SubjectWindow *>(f.sequencer->builtAhead(windowNamed(name)));
            QVERIFY2(w, qPrintable(name));
            QVERIFY(!w->isVisible());
            QCOMPARE(w->viewer().value(), 0);
            for (int box = 1; box <= w->sheet().boxCount(); ++box)
                QVERIFY(!w->sheet().isBoxMarked(box));
            for (const IntervalTimer *t : w->findChildren<IntervalTimer *>())
                QVERIFY2(ExamWindow::isDesktopTimer(t) && !t->isActive(), qPrintable(t->objectName()));
            built.insert(name, w);
        }
        QCOMPARE(f.time.now(), preparingSince + handOff - 1); // the building took no virtual time
        f.time.advance(1);
        if (preparing == "load1")
            f.click("recover", "Command1");

        // The first window is the one built ahead; the others still wait for their first use.
        const QString first = section.first();
        QVERIFY(f.visible(first));
        QCOMPARE(f.sequencer->existing(windowNamed(first)), built[first]);
        QVERIFY(f.sequencer->builtAhead(windowNamed(first)) == nullptr);
        for (const QString &name : section.mid(1))
            QVERIFY(f.sequencer->existing(windowNamed(name)) == nullptr);
        f.click(first, section.size() == 3 ? "Command3" : "Command4");
        QCOMPARE(f.sequencer->existing(windowNamed(section[1])), built[section[1]]);
        QVERIFY(f.visible(section[1]));
        QVERIFY(!f.visible(first));

        if (section == specializedWindows) {
            // The marking reads the sheets never shown from the windows built ahead.
            f.click(section[1], "Command2");
            f.click("exit3", "Command1");
            f.time.advance(handOff);
            QVERIFY(f.sequencer->existing(WindowId::karname));
            for (const QString &name : section)
                QCOMPARE(f.sequencer->existing(windowNamed(name)), built[name]);
        }
    }

    // Withdrawing while windows are still being built ahead stops the building.
    void endingStopsTheBuildingAhead()
    {
        ExamFixture f;
        f.enterGeneralSection();
        f.click("maaref", "Command1");
        QVERIFY(f.visible("form20"));
        f.endGeneralAfter(0);
        QVERIFY(f.visible("load5"));
        QVERIFY2(f.sequencer->isBuildingAhead(), "precondition: the specialized windows wait to be built");
        QStringList builtBefore;
        for (const QString &name : specializedWindows)
            if (f.sequencer->builtAhead(windowNamed(name)))
                builtBefore << name;

        f.click("form20", "Command1");
        QVERIFY(f.programEnd.ended());
        f.letBuildAhead();
        Pictures::waitForPreloads();
        QCoreApplication::processEvents();
        QVERIFY(!f.sequencer->isBuildingAhead());
        for (const QString &name : specializedWindows) {
            QCOMPARE(f.sequencer->builtAhead(windowNamed(name)) != nullptr, builtBefore.contains(name));
            QVERIFY(f.sequencer->existing(windowNamed(name)) == nullptr);
        }
    }

    void withdrawalThroughForm20_data()
    {
        QTest::addColumn<bool>("leftOpenAcrossSections");
        QTest::newRow("in the general section") << false;
        QTest::newRow("form20 left open from the general section") << true;
    }

    void withdrawalThroughForm20()
    {
        QFETCH(bool, leftOpenAcrossSections);
        ExamFixture f;
        f.enterGeneralSection();
        f.activate("maaref");
        QTest::keyClick(f.sequencer->window(WindowId::maaref), Qt::Key_Escape);
        QVERIFY(f.visible("form20"));
        QCOMPARE(f.sequencer->stage(), ExamStage::GeneralSection); // a dialog is no stage

        if (leftOpenAcrossSections) {
            f.endGeneralAfter(35 * 60 * second); // 25 minutes shown: through the rest screen
            f.time.advance(handOff);
            f.click("recover", "Command1");
            QCOMPARE(f.sequencer->stage(), ExamStage::SpecializedSection);
            QVERIFY(f.visible("form20"));
        }
        f.click("form20", "Command1");
        QCOMPARE(f.sequencer->stage(), ExamStage::Terminated);
        QVERIFY(f.programEnd.ended());
        QVERIFY(f.sequencer->existing(WindowId::karname) == nullptr);
        QVERIFY(!f.visible("form20"));
    }

    void thirtyMinuteRule_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("minutesShown");
        QTest::addColumn<QString>("preparing");
        QTest::addColumn<ExamStage>("stage");

        QTest::newRow("first second, caption still 59") << qint64(500) << "59" << "load5" << ExamStage::PreparingSpecialized;
        QTest::newRow("30:00 skips the rest") << 1800 * second << "30" << "load5" << ExamStage::PreparingSpecialized;
        QTest::newRow("29:59 leads to the rest") << 1801 * second << "29" << "load1" << ExamStage::PreparingRest;
        QTest::newRow("40 minutes left") << 1200 * second << "40" << "load5" << ExamStage::PreparingSpecialized;
    }

    void thirtyMinuteRule()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, minutesShown);
        QFETCH(QString, preparing);
        QFETCH(ExamStage, stage);

        ExamFixture f;
        f.enterGeneralSection();
        f.time.advance(elapsedMs);
        QCOMPARE(f.child<QLabel>("Form3", "Label26")->text(), minutesShown);
        // The rule asks the clock, not the label: a caption changed behind its back (as any
        // other reader of the label could) leaves the decision alone.
        auto *label = f.child<QLabel>("Form3", "Label26");
        label->setText(minutesShown.toInt() >= 30 ? "0" : "59");
        f.click("maaref", "Command2");
        f.click("exit2", "Command1");
        label->setText(minutesShown);
        QCOMPARE(f.sequencer->stage(), stage);
        QVERIFY(f.visible(preparing));
        const QString other = preparing == "load1" ? "load5" : "load1";
        QVERIFY(f.sequencer->existing(windowNamed(other)) == nullptr);

        // The general clock never ticks again and keeps what it showed.
        f.time.advance(3600 * second);
        QCOMPARE(f.child<QLabel>("Form3", "Label26")->text(), minutesShown);
    }

    void noInExit2ThenYesLater()
    {
        ExamFixture f;
        f.enterGeneralSection();
        f.time.advance(20 * 60 * second); // 40 minutes left
        f.click("maaref", "Command2");
        f.click("exit2", "Command3");
        QVERIFY(!f.visible("exit2"));
        QCOMPARE(f.sequencer->stage(), ExamStage::GeneralSection);
        f.time.advance(15 * 60 * second); // 25 minutes left
        f.click("maaref", "Command2");
        f.click("exit2", "Command1");
        QCOMPARE(f.sequencer->stage(), ExamStage::PreparingRest);
        f.time.advance(handOff);
        QCOMPARE(f.sequencer->stage(), ExamStage::Rest);
    }

    // Making a window, as reading it does, moves the run nowhere: the general section stays
    // on screen and timed, and nothing is marked, whatever screen comes into being.
    void makingAWindowMovesNothingOn()
    {
        ExamFixture f;
        f.enterGeneralSection();
        for (const WindowId id : {WindowId::load1, WindowId::load5, WindowId::load2, WindowId::karname}) {
            QVERIFY(f.sequencer->window(id));
            QVERIFY(!f.visible(Windows::objectName(id)));
        }
        QCOMPARE(f.sequencer->stage(), ExamStage::GeneralSection);
        QVERIFY(f.visible("maaref"));
        QVERIFY(f.sequencer->clockStrip(WindowId::Form3)->isRunning());
        QVERIFY(!f.sequencer->run().isMarked());
        QVERIFY(f.sequencer->existing(WindowId::exit2) == nullptr);
    }

    // A second show runs no load step and restarts no timer; hiding keeps state.
    void windowLifetime()
    {
        ExamFixture f;
        f.enterGeneralSection();
        f.time.advance(35 * 60 * second);
        f.click("maaref", "Command2");
        f.click("exit2", "Command1");
        QSignalSpy handOffs(f.sequencer->preparingScreen(WindowId::load1), &PreparingScreen::handOff);

        // Yes again in the exit2 left open only brings load1 to the front.
        f.time.advance(1500);
        f.click("exit2", "Command1");
        QCOMPARE(f.activeWindow(), f.sequencer->existing(WindowId::load1));
        f.time.advance(1500);
        QCOMPARE(handOffs.count(), 1);
        QCOMPARE(f.sequencer->stage(), ExamStage::Rest);
        f.time.advance(10 * second);
        QCOMPARE(handOffs.count(), 1);

        // No hides exit2; the hidden clock strip kept its figures.
        f.click("exit2", "Command3");
        QVERIFY(!f.visible("exit2"));
        QCOMPARE(f.child<QLabel>("Form3", "Label26")->text(), QString("25"));

        // The dot timers of Form4 keep firing while it is hidden, each at its own rate,
        // and the dot of the last one served is the one hidden.
        QVERIFY(!f.visible("Form4"));
        QWidget *form4 = f.sequencer->window(WindowId::Form4);
        QList<std::shared_ptr<QSignalSpy>> fired;
        for (int k = 1; k <= 4; ++k) {
            auto *timer = form4->findChild<IntervalTimer *>(QString("Timer%1").arg(k));
            QVERIFY(timer);
            fired << std::make_shared<QSignalSpy>(timer, &IntervalTimer::timeout);
        }
        // Any six seconds hold twelve, six, four and three events of the four timers.
        f.time.advance(6 * second);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(fired[k]->count(), QList<int>({12, 6, 4, 3})[k]);
        // Form4 appeared at 0: a multiple of 500 ms but not of 1000 or 1500 is Timer1's alone.
        f.time.advance(500 - f.time.now() % 500);
        while ((f.time.now() / 500) % 2 == 0 || (f.time.now() / 500) % 3 == 0)
            f.time.advance(500);
        auto hidden = [&](const char *dot) { return !f.child<QLabel>("Form4", dot)->isVisibleTo(form4); };
        QVERIFY(hidden("Label2") && !hidden("Label3") && !hidden("Label4") && !hidden("Label5"));
    }
};

QTEST_MAIN(TestSequencer)
#include "tst_sequencer.moc"
