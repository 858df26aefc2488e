#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

// The application here starts with the machine's fonts, as in every test: loading the carried
// fonts drops them, so no window can fall back on a font the machine happens to have.
class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheCarriedFontsRemain()
    {
        Fonts::load();
        QCOMPARE(Fonts::family(), QStringLiteral("Vazirmatn"));
        QStringList families = QFontDatabase::families();
        families.sort();
        QCOMPARE(families, QStringList({"DejaVu Sans", "Vazirmatn"}));
        QVERIFY(QFontDatabase::styles("Vazirmatn").contains("Bold"));
        // A second call changes nothing.
        Fonts::load();
        QCOMPARE(QFontDatabase::families().size(), 2);
    }

    // Persian and Latin in Vazirmatn; the arrows, operators and Greek letters it lacks in the
    // carried DejaVu Sans, in regular and bold.
    void eachCharacterComesFromACarriedFace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("family");
        QTest::newRow("Persian") << QStringLiteral("حافظه") << false << "Vazirmatn";
        QTest::newRow("Latin") << QStringLiteral("class") << false << "Vazirmatn";
        QTest::newRow("arrow") << QStringLiteral("→") << false << "DejaVu Sans";
        QTest::newRow("bold theta") << QStringLiteral("Θ") << true << "DejaVu Sans";
        QTest::newRow("exclusive or") << QStringLiteral("⊕") << false << "DejaVu Sans";
    }

    void eachCharacterComesFromACarriedFace()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(QString, family);
        QTextLayout layout(text, Fonts::exam(9.75, bold));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().rawFont().familyName(), family);
        QCOMPARE(runs.first().rawFont().weight() >= QFont::Bold, bold);
        QVERIFY(!runs.first().glyphIndexes().contains(0));
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
