#include "BookletSource.h"
#include "ExamFixture.h"
#include "exam/ExamRun.h"
#include "exam/ExamCatalogue.h"
#include "flow/ClockStrip.h"
#include "platform/AccessibleFactory.h"
#include "platform/AccessibleText.h"
#include "platform/Publisher.h"
#include "platform/Twips.h"
#include "report/ReportCardWindow.h"
#include "sheets/BookletPage.h"
#include "exam/BookletText.h"
#include "sheets/BookletViewer.h"
#include "sheets/SheetKeyboard.h"
#include "sheets/SubjectWindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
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
    auto w = standaloneSubjectWindow(*ExamCatalogue::instance().subject(name));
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
    void initTestCase() { AccessibleFactory::install(); }

    // Every window says what it is: the questions are dialogs named by their question, every
    // other window a window named by its own title, never the publisher's address; what a
    // window shows beyond its name is its description, read as it opens.
    void windowsSayWhatTheyAre_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("described"); // pieces of the description, in order
        const int window = QAccessible::Window;
        const int dialog = QAccessible::Dialog;
        const QString specialized = QStringLiteral("سوالات آزمون تخصصي در حال آماده سازي است");
        QTest::newRow("start") << "Form1" << window << "آزمون آزمايشي کارداني به کارشناسي ناپيوسته نرم افزار"
                               << QStringList{"اين نرم افزار محيطي براي شبيه سازي", "شما ابتدا 60 دقيقه زمان داريد",
                                              "فقط مجاز به استفاده از ماشين حساب ساده هستيد",
                                              "کارنامه دروس تخصصي و عمومي برايتان صادر خواهد شد"};
        QTest::newRow("preparing general") << "Form4" << window << "سوالات آزمون عمومي در حال آماده سازي است"
                                           << QStringList{};
        QTest::newRow("preparing rest") << "load1" << window << specialized << QStringList{};
        QTest::newRow("preparing specialized") << "load5" << window << specialized << QStringList{};
        QTest::newRow("preparing card") << "load2" << window << "کارنامه شما در حال آماده سازي است"
                                        << QStringList{"منتظر نسخه هاي بعدي اين نرم افزار باشيد"};
        QTest::newRow("rest") << "recover" << window << "زمان استراحت"
                              << QStringList{"آزمون عمومي شما به پايان رسيد", "زمان باقیمانده: "};
        QTest::newRow("leave?") << "form20" << dialog << "آيا شما واقعا قصد خروج از آزمون را داريد؟" << QStringList{};
        QTest::newRow("end general?") << "exit2" << dialog << "آيا آزمون عمومي شما به پايان رسيد؟" << QStringList{};
        QTest::newRow("end specialized?") << "exit3" << dialog << "آيا آزمون تخصصي شما به پايان رسيد؟"
                                          << QStringList{};
        QTest::newRow("general subject") << "maaref" << window << "معارف اسلامي" << QStringList{"F2"};
        QTest::newRow("specialized subject") << "zabant" << window << "زبان تخصصي" << QStringList{"F2"};
        QTest::newRow("card") << "karname" << window << "کارنامه"
                              << QStringList{"کارنامه آزمون آزمايشي", "نمره خام دروس به درصد",
                                             "معارف اسلامي، درصد خام: ", "تراز نهايي آزمون: "};
        QTest::newRow("end") << "payan" << window << "پايان آزمون" << QStringList{publisherAddress()};
    }

    void windowsSayWhatTheyAre()
    {
        QFETCH(QString, window);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QStringList, described);
        ExamFixture f;
        QWidget *w = f.sequencer->window(windowNamed(window));
        QAccessibleInterface *iface = accessible(w);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        const QString description = iface->text(QAccessible::Description);
        QString missing;
        QVERIFY2(containsInOrder(description, described, &missing), qPrintable("lacks " + missing));
        if (described.isEmpty())
            QVERIFY2(description.isEmpty(), qPrintable(description)); // nothing said twice
        // The rules' bullets are drawn, not spoken.
        QVERIFY(!description.contains(QChar(0x00AB)));
    }

    // The clocks: the strip is named by the time its figures show, and the rest screen reads
    // the time its minutes label speaks, both from the countdown tick by tick.
    void restScreenReadsItsClock()
    {
        ExamFixture f;
        f.enterGeneralSection();
        f.sequencer->generalTimeUp(); // the rest comes after the general section's time
        f.time.advance(3000);
        QVERIFY(f.visible("recover"));
        QWidget *rest = f.sequencer->window(WindowId::recover);
        auto *minutes = rest->findChild<QLabel *>("Label26");
        for (int tick = 0; tick < 3; ++tick) {
            f.time.advance(1000);
            QVERIFY(nameOf(minutes).startsWith(QStringLiteral("زمان باقیمانده: ۴ دقیقه")));
            QVERIFY2(accessible(rest)->text(QAccessible::Description).endsWith(nameOf(minutes)),
                     qPrintable(accessible(rest)->text(QAccessible::Description)));
        }
    }

    // The card's description carries every figure as the boxes show it once marked.
    void cardDescribesItsFigures()
    {
        ExamRun run;
        run.setMark(subjectNamed("Form2"), 1, true);
        run.mark();
        VirtualTimeSource time;
        ReportCardWindow card(run, time);
        card.load();
        const QString description = accessible(&card)->text(QAccessible::Description);
        for (int row = 1; row <= 9; ++row) {
            auto *box = card.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(row));
            QVERIFY2(description.contains(box->accessibleName() + QStringLiteral(": ") + box->text()),
                     qPrintable(box->objectName()));
        }
        QVERIFY(!description.contains(QStringLiteral("سفيد"))); // no figure from before the marking
    }

    // Each text says its language: English for the English booklets and the Latin lines
    // (the address, "Loading", the version), Persian for everything else.
    void textsCarryTheirLanguage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("language");
        QTest::newRow("loading") << "Form4" << "Label1" << "en";
        QTest::newRow("address") << "Form4" << "Label7" << "en";
        QTest::newRow("preparing message") << "Form4" << "Label6" << "fa";
        QTest::newRow("version") << "Form1" << "Label11" << "en";
        QTest::newRow("rules") << "Form1" << "Label10" << "fa";
        QTest::newRow("dialog question") << "exit2" << "Label1" << "fa";
        QTest::newRow("subject title") << "zaban" << "Label21" << "fa";
        QTest::newRow("English booklet") << "zaban" << "Frame3" << "en";
        QTest::newRow("English specialized booklet") << "zabant" << "Frame3" << "en";
        QTest::newRow("Persian booklet") << "maaref" << "Frame3" << "fa";
        QTest::newRow("box of the English booklet") << "zaban" << "Check1" << "fa";
        QTest::newRow("end screen address") << "payan" << "Label1" << "en";
    }

    void textsCarryTheirLanguage()
    {
        QFETCH(QString, window);
        QFETCH(QString, widget);
        QFETCH(QString, language);
        ExamFixture f;
        auto *w = f.child<QWidget>(window, widget);
        QVERIFY(w);
        QCOMPARE(AccessibleFactory::languageOf(w), language);
        // A label hands it to screen readers as the "language" attribute of its whole text.
        if (qobject_cast<QLabel *>(w)) {
            QAccessibleTextInterface *text = accessible(w)->textInterface();
            QVERIFY(text);
            int start = -1;
            int end = -1;
            const QString attributes = text->attributes(0, &start, &end);
            QVERIFY2(attributes.contains(QStringLiteral("language:%1;").arg(language)), qPrintable(attributes));
            QCOMPARE(start, 0);
            QCOMPARE(end, text->characterCount());
            QCOMPARE(text->text(0, end), static_cast<QLabel *>(w)->text());
        }
    }


    // A booklet entry reads each run in its language: the Persian "پرسش ۶۱: " of an English
    // question, then its English stem and options; a Persian booklet is Persian throughout.
    void bookletEntriesCarryTheLanguageOfEachRun_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        const QString mixed = QStringLiteral("پرسش ۶۱: Choose the best answer.\nگزینه الف: (1) go");
        QTest::newRow("Persian prefix") << mixed << 0 << "fa" << 0 << 9;
        QTest::newRow("digits in the prefix") << mixed << 5 << "fa" << 0 << 9;
        QTest::newRow("English stem, with its full stop and line end") << mixed << 9 << "en" << 9 << 33;
        QTest::newRow("option's letter and number") << mixed << 36 << "fa" << 33 << 48;
        QTest::newRow("option's text") << mixed << 48 << "en" << 48 << static_cast<int>(mixed.size());
        QTest::newRow("leading figures go with what follows") << QStringLiteral("12 apples") << 0 << "en" << 0 << 9;
        QTest::newRow("no letters at all") << QStringLiteral("1 + 2") << 2 << "fa" << 0 << 5;
    }

    void bookletEntriesCarryTheLanguageOfEachRun()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QString, language);
        QFETCH(int, start);
        QFETCH(int, end);
        int s = -1;
        int e = -1;
        QCOMPARE(AccessibleText::languageAt(text, offset, &s, &e), language);
        QCOMPARE(s, start);
        QCOMPARE(e, end);
    }

    void bookletEntriesAreTextWithLanguage()
    {
        auto w = openWindow("zaban");
        QAccessibleInterface *list = accessible(&w->viewer().page());
        const int index = w->viewer().page().indexOfQuestion(61);
        QAccessibleTextInterface *text = list->child(index)->textInterface();
        QVERIFY(text);
        const QString spoken = AccessibleText::bookletEntry(w->viewer().page().entries()[index]);
        QCOMPARE(text->text(0, text->characterCount()), spoken);
        int start = -1;
        int end = -1;
        QVERIFY(text->attributes(0, &start, &end).contains(QStringLiteral("language:fa;")));
        QVERIFY(text->attributes(end, &start, &end).contains(QStringLiteral("language:en;")));
        QVERIFY(AccessibleText::isEnglish(spoken.mid(start, end - start)));
    }
    // The booklet's scroll bar reports the question at the top of the frame, within the
    // booklet's questions, not its value in twips; paging changes it as the picture moves.
    void scrollBarSpeaksTheQuestionAtTheTop_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("question"); // brought to the top first; 0: none
        QTest::addColumn<int>("spoken");
        QTest::newRow("maaref at the start") << "maaref" << 0 << 1;
        QTest::newRow("maaref question 12") << "maaref" << 12 << 12;
        QTest::newRow("zaban opens on a passage") << "zaban" << 0 << 61;
        QTest::newRow("zaban question 75") << "zaban" << 75 << 75;
        QTest::newRow("riazi first") << "riazi" << 91 << 91;
        QTest::newRow("sakhteman second") << "sakhteman" << 177 << 177;
    }

    void scrollBarSpeaksTheQuestionAtTheTop()
    {
        QFETCH(QString, window);
        QFETCH(int, question);
        QFETCH(int, spoken);
        auto w = openWindow(window);
        const Subject &subject = w->subject();
        if (question > 0)
            QVERIFY(w->viewer().scrollToQuestion(question));
        QAccessibleInterface *bar = accessible(w->findChild<QScrollBar *>("VScroll1"));
        QCOMPARE(bar->role(), QAccessible::ScrollBar);
        QAccessibleValueInterface *value = bar->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), spoken);
        QCOMPARE(value->minimumValue().toInt(), subject.firstQuestion);
        QCOMPARE(value->maximumValue().toInt(), subject.lastQuestion());
        QCOMPARE(bar->text(QAccessible::Description),
                 AccessibleText::questionOf(spoken, subject.firstQuestion, subject.lastQuestion()));
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("پیمایش دفترچهٔ پرسش‌ها"));

        // Paging down goes on through the booklet, one question at a time or more, never back.
        int last = spoken;
        for (int page = 0; page < 40; ++page) {
            w->viewer().pageDown();
            const int now = value->currentValue().toInt();
            QVERIFY2(now >= last && now <= subject.lastQuestion(), qPrintable(QString::number(now)));
            last = now;
        }
        QVERIFY(last > spoken || spoken == subject.lastQuestion());
    }

    // On the scroll bar every move says where the booklet stands as a sentence, a line that
    // leaves the same question at the top too; and again after a page, the new question.
    void scrollBarSpeaksEveryMove()
    {
        auto w = openWindow("maaref");
        QApplication::setActiveWindow(w.get());
        const Subject &subject = w->subject();
        auto *bar = w->findChild<QScrollBar *>("VScroll1");
        auto *announcer = w->findChild<QLabel *>("announcer");
        bar->setFocus(Qt::TabFocusReason);
        QVERIFY(bar->hasFocus());
        const auto spoken = [&](int question) {
            return AccessibleText::sentence(AccessibleText::questionOf(question, subject.firstQuestion,
                                                                       subject.lastQuestion()));
        };

        QTest::keyClick(bar, Qt::Key_Down);
        QVERIFY(w->viewer().value() < 0);
        QCOMPARE(questionAtTop(w->viewer(), subject), 1);
        QVERIFY(announcer->isVisible());
        QCOMPARE(announcer->text(), spoken(1));

        announcer->hide();
        QTest::keyClick(bar, Qt::Key_PageDown);
        QTest::keyClick(bar, Qt::Key_PageDown);
        const int atTop = questionAtTop(w->viewer(), subject);
        QVERIFY(atTop > 1);
        QVERIFY(bar->hasFocus());
        QVERIFY(announcer->isVisible());
        QCOMPARE(announcer->text(), spoken(atTop));

        // Where nothing moves, nothing is said.
        announcer->hide();
        QTest::keyClick(bar, Qt::Key_Home);
        QTest::keyClick(bar, Qt::Key_Home);
        QCOMPARE(announcer->text(), spoken(1));
        announcer->hide();
        QTest::keyClick(bar, Qt::Key_Up);
        QVERIFY(announcer->isHidden());
    }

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
            QTest::newRow(qPrintable(s.name())) << s.name();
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
            auto w = openWindow(s.name());
            BookletViewer &viewer = w->viewer();
            const int frameHeight = w->findChild<QWidget *>("Frame3")->height();
            for (int q = s.firstQuestion; q <= s.lastQuestion(); ++q) {
                viewer.showQuestion(q);
                const int shown = -viewer.value() / Twips::perPixel;
                QVERIFY2(viewer.questionTop(q) >= shown && viewer.questionTop(q) < shown + frameHeight,
                         qPrintable(QStringLiteral("%1 question %2").arg(s.name()).arg(q)));
            }
        }
    }

    // The booklet's table holds every question of the booklet in order, each with its
    // explanation from the source, and its entries start further down the picture one by one.
    void tableHoldsEveryQuestionWithItsExplanation_data()
    {
        QTest::addColumn<QString>("window");
        for (const Subject &s : ExamCatalogue::instance().subjects())
            QTest::newRow(qPrintable(s.name())) << s.name();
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
            QVERIFY2(source.topic.size() > 0 && parsed.booklet->topics.contains(source.topic), qPrintable(where));
            QCOMPARE(entry.topic, source.topic);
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
        ClockStrip strip(specialized ? WindowId::timer : WindowId::Form3,
                         specialized ? Countdown::Kind::Specialized : Countdown::Kind::General, time);
        time.advance(1000LL * ticks);
        QCOMPARE(nameOf(&strip), text);
        QCOMPARE(strip.objectName(), specialized ? QString("timer") : QString("Form3"));
    }

    // The warning is a notification: screen readers read it out as it appears, once, while
    // the keyboard is in a subject window.
    void warningIsANotification()
    {
        VirtualTimeSource time;
        ClockStrip strip(WindowId::Form3, Countdown::Kind::General, time);
        strip.show();
        auto *warning = strip.findChild<QLabel *>("hoshdar");
        QAccessibleInterface *iface = accessible(warning);
        QCOMPARE(iface->role(), QAccessible::Notification);
        QCOMPARE(iface->text(QAccessible::Name), warning->text());
        time.advance(3120 * 1000);
        QVERIFY(!warning->isVisible());
        time.advance(1000);
        QVERIFY(warning->isVisible());
        QVERIFY(!iface->state().invisible);
    }

    // Coming into the booklet reads the question in view, after the booklet's own focus (a
    // reader takes the newest focus); Page Up and Down tell the question that comes to the
    // top, from the sheet through the window's notification, in the booklet by standing on it.
    void bookletSpeaksTheQuestionInView()
    {
        auto w = openWindow("maaref");
        QApplication::setActiveWindow(w.get());
        BookletViewer &viewer = w->viewer();
        BookletPage &page = viewer.page();
        auto *box = w->findChild<QWidget *>("Check1");
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        auto *announcer = w->findChild<QLabel *>("announcer");
        QVERIFY(announcer);
        QVERIFY(!announcer->isVisible());
        QCOMPARE(accessible(announcer)->role(), QAccessible::Notification);

        EventLog log;
        QTest::keyClick(box, Qt::Key_PageDown);
        QTest::keyClick(box, Qt::Key_PageDown);
        const Subject &subject = w->subject();
        const int atTop = questionAtTop(viewer, subject);
        QVERIFY(atTop > 1);
        QVERIFY(box->hasFocus());
        QVERIFY(announcer->isVisible());
        QVERIFY2(announcer->text().startsWith(AccessibleText::questionOf(atTop, 1, 30)), qPrintable(announcer->text()));
        QVERIFY(announcer->text().contains(AccessibleText::bookletEntry(page.entries()[page.indexOfQuestion(atTop)])));
        QCOMPARE(nameOf(announcer), announcer->text());

        // Tab into the booklet: the entry in view, announced only once Qt's own focus is out.
        page.setFocus(Qt::TabFocusReason);
        QCOMPARE(page.entries()[page.current()].number, atTop);
        QCOMPARE(EventLog::count("Frame3", QAccessible::Focus), 0);
        QCoreApplication::processEvents();
        QCOMPARE(EventLog::count("Frame3", QAccessible::Focus), 1);
        QCOMPARE(EventLog::entries.last().child, page.current());

        // Paging in the booklet stands on the entry now in view and speaks it; the view stays.
        const QString said = announcer->text();
        QTest::keyClick(&page, Qt::Key_PageDown);
        const int value = viewer.value();
        QVERIFY(page.hasFocus());
        QCOMPARE(page.entries()[page.current()].number, questionAtTop(viewer, subject));
        QVERIFY(page.entries()[page.current()].number > atTop);
        QCOMPARE(EventLog::count("Frame3", QAccessible::Focus), 2);
        QCOMPARE(EventLog::entries.last().child, page.current());
        QCOMPARE(viewer.value(), value);
        QCOMPARE(announcer->text(), said);

        // Back in the booklet after the sheet, still in view: the same entry, not the top one.
        QTest::keyClick(&page, Qt::Key_Down);
        const int stoodOn = page.current();
        box->setFocus(Qt::TabFocusReason);
        page.setFocus(Qt::TabFocusReason);
        QCOMPARE(page.current(), stoodOn);

        // Hidden with its window, so showing the window again says nothing old.
        w->hide();
        QVERIFY(announcer->isHidden());
    }

    // Each figure of the card names its row; its value is the figure shown.
    void reportBoxesNameTheirRows()
    {
        ExamRun run;
        run.setMark(subjectNamed("Form2"), 1, true);
        run.mark();
        VirtualTimeSource time;
        ReportCardWindow card(run, time);
        card.load();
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

    // A question dialog is, for screen readers, inside the window it stands over: that window
    // is its parent while it is open, and does not deactivate and come back around it (readers
    // would read the whole window again after the answer). The window itself still knows it
    // lost the keyboard. Readers learn activations through a filter on the application, as
    // Qt's bridge does; a screen the flow shows over both deactivates it for them too.
    void dialogIsAQuestionInsideItsWindow()
    {
        struct BridgeLike : QObject
        {
            QStringList seen;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
                    && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                    seen << (event->type() == QEvent::WindowActivate ? u'+' : u'-') + watched->objectName();
                return false;
            }
        } bridge;

        ExamFixture f;
        f.enterGeneralSection();
        QWidget *maaref = f.sequencer->window(windowNamed("maaref"));
        QCOMPARE(f.activeWindow(), maaref);
        qApp->installEventFilter(&bridge);

        for (const char *dialog : {"form20", "exit2"}) {
            bridge.seen.clear();
            f.click("maaref", qstrcmp(dialog, "form20") == 0 ? "Command1" : "Command2");
            QWidget *asked = f.sequencer->window(windowNamed(dialog));
            QCOMPARE(f.activeWindow(), asked);
            QVERIFY(!maaref->isActiveWindow());
            QCOMPARE(accessible(asked)->parent()->object(), maaref);

            f.pressKey(Qt::Key_Escape);
            QVERIFY(!f.visible(dialog));
            QCOMPARE(f.activeWindow(), maaref);
            QCOMPARE(bridge.seen, QStringList({u'+' + QString(dialog), u'-' + QString(dialog)}));
            QCOMPARE(accessible(asked)->parent()->object(), qApp);
        }

        bridge.seen.clear();
        f.click("maaref", "Command2");
        f.click("exit2", "Command1");
        QVERIFY(!f.visible("maaref"));
        QVERIFY(bridge.seen.contains(QStringLiteral("-maaref")));
        qApp->removeEventFilter(&bridge);
    }

    // A dialog is announced by its question, not by the address in its title bar; the
    // agree box speaks the sentence beside it.
    void dialogsAndAgreeBoxSpeakTheirText()
    {
        ExamFixture f;
        QCOMPARE(nameOf(f.child<QCheckBox>("Form1", "Check1")),
                 QStringLiteral("من کليه جوانب را در نظر گرفته و آماده شروع آزمون هستم"));
        for (const QString &dialog : {QStringLiteral("form20"), QStringLiteral("exit2"), QStringLiteral("exit3")}) {
            QWidget *w = f.sequencer->window(windowNamed(dialog));
            QCOMPARE(nameOf(w), w->findChild<QLabel *>("Label1")->text());
            QVERIFY(nameOf(w).startsWith(QStringLiteral("آيا ")));
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
