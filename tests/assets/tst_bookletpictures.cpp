// The generated pictures as the viewer will get them: JPEG coding read from the file's own
// markers, size, density, margins, and the layout report of every booklet; the double-size
// pictures against their 1x pictures.
#include "BookletFormats.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <vector>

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

void verifyJpeg(const QString &path, int width, int height, bool progressive, int dotsPerInch)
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
    QCOMPARE(facts->densityX, dotsPerInch);
    QCOMPARE(facts->densityY, dotsPerInch);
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
    void teacup_data();
    void teacup();
    void doubleSizeKeepsTheLayout_data();
    void doubleSizeKeepsTheLayout();
};

void TestBookletPictures::booklet_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("scale");
    for (const int scale : {1, doubleScale}) {
        for (const BookletFormat &format : bookletFormats())
            QTest::addRow("%s@%dx", format.window, scale) << QString::fromLatin1(format.window) << scale;
    }
}

void TestBookletPictures::booklet()
{
    QFETCH(QString, window);
    QFETCH(int, scale);
    const BookletFormat &format = *findBookletFormat(window);
    const QString base = QStringLiteral(EXAM_PICTURES_DIR "/booklets/") + window;
    const QString picture = QStringLiteral(EXAM_PICTURES_DIR "/booklets/") + pictureFileName(window, scale);
    verifyJpeg(picture, format.width * scale, format.height * scale, scale == 1 && format.progressive,
               pictureDotsPerInch * scale);

    QFile layoutFile(base + ".layout.json");
    QVERIFY(layoutFile.open(QIODevice::ReadOnly));
    const QJsonObject layout = QJsonDocument::fromJson(layoutFile.readAll()).object();
    QCOMPARE(layout["usableHeight"].toInt(), format.usableHeight);
    QCOMPARE(layout["pageWidth"].toInt(), format.visibleWidth);
    QVERIFY(layout["contentRight"].toInt() <= format.visibleWidth);

    // The layout is in 1x pixels; the double-size picture is looked at scaled down.
    QImage image(picture);
    QCOMPARE(image.size(), QSize(format.width, format.height) * scale);
    image = image.scaled(format.width, format.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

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

void TestBookletPictures::teacup_data()
{
    QTest::addColumn<int>("scale");
    for (const int scale : {1, doubleScale})
        QTest::addRow("@%dx", scale) << scale;
}

void TestBookletPictures::teacup()
{
    QFETCH(int, scale);
    const QString path = QStringLiteral(EXAM_PICTURES_DIR "/pictures/") + pictureFileName("teacup", scale);
    verifyJpeg(path, teacupWidth * scale, teacupHeight * scale, false, pictureDotsPerInch * scale);
    const QImage image(path);
    QCOMPARE(image.size(), QSize(teacupWidth, teacupHeight) * scale);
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

void TestBookletPictures::doubleSizeKeepsTheLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    for (const BookletFormat &format : bookletFormats())
        QTest::newRow(format.window) << QString::fromLatin1(format.window) << QStringLiteral("booklets");
    QTest::newRow("teacup") << QStringLiteral("teacup") << QStringLiteral("pictures");
}

// The double-size picture brought down to 1x by averaging each 2x2 block, after moving it
// down by shift of its own pixels (white comes in at the edge).
QImage reduceByTwo(const QImage &twice, int shift)
{
    QImage reduced(twice.width() / 2, twice.height() / 2, QImage::Format_RGB32);
    const auto row = [&](int y) {
        return y >= 0 && y < twice.height() ? reinterpret_cast<const QRgb *>(twice.constScanLine(y)) : nullptr;
    };
    for (int y = 0; y < reduced.height(); ++y) {
        const QRgb *rows[] = {row(2 * y - shift), row(2 * y + 1 - shift)};
        auto *out = reinterpret_cast<QRgb *>(reduced.scanLine(y));
        for (int x = 0; x < reduced.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (const QRgb *line : rows) {
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb c = line ? line[2 * x + dx] : qRgb(255, 255, 255);
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            out[x] = qRgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4);
        }
    }
    return reduced;
}

struct Difference {
    double mean = 0;      // per channel, over the whole picture
    double worstTile = 0; // the same over the worst tile
    QRect worst;
};

// Tiles of the given size at every step of 4 px, so that no fault falls between two tiles.
Difference difference(const QImage &a, const QImage &b, QSize tile)
{
    const int w = a.width();
    const int h = a.height();
    // Sums of the per-pixel difference over every rectangle from the top-left corner.
    std::vector<qint64> sums(static_cast<std::size_t>((w + 1) * (h + 1)), 0);
    const auto at = [&](int x, int y) -> qint64 & { return sums[static_cast<std::size_t>(y * (w + 1) + x)]; };
    for (int y = 0; y < h; ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        qint64 row = 0;
        for (int x = 0; x < w; ++x) {
            row += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
                   std::abs(qBlue(p[x]) - qBlue(q[x]));
            at(x + 1, y + 1) = at(x + 1, y) + row;
        }
    }
    Difference result;
    result.mean = double(at(w, h)) / (3.0 * w * h);
    constexpr int step = 4;
    for (int top = 0; top + tile.height() <= h; top += step) {
        for (int left = 0; left + tile.width() <= w; left += step) {
            const int right = left + tile.width();
            const int bottom = top + tile.height();
            const qint64 sum = at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top);
            const double mean = double(sum) / (3.0 * tile.width() * tile.height());
            if (mean > result.worstTile) {
                result.worstTile = mean;
                result.worst = QRect(left, top, tile.width(), tile.height());
            }
        }
    }
    return result;
}

// Scaled down, the double-size picture is the 1x picture up to antialiasing and JPEG noise, once
// aligned: 1x text sits on whole pixels, so all of it may stand up to a pixel off the finer
// drawing. A line, a word, a question or a figure moved on its own by a pixel or more makes
// some 32x8 tile differ a lot (measured: at most 37 as made, at least 60 with one question
// moved 1 px down, 70 with it moved 1 px sideways).
void TestBookletPictures::doubleSizeKeepsTheLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    const QString dir = QStringLiteral(EXAM_PICTURES_DIR "/") + folder + u'/';
    const QImage single = QImage(dir + pictureFileName(name, 1)).convertToFormat(QImage::Format_RGB32);
    const QImage twice = QImage(dir + pictureFileName(name, doubleScale)).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!single.isNull() && !twice.isNull());
    QCOMPARE(twice.size(), single.size() * doubleScale);

    const QSize tile(32, 8);
    Difference best;
    int bestShift = 0;
    for (int shift = -2; shift <= 2; ++shift) {
        const Difference d = difference(single, reduceByTwo(twice, shift), tile);
        if (shift == -2 || d.mean < best.mean) {
            best = d;
            bestShift = shift;
        }
    }
    const QString where = QStringLiteral("aligned by %1 px of the 2x picture: mean difference %2, the %3x%4 "
                                         "tile at (%5, %6) differs by %7")
                              .arg(bestShift)
                              .arg(best.mean, 0, 'f', 2)
                              .arg(tile.width())
                              .arg(tile.height())
                              .arg(best.worst.left())
                              .arg(best.worst.top())
                              .arg(best.worstTile, 0, 'f', 2);
    QVERIFY2(best.mean < 7.0, qPrintable(where));
    QVERIFY2(best.worstTile < 48.0, qPrintable(where));
}

QTEST_MAIN(TestBookletPictures)
#include "tst_bookletpictures.moc"
