// Layout rules of the generator on small fixtures: filling the usable height, failing
// loudly on overflow or on lines too wide, option rows, the reading side, and the direction
// of each line with its isolated spans.
#include "BookletFormats.h"
#include "BookletSource.h"
#include "BookletTypesetter.h"
#include "ContentBoxes.h"

#include "platform/PrivateFontconfig.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <functional>

using namespace booklet;

namespace {

// Registers the font file at path with the application and returns its first family name, or an
// empty string when the file cannot be loaded; initTestCase counts an empty string as a failure.
QString family(const char *path)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
    return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
}

// A source for a window with every question given the same stem and options.
QString fixture(const BookletFormat &format, const QString &stem, const QString &options = "@1 a\n@2 b\n@3 c\n@4 d\n")
{
    // Every question gets key 1 and the same stem and options, written as the @q line, then the
    // stem, then the options.
    QString text = QStringLiteral("@booklet %1\n@direction %2\n@size 12\n\n")
                       .arg(QString::fromLatin1(format.window),
                            format.direction == Direction::RightToLeft ? u"rtl" : u"ltr");
    for (int n = format.firstQuestion; n <= format.lastQuestion; ++n)
        text += QStringLiteral("@q %1 1\n%2\n%3\n").arg(n).arg(stem, options);
    return text;
}

// Counts the columns in [left, right) that hold at least one pixel darker than mid grey between
// top and bottom; the break counts each column once.
int darkColumns(const QImage &image, int top, int bottom, int left, int right)
{
    int count = 0;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Where the first glyph of the character at index is drawn, from the layout's glyph runs.
qreal glyphX(const QTextLayout &layout, int index)
{
    // glyphRuns for a single character gives the glyphs drawn for it; -1 marks a missing glyph,
    // and callers check for it.
    const QList<QGlyphRun> runs = layout.glyphRuns(index, 1);
    if (runs.isEmpty() || runs.first().positions().isEmpty()) {
        qWarning("no glyph for character %d", index);
        return -1;
    }
    return runs.first().positions().first().x();
}

// The Unicode isolate controls: left-to-right, right-to-left and first-strong isolates, and the
// pop that closes any of them.
const QChar lri(0x2066);
const QChar rli(0x2067);
const QChar fsi(0x2068);
const QChar pdi(0x2069);

QString withoutIsolates(QString text)
{
    for (const QChar mark : {lri, rli, fsi, pdi})
        text.remove(mark);
    return text;
}

// Paints the box in black on a white image as tall as the box and as wide as asked, so two boxes
// can be compared pixel by pixel.
QImage paintBox(const Box &box, int width)
{
    QImage image(width, box.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    box.paint(painter, 0);
    return image;
}

} // namespace

class TestBookletTypesetter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void seesOnlyTheCarriedFonts();
    void refusesACharacterNoCarriedFontHas();
    void fillsTheUsableHeight();
    void overflowNamesTheQuestion();
    void reportsWhatIsTooWide_data();
    void reportsWhatIsTooWide();
    void reportsWrongQuestions();
    void arrangesOptionsInRows_data();
    void arrangesOptionsInRows();
    void startsAtTheReadingSide_data();
    void startsAtTheReadingSide();
    void takesEachLinesDirection_data();
    void takesEachLinesDirection();
    void isolatedSpanKeepsItsOrder_data();
    void isolatedSpanKeepsItsOrder();
    void isolatesTakeNoRoomAndNoInk_data();
    void isolatesTakeNoRoomAndNoInk();
    void reportsUnclosedIsolates_data();
    void reportsUnclosedIsolates();

private:
    // The source lives in the Run beside the typesetter built from it, and the Run is handed back
    // through a unique_ptr, so the source keeps its address.
    struct Run {
        BookletSource source;
        std::unique_ptr<BookletTypesetter> typesetter;
        bool ok = false;
    };
    std::unique_ptr<Run> typeset(const char *window, const QString &text);
    TypeStyle style(Qt::LayoutDirection direction) const;

    FontFamilies m_fonts;
    QString m_symbols;
};

