/*
 * Checks the answer sheet of subject windows built standalone from the exam catalogue. Each
 * numbered ChoiceBox is found by its object name. Its frame, its twips geometry and its
 * question-number label are compared with a table, and clicks and keys are sent to it to confirm
 * which question and choice it marks in the window's AnswerSheet. Small helpers open a shown
 * window, find a box by number and list the boxes that read as marked. The last test drives an
 * ExamFixture through the subject buttons, to see that each sheet keeps its marks after its window
 * is left and that an unopened subject reads blank.
 */
#include "ExamFixture.h"
#include "exam/ExamCatalogue.h"
#include "platform/Twips.h"
#include "sheets/AnswerSheet.h"
#include "sheets/SubjectWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<SubjectWindow> openWindow(const QString &name)
{
    // The catalogue lookup is dereferenced without a check, so name must be a subject the
    // catalogue knows.
    auto w = standaloneSubjectWindow(*ExamCatalogue::instance().subject(name));
    w->show();
    return w;
}

ChoiceBox *box(QWidget *window, int number)
{
    // Boxes are named Check plus their box number, counted from 1 over the whole sheet; findChild
    // gives null when no box has that name.
    return window->findChild<ChoiceBox *>(QStringLiteral("Check%1").arg(number));
}

// Every box of the sheet that reads as marked, by box number.
QList<int> markedBoxes(const AnswerSheet &sheet)
{
    // Box numbers are walked from 1 to boxCount inclusive, so the list is ascending, and an
    // unmarked sheet gives an empty list.
    QList<int> marked;
    for (int k = 1; k <= sheet.boxCount(); ++k)
        if (sheet.isBoxMarked(k))
            marked << k;
    return marked;
}

} // namespace

// Each slot builds its own windows or fixture, so no marks carry over from one test to the next.
class TestAnswerSheet : public QObject
{
    Q_OBJECT

private slots:
    void boxStandsForItsQuestionAndChoice_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("frame");
        // frameTwips and boxTwips are given in twips and go through Twips before comparing, so the
        // table holds layout units rather than pixels.
        QTest::addColumn<QRect>("frameTwips");
        QTest::addColumn<int>("examQuestion");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QPoint>("boxTwips"); // left, top inside the frame

