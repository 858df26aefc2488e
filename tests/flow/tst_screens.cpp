/*
 * Checks the windows between the subjects through an ExamFixture, which holds the sequencer, a
 * virtual clock advanced by hand and a record of the program's end. Each test builds its own
 * fixture and reaches its start point through the fixture's helpers, clicks and time.advance
 * calls. The preparing screens hand off only after virtual time passes, so time must be advanced
 * before a section's windows can be used. Windows and controls are resolved by object name through
 * windowNamed and child. Key tests send keys to a focused widget, so focus is set or checked
 * first.
 */
#include "ExamFixture.h"
#include "flow/PreparingScreen.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Makes ExamStage a Qt meta-type, so it can be held in a QVariant or a test data column.
Q_DECLARE_METATYPE(ExamStage)

// The windows between the subjects: preparing screens, start window, dialogs, rest screen.
class TestScreens : public QObject
{
    Q_OBJECT

private:
    // Returns the dot numbers 1 to 4 whose labels, Label2 to Label5, are hidden. isVisibleTo makes
    // the answer independent of whether the screen itself is shown.
    static QList<int> hiddenDots(ExamFixture &f, const QString &screen)
    {
        QList<int> hidden;
        QWidget *w = f.sequencer->window(windowNamed(screen));
        for (int dot = 1; dot <= 4; ++dot)
            if (!f.child<QLabel>(screen, QString("Label%1").arg(dot + 1))->isVisibleTo(w))
                hidden << dot;
        return hidden;
    }

private slots:
    // Ticking and starting shows Form4 at virtual time 0; its dot timers then hide one dot at a
    // time.
    void dotAnimation()
    {
        ExamFixture f;
        f.click("Form1", "Check1");
        f.click("Form1", "Command1");
        // The spy is attached before any time passes, so every hand-off is counted.
        QSignalSpy handOffs(f.sequencer->preparingScreen(WindowId::Form4), &PreparingScreen::handOff);

        // Nothing is hidden before the first 500 ms tick; at exactly 500 ms dot 1 hides.
        f.time.advance(499);
        QCOMPARE(hiddenDots(f, "Form4"), QList<int>());
        f.time.advance(1);
        QCOMPARE(hiddenDots(f, "Form4"), QList<int>{1});
        f.time.advance(500); // Timer1 and Timer2 both due: the later-started one is served last
        // Only dot 2 is hidden at 1000 ms, so the handler served last decides which dot is hidden.
        QCOMPARE(hiddenDots(f, "Form4"), QList<int>{2});

        // One dot hidden at any later moment, before and after the hand-off, which runs once.
        QSet<int> seen;
        // Forty steps of 250 ms run from 1000 to 11000 ms, well past the 3000 ms hand-off.
        for (int step = 0; step < 40; ++step) {
            f.time.advance(250);
            const QList<int> hidden = hiddenDots(f, "Form4");
            QCOMPARE(hidden.size(), 1);
            // Only moments after the hand-off are collected, so the animation must visit at least
            // three dots after it.
            if (f.time.now() > 3000)
                seen << hidden.first();
        }
        QCOMPARE(handOffs.count(), 1);
        QVERIFY(f.visible("Form4")); // disabled underneath the general section, still animating
        QVERIFY(seen.size() >= 3);
    }

