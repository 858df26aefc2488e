// The generated pictures as the viewer will get them: JPEG coding read from the file's own
// markers, size, density, margins, and the layout report of every booklet.
#include "BookletFormats.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace booklet;

namespace {

struct JpegFacts {
    int frameMarker = 0; // 0xC0 baseline, 0xC2 progressive
    int width = 0;
    int height = 0;
    int precision = 0;
    QList<int> sampling; // per component, 0xHV
    int densityUnit = -1;
    int densityX = 0;
    int densityY = 0;
};

quint16 be16(const QByteArray &bytes, qsizetype at)
{
    return static_cast<quint16>((static_cast<quint8>(bytes[at]) << 8) | static_cast<quint8>(bytes[at + 1]));
}

// Walks the marker segments up to the start of the scan.
std::optional<JpegFacts> readJpegFacts(const QByteArray &bytes)
{
    if (bytes.size() < 4 || be16(bytes, 0) != 0xFFD8)
        return std::nullopt;
    JpegFacts facts;
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<quint8>(bytes[at]) != 0xFF)
            return std::nullopt;
        const int marker = static_cast<quint8>(bytes[at + 1]);
        const int length = be16(bytes, at + 2);
        const qsizetype body = at + 4;
        if (body + length - 2 > bytes.size())
            return std::nullopt;
        if (marker == 0xDA)
            return facts;
        if (marker == 0xE0 && bytes.mid(body, 5) == QByteArray("JFIF\0", 5)) {
            facts.densityUnit = static_cast<quint8>(bytes[body + 7]);
            facts.densityX = be16(bytes, body + 8);
            facts.densityY = be16(bytes, body + 10);
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            facts.frameMarker = marker;
            facts.precision = static_cast<quint8>(bytes[body]);
            facts.height = be16(bytes, body + 1);
            facts.width = be16(bytes, body + 3);
            const int components = static_cast<quint8>(bytes[body + 5]);
            for (int i = 0; i < components; ++i)
                facts.sampling.append(static_cast<quint8>(bytes[body + 6 + 3 * i + 1]));
        }
        at = body + length - 2;
    }
    return std::nullopt;
}

void verifyJpeg(const QString &path, int width, int height, bool progressive)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const auto facts = readJpegFacts(file.readAll());
    QVERIFY2(facts, "not a well-formed JPEG");
    QCOMPARE(facts->frameMarker, progressive ? 0xC2 : 0xC0);
    QCOMPARE(facts->width, width);
    QCOMPARE(facts->height, height);
    QCOMPARE(facts->precision, 8);
    QCOMPARE(facts->sampling, QList<int>({0x22, 0x11, 0x11}));
    QCOMPARE(facts->densityUnit, 1);
    QCOMPARE(facts->densityX, 96);
    QCOMPARE(facts->densityY, 96);
}

// Darkest grey in a rectangle; JPEG noise stays far above text.
int darkest(const QImage &image, const QRect &rect)
{
    int result = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            result = std::min(result, qGray(image.pixel(x, y)));
    return result;
}

} // namespace

class TestBookletPictures : public QObject {
    Q_OBJECT

private slots:
    void booklet_data();
    void booklet();
    void teacup();
};

void TestBookletPictures::booklet_data()
{
    QTest::addColumn<QString>("window");
    for (const BookletFormat &format : bookletFormats())
        QTest::newRow(format.window) << QString::fromLatin1(format.window);
}

void TestBookletPictures::booklet()
{
    QFETCH(QString, window);
    const BookletFormat &format = *findBookletFormat(window);
    const QString base = QStringLiteral(EXAM_PICTURES_DIR "/booklets/") + window;
    verifyJpeg(base + ".jpg", format.width, format.height, format.progressive);

    QFile layoutFile(base + ".layout.json");
    QVERIFY(layoutFile.open(QIODevice::ReadOnly));
    const QJsonObject layout = QJsonDocument::fromJson(layoutFile.readAll()).object();
    QCOMPARE(layout["usableHeight"].toInt(), format.usableHeight);
    QCOMPARE(layout["pageWidth"].toInt(), format.visibleWidth);
    QVERIFY(layout["contentRight"].toInt() <= format.visibleWidth);

    const QImage image(base + ".jpg");
    QCOMPARE(image.size(), QSize(format.width, format.height));

    const QJsonArray questions = layout["questions"].toArray();
    QCOMPARE(questions.size(), format.lastQuestion - format.firstQuestion + 1);
    int previousBottom = 0;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const QJsonObject q = questions[i].toObject();
        const int top = q["top"].toInt();
        const int bottom = q["bottom"].toInt();
        QCOMPARE(q["number"].toInt(), format.firstQuestion + static_cast<int>(i));
        QVERIFY(top >= previousBottom && bottom > top);
        QVERIFY2(darkest(image, QRect(0, top, format.visibleWidth, bottom - top)) < 100,
                 qPrintable(QStringLiteral("question %1 is blank").arg(q["number"].toInt())));
        previousBottom = bottom;
    }
    // Filled down to, but not past, the end of the scroll range.
    QVERIFY(previousBottom < format.usableHeight);
    QVERIFY(previousBottom > format.usableHeight - 20);

    // Nothing where the viewer cuts the picture off.
    if (format.visibleWidth < format.width)
        QVERIFY(darkest(image, QRect(format.visibleWidth, 0, format.width - format.visibleWidth, format.height)) > 200);
    if (format.usableHeight < format.height)
        QVERIFY(darkest(image, QRect(0, format.usableHeight, format.width, format.height - format.usableHeight)) > 200);
}

void TestBookletPictures::teacup()
{
    const QString path = QStringLiteral(EXAM_PICTURES_DIR "/pictures/teacup.jpg");
    verifyJpeg(path, teacupWidth, teacupHeight, false);
    const QImage image(path);
    QCOMPARE(image.size(), QSize(teacupWidth, teacupHeight));
    // A picture in colour with light and shade, not a flat fill.
    int lightest = 0;
    int darkestGrey = 255;
    int maxChroma = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            lightest = std::max(lightest, qGray(c.rgb()));
            darkestGrey = std::min(darkestGrey, qGray(c.rgb()));
            maxChroma = std::max(maxChroma, std::max({c.red(), c.green(), c.blue()}) -
                                                std::min({c.red(), c.green(), c.blue()}));
        }
    }
    QVERIFY(lightest > 230);
    QVERIFY(darkestGrey < 90);
    QVERIFY(maxChroma > 60);
}

QTEST_MAIN(TestBookletPictures)
#include "tst_bookletpictures.moc"
