#include "BookletSource.h"
#include "ExamFixture.h"
#include "exam/ExamCatalogue.h"
#include "flow/ClockStrip.h"
#include "platform/AccessibleText.h"
#include "platform/Twips.h"
#include "report/ReportCardWindow.h"
#include "sheets/BookletPage.h"
#include "sheets/BookletText.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qWarning("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

QString nameOf(QObject *object)
{
    QAccessibleInterface *iface = accessible(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

std::unique_ptr<SubjectWindow> openWindow(const QString &name)
{
    auto w = std::make_unique<SubjectWindow>(*ExamCatalogue::instance().subject(name));
    w->show();
    return w;
}

// Every announcement while it lives, as (object name, event type, child).
struct EventLog
{
    struct Entry
    {
        QString object;
        QAccessible::Event type;
        int child;
    };
    static inline QList<Entry> entries;

    EventLog()
    {
        entries.clear();
        AccessibleText::setListener([](QObject *object, QAccessible::Event type, int child) {
            entries.append({object ? object->objectName() : QString(), type, child});
        });
    }
    ~EventLog() { AccessibleText::setListener({}); }

    static int count(const QString &object, QAccessible::Event type)
    {
        return static_cast<int>(std::count_if(entries.cbegin(), entries.cend(), [&](const Entry &e) {
            return e.object == object && e.type == type;
        }));
    }
};

// The text the booklet's source gives for a run of blocks, in the order a reader meets it.
QStringList blockTexts(const QList<booklet::ContentBlock> &blocks)
{
    QStringList texts;
    for (const booklet::ContentBlock &block : blocks) {
        if (const auto *p = std::get_if<booklet::Paragraph>(&block))
            texts << p->text;
        else if (const auto *code = std::get_if<booklet::CodeBlock>(&block))
            texts << code->lines.join(u'\n');
        else if (const auto *figure = std::get_if<booklet::Figure>(&block))
            texts << (figure->alt.isEmpty() ? QStringLiteral("شکل") : figure->alt); // no SVG has a <desc>
    }
    return texts;
}

// Each of the pieces in order, none overlapping the one before.
bool containsInOrder(const QString &text, const QStringList &pieces, QString *missing)
{
    qsizetype from = 0;
    for (const QString &piece : pieces) {
        const qsizetype at = text.indexOf(piece, from);
        if (at < 0) {
            *missing = piece;
            return false;
        }
        from = at + piece.size();
    }
    return true;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:

    void boxesNameTheirQuestionAndChoice_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("maaref first") << "maaref" << 1 << "پرسش ۱، گزینه الف";
        QTest::newRow("Form2 second choice") << "Form2" << 2 << "پرسش ۳۱، گزینه ب";
        QTest::newRow("Form2 left frame") << "Form2" << 63 << "پرسش ۴۶، گزینه ج";
        QTest::newRow("Form2 last") << "Form2" << 120 << "پرسش ۶۰، گزینه د";
        QTest::newRow("riazi three digits") << "riazi" << 5 << "پرسش ۹۲، گزینه الف";
        QTest::newRow("zabant last") << "zabant" << 40 << "پرسش ۱۱۵، گزینه د";
        QTest::newRow("sakhteman last row") << "sakhteman" << 59 << "پرسش ۱۹۰، گزینه ج";
    }

    void boxesNameTheirQuestionAndChoice()
    {
        QFETCH(QString, window);
        QFETCH(int, box);
        QFETCH(QString, name);
        auto w = openWindow(window);
        auto *b = w->findChild<QCheckBox *>(QStringLiteral("Check%1").arg(box));
        QVERIFY(b);
        QAccessibleInterface *iface = accessible(b);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QVERIFY(iface->state().checkable);
        QVERIFY(!iface->state().checked);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(iface->state().checked);
        // Names are spoken only: the box keeps its name and its caption.
        QCOMPARE(b->objectName(), QStringLiteral("Check%1").arg(box));
        QCOMPARE(b->text(), QStringLiteral("Check1"));
    }

    void framesAndScrollBarHaveNames()
    {
        auto w = openWindow("zaban");
        QCOMPARE(nameOf(w->findChild<QGroupBox *>("Frame1")), QStringLiteral("پاسخنامه، پرسش‌های ۶۱ تا ۷۵"));
        QCOMPARE(nameOf(w->findChild<QGroupBox *>("Frame2")), QStringLiteral("پاسخنامه، پرسش‌های ۷۶ تا ۹۰"));
        QCOMPARE(nameOf(w->findChild<QScrollBar *>("VScroll1")), QStringLiteral("پیمایش دفترچهٔ پرسش‌ها"));
        QCOMPARE(nameOf(w->findChild<QWidget *>("Frame3")), QStringLiteral("دفترچهٔ پرسش‌ها"));
        auto s = openWindow("zabant");
        QCOMPARE(nameOf(s->findChild<QGroupBox *>("Frame1")), QStringLiteral("پاسخنامه، پرسش‌های ۱۰۶ تا ۱۱۵"));
    }

    // The booklet speaks every passage and question of its source, in order: the number,
    // the stem (paragraphs, code, figures), then the four options with their letters.
    void bookletTextFollowsItsSource_data()
    {
        QTest::addColumn<QString>("window");
        for (const Subject &s : ExamCatalogue::instance().subjects())
            QTest::newRow(qPrintable(s.window)) << s.window;
    }

    void bookletTextFollowsItsSource()
    {
        QFETCH(QString, window);
        const booklet::ParseResult parsed =
            booklet::readBooklet(QDir(QStringLiteral(EXAM_BOOKLETS_DIR)).filePath(window + ".txt"));
        QVERIFY2(parsed.booklet, qPrintable(parsed.error));
        auto w = openWindow(window);
        QAccessibleInterface *page = accessible(w->findChild<QWidget *>("Frame3"));
        QVERIFY(page);
        QCOMPARE(page->role(), QAccessible::List);
        QCOMPARE(page->childCount(), parsed.booklet->items.size() -
                                         std::count_if(parsed.booklet->items.cbegin(), parsed.booklet->items.cend(),
                                                       [](const booklet::Item &i) {
                                                           return std::holds_alternative<booklet::PageBreak>(i);
                                                       }));
        int child = 0;
        int questions = 0;
        const Subject &subject = *ExamCatalogue::instance().subject(window);
        for (const booklet::Item &item : parsed.booklet->items) {
            QStringList pieces;
            if (const auto *q = std::get_if<booklet::Question>(&item)) {
                QCOMPARE(q->number, subject.firstQuestion + questions++);
                QString number = QString::number(q->number);
                for (QChar &c : number)
                    c = QChar(0x06F0 + c.digitValue());
                pieces << QStringLiteral("پرسش %1: ").arg(number) << blockTexts(q->stem);
                const char *letters[] = {"الف", "ب", "ج", "د"};
                for (int c = 0; c < 4; ++c)
                    pieces << QStringLiteral("گزینه %1: %2").arg(QString::fromUtf8(letters[c]), q->options[c]);
            } else if (const auto *p = std::get_if<booklet::Passage>(&item)) {
                pieces << QStringLiteral("متن: ") << blockTexts(p->blocks);
            } else {
                continue;
            }
            QAccessibleInterface *entry = page->child(child);
            QVERIFY(entry);
            QCOMPARE(entry->role(), QAccessible::ListItem);
            QCOMPARE(entry->parent(), page);
            QCOMPARE(page->indexOfChild(entry), child);
            const QString text = entry->text(QAccessible::Name);
            QVERIFY2(text.startsWith(pieces.first()), qPrintable(text.left(40)));
            QString missing;
            QVERIFY2(containsInOrder(text, pieces, &missing),
                     qPrintable(QStringLiteral("entry %1 lacks \"%2\"").arg(child).arg(missing)));
            ++child;
        }
        QCOMPARE(questions, subject.questionCount);
    }

    // A screen reader that moves to a question (its set-focus action) brings it into view;
    // the keyboard walks the same list with Up and Down, each move spoken.
    void bookletFollowsTheReader()
    {
        auto w = openWindow("zaban"); // passages and questions
        QApplication::setActiveWindow(w.get());
        BookletViewer &viewer = w->viewer();
        BookletPage &page = viewer.page();
        QAccessibleInterface *list = accessible(&page);
        const int last = list->childCount() - 1;
        QVERIFY(last > 30);
        // The top of Frame3 shows picture row -value / perPixel; the frame is this tall.
        const int frameHeight = w->findChild<QWidget *>("Frame3")->height();
        const auto rowInView = [&](int top) {
            const int shown = -viewer.value() / Twips::perPixel;
            return top >= shown && top < shown + frameHeight;
        };
        const auto inView = [&](int question) { return rowInView(viewer.questionTop(question)); };

        EventLog log;
        QAccessibleActionInterface *action = list->child(last)->actionInterface();
        QVERIFY(action);
        QVERIFY(action->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
        action->doAction(QAccessibleActionInterface::setFocusAction());
        QVERIFY(page.hasFocus());
        QCOMPARE(page.entries()[last].number, 90);
        QVERIFY(inView(90));
        QCOMPARE(list->focusChild(), list->child(last));
        QVERIFY(list->child(last)->state().focused);

        // Up walks back through the list, every passage and question coming into view and
        // every step announced as the focus on that entry.
        const int before = EventLog::count("Frame3", QAccessible::Focus);
        for (int i = last - 1; i >= 0; --i) {
            QTest::keyClick(&page, Qt::Key_Up);
            QCOMPARE(page.current(), i);
            QVERIFY2(rowInView(page.entries()[i].top), qPrintable(QStringLiteral("entry %1").arg(i)));
            QCOMPARE(EventLog::entries.last().child, i);
        }
        // The first entry is the opening passage, brought to the frame's top like a question.
        QVERIFY(!page.entries().first().isQuestion());
        QCOMPARE(viewer.value(), -page.entries().first().top * Twips::perPixel);
        QCOMPARE(EventLog::count("Frame3", QAccessible::Focus) - before, last);
        QTest::keyClick(&page, Qt::Key_Up); // stays on the first
        QCOMPARE(page.current(), 0);
        QTest::keyClick(&page, Qt::Key_End);
        QCOMPARE(page.current(), last);

        viewer.showQuestion(61);
        QCOMPARE(page.entries()[page.current()].number, 61);
        QVERIFY(inView(61));
        viewer.showQuestion(5); // not in this booklet: nothing moves
        QCOMPARE(page.entries()[page.current()].number, 61);
    }

    // Every question of every booklet comes into view when the reader moves to it.
    void everyQuestionComesIntoView()
    {
        for (const Subject &s : ExamCatalogue::instance().subjects()) {
            auto w = openWindow(s.window);
            BookletViewer &viewer = w->viewer();
            const int frameHeight = w->findChild<QWidget *>("Frame3")->height();
            for (int q = s.firstQuestion; q <= s.lastQuestion(); ++q) {
                viewer.showQuestion(q);
                const int shown = -viewer.value() / Twips::perPixel;
                QVERIFY2(viewer.questionTop(q) >= shown && viewer.questionTop(q) < shown + frameHeight,
                         qPrintable(QStringLiteral("%1 question %2").arg(s.window).arg(q)));
            }
        }
    }

    // The booklet's table holds every question of the booklet in order, each with its
    // explanation from the source, and its entries start further down the picture one by one.
    void tableHoldsEveryQuestionWithItsExplanation_data()
    {
        QTest::addColumn<QString>("window");
        for (const Subject &s : ExamCatalogue::instance().subjects())
            QTest::newRow(qPrintable(s.window)) << s.window;
    }
    void tableHoldsEveryQuestionWithItsExplanation()
    {
        QFETCH(QString, window);
        const booklet::ParseResult parsed =
            booklet::readBooklet(QDir(QStringLiteral(EXAM_BOOKLETS_DIR)).filePath(window + ".txt"));
        QVERIFY2(parsed.booklet, qPrintable(parsed.error));
        const QList<const booklet::Question *> questions = parsed.booklet->questions();
        const Subject &subject = *ExamCatalogue::instance().subject(window);
        const QImage picture(BookletViewer::picturePath(window));
        QVERIFY(!picture.isNull());

        const QList<BookletEntry> entries = readBookletText(window);
        QVERIFY(!entries.isEmpty());
        int previousTop = -1;
        int next = subject.firstQuestion;
        for (const BookletEntry &entry : entries) {
            const QString where = QStringLiteral("%1, entry at row %2").arg(window).arg(entry.top);
            QVERIFY2(entry.top > previousTop, qPrintable(where));
            previousTop = entry.top;
            if (!entry.isQuestion()) {
                QVERIFY2(entry.explanation.isEmpty(), qPrintable(where));
                continue;
            }
            QCOMPARE(entry.number, next);
            const booklet::Question &source = *questions[next - subject.firstQuestion];
            QVERIFY2(!entry.explanation.trimmed().isEmpty(), qPrintable(where));
            QCOMPARE(entry.explanation, source.explanation);
            ++next;
        }
        QCOMPARE(next, subject.lastQuestion() + 1);
        QVERIFY(previousTop < picture.height());
    }

    // A figure is read as the description its source gives it, isolate marks and all.
    void figureIsReadAsItsDescription_data()
    {
        QTest::addColumn<int>("question");
        QTest::newRow("madar 124") << 124;
        QTest::newRow("madar 129") << 129;
    }
    void figureIsReadAsItsDescription()
    {
        QFETCH(int, question);
        const booklet::ParseResult parsed =
            booklet::readBooklet(QDir(QStringLiteral(EXAM_BOOKLETS_DIR)).filePath("madar.txt"));
        QVERIFY2(parsed.booklet, qPrintable(parsed.error));
        QString alt;
        for (const booklet::Question *q : parsed.booklet->questions()) {
            if (q->number != question)
                continue;
            for (const booklet::ContentBlock &block : q->stem)
                if (const auto *figure = std::get_if<booklet::Figure>(&block))
                    alt = figure->alt;
        }
        QVERIFY(alt.contains(QChar(0x2066)) && alt.contains(QChar(0x2069)));

        auto w = openWindow("madar");
        const int index = w->viewer().page().indexOfQuestion(question);
        QVERIFY(index >= 0);
        QAccessibleInterface *entry = accessible(&w->viewer().page())->child(index);
        const QString text = entry->text(QAccessible::Name);
        QVERIFY2(text.contains(alt), qPrintable(text.left(80)));
        QVERIFY(!text.contains(QStringLiteral("شکل\n")));
    }

    // Each entry's accessible rectangle is where it stands in the picture, scaled with the
    // layout: it starts at the entry's top and runs to the next entry's.
    void entryRectangleStandsAtItsTop_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("question");
        QTest::addColumn<double>("scale");
        QTest::newRow("maaref first") << "maaref" << 1 << 1.0;
        QTest::newRow("maaref middle") << "maaref" << 12 << 1.0;
        QTest::newRow("zaban after a passage") << "zaban" << 61 << 1.0;
        QTest::newRow("madar with a figure") << "madar" << 124 << 1.0;
        QTest::newRow("zabant last: end of range") << "zabant" << 115 << 1.0;
        QTest::newRow("program, scaled") << "program" << 138 << 1.5;
        QTest::newRow("sakhteman last, scaled") << "sakhteman" << 190 << 1.25;
    }
    void entryRectangleStandsAtItsTop()
    {
        QFETCH(QString, window);
        QFETCH(int, question);
        QFETCH(double, scale);
        Twips::setScale(scale);
        const auto restore = qScopeGuard([] { Twips::setScale(1.0); });
        auto w = openWindow(window);
        BookletViewer &viewer = w->viewer();
        BookletPage &page = viewer.page();
        const auto *picture = page.findChild<QLabel *>("Picture1");
        QVERIFY(picture);
        viewer.showQuestion(question);
        const int index = page.indexOfQuestion(question);
        QVERIFY(index >= 0);
        QAccessibleInterface *list = accessible(&page);
        const QRect rect = list->child(index)->rect();
        const auto rowOnScreen = [&](int row) {
            return page.mapToGlobal(QPoint(0, picture->y() + qRound(row * scale))).y();
        };
        const int top = viewer.questionTop(question);
        QVERIFY(top > 0);
        QCOMPARE(rect.top(), rowOnScreen(top));
        QCOMPARE(rect.left(), page.mapToGlobal(picture->pos()).x());
        QCOMPARE(rect.width(), std::min(picture->width(), page.width() - picture->x()));
        // It ends where the next entry starts, or at the frame's bottom edge, whichever is first.
        const int frameBottom = page.mapToGlobal(QPoint(0, page.height())).y();
        if (index + 1 < list->childCount()) {
            const int nextTop = rowOnScreen(page.entries()[index + 1].top);
            QCOMPARE(rect.bottom() + 1, std::min(nextTop, frameBottom));
            if (nextTop < frameBottom)
                QCOMPARE(list->child(index + 1)->rect().top(), nextTop);
        }
        // The screen reader finds the entry at its own rows.
        QCOMPARE(list->childAt(rect.center().x(), rect.top()), list->child(index));
    }

    // The strip speaks the time left as one sentence, the figures it shows, tick by tick.
    void clockSpeaksTheTimeLeft_data()
    {
        QTest::addColumn<bool>("specialized");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("text");
        QTest::newRow("general at creation") << false << 0 << "زمان باقیمانده: ۵۹ دقیقه";
        QTest::newRow("general tick 1") << false << 1 << "زمان باقیمانده: ۵۹ دقیقه و ۵۹ ثانیه";
        QTest::newRow("general whole minute") << false << 60 << "زمان باقیمانده: ۵۹ دقیقه";
        QTest::newRow("general seconds only") << false << 3593 << "زمان باقیمانده: ۷ ثانیه";
        QTest::newRow("general end") << false << 3600 << "زمان باقیمانده: ۰ ثانیه";
        QTest::newRow("specialized tick 1") << true << 1 << "زمان باقیمانده: ۱ ساعت و ۳۹ دقیقه و ۵۹ ثانیه";
        QTest::newRow("specialized hour") << true << 2400 << "زمان باقیمانده: ۱ ساعت";
        QTest::newRow("specialized after roll-over") << true << 2401 << "زمان باقیمانده: ۵۹ دقیقه و ۵۸ ثانیه";
    }

    void clockSpeaksTheTimeLeft()
    {
        QFETCH(bool, specialized);
        QFETCH(int, ticks);
        QFETCH(QString, text);
        VirtualTimeSource time;
        ClockStrip strip(specialized ? "timer" : "Form3",
                         specialized ? Countdown::Kind::Specialized : Countdown::Kind::General, time);
        time.advance(1000LL * ticks);
        QCOMPARE(nameOf(&strip), text);
        QCOMPARE(strip.objectName(), specialized ? QString("timer") : QString("Form3"));
    }

    // The warning is announced once, when it appears.
    void warningIsAnnouncedOnce()
    {
        VirtualTimeSource time;
        ClockStrip strip("Form3", Countdown::Kind::General, time);
        strip.show();
        EventLog log;
        time.advance(3120 * 1000);
        QCOMPARE(EventLog::count("hoshdar", QAccessible::Alert), 0);
        time.advance(1000);
        QVERIFY(strip.findChild<QLabel *>("hoshdar")->isVisible());
        QCOMPARE(EventLog::count("hoshdar", QAccessible::Alert), 1);
        time.advance(60 * 1000);
        QCOMPARE(EventLog::count("hoshdar", QAccessible::Alert), 1);
    }

    // Each figure of the card names its row; its value is the figure shown.
    void reportBoxesNameTheirRows()
    {
        ReportCardWindow card;
        card.load([](const QString &window, int box) { return window == "Form2" && box == 1; });
        const auto rows = ExamCatalogue::instance().reportRows();
        for (int row = 1; row <= 9; ++row) {
            auto *box = card.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(row));
            QAccessibleInterface *iface = accessible(box);
            const QString label = rows[static_cast<std::size_t>(row - 1)].label.trimmed();
            QCOMPARE(iface->text(QAccessible::Name), row < 9 ? label + QStringLiteral("، درصد خام") : label);
            QCOMPARE(iface->text(QAccessible::Value), box->text());
        }
        QCOMPARE(nameOf(card.findChild<QLineEdit *>("Text9")), QStringLiteral("تراز نهايي آزمون"));
    }

    // A dialog is announced by its question, not by the address in its title bar; the
    // agree box speaks the sentence beside it.
    void dialogsAndAgreeBoxSpeakTheirText()
    {
        ExamFixture f;
        QCOMPARE(nameOf(f.child<QCheckBox>("Form1", "Check1")),
                 QStringLiteral("من کليه جوانب را در نظر گرفته و آماده شروع آزمون هستم"));
        for (const QString &dialog : {QStringLiteral("form20"), QStringLiteral("exit2"), QStringLiteral("exit3")}) {
            QWidget *w = f.sequencer->window(dialog);
            QCOMPARE(nameOf(w), w->findChild<QLabel *>("Label1")->text());
            QVERIFY(nameOf(w).startsWith(QStringLiteral("آيا ")));
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
