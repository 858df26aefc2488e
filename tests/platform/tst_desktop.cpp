#include "exam/ExamCatalogue.h"
#include "platform/Desktop.h"
#include "platform/ExamWindow.h"
#include "platform/Pictures.h"
#include "platform/Twips.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

// What the program settles with the desktop: the layout scale, where windows stand,
// which pictures suit the screen, Qt's own texts and the platform.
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
        SubjectWindow w(*ExamCatalogue::instance().subject("Form2"));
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
        SubjectWindow w(*ExamCatalogue::instance().subject("zabant"));
        const QImage shown = w.findChild<QLabel *>("Picture1")->pixmap().toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), exact.convertToFormat(QImage::Format_RGB32));
    }

    void doubleSizePath()
    {
        QCOMPARE(Pictures::doubleSizePath(":/booklets/Form2.jpg"), QString(":/booklets/Form2@2x.jpg"));
        QCOMPARE(Pictures::doubleSizePath(":/pictures/teacup.jpg"), QString(":/pictures/teacup@2x.jpg"));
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
