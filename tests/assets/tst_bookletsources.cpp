// The ten booklet sources parse, hold exactly their questions, agree with the answer key and
// tag every question with one of their topics, and no two subjects share a topic name;
// malformed sources fail with the file and line of the fault.
#include "BookletFormats.h"
#include "BookletSource.h"
#include "exam/AnswerKey.h"

#include <QFile>
#include <QHash>
#include <QTest>

#include <algorithm>

using namespace booklet;

// Each slot reads or parses booklet text and checks what parseBooklet, readBooklet and checkTopics
// report; the data slots supply one row per window or one row per malformed case.
class TestBookletSources : public QObject {
    Q_OBJECT

private slots:
    void sourceMatchesItsWindow_data();
    void sourceMatchesItsWindow();
    void parsesEveryConstruct();
    void reportsMalformedSource_data();
    void reportsMalformedSource();
    void checksTopics_data();
    void checksTopics();
    void topicNamesBelongToOneSubject();
};

// One row per entry of bookletFormats, and each row is named after its window.
void TestBookletSources::sourceMatchesItsWindow_data()
{
    QTest::addColumn<QString>("window");
    for (const BookletFormat &format : bookletFormats())
        QTest::newRow(format.window) << QString::fromLatin1(format.window);
}

void TestBookletSources::sourceMatchesItsWindow()
{
    QFETCH(QString, window);
    const BookletFormat *format = findBookletFormat(window);
    // Each source file is named after its window in EXAM_BOOKLETS_DIR; a failed read stops the row
    // with the parser's message.
    const ParseResult parsed = readBooklet(QStringLiteral(EXAM_BOOKLETS_DIR "/%1.txt").arg(window));
    QVERIFY2(parsed.booklet, qPrintable(parsed.error));
    const BookletSource &source = *parsed.booklet;
    QCOMPARE(source.name, window);
    QVERIFY(source.direction == format->direction);
    // The parser itself rejects a size of 10 (see the "size too small" row), so this restates the
    // lower bound on a real source.
    QVERIFY(source.size >= 11);

    const auto questions = source.questions();
    // Questions must run without gaps from firstQuestion to lastQuestion; a window from 91 to 105,
    // for example, must hold 15.
    QCOMPARE(questions.size(), format->lastQuestion - format->firstQuestion + 1);
    int expected = format->firstQuestion;
    for (const Question *question : questions) {
        QCOMPARE(question->number, expected++);
        // Each question's own key must equal the key AnswerKey gives for its number, so the
        // booklet and the marking agree.
        QCOMPARE(question->key, AnswerKey::keyOf(question->number));
        // An option made only of whitespace fails, and the question number is the message.
        for (const QString &option : question->options)
            QVERIFY2(!option.trimmed().isEmpty(), qPrintable(QString::number(question->number)));
    }
    const QStringList topicProblems = checkTopics(source);
    QVERIFY2(topicProblems.isEmpty(), qPrintable(topicProblems.join(u'\n')));
}

void TestBookletSources::parsesEveryConstruct()
{
    // One fixture touches every construct: header lines, a two-topic list ended by a blank line, a
    // passage of two paragraphs, a question with code, prints, a figure and a continued option, a
    // page break, and a question with no stem.
    const QString text = QStringLiteral(
        "@booklet program\n@direction rtl\n@size 12\n@topics\nمشتق\nانتگرال\n\n"
        "@passage\nfirst line\nsame paragraph\n\nsecond paragraph\n\n"
        "@q 131 2\nstem\n@code\nint main() {\n\n  return 0;\n}\n@end\n@prints 6 3\n"
        "@figure madar-117.svg\nafter the figure\n"
        "@1 one\n@2 two\ncontinued\n@3 three\n@4 four\n@topic انتگرال\n\n@page\n\n"
        "@q 132 4\n@1 a\n@2 b\n@3 c\n@4 d\n");
    const ParseResult parsed = parseBooklet(text, QStringLiteral("fixture.txt"));
    QVERIFY2(parsed.booklet, qPrintable(parsed.error));
    const BookletSource &source = *parsed.booklet;
    QCOMPARE(source.size, 12);
    QCOMPARE(source.topics, QStringList({QStringLiteral("مشتق"), QStringLiteral("انتگرال")}));
    // The passage, question 131, the page break and question 132 make four items; the header and
    // @topics lines add none.
    QCOMPARE(source.items.size(), 4);

    const auto &passage = std::get<Passage>(source.items[0]);
    QCOMPARE(passage.blocks.size(), 2);
    // Consecutive lines join with one space into one paragraph, and the blank line starts the
    // second block.
    QCOMPARE(std::get<Paragraph>(passage.blocks[0]).text, QStringLiteral("first line same paragraph"));

    const auto &question = std::get<Question>(source.items[1]);
    QCOMPARE(question.number, 131);
    QCOMPARE(question.key, 2);
    // The stem holds the paragraph "stem", the code block, the figure and the paragraph after it,
    // in source order; the @prints line attaches to the code block and adds no item.
    QCOMPARE(question.stem.size(), 4);
    const auto &code = std::get<CodeBlock>(question.stem[1]);
    // Code lines keep their blank line and their leading spaces, unlike paragraph text.
    QCOMPARE(code.lines, QStringList({"int main() {", "", "  return 0;", "}"}));
    QCOMPARE(code.prints, std::optional<QString>(QStringLiteral("6 3")));
    QCOMPARE(std::get<Figure>(question.stem[2]).fileName, QStringLiteral("madar-117.svg"));
    QCOMPARE(std::get<Paragraph>(question.stem[3]).text, QStringLiteral("after the figure"));
    // A plain line after an option continues that option, so option 2, at index 1, reads "two
    // continued".
    QCOMPARE(question.options[1], QStringLiteral("two continued"));
    QCOMPARE(question.topic, QStringLiteral("انتگرال"));

    QVERIFY(std::holds_alternative<PageBreak>(source.items[2]));
    // Question 132 goes straight from its @q line to its options, so its stem is empty.
    QVERIFY(std::get<Question>(source.items[3]).stem.isEmpty());
}

