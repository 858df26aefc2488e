// Layout rules of the generator on small fixtures: filling the usable height, failing
// loudly on overflow or on lines too wide, option rows, and the reading side.
#include "BookletFormats.h"
#include "BookletSource.h"
#include "BookletTypesetter.h"
#include "ContentBoxes.h"

#include <QFontDatabase>
#include <QTest>

using namespace booklet;

namespace {

QString family(const char *path)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
    return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
}

// A source for a window with every question given the same stem and options.
QString fixture(const BookletFormat &format, const QString &stem, const QString &options = "@1 a\n@2 b\n@3 c\n@4 d\n")
{
    QString text = QStringLiteral("@booklet %1\n@direction %2\n@size 12\n\n")
                       .arg(QString::fromLatin1(format.window),
                            format.direction == Direction::RightToLeft ? u"rtl" : u"ltr");
    for (int n = format.firstQuestion; n <= format.lastQuestion; ++n)
        text += QStringLiteral("@q %1 1\n%2\n%3\n").arg(n).arg(stem, options);
    return text;
}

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

} // namespace

class TestBookletTypesetter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fillsTheUsableHeight();
    void overflowNamesTheQuestion();
    void reportsWhatIsTooWide_data();
    void reportsWhatIsTooWide();
    void reportsWrongQuestions();
    void arrangesOptionsInRows_data();
    void arrangesOptionsInRows();
    void startsAtTheReadingSide_data();
    void startsAtTheReadingSide();

private:
    struct Run {
        BookletSource source;
        std::unique_ptr<BookletTypesetter> typesetter;
        bool ok = false;
    };
    std::unique_ptr<Run> typeset(const char *window, const QString &text);

    FontFamilies m_fonts;
};

void TestBookletTypesetter::initTestCase()
{
    m_fonts = FontFamilies{family(EXAM_FONT_REGULAR), family(EXAM_FONT_MONO)};
    QVERIFY(!family(EXAM_FONT_BOLD).isEmpty());
    QVERIFY(!m_fonts.text.isEmpty() && !m_fonts.mono.isEmpty());
}

std::unique_ptr<TestBookletTypesetter::Run> TestBookletTypesetter::typeset(const char *window, const QString &text)
{
    auto run = std::make_unique<Run>();
    ParseResult parsed = parseBooklet(text, QStringLiteral("fixture.txt"));
    if (!parsed.booklet) {
        qWarning("%s", qPrintable(parsed.error));
        return nullptr;
    }
    run->source = std::move(*parsed.booklet);
    run->typesetter = std::make_unique<BookletTypesetter>(*findBookletFormat(QString::fromLatin1(window)), run->source,
                                                          m_fonts, QStringLiteral(EXAM_FIXTURES_DIR));
    run->ok = run->typesetter->typeset();
    return run;
}

void TestBookletTypesetter::fillsTheUsableHeight()
{
    const BookletFormat &format = *findBookletFormat("riazi");
    auto run = typeset("riazi", fixture(format, QStringLiteral("یک سوال کوتاه؟")));
    QVERIFY(run);
    QVERIFY2(run->ok, qPrintable(run->typesetter->errors().join(u'\n')));
    const auto &placements = run->typesetter->placements();
    QCOMPARE(placements.size(), 15);
    QCOMPARE(placements.last().bottom, run->typesetter->bottomLimit());
    QVERIFY(run->typesetter->bottomLimit() < format.usableHeight);

    // Equal questions get equal gaps, give or take the leftover pixel.
    const int firstGap = placements[1].top - placements[0].bottom;
    QVERIFY(firstGap > 12);
    for (qsizetype i = 1; i < placements.size(); ++i) {
        QCOMPARE(placements[i].number, placements[i - 1].number + 1);
        QVERIFY(qAbs(placements[i].top - placements[i - 1].bottom - firstGap) <= 1);
    }
}

void TestBookletTypesetter::overflowNamesTheQuestion()
{
    const BookletFormat &format = *findBookletFormat("riazi");
    auto run = typeset("riazi", fixture(format, QString("word ").repeated(60)));
    QVERIFY(run);
    QVERIFY(!run->ok);
    const int excess = run->typesetter->naturalHeight() - run->typesetter->bottomLimit();
    QVERIFY(excess > 0);
    int culprit = 0;
    for (const QuestionPlacement &placement : run->typesetter->placements()) {
        if (placement.bottom > run->typesetter->bottomLimit()) {
            culprit = placement.number;
            break;
        }
    }
    QVERIFY(culprit > 91 && culprit < 105);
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
    if (!message.contains(QStringLiteral("cannot read")))
        QVERIFY2(error.contains(QStringLiteral("px too wide)")), qPrintable(error));
}

void TestBookletTypesetter::reportsWrongQuestions()
{
    const BookletFormat &format = *findBookletFormat("riazi");
    QString text = fixture(format, QStringLiteral("کوتاه"));
    auto shortRun = typeset("riazi", text.left(text.indexOf(QStringLiteral("@q 105"))));
    QVERIFY(shortRun && !shortRun->ok);
    QVERIFY(shortRun->typesetter->errors().join(u'\n').contains(QStringLiteral("questions 105 to 105 are missing")));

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
    QTest::newRow("four short") << QStringList{"a", "b", "c", "d"} << 1;
    QTest::newRow("one medium") << QStringList{"a", "b", "c", medium} << 2;
    QTest::newRow("one long") << QStringList{longer, "b", "c", "d"} << 4;
}

void TestBookletTypesetter::arrangesOptionsInRows()
{
    QFETCH(QStringList, options);
    QFETCH(int, rows);
    QFont body(m_fonts.text);
    body.setPixelSize(12);
    QFont bold = body;
    bold.setBold(true);
    const TypeStyle style{body, bold, QFont(m_fonts.mono), Qt::LeftToRight, QString()};
    LayoutErrors errors(QStringLiteral("fixture.txt"));
    const std::array<QString, 4> four{options[0], options[1], options[2], options[3]};
    const int height = optionsBox(four, Column{0, 500}, style, 1, errors).height;
    const int oneRow = optionsBox({"a", "b", "c", "d"}, Column{0, 500}, style, 1, errors).height;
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
    auto run = typeset(format.window, fixture(format, stem));
    QVERIFY(run && run->ok);
    const QImage image = run->typesetter->render();
    QCOMPARE(image.size(), QSize(format.width, format.height));

    // The first line of the first question: a number and a short stem, all on the reading side.
    const QuestionPlacement first = run->typesetter->placements().first();
    const int lineBottom = first.top + 17;
    const int middle = format.visibleWidth / 2;
    const int nearSide = format.direction == Direction::RightToLeft
                             ? darkColumns(image, first.top, lineBottom, middle, format.visibleWidth)
                             : darkColumns(image, first.top, lineBottom, 0, middle);
    const int farSide = format.direction == Direction::RightToLeft
                            ? darkColumns(image, first.top, lineBottom, 0, middle)
                            : darkColumns(image, first.top, lineBottom, middle, format.visibleWidth);
    QVERIFY(nearSide > 20);
    QCOMPARE(farSide, 0);
}

QTEST_MAIN(TestBookletTypesetter)
#include "tst_booklettypesetter.moc"
