#include "platform/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace {

// What the frame header and the JFIF header of a JPEG file declare.
struct JpegHeader
{
    int frameMarker = 0; // 0xC0 baseline, 0xC2 progressive, ...
    int precision = 0;
    int width = 0;
    int height = 0;
    QList<int> sampling; // horizontal * 16 + vertical, one per component
    int densityUnits = -1;
    int xDensity = 0;
    int yDensity = 0;
};

// Walks the marker segments up to the first scan.
JpegHeader readHeader(const QByteArray &b)
{
    JpegHeader h;
    const auto u8 = [&](qsizetype i) { return i < b.size() ? int(uchar(b[i])) : -1; };
    const auto u16 = [&](qsizetype i) { return u8(i) < 0 || u8(i + 1) < 0 ? -1 : u8(i) << 8 | u8(i + 1); };
    if (u8(0) != 0xFF || u8(1) != 0xD8)
        return h;
    qsizetype i = 2;
    while (u8(i) == 0xFF) {
        const int marker = u8(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        const int length = u16(i + 2);
        if (marker == 0xDA || length < 2)
            break;
        const qsizetype body = i + 4;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                           && marker != 0xCC;
        if (frame && h.frameMarker == 0) {
            h.frameMarker = marker;
            h.precision = u8(body);
            h.height = u16(body + 1);
            h.width = u16(body + 3);
            for (int c = 0; c < u8(body + 5); ++c)
                h.sampling << u8(body + 6 + 3 * c + 1);
        } else if (marker == 0xE0 && b.mid(body, 5) == QByteArray("JFIF", 5)) {
            h.densityUnits = u8(body + 7);
            h.xDensity = u16(body + 8);
            h.yDensity = u16(body + 10);
        }
        i += 2 + length;
    }
    return h;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    // Run a second time by ctest on a screen of device pixel ratio 2 (see CMakeLists.txt).
    void initTestCase()
    {
        const QByteArray expected = qgetenv("EXAM_EXPECT_DEVICE_PIXEL_RATIO");
        if (!expected.isEmpty())
            QCOMPARE(qApp->devicePixelRatio(), expected.toDouble());
    }

    // Each picture at its own size and at double size, "<name>@2x.jpg", from the same layout.
    void decodesAtItsStatedSize_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<int>("scale");
        const auto picture = [](const char *name, const QString &path, QSize size, bool progressive) {
            QTest::newRow(name) << path.arg(".jpg") << size << progressive << 1;
            // Double size is always baseline.
            QTest::addRow("%s@2x", name) << path.arg("@2x.jpg") << size * 2 << false << 2;
        };
        const auto booklet = [&](const char *w, int width, int height, bool progressive = false) {
            picture(w, QString(":/booklets/%1%2").arg(w), QSize(width, height), progressive);
        };
        booklet("maaref", 580, 1534, true);
        booklet("Form2", 618, 2125);
        booklet("zaban", 618, 1613);
        booklet("riazi", 611, 904);
        booklet("zabant", 560, 654);
        booklet("madar", 623, 2319);
        booklet("program", 555, 1587);
        booklet("sys", 568, 793);
        booklet("zakhire", 564, 782);
        booklet("sakhteman", 572, 791);
        picture("teacup", ":/pictures/teacup%1", QSize(286, 170), false);
    }
    void decodesAtItsStatedSize()
    {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        QFETCH(bool, progressive);
        QFETCH(int, scale);

        QFile file(resource);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(resource));
        const QByteArray bytes = file.readAll();

        const JpegHeader h = readHeader(bytes);
        QCOMPARE(h.frameMarker, progressive ? 0xC2 : 0xC0);
        QCOMPARE(QSize(h.width, h.height), size);
        QCOMPARE(h.precision, 8);
        // Three components, chroma at half resolution both ways.
        QCOMPARE(h.sampling, (QList<int>{0x22, 0x11, 0x11}));
        QCOMPARE(h.densityUnits, 1); // dots per inch
        QCOMPARE(h.xDensity, 96 * scale);
        QCOMPARE(h.yDensity, 96 * scale);

        // The program's own decoder reads the whole picture, whichever coding.
        QImage image;
        QVERIFY(image.loadFromData(bytes, "JPEG"));
        QCOMPARE(image.size(), size);

        // Loaded by name, as the windows do: each name gives its own file, never the other
        // variant. Qt reads "@2x" in a name as a device pixel ratio of 2, so the double-size
        // picture keeps the 1x picture's logical size.
        const QImage byName(resource);
        QCOMPARE(byName.size(), size);
        QCOMPARE(byName.devicePixelRatio(), qreal(scale));
        QCOMPARE(byName.deviceIndependentSize(), QSizeF(size / scale));
        const QPixmap pixmap(resource);
        QCOMPARE(pixmap.size(), size);
        QCOMPARE(pixmap.devicePixelRatio(), qreal(scale));
    }

    // Decoded ahead on the worker or on the spot, and held grey where it is grey, a picture
    // draws exactly the decoder's pixels.
    void handedOutAsDecoded_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("depth");
        for (const char *w : {"maaref", "Form2", "zaban", "riazi", "zabant", "madar", "program", "sys",
                              "zakhire", "sakhteman"})
            QTest::newRow(w) << QString(":/booklets/%1.jpg").arg(w) << 8;
        QTest::newRow("teacup") << ":/pictures/teacup.jpg" << 32; // in colour
    }
    void handedOutAsDecoded()
    {
        QFETCH(QString, resource);
        QFETCH(int, depth);
        if (qGuiApp->devicePixelRatio() != 1)
            QSKIP("exact pixels are handed out only at scale 1 on an ordinary screen");
        const QImage decoded = QImage(resource).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!decoded.isNull());

        const int waiting = Pictures::preloadedCount();
        Pictures::preload({resource});
        QCOMPARE(Pictures::preloadedCount(), waiting + 1);
        const QPixmap preloaded = Pictures::atLayoutScale(resource);
        QCOMPARE(Pictures::preloadedCount(), waiting); // handed out once
        const QPixmap onTheSpot = Pictures::atLayoutScale(resource);

        for (const QPixmap &pixmap : {preloaded, onTheSpot}) {
            QCOMPARE(pixmap.depth(), depth);
            // Drawn onto a surface of the screen's format, as a window paints it.
            QImage surface(decoded.size(), QImage::Format_RGB32);
            surface.fill(Qt::red);
            QPainter(&surface).drawPixmap(0, 0, pixmap);
            QCOMPARE(surface, decoded);
        }
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
