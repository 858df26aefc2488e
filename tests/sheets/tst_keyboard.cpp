#include "ExamFixture.h"
#include "exam/ExamCatalogue.h"
#include "exam/AnswerKey.h"
#include "sheets/BookletPage.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<SubjectWindow> openActive(const QString &name)
{
    auto w = standaloneSubjectWindow(*ExamCatalogue::instance().subject(name));
    w->show();
    QApplication::setActiveWindow(w.get());
    return w;
}

QWidget *focused()
{
    QCoreApplication::processEvents();
    return QApplication::focusWidget();
}

QString focusedName()
{
    QWidget *w = focused();
    return w ? w->objectName() : QStringLiteral("(nothing)");
}

// The key goes where a real key would: to the widget with the focus, else the active window.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *w = focused();
    if (!w)
        w = QApplication::activeWindow();
    QVERIFY2(w, "no window has the keyboard");
    QTest::keyClick(w, key, modifiers);
}

void tabTo(const QString &name)
{
    for (int i = 0; i < 30 && focusedName() != name; ++i)
        press(Qt::Key_Tab);
    QVERIFY2(focusedName() == name, qPrintable("Tab never reached " + name));
}

int focusedBox()
{
    const QString name = focusedName();
    return name.startsWith("Check") ? name.mid(5).toInt() : 0;
}

// With the focus in the subject's sheet: arrows to the box of the question and choice,
// then Space.
void mark(const Subject &subject, int question, int choice)
{
    const int from = focusedBox();
    QVERIFY2(from > 0, qPrintable("the focus is on " + focusedName() + ", not on a box"));
    const int rows = question - subject.firstQuestion - (from - 1) / 4;
    for (int i = 0; i < std::abs(rows); ++i)
        press(rows > 0 ? Qt::Key_Down : Qt::Key_Up);
    const int choices = choice - ((from - 1) % 4 + 1);
    // Choice 1 is the rightmost box: later choices lie to the left.
    for (int i = 0; i < std::abs(choices); ++i)
        press(choices > 0 ? Qt::Key_Left : Qt::Key_Right);
    QCOMPARE(focusedBox(), 4 * (question - subject.firstQuestion) + choice);
    press(Qt::Key_Space);
}

void markRight(const QString &window, int question)
{
    mark(*ExamCatalogue::instance().subject(window), question, AnswerKey::keyOf(question));
}