void TestBookletTypesetter::initTestCase()
{
    // The regular and mono families are the ones the layouts use; the bold face and the bold
    // symbols face are only checked to load.
    m_fonts = FontFamilies{family(EXAM_FONT_REGULAR), family(EXAM_FONT_MONO)};
    QVERIFY(!family(EXAM_FONT_BOLD).isEmpty());
    QVERIFY(!m_fonts.text.isEmpty() && !m_fonts.mono.isEmpty());
    m_symbols = family(EXAM_FONT_SYMBOLS);
    QVERIFY(!m_symbols.isEmpty() && !family(EXAM_FONT_SYMBOLS_BOLD).isEmpty());
}

// Whatever the machine has installed, the layouts can fall back only on the carried fonts.
void TestBookletTypesetter::seesOnlyTheCarriedFonts()
{
    // Qt's generic names (Sans Serif, Monospace) are listed too: each must be a carried face.
    QSet<QString> faces;
    // For each family and style, the raw font with merging off names the face Qt really picks, so
    // a generic name that resolved to a machine font would add that name to the set.
    for (const QString &family : QFontDatabase::families()) {
        for (const QString &style : QFontDatabase::styles(family)) {
            QFont font = QFontDatabase::font(family, style, 12);
            font.setStyleStrategy(QFont::NoFontMerging);
            faces.insert(QRawFont::fromFont(font).familyName());
        }
    }
    // Exactly the three carried families, and nothing else.
    QCOMPARE(faces, QSet<QString>({m_fonts.text, m_fonts.mono, m_symbols}));
}

void TestBookletTypesetter::refusesACharacterNoCarriedFontHas()
{
    const BookletFormat &format = *findBookletFormat("riazi");
    // Greek and arrows come from the carried DejaVu Sans; no carried font has Han characters.
    auto run = typeset("riazi", fixture(format, QStringLiteral("θ → ⊕ ′ ²"), QStringLiteral("@1 a\n@2 中\n@3 c\n@4 d\n")));
    QVERIFY(run);
    QVERIFY(!run->ok);
    const QStringList &errors = run->typesetter->errors();
    QCOMPARE(errors.size(), format.lastQuestion - format.firstQuestion + 1);
    const QString first = errors.first();
    QVERIFY2(first.contains(QStringLiteral("question %1: the character \"中\" (U+4E2D) is in none of the fonts")
                                .arg(format.firstQuestion)),
             qPrintable(first));
}

// Returns null only when parsing fails, with the parser's message as a warning; otherwise ok holds
// the typesetter's verdict, and its errors stay readable through the run.
std::unique_ptr<TestBookletTypesetter::Run> TestBookletTypesetter::typeset(const char *window, const QString &text)
{
    auto run = std::make_unique<Run>();
    ParseResult parsed = parseBooklet(text, QStringLiteral("fixture.txt"));
    if (!parsed.booklet) {
        qWarning("%s", qPrintable(parsed.error));
        return nullptr;
    }
    run->source = std::move(*parsed.booklet);
    // The format is looked up by the window given here, which may differ from the @booklet name in
    // the text; reportsWrongQuestions relies on this.
    run->typesetter = std::make_unique<BookletTypesetter>(*findBookletFormat(QString::fromLatin1(window)), run->source,
                                                          m_fonts, QStringLiteral(EXAM_FIXTURES_DIR));
    run->ok = run->typesetter->typeset();
    return run;
}

TypeStyle TestBookletTypesetter::style(Qt::LayoutDirection direction) const
{
    // A 12 px body, its bold, the mono family at its default size, the given direction and an
    // empty string.
    QFont body(m_fonts.text);
    body.setPixelSize(12);
    QFont bold = body;
    bold.setBold(true);
    return TypeStyle{body, bold, QFont(m_fonts.mono), direction, QString()};
}

void TestBookletTypesetter::fillsTheUsableHeight()
{
    const BookletFormat &format = *findBookletFormat("riazi");
    auto run = typeset("riazi", fixture(format, QStringLiteral("یک سوال کوتاه؟")));
    QVERIFY(run);
    QVERIFY2(run->ok, qPrintable(run->typesetter->errors().join(u'\n')));
    const auto &placements = run->typesetter->placements();
    // The riazi fixture gives fifteen placements; the last question ends exactly at bottomLimit,
    // which lies above usableHeight.
    QCOMPARE(placements.size(), 15);
    QCOMPARE(placements.last().bottom, run->typesetter->bottomLimit());
    QVERIFY(run->typesetter->bottomLimit() < format.usableHeight);

    // Equal questions get equal gaps, give or take the leftover pixel.
    const int firstGap = placements[1].top - placements[0].bottom;
    // More than 12 px between questions shows that the spare height went between the questions.
    QVERIFY(firstGap > 12);
    // Placements come in question order, with no number skipped.
    for (qsizetype i = 1; i < placements.size(); ++i) {
        QCOMPARE(placements[i].number, placements[i - 1].number + 1);
        QVERIFY(qAbs(placements[i].top - placements[i - 1].bottom - firstGap) <= 1);
    }
}

