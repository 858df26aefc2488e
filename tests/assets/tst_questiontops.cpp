// The table written beside each booklet picture: its records, the text it gives a figure, and
// the disagreements of its tops with the picture that stop the build.
#include "BookletFormats.h"
#include "BookletSource.h"
#include "BookletText.h"
#include "QuestionTops.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace booklet;

namespace {

// zabant holds a passage, then questions 106 to 115, on a picture 654 rows tall.
QList<QuestionPlacement> soundZabant()
{
    // Number 0 marks the passage. Each entry is a number, a top row, and a later row.
    QList<QuestionPlacement> entries{{0, 14, 40}};
    // Question 106 + i starts at row 50 + 60·i, so 106 starts at 50 and 115 starts at 590 and ends
    // at 640, inside the 654 rows.
    for (int i = 0; i < 10; ++i)
        entries.append({106 + i, 50 + 60 * i, 50 + 60 * i + 50});
    return entries;
}

// These are the Unicode isolate marks (LRI and PDI) that wrap left-to-right runs inside
// right-to-left text. They are spliced into the sources and expected records below through arg().
const QString lri = QStringLiteral("\u2066");
const QString pdi = QStringLiteral("\u2069");

} // namespace

// This lets QuestionPlacement lists serve as QTest data columns.
Q_DECLARE_METATYPE(booklet::QuestionPlacement)

