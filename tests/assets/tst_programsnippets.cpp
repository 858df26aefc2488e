// Every program in program.txt builds, runs and prints what its @prints line says.
#include "BookletSource.h"
#include "SnippetRunner.h"

#include <QRegularExpression>
#include <QTest>

using namespace booklet;

class TestProgramSnippets : public QObject {
    Q_OBJECT

private slots:
    // Reads the whole program booklet, compiles and runs each of its code blocks with the
    // configured compiler, and collects one message per block whose output differs from its
    // @prints line.
    void programBookletPrintsWhatItSays();
    void runnerCatchesWrongAndMissingPrints();
    void explanationStatesTheOutput_data();
    void explanationStatesTheOutput();
};

void TestProgramSnippets::programBookletPrintsWhatItSays()
{
    const ParseResult parsed = readBooklet(QStringLiteral(EXAM_BOOKLETS_DIR "/program.txt"));
    // A null booklet means the file failed to parse, and parsed.error then says why.
    QVERIFY2(parsed.booklet, qPrintable(parsed.error));
    SnippetRunner runner(QStringLiteral(EXAM_CXX_COMPILER));
    const QStringList failures = runner.check(*parsed.booklet);
    // The count goes to the log because a booklet with no code blocks yields no failures and would
    // pass silently.
    qInfo("%d code blocks checked", runner.blocksChecked());
    // All failures are joined on line breaks, so one run reports every bad question, not just the
    // first.
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
}

void TestProgramSnippets::runnerCatchesWrongAndMissingPrints()
{
    const ParseResult parsed = readBooklet(QStringLiteral(EXAM_FIXTURES_DIR "/snippets.txt"));
    QVERIFY2(parsed.booklet, qPrintable(parsed.error));
    SnippetRunner runner(QStringLiteral(EXAM_CXX_COMPILER));
    const QStringList failures = runner.check(*parsed.booklet);
    // The fixture holds five code blocks, of which three are wrong in different ways: a wrong
    // output, no @prints at all, and code that does not compile.
    QCOMPARE(runner.blocksChecked(), 5);
    QCOMPARE(failures.size(), 3);
    // Failures are checked by index, so the runner must report them in question order, 132 before
    // 133 before 134. contains() lets each message carry extra text around the quoted part.
    QVERIFY2(failures[0].contains(QStringLiteral("question 132: prints \"6 3\" but @prints says \"6 4\"")),
             qPrintable(failures[0]));
    QVERIFY2(failures[1].contains(QStringLiteral("question 133: the @code block has no @prints")),
             qPrintable(failures[1]));
    QVERIFY2(failures[2].contains(QStringLiteral("question 134: does not compile")), qPrintable(failures[2]));
}

// The explanation of a snippet states its output once, as «خروجی ⁦…⁩»; it must be what the
// @prints line says, which the test above holds to what the compiled program prints.
void TestProgramSnippets::explanationStatesTheOutput_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("prints");
    QTest::addColumn<QString>("explanation");
    const ParseResult parsed = readBooklet(QStringLiteral(EXAM_BOOKLETS_DIR "/program.txt"));
    QVERIFY2(parsed.booklet, qPrintable(parsed.error));
    // Only questions whose stem has a code block with @prints get a row. If a stem holds several
    // such blocks, the last one's @prints is the one kept.
    for (const Question *q : parsed.booklet->questions()) {
        QString prints;
        for (const ContentBlock &block : q->stem)
            if (const auto *code = std::get_if<CodeBlock>(&block); code && code->prints)
                prints = *code->prints;
        if (!prints.isEmpty())
            QTest::newRow(qPrintable(QString::number(q->number))) << q->number << prints << q->explanation;
    }
}

void TestProgramSnippets::explanationStatesTheOutput()
{
    QFETCH(QString, prints);
    QFETCH(QString, explanation);
    // The pattern captures whatever lies between the isolate marks U+2066 and U+2069 that follow
    // the word. It is static, so it is compiled once for all rows.
    static const QRegularExpression stated(QStringLiteral("خروجی \\x{2066}([^\\x{2069}]*)\\x{2069}"));
    QStringList outputs;
    for (auto it = stated.globalMatch(explanation); it.hasNext();)
        outputs << it.next().captured(1).simplified();
    // The expected value is a one-element list, so the output must be stated exactly once. An
    // explanation that states it twice, or never, fails even if the text is right.
    QCOMPARE(outputs, QStringList{prints.simplified()});
}

QTEST_GUILESS_MAIN(TestProgramSnippets)
#include "tst_programsnippets.moc"