void markWrong(const QString &window, int question)
{
    mark(*ExamCatalogue::instance().subject(window), question, AnswerKey::keyOf(question) % 4 + 1);
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // Up and Down between questions (on through both frames of a general window, in
    // question order), Left and Right between the choices of one question; at an edge the
    // focus stays.
    void arrowsMoveBetweenBoxes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("left to the next choice") << "Form2" << 1 << int(Qt::Key_Left) << 2;
        QTest::newRow("right to the previous choice") << "Form2" << 3 << int(Qt::Key_Right) << 2;
        QTest::newRow("right of choice 1 stays") << "Form2" << 1 << int(Qt::Key_Right) << 1;
        QTest::newRow("left of choice 4 stays") << "Form2" << 4 << int(Qt::Key_Left) << 4;
        QTest::newRow("down keeps the choice") << "Form2" << 2 << int(Qt::Key_Down) << 6;
        QTest::newRow("down from q45 to q46, the other frame") << "Form2" << 59 << int(Qt::Key_Down) << 63;
        QTest::newRow("up from q46 back to q45") << "Form2" << 61 << int(Qt::Key_Up) << 57;
        QTest::newRow("up from the first question stays") << "Form2" << 3 << int(Qt::Key_Up) << 3;
        QTest::newRow("down from the last question stays") << "Form2" << 118 << int(Qt::Key_Down) << 118;
        QTest::newRow("zabant last row stays") << "zabant" << 40 << int(Qt::Key_Down) << 40;
        QTest::newRow("riazi up") << "riazi" << 60 << int(Qt::Key_Up) << 56;
    }

    void arrowsMoveBetweenBoxes()
    {
        QFETCH(QString, window);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        auto w = openActive(window);
        w->findChild<QCheckBox *>(QStringLiteral("Check%1").arg(from))->setFocus();
        press(Qt::Key(key));
        QCOMPARE(focusedBox(), to);
        // Moving marks nothing.
        for (int k = 1; k <= w->sheet().boxCount(); ++k)
            QVERIFY(!w->sheet().isBoxMarked(k));
    }

    // The sheet is one stop of the Tab order and keeps its place; then come the booklet,
    // its scroll bar, the enabled subject buttons right to left as they are read, end, withdraw.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("riazi") << "riazi"
                               << QStringList{"Frame3",   "VScroll1", "Command9", "Command7", "Command8", "Command6",
                                              "Command5", "Command4", "Command2", "Command1", "Check6"};
        QTest::newRow("maaref") << "maaref"
                                << QStringList{"Frame3", "VScroll1", "Command4", "Command3", "Command2", "Command1",
                                               "Check6"};
        // Its own button, the rightmost, is disabled and skipped.
        QTest::newRow("zaban") << "zaban"
                               << QStringList{"Frame3", "VScroll1", "Command3", "Command5", "Command2", "Command1",
                                              "Check6"};
    }

    void tabOrder()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, stops);
        auto w = openActive(window);
        QCOMPARE(focusedName(), QString("Check1")); // the window opens on its sheet
        press(Qt::Key_Down);
        press(Qt::Key_Left);
        QCOMPARE(focusedBox(), 6);
        for (const QString &stop : stops) {
            press(Qt::Key_Tab);
            QCOMPARE(focusedName(), stop);
        }
        for (qsizetype i = stops.size() - 2; i >= 0; --i) {
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focusedName(), stops[i]);
        }
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), QString("Check6"));
    }

    // Page Up and Page Down page the booklet wherever the focus is, and leave it there;
    // Esc and Space work as before.
    void pageKeysFromAnywhere()
    {
        auto w = openActive("maaref");
        BookletViewer &viewer = w->viewer();
        w->findChild<QCheckBox *>("Check10")->setFocus();
        press(Qt::Key_PageDown);
        QCOMPARE(viewer.value(), -5000);
        QCOMPARE(viewer.pictureTop(), -5000);
        QCOMPARE(focusedName(), QString("Check10"));
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_PageDown);
        QCOMPARE(viewer.value(), viewer.maximum());
        press(Qt::Key_PageUp);
        QCOMPARE(viewer.value(), viewer.maximum() + 5000);
        tabTo("Command2");
        press(Qt::Key_PageUp);
        QCOMPARE(viewer.value(), viewer.maximum() + 10000);
        QCOMPARE(focusedName(), QString("Command2"));

        tabTo("Check10");
        press(Qt::Key_Space);
        QVERIFY(w->sheet().isBoxMarked(10));
        QSignalSpy withdraw(w.get(), &SubjectWindow::withdrawRequested);
        press(Qt::Key_Escape);
        QCOMPARE(withdraw.count(), 1);
    }

    // On the booklet, Up and Down walk its questions and bring each into view.
    void bookletWalkedByKeys()
    {
        auto w = openActive("riazi");
        tabTo("Frame3");
        BookletPage &page = w->viewer().page();
        QCOMPARE(page.current(), 0);
        for (int i = 0; i < 14; ++i)
            press(Qt::Key_Down);
        QCOMPARE(page.entries()[page.current()].number, 105);
        const int bottom = w->viewer().value();
        QVERIFY(bottom < 0);
        press(Qt::Key_Home);
        QCOMPARE(page.entries()[page.current()].number, 91);
        QVERIFY(w->viewer().value() > bottom);
        QCOMPARE(focusedName(), QString("Frame3"));
    }

    // A whole run with the keyboard alone, ending on the card the marks call for.
    void wholeRunWithKeysOnly()
    {
        ExamFixture f;
        QCOMPARE(f.activeWindow()->objectName(), QString("Form1"));
        tabTo("Check1");
        press(Qt::Key_Space);
        tabTo("Command1");
        press(Qt::Key_Space);
        QVERIFY(f.visible("Form4"));
        f.time.advance(3000);
        // The strip, shown last, never takes the keyboard: the sheet below it has it.
        QCOMPARE(f.activeWindow()->objectName(), QString("maaref"));
        QCOMPARE(focusedName(), QString("Check1"));

        markRight("maaref", 1);
        markWrong("maaref", 2);
        markRight("maaref", 16); // down into the left-hand frame
        press(Qt::Key_PageDown);  // a look further on in the booklet keeps the place in the sheet
        QCOMPARE(focusedBox(), 4 * 15 + AnswerKey::keyOf(16));
        QCOMPARE(f.sequencer->window(WindowId::maaref)->findChild<QCheckBox *>("Check61")->isChecked(),
                 AnswerKey::keyOf(16) == 1);
        tabTo("Command3");
        press(Qt::Key_Space);
        QCOMPARE(f.activeWindow()->objectName(), QString("Form2"));
        markRight("Form2", 31);

        // 35 minutes in, fewer than 30 are left: the rest comes.
        f.time.advance(35 * 60 * 1000);
        tabTo("Command2");
        press(Qt::Key_Space);
        QCOMPARE(f.activeWindow()->objectName(), QString("exit2"));
        QCOMPARE(focusedName(), QString("Command3"));
        press(Qt::Key_Tab);
        QCOMPARE(focusedName(), QString("Command1"));
        press(Qt::Key_Space);
        QVERIFY(f.visible("load1"));
        f.time.advance(3000);
        QCOMPARE(f.activeWindow()->objectName(), QString("recover"));
        QCOMPARE(focusedName(), QString("Command1"));
        press(Qt::Key_Space);
        QCOMPARE(f.activeWindow()->objectName(), QString("riazi"));

        markRight("riazi", 91);
        markRight("riazi", 92);
        tabTo("Command6");
        press(Qt::Key_Space);
        QCOMPARE(f.activeWindow()->objectName(), QString("program"));
        markRight("program", 131);
        markWrong("program", 132);
        tabTo("Command9");
        press(Qt::Key_Space);
        QCOMPARE(f.activeWindow()->objectName(), QString("sakhteman"));
        markRight("sakhteman", 176);

        tabTo("Command2");
        press(Qt::Key_Space);
        QCOMPARE(f.activeWindow()->objectName(), QString("exit3"));
        press(Qt::Key_Tab);
        press(Qt::Key_Space);
        QVERIFY(f.visible("load2"));
        f.time.advance(3000);
        QVERIFY(f.visible("karname"));

        // By hand: rows score 3 a right mark and -1 a wrong one, as a share of 3 per question.
        // ad 3/90, ma (3-1+3)/90, ri 6/45, pr (3-1)/45, sum 3/135; level
        // 10 * (3 + 5 + 3*6 + 3*2 + 5*3) = 470.
        const QStringList expected{"3.33", "5.55", "0", "13.3", "0", "0", "4.44", "2.22", "470"};
        for (int row = 1; row <= 9; ++row)
            QCOMPARE(f.child<QLineEdit>("karname", QStringLiteral("Text%1").arg(row))->text(), expected[row - 1]);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