        // Both frames of a general window are 2535 by 7935 twips and hold 15 questions each; the
        // right one starts at x 2520 and takes the first half, so Form2 box 61 (question 46) opens
        // the left frame.
        const QRect rightColumn(2520, 1080, 2535, 7935), leftColumn(0, 1080, 2535, 7935);
        // The rightmost box of the first row of the right-hand frame.
        QTest::newRow("Form2 Check1") << "Form2" << 1 << "Frame1" << rightColumn << 31 << 1
                                      << QPoint(1560, 720);
        // The second half starts over at the top of the left-hand frame.
        QTest::newRow("Form2 Check61") << "Form2" << 61 << "Frame2" << leftColumn << 46 << 1
                                       << QPoint(1560, 720);
        // Choices step 480 twips leftward from x 1560 and rows step 480 twips down from y 720, so
        // box 120, the fourth choice of the 15th row, sits at 120 and 720 + 480*14.
        QTest::newRow("Form2 Check120") << "Form2" << 120 << "Frame2" << leftColumn << 60 << 4
                                        << QPoint(120, 720 + 480 * 14);
        // maaref box 58: (58-1)/4 = 14 rows down and (58-1)%4 + 1 = 2, so choice 2 at x 1560 - 480
        // = 1080 and question 15.
        QTest::newRow("maaref Check58") << "maaref" << 58 << "Frame1" << rightColumn << 15 << 2
                                        << QPoint(1080, 720 + 480 * 14);
        // riazi has one frame at 360, 960 and starts at exam question 91; box 3 is choice 3 of row
        // one, x 1560 - 2*480 = 600.
        QTest::newRow("riazi Check3") << "riazi" << 3 << "Frame1" << QRect(360, 960, 2535, 7935) << 91
                                      << 3 << QPoint(600, 720);
        // zabant's frame is shorter, 5775 twips; box 40 is row (40-1)/4 = 9, choice 4, exam
        // question 115.
        QTest::newRow("zabant Check40") << "zabant" << 40 << "Frame1" << QRect(360, 1920, 2535, 5775)
                                        << 115 << 4 << QPoint(120, 720 + 480 * 9);
        // sakhteman box 60 closes a 15-row frame as choice 4 of exam question 190.
        QTest::newRow("sakhteman Check60") << "sakhteman" << 60 << "Frame1"
                                           << QRect(360, 960, 2535, 7935) << 190 << 4
                                           << QPoint(120, 720 + 480 * 14);
    }
    void boxStandsForItsQuestionAndChoice()
    {
        QFETCH(QString, window);
        QFETCH(int, number);
        QFETCH(QString, frame);
        QFETCH(QRect, frameTwips);
        QFETCH(int, examQuestion);
        QFETCH(int, choice);
        QFETCH(QPoint, boxTwips);

        // A fresh window per row means the single click below should leave exactly one box marked.
        auto w = openWindow(window);
        const Subject &subject = w->subject();
        ChoiceBox *b = box(w.get(), number);
        QVERIFY2(b, "box not found");
        // The box's direct parent must be the named frame.
        QCOMPARE(b->parentWidget()->objectName(), frame);
        QCOMPARE(b->parentWidget()->geometry(),
                 Twips::rect(frameTwips.x(), frameTwips.y(), frameTwips.width(), frameTwips.height()));
        // Every box is 255 by 375 twips; only its left and top change from row to row.
        QCOMPARE(b->geometry(), Twips::rect(boxTwips.x(), boxTwips.y(), 255, 375));

        // The row's number label stands in the same frame, level with the box.
        const QString labelName = QStringLiteral("NumberLabel%1").arg(examQuestion);
        // The label is searched only inside the box's own frame, so a label of the same name in
        // the other frame does not count.
        auto *label = b->parentWidget()->findChild<QLabel *>(labelName);
        QVERIFY2(label, "question number label not found");
        // The text is an opening parenthesis, a space and the exam question number, e.g. "( 31".
        QCOMPARE(label->text(), QStringLiteral("( %1").arg(examQuestion));
        // The label stands at x 2040, right of the choice-1 column, and widens from 375 to 495
        // twips for three-digit numbers, as for zabant's 115 against riazi's 91.
        QCOMPARE(label->geometry(),
                 Twips::rect(2040, boxTwips.y(), examQuestion >= 100 ? 495 : 375, 255));

        QTest::mouseClick(b, Qt::LeftButton);
        // Sheet questions count from 1 within the subject: Form2 box 61 is exam question 46 with
        // first question 31, so sheet question 46 - 31 + 1 = 16.
        const int question = examQuestion - subject.firstQuestion + 1;
        QVERIFY(w->sheet().isMarked(question, choice));
        // A single marked box shows the click marked this box and no neighbour.
        QCOMPARE(markedBoxes(w->sheet()), QList<int>{number});
        // Four boxes per question: Form2's 120 boxes mean 60 questions.
        QCOMPARE(w->sheet().boxCount(), 4 * subject.questionCount);
    }

    void sheetLook()
    {
        auto w = openWindow("Form2");
        const QColor grey(192, 192, 192);
        for (const char *name : {"Frame1", "Frame2"}) {
            auto *frame = w->findChild<QGroupBox *>(name);
            QVERIFY(frame);
            QCOMPARE(frame->title(), QStringLiteral("   پاسخنامه   "));
            QCOMPARE(frame->palette().color(QPalette::Window), grey);
            auto *header = frame->findChild<QLabel *>("HeaderLabel");
            QVERIFY(header);
            QCOMPARE(header->text(), QStringLiteral("الف    ب      ج      د   "));
            // The header spans 2055 twips from x 240, across all four box columns.
            QCOMPARE(header->geometry(), Twips::rect(240, 240, 2055, 255));
        }

        // Each box keeps its caption, but only the square is drawn on the grey ground.
        ChoiceBox *b = box(w.get(), 7);
        // Box 7's caption reads Check1, so caption and object name are set apart; the pixel scan
        // below checks the caption is not painted.
        QCOMPARE(b->text(), QStringLiteral("Check1"));
        QCOMPARE(b->palette().color(QPalette::Window), grey);
        const QImage image = b->grab().toImage();
        QStyleOptionButton option;
        option.initFrom(b);
        // The indicator rectangle from the box's own style, widened by 2 pixels on every side, is
        // the only area allowed to differ from grey.
        const QRect square =
            b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, b).adjusted(-2, -2, 2, 2);
        // Any non-grey pixel outside that margin fails and reports its colour and position.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!square.contains(x, y) && image.pixelColor(x, y) != grey)
                    QFAIL(qPrintable(QStringLiteral("%1 drawn at %2,%3 outside the square")
                                         .arg(image.pixelColor(x, y).name())
                                         .arg(x)
                                         .arg(y)));
    }

    // Read off the drawn frame: the letters stand over their columns' squares, and the frame's
    // line runs above the header, not through it.
    void headerOverItsColumns()
    {
        // Form2 has two frames, and riazi and zabant each have one frame at a different height, so
        // the check covers each layout.
        for (const char *window : {"Form2", "riazi", "zabant"}) {
            auto w = openWindow(window);
            auto *frame = w->findChild<QGroupBox *>("Frame1");
            auto *header = frame->findChild<QLabel *>("HeaderLabel");
            const QImage image = frame->grab().toImage();
            // A grey level under 96 separates letter ink and frame lines from the 192 grey ground.
            auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 96; };

            // Ink of the header band, column by column.
            QList<int> inkColumns;
            // For each x, the first dark pixel within the header's rows records that column once;
            // the break skips the rest of the column.
            for (int x = 0; x < image.width(); ++x)
                for (int y = header->y(); y < header->y() + header->height(); ++y)
                    if (dark(x, y)) {
                        inkColumns << x;
                        break;
                    }
            const int boxes = frame->findChildren<ChoiceBox *>().size();
            QVERIFY(boxes > 0);
            for (int choice = 1; choice <= 4; ++choice) {
                // Boxes 1 to 4 are the four choices of the first question, all in Frame1 in each
                // of these windows.
                ChoiceBox *b = box(w.get(), choice);
                // The square is mapped into frame coordinates so it matches pixels of the grabbed
                // frame image.
                const int centre = b->mapTo(frame, b->square().center()).x();
                // Ink near the square's centre, and none halfway to the next column.
                QVERIFY2(std::any_of(inkColumns.begin(), inkColumns.end(),
                                     [&](int x) { return std::abs(x - centre) <= 3; }),
                         qPrintable(QString("%1: no letter over choice %2").arg(window).arg(choice)));
                // 240 twips is half the 480-twip column step, so gap lies midway to the
                // neighbouring column on the right; gap - 1 is tested as well.
                const int gap = centre + Twips::px(240);
                QVERIFY2(!inkColumns.contains(gap) && !inkColumns.contains(gap - 1),
                         qPrintable(QString("%1: ink between columns at %2").arg(window).arg(gap)));
            }

            // The top line: the first row mostly in the frame's shadow grey lies above the header.
            int line = -1;
            // Rows are scanned from the top, stopping at the first row where more than half the
            // pixels are exactly (128, 128, 128).
            for (int y = 0; y < image.height() && line < 0; ++y) {
                int shadow = 0;
                for (int x = 0; x < image.width(); ++x)
                    shadow += image.pixelColor(x, y) == QColor(128, 128, 128);
                if (shadow > image.width() / 2)
                    line = y;
            }
            // This fails if no such row was found or if it lies at or below the header's top.
            QVERIFY2(line >= 0 && line < header->y(), qPrintable(QString("%1: line at %2").arg(window).arg(line)));
        }
    }

    // Marks belong to the candidate alone: clicks and the space key toggle, nothing ties
    // the four boxes of a question together.
    void clicksAndSpaceToggle()
    {
        auto w = openWindow("riazi");
        for (int k = 1; k <= 4; ++k)
            QTest::mouseClick(box(w.get(), k), Qt::LeftButton);
        // All four choices of one question can be marked together.
        QCOMPARE(markedBoxes(w->sheet()), (QList<int>{1, 2, 3, 4}));

        // A second click on box 2 unmarks it and leaves the other three.
        QTest::mouseClick(box(w.get(), 2), Qt::LeftButton);
        QCOMPARE(markedBoxes(w->sheet()), (QList<int>{1, 3, 4}));

        // A click anywhere on the narrow box counts, not just on the square.
        ChoiceBox *b = box(w.get(), 5);
        // The bottom-right pixel of box 5 lies outside its square, yet still marks question 2,
        // choice 1.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 1, b->height() - 1));
        QVERIFY(w->sheet().isMarked(2, 1));

        // Box 8 is question 2, choice 4.
        ChoiceBox *focused = box(w.get(), 8);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Space);
        QVERIFY(w->sheet().isMarked(2, 4));
        // X and Return leave the mark alone; only Space toggles it.
        QTest::keyClick(focused, Qt::Key_X);
        QTest::keyClick(focused, Qt::Key_Return);
        QVERIFY(w->sheet().isMarked(2, 4));
        QTest::keyClick(focused, Qt::Key_Space);
        QVERIFY(!w->sheet().isMarked(2, 4));

        // Clicking the question number does nothing.
        QLabel *number = w->findChild<QLabel *>("NumberLabel92");
        // NumberLabel92 is riazi's second question, and clicking it leaves boxes 1, 3, 4 and 5 as
        // they were.
        QTest::mouseClick(number, Qt::LeftButton);
        QCOMPARE(markedBoxes(w->sheet()), (QList<int>{1, 3, 4, 5}));

        // Out-of-range readings are simply unmarked.
        QVERIFY(!w->sheet().isBoxMarked(0));
        QVERIFY(!w->sheet().isBoxMarked(61));
        QVERIFY(!w->sheet().isMarked(16, 1));
        QVERIFY(!w->sheet().isMarked(1, 5));
    }

    void marksSurviveMovingBetweenSubjects()
    {
        // The fixture runs the exam flow, so windows are switched by their subject buttons rather
        // than built standalone.
        ExamFixture f;
        f.enterGeneralSection();
        QTest::mouseClick(f.child<ChoiceBox>("maaref", "Check3"), Qt::LeftButton);
        QTest::mouseClick(f.child<ChoiceBox>("maaref", "Check120"), Qt::LeftButton);
        f.click("maaref", "Command3"); // to Form2
        // The window left is hidden, not merely covered.
        QVERIFY(!f.visible("maaref"));
        QTest::mouseClick(f.child<ChoiceBox>("Form2", "Check3"), Qt::LeftButton);
        f.click("Form2", "Command4"); // to zaban
        f.click("zaban", "Command5"); // back to maaref
        QVERIFY(f.visible("maaref"));

        // After two moves, reading through the sequencer shows maaref still holds boxes 3 and 120.
        const AnswerSheet &maaref = f.sequencer->subjectWindow(subjectNamed("maaref"))->sheet();
        QCOMPARE(markedBoxes(maaref), (QList<int>{3, 120}));
        QCOMPARE(markedBoxes(f.sequencer->subjectWindow(subjectNamed("Form2"))->sheet()), QList<int>{3});
        // A subject never opened reads as blank.
        QVERIFY(!f.sequencer->existing(WindowId::sakhteman));
        const AnswerSheet &unopened = f.sequencer->subjectWindow(subjectNamed("sakhteman"))->sheet();
        QCOMPARE(unopened.boxCount(), 60);
        QVERIFY(markedBoxes(unopened).isEmpty());
    }
};

QTEST_MAIN(TestAnswerSheet)
#include "tst_answersheet.moc"
