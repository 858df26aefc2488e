/*
 * Drives standalone subject windows and full exam sessions through their real widgets and checks
 * their geometry, scroll behaviour, pictures, captions and exit dialogs. Windows are found by
 * subject name in the exam catalogue and their children by object name. The scroll tests click the
 * areas the style itself draws, so they depend on the bar's current state. Each check goes through
 * verifyPictureAt, which ties the viewer's signed value, the picture's top and the label's pixel
 * position together. The session tests use ExamFixture, which has to enter a section before any
 * subject window or dialog is visible.
 */
#include "ExamFixture.h"
#include "exam/ExamCatalogue.h"
#include "platform/Twips.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<SubjectWindow> openWindow(const QString &name)
{
    // An unknown name gives a null pointer, and callers check it with QVERIFY before they use the
    // window.
    const Subject *subject = ExamCatalogue::instance().subject(name);
    if (!subject)
        return nullptr;
    auto w = standaloneSubjectWindow(*subject);
    // The window is shown before it is returned, so geometry and style rectangles are real when
    // the tests read them.
    w->show();
    return w;
}

// Both lookups give null if no child has that object name.
QScrollBar *scrollBar(QWidget *window) { return window->findChild<QScrollBar *>("VScroll1"); }
QLabel *picture(QWidget *window) { return window->findChild<QLabel *>("Picture1"); }

// Where a part of the real scroll bar is drawn, so a test can click it.
QRect partOf(QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    // Every field the style reads is copied from the live bar. The slider and page rectangles move
    // with the position, so they must be recomputed after each scroll and never cached.
    opt.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

void clickPart(QScrollBar *bar, QStyle::SubControl part)
{
    const QRect r = partOf(bar, part);
    // A zero-sized part, such as an arrow the style does not draw, fails the check instead of
    // sending a click to the wrong place.
    QVERIFY2(r.isValid() && !r.isEmpty(), "scroll bar part not drawn");
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
}

// The booklet's top follows the signed value, in whole pixels.
void verifyPictureAt(SubjectWindow &w, int value)
{
    // The viewer's value is zero at the top and negative further down. The picture's top in twips
    // must match it, and the label's y must be its pixel conversion.
    QCOMPARE(w.viewer().value(), value);
    QCOMPARE(w.viewer().pictureTop(), value);
    QCOMPARE(picture(&w)->y(), Twips::px(value));
}

} // namespace