void TestBookletTypesetter::overflowNamesTheQuestion()
{
    const BookletFormat &format = *findBookletFormat("riazi");
    // Sixty words in every stem make the page too tall, so typesetting must fail.
    auto run = typeset("riazi", fixture(format, QString("word ").repeated(60)));
    QVERIFY(run);
    QVERIFY(!run->ok);
    // excess is how far the natural height goes past bottomLimit, and the message must quote it in
    // pixels.
    const int excess = run->typesetter->naturalHeight() - run->typesetter->bottomLimit();
    QVERIFY(excess > 0);
    int culprit = 0;
    // The culprit is the first question whose bottom passes the limit, and it must lie strictly
    // between the first and the last question.
    for (const QuestionPlacement &placement : run->typesetter->placements()) {
        if (placement.bottom > run->typesetter->bottomLimit()) {
            culprit = placement.number;
            break;
        }
    }
    QVERIFY(culprit > 91 && culprit < 105);
    // Worked: a culprit of 95 gives 5 + 7 × 4 = 33, the line of @q 95.
    const QString error = run->typesetter->errors().join(u'\n');
    // Fixture questions take seven lines each, from line 5 on.
    QVERIFY2(error.startsWith(QStringLiteral("fixture.txt:%1: riazi does not fit").arg(5 + 7 * (culprit - 91))),
             qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("(%1 px too tall)").arg(excess)), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("question %1 is the first").arg(culprit)), qPrintable(error));
}

void TestBookletTypesetter::reportsWhatIsTooWide_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("message");
    // The first question's stem starts on line 6 of the fixture.
    QTest::newRow("code line") << "@code\nint x;\nint " + QString(80, u'y') + ";\n@end"
                               << "fixture.txt:8: question 91: code line";
    QTest::newRow("word") << QString(90, u'w') << "fixture.txt:6: question 91: \"www";
    // wide.svg and absent.svg are looked up in EXAM_FIXTURES_DIR, the folder that typeset hands to
    // the typesetter.
    QTest::newRow("figure") << "@figure wide.svg" << "fixture.txt:6: question 91: figure wide.svg is 900 px wide";
    QTest::newRow("missing figure") << "@figure absent.svg" << "fixture.txt:6: question 91: cannot read the figure";
}

void TestBookletTypesetter::reportsWhatIsTooWide()
{
    QFETCH(QString, stem);
    QFETCH(QString, message);
    const BookletFormat &format = *findBookletFormat("riazi");
    QString text = fixture(format, QStringLiteral("کوتاه"));
    text.replace(QStringLiteral("@q 91 1\nکوتاه\n"), QStringLiteral("@q 91 1\n") + stem + u'\n');
    auto run = typeset("riazi", text);
    QVERIFY(run);
    QVERIFY(!run->ok);
    const QString error = run->typesetter->errors().join(u'\n');
    QVERIFY2(error.contains(message), qPrintable(error));
    // A figure that cannot be read has no width, so only the other rows must quote an overflow in
    // px.
    if (!message.contains(QStringLiteral("cannot read")))
        QVERIFY2(error.contains(QStringLiteral("px too wide)")), qPrintable(error));
}