    // A preparing screen on its own hands off once, 3000 ms after it was made: its Timer5
    // stops itself, with nobody to stop it.
    void preparingScreenHandsOffOnce()
    {
        // Built alone on its own virtual clock, with no fixture or sequencer, from load2's
        // preparing facts in WindowTable.
        VirtualTimeSource time;
        PreparingScreen screen(WindowId::load2, WindowTable::facts(WindowId::load2).preparing, time);
        QSignalSpy handOffs(&screen, &PreparingScreen::handOff);
        auto *timer5 = screen.findChild<IntervalTimer *>("Timer5");
        QVERIFY(timer5);
        // 2999 ms is one short, so exactly the 3000th millisecond fires the hand-off.
        time.advance(2999);
        QCOMPARE(handOffs.count(), 0);
        time.advance(1);
        QCOMPARE(handOffs.count(), 1);
        QVERIFY(!timer5->isActive());
        // Ten seconds more bring no second hand-off once Timer5 is inactive.
        time.advance(10'000);
        QCOMPARE(handOffs.count(), 1);
    }

    // The captions can be read on a fresh fixture, before any preparing screen is shown.
    void messages()
    {
        ExamFixture f;
        const QString general = f.child<QLabel>("Form4", "Label6")->text();
        const QString specialized = f.child<QLabel>("load1", "Label6")->text();
        QCOMPARE(general, QStringLiteral("سوالات آزمون عمومي در حال آماده سازي است"));
        QCOMPARE(specialized, QStringLiteral("سوالات آزمون تخصصي در حال آماده سازي است"));
        QCOMPARE(f.child<QLabel>("load5", "Label6")->text(), specialized);
        QCOMPARE(f.child<QLabel>("load2", "Label6")->text(),
                 QStringLiteral("منتظر نسخه هاي بعدي اين نرم افزار باشيد"));
        QCOMPARE(f.child<QLabel>("load2", "Label1")->text(), QString("Loading "));
    }

    // Runs 0 to 4 clicks; an odd count leaves the box checked and the start button enabled.
    void agreeBox_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("enabled");
        for (int n = 0; n <= 4; ++n)
            QTest::addRow("%d clicks", n) << n << (n % 2 == 1);
    }

    void agreeBox()
    {
        QFETCH(int, clicks);
        QFETCH(bool, enabled);
        ExamFixture f;
        auto *start = f.child<QPushButton>("Form1", "Command1");
        for (int i = 0; i < clicks; ++i)
            f.click("Form1", "Check1");
        QCOMPARE(start->isEnabled(), enabled);
        // The space key on the focused box works the same way.
        auto *box = f.child<QCheckBox>("Form1", "Check1");
        // One Space on the focused box toggles it once more, so the button must flip to the
        // opposite state.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(start->isEnabled(), !enabled);
    }

    void startWindowLook()
    {
        ExamFixture f;
        QWidget *form1 = f.sequencer->window(WindowId::Form1);
        // The start window must carry an icon.
        QVERIFY(!form1->windowIcon().isNull());
        QCOMPARE(f.child<QLabel>("Form1", "Label11")->text(), QString("ver  1.0.0.0"));
        QCOMPARE(f.child<QLabel>("Form1", "Label4")->text(),
                 QStringLiteral("  مدت زمان پاسخگويي به سوالات تخصصي صد دقيقه ميباشد  «"));
        // This pins in pixels what tst_flowlayout checks in twips: 9480, 4680, 255 and 195 twips
        // divided by 15 give 632, 312, 17 and 13.
        QCOMPARE(f.child<QWidget>("Form1", "Check1")->geometry(), QRect(632, 312, 17, 13));
        // Form1 has no Label12, and child gives null for an unknown name.
        QVERIFY(f.child<QLabel>("Form1", "Label12") == nullptr);
    }

    void startHidesForm1ForGood()
    {
        ExamFixture f;
        f.click("Form1", "Check1");
        f.click("Form1", "Command1");
        QVERIFY(!f.visible("Form1"));
        QVERIFY(f.visible("Form4"));
        // 3000 ms hands off to the general section; 40 minutes elapsed then leave 20 on the clock,
        // under 30, so the run goes through load1 to the rest screen.
        f.time.advance(3000);
        f.endGeneralAfter(40 * 60 * 1000);
        f.time.advance(3000);
        QVERIFY(!f.visible("Form1"));
    }