void TestBookletSources::reportsMalformedSource_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    const QString head = QStringLiteral("@booklet riazi\n@direction rtl\n");
    const QString options = QStringLiteral("@1 a\n@2 b\n@3 c\n@4 d\n");
    QTest::newRow("no @booklet") << QStringLiteral("@q 91 2\n") << 1 << "must start with \"@booklet";
    QTest::newRow("text before a block") << head + "stray\n" << 3 << "text outside a block";
    QTest::newRow("unknown directive") << head + "@qq 91 2\n" << 3 << "unknown directive @qq";
    QTest::newRow("size too small") << head + "@size 10\n" << 3 << "11 or more";
    QTest::newRow("bad direction") << "@booklet riazi\n@direction up\n" << 2 << "rtl or ltr";
    QTest::newRow("header after a question") << head + "@q 91 2\n" + options + "@size 12\n" << 8 << "at the top";
    QTest::newRow("key out of range") << head + "@q 91 5\n" << 3 << "must be 1, 2, 3 or 4";
    QTest::newRow("number out of range") << head + "@q 191 1\n" << 3 << "outside 1..190";
    QTest::newRow("missing key") << head + "@q 91\n" << 3 << "number and its key";
    QTest::newRow("duplicate question") << head + "@q 91 2\n" + options + "@q 91 2\n" << 8 << "appears twice";
    QTest::newRow("options out of order") << head + "@q 91 2\n@1 a\n@3 c\n" << 5 << "expected option @2";
    QTest::newRow("three options") << head + "@q 91 2\n@1 a\n@2 b\n@3 c\n\n@q 92 1\n" << 3 << "has 3 options";
    QTest::newRow("empty option") << head + "@q 91 2\n@1\n" << 4 << "has no text";
    QTest::newRow("text after options") << head + "@q 91 2\n" + options + "\nmore\n" << 9 << "must come last";
    QTest::newRow("code after options") << head + "@q 91 2\n" + options + "@code\n" << 8 << "after the options";
    QTest::newRow("unclosed code") << head + "@q 91 2\n@code\nint x;\n" << 4 << "not closed by @end";
    QTest::newRow("stray @end") << head + "@q 91 2\n@end\n" << 4 << "@end without";
    QTest::newRow("prints without code") << head + "@q 91 2\n@prints 3\n" << 4 << "without a @code";
    QTest::newRow("prints twice") << head + "@q 91 2\n@code\nx\n@end\n@prints 1\n@prints 2\n" << 8 << "already has";
    QTest::newRow("figure not svg") << head + "@q 91 2\n@figure a.png\n" << 4 << "SVG";
    QTest::newRow("empty passage") << head + "@passage\n@q 91 2\n" << 3 << "without any text";
    QTest::newRow("topic before the options") << head + "@q 91 2\n@topic t\n" << 4 << "after the four options";
    QTest::newRow("topic without a name") << head + "@q 91 2\n" + options + "@topic\n" << 8 << "needs one of";
    QTest::newRow("second topic") << head + "@q 91 2\n" + options + "@topic t\n@topic u\n" << 9 << "second @topic";
    QTest::newRow("topics after a question") << head + "@q 91 2\n" + options + "@topics\n" << 8 << "at the top";
    QTest::newRow("empty topics") << head + "@topics\n\n@q 91 2\n" << 3 << "without any topic";
    QTest::newRow("topic listed twice") << head + "@topics\na\nb\na\n" << 6 << "listed twice";
    QTest::newRow("second topics") << head + "@topics\na\n\n@topics\n" << 6 << "a second @topics";
}

