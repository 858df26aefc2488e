/*
 * Drives the exam as a test would, through real widgets and a virtual clock. Every helper finds
 * its window by name through the one sequencer, and every wait is a `time.advance` rather than
 * real sleeping. The section helpers chain: `enterSpecializedSection` runs `enterGeneralSection`
 * and then `endGeneralAfter(0)`, and each ends on the 3000 ms hand-off. `standaloneSubjectWindow`
 * gives a subject window a run and clock of its own.
 */
#include "ExamFixture.h"

#include "exam/ExamRun.h"

#include "platform/AccessibleFactory.h"

#include "platform/Pictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

void ExamFixture::click(const QString &window, const QString &button)
{
    auto *b = child<QAbstractButton>(window, button);
    // `QVERIFY2` returns from this function when it fails, so a missing or disabled button records
    // a failure and is never clicked.
    QVERIFY2(b, qPrintable(window + "." + button + " not found"));
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(window + "." + button + " not clickable"));
    QTest::mouseClick(b, Qt::LeftButton);
}

void ExamFixture::enterGeneralSection()
{
    click("Form1", "Check1");
    click("Form1", "Command1");
    time.advance(3000);
}

void ExamFixture::enterSpecializedSection()
{
    enterGeneralSection();
    endGeneralAfter(0);
    time.advance(3000);
}

void ExamFixture::endGeneralAfter(qint64 elapsedMs)
{
    time.advance(elapsedMs);
    click("maaref", "Command2");
    click("exit2", "Command1");
}

void ExamFixture::letBuildAhead()
{
    // One window a turn; the bound only keeps a fault from hanging the test.
    for (int turn = 0; turn < 100 && sequencer->isBuildingAhead(); ++turn) {
        // Each turn first waits for pending picture preloads, then lets queued events run. The
        // loop stops once the sequencer no longer builds ahead.
        Pictures::waitForPreloads();
        QCoreApplication::processEvents();
    }
}

ExamFixture::ExamFixture()
{
    // The windows tell screen readers what they are, as in the program.
    AccessibleFactory::install();
    sequencer->start();
}

QWidget *ExamFixture::activeWindow() const
{
    QCoreApplication::processEvents();
    return QApplication::activeWindow();
}

void ExamFixture::activate(const QString &name)
{
    sequencer->window(windowNamed(name))->activateWindow();
    QCoreApplication::processEvents();
}

QWidget *ExamFixture::focusOfActiveWindow() const
{
    QWidget *active = activeWindow();
    if (!active || !active->isVisible())
        return nullptr;
    // With no control focused, keys go to the window itself. A hidden or absent active window
    // yields null, and `pressKey` then sends nothing.
    return active->focusWidget() ? active->focusWidget() : active;
}

void ExamFixture::pressKey(Qt::Key key)
{
    if (QWidget *target = focusOfActiveWindow())
        QTest::keyClick(target, key);
}

void ExamFixture::dragThumb(const QString &window, int value)
{
    auto *bar = child<QScrollBar>(window, "VScroll1");
    // The bar holds the negated signed value.
    bar->setSliderDown(true);
    // Moving the slider between a press and a release makes it a drag, not a set value. A value of
    // 5 puts the slider at -5.
    bar->setSliderPosition(-value);
    bar->setSliderDown(false);
}

void ExamFixture::turnWheel(const QString &window, const QString &control, int delta)
{
    auto *w = child<QWidget>(window, control);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    // The wheel turns vertically by `delta` in angle units at the control's centre, with no pixel
    // delta, and `sendEvent` delivers it at once.
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

namespace {

// Made before the window and gone after it.
struct RunOfItsOwn
{
    ExamRun run;
    VirtualTimeSource time;
};

// `RunOfItsOwn` is the first base, so `run` and `time` are built before `SubjectWindow` takes
// references to them and are destroyed only after it.
class StandaloneSubjectWindow : private RunOfItsOwn, public SubjectWindow
{
public:
    explicit StandaloneSubjectWindow(const Subject &subject)
        : SubjectWindow(subject, run, time)
    {
    }
};

} // namespace

std::unique_ptr<SubjectWindow> standaloneSubjectWindow(const Subject &subject)
{
    return std::make_unique<StandaloneSubjectWindow>(subject);
}
