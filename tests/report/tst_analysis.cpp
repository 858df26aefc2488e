// The analysis window after the card: its topic table against the marks, its pace charts and
// their tables against the times the marks were made, what a screen reader reads, and the
// way back to the card.
#include "ExamFixture.h"
#include "exam/AnswerKey.h"
#include "exam/ExamCatalogue.h"
#include "exam/ExamRun.h"
#include "exam/ReportCard.h"
#include "exam/RunAnalysis.h"
#include "report/AnalysisWindow.h"
#include "report/PaceChart.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>

#include <cmath>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

constexpr qint64 minute = 60'000;

enum class Outcome { Right, Wrong };

void clickBox(ExamFixture &f, int question, int choice)
{
    const Subject &s = *ExamCatalogue::instance().subjectOfQuestion(question);
    auto *box = f.child<QCheckBox>(s.name(), QStringLiteral("Check%1").arg(s.boxOf(question, choice)));
    QVERIFY(box && box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);
}
int key(int question) { return AnswerKey::keyOf(question); }
int wrong(int question) { return key(question) % 4 + 1; }

// General: question 1 right at once, 2 wrong after 7 minutes, 3 the key and then another
// after 12 (right to wrong), the section ended at 12.5 minutes. Specialized: 91 right at once, 92 wrong and then
// changed to its key after 10 minutes, the section ended then.
void reachCard(ExamFixture &f)
{
    f.enterGeneralSection();
    clickBox(f, 1, key(1));
    f.time.advance(7 * minute);
    clickBox(f, 2, wrong(2));
    f.time.advance(5 * minute);
    clickBox(f, 3, key(3));
    clickBox(f, 3, wrong(3));
    f.endGeneralAfter(30'000);
    f.time.advance(3000);
    QVERIFY(f.visible("riazi"));
    clickBox(f, 91, key(91));
    f.time.advance(10 * minute);
    clickBox(f, 92, wrong(92));
    clickBox(f, 92, wrong(92));
    clickBox(f, 92, key(92));
    f.click("riazi", "Command2");
    f.click("exit3", "Command1");
    f.time.advance(3000);
    QVERIFY(f.visible("karname"));
}

const QHash<int, Outcome> outcomes{
    {1, Outcome::Right}, {2, Outcome::Wrong}, {3, Outcome::Wrong}, {91, Outcome::Right}, {92, Outcome::Right}};

// How near a chart comes to the even pace's colour about a point, as the largest difference
// of a channel: 0 where the dashed line is drawn at full strength.
int evenPaceDistance(const QImage &image, QPoint at)
{
    const QColor even = PaceChart::evenPaceColour();
    int nearest = 255;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QColor c = image.pixelColor(at + QPoint(dx, dy));
            nearest = std::min(nearest, std::max({std::abs(c.red() - even.red()), std::abs(c.green() - even.green()),
                                                  std::abs(c.blue() - even.blue())}));
        }
    return nearest;
}

QString cell(QTableWidget *t, int row, int column)
{
    const QTableWidgetItem *item = t->item(row, column);
    return item ? item->text() : QString();
}


// Where each negative figure's sign is drawn against its digits when the text is laid out
// in the widget's direction (right to left in these windows) at this width: the gap from the digits' right edge to the sign's left edge
// (about 0 when the sign stands just right of them, where a right-to-left reader meets it
// first), and the sign's centre minus the digits' right edge.
struct SignPlace
{
    double gap;
    double overhang;
};
QList<SignPlace> signPlaces(const QString &text, const QWidget *widget, const QFont &font, double width,
                            Qt::Alignment align)
{
    QTextLayout layout(text, font);
    QTextOption option(align | Qt::AlignAbsolute);
    option.setTextDirection(widget->layoutDirection());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    QList<SignPlace> places;
    for (int i = 0; i + 1 < text.size(); ++i) {
        if ((text[i] != u'-' && text[i] != QChar(0x2212)) || !text[i + 1].isDigit())
            continue;
        int end = i + 1;
        while (end < text.size() && (text[end].isDigit() || text[end] == u'.'))
            ++end;
        QRectF sign, digits;
        for (const QGlyphRun &run : layout.glyphRuns(i, 1))
            sign |= run.boundingRect();
        for (const QGlyphRun &run : layout.glyphRuns(i + 1, end - i - 1))
            digits |= run.boundingRect();
        places.append({sign.left() - digits.right(), sign.center().x() - digits.right()});
    }
    return places;
}

} // namespace

class TestAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Each topic row counts the questions of its topic as they were marked, scored with the
    // card's formula, subject by subject and weakest first as the logic orders them.
    void topicTableShowsTheMarks()
    {
        ExamFixture f;
        reachCard(f);
        f.click("karname", "Command3");
        auto *topics = f.child<QTableWidget>("tahlil", "Table1");
        QVERIFY(topics && topics->isVisible());

        const QHash<int, QString> topicOf = bookletTopics();
        const RunAnalysis logic = analyseRun(f.sequencer->run());
        QCOMPARE(topics->rowCount(), logic.topics.size() + 10);
        QString subject;
        qsizetype next = 0;
        for (int row = 0; row < topics->rowCount(); ++row) {
            if (topics->columnSpan(row, 0) > 1) {
                subject = cell(topics, row, 0);
                continue;
            }
            const TopicResult &t = logic.topics[next++];
            QCOMPARE(subject, t.subject->title);
            QCOMPARE(topics->item(row, 0)->data(Qt::UserRole).toString(), t.subject->name());
            QCOMPARE(cell(topics, row, 0), t.topic);

            // Counted again here from the marks made.
            int questions = 0, right = 0, wrongs = 0;
            for (int q = t.subject->firstQuestion; q <= t.subject->lastQuestion(); ++q) {
                if (topicOf.value(q) != t.topic)
                    continue;
                ++questions;
                if (outcomes.contains(q))
                    ++(outcomes.value(q) == Outcome::Right ? right : wrongs);
            }
            const QStringList expected{t.topic,
                                       QString::number(questions),
                                       QString::number(right),
                                       QString::number(wrongs),
                                       QString::number(questions - right - wrongs),
                                       analysisPercentText(rawPercentage(3 * right - wrongs, questions))};
            QStringList shown;
            for (int c = 0; c < 6; ++c)
                shown << cell(topics, row, c);
            QCOMPARE(shown, expected);
        }
        QCOMPARE(next, logic.topics.size());

        // The sentences above the table.
        QCOMPARE(f.child<QLabel>("tahlil", "Label2")->text(), weakestSentence(logic.weakest));
        QCOMPARE(f.child<QLabel>("tahlil", "Label3")->text(),
                 QStringLiteral("پاسخ 2 سوال پس از نخستین پاسخ تغییر کرد: 1 از درست به نادرست و 1 از نادرست به درست."));
    }

    // Each chart draws one corner a minute at the answered figure of that minute, scaled to
    // the section's questions and minutes, with a dot every five minutes; the even pace runs
    // to every question at the end of the section's time, not of the candidate's last answer.
    void chartsDrawThePace()
    {
        ExamFixture f;
        reachCard(f);
        f.click("karname", "Command3");
        const QList<std::tuple<const char *, int, QList<int>>> charts{
            {"Chart1", 60, {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3}},
            {"Chart2", 100, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
        };
        for (const auto &[name, minutes, answered] : charts) {
            auto *chart = f.child<PaceChart>("tahlil", name);
            QVERIFY(chart && chart->isVisible());
            QCOMPARE(chart->pace().answeredByMinute, answered);
            const QRectF area = chart->plotArea();
            const QList<QPointF> points = chart->plottedPoints();
            QCOMPARE(points.size(), answered.size());
            const double perMinute = area.width() / chart->pace().minutesAllowed;
            const double perQuestion = area.height() / chart->pace().questions;
            const QImage image = chart->grab().toImage();
            for (int m = 0; m < points.size(); ++m) {
                QCOMPARE(points[m].x(), area.left() + m * perMinute);
                QCOMPARE(points[m].y(), area.bottom() - answered[m] * perQuestion);
            }
            for (int m : chart->pace().fiveMinuteMarks()) {
                const QColor drawn = image.pixelColor(points[m].toPoint());
                QVERIFY2(drawn == PaceChart::lineColour(),
                         qPrintable(QStringLiteral("%1 minute %2: %3").arg(name).arg(m).arg(drawn.name())));
            }
            // Above the line at its last corner, on the even-pace side, nothing of the line.
            const QPoint above = (points.last() - QPointF(0, 8 * perQuestion + 6)).toPoint();
            QVERIFY(image.pixelColor(above) != PaceChart::lineColour());

            // Both sections ended early: the even pace still takes the whole time allowed.
            const SectionPace &pace = chart->pace();
            QCOMPARE(pace.minutesAllowed, minutes);
            QCOMPARE(pace.evenPaceAt(minutes), double(pace.questions));
            for (double share : {0.25, 0.55, 0.7, 0.85, 0.97}) {
                const QPoint on = chart->pointAt(share * minutes, share * pace.questions).toPoint();
                QVERIFY2(evenPaceDistance(image, on) <= 32,
                         qPrintable(QStringLiteral("%1: no even pace drawn at minute %2 of %3")
                                        .arg(name)
                                        .arg(share * minutes)
                                        .arg(minutes)));
            }
        }
    }

    // A screen reader reads each chart as its table: the minutes 0, 5, 10 and the last, and
    // what was answered at each.
    void screenReaderReadsThePaceTable()
    {
        ExamFixture f;
        reachCard(f);
        f.click("karname", "Command3");
        const QList<std::tuple<const char *, QStringList, QStringList>> tables{
            {"Table2", {"0", "5", "10", "13"}, {"1", "1", "2", "3"}},
            {"Table3", {"0", "5", "10"}, {"1", "1", "2"}},
        };
        for (const auto &[name, minutes, answered] : tables) {
            auto *table = f.child<QTableWidget>("tahlil", name);
            QVERIFY(table && table->isVisible());
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(table);
            QVERIFY(a && a->tableInterface());
            QCOMPARE(a->role(), QAccessible::Table);
            QVERIFY(a->text(QAccessible::Name).startsWith(QStringLiteral("پاسخ داده در هر پنج دقیقه")));
            QAccessibleTableInterface *t = a->tableInterface();
            QCOMPARE(t->rowCount(), 2);
            QCOMPARE(t->columnCount(), minutes.size());
            QCOMPARE(t->rowDescription(0), QStringLiteral("دقیقه"));
            QCOMPARE(t->rowDescription(1), QStringLiteral("پاسخ داده"));
            QStringList readMinutes, readAnswered;
            for (int c = 0; c < t->columnCount(); ++c) {
                readMinutes << t->cellAt(0, c)->text(QAccessible::Name);
                readAnswered << t->cellAt(1, c)->text(QAccessible::Name);
            }
            QCOMPARE(readMinutes, minutes);
            QCOMPARE(readAnswered, answered);
        }
        // The chart names itself and points to its table; the topic cells name their subject.
        auto *chart = f.child<PaceChart>("tahlil", "Chart1");
        QVERIFY(!chart->accessibleName().isEmpty());
        QVERIFY(chart->accessibleDescription().contains(QStringLiteral("جدول")));
        auto *topics = f.child<QTableWidget>("tahlil", "Table1");
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(topics)->tableInterface()->cellAt(1, 0);
        QVERIFY(cell->text(QAccessible::Name).endsWith(QStringLiteral("، معارف اسلامي")));
        QVERIFY(f.sequencer->window(windowNamed("tahlil"))->accessibleDescription().contains(
            QStringLiteral("ضعیف‌ترین مباحث")));
    }

    // A negative figure reads sign first in the sentence of weakest topics and in the topic
    // table: laid out right to left as the window lays them out, the sign stands just right of
    // the digits.
    void negativeFiguresReadSignFirst()
    {
        ExamFixture f;
        reachCard(f);
        f.click("karname", "Command3");
        auto *sentence = f.child<QLabel>("tahlil", "Label2");
        QVERIFY(sentence && sentence->isVisible());
        auto *topics = f.child<QTableWidget>("tahlil", "Table1");
        QVERIFY(topics);
        QList<std::pair<QString, QList<SignPlace>>> texts{
            {QStringLiteral("sentence"), signPlaces(sentence->text(), sentence, sentence->font(),
                                                    sentence->contentsRect().width(), sentence->alignment())}};
        for (int row = 0; row < topics->rowCount(); ++row)
            if (const QTableWidgetItem *item = topics->item(row, 5))
                texts.append({item->text(), signPlaces(item->text(), topics, topics->font(), topics->columnWidth(5),
                                                       Qt::AlignHCenter)});
        const double space = QFontMetricsF(sentence->font()).horizontalAdvance(u' ');
        int negatives = 0;
        for (const auto &[text, places] : texts) {
            for (const SignPlace &place : places) {
                ++negatives;
                QVERIFY2(place.overhang > 0 && std::abs(place.gap) < space / 2,
                         qPrintable(QStringLiteral("%1: the sign %2 px from the digits' right edge")
                                        .arg(text)
                                        .arg(place.gap)));
            }
        }
        QVERIFY2(!texts.first().second.isEmpty(), "the run has a negative topic among the weakest");
        QVERIFY(negatives > texts.first().second.size());
    }

    // Back to the card by its button, Esc and the frame's close; the time spent on the
    // analysis counts nowhere, and the card's figures stay as they were.
    void returnsToTheCard_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("button") << "button";
        QTest::newRow("escape") << "escape";
        QTest::newRow("frame") << "frame";
    }
    void returnsToTheCard()
    {
        QFETCH(QString, way);
        ExamFixture f;
        reachCard(f);
        const QMap<WindowId, qint64> times = f.sequencer->run().timesOnScreen();
        const ReportCard card = f.sequencer->run().card();
        f.click("karname", "Command3");
        QVERIFY(f.visible("tahlil"));
        QVERIFY(!f.visible("karname"));
        QCOMPARE(f.sequencer->stage(), ExamStage::Report);
        QCOMPARE(f.activeWindow(), f.sequencer->window(windowNamed("tahlil")));
        f.time.advance(10 * minute);

        if (way == "button") {
            f.click("tahlil", "Command1");
        } else if (way == "escape") {
            f.pressKey(Qt::Key_Escape);
        } else {
            f.sequencer->window(windowNamed("tahlil"))->close();
        }
        QVERIFY(f.visible("karname"));
        QVERIFY(!f.visible("tahlil"));
        QCOMPARE(f.sequencer->stage(), ExamStage::Report);
        QCOMPARE(f.sequencer->run().timesOnScreen(), times);
        QCOMPARE(f.sequencer->run().card().texts, card.texts);
        QVERIFY(!f.programEnd.ended());

        // And again: the same analysis, made once.
        f.click("karname", "Command3");
        QVERIFY(f.visible("tahlil"));
        QCOMPARE(f.child<QTableWidget>("tahlil", "Table1")->rowCount(),
                 analyseRun(f.sequencer->run()).topics.size() + 10);
    }
};

QTEST_MAIN(TestAnalysis)
#include "tst_analysis.moc"