// Parsing must yield no booklet, and the error must start with "fixture.txt:<line>: " and contain
// the row's message.
void TestBookletSources::reportsMalformedSource()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, message);
    const ParseResult parsed = parseBooklet(text, QStringLiteral("fixture.txt"));
    QVERIFY(!parsed.booklet);
    QVERIFY2(parsed.error.startsWith(QStringLiteral("fixture.txt:%1: ").arg(line)), qPrintable(parsed.error));
    QVERIFY2(parsed.error.contains(message), qPrintable(parsed.error));
}

// The fixture as it stands has no fault; each row spoils it in one place and expects the
// problem at that line, naming the booklet, the question and the topic.
void TestBookletSources::checksTopics_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    // The "sound" row leaves the fixture as read and expects no problem at all.
    QTest::newRow("sound") << QString() << QString() << 0 << QString();
    // Removing the topic line of question 93 leaves it with no topic; the message lists the
    // declared topics in their @topics order.
    QTest::newRow("question without a topic")
        << "@topic ماتریس و دترمینان\n@explain why 93" << "@explain why 93" << 26
        << "booklet riazi, question 93: no @topic; give it one of «مشتق», «ماتریس و دترمینان», «احتمال»";
    QTest::newRow("unknown topic") << "@topic ماتریس و دترمینان\n@explain why 94" << "@topic هندسه\n@explain why 94"
                                   << 41 << "booklet riazi, question 94: unknown topic «هندسه»";
    QTest::newRow("topic with one question") << "@topic احتمال\n@explain why 96" << "@topic مشتق\n@explain why 96" << 6
                                             << "booklet riazi: topic «احتمال» has 1 question(s)";
    QTest::newRow("two topics") << "احتمال\n\n" << "\n" << 3 << "booklet riazi: @topics lists 2 topics; a subject needs 3 to 8";
    QTest::newRow("nine topics") << "احتمال\n\n" << "احتمال\na\nb\nc\nd\ne\nf\n\n" << 3
                                 << "booklet riazi: @topics lists 9 topics; a subject needs 3 to 8";
    QTest::newRow("no list") << "@topics\nمشتق\nماتریس و دترمینان\nاحتمال\n" << QString() << 1
                             << "booklet riazi: no @topics list";
}

void TestBookletSources::checksTopics()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, line);
    QFETCH(QString, message);
    QFile file(QStringLiteral(EXAM_FIXTURES_DIR "/topics.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    // Each edit must match exactly once, so a changed fixture fails here instead of spoiling the
    // wrong place.
    if (!from.isEmpty()) {
        QCOMPARE(text.count(from), 1);
        text.replace(from, to);
    }
    const ParseResult parsed = parseBooklet(text, QStringLiteral("topics.txt"));
    QVERIFY2(parsed.booklet, qPrintable(parsed.error));
    const QStringList problems = checkTopics(*parsed.booklet);
    // With no message, the fixture must be sound: six questions, the last of them under the topic
    // the rows edit.
    if (message.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QCOMPARE(parsed.booklet->questions().size(), 6);
        QCOMPARE(parsed.booklet->questions().last()->topic, QStringLiteral("احتمال"));
        return;
    }
    const QString expected = QStringLiteral("topics.txt:%1: ").arg(line) + message;
    // Other problems may come along with the expected one, so any problem that starts with the
    // file, line and message passes.
    const bool found = std::any_of(problems.cbegin(), problems.cend(),
                                   [&](const QString &problem) { return problem.startsWith(expected); });
    QVERIFY2(found, qPrintable(problems.join(u'\n')));
}

// The analysis of a run lists topics of all subjects together: a name two subjects share
// would read as one topic there.
void TestBookletSources::topicNamesBelongToOneSubject()
{
    // owner maps each topic name to the first window that lists it, and each later window that
    // lists it adds one line to shared.
    QHash<QString, QString> owner;
    QStringList shared;
    for (const BookletFormat &format : bookletFormats()) {
        const QString window = QString::fromLatin1(format.window);
        const ParseResult parsed = readBooklet(QStringLiteral(EXAM_BOOKLETS_DIR "/%1.txt").arg(window));
        QVERIFY2(parsed.booklet, qPrintable(parsed.error));
        for (const QString &topic : parsed.booklet->topics) {
            // value returns an empty string for a name not seen yet, and that marks the first
            // owner.
            const QString first = owner.value(topic);
            if (first.isEmpty())
                owner.insert(topic, window);
            else
                shared << QStringLiteral("topic «%1» is in both %2 and %3").arg(topic, first, window);
        }
    }
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u'\n')));
}

// Parsing and topic checks draw nothing, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestBookletSources)
#include "tst_bookletsources.moc"