    void spaceOnAFreshDialogPressesNo_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("opener");
        // form20 opens from maaref's Command1 and exit2 from its Command2.
        QTest::newRow("form20") << "form20" << "Command1";
        QTest::newRow("exit2") << "exit2" << "Command2";
    }

    void spaceOnAFreshDialogPressesNo()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, opener);
        ExamFixture f;
        f.enterGeneralSection();
        f.click("maaref", opener);
        QVERIFY(f.visible(dialog));
        // The focus a dialog chooses for itself on opening must be No, Command3.
        QWidget *focused = f.sequencer->window(windowNamed(dialog))->focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), QString("Command3"));
        QTest::keyClick(focused, Qt::Key_Space);
        QVERIFY(!f.visible(dialog));
        // Pressing No leaves the stage unchanged and the program still running.
        QCOMPARE(f.sequencer->stage(), ExamStage::GeneralSection);
        QVERIFY(!f.programEnd.ended());
    }

    // Esc answers No wherever the focus stands in the dialog, Yes included.
    void escapeOnADialogAnswersNo_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("specialized");
        QTest::addColumn<QString>("focused");
        QTest::newRow("form20 on No") << "form20" << false << "Command3";
        QTest::newRow("form20 on Yes") << "form20" << false << "Command1";
        QTest::newRow("exit2 on Yes") << "exit2" << false << "Command1";
        QTest::newRow("exit3 on Yes") << "exit3" << true << "Command1";
        // form20 can also be opened over the specialized section, from riazi.
        QTest::newRow("form20 over the specialized section") << "form20" << true << "Command1";
    }

    void escapeOnADialogAnswersNo()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, specialized);
        QFETCH(QString, focused);
        ExamFixture f;
        const QString subject = specialized ? "riazi" : "maaref";
        if (specialized)
            f.enterSpecializedSection();
        else
            f.enterGeneralSection();
        // The stage is captured here so the test can prove Esc does not move the run.
        const ExamStage stage = f.sequencer->stage();
        f.click(subject, dialog == "form20" ? "Command1" : "Command2");
        QVERIFY(f.visible(dialog));
        auto *button = f.child<QPushButton>(dialog, focused);
        // Focus is moved to the chosen button first, so Esc is also tested on a dialog focused on
        // Yes.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Escape);
        QVERIFY(!f.visible(dialog));
        QVERIFY(f.visible(subject));
        QCOMPARE(f.sequencer->stage(), stage);
        QVERIFY(!f.programEnd.ended());
    }

    // No holds the focus at every opening, however the last one ended.
    void noFocusedAtEveryOpening_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("lastEnding");
        for (const char *dialog : {"form20", "exit2", "exit3"}) {
            for (const char *ending : {"first opening", "No", "frame close with Yes focused"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(dialog, ending))) << dialog << ending;
        }
        QTest::newRow("exit2, shown again after its Yes") << "exit2" << "Yes";
    }

    void noFocusedAtEveryOpening()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, lastEnding);
        ExamFixture f;
        if (dialog == "exit3")
            f.enterSpecializedSection();
        else
            f.enterGeneralSection();
        const QString subject = dialog == "exit3" ? "riazi" : "maaref";
        const QString opener = dialog == "form20" ? "Command1" : "Command2";
        QWidget *window = f.sequencer->window(windowNamed(dialog));
        auto *yes = f.child<QPushButton>(dialog, "Command1");

        if (lastEnding != "first opening") {
            f.click(subject, opener);
            // Tab from the opening focus, No, moves to Yes, and the QCOMPARE confirms this before
            // the dialog is ended.
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
            QCOMPARE(window->focusWidget(), yes);
            if (lastEnding == "No")
                f.click(dialog, "Command3");
            else if (lastEnding == "Yes")
                QTest::keyClick(yes, Qt::Key_Space); // 59 minutes shown: load5, exit2 stays
            else
                window->close();
        }
        // After Yes, exit2 stays shown, so it is not reopened by a click; the sequencer's
        // askEndGeneral is called to open it again.
        if (lastEnding == "Yes") {
            QVERIFY(f.visible("exit2"));
            f.sequencer->askEndGeneral();
        } else {
            QVERIFY(!f.visible(dialog));
            f.click(subject, opener);
        }
        // Whatever the earlier ending, No must hold the focus again, and Space on it closes the
        // dialog without ending the program.
        QVERIFY(f.visible(dialog));
        QCOMPARE(window->focusWidget()->objectName(), QString("Command3"));
        QTest::keyClick(window->focusWidget(), Qt::Key_Space);
        QVERIFY(!f.visible(dialog));
        QVERIFY(!f.programEnd.ended());
    }

    // Enter and the keypad's Enter press the focused push button, as Space does.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("thenVisible");
        QTest::addColumn<bool>("programEnds");
        // Columns: the window, the button focused there, a window expected visible afterwards
        // (empty for none), and whether the program ends.
        QTest::newRow("start") << "Form1" << "Command1" << "Form4" << false;
        QTest::newRow("withdraw") << "maaref" << "Command1" << "form20" << false;
        QTest::newRow("end of section") << "maaref" << "Command2" << "exit2" << false;
        QTest::newRow("subject button") << "maaref" << "Command4" << "zaban" << false;
        QTest::newRow("dialog No") << "form20" << "Command3" << "maaref" << false;
        QTest::newRow("dialog Yes") << "form20" << "Command1" << "" << true;
        QTest::newRow("exit2 Yes") << "exit2" << "Command1" << "load5" << false;
        QTest::newRow("rest screen start") << "recover" << "Command1" << "riazi" << false;
        QTest::newRow("specialized subject button") << "riazi" << "Command9" << "sakhteman" << false;
        QTest::newRow("report card exit") << "karname" << "Command2" << "payan" << false;
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, thenVisible);
        QFETCH(bool, programEnds);

        // Each key gets a fresh fixture, so Return and keypad Enter start from the same point.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            ExamFixture f;
            if (window == "Form1")
                f.click("Form1", "Check1");
            else if (window == "recover")
                f.enterGeneralSection(), f.endGeneralAfter(40 * 60 * 1000), f.time.advance(3000);
            else if (window == "riazi")
                f.enterSpecializedSection();
            else if (window == "karname")
                f.enterSpecializedSection(), f.click("riazi", "Command2"), f.click("exit3", "Command1"),
                    f.time.advance(3000);
            else
                f.enterGeneralSection();
            if (window == "form20")
                f.click("maaref", "Command1");
            if (window == "exit2")
                f.click("maaref", "Command2");

            auto *b = f.child<QPushButton>(window, button);
            b->setFocus();
            // The window's own focus widget is checked, so the key reaches the intended button.
            QCOMPARE(f.sequencer->window(windowNamed(window))->focusWidget(), b);
            // Keypad Enter arrives as Key_Enter with KeypadModifier; Return is sent with no
            // modifier.
            QTest::keyClick(b, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QCOMPARE(f.programEnd.ended(), programEnds);
            if (!thenVisible.isEmpty())
                QVERIFY2(f.visible(thenVisible), qPrintable(thenVisible));
        }
    }

    void enterLeavesCheckBoxesAlone()
    {
        ExamFixture f;
        auto *agree = f.child<QCheckBox>("Form1", "Check1");
        agree->setFocus();
        // Return on the focused agree box neither checks it nor enables Command1.
        QTest::keyClick(agree, Qt::Key_Return);
        QVERIFY(!agree->isChecked());
        QVERIFY(!f.child<QPushButton>("Form1", "Command1")->isEnabled());
        f.click("Form1", "Check1");
        f.click("Form1", "Command1");
        f.time.advance(3000);
        auto *box = f.child<QCheckBox>("maaref", "Check5");
        box->setFocus();
        // Keypad Enter on a subject window's check box neither checks it nor opens either dialog.
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!box->isChecked());
        QVERIFY(!f.visible("form20") && !f.visible("exit2"));
    }

    void restScreenClock()
    {
        ExamFixture f;
        f.enterGeneralSection();
        // 59 minutes elapsed leave 1 shown, so the run goes to the rest screen.
        f.endGeneralAfter(59 * 60 * 1000);
        f.time.advance(3000);
        auto shown = [&] {
            return f.child<QLabel>("recover", "Label26")->text() + ":" + f.child<QLabel>("recover", "Label28")->text();
        };
        // The rest clock shows 59:0 for its first 999 ms; its first tick at 1000 ms shows 4:59,
        // five minutes less one second.
        f.time.advance(999);
        QCOMPARE(shown(), QString("59:0"));
        f.time.advance(1);
        QCOMPARE(shown(), QString("4:59"));
        // The rest screen hands the focus to its start button.
        QCOMPARE(f.sequencer->window(WindowId::recover)->focusWidget()->objectName(), QString("Command1"));
    }

    void restStartAnyTime_data()
    {
        QTest::addColumn<qint64>("afterMs");
        QTest::newRow("at once") << qint64(0);
        QTest::newRow("40 s") << qint64(40000);
        // 299999 ms is one millisecond before the 300 s after which tst_sequencer shows the rest
        // ending the program.
        QTest::newRow("last second") << qint64(299999);
    }

    void restStartAnyTime()
    {
        QFETCH(qint64, afterMs);
        ExamFixture f;
        f.enterGeneralSection();
        f.endGeneralAfter(45 * 60 * 1000);
        f.time.advance(3000);
        f.time.advance(afterMs);
        f.click("recover", "Command1");
        QCOMPARE(f.sequencer->stage(), ExamStage::SpecializedSection);
        f.time.advance(1000);
        // One second into the specialized section the strip reads 1:39:59, 100 minutes less one
        // second, however early the rest was cut short.
        QCOMPARE(f.child<QLabel>("timer", "Label22")->text() + ":" + f.child<QLabel>("timer", "Label26")->text()
                     + ":" + f.child<QLabel>("timer", "Label28")->text(),
                 QString("1:39:59"));
        // Another 300 s would have ended the rest, but it no longer counts once the specialized
        // section has begun.
        f.time.advance(300000);
        QVERIFY(!f.programEnd.ended());
        QCOMPARE(f.sequencer->stage(), ExamStage::SpecializedSection);
    }

    // Closing a window through its frame: safe, and never a program with no visible window.
    void frameClose_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("programEnds");
        QTest::addColumn<bool>("stillVisible");
        QTest::addColumn<QString>("thenVisible");
        // Columns: the window closed, whether the program ends, whether that window stays shown,
        // and a window expected visible afterwards.
        QTest::newRow("Form1 before the start") << "Form1" << true << false << "";
        QTest::newRow("form20 is No") << "form20" << false << false << "maaref";
        QTest::newRow("exit2 is No") << "exit2" << false << false << "maaref";
        QTest::newRow("preparing screen ignores it") << "Form4" << false << true << "";
        QTest::newRow("rest screen ignores it") << "recover" << false << true << "";
        QTest::newRow("report card is its exit") << "karname" << false << false << "payan";
        QTest::newRow("end screen ends") << "payan" << true << false << "";
    }

    void frameClose()
    {
        QFETCH(QString, window);
        QFETCH(bool, programEnds);
        QFETCH(bool, stillVisible);
        QFETCH(QString, thenVisible);

        ExamFixture f;
        // Every window except Form1 is reached from the general section.
        if (window != "Form1") {
            f.enterGeneralSection();
            if (window == "form20")
                f.click("maaref", "Command1");
            if (window == "exit2")
                f.click("maaref", "Command2");
        }
        if (window == "recover" || window == "karname" || window == "payan") {
            // 50 minutes leave 10 shown, so the run goes through the rest screen.
            f.endGeneralAfter(50 * 60 * 1000);
            f.time.advance(3000);
        }
        if (window == "karname" || window == "payan") {
            // The specialized section is ended through exit3's Yes, and the 3000 ms hand-off
            // brings up the report card.
            f.click("recover", "Command1");
            f.click("riazi", "Command2");
            f.click("exit3", "Command1");
            f.time.advance(3000);
        }
        if (window == "payan")
            f.click("karname", "Command2");

        // Confirms the setup really reached the window before it is closed.
        QVERIFY(f.visible(window));
        // close() sends the same close event that the window frame would.
        f.sequencer->window(windowNamed(window))->close();
        QCOMPARE(f.programEnd.ended(), programEnds);
        QCOMPARE(f.visible(window), stillVisible);
        if (!thenVisible.isEmpty())
            QVERIFY(f.visible(thenVisible));
    }
};

// Generates a main that runs every private slot, with each _data slot feeding rows to its
// namesake.
QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