void TestBookletTypesetter::reportsWrongQuestions()
{
    const BookletFormat &format = *findBookletFormat("riazi");
    QString text = fixture(format, QStringLiteral("کوتاه"));
    // Cutting the text before @q 105 drops the last question, which is reported as the range 105
    // to 105.
    auto shortRun = typeset("riazi", text.left(text.indexOf(QStringLiteral("@q 105"))));
    QVERIFY(shortRun && !shortRun->ok);
    QVERIFY(shortRun->typesetter->errors().join(u'\n').contains(QStringLiteral("questions 105 to 105 are missing")));

    // Relabelling the header as sys and ltr while typesetting as riazi must give both a name error
    // and a direction error.
    text.replace(QStringLiteral("@booklet riazi\n@direction rtl"), QStringLiteral("@booklet sys\n@direction ltr"));
    auto wrongRun = typeset("riazi", text);
    QVERIFY(wrongRun && !wrongRun->ok);
    const QString error = wrongRun->typesetter->errors().join(u'\n');
    QVERIFY2(error.contains(QStringLiteral("says @booklet sys but it is the source of riazi")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("riazi must be @direction rtl")), qPrintable(error));
}

void TestBookletTypesetter::arrangesOptionsInRows_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("rows");
    const QString medium = QStringLiteral("an option of middling length");
    const QString longer = QStringLiteral("an option long enough to need more than half of the line, clearly");
    // Four short options share one row, one option of middling length makes two rows, and one
    // option longer than half the line puts every option on its own row.
    QTest::newRow("four short") << QStringList{"a", "b", "c", "d"} << 1;
    QTest::newRow("one medium") << QStringList{"a", "b", "c", medium} << 2;
    QTest::newRow("one long") << QStringList{longer, "b", "c", "d"} << 4;
}

void TestBookletTypesetter::arrangesOptionsInRows()
{
    QFETCH(QStringList, options);
    QFETCH(int, rows);
    const TypeStyle ltr = style(Qt::LeftToRight);
    LayoutErrors errors(QStringLiteral("fixture.txt"));
    const std::array<QString, 4> four{options[0], options[1], options[2], options[3]};
    // Both option sets go into the same 500 px wide column, and the one-letter set gives the
    // height of a single row.
    const int height = optionsBox(four, Column{0, 500}, ltr, 1, errors).height;
    const int oneRow = optionsBox({"a", "b", "c", "d"}, Column{0, 500}, ltr, 1, errors).height;
    QVERIFY(errors.messages().isEmpty());
    // Rows are a line apart, one pixel between them.
    QCOMPARE(height, rows * oneRow + (rows - 1));
}

void TestBookletTypesetter::startsAtTheReadingSide_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("stem");
    QTest::newRow("rtl") << "riazi" << QStringLiteral("کوتاه");
    QTest::newRow("ltr") << "zabant" << QStringLiteral("Short.");
}

void TestBookletTypesetter::startsAtTheReadingSide()
{
    QFETCH(QString, window);
    QFETCH(QString, stem);
    const BookletFormat &format = *findBookletFormat(window);
    // format.window is passed, so the typesetter and the fixture name the same window.
    auto run = typeset(format.window, fixture(format, stem));
    QVERIFY(run && run->ok);
    const QImage image = run->typesetter->render();
    QCOMPARE(image.size(), QSize(format.width, format.height));

    // The first line of the first question: a number and a short stem, all on the reading side.
    const QuestionPlacement first = run->typesetter->placements().first();
    // Dark columns are counted only in the band from the question's top to 17 px below it, in each
    // half of the visible width.
    const int lineBottom = first.top + 17;
    const int middle = format.visibleWidth / 2;
    const int nearSide = format.direction == Direction::RightToLeft
                             ? darkColumns(image, first.top, lineBottom, middle, format.visibleWidth)
                             : darkColumns(image, first.top, lineBottom, 0, middle);
    const int farSide = format.direction == Direction::RightToLeft
                            ? darkColumns(image, first.top, lineBottom, 0, middle)
                            : darkColumns(image, first.top, lineBottom, middle, format.visibleWidth);
    // More than 20 inked columns on the reading half, and none on the other half.
    QVERIFY(nearSide > 20);
    QCOMPARE(farSide, 0);
}

