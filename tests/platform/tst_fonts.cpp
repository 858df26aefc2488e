#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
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
        // Besides Qt's generic names (Sans Serif, Monospace), only the carried families, and
        // each face behind any name a carried one.
        const QStringList generic{"Monospace", "Sans Serif", "Serif"};
        QStringList families = QFontDatabase::families();
        QSet<QString> faces;
        for (const QString &family : std::as_const(families)) {
            for (const QString &style : QFontDatabase::styles(family)) {
                QFont font = QFontDatabase::font(family, style, 12);
                font.setStyleStrategy(QFont::NoFontMerging);
                faces.insert(QRawFont::fromFont(font).familyName());
            }
        }
        QCOMPARE(faces, QSet<QString>({"DejaVu Sans", "Vazirmatn"}));
        families.removeIf([&generic](const QString &family) { return generic.contains(family); });
        families.sort();
        QCOMPARE(families, QStringList({"DejaVu Sans", "Vazirmatn"}));
        QVERIFY(QFontDatabase::styles("Vazirmatn").contains("Bold"));
        // A second call changes nothing.
        Fonts::load();
        QCOMPARE(QFontDatabase::families().size(), families.size() + generic.size());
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