class TestQuestionTops : public QObject
{
    Q_OBJECT

private slots:
    // One record per passage and question, ten fields each; tabs, line breaks and
    // backslashes inside a field are escaped, the isolate marks are not.
    void writesOneRecordPerEntry()
    {
        // The passage's code holds a tab and two backslashes, to exercise escaping. Question 131
        // has a figure with @alt and a two-line explanation, while 132 has neither.
        const QString source = QStringLiteral(
            "@booklet program\n@direction rtl\n\n"
            "@passage\nبه برنامهٔ زیر نگاه کنید.\n@code\nint main() {\n\treturn '\\\\';\n}\n@end\n\n"
            "@page\n\n"
            "@q 131 2\nخروجی مدار %1F%2 کدام است؟\n@figure madar-124.svg\n@alt چهار گیت %1NAND%2\n"
            "@1 %1A%2\n@2 B\n@3 C\n@4 D\n@topic مدارهای ترکیبی\n@explain\nخط اول\nخط دوم\n\n"
            "@q 132 4\nبی‌شکل\n@1 a\n@2 b\n@3 c\n@4 d\n@topic جبر بول\n@explain چون\n")
                                   .arg(lri, pdi);
        const ParseResult parsed = parseBooklet(source, QStringLiteral("program.txt"));
        QVERIFY2(parsed.booklet, qPrintable(parsed.error));
        QString error;
        // The tops given here, 14, 90 and 215, are the ones that appear as the third field. The
        // other value of each entry is not written.
        const QString table = bookletTable(*parsed.booklet, {{0, 14, 70}, {131, 90, 200}, {132, 215, 300}},
                                           QStringLiteral(EXAM_FIXTURES_DIR), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Lines starting with '#' are not records and are dropped. SkipEmptyParts drops the empty
        // piece after the final line break.
        QStringList records = table.split(u'\n', Qt::SkipEmptyParts);
        records.removeIf([](const QString &line) { return line.startsWith(u'#'); });
        // In the passage record, the code line breaks become \n, the tab becomes \t, and each of
        // the two backslashes doubles to four. For 131, the figure reads as its @alt after an
        // escaped line break, while the explanation's two lines are joined by a space. The passage
        // fills its six trailing fields with nothing.
        const QStringList expected{
            QStringLiteral("p\t0\t14\tبه برنامهٔ زیر نگاه کنید.\\nint main() {\\n\\treturn '\\\\\\\\';\\n}\t\t\t\t\t\t"),
            QStringLiteral("q\t131\t90\tخروجی مدار %1F%2 کدام است؟\\nچهار گیت %1NAND%2\t%1A%2\tB\tC\tD\tخط اول خط دوم\tمدارهای ترکیبی")
                .arg(lri, pdi),
            QStringLiteral("q\t132\t215\tبی‌شکل\ta\tb\tc\td\tچون\tجبر بول"),
        };
        QCOMPARE(records, expected);
        // Since tabs inside fields are escaped, every record must have exactly nine separators,
        // that is ten fields, even when trailing fields are empty.
        for (const QString &record : records)
            QCOMPARE(record.count(u'\t'), 9);
    }

    // The typeset entries must follow the source one for one, or nothing is written.
    void refusesEntriesThatDoNotFollowTheSource_data()
    {
        QTest::addColumn<QList<QuestionPlacement>>("entries");
        QTest::addColumn<QString>("complaint");
        // The source's passage starts on its third line, "@passage", so an entry list opening with
        // a question is reported at that line.
        QTest::newRow("passage missing") << QList<QuestionPlacement>{{131, 14, 40}, {132, 50, 80}}
                                         << "at the passage at line 3";
        // The complaint names the question the source expects at that place, 131, not the one
        // found.
        QTest::newRow("questions swapped") << QList<QuestionPlacement>{{0, 14, 20}, {132, 30, 40}, {131, 50, 80}}
                                           << "at question 131";
        // The source has three entries, so the fourth one is one past the end.
        QTest::newRow("one too many") << QList<QuestionPlacement>{{0, 14, 20}, {131, 30, 40}, {132, 50, 80},
                                                                  {133, 90, 99}}
                                      << "run 1 past the end";
    }
    void refusesEntriesThatDoNotFollowTheSource()
    {
        QFETCH(QList<QuestionPlacement>, entries);
        QFETCH(QString, complaint);
        const ParseResult parsed = parseBooklet(QStringLiteral("@booklet program\n\n@passage\nمتن\n\n"
                                                               "@q 131 1\n@1 a\n@2 b\n@3 c\n@4 d\n\n"
                                                               "@q 132 1\n@1 a\n@2 b\n@3 c\n@4 d\n"),
                                                QStringLiteral("program.txt"));
        QVERIFY2(parsed.booklet, qPrintable(parsed.error));
        QString error;
        // On any mismatch the table comes back empty, with the reason in error.
        QVERIFY(bookletTable(*parsed.booklet, entries, QString(), &error).isEmpty());
        QVERIFY2(error.contains(complaint), qPrintable(error));
    }

    // A figure reads as its @alt, else its SVG's <desc>, else its <title>, else a plain word.
    void figureReadsAsItsBestDescription_data()
    {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("svg"); // the figure's file; none when empty
        QTest::addColumn<QString>("text");
        // The <desc> has padding and a line break, which are collapsed to a single space in the
        // expected text.
        const QString both = "<svg xmlns='http://www.w3.org/2000/svg'><title>عنوان</title><desc>  شرح \n کامل </desc></svg>";
        QTest::newRow("alt first") << "متن جایگزین" << both << "متن جایگزین";
        QTest::newRow("desc") << "" << both << "شرح کامل";
        // A <desc> of only whitespace counts as missing, so the <title> is used even though it
        // comes after.
        QTest::newRow("empty desc, title")
            << "" << "<svg xmlns='http://www.w3.org/2000/svg'><desc> </desc><title>عنوان</title></svg>" << "عنوان";
        QTest::newRow("neither") << "" << "<svg xmlns='http://www.w3.org/2000/svg'><rect/></svg>" << "شکل";
        // With no file written, the figure falls back to the plain word, as when the SVG has
        // neither element.
        QTest::newRow("no file") << "" << "" << "شکل";
    }
    void figureReadsAsItsBestDescription()
    {
        QFETCH(QString, alt);
        QFETCH(QString, svg);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (!svg.isEmpty()) {
            QFile file(dir.filePath("figure.svg"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(svg.toUtf8());
        }
        // The figure's file name is resolved against dir.path(), which is where "figure.svg" was
        // written when the row supplies one.
        QCOMPARE(figureText(Figure{QStringLiteral("figure.svg"), 1, alt}, dir.path()), text);
    }

    void findsWhatDisagreesWithThePicture_data()
    {
        // Each row either removes entry index from soundZabant or replaces it with {number, top,
        // top + 40}.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("complaint"); // empty: the tops are sound

        // Rewriting 106 at its own top with a shorter extent is still sound, so only the tops and
        // numbers matter here.
        QTest::newRow("sound") << 1 << 106 << 50 << false << "";
        // Dropping the passage raises no complaint, so a zabant picture may begin with a question.
        QTest::newRow("passage dropped") << 0 << 0 << 0 << true << "";
        // Removing 115 leaves nine questions, fewer than the format wants.
        QTest::newRow("missing question") << 10 << 115 << 590 << true << "holds 9 questions";
        // Index 4 is the fourth question, so 109 is expected there.
        QTest::newRow("wrong number") << 4 << 120 << 230 << false << "question 120 where 109";
        // Index 6 holds 111, which is moved to row 230, above 110 at row 290.
        QTest::newRow("not increasing") << 6 << 111 << 230 << false << "not below";
        // Question 106 moves to row 10, above the passage at row 14.
        QTest::newRow("question above the passage") << 1 << 106 << 10 << false << "question 106 starts at row 10, not below";
        QTest::newRow("passage above the picture") << 0 << 0 << -1 << false << "a passage starts at row -1, outside";
        // Row 654 equals the picture height, so valid tops run from 0 to 653.
        QTest::newRow("below the picture") << 10 << 115 << 654 << false << "outside";
    }
    void findsWhatDisagreesWithThePicture()
    {
        QFETCH(int, index);
        QFETCH(int, number);
        QFETCH(int, top);
        QFETCH(bool, drop);
        QFETCH(QString, complaint);

        QList<QuestionPlacement> entries = soundZabant();
        if (drop)
            entries.removeAt(index);
        else
            entries[index] = {number, top, top + 40};
        // The zabant format is assumed to exist and is dereferenced directly. 654 is the picture's
        // height in rows.
        const QStringList errors = checkQuestionTops(entries, *findBookletFormat("zabant"), 654);
        if (complaint.isEmpty()) {
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        } else {
            QVERIFY(!errors.isEmpty());
            // Errors are joined so the complaint may match any one of them.
            QVERIFY2(errors.join('\n').contains(complaint), qPrintable(errors.join('\n')));
        }
    }
};

QTEST_MAIN(TestQuestionTops)
#include "tst_questiontops.moc"
