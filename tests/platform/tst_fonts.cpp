#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QTest>

// The bundled font is registered only once the worker that reads the system's font
// configuration has finished: fontconfig is never read and written from two threads at once.
class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void registeringWaitsForTheWorker()
    {
        Fonts::prepareInBackground();
        Fonts::load();
        QVERIFY(!Fonts::isPreparing());
        QVERIFY(!Fonts::family().isEmpty());
        QVERIFY(QFontDatabase::families().contains(Fonts::family()));
        // A second start after the first has been waited for changes nothing.
        Fonts::prepareInBackground();
        Fonts::load();
        QVERIFY(!Fonts::isPreparing());
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
