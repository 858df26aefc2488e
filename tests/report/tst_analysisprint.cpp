// The analysis in the printed review: a run with known marks and times printed to a PDF, and
// its topic figures and pace points read back from the text of the pages after the summary.
#include "ExamFixture.h"
#include "PdfReading.h"
#include "exam/AnswerKey.h"
#include "exam/ExamCatalogue.h"
#include "exam/ExamRun.h"
#include "exam/ReviewPrintout.h"
#include "exam/RunAnalysis.h"
#include "report/AnalysisPrint.h"
#include "report/ReviewPrint.h"

#include <QCheckBox>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

constexpr qint64 minute = 60'000;

// With -layout a line holds cells far apart, left to right; the cells right to left, joined
// by '|'.
QStringList rowsOf(const QString &page)
{
    static const QRegularExpression gap(QStringLiteral("\\s{3,}"));
    QStringList rows;
    for (const QString &line : page.split(u'\n')) {
        QStringList cells;
        for (const QString &cell : line.split(gap, Qt::SkipEmptyParts))
            if (!plain(cell).isEmpty())
                cells.prepend(plain(cell));
        if (!cells.isEmpty())
            rows << cells.join(u'|');
    }
    return rows;
}

// pdftotext gives a figure's glyphs left to right as drawn: in this right-to-left table a
// negative figure's sign is drawn at the digits' right, where its reader meets it first.
QString asDrawn(const QString &figure)
{
    return figure.startsWith(QChar(0x2212)) ? figure.mid(1) + figure.front() : figure;
}

void clickBox(ExamFixture &f, int question, int choice)
{
    const Subject &s = *ExamCatalogue::instance().subjectOfQuestion(question);
    QTest::mouseClick(f.child<QCheckBox>(s.name(), QStringLiteral("Check%1").arg(s.boxOf(question, choice))),
                      Qt::LeftButton);
}
int key(int question) { return AnswerKey::keyOf(question); }
int wrong(int question) { return key(question) % 4 + 1; }

// General: one question answered each minute for 23 minutes, every third wrong; ended at
// 23.5 minutes. Specialized: 91..94 right at once, 95 and 96 wrong after 41 minutes; ended
// at 41 minutes.
void sitTheExam(ExamFixture &f)
{
    f.enterGeneralSection();
    for (int q = 1; q <= 23; ++q) {
        f.time.advance(minute);
        clickBox(f, q, q % 3 == 0 ? wrong(q) : key(q));
    }
    f.endGeneralAfter(30'000);
    f.time.advance(3000);
    for (int q = 91; q <= 94; ++q)
        clickBox(f, q, key(q));
    f.time.advance(41 * minute);
    clickBox(f, 95, wrong(95));
    clickBox(f, 96, wrong(96));
    f.click("riazi", "Command2");
    f.click("exit3", "Command1");
    f.time.advance(3000);
    QVERIFY(f.visible("karname"));
}

} // namespace

class TestAnalysisPrint : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ReviewPrintout m_printout;
    QList<QStringList> m_rows; // each page's rows

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY(m_dir.isValid());
        ExamFixture f;
        sitTheExam(f);
        m_printout = reviewPrintout(f.sequencer->run());
        const QString pdf = m_dir.filePath("review.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf);
        QVERIFY(printReview(m_printout, printer));
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            return;
        QProcess p;
        p.start(pdftotext, {"-layout", "-enc", "UTF-8", pdf, "-"});
        QVERIFY(p.waitForFinished(60000));
        for (const QString &page : QString::fromUtf8(p.readAllStandardOutput()).split(u'\f'))
            m_rows << rowsOf(page);
    }

    // The pace of the run as the logic has it, before reading it back.
    void paceOfTheRun()
    {
        const SectionPace &general = m_printout.analysis.pace[0];
        QCOMPARE(general.fiveMinuteMarks(), (QList<int>{0, 5, 10, 15, 20, 24}));
        QCOMPARE(general.answeredByMinute[5], 5);
        QCOMPARE(general.answeredByMinute[24], 23);
        const SectionPace &specialized = m_printout.analysis.pace[1];
        QCOMPARE(specialized.lastMinute(), 41);
        QCOMPARE(specialized.answeredByMinute[40], 4);
        QCOMPARE(specialized.answeredByMinute[41], 6);
    }

    // Every topic's row on the page after the summary: its name, questions, right, wrong,
    // blank and percentage, as the analysis has them.
    void topicFigures()
    {
        if (m_rows.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        const QStringList &rows = m_rows.value(1);
        QCOMPARE(m_printout.analysis.topics.size(), 53);
        for (const TopicResult &t : m_printout.analysis.topics) {
            const QString expected = QStringList{t.topic,
                                                 QString::number(t.questions),
                                                 QString::number(t.right),
                                                 QString::number(t.wrong),
                                                 QString::number(t.blank),
                                                 asDrawn(analysisPercentText(t.percentage))}
                                         .join(u'|');
            // A long name may read as two cells where a letter the PDF does not map back leaves
            // a gap: letters either side of a cell break are one name.
            static const QRegularExpression inName(QStringLiteral("(?<=\\p{L})\\|(?=\\p{L})"));
            QVERIFY2(std::any_of(rows.begin(), rows.end(),
                                 [&](const QString &row) { return readsAs(QString(row).remove(inName), expected); }),
                     qPrintable(plain(expected)));
        }
        // The weakest topics, by name, above the table.
        const QString page = rows.join(u'\n');
        QVERIFY(readsAs(page, QStringLiteral("ضعیف‌ترین مباحث شما")));
        QVERIFY(readsAs(page, m_printout.analysis.weakest.first().topic));
    }

    // Each section's figures every five minutes under its chart, minutes left to right.
    void pacePoints()
    {
        if (m_rows.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        const QStringList &rows = m_rows.value(2);
        for (const SectionPace &pace : m_printout.analysis.pace) {
            QStringList minutes{QStringLiteral("دقیقه")}, answered{QStringLiteral("پاسخ داده")};
            const QList<int> marks = pace.fiveMinuteMarks();
            for (auto m = marks.crbegin(); m != marks.crend(); ++m) {
                minutes << QString::number(*m);
                answered << QString::number(pace.answeredByMinute[*m]);
            }
            for (const QStringList &expected : {minutes, answered})
                QVERIFY2(std::any_of(rows.begin(), rows.end(),
                                     [&](const QString &row) { return readsAs(row, expected.join(u'|')); }),
                         qPrintable(plain(expected.join(u'|')) + " in\n" + rows.join(u'\n')));
        }
        QVERIFY(std::any_of(rows.begin(), rows.end(), [](const QString &row) {
            return readsAs(row, QStringLiteral("پاسخ 0 سوال")) || readsAs(row, QStringLiteral("پاسخ هیچ سوالی"));
        }));
    }

    // The analysis takes the two pages after the summary; the subjects follow.
    void pagesAfterTheSummary()
    {
        if (m_rows.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        QCOMPARE(AnalysisPrint::pageCount, 2);
        QVERIFY(readsAs(m_rows.value(1).join(u'\n'), QStringLiteral("نتیجه هر مبحث")));
        QVERIFY(readsAs(m_rows.value(2).join(u'\n'), QStringLiteral("روند پاسخ‌دهی")));
        QVERIFY(readsAs(m_rows.value(3).join(u'\n'), m_printout.reviews.first().subject->title));
    }
};

QTEST_MAIN(TestAnalysisPrint)
#include "tst_analysisprint.moc"