// Lines of a Persian booklet: which way each reads, seen from where its first and last
// characters are drawn.
void TestBookletTypesetter::takesEachLinesDirection_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("Persian sentence") << QStringLiteral("کدام گزینه درست است.") << true;
    QTest::newRow("English line") << QStringLiteral("Which statement is true?") << false;
    // Under a right-to-left paragraph style, lines of digits and arrows and the formula read left
    // to right, while Persian or Arabic-Indic digits and digits with the Arabic comma read right
    // to left.
    QTest::newRow("madar 128 states") << QStringLiteral("00 → 01 → 11 → 10") << false;
    QTest::newRow("madar 130 counts") << QStringLiteral("10، 4، 5") << true;
    QTest::newRow("Persian digits") << QStringLiteral("۱۲۸ ۶۴ ۳۲") << true;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٠ ٢٠ ٣٠") << true;
    QTest::newRow("formula") << QStringLiteral("(A + B)′ = A′B′") << false;
    // An isolated span does not set the line's direction; the words outside it do.
    QTest::newRow("English around an isolated Persian span")
        << QStringLiteral("see %1بخش ۲%2 first").arg(rli, pdi) << false;
    QTest::newRow("Persian around an isolated name") << QStringLiteral("در %1C++%2 چیست").arg(lri, pdi) << true;
}

void TestBookletTypesetter::takesEachLinesDirection()
{
    QFETCH(QString, line);
    QFETCH(bool, rightToLeft);
    const TypeStyle rtl = style(Qt::RightToLeft);
    const WrappedText wrapped = paragraphLayout(line, rtl.body, 500, rtl, false);
    // Each row must fit on one line, so the first and last characters share a baseline and their x
    // order shows the direction.
    QCOMPARE(wrapped.layout->lineCount(), 1);
    const qreal first = glyphX(*wrapped.layout, 0);
    const qreal last = glyphX(*wrapped.layout, static_cast<int>(line.size()) - 1);
    QVERIFY(first >= 0 && last >= 0);
    // A line read right to left draws its first character further right: first > last.
    if (rightToLeft)
        QVERIFY2(first > last, qPrintable(QStringLiteral("first at %1, last at %2").arg(first).arg(last)));
    else
        QVERIFY2(first < last, qPrintable(QStringLiteral("first at %1, last at %2").arg(first).arg(last)));
}

// A name held in logical order inside an isolate reads left to right within a Persian line;
// without the isolate the bidi algorithm sends its trailing signs to the far side.
void TestBookletTypesetter::isolatedSpanKeepsItsOrder_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::newRow("C++ in LRI") << QStringLiteral("تفاوت class و struct در %1C++%2 در چیست؟").arg(lri, pdi)
                                << QStringLiteral("C++");
    QTest::newRow("C++ in FSI") << QStringLiteral("متغیر مرجع در %1C++%2 چیست؟").arg(fsi, pdi) << QStringLiteral("C++");
    QTest::newRow("B+ in LRI") << QStringLiteral("در درخت %1B+%2 با بلاک 1024 بایتی").arg(lri, pdi)
                               << QStringLiteral("B+");
}

void TestBookletTypesetter::isolatedSpanKeepsItsOrder()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    const TypeStyle rtl = style(Qt::RightToLeft);
    // Each line is laid out twice, as written and with its isolates removed, and the name is
    // looked up in whichever text was laid out.
    for (const bool isolated : {true, false}) {
        const QString text = isolated ? line : withoutIsolates(line);
        const WrappedText wrapped = paragraphLayout(text, rtl.body, 500, rtl, false);
        const int at = static_cast<int>(text.indexOf(name));
        QList<qreal> xs;
        QString where = QStringLiteral("isolated %1, glyphs at").arg(isolated);
        for (int i = 0; i < name.size(); ++i) {
            xs.append(glyphX(*wrapped.layout, at + i));
            where += u' ' + QString::number(xs.last());
        }
        // A character with no glyph makes the row fail.
        QVERIFY(!xs.contains(-1));
        // adjacent_find with greater_equal finds the first pair that is not strictly increasing,
        // so end() means each glyph lies to the right of the one before.
        if (isolated) // the letter, then each plus further right
            QVERIFY2(std::adjacent_find(xs.begin(), xs.end(), std::greater_equal<>()) == xs.end(), qPrintable(where));
        else
            QVERIFY2(xs.last() < xs.first(), qPrintable(where));
    }
}

