#include "ExamFixture.h"
#include "exam/ExamRun.h"
#include "exam/ExamCatalogue.h"
#include "platform/AppIcon.h"
#include "platform/Desktop.h"
#include "platform/ExamWindow.h"
#include "platform/Pictures.h"
#include "platform/Publisher.h"
#include "platform/Twips.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>

namespace {

const QStringList allWindows{"Form1",   "Form4",  "Form3",   "maaref",  "Form2",   "zaban", "load1",
                             "recover", "load5",  "timer",   "riazi",   "zabant",  "madar", "program",
                             "sys",     "zakhire", "sakhteman", "load2", "karname", "payan", "form20",
                             "exit2",   "exit3"};

QString focusedName()
{
    const QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(nothing)");
}

} // namespace

// What the program settles with the desktop: the layout scale, where windows stand,
// which pictures suit the screen, Qt's own texts, the platform, and what each window is
// to the window manager and the taskbar.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Twips::setScale(1.0); }

    // Available area in logical pixels, and the screen's pixel ratio.
    void layoutScale_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<qreal>("pixelRatio");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("doubleSize");
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.0 << 1.0 << false;
        QTest::newRow("1024 x 768, 32 px top panel") << QSize(1024, 736) << 1.0 << 736.0 / 742 << false;
        QTest::newRow("1366 x 768") << QSize(1366, 768) << 1.0 << 768.0 / 742 << true;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1.0 << 1080.0 / 742 << true;
        QTest::newRow("2560 x 1440") << QSize(2560, 1440) << 1.0 << 1440.0 / 742 << true;
        // 2560 x 1440 device pixels at ratio 2 are 1280 x 720 logical ones.
        QTest::newRow("ratio 2") << QSize(1280, 720) << 2.0 << 720.0 / 742 << true;
        QTest::newRow("narrow and tall") << QSize(800, 1200) << 1.0 << 800.0 / 1024 << false;
    }

    void layoutScale()
    {
        QFETCH(QSize, available);
        QFETCH(qreal, pixelRatio);
        QFETCH(double, scale);
        QFETCH(bool, doubleSize);

        const double s = Twips::scaleFor(available);
        QCOMPARE(s, scale);
        QCOMPARE(Pictures::wantsDoubleSize(s, pixelRatio), doubleSize);

        // The strip, the subject window and a centred window fit the area whole.
        Twips::setScale(s);
        QCOMPARE(Twips::px(975), qRound(65 * s));
        QCOMPARE(Twips::size(15360, 10155), QSize(qRound(1024 * s), qRound(677 * s)));
        QVERIFY(Twips::px(15360) <= available.width());
        QVERIFY(Twips::px(975) + Twips::px(10155) <= available.height() + 1);
        // Controls that abut in twips abut in pixels at any scale; the sheet frames still overlap.
        QCOMPARE(Twips::rect(0, 0, 15360, 975).bottom() + 1, Twips::rect(0, 975, 15360, 10155).top());
        QVERIFY(Twips::rect(0, 0, 2535, 100).right() >= Twips::rect(2520, 0, 2535, 100).left());
    }

    void scaleOneKeepsEveryPixel()
    {
        QCOMPARE(Twips::scale(), 1.0);
        QCOMPARE(Twips::rect(5760, 960, 8895, 7935), QRect(384, 64, 593, 529));
        QCOMPARE(Twips::px(-24265), -1618);
    }

    void centredByFrame_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("bare screen") << QRect(0, 0, 1024, 768) << QSize(314, 165) << QPoint(355, 301);
        QTest::newRow("with a frame") << QRect(0, 0, 1024, 768) << QSize(316, 186) << QPoint(354, 291);
        QTest::newRow("top panel") << QRect(0, 32, 1024, 736) << QSize(316, 186) << QPoint(354, 307);
        QTest::newRow("left panel") << QRect(48, 0, 1872, 1080) << QSize(980, 714) << QPoint(494, 183);
    }

    void centredByFrame()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, frame);
        QFETCH(QPoint, position);
        QCOMPARE(ExamWindow::centredFramePosition(available, frame), position);
    }

    // The whole layout scales, pictures and fonts with it; scroll values stay in twips.
    void subjectWindowAtAScale()
    {
        Twips::setScale(1.5);
        ExamRun run;
        VirtualTimeSource time;
        SubjectWindow w(*ExamCatalogue::instance().subject("Form2"), run, time);
        QCOMPARE(w.size(), QSize(1536, 1016));
        QCOMPARE(w.findChild<QWidget *>("Frame3")->geometry(), QRect(552, 96, 926, 782));
        QCOMPARE(w.findChild<QLabel *>("Label21")->font().pixelSize(), 24);
        QCOMPARE(w.findChild<QWidget *>("Check1")->size(), QSize(26, 38));

        const QImage exact(":/booklets/Form2.jpg");
        const QPixmap shown = w.findChild<QLabel *>("Picture1")->pixmap();
        QCOMPARE(shown.deviceIndependentSize().toSize(), exact.size() * 1.5);

        auto *bar = w.findChild<QScrollBar *>("VScroll1");
        QCOMPARE(bar->maximum(), 24265);
        QCOMPARE(bar->singleStep(), BookletViewer::smallChange);
        QCOMPARE(bar->pageStep(), BookletViewer::largeChange);
        w.viewer().setValue(-5000);
        QCOMPARE(w.findChild<QWidget *>("Picture1")->y(), -500);
    }

    void exactPicturesAtScaleOne()
    {
        const QImage exact(":/booklets/zabant.jpg");
        ExamRun run;
        VirtualTimeSource time;
        SubjectWindow w(*ExamCatalogue::instance().subject("zabant"), run, time);
        const QImage shown = w.findChild<QLabel *>("Picture1")->pixmap().toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), exact.convertToFormat(QImage::Format_RGB32));
    }

    void doubleSizePath()
    {
        QCOMPARE(Pictures::doubleSizePath(":/booklets/Form2.jpg"), QString(":/booklets/Form2@2x.jpg"));
        QCOMPARE(Pictures::doubleSizePath(":/pictures/teacup.jpg"), QString(":/pictures/teacup@2x.jpg"));
    }

    // The window icon is handed over at every size from 16 to 256 pixels, each once, each
    // drawn at its own size.
    void iconSizes()
    {
        const QIcon icon = AppIcon::icon();
        QList<int> sides;
        for (const QSize &size : icon.availableSizes()) {
            const QPixmap pixmap = icon.pixmap(size);
            QCOMPARE(pixmap.size(), size);
            sides.append(size.width());
        }
        QCOMPARE(sides, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
        QCOMPARE(sides, AppIcon::sizesInPixels());
        // Different pictures, not one scaled: the strokes stay the same width in pixels.
        QVERIFY(icon.pixmap(16).toImage() != icon.pixmap(32).toImage().scaled(16, 16));
    }

    // A window moved by anything but the flow (a drag with Alt held, a keyboard move, a
    // script) is back where the flow put it at once; a dialog stands centred on the layout.
    void windowsStayInPlace_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("strip") << "Form3";
        QTest::newRow("subject window") << "maaref";
    }
    void windowsStayInPlace()
    {
        QFETCH(QString, window);
        ExamFixture f;
        f.enterGeneralSection();
        ExamWindow *w = f.sequencer->window(windowNamed(window));
        const QPoint home = w->pos();
        QCOMPARE(home.x(), ExamWindow::availableArea().left());
        w->move(home + QPoint(40, 120));
        QCOMPARE(w->pos(), home);
    }

    void dialogCentredOnTheLayout()
    {
        ExamFixture f;
        f.enterGeneralSection();
        f.click("maaref", "Command1");
        ExamWindow *dialog = f.sequencer->window(WindowId::form20);
        QVERIFY(dialog->isVisible());
        const QRect layout = ExamWindow::layoutArea();
        QCOMPARE(layout.topLeft(), ExamWindow::availableArea().topLeft());
        QCOMPARE(layout.size(), Twips::size(15360, 11130));
        QCOMPARE(dialog->frameGeometry().topLeft(), ExamWindow::centredFramePosition(layout, dialog->frameGeometry().size()));
        QCOMPARE(f.sequencer->window(WindowId::Form4)->frameGeometry().topLeft(),
                 ExamWindow::centredFramePosition(ExamWindow::availableArea(), f.sequencer->window(WindowId::Form4)->frameGeometry().size()));
    }

    void qtTextsInPersian_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("text");
        QTest::newRow("scroll bar menu") << "QScrollBar" << "Scroll here";
        QTest::newRow("scroll bar menu, bottom") << "QScrollBar" << "Bottom";
        QTest::newRow("text box menu") << "QLineEdit" << "Select All";
    }

    void qtTextsInPersian()
    {
        QFETCH(QString, context);
        QFETCH(QString, text);
        static const bool installed = Desktop::installQtTranslations(*qApp);
        QVERIFY2(installed, "Qt's Persian translations (qt6-translations-l10n) are not installed");
        const QString translated = QCoreApplication::translate(qPrintable(context), qPrintable(text));
        QVERIFY2(translated != text, qPrintable(translated));
        const bool persian = std::any_of(translated.begin(), translated.end(), [](QChar c) {
            return c.script() == QChar::Script_Arabic;
        });
        QVERIFY2(persian, qPrintable(translated));
    }

    // Only the window the candidate works in has a taskbar entry; every window carries the
    // program's icon.
    void roles_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Desktop::Role>("role");
        QTest::addColumn<bool>("entry");
        using R = Desktop::Role;
        const auto row = [](const QString &w, R role, bool entry) { QTest::newRow(qPrintable(w)) << w << role << entry; };
        row("Form1", R::Work, true);
        for (const char *w : {"Form4", "load1", "load5", "load2"})
            row(w, R::Underneath, false);
        for (const char *w : {"Form3", "timer"})
            row(w, R::Strip, false);
        for (const Subject &subject : ExamCatalogue::instance().subjects())
            row(subject.name(), R::Work, true);
        for (const char *w : {"recover", "karname", "payan"})
            row(w, R::Work, true);
        for (const char *w : {"form20", "exit2", "exit3"})
            row(w, R::Dialog, false);
    }
    void roles()
    {
        QFETCH(QString, window);
        QFETCH(Desktop::Role, role);
        QFETCH(bool, entry);
        ExamFixture f;
        const ExamWindow *w = f.sequencer->window(windowNamed(window));
        QCOMPARE(w->role(), role);
        QCOMPARE(Desktop::hasTaskbarEntry(w->role()), entry);
        QCOMPARE(w->windowIcon().pixmap(32).toImage(), AppIcon::icon().pixmap(32).toImage());
        // The strip and the subject windows abut: shaped to their rectangles, they get no
        // compositor shadow over each other. The headless platform has no shapes, and a mask
        // there would only fill the log with its warning.
        const bool frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint);
        const bool shapes = QGuiApplication::platformName() != QLatin1String("offscreen");
        QCOMPARE(w->mask(), frameless && shapes ? QRegion(w->rect()) : QRegion());
    }

    // Each window's own title, as the desktop shows it once the flow shows the window: never
    // the publisher's address, which every window shows inside it.
    void titles_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        const auto row = [](const QString &w, const QString &title) { QTest::newRow(qPrintable(w)) << w << title; };
        row("Form1", QStringLiteral("آزمون آزمايشي کارداني به کارشناسي ناپيوسته نرم افزار"));
        row("Form4", QStringLiteral("سوالات آزمون عمومي در حال آماده سازي است"));
        row("load1", QStringLiteral("سوالات آزمون تخصصي در حال آماده سازي است"));
        row("load5", QStringLiteral("سوالات آزمون تخصصي در حال آماده سازي است"));
        row("load2", QStringLiteral("کارنامه شما در حال آماده سازي است"));
        row("Form3", QStringLiteral("زمان باقيمانده آزمون عمومي"));
        row("timer", QStringLiteral("زمان باقيمانده آزمون تخصصي"));
        row("maaref", QStringLiteral("معارف اسلامي"));
        row("sakhteman", ExamCatalogue::instance().subject("sakhteman")->title);
        row("recover", QStringLiteral("زمان استراحت"));
        row("form20", QStringLiteral("آيا شما واقعا قصد خروج از آزمون را داريد؟"));
        row("exit2", QStringLiteral("آيا آزمون عمومي شما به پايان رسيد؟"));
        row("exit3", QStringLiteral("آيا آزمون تخصصي شما به پايان رسيد؟"));
        row("karname", QStringLiteral("نمرات خام به دست آمده"));
        row("payan", QStringLiteral("پايان آزمون"));
    }
    void titles()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        ExamFixture f;
        ExamWindow *w = f.sequencer->window(windowNamed(window));
        w->showExam();
        QCOMPARE(w->windowTitle(), title);
    }

    // Windows that can be on screen together tell themselves apart (KWin numbers equal
    // titles: "www.example.com <2>").
    void titlesDiffer()
    {
        ExamFixture f;
        QHash<QString, QString> seen;
        for (const QString &name : allWindows) {
            ExamWindow *w = f.sequencer->window(windowNamed(name));
            w->showExam();
            QVERIFY2(w->windowTitle() != publisherAddress(), qPrintable(name));
            // load1 and load5 never show together: one of them follows the general section.
            const QString other = seen.value(w->windowTitle());
            const bool loadScreens = (QSet<QString>{other, name} == QSet<QString>{"load1", "load5"});
            QVERIFY2(other.isEmpty() || loadScreens, qPrintable(name + " and " + other));
            seen.insert(w->windowTitle(), name);
        }
    }

    // The clock strip holds no control: it never takes the keyboard, at a section's start nor
    // when something makes it active, and the candidate's keys go on reaching the sheet below.
    void stripNeverHasTheKeyboard_data()
    {
        QTest::addColumn<bool>("specialized");
        QTest::newRow("Form3") << false;
        QTest::newRow("timer") << true;
    }
    void stripNeverHasTheKeyboard()
    {
        QFETCH(bool, specialized);
        ExamFixture f;
        if (specialized)
            f.enterSpecializedSection();
        else
            f.enterGeneralSection();
        const QString strip = specialized ? "timer" : "Form3";
        const QString subject = specialized ? "riazi" : "maaref";
        QWidget *w = f.sequencer->window(windowNamed(strip));
        QVERIFY(w->isVisible());
        QVERIFY(w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);

        QCOMPARE(f.activeWindow(), f.sequencer->existing(windowNamed(subject)));
        QCOMPARE(focusedName(), QString("Check1"));
        f.pressKey(Qt::Key_Down);
        f.pressKey(Qt::Key_Space);
        QVERIFY(f.child<QAbstractButton>(subject, "Check5")->isChecked());

        // A window manager that activates it all the same gets the sheet back at once.
        w->activateWindow();
        QCOMPARE(f.activeWindow(), f.sequencer->existing(windowNamed(subject)));
        QCOMPARE(focusedName(), QString("Check5"));
    }

    // A window left underneath that the desktop brings forward all the same (a switcher, a
    // pager) hands the keyboard back to the window the flow put on top.
    void underneathHandsBack_data()
    {
        QTest::addColumn<bool>("specialized");
        QTest::addColumn<QString>("underneath");
        QTest::newRow("Form4") << false << "Form4";
        QTest::newRow("exit2 after Yes") << true << "exit2";
        QTest::newRow("load5") << true << "load5";
    }
    void underneathHandsBack()
    {
        QFETCH(bool, specialized);
        QFETCH(QString, underneath);
        ExamFixture f;
        if (specialized)
            f.enterSpecializedSection();
        else
            f.enterGeneralSection();
        const QString top = specialized ? "riazi" : "maaref";
        QVERIFY(f.visible(underneath));
        QVERIFY(!Desktop::hasTaskbarEntry(f.sequencer->existing(windowNamed(underneath))->role()));
        f.sequencer->existing(windowNamed(underneath))->activateWindow();
        QCOMPARE(f.activeWindow(), f.sequencer->existing(windowNamed(top)));
        QCOMPARE(focusedName(), QString("Check1"));
    }

    // No is the default button, with its focus mark from every opening, however the last
    // opening ended; Enter presses it.
    void dialogDefaultButton_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("button"); // what opens it
        QTest::newRow("form20") << "form20" << "maaref" << "Command1";
        QTest::newRow("exit2") << "exit2" << "maaref" << "Command2";
        QTest::newRow("exit3") << "exit3" << "riazi" << "Command2";
    }
    void dialogDefaultButton()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, subject);
        QFETCH(QString, button);
        ExamFixture f;
        if (subject == "riazi")
            f.enterSpecializedSection();
        else
            f.enterGeneralSection();
        auto *no = f.child<QPushButton>(dialog, "Command3");
        auto *yes = f.child<QPushButton>(dialog, "Command1");
        QVERIFY(no->isDefault());
        QVERIFY(!yes->isDefault());
        for (int opening = 0; opening < 2; ++opening) {
            f.click(subject, button);
            QWidget *d = f.sequencer->existing(windowNamed(dialog));
            QCOMPARE(f.activeWindow(), d);
            QVERIFY(no->hasFocus());
            QVERIFY2(d->testAttribute(Qt::WA_KeyboardFocusChange), "no focus mark until a key is used");
            // A click on the dialog's background takes the mark away; Tab moves to Yes.
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
            f.pressKey(Qt::Key_Tab);
            QVERIFY(yes->hasFocus());
            // Closed through the frame, then opened again: the mark is back on No.
            d->close();
            QVERIFY(!d->isVisible());
            QCOMPARE(f.activeWindow(), f.sequencer->existing(windowNamed(subject)));
        }
        f.click(subject, button);
        f.pressKey(Qt::Key_Return);
        QVERIFY(!f.visible(dialog));
        QVERIFY(f.visible(subject));
        QVERIFY(!f.programEnd.ended());
    }

    // After a dialog closes, however it closes, the subject window it was opened from has the
    // keyboard, in its sheet: not on the button that opened the dialog.
    void keyboardBackAfterDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("closing");
        QTest::newRow("form20 No") << "form20" << "maaref" << "Command1" << "No";
        QTest::newRow("form20 frame") << "form20" << "maaref" << "Command1" << "frame";
        QTest::newRow("exit2 Enter") << "exit2" << "maaref" << "Command2" << "Enter";
        QTest::newRow("exit3 No") << "exit3" << "riazi" << "Command2" << "No";
        QTest::newRow("form20 in Form2") << "form20" << "Form2" << "Command1" << "Enter";
    }
    void keyboardBackAfterDialog()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, subject);
        QFETCH(QString, opener);
        QFETCH(QString, closing);
        ExamFixture f;
        if (subject == "riazi")
            f.enterSpecializedSection();
        else
            f.enterGeneralSection();
        if (subject == "Form2")
            f.click("maaref", "Command3");
        QCOMPARE(f.activeWindow(), f.sequencer->existing(windowNamed(subject)));
        f.pressKey(Qt::Key_Down); // the sheet remembers question 2
        f.click(subject, opener);
        QCOMPARE(f.activeWindow(), f.sequencer->existing(windowNamed(dialog)));
        if (closing == "No")
            f.click(dialog, "Command3");
        else if (closing == "Enter")
            f.pressKey(Qt::Key_Return);
        else
            f.sequencer->existing(windowNamed(dialog))->close();
        QVERIFY(!f.visible(dialog));
        QCOMPARE(f.activeWindow(), f.sequencer->existing(windowNamed(subject)));
        QCOMPARE(focusedName(), QString("Check5"));
    }

    // Minimised, maximised or full screen by a window manager that offers it whatever the
    // window asks: the window goes back to what the flow showed.
    void windowStaysAsShown_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("minimised") << Qt::WindowMinimized;
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }
    void windowStaysAsShown()
    {
        QFETCH(Qt::WindowState, state);
        ExamFixture f;
        f.enterGeneralSection();
        QWidget *w = f.sequencer->existing(WindowId::maaref);
        const QRect before = w->geometry();
        w->setWindowState(state);
        QTRY_COMPARE(w->windowState() & ~Qt::WindowActive, Qt::WindowStates());
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), before);
        QCOMPARE(f.activeWindow(), w);
    }

    void x11UnlessChosen()
    {
        const QByteArray before = qgetenv("QT_QPA_PLATFORM");
        qunsetenv("QT_QPA_PLATFORM");
        Desktop::preferX11();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb;wayland"));
        qputenv("QT_QPA_PLATFORM", "wayland");
        Desktop::preferX11();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
        qputenv("QT_QPA_PLATFORM", before);
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
