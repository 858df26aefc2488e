// The review after the report card: each subject's sheet against the key, frozen,
// with its counts, jumps into the booklet, and the way back.
#include "ExamFixture.h"
#include "exam/ExamCatalogue.h"
#include "exam/TextRuns.h"
#include "flow/ClockStrip.h"
#include "platform/AccessibleText.h"
#include "exam/AnswerKey.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "report/ReportCardWindow.h"
#include "exam/Review.h"
#include "exam/ReviewText.h"
#include "sheets/AnswerSheet.h"
#include "sheets/BookletPage.h"
#include "exam/BookletText.h"
#include "sheets/BookletViewer.h"
#include "sheets/ReviewMode.h"
#include "sheets/SubjectWindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTest>

#include <algorithm>

namespace {

// A passage and a question as the generator writes them; the question's fields hold escapes
// and isolate marks.
const QString soundTable = QStringLiteral("# comment\n"
                                          "p\t0\t14\tمتن\t\t\t\t\t\t\n"
                                          "q\t1\t90\ta\\tb\\nc\\\\d\t1\t2\t3\t\u2066x\u2069\tچون\\n\u2066x\u2069\tجبر بول\n");

// A mark pattern on one question, given against its key.
enum class Pattern { Right, Wrong, Blank, KeyAndOther, TwoWrong, AllFour };

QList<int> choicesFor(Pattern pattern, int key)
{
    const int other = key % 4 + 1;
    const int third = other % 4 + 1;
    switch (pattern) {
    case Pattern::Right: return {key};
    case Pattern::Wrong: return {other};
    case Pattern::Blank: return {};
    case Pattern::KeyAndOther: return {key, other};
    case Pattern::TwoWrong: return {other, third};
    case Pattern::AllFour: return {1, 2, 3, 4};
    }
    return {};
}

// The marking rule, as a candidate is told it: +3 for the key alone, -1 for any wrong
// mark however many, 0 for a blank.
int expectedScore(Pattern pattern)
{
    return pattern == Pattern::Right ? 3 : pattern == Pattern::Blank ? 0 : -1;
}

struct Marked
{
    int question;
    Pattern pattern;
};

// riazi 91..96 and maaref 1..3, each with a pattern; everything else blank.
const QList<Marked> patterns{
    {91, Pattern::Right},       {92, Pattern::Wrong},    {93, Pattern::Blank},
    {94, Pattern::KeyAndOther}, {95, Pattern::TwoWrong}, {96, Pattern::AllFour},
    {1, Pattern::Right},        {2, Pattern::Right},     {3, Pattern::AllFour},
};

QString windowOf(int question) { return ExamCatalogue::instance().subjectOfQuestion(question)->name(); }

QCheckBox *box(ExamFixture &f, int question, int choice)
{
    const Subject *s = ExamCatalogue::instance().subjectOfQuestion(question);
    return f.child<QCheckBox>(s->name(),
                              QStringLiteral("Check%1").arg(4 * (question - s->firstQuestion) + choice));
}

void markPatterns(ExamFixture &f, Section section)
{
    for (const Marked &m : patterns) {
        if (ExamCatalogue::instance().subjectOfQuestion(m.question)->section != section)
            continue;
        for (int c : choicesFor(m.pattern, AnswerKey::keyOf(m.question)))
            QTest::mouseClick(box(f, m.question, c), Qt::LeftButton);
    }
}

// A whole run with the patterns marked, ending on the report card.
void reachCard(ExamFixture &f)
{
    f.enterGeneralSection();
    markPatterns(f, Section::General);
    f.endGeneralAfter(0);
    f.time.advance(3000);
    markPatterns(f, Section::Specialized);
    f.click("riazi", "Command2");
    f.click("exit3", "Command1");
    f.time.advance(3000);
    QVERIFY(f.visible("karname"));
}

QStringList cardTexts(ExamFixture &f)
{
    QStringList texts;
    for (int i = 1; i <= 9; ++i)
        texts << f.child<QLineEdit>("karname", QStringLiteral("Text%1").arg(i))->text();
    return texts;
}

// Every box of every sheet, in order.
QList<bool> allMarks(ExamFixture &f)
{
    QList<bool> marks;
    for (const Subject &s : ExamCatalogue::instance().subjects())
        for (int b = 1; b <= s.choiceBoxes(); ++b)
            marks << f.sequencer->subjectWindow(s)->sheet().isBoxMarked(b);
    return marks;
}

QList<QString> visibleSubjectWindows(ExamFixture &f)
{
    QList<QString> shown;
    for (const Subject &s : ExamCatalogue::instance().subjects())
        if (f.visible(s.name()))
            shown << s.name();
    return shown;
}

void clickWidget(ExamFixture &f, const QString &window, const QString &name)
{
    auto *w = f.child<QWidget>(window, name);
    QVERIFY2(w && w->isVisible(), qPrintable(window + "." + name + " not on screen"));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The colour drawn just outside the top edge of a box's square, where the review draws
// its result square.
QColor squareColour(ExamFixture &f, int question, int choice)
{
    QCheckBox *b = box(f, question, choice);
    auto *choiceBox = static_cast<ChoiceBox *>(b);
    QWidget *frame = b->parentWidget();
    const QImage image = frame->grab().toImage();
    const QRect square = choiceBox->square().translated(b->pos());
    return image.pixelColor(square.center().x(), square.top() - 2);
}

// Esc with the focus where the window keeps it, as the candidate presses it.
void pressEscape(ExamFixture &f, const QString &window)
{
    f.activate(window);
    QWidget *w = f.sequencer->window(windowNamed(window));
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
}

bool isGreen(const QColor &c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; }
bool isRed(const QColor &c) { return c.red() > 150 && c.green() < 60 && c.blue() < 60; }

QString reviewRowLabel(const QString &window)
{
    static const QList<std::pair<QString, QString>> rows{
        {"Form2", "Label2"}, {"maaref", "Label3"}, {"zaban", "Label4"}, {"riazi", "Label5"},
        {"zabant", "Label6"}, {"madar", "Label7"}, {"program", "Label8"}, {"sys", "Label9"}};
    for (const auto &[w, label] : rows)
        if (w == window)
            return label;
    return {};
}

// Where a layout's lines break inside a span that must stay whole: the spans by their start.
QList<qsizetype> brokenRuns(const QTextLayout &layout, const QString &prepared, qsizetype offset)
{
    QList<qsizetype> broken;
    for (const auto &[start, end] : unbreakableRuns(prepared))
        for (int l = 1; l < layout.lineCount(); ++l) {
            const qsizetype at = layout.lineAt(l).textStart() - offset;
            if (at > start && at < end)
                broken << start;
        }
    return broken;
}

} // namespace

class TestReview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Each row's name opens its subject (row 8 the first specialized software subject);
    // reviewing is part of the Report stage, no clock shows or runs, and the card comes back.
    void cardRowsOpenTheirReview_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("window");
        const QList<std::pair<const char *, const char *>> rows{
            {"Label2", "Form2"}, {"Label3", "maaref"}, {"Label4", "zaban"}, {"Label5", "riazi"},
            {"Label6", "zabant"}, {"Label7", "madar"}, {"Label8", "program"}, {"Label9", "sys"}};
        for (const auto &[label, window] : rows)
            QTest::newRow(label) << label << window;
    }
    void cardRowsOpenTheirReview()
    {
        QFETCH(QString, label);
        QFETCH(QString, window);
        ExamFixture f;
        reachCard(f);
        auto *link = f.child<QLabel>("karname", label);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!link->toolTip().isEmpty());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(link, &enter);
        QVERIFY(link->font().underline());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QVERIFY(!link->font().underline());

        clickWidget(f, "karname", label);
        QCOMPARE(visibleSubjectWindows(f), QList<QString>{window});
        QVERIFY(!f.visible("karname"));
        QVERIFY(f.sequencer->subjectWindow(subjectNamed(window))->isInReview());
        QCOMPARE(f.sequencer->stage(), ExamStage::Report);
        for (const char *strip : {"Form3", "timer"}) {
            QVERIFY(!f.visible(strip));
            QVERIFY(!f.sequencer->clockStrip(windowNamed(strip))->isRunning());
        }
        f.time.advance(10 * 60 * 1000); // nothing of the exam's timing comes back
        QCOMPARE(visibleSubjectWindows(f), QList<QString>{window});
        QVERIFY(!f.programEnd.ended());

        clickWidget(f, window, "Command10");
        QVERIFY(f.visible("karname"));
        QVERIFY(visibleSubjectWindows(f).isEmpty());
        QCOMPARE(f.sequencer->stage(), ExamStage::Report);
    }

    void levelRowHasNoLinkAndCardKeepsItsControls()
    {
        ExamFixture f;
        reachCard(f);
        auto *level = f.child<QLabel>("karname", "Label11");
        QVERIFY(level->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(level->toolTip().isEmpty());
        QWidget *card = f.sequencer->existing(WindowId::karname);
        QCOMPARE(card->focusWidget(), f.child<QWidget>("karname", "Command1"));
        // The hint stands clear of every other control of the card.
        auto *hint = f.child<QLabel>("karname", "Label13");
        QVERIFY(!hint->text().isEmpty());
        QVERIFY(card->rect().contains(hint->geometry()));
        for (QWidget *w : card->findChildren<QWidget *>())
            if (w != hint)
                QVERIFY2(!w->geometry().intersects(hint->geometry()), qPrintable(w->objectName()));
    }

    // In review the marks are frozen whatever path a change takes, a screen reader's Toggle
    // included: the box shows the mark again, and the result row and the printed review,
    // both made from the one marked run, stay as they were.
    void frozenMarksRefuseEveryPath_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("path");
        for (const char *path : {"mouse", "space", "click", "toggle", "setChecked", "accessible toggle"}) {
            QTest::newRow(qPrintable(QString(path) + ", marked box")) << 1 << AnswerKey::keyOf(1) << QString(path);
            QTest::newRow(qPrintable(QString(path) + ", blank box")) << 4 << 1 << QString(path);
        }
    }
    void frozenMarksRefuseEveryPath()
    {
        QFETCH(int, question);
        QFETCH(int, choice);
        QFETCH(QString, path);

        ExamFixture f;
        reachCard(f);
        clickWidget(f, "karname", "Label3");
        QCheckBox *b = box(f, question, choice);
        const bool was = b->isChecked();
        const QList<bool> marks = allMarks(f);
        const QString score = f.child<QLabel>("maaref", QStringLiteral("Score%1").arg(question))->text();
        const QColor square = squareColour(f, question, choice);
        const ReviewPrintout before = reviewPrintout(f.sequencer->run());

        if (path == "mouse")
            QTest::mouseClick(b, Qt::LeftButton);
        else if (path == "space")
            QTest::keyClick(b, Qt::Key_Space);
        else if (path == "click")
            b->click();
        else if (path == "toggle")
            b->toggle();
        else if (path == "setChecked")
            b->setChecked(!was);
        else {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(b);
            QVERIFY(face && face->actionInterface());
            QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }

        QCOMPARE(b->isChecked(), was);
        QCOMPARE(allMarks(f), marks);
        QCOMPARE(f.child<QLabel>("maaref", QStringLiteral("Score%1").arg(question))->text(), score);
        QCOMPARE(squareColour(f, question, choice), square);
        const ReviewPrintout after = reviewPrintout(f.sequencer->run());
        for (qsizetype s = 0; s < before.reviews.size(); ++s)
            for (qsizetype q = 0; q < before.reviews[s].questions.size(); ++q)
                QCOMPARE(after.reviews[s].questions[q].marked, before.reviews[s].questions[q].marked);
    }

    // Selecting a question shows why its key is right, whichever way it was selected, and the
    // header shows the time the subject window was on screen in its section.
    void explanationAndTimeSpent_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("cardLink");
        QTest::addColumn<qint64>("secondsOnScreen");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("question");
        QTest::newRow("maaref, row click") << "maaref" << "Label3" << qint64(720) << "row" << 12;
        QTest::newRow("maaref, keyboard on a box") << "maaref" << "Label3" << qint64(720) << "box" << 29;
        QTest::newRow("Form2, booklet list") << "Form2" << "Label2" << qint64(300) << "booklet" << 47;
        QTest::newRow("zaban, never visited, row click") << "zaban" << "Label4" << qint64(0) << "row" << 90;
        QTest::newRow("riazi, keyboard on a box") << "riazi" << "Label5" << qint64(200) << "box" << 94;
        QTest::newRow("riazi, booklet list") << "riazi" << "Label5" << qint64(200) << "booklet" << 105;
    }
    void explanationAndTimeSpent()
    {
        QFETCH(QString, window);
        QFETCH(QString, cardLink);
        QFETCH(qint64, secondsOnScreen);
        QFETCH(QString, move);
        QFETCH(int, question);

        // maaref 10 min, Form2 5 min, maaref 2 more; riazi 200 s; the hand-offs count for none.
        ExamFixture f;
        f.enterGeneralSection();
        f.time.advance(600 * 1000);
        f.click("maaref", "Command3");
        f.time.advance(300 * 1000);
        f.click("Form2", "Command5");
        f.time.advance(120 * 1000);
        f.endGeneralAfter(0);
        f.time.advance(3000);
        f.time.advance(200 * 1000);
        f.click("riazi", "Command2");
        f.click("exit3", "Command1");
        f.time.advance(3000);
        QCOMPARE(f.sequencer->run().timeOnScreen(subjectNamed(window)), secondsOnScreen * 1000);

        clickWidget(f, "karname", cardLink);
        QCOMPARE(f.child<QLabel>(window, "Label23")->text(), reviewTimeText(secondsOnScreen * 1000));
        auto *panel = f.child<QTextBrowser>(window, "Text1");
        QVERIFY(panel && !panel->isVisible());

        SubjectWindow *w = f.sequencer->subjectWindow(subjectNamed(window));
        BookletViewer &viewer = w->viewer();
        if (move == "row") {
            clickWidget(f, window, QStringLiteral("Result%1").arg(question));
        } else if (move == "box") {
            f.activate(window);
            box(f, question, 2)->setFocus(Qt::TabFocusReason);
        } else {
            viewer.page().setCurrent(viewer.page().indexOfQuestion(question));
        }
        QVERIFY(panel->isVisible());
        QCOMPARE(w->review()->selectedQuestion(), question);
        const QString explanation = viewer.page().entries()[viewer.page().indexOfQuestion(question)].explanation;
        QVERIFY2(!explanation.isEmpty(), qPrintable(QString::number(question)));
        QVERIFY(panel->toPlainText().remove(QChar(0x2060)).contains(explanation));
        QVERIFY(panel->accessibleName().contains(AccessibleText::persianNumber(question)));
        QVERIFY(panel->focusPolicy() & Qt::TabFocus);
        // The question stands at the booklet's top, above the panel, and its row is clear of it.
        QCOMPARE(viewer.value(), std::max(-viewer.questionTop(question) * 15, viewer.maximum()));
        const QRect row = f.child<QWidget>(window, QStringLiteral("Result%1").arg(question))->geometry();
        const QWidget *rowWidget = f.child<QWidget>(window, QStringLiteral("Result%1").arg(question));
        QVERIFY(!QRect(rowWidget->mapTo(w, QPoint()), row.size()).intersects(panel->geometry()));
    }


    // Time spent in a review, reached from the card or through the subject buttons, adds
    // nothing to the section's: a reopened review and the printed review show the section's.
    void timeInReviewCountsNowhere_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("via"); // the window whose subject button leads to it, or the card
        QTest::addColumn<qint64>("secondsOnScreen");
        QTest::newRow("maaref from the card") << "maaref" << "karname" << qint64(240);
        QTest::newRow("zabant from riazi's review") << "zabant" << "riazi" << qint64(60);
        QTest::newRow("riazi back from zabant's review") << "riazi" << "zabant" << qint64(120);
    }
    void timeInReviewCountsNowhere()
    {
        QFETCH(QString, window);
        QFETCH(QString, via);
        QFETCH(qint64, secondsOnScreen);

        // maaref 4 min; riazi 2 min, zabant 1 min.
        ExamFixture f;
        f.enterGeneralSection();
        f.time.advance(240 * 1000);
        f.endGeneralAfter(0);
        f.time.advance(3000);
        f.time.advance(120 * 1000);
        f.click("riazi", "Command4");
        f.time.advance(60 * 1000);
        f.click("zabant", "Command2");
        f.click("exit3", "Command1");
        f.time.advance(3000);
        QVERIFY(f.visible("karname"));
        QCOMPARE(f.sequencer->run().timeOnScreen(subjectNamed(window)), secondsOnScreen * 1000);
        const auto section = f.sequencer->run().timesOnScreen();

        const QString title = subjectNamed(window).title;
        const auto openReview = [&] {
            clickWidget(f, "karname", reviewRowLabel(via == "karname" ? window : "riazi"));
            if (via == "zabant")
                clickWidget(f, "riazi", "Command4");
            f.time.advance(5 * 60 * 1000); // on the review it leads through
            if (via != "karname") {
                for (QPushButton *b : f.sequencer->subjectWindow(subjectNamed(via))->findChildren<QPushButton *>())
                    if (b->text() == title && b->isEnabled())
                        QTest::mouseClick(b, Qt::LeftButton);
            }
        };
        for (int visit = 1; visit <= 2; ++visit) {
            openReview();
            QCOMPARE(visibleSubjectWindows(f), QList<QString>{window});
            QCOMPARE(f.child<QLabel>(window, "Label23")->text(), reviewTimeText(secondsOnScreen * 1000));
            f.time.advance(10 * 60 * 1000);
            pressEscape(f, window);
            QVERIFY(f.visible("karname"));
        }
        QCOMPARE(f.sequencer->run().timesOnScreen(), section);
        const ReviewPrintout printout = reviewPrintout(f.sequencer->run());
        QCOMPARE(printout.timeOnScreenMs, section);
    }

    // Every question of every subject, selected in review, stands whole in the booklet above
    // the explanation panel, and the panel holds the whole explanation, no scroll bar, no
    // formula broken across lines: at the smallest screen and at a large one.
    void everyQuestionAboveItsExplanation_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void everyQuestionAboveItsExplanation()
    {
        QFETCH(QSize, screen);
        Twips::setScale(Twips::scaleFor(screen));
        const auto restore = qScopeGuard([] { Twips::setScale(1.0); });
        QVERIFY(screen.width() == 1024 ? Twips::scale() == 1.0 : Twips::scale() > 1.3);
        ExamFixture f;
        reachCard(f);
        for (const Subject &subject : ExamCatalogue::instance().subjects()) {
            f.sequencer->openReview(subject);
            SubjectWindow *w = f.sequencer->subjectWindow(subject);
            QVERIFY(w->isInReview() && w->isVisible());
            QFile layoutFile(QStringLiteral(EXAM_PICTURES_DIR "/booklets/%1.layout.json").arg(subject.name()));
            QVERIFY(layoutFile.open(QIODevice::ReadOnly));
            const QJsonArray questions = QJsonDocument::fromJson(layoutFile.readAll()).object()["questions"].toArray();
            QCOMPARE(questions.size(), subject.questionCount);
            auto *frame = f.child<QWidget>(subject.name(), "Frame3");
            auto *picture = f.child<QLabel>(subject.name(), "Picture1");
            auto *panel = f.child<QTextBrowser>(subject.name(), "Text1");
            for (const QJsonValue &value : questions) {
                const int question = value["number"].toInt();
                const QString at = subject.name() + QStringLiteral(" %1").arg(question);
                clickWidget(f, subject.name(), QStringLiteral("Result%1").arg(question));
                QCOMPARE(w->review()->selectedQuestion(), question);
                QVERIFY(panel->isVisible());
                // The question's rows of the picture, where they stand in the window.
                const int top = picture->mapTo(w, QPoint(0, Twips::px(value["top"].toInt() * Twips::perPixel))).y();
                const int bottom =
                    picture->mapTo(w, QPoint(0, Twips::px(value["bottom"].toInt() * Twips::perPixel))).y();
                QVERIFY2(top >= frame->geometry().top(), qPrintable(at + " starts above the booklet"));
                QVERIFY2(bottom <= panel->geometry().top(),
                         qPrintable(at + QStringLiteral(" ends %1 px under the panel's edge")
                                             .arg(bottom - panel->geometry().top())));
                QCOMPARE(panel->geometry().bottom(), frame->geometry().bottom());
                QVERIFY2(panel->verticalScrollBar()->maximum() == 0 &&
                             panel->document()->size().height() <= panel->viewport()->height() &&
                             panel->document()->idealWidth() <= panel->viewport()->width(),
                         qPrintable(at + QStringLiteral(" needs a scroll bar: %1 in %2")
                                             .arg(panel->document()->size().height())
                                             .arg(panel->viewport()->height())));
                // The explanation's formulas, quotations and signed figures each on one line.
                // The panel takes the explanation as HTML: its line breaks read as spaces.
                const QString prepared =
                    keepRunsWhole(w->viewer().page().entries()[w->viewer().page().indexOfQuestion(question)].explanation)
                        .replace(u'\n', u' ');
                bool found = false;
                for (QTextBlock b = panel->document()->begin(); b.isValid(); b = b.next()) {
                    const qsizetype offset = b.text().indexOf(prepared);
                    if (offset < 0)
                        continue;
                    found = true;
                    const QList<qsizetype> broken = brokenRuns(*b.layout(), prepared, offset);
                    QVERIFY2(broken.isEmpty(), qPrintable(at + ": " + prepared.mid(broken.value(0), 30)));
                }
                QVERIFY2(found, qPrintable(at));
            }
            clickWidget(f, subject.name(), "Command10");
        }
    }

    // The spans kept whole: formulas in isolates or between left-to-right marks, short
    // quotations and signed figures; an English phrase in an isolate wraps like prose.
    void spansKeptWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("whole");
        QTest::newRow("formula") << QStringLiteral("پس \u2066T(n) = Θ(n² log n)\u2069 است")
                                 << QStringList{QStringLiteral("\u2066T(n) = Θ(n² log n)\u2069")};
        QTest::newRow("marks") << QStringLiteral("تابع \u200EF = (A + B)(A′ + C)\u200E و \u200Ex\u200E")
                               << QStringList{QStringLiteral("\u200EF = (A + B)(A′ + C)\u200E"),
                                              QStringLiteral("\u200Ex\u200E")};
        QTest::newRow("english phrase") << QStringLiteral("جملهٔ \u2066the last guest finally left\u2069 و «کار تمام شد»")
                                        << QStringList{QStringLiteral("«کار تمام شد»")};
        QTest::newRow("a hyphen held") << QStringLiteral("پس \u20665 - 1 = 4\u2069")
                                       << QStringList{QStringLiteral("\u20665 - 1 = 4\u2069")};
        QTest::newRow("signed figures") << QStringLiteral("مقدار -3 و \u22122 و +5 ولی 18-3 نه")
                                        << QStringList{QStringLiteral("-3"), QStringLiteral("\u22122"),
                                                       QStringLiteral("+5")};
        QTest::newRow("long quotation wraps")
            << QStringLiteral("«%1»").arg(QString(50, QChar(0x0628))) << QStringList{};
        QTest::newRow("isolate left open") << QStringLiteral("\u2066a = b و") << QStringList{};
    }
    void spansKeptWhole()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, whole);
        QStringList found;
        for (const auto &[start, end] : unbreakableRuns(text))
            found << text.mid(start, end - start);
        QCOMPARE(found, whole);
        const QString kept = keepRunsWhole(text);
        for (const QString &run : whole)
            QVERIFY(QString(kept).remove(QChar(0x2060)).contains(QString(run).replace(u' ', QChar::Nbsp)));
        QCOMPARE(QString(kept).remove(QChar(0x2060)).replace(QChar::Nbsp, u' '), text);
        // Outside the spans the spaces still break.
        QCOMPARE(kept.count(u' ') + kept.count(QChar::Nbsp), text.count(u' '));
        if (text.contains(QStringLiteral("5 - 1")))
            QCOMPARE(kept.count(QChar(0x2060)), 1);
        // Where nothing but a word joiner holds a formula together.
        QCOMPARE(keepRunsWhole(QStringLiteral("\u2066A′(B)\u2069")).count(QChar(0x2060)), 1);
        // The no-break space takes a space's room, on screen and on paper.
        for (const QFont &font : {Fonts::exam(9.75), Fonts::printed(8.75)})
            QCOMPARE(QFontMetricsF(font).horizontalAdvance(QChar::Nbsp), QFontMetricsF(font).horizontalAdvance(u' '));
    }

    // The review exists only once the card was reached.
    void noReviewBeforeTheCard()
    {
        ExamFixture f;
        f.enterGeneralSection();
        f.sequencer->openReview(subjectNamed("maaref"));
        QVERIFY(!f.sequencer->subjectWindow(subjectNamed("maaref"))->isInReview());
        QCOMPARE(f.sequencer->stage(), ExamStage::GeneralSection);
        QVERIFY(f.child<QPushButton>("maaref", "Command1")->isVisible());
        QVERIFY(!f.child<QPushButton>("maaref", "Command10"));
    }

    // Every subject button moves between the reviews of its section, from every review.
    void subjectButtonsMoveBetweenReviews_data()
    {
        QTest::addColumn<QString>("from");
        for (const Subject &s : ExamCatalogue::instance().subjects())
            QTest::newRow(qPrintable(s.name())) << s.name();
    }
    void subjectButtonsMoveBetweenReviews()
    {
        QFETCH(QString, from);
        ExamFixture f;
        reachCard(f);
        const Subject &subject = *ExamCatalogue::instance().subject(from);
        const QString opener = reviewRowLabel(subject.section == Section::General ? from : "riazi");
        clickWidget(f, "karname", opener);
        if (f.visible(from) == false) {
            const SubjectWindow *shown = f.sequencer->subjectWindow(subjectNamed(visibleSubjectWindows(f).value(0)));
            for (QPushButton *b : shown->findChildren<QPushButton *>())
                if (b->text() == subject.title && b->isEnabled())
                    QTest::mouseClick(b, Qt::LeftButton);
        }
        QCOMPARE(visibleSubjectWindows(f), QList<QString>{from});
        for (const Subject &target : ExamCatalogue::instance().subjects(subject.section)) {
            if (target.name() == from)
                continue;
            for (QPushButton *b : f.sequencer->subjectWindow(subjectNamed(from))->findChildren<QPushButton *>()) {
                if (b->text() != target.title)
                    continue;
                QVERIFY(b->isVisible() && b->isEnabled());
                QTest::mouseClick(b, Qt::LeftButton);
            }
            QCOMPARE(visibleSubjectWindows(f), QList<QString>{target.name()});
            QVERIFY(f.sequencer->subjectWindow(target)->isInReview());
            QCOMPARE(f.sequencer->stage(), ExamStage::Report);
            // Esc in the review goes back to the card; the card reopens the same review.
            pressEscape(f, target.name());
            QVERIFY(f.visible("karname"));
            QVERIFY(visibleSubjectWindows(f).isEmpty());
            QVERIFY(!f.visible("form20"));
            clickWidget(f, "karname", opener);
            if (!f.visible(from)) {
                for (QPushButton *b : f.sequencer->subjectWindow(subjectNamed(visibleSubjectWindows(f).value(0)))
                                          ->findChildren<QPushButton *>())
                    if (b->text() == subject.title && b->isEnabled())
                        QTest::mouseClick(b, Qt::LeftButton);
            }
            QCOMPARE(visibleSubjectWindows(f), QList<QString>{from});
        }
    }

    // The review's buttons stand where the exam's stood; the exam's give way.
    void reviewButtonsReplaceWithdrawAndEnd()
    {
        ExamFixture f;
        reachCard(f);
        clickWidget(f, "karname", "Label5");
        SubjectWindow *w = f.sequencer->subjectWindow(subjectNamed("riazi"));
        for (const char *gone : {"Command1", "Command2"})
            QVERIFY(!w->findChild<QPushButton *>(gone)->isVisible());
        QCOMPARE(w->findChild<QPushButton *>("Command10")->geometry(),
                 w->findChild<QPushButton *>("Command1")->geometry());
        QCOMPARE(w->findChild<QPushButton *>("Command11")->geometry(),
                 w->findChild<QPushButton *>("Command2")->geometry());
        QVERIFY(w->findChild<QPushButton *>("Command10")->isVisible());
        QVERIFY(w->findChild<QPushButton *>("Command11")->isVisible());
        QCOMPARE(w->findChild<QLabel *>("Label21")->text(), QStringLiteral("رياضي و آمار"));

        // Back, then exit: the end screen, and the end three seconds later.
        clickWidget(f, "riazi", "Command10");
        f.click("karname", "Command2");
        QVERIFY(f.visible("payan"));
        QCOMPARE(f.sequencer->stage(), ExamStage::EndScreen);
        f.time.advance(3000);
        QVERIFY(f.programEnd.ended());
    }

    // Clicks, double clicks, Space and the button's own click() leave every box as it was;
    // reviewing every subject leaves every mark, tally and text of the card as it was.
    void marksFrozen()
    {
        ExamFixture f;
        reachCard(f);
        const QStringList texts = cardTexts(f);
        const QList<bool> marks = allMarks(f);
        const ExamRun *card = &f.sequencer->run();
        const Tallies tallies = card->tallies();

        for (const char *opener : {"Label3", "Label5"}) {
            clickWidget(f, "karname", opener);
            const Section section = QString(opener) == "Label3" ? Section::General : Section::Specialized;
            for (const Subject &s : ExamCatalogue::instance().subjects(section)) {
                const QString current = visibleSubjectWindows(f).value(0);
                if (current != s.name()) {
                    for (QPushButton *b : f.sequencer->subjectWindow(subjectNamed(current))->findChildren<QPushButton *>())
                        if (b->text() == s.title && b->isVisible())
                            QTest::mouseClick(b, Qt::LeftButton);
                }
                QCOMPARE(visibleSubjectWindows(f), QList<QString>{s.name()});
                SubjectWindow *w = f.sequencer->subjectWindow(s);
                for (int b = 1; b <= s.choiceBoxes(); ++b) {
                    auto *choice = w->findChild<QCheckBox *>(QStringLiteral("Check%1").arg(b));
                    const bool before = choice->isChecked();
                    QTest::mouseClick(choice, Qt::LeftButton);
                    QTest::mouseDClick(choice, Qt::LeftButton);
                    choice->setFocus();
                    QTest::keyClick(choice, Qt::Key_Space);
                    choice->click();
                    QCOMPARE(choice->isChecked(), before);
                }
            }
            pressEscape(f, visibleSubjectWindows(f).value(0));
            QVERIFY(f.visible("karname"));
        }
        QCOMPARE(allMarks(f), marks);
        QCOMPARE(cardTexts(f), texts);
        QCOMPARE(card->tallies()[Tally::sum], tallies[Tally::sum]);
        QCOMPARE(card->tallies()[Tally::ri], tallies[Tally::ri]);
        QCOMPARE(card->tallies()[Tally::ma], tallies[Tally::ma]);
    }

    // Each hand-made pattern shows its score, the key's square in green, a red square on
    // every wrong mark and the candidate's ticks as they were; the counts add up.
    void resultsShown()
    {
        ExamFixture f;
        reachCard(f);
        const ExamRun *card = &f.sequencer->run();
        // riazi: 1 right, 4 wrong, 10 blank; maaref: 2 right, 1 wrong, 27 blank.
        const QList<std::tuple<QString, QString, int, int, int>> subjects{{"riazi", "Label5", 1, 4, 10},
                                                                           {"maaref", "Label3", 2, 1, 27}};
        for (const auto &[window, link, right, wrong, blank] : subjects) {
            clickWidget(f, "karname", link);
            QCOMPARE(visibleSubjectWindows(f), QList<QString>{window});
            QVERIFY(f.sequencer->subjectWindow(subjectNamed(window))->isInReview());
            for (const Marked &m : patterns) {
                if (windowOf(m.question) != window)
                    continue;
                const int key = AnswerKey::keyOf(m.question);
                const QList<int> marked = choicesFor(m.pattern, key);
                const QString row = QString::number(m.question);
                auto *score = f.child<QLabel>(window, "Score" + row);
                QVERIFY2(score, qPrintable(row));
                // Set left to right on its own, the score shows its sign at the figure's left.
                QCOMPARE(score->layoutDirection(), Qt::LeftToRight);
                const QString expected = expectedScore(m.pattern) > 0   ? QStringLiteral("+3")
                                         : expectedScore(m.pattern) < 0 ? QStringLiteral("\u22121")
                                                                        : "0";
                QCOMPARE(score->text(), expected);
                const QColor colour = score->palette().color(QPalette::WindowText);
                QVERIFY(expectedScore(m.pattern) > 0 ? isGreen(colour)
                        : expectedScore(m.pattern) < 0 ? isRed(colour)
                                                       : (!isGreen(colour) && !isRed(colour)));
                for (int c = 1; c <= 4; ++c) {
                    QCOMPARE(box(f, m.question, c)->isChecked(), marked.contains(c));
                    const QColor drawn = squareColour(f, m.question, c);
                    if (c == key)
                        QVERIFY2(isGreen(drawn), qPrintable(row + " key " + drawn.name()));
                    else if (marked.contains(c))
                        QVERIFY2(isRed(drawn), qPrintable(row + " wrong " + drawn.name()));
                    else
                        QVERIFY2(!isGreen(drawn) && !isRed(drawn), qPrintable(row + " plain " + drawn.name()));
                }
            }
            const SubjectReview &r = *card->review(subjectNamed(window));
            QCOMPARE(r.right, right);
            QCOMPARE(r.wrong, wrong);
            QCOMPARE(r.unanswered, blank);
            const QString text = f.child<QLabel>(window, "Label22")->text();
            QCOMPARE(text, reviewCountsText(r));
            for (int n : {right, wrong, blank})
                QVERIFY(text.contains(QString::number(n)));
            // Back on the card the review is left: its rows and buttons are gone.
            pressEscape(f, window);
            QVERIFY(f.visible("karname"));
            QVERIFY(!f.sequencer->subjectWindow(subjectNamed(window))->isInReview());
            QVERIFY(!f.child<QWidget>(window, "Command10"));
            QVERIFY(f.child<QWidget>(window, "Command1")->isVisibleTo(f.sequencer->existing(windowNamed(window))));
        }
        // The review scores add up to the card's tallies.
        const SubjectReview &riazi = *card->review(subjectNamed("riazi"));
        const SubjectReview &maaref = *card->review(subjectNamed("maaref"));
        QCOMPARE(float(3 * riazi.right - riazi.wrong), card->tallies()[Tally::ri]);
        QCOMPARE(float(3 * maaref.right - maaref.wrong), card->tallies()[Tally::ma]);
    }

    // For every booklet the embedded tops are where the generator placed each question:
    // the line of its number starts there, below blank rows, in the picture itself.
    void questionTopsMatchThePicture_data()
    {
        QTest::addColumn<QString>("window");
        for (const Subject &s : ExamCatalogue::instance().subjects())
            QTest::newRow(qPrintable(s.name())) << s.name();
    }
    void questionTopsMatchThePicture()
    {
        QFETCH(QString, window);
        const Subject &subject = *ExamCatalogue::instance().subject(window);
        QFile layoutFile(QStringLiteral(EXAM_PICTURES_DIR "/booklets/%1.layout.json").arg(window));
        QVERIFY(layoutFile.open(QIODevice::ReadOnly));
        const QJsonObject layout = QJsonDocument::fromJson(layoutFile.readAll()).object();
        const QJsonArray questions = layout["questions"].toArray();
        QCOMPARE(questions.size(), subject.questionCount);
        const QImage picture(QStringLiteral(":/booklets/%1.jpg").arg(window));
        QVERIFY(!picture.isNull());
        const int left = layout["contentLeft"].toInt();
        const int right = layout["contentRight"].toInt();
        constexpr int numberStrip = 30;

        const std::unique_ptr<SubjectWindow> standalone = standaloneSubjectWindow(subject);
        const SubjectWindow &w = *standalone;
        for (const QJsonValue &value : questions) {
            const QJsonObject q = value.toObject();
            const int number = q["number"].toInt();
            const int top = w.viewer().questionTop(number);
            QCOMPARE(top, q["top"].toInt());
            // The number stands at the start side of the line, in a strip at the left or
            // right edge of the text: its ink starts on the question's first line, with
            // blank rows just above it.
            auto inkIn = [&](int x0, int y) {
                for (int x = x0; x < x0 + numberStrip; ++x)
                    if (qGray(picture.pixel(x, y)) < 128)
                        return true;
                return false;
            };
            bool found = false;
            for (int x0 : {left, right - numberStrip}) {
                if (inkIn(x0, top - 1) || inkIn(x0, top - 2))
                    continue;
                for (int y = top; y < q["bottom"].toInt() && y < top + 30 && !found; ++y)
                    found = inkIn(x0, y);
            }
            QVERIFY2(found, qPrintable(QString::number(number)));
        }
        QCOMPARE(w.viewer().questionTop(subject.firstQuestion - 1), -1);
        QCOMPARE(w.viewer().questionTop(subject.lastQuestion() + 1), -1);
    }

    // A click on a question's row brings it to the top of the viewer, or as far as the
    // range goes; the booklet's row at the frame's top edge is the question's top.
    void clickOnANumberScrollsToTheQuestion_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("question");
        QTest::newRow("maaref first") << "Label3" << "maaref" << 1;
        QTest::newRow("maaref middle") << "Label3" << "maaref" << 12;
        QTest::newRow("maaref last: end of range") << "Label3" << "maaref" << 30;
        QTest::newRow("zabant last: end of range") << "Label6" << "zabant" << 115;
        QTest::newRow("madar middle") << "Label7" << "madar" << 121;
    }
    void clickOnANumberScrollsToTheQuestion()
    {
        QFETCH(QString, label);
        QFETCH(QString, window);
        QFETCH(int, question);
        ExamFixture f;
        reachCard(f);
        clickWidget(f, "karname", label);
        BookletViewer &viewer = f.sequencer->subjectWindow(subjectNamed(window))->viewer();
        const int top = viewer.questionTop(question);
        QVERIFY(top > 0);
        const int wanted = -top * 15;
        auto *result = f.child<QWidget>(window, QStringLiteral("Result%1").arg(question));
        auto *number = f.child<QLabel>(window, QStringLiteral("NumberLabel%1").arg(question));
        QCOMPARE(result->cursor().shape(), Qt::PointingHandCursor);
        // The click lands on the number itself.
        const QPoint onNumber = result->mapFrom(number->parentWidget(), number->geometry().center());
        QVERIFY(result->rect().contains(onNumber));
        QTest::mouseClick(result, Qt::LeftButton, {}, onNumber);
        QCOMPARE(viewer.value(), std::max(wanted, viewer.maximum()));
        if (wanted >= viewer.maximum()) {
            auto *picture = f.child<QLabel>(window, "Picture1");
            QCOMPARE(picture->parentWidget()->objectName(), QStringLiteral("Frame3"));
            QCOMPARE(picture->geometry().top(), -top);
        }
        // Back on the card and into the review again: the booklet stays where it was.
        clickWidget(f, window, "Command10");
        clickWidget(f, "karname", label);
        QCOMPARE(viewer.value(), std::max(wanted, viewer.maximum()));
    }

    // The booklet's table as the viewer reads it: tops, texts with their escapes undone and
    // the isolate marks kept, explanations.
    void bookletTableParsing()
    {
        const QList<BookletEntry> entries = parseBookletTable(soundTable);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].number, 0);
        QCOMPARE(entries[0].top, 14);
        QCOMPARE(entries[0].stem, QStringLiteral("متن"));
        QVERIFY(entries[0].explanation.isEmpty());
        QVERIFY(entries[0].topic.isEmpty());
        QCOMPARE(entries[1].number, 1);
        QCOMPARE(entries[1].top, 90);
        QCOMPARE(entries[1].stem, QStringLiteral("a\tb\nc\\d"));
        QCOMPARE(entries[1].options, (std::array<QString, 4>{"1", "2", "3", QStringLiteral("\u2066x\u2069")}));
        QCOMPARE(entries[1].explanation, QStringLiteral("چون\n\u2066x\u2069"));
        QCOMPARE(entries[1].topic, QStringLiteral("جبر بول"));
    }

    // One malformed record spoils the whole table: tops read in part would send the viewer
    // to the wrong rows.
    void bookletTableRefusesMalformedRecords_data()
    {
        QTest::addColumn<QString>("record");
        QTest::newRow("a field short") << "q\t2\t120\ts\t1\t2\t3\t4\te";
        QTest::newRow("a field over") << "q\t2\t120\ts\t1\t2\t3\t4\te\tt\tx";
        QTest::newRow("top negative") << "q\t2\t-4\ts\t1\t2\t3\t4\te\tt";
        QTest::newRow("top not a number") << "q\t2\tx\ts\t1\t2\t3\t4\te\tt";
        QTest::newRow("question numbered 0") << "q\t0\t120\ts\t1\t2\t3\t4\te\tt";
        QTest::newRow("passage with a number") << "p\t2\t120\ts\t\t\t\t\t\t";
        QTest::newRow("unknown kind") << "x\t2\t120\ts\t1\t2\t3\t4\te\tt";
        QTest::newRow("question without a topic") << "q\t2\t120\ts\t1\t2\t3\t4\te\t";
        QTest::newRow("passage with a topic") << "p\t0\t120\ts\t\t\t\t\t\tt";
    }
    void bookletTableRefusesMalformedRecords()
    {
        QFETCH(QString, record);
        QCOMPARE(parseBookletTable(soundTable).size(), 2);
        QVERIFY(parseBookletTable(soundTable + record + u'\n').isEmpty());
    }
};

QTEST_MAIN(TestReview)
#include "tst_review.moc"