class TestSubjectWindow : public QObject
{
    Q_OBJECT

private slots:
    void viewerGeometryAndRange_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("picture"); // left, 0, width, height inside Frame3
        QTest::addColumn<QRect>("scroll");
        // Maximum is the signed value at the bottom end, so it is negative. The bar's own range
        // has the same length but the opposite sign.
        QTest::addColumn<int>("maximum");
        const auto row = [](const char *w, QRect f, QRect p, QRect s, int max) {
            QTest::newRow(w) << f << p << s << max;
        };
        // All rectangles are x, y, width, height in twips. They are converted to pixels only when
        // compared.
        row("maaref", {5760, 960, 8895, 7935}, {240, 0, 8655, 23040}, {14760, 960, 375, 7935}, -15385);
        row("Form2", {5520, 960, 9255, 7815}, {120, 0, 9135, 31920}, {14880, 960, 375, 7935}, -24265);
        row("zaban", {5280, 960, 9375, 7815}, {120, 0, 9255, 24240}, {14760, 960, 375, 7935}, -16585);
        row("riazi", {5520, 960, 9255, 7815}, {120, 0, 9135, 31920}, {14880, 960, 375, 7935}, -5765);
        row("zabant", {6000, 840, 8775, 7815}, {360, 0, 9135, 31920}, {14880, 840, 375, 7935}, -2045);
        row("madar", {5520, 960, 9255, 7815}, {0, 0, 9735, 34800}, {14880, 960, 375, 7935}, -27145);
        row("program", {6240, 960, 8415, 7815}, {120, 0, 14655, 32040}, {14760, 960, 375, 7935}, -16055);
        row("sys", {6240, 960, 8535, 7815}, {0, 0, 9135, 31920}, {14880, 960, 375, 7935}, -4065);
        row("zakhire", {6240, 960, 8535, 7815}, {120, 0, 9135, 31920}, {14880, 960, 375, 7935}, -3865);
        row("sakhteman", {6240, 960, 8535, 7815}, {120, 0, 9135, 31920}, {14880, 960, 375, 7935}, -4115);
    }
    void viewerGeometryAndRange()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, picture);
        QFETCH(QRect, scroll);
        QFETCH(int, maximum);
        const auto twips = [](QRect r) { return Twips::rect(r.x(), r.y(), r.width(), r.height()); };

        auto w = openWindow(QTest::currentDataTag());
        QVERIFY(w);
        QCOMPARE(w->findChild<QWidget *>("Frame3")->geometry(), twips(frame));
        QLabel *box = ::picture(w.get());
        QCOMPARE(box->parentWidget()->objectName(), QString("Frame3"));
        QCOMPARE(box->geometry(), twips(picture));
        QScrollBar *bar = scrollBar(w.get());
        QCOMPARE(bar->geometry(), twips(scroll));

        QCOMPARE(w->viewer().maximum(), maximum);
        // For maaref the bar spans 15385 units, the magnitude of the viewer's end value.
        QCOMPARE(bar->maximum() - bar->minimum(), -maximum);
        // One arrow step moves 500 twips and one page moves 5000. The arrow, track and key tests
        // below rely on these numbers.
        QCOMPARE(bar->singleStep(), 500);
        QCOMPARE(bar->pageStep(), 5000);
        verifyPictureAt(*w, 0);
        // The thumb starts at the top end.
        QCOMPARE(bar->sliderPosition(), bar->minimum());

        // Both ends are reachable and the value stays inside them.
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        // SliderToMaximum moves the bar to its far end. For the viewer that is the most negative
        // value, the bottom of the booklet.
        verifyPictureAt(*w, maximum);
        // Values outside the range are clamped. For maaref, -16385 becomes -15385 and 1000 becomes
        // 0.
        w->viewer().setValue(maximum - 1000);
        verifyPictureAt(*w, maximum);
        w->viewer().setValue(1000);
        verifyPictureAt(*w, 0);
    }

    // At the end of the scroll range the last question's bottom and the widest line of the
    // booklet lie inside the viewer, as the generator laid them out.
    void wholeBookletReachable_data()
    {
        QTest::addColumn<QString>("window");
        // One row for each subject in the catalogue, so a newly added subject is checked here too.
        for (const Subject &s : ExamCatalogue::instance().subjects())
            QTest::newRow(qPrintable(s.name())) << s.name();
    }
    void wholeBookletReachable()
    {
        QFETCH(QString, window);
        // EXAM_PICTURES_DIR comes from the build. The layout file gives image pixel rows and
        // columns, measured from the image's top-left corner.
        QFile file(QStringLiteral(EXAM_PICTURES_DIR "/booklets/%1.layout.json").arg(window));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QJsonObject layout = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonArray questions = layout["questions"].toArray();
        QVERIFY(!questions.isEmpty());
        // The bottom of the last question is the lowest content that has to be reachable.
        const int lastBottom = questions.last().toObject()["bottom"].toInt();
        const int contentLeft = layout["contentLeft"].toInt();
        const int contentRight = layout["contentRight"].toInt();

        auto w = openWindow(window);
        // The test scrolls to the end, where the box's y is at its most negative.
        w->viewer().setValue(w->viewer().maximum());
        const QWidget *frame = w->findChild<QWidget *>("Frame3");
        const QWidget *box = picture(w.get());
        // Image rows and columns as they fall inside the frame; the box clips the image too.
        const QString where = QString("bottom %1, columns %2..%3, box at %4,%5 size %6x%7, frame %8x%9")
                                  .arg(lastBottom).arg(contentLeft).arg(contentRight)
                                  .arg(box->x()).arg(box->y()).arg(box->width()).arg(box->height())
                                  .arg(frame->width()).arg(frame->height());
        // The last question's bottom, offset by the box's y, must fall inside the frame. It must
        // also lie within the box's height, because the box clips anything below it.
        QVERIFY2(box->y() + lastBottom <= frame->height(), qPrintable(where));
        QVERIFY2(lastBottom <= box->height(), qPrintable(where));
        // The leftmost and rightmost content columns must stay inside both the frame and the box's
        // width.
        QVERIFY2(box->x() + contentLeft >= 0, qPrintable(where));
        QVERIFY2(box->x() + contentRight <= frame->width(), qPrintable(where));
        QVERIFY2(contentRight <= box->width(), qPrintable(where));
    }

    void arrowClicksStepAndStopAtTheEnd()
    {
        auto w = openWindow("Form2");
        QScrollBar *bar = scrollBar(w.get());
        // Forty-eight steps of 500 reach -24000 exactly, which is still short of Form2's end at
        // -24265.
        for (int i = 0; i < 48; ++i)
            clickPart(bar, QStyle::SC_ScrollBarAddLine);
        verifyPictureAt(*w, -24000);
        // One more step would reach -24500, so it is clamped to -24265. A further click leaves the
        // value there.
        clickPart(bar, QStyle::SC_ScrollBarAddLine);
        verifyPictureAt(*w, -24265);
        clickPart(bar, QStyle::SC_ScrollBarAddLine);
        verifyPictureAt(*w, -24265);
        // Going back one step from the clamped end gives -24265 + 500 = -23765, not -23500.
        clickPart(bar, QStyle::SC_ScrollBarSubLine);
        verifyPictureAt(*w, -23765);
        // The toolkit's own action for the down arrow agrees with a click on it.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        verifyPictureAt(*w, -24265);
    }

    void trackClicksPageByTheLargeChange_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("valuesGoingDown");
        // Every page click is clamped at the end value. zabant's end at -2045 is closer than one
        // page of 5000.
        QTest::newRow("zabant: one page reaches the end") << "zabant" << QList<int>{-2045};
        QTest::newRow("sys: one page reaches the end") << "sys" << QList<int>{-4065};
        // maaref takes three full pages down to -15000, and the fourth click is clamped to -15385.
        QTest::newRow("maaref: three pages, then the end")
            << "maaref" << QList<int>{-5000, -10000, -15000, -15385};
    }
    void trackClicksPageByTheLargeChange()
    {
        QFETCH(QString, window);
        QFETCH(QList<int>, valuesGoingDown);
        auto w = openWindow(window);
        QScrollBar *bar = scrollBar(w.get());
        for (int expected : valuesGoingDown) {
            clickPart(bar, QStyle::SC_ScrollBarAddPage);
            verifyPictureAt(*w, expected);
        }
        // Above the thumb: back up by a large change, not past the top.
        clickPart(bar, QStyle::SC_ScrollBarSubPage);
        // Paging up adds 5000 but stops at the top. maaref goes from -15385 to -10385, and zabant
        // goes from -2045 to 0.
        verifyPictureAt(*w, std::min(0, valuesGoingDown.last() + 5000));
    }

    void keysScrollOnceTheBarHasTheFocus()
    {
        auto w = openWindow("maaref");
        // Key events reach the bar only if its window is active. The first arrow click then gives
        // the bar the focus.
        QApplication::setActiveWindow(w.get());
        QScrollBar *bar = scrollBar(w.get());
        clickPart(bar, QStyle::SC_ScrollBarAddLine);
        QVERIFY(bar->hasFocus());
        verifyPictureAt(*w, -500);
        QTest::keyClick(bar, Qt::Key_Down);
        verifyPictureAt(*w, -1000);
        // PageDown moves by the page step: -1000 - 5000 = -6000.
        QTest::keyClick(bar, Qt::Key_PageDown);
        verifyPictureAt(*w, -6000);
        QTest::keyClick(bar, Qt::Key_Up);
        verifyPictureAt(*w, -5500);
        QTest::keyClick(bar, Qt::Key_End);
        verifyPictureAt(*w, -15385);
        // PageUp from the end at -15385 gives -10385.
        QTest::keyClick(bar, Qt::Key_PageUp);
        verifyPictureAt(*w, -10385);
        QTest::keyClick(bar, Qt::Key_Home);
        verifyPictureAt(*w, 0);
    }

    void pictureFollowsTheThumbWhileDragged()
    {
        auto w = openWindow("madar");
        QScrollBar *bar = scrollBar(w.get());
        // With tracking off the bar does not report value changes during the drag. The picture can
        // only follow the thumb through the signal sent as it moves.
        bar->setTracking(false); // only the drag notification can move the picture now
        const QPoint grip = partOf(bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(bar, grip + QPoint(0, 120));
        QVERIFY(bar->isSliderDown());
        // The bar's position is positive, and its negation is the viewer's signed value.
        const int dragged = -bar->sliderPosition();
        // A 120-pixel drag has to move the picture more than one page, which shows the drag covers
        // twips, not single units.
        QVERIFY2(dragged < -5000, qPrintable(QString::number(dragged)));
        QCOMPARE(picture(w.get())->y(), Twips::px(dragged));
        // Dragging 2000 pixels down goes beyond the track. The position clamps, so the picture
        // stops at madar's end of -27145.
        QTest::mouseMove(bar, grip + QPoint(0, 2000)); // past the bottom end
        QCOMPARE(picture(w.get())->y(), Twips::px(-27145));
        // Releasing the mouse commits the clamped position as the viewer's value.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, 2000));
        verifyPictureAt(*w, -27145);
    }

    void bookletDrawnUnscaledInItsBox()
    {
        auto w = openWindow("riazi");
        QLabel *box = picture(w.get());
        const QImage image(":/booklets/riazi.jpg");
        QVERIFY(!image.isNull());
        // The pixmap keeps the image's pixel size and scaling is turned off, so the booklet is
        // drawn unscaled from the top-left corner.
        QCOMPARE(box->pixmap().size(), image.size());
        QVERIFY(!box->hasScaledContents());
        QVERIFY(box->alignment().testFlags(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute));
        // The box keeps its own (taller) size rather than the image's.
        QCOMPARE(box->height(), Twips::px(31920));
    }

    // The booklet a section's first window is handed, decoded while the preparing screen
    // showed, is the picture's own pixels from the box's top-left corner.
    void preloadedBookletDrawnAsDecoded()
    {
        // Entering the general section hands maaref the booklet decoded ahead of time, not one
        // loaded on the spot.
        ExamFixture f;
        f.enterGeneralSection();
        QLabel *box = f.child<QLabel>("maaref", "Picture1");
        const QImage image = QImage(":/booklets/maaref.jpg").convertToFormat(QImage::Format_RGB32);
        // Only the part of the image that falls inside the box can be grabbed. This is the overlap
        // of the image's rectangle and the box's.
        const QRect shown = QRect(QPoint(0, 0), image.size()).intersected(box->rect());
        // More than 500 rows must be compared for the test to be meaningful.
        QVERIFY(shown.height() > 500);
        // Both sides are converted to the same format, so the comparison is of pixels only.
        QCOMPARE(box->grab(shown).toImage().convertToFormat(QImage::Format_RGB32), image.copy(shown));
    }

    void controlsOfEachWindow_data()
    {
        QTest::addColumn<QRect>("title");
        QTest::addColumn<QRect>("publisher");
        QTest::addColumn<QString>("endCaption");
        // The general section's windows share one end caption and the specialized windows share
        // another. Title rectangles at y 120 and at y 9360 also follow this split.
        const QString endGeneral = QStringLiteral("پايان آزمون عمومي");
        const QString endSpecialized = QStringLiteral("پايان آزمون ");
        // Most windows share this publisher rectangle. Form2, zabant and madar have their own.
        const QRect publisher{5760, 9240, 3615, 615};
        QTest::newRow("maaref") << QRect(840, 120, 1935, 615) << publisher << endGeneral;
        QTest::newRow("Form2") << QRect(840, 120, 1935, 615) << QRect(5880, 9240, 3495, 615) << endGeneral;
        QTest::newRow("zaban") << QRect(840, 120, 1935, 615) << publisher << endGeneral;
        QTest::newRow("riazi") << QRect(720, 9360, 1935, 615) << publisher << endSpecialized;
        QTest::newRow("zabant") << QRect(720, 9360, 1935, 615) << QRect(5640, 9240, 3735, 615) << endSpecialized;
        QTest::newRow("madar") << QRect(840, 9360, 1935, 615) << QRect(5880, 9240, 3495, 615) << endSpecialized;
        QTest::newRow("program") << QRect(360, 9360, 2415, 615) << publisher << endSpecialized;
        QTest::newRow("sys") << QRect(720, 9360, 1815, 615) << publisher << endSpecialized;
        QTest::newRow("zakhire") << QRect(120, 9360, 2655, 615) << publisher << endSpecialized;
        QTest::newRow("sakhteman") << QRect(480, 9360, 2055, 615) << publisher << endSpecialized;
    }
    void controlsOfEachWindow()
    {
        QFETCH(QRect, title);
        QFETCH(QRect, publisher);
        QFETCH(QString, endCaption);
        const auto twips = [](QRect r) { return Twips::rect(r.x(), r.y(), r.width(), r.height()); };
        const QString name = QTest::currentDataTag();
        auto w = openWindow(name);

        QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The window is frameless and has a fixed size of 15360 by 10155 twips.
        QCOMPARE(w->size(), Twips::size(15360, 10155));
        QCOMPARE(w->palette().color(QPalette::Window), QColor(128, 128, 128));

        auto *label21 = w->findChild<QLabel *>("Label21");
        QCOMPARE(label21->text(), ExamCatalogue::instance().subject(name)->title);
        QCOMPARE(label21->geometry(), twips(title));
        QCOMPARE(label21->font().pixelSize(), 16);
        QVERIFY(label21->font().bold());

        auto *label1 = w->findChild<QLabel *>("Label1");
        QCOMPARE(label1->geometry(), twips(publisher));
        QCOMPARE(label1->font().pixelSize(), 21);
        QVERIFY(label1->font().bold());
        QVERIFY(label1->alignment() & Qt::AlignRight);
        QVERIFY(!label1->text().isEmpty());
        // The whole address fits its box.
        QVERIFY(label1->fontMetrics().horizontalAdvance(label1->text()) <= label1->width());

        auto *withdraw = w->findChild<QPushButton *>("Command1");
        QCOMPARE(withdraw->text(), QStringLiteral("انصراف از آزمون"));
        QCOMPARE(withdraw->geometry(), Twips::rect(3000, 9360, 1935, 375));
        auto *end = w->findChild<QPushButton *>("Command2");
        QCOMPARE(end->text(), endCaption);
        QCOMPARE(end->geometry(), Twips::rect(10440, 9360, 1935, 375));
        // This covers every push button in the window, not only the two checked above. Each one
        // must have a white face and a caption narrower than the button.
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            QCOMPARE(b->palette().color(QPalette::Button), QColor(255, 255, 255));
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(),
                     qPrintable(b->objectName() + " clips its caption"));
        }
    }

    void escapeAsksToLeaveTheExam_data()
    {
        QTest::addColumn<bool>("specialized");
        QTest::newRow("maaref") << false;
        QTest::newRow("riazi") << true;
    }
    void escapeAsksToLeaveTheExam()
    {
        QFETCH(bool, specialized);
        const QString name = QTest::currentDataTag();
        ExamFixture f;
        if (specialized)
            f.enterSpecializedSection();
        else
            f.enterGeneralSection();
        QVERIFY(f.visible(name));
        f.activate(name);
        // The window named by the row has to be the active one, so the Escape key reaches it.
        QCOMPARE(f.activeWindow(), f.sequencer->existing(windowNamed(name)));
        // The focus sits on a choice box, as after marking an answer.
        auto *box = f.child<QCheckBox>(name, "Check3");
        box->setFocus();
        // Escape on a focused choice box opens the form20 dialog over the subject window. It does
        // not toggle the box and does not end the program.
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(f.visible("form20"));
        QVERIFY(f.visible(name));
        QVERIFY(!box->isChecked());
        QVERIFY(!f.programEnd.ended());
    }

    void endButtonAsksAboutItsSection_data()
    {
        QTest::addColumn<bool>("specialized");
        // An empty value means the section's first window is the target. Otherwise the named
        // button in that first window leads to the target.
        QTest::addColumn<QString>("via"); // subject button that leads there, or ""
        QTest::addColumn<QString>("dialog");
        QTest::newRow("maaref") << false << "" << "exit2";
        QTest::newRow("zaban") << false << "Command4" << "exit2";
        QTest::newRow("riazi") << true << "" << "exit3";
        QTest::newRow("sakhteman") << true << "Command9" << "exit3";
    }
    void endButtonAsksAboutItsSection()
    {
        QFETCH(bool, specialized);
        QFETCH(QString, via);
        QFETCH(QString, dialog);
        const QString name = QTest::currentDataTag();
        ExamFixture f;
        if (specialized) {
            f.enterSpecializedSection();
            // After entering the specialized section the general dialog is still open, so it is
            // dismissed first, before it can hide the result.
            f.click("exit2", "Command3"); // the general dialog, still open, out of the way
        } else {
            f.enterGeneralSection();
        }
        if (!via.isEmpty())
            f.click(specialized ? "riazi" : "maaref", via);
        QVERIFY(f.visible(name));

        // The end button opens only its own section's dialog. It does not open form20, it leaves
        // the window visible, and it does not advance the exam stage.
        f.click(name, "Command2");
        QVERIFY(f.visible(dialog));
        QVERIFY(!f.visible(dialog == "exit2" ? "exit3" : "exit2"));
        QVERIFY(!f.visible("form20"));
        QVERIFY(f.visible(name));
        QCOMPARE(f.sequencer->stage(),
                 specialized ? ExamStage::SpecializedSection : ExamStage::GeneralSection);
    }
};

QTEST_MAIN(TestSubjectWindow)
#include "tst_subjectwindow.moc"
