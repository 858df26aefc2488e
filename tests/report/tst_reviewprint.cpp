// The printed review: its pagination, and a whole run printed to a PDF and read back as text.
#include "ExamFixture.h"
#include "PdfReading.h"
#include "exam/ExamCatalogue.h"
#include "exam/AnswerKey.h"
#include "exam/Review.h"
#include "exam/ReviewText.h"
#include "exam/ReviewPages.h"
#include "report/ReviewPrint.h"
#include "exam/TextRuns.h"
#include "platform/Fonts.h"

#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSet>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

// The longest Persian words of a text, made comparable: what a reader finds of an
// explanation whatever its spans of code or formulas.
QStringList longestWords(const QString &text, int count)
{
    QStringList words;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("[^\\p{Arabic}\\x{200C}]+")),
                                          Qt::SkipEmptyParts)) {
        const QString letters = plain(word);
        if (letters.size() >= 4 && !words.contains(letters) &&
            std::all_of(letters.begin(), letters.end(), [](QChar c) { return c.isLetter(); }))
            words << letters;
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return words.mid(0, count);
}

const Subject &subjectOf(int question) { return *ExamCatalogue::instance().subjectOfQuestion(question); }

void mark(ExamFixture &f, int question, const QList<int> &choices)
{
    const Subject &s = subjectOf(question);
    for (int c : choices)
        QTest::mouseClick(f.child<QWidget>(s.name(), QStringLiteral("Check%1").arg(s.boxOf(question, c))),
                          Qt::LeftButton);
}
int wrongChoice(int question) { return AnswerKey::keyOf(question) % 4 + 1; }

// From one subject window to another of its section through the subject button.
void goTo(ExamFixture &f, const QString &from, const QString &to)
{
    const QString title = ExamCatalogue::instance().subject(to)->title;
    for (QPushButton *b : f.sequencer->window(windowNamed(from))->findChildren<QPushButton *>())
        if (b->text() == title && b->isVisible())
            QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY2(f.visible(to), qPrintable(to));
}