// The marks are laid out with no width and draw nothing: where they do not change the order,
// the picture is that of the line without them, and a line that fitted without them still fits
// (wrap 0: at the width of the line without marks).
void TestBookletTypesetter::isolatesTakeNoRoomAndNoInk_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("justify");
    QTest::addColumn<int>("wrap");
    // The same Persian line, with CPU wrapped in an LRI, is used alone and, six times over, as a
    // passage justified at 230 px.
    const QString persian = QStringLiteral("حافظهٔ نهان %1CPU%2 و حافظهٔ اصلی").arg(lri, pdi);
    QTest::newRow("Persian line") << persian << true << false << 0;
    QTest::newRow("English line") << QStringLiteral("%1C++%2 and %1B+%2 trees").arg(lri, pdi) << false << false << 0;
    // Each mark closed right away, then all three nested and closed; without them, only three
    // spaces are left.
    QTest::newRow("every mark") << QStringLiteral("%1%4 %2%4 %3%4 %1%2%3%4%4%4").arg(lri, rli, fsi, pdi) << true
                                << false << 0;
    QTest::newRow("justified passage") << QStringList(6, persian).join(u' ') << true << true << 230;
}

void TestBookletTypesetter::isolatesTakeNoRoomAndNoInk()
{
    QFETCH(QString, line);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, justify);
    QFETCH(int, wrap);
    const TypeStyle typeStyle = style(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QString bare = withoutIsolates(line);
    // The widest line at 500 px must be the same with and without the marks, so the marks add no
    // width.
    const int width = paragraphLayout(bare, typeStyle.body, 500, typeStyle, false).widest;
    QCOMPARE(paragraphLayout(line, typeStyle.body, 500, typeStyle, false).widest, width);

    LayoutErrors errors(QStringLiteral("fixture.txt"));
    // Wrap 0 takes the width of the bare line, at least 1 px so a line of nothing but spaces still
    // gets a column; wrap 230 makes the passage break into several lines.
    const Column column{0, wrap > 0 ? wrap : std::max(width, 1)};
    const Box marked = textBox(line, typeStyle.body, column, typeStyle, justify, 1, errors);
    const Box plain = textBox(bare, typeStyle.body, column, typeStyle, justify, 1, errors);
    QVERIFY2(errors.messages().isEmpty(), qPrintable(errors.messages().join(u'\n')));
    // Equal heights show that the marks changed no line break.
    QCOMPARE(marked.height, plain.height);
    if (wrap > 0) // several justified lines, not one
        QVERIFY(plain.height >= 3 * paragraphLayout(QStringLiteral("و"), typeStyle.body, 500, typeStyle, false).height);
    // The extra 20 px would catch ink past the column's edge in either picture; identical images
    // show that the marks drew nothing and moved nothing.
    const QImage image = paintBox(marked, column.width + 20);
    QVERIFY(image == paintBox(plain, column.width + 20));
}

void TestBookletTypesetter::reportsUnclosedIsolates_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("left open") << QStringLiteral("در %1C++ چیست").arg(lri) << "never closed by a PDI";
    QTest::newRow("stray PDI") << QStringLiteral("در C++%1 چیست").arg(pdi) << "a PDI (U+2069) closes no isolate";
    // A PDI before its LRI closes nothing; isolates nested and closed in order are valid and
    // expect no message.
    QTest::newRow("closed in the wrong order") << QStringLiteral("%2a %1b").arg(lri, pdi) << "closes no isolate";
    QTest::newRow("nested") << QStringLiteral("%1a %2ب%3 c%3").arg(lri, rli, pdi) << QString();
}

void TestBookletTypesetter::reportsUnclosedIsolates()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    const TypeStyle rtl = style(Qt::RightToLeft);
    LayoutErrors errors(QStringLiteral("fixture.txt"));
    // The 7 is the line number that the error must begin with, as fixture.txt:7.
    textBox(line, rtl.body, Column{0, 500}, rtl, false, 7, errors);
    if (message.isEmpty()) {
        QVERIFY2(errors.messages().isEmpty(), qPrintable(errors.messages().join(u'\n')));
    } else {
        // A faulty line must give exactly one message.
        QCOMPARE(errors.messages().size(), 1);
        const QString error = errors.messages().first();
        QVERIFY2(error.startsWith(QStringLiteral("fixture.txt:7: \"")) && error.contains(message), qPrintable(error));
    }
}

// main installs the private fontconfig before the QGuiApplication exists and exits with 1 when
// that fails, so no test runs with the machine's fonts.
int main(int argc, char *argv[])
{
    // As in the generator: the machine's fonts stay out of every layout.
    if (!installPrivateFontconfig())
        return 1;
    QGuiApplication app(argc, argv);
    TestBookletTypesetter test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_booklettypesetter.moc"