// A whole run: right, wrong and blank questions; zabant all wrong, so its percentage is
// negative; each visited window on screen for a different time.
void sitTheExam(ExamFixture &f)
{
    f.enterGeneralSection();
    mark(f, 1, {AnswerKey::keyOf(1)});
    mark(f, 2, {AnswerKey::keyOf(2)});
    mark(f, 3, {1, 2, 3, 4});
    f.time.advance(95'500);
    goTo(f, "maaref", "Form2");
    mark(f, 31, {AnswerKey::keyOf(31)});
    mark(f, 32, {wrongChoice(32)});
    f.time.advance(61'000);
    goTo(f, "Form2", "zaban");
    f.time.advance(7'250);
    goTo(f, "zaban", "maaref");
    f.endGeneralAfter(1'000);
    f.time.advance(3'000);

    mark(f, 91, {AnswerKey::keyOf(91)});
    mark(f, 92, {wrongChoice(92)});
    f.time.advance(200'000);
    goTo(f, "riazi", "zabant");
    for (int q = 106; q <= 115; ++q)
        mark(f, q, {wrongChoice(q)});
    f.time.advance(30'000);
    goTo(f, "zabant", "program");
    mark(f, 131, {AnswerKey::keyOf(131), wrongChoice(131)});
    f.time.advance(45'000);
    goTo(f, "program", "riazi");
    f.click("riazi", "Command2");
    f.click("exit3", "Command1");
    f.time.advance(3'000);
    QVERIFY(f.visible("karname"));
}

// The heights of a made-up review: each entry a row and a few explanation lines, one of
// them longer than any page when `giant`.
ReviewMeasure madeUpMeasure(bool giant)
{
    ReviewMeasure m;
    m.heading = 30;
    m.continued = 12;
    m.entryLines = [giant](int s, int q) {
        QList<int> lines{9};
        const int count = giant && s == 3 && q == 4 ? 120 : (s * 7 + q * 3) % 5;
        for (int l = 0; l < count; ++l)
            lines << 4 + (l % 2);
        return lines;
    };
    return m;
}

// Every question's explanation as the booklet sources give it: the lines after @explain,
// joined.
QHash<int, QString> explanationsFromSources()
{
    QHash<int, QString> explanations;
    for (const Subject &s : ExamCatalogue::instance().subjects()) {
        QFile file(QStringLiteral(EXAM_BOOKLET_SOURCES "/%1.txt").arg(s.name()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        int question = 0;
        QStringList lines;
        bool inside = false;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.startsWith(QLatin1String("@q ")))
                question = line.section(u' ', 1, 1).toInt();
            if (inside && (line.trimmed().isEmpty() || line.startsWith(u'@'))) {
                explanations.insert(question, lines.join(u' '));
                lines.clear();
                inside = false;
            }
            if (inside)
                lines << line.trimmed();
            if (line.startsWith(QLatin1String("@explain")))
                inside = true;
        }
        if (inside)
            explanations.insert(question, lines.join(u' '));
    }
    return explanations;
}

// A text with its invisible marks (direction marks, isolates, joiners) taken out, nothing else
// changed: how a word reads when it is searched for.
QString visible(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c.category() != QChar::Other_Format)
            out += c;
    return out;
}

// The Persian words of a text as printed, invisible marks taken out.
QStringList persianWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[\\x{0621}-\\x{0654}\\x{0670}\\x{067E}\\x{0686}\\x{0698}"
                                                        "\\x{06A9}\\x{06AF}\\x{06C0}\\x{06CC}\\x{200C}]+"));
    QStringList words;
    for (auto m = word.globalMatch(text); m.hasNext();)
        if (const QString w = visible(m.next().captured()); !w.isEmpty())
            words << w;
    return words;
}

int total(const QList<int> &heights) { return std::accumulate(heights.begin(), heights.end(), 0); }

} // namespace

class TestReviewPrint : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ReviewPrintout m_printout;
    QString m_pdf;
    QStringList m_pages;      // each page's text as pdftotext reads it, in reading order
    QList<QStringList> m_rows; // each page's lines as laid out, cells in reading order

    static QString pdfText(const QString &file, const QStringList &options = {})
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable("pdftotext"), options + QStringList{"-enc", "UTF-8", file, "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // With -layout a line holds a row's cells left to right, far apart; each cell reads in
    // its own order. The cells right to left, made comparable and joined by '|'.
    static QStringList rowsOf(const QString &page)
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

    // A question's row as it reads: number, marks, key and score, right to left.
    QString rowText(int question, const QString &score) const
    {
        const Subject &s = subjectOf(question);
        const QuestionReview &q = reviewOf(m_printout.reviews, s.window)->questions[question - s.firstQuestion];
        return QStringList{QString::number(question), plain(reviewMarksText(q)), plain(Subject::choiceLetter(q.key)),
                           score}
            .join(u'|');
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY(m_dir.isValid());
        ExamFixture f;
        sitTheExam(f);
        m_printout = reviewPrintout(f.sequencer->run());
        m_printout.explanations = explanationsFromSources();
        m_pdf = m_dir.filePath("review.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(m_pdf);
        QVERIFY(printReview(m_printout, printer));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            return; // the tests that read the print skip
        // pdftotext ends each page with a form feed.
        m_pages = pdfText(m_pdf).split(u'\f');
        const QStringList laidOut = pdfText(m_pdf, {"-layout"}).split(u'\f');
        for (const QString &page : laidOut)
            m_rows << rowsOf(page);
        while (!m_pages.isEmpty() && m_pages.last().trimmed().isEmpty())
            m_pages.removeLast();
        m_rows.resize(m_pages.size());
    }

    // Pages of any height: a heading keeps its first entry, an entry is split only when it
    // alone is taller than a page, a page breaks only when the next piece does not fit, and
    // every line of every entry comes once, in order.
    void pagination_data()
    {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<bool>("giant");
        for (int height : {45, 60, 101, 157, 400, 100000})
            for (bool giant : {false, true})
                QTest::addRow("%d%s", height, giant ? " with a giant entry" : "") << height << giant;
    }
    void pagination()
    {
        QFETCH(int, pageHeight);
        QFETCH(bool, giant);
        using Kind = ReviewBlock::Kind;
        QList<SubjectReview> reviews;
        for (const Subject &s : ExamCatalogue::instance().subjects())
            reviews << reviewSubject(s, Marks(s.choiceBoxes()));
        const ReviewMeasure m = madeUpMeasure(giant);
        const QList<ReviewPage> pages = paginateReview(reviews, m, pageHeight);

        auto firstLines = [&](int s, int q) {
            const QList<int> lines = m.entryLines(s, q);
            return total(lines.first(std::min<qsizetype>(lines.size(), 2)));
        };
        auto heightOf = [&](const ReviewBlock &b) {
            if (b.kind == Kind::Heading)
                return m.heading;
            if (b.kind == Kind::Continued)
                return m.continued;
            return total(m.entryLines(b.subject, b.question).mid(b.firstLine, b.lines));
        };
        // What the first piece of a page needed on the page before.
        auto needOf = [&](const ReviewBlock &b) {
            if (b.kind == Kind::Heading) {
                const int whole = total(m.entryLines(b.subject, 0));
                return m.heading + (m.heading + whole <= pageHeight ? whole : firstLines(b.subject, 0));
            }
            const QList<int> lines = m.entryLines(b.subject, b.question);
            if (b.firstLine > 0)
                return lines[b.firstLine];
            return b.lines == lines.size() ? total(lines) : firstLines(b.subject, b.question);
        };

        QList<std::tuple<int, int, int>> seen; // subject, question, line
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const ReviewPage &page = pages[p];
            QVERIFY(!page.isEmpty());
            int used = 0;
            for (qsizetype i = 0; i < page.size(); ++i) {
                const ReviewBlock &b = page[i];
                used += heightOf(b);
                switch (b.kind) {
                case Kind::Continued:
                    // Only atop a page that goes on with the subject of the page before.
                    QCOMPARE(i, 0);
                    QVERIFY(p > 0);
                    QCOMPARE(page.value(1).kind, Kind::Entry);
                    QCOMPARE(page[1].subject, b.subject);
                    break;
                case Kind::Heading: {
                    QVERIFY2(i + 1 < page.size(), "a heading ends a page");
                    const ReviewBlock &next = page[i + 1];
                    QVERIFY(next.kind == Kind::Entry && next.subject == b.subject && next.question == 0);
                    QCOMPARE(next.firstLine, 0);
                    QVERIFY(heightOf(next) >= std::min(firstLines(b.subject, 0), total(m.entryLines(b.subject, 0))));
                    QVERIFY(i == 0 || page[i - 1].kind == Kind::Entry);
                    break;
                }
                case Kind::Entry: {
                    const QList<int> lines = m.entryLines(b.subject, b.question);
                    // Split only when it fits no page, or not beside its heading.
                    if (b.lines < lines.size())
                        QVERIFY2(total(lines) > pageHeight - m.continued ||
                                     (b.question == 0 && m.heading + total(lines) > pageHeight),
                                 "an entry split that fits a page");
                    for (int l = b.firstLine; l < b.firstLine + b.lines; ++l)
                        seen.append({b.subject, b.question, l});
                    break;
                }
                }
            }
            QVERIFY2(used <= pageHeight, qPrintable(QStringLiteral("page %1: %2").arg(p).arg(used)));
            if (p + 1 < pages.size()) {
                const ReviewPage &next = pages[p + 1];
                const ReviewBlock &first = next.first().kind == Kind::Continued ? next.value(1) : next.first();
                QVERIFY2(used + needOf(first) > pageHeight, qPrintable(QStringLiteral("page %1 broke early").arg(p)));
            }
        }
        QList<std::tuple<int, int, int>> all;
        for (int s = 0; s < reviews.size(); ++s)
            for (int q = 0; q < reviews[s].questions.size(); ++q)
                for (int l = 0; l < m.entryLines(s, q).size(); ++l)
                    all.append({s, q, l});
        QCOMPARE(seen, all);
    }

    // A whole run takes a summary page and the subjects' pages, text only.
    void pagesOfAWholeRun()
    {
        if (m_pages.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        QFile pdf(m_pdf);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(!bytes.contains("/Subtype /Image"));
        const qsizetype pageCount = bytes.count("/Type /Page") - bytes.count("/Type /Pages");
        QCOMPARE(m_pages.size(), pageCount);
        // The summary, the analysis's two pages and eighteen pages of entries, explanations included.
        QCOMPARE(pageCount, 21);
        for (qsizetype n = 0; n < pageCount; ++n)
            QVERIFY2(plain(m_pages[n]).contains(QStringLiteral("صفحه%1از%2").arg(n + 1).arg(pageCount)),
                     qPrintable(QString::number(n + 1)));
    }

    // The summary page's figures are the card's: each row's name with its percentage, the
    // level, and each subject with its counts and time on screen.
    void summaryPage_data()
    {
        QTest::addColumn<QString>("expected");
        const std::span<const ReportRow> rows = ExamCatalogue::instance().reportRows();
        for (int r = 0; r < 8; ++r)
            QTest::newRow(qPrintable(QStringLiteral("Text%1").arg(rows[r].row)))
                << rows[r].label + u'|' + reviewPercentText(m_printout.card.percentages[r]);
        QTest::newRow("level") << rows[8].label + u'|' + reviewLevelText(m_printout.card.level);
        for (const SubjectReview &review : m_printout.reviews)
            QTest::newRow(qPrintable(review.subject->name()))
                << QStringList{review.subject->title, QString::number(review.right), QString::number(review.wrong),
                               QString::number(review.unanswered),
                               reviewDurationText(m_printout.timeOnScreenMs.value(review.subject->window))}
                       .join(u'|');
    }
    void summaryPage()
    {
        if (m_pages.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        QFETCH(QString, expected);
        const QStringList &rows = m_rows.value(0);
        QVERIFY2(std::any_of(rows.begin(), rows.end(), [&](const QString &row) { return readsAs(row, expected); }),
                 qPrintable(plain(expected) + " in " + rows.join(u'\n')));
    }

    // The run's own figures: zabant all wrong reads rounded, a true minus in front; zaban was
    // on screen 7.25 s.
    void summaryFiguresOfTheRun()
    {
        if (m_pages.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        QCOMPARE(m_printout.card.texts[4], QStringLiteral("-33.3333333333333"));
        QCOMPARE(m_printout.timeOnScreenMs.value(WindowId::zaban), 7'250);
        const QStringList &rows = m_rows.value(0);
        for (const QString &expected : {QStringLiteral("زبان تخصصي|\u221233.33"),
                                        QStringLiteral("زبان خارجه|0|0|30|0 دقيقه و 7 ثانيه")})
            QVERIFY2(std::any_of(rows.begin(), rows.end(), [&](const QString &row) { return readsAs(row, expected); }),
                     qPrintable(expected));
    }

    // Scores read as on screen, sign first, in their rows.
    void signedScores_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("score");
        QTest::newRow("right") << 1 << "+3";
        QTest::newRow("all four") << 3 << "\u22121";
        QTest::newRow("blank") << 4 << "0";
        QTest::newRow("wrong") << 32 << "\u22121";
        QTest::newRow("right, specialized") << 91 << "+3";
        QTest::newRow("key and another") << 131 << "\u22121";
        QTest::newRow("last") << 190 << "0";
    }
    void signedScores()
    {
        if (m_pages.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        QFETCH(int, question);
        QFETCH(QString, score);
        const QString row = rowText(question, score);
        QVERIFY2(std::any_of(m_rows.begin() + 1, m_rows.end(),
                             [&](const QStringList &rows) { return rows.contains(row); }),
                 qPrintable(row));
    }

    // Every question has its row, in order, and under it, before the next row, its
    // explanation.
    void everyQuestionWithItsExplanation()
    {
        if (m_pages.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        QStringList rows;
        for (const QStringList &page : m_rows.mid(1))
            rows << page;
        qsizetype at = 0;
        for (const SubjectReview &review : m_printout.reviews) {
            for (const QuestionReview &q : review.questions) {
                const QString row = rowText(q.question, q.score > 0 ? "+3" : q.score < 0 ? "\u22121" : "0");
                at = rows.indexOf(row, at);
                QVERIFY2(at >= 0, qPrintable(row));
                qsizetype next = at + 1;
                while (next < rows.size() && !rows[next].startsWith(QString::number(q.question + 1) + u'|'))
                    ++next;
                const QString entry = rows.mid(at + 1, next - at - 1).join(QString());
                const QStringList words = longestWords(m_printout.explanations.value(q.question), 3);
                QCOMPARE(words.size(), 3);
                for (const QString &word : words)
                    QVERIFY2(readsAs(entry, word), qPrintable(QString::number(q.question) + ": " + word));
            }
        }
    }


    // The summary's figures: rounded to two decimals, a true minus sign in front.
    void percentTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("all right") << 100.0 << "100";
        QTest::newRow("nothing") << 0.0 << "0";
        QTest::newRow("a third below") << -100.0 / 3 << "\u221233.33";
        QTest::newRow("rounds up") << 15.5555555555556 << "15.56";
        QTest::newRow("negative rounds away") << -8.88888888888889 << "\u22128.89";
        QTest::newRow("small") << 0.740740740740741 << "0.74";
        QTest::newRow("a tenth") << 15.5 << "15.50";
        QTest::newRow("rounds to nothing") << -0.001 << "0";
    }
    void percentTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(reviewPercentText(value), text);
        QCOMPARE(reviewLevelText(-4450), QStringLiteral("\u22124450"));
        QCOMPARE(reviewLevelText(13350), QStringLiteral("13350"));
    }

    // Copy and search give the Persian words back as printed: a table of words from the
    // explanations and the headings (the subjects' names, the key's letters, the times) with
    // letters in every contextual form and lam-alef, and then every word of every explanation.
    void persianWordsReadBack_data()
    {
        QTest::addColumn<QString>("word");
        for (const char *word : {"الف", "ثانیه", "پیامبر", "اسلامی", "کامپیوتر", "می‌شود", "بنابراین",
                                 "فلیپ‌فلاپ", "چرخش", "پشته", "گزینهٔ", "لحظه‌ای", "آل‌عمران", "آلودگی", "هیچ", "غلط",
                                 "دقیقه", "کلید"})
            QTest::newRow(word) << QString::fromUtf8(word);
    }
    void persianWordsReadBack()
    {
        if (m_pages.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        QFETCH(QString, word);
        // The zero-width non-joiner draws nothing, so it is nowhere in the PDF to come back.
        const QString text = visible(m_pages.join(u'\n'));
        QVERIFY2(persianWords(text).contains(visible(word)), qPrintable(visible(word)));
    }
    void everyExplanationWordReadsBack()
    {
        if (m_pages.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        // A vowel mark is a glyph of its own over its letter: readers put it before or after
        // the letter as they find it, even on a word beside it, so the few words that carry
        // one (the quoted verses) are left out, and a stray mark does not count.
        static const QRegularExpression vowelled(QStringLiteral("[\\x{064B}-\\x{0652}\\x{0670}]"));
        QSet<QString> extracted;
        for (const QString &w : persianWords(visible(m_pages.join(u'\n'))))
            extracted << w << QString(w).remove(vowelled);
        QStringList missing;
        qsizetype words = 0;
        for (const QString &e : std::as_const(m_printout.explanations))
            for (const QString &w : persianWords(e)) {
                if (w.contains(vowelled))
                    continue;
                ++words;
                if (!extracted.contains(w) && !missing.contains(w))
                    missing << w;
            }
        QVERIFY(words > 5000);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 words, for example %2")
                                                   .arg(missing.size())
                                                   .arg(missing.mid(0, 12).join(u' '))));
    }

    // The document's title, which readers show and a PDF printer names its file after.
    void documentTitle()
    {
        const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
        if (pdfinfo.isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed: tools/deps.sh installs it");
        QProcess p;
        p.start(pdfinfo, {"-enc", "UTF-8", m_pdf});
        QVERIFY(p.waitForFinished(60000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Title:\\s+مرور آزمون — پاسخنامهٔ تشریحی$"),
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
    }

    // Each explanation laid out at the print's width keeps its formulas, short quotations and
    // signed figures on one line; laid out as written, some would break.
    void formulasWholeAtPrintWidth()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // The page less its side margins and the explanation's insets: 210 - 2 x 14 - 2 x 2 mm.
        const double width = 178 * printer.resolution() / 25.4;
        const QFont font = Fonts::printed(8.75);
        auto breaks = [&](const QString &text, const QString &prepared) {
            QTextLayout layout(prepared, font, &printer);
            QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
            option.setTextDirection(Qt::RightToLeft);
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            // The spans as the sources mark them, found again in the text laid out.
            QStringList broken;
            for (const auto &[start, end] : unbreakableRuns(prepared == text ? text : prepared))
                for (int l = 1; l < layout.lineCount(); ++l)
                    if (const qsizetype at = layout.lineAt(l).textStart(); at > start && at < end)
                        broken << prepared.mid(start, end - start);
            return broken;
        };
        qsizetype brokenAsWritten = 0;
        for (auto it = m_printout.explanations.cbegin(); it != m_printout.explanations.cend(); ++it) {
            const QStringList broken = breaks(it.value(), keepRunsWhole(it.value()));
            QVERIFY2(broken.isEmpty(), qPrintable(QString::number(it.key()) + ": " + broken.join(u' ')));
            brokenAsWritten += breaks(it.value(), it.value()).size();
        }
        QVERIFY(brokenAsWritten > 0);
    }

    void printerThatCannotOpenFailsQuietly()
    {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("no/such/folder/review.pdf"));
        QVERIFY(!printReview({}, printer));
    }
};

QTEST_MAIN(TestReviewPrint)
#include "tst_reviewprint.moc"
