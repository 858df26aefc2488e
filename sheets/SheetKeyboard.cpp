#include "sheets/SheetKeyboard.h"

#include "exam/ExamCatalogue.h"
#include "platform/AccessibleFactory.h"
#include "platform/Announcer.h"
#include "platform/AccessibleText.h"
#include "sheets/AnswerSheet.h"
#include "sheets/BookletPage.h"
#include "sheets/BookletViewer.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>


SheetKeyboard::SheetKeyboard(QWidget *window, const Subject &subject, const AnswerSheet &sheet,
                             BookletViewer &viewer, const QList<QPushButton *> &buttons, Announcer &announcer)
    : QObject(window)
{
    for (int k = 1; k <= sheet.boxCount(); ++k) {
        QAbstractButton *box = sheet.box(k);
        box->installEventFilter(this);
        // Only the box the candidate stands on takes Tab: the sheet is one stop that keeps its place.
        box->setFocusPolicy(k == m_current ? Qt::StrongFocus : Qt::ClickFocus);
        m_boxes.append(box);
        m_numbers.insert(box, k);
    }

    // Tab: the sheet, the booklet's text, its scroll bar, then the window's buttons.
    QScrollBar *scrollBar = viewer.scrollBar();
    QList<QWidget *> order{m_boxes.last().data(), &viewer.page(), scrollBar};
    for (QPushButton *b : buttons)
        order.append(b);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // The scroll bar speaks the question at the top of the booklet, not its value in twips.
    AccessibleFactory::install();
    const QPointer<BookletViewer> booklet(&viewer);
    const auto standing = [&subject](int question) {
        return AccessibleText::questionOf(question, subject.firstQuestion, subject.lastQuestion());
    };
    AccessibleFactory::setPositionSource(scrollBar, [booklet, &subject, standing] {
        const int question = booklet ? questionAtTop(*booklet, subject) : subject.firstQuestion;
        return AccessibleFactory::Position{question, subject.firstQuestion, subject.lastQuestion(), standing(question)};
    });

    // On the scroll bar every move, by a line or a page, says where the booklet now stands: its
    // value alone would be a bare figure, and a line often leaves it as it was.
    const QPointer<QScrollBar> bar(scrollBar);
    const QPointer<Announcer> announcing(&announcer);
    connect(scrollBar, &QScrollBar::valueChanged, this, [window, booklet, bar, announcing, &subject, standing] {
        if (booklet && announcing && window->focusWidget() == bar)
            announcing->say(AccessibleText::sentence(standing(questionAtTop(*booklet, subject))));
    });

    // After a page, a screen reader hears the question now at the top: on the scroll bar as
    // above; in the booklet the reader stands on the entry in view; from anywhere else the
    // window says it, and the keyboard stays where it was.
    const auto tellPage = [window, booklet, bar, announcing, &subject, standing] {
        if (!booklet)
            return;
        BookletPage &page = booklet->page();
        QWidget *focus = window->focusWidget();
        if (focus && focus == bar)
            return;
        if (focus == &page) {
            page.standOn(page.entryInView());
            return;
        }
        const int question = questionAtTop(*booklet, subject);
        const int index = page.indexOfQuestion(question);
        QString text = AccessibleText::sentence(standing(question));
        if (index >= 0)
            text += u'\n' + AccessibleText::bookletEntry(page.entries()[index]);
        if (announcing)
            announcing->say(text);
    };
    auto *down = new QShortcut(QKeySequence(Qt::Key_PageDown), window);
    down->setContext(Qt::ApplicationShortcut); // also while a dialog stands over the window
    connect(down, &QShortcut::activated, &viewer, [booklet, tellPage] {
        booklet->pageDown();
        tellPage();
    });
    auto *up = new QShortcut(QKeySequence(Qt::Key_PageUp), window);
    up->setContext(Qt::ApplicationShortcut); // also while a dialog stands over the window
    connect(up, &QShortcut::activated, &viewer, [booklet, tellPage] {
        booklet->pageUp();
        tellPage();
    });
}

int SheetKeyboard::arrowTarget(int k, int key) const
{
    const int choice = Subject::choiceOfBox(k);
    switch (key) {
    case Qt::Key_Up: return k > 4 ? k - 4 : k;
    case Qt::Key_Down: return k + 4 <= m_boxes.size() ? k + 4 : k;
    case Qt::Key_Left: return choice < 4 ? k + 1 : k;
    case Qt::Key_Right: return choice > 1 ? k - 1 : k;
    default: return k;
    }
}

bool SheetKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    const int k = m_numbers.value(watched, 0);
    if (k == 0)
        return false;

    if (event->type() == QEvent::FocusIn) {
        if (k != m_current) {
            if (QWidget *left = m_boxes[m_current - 1])
                left->setFocusPolicy(Qt::ClickFocus);
            m_boxes[k - 1]->setFocusPolicy(Qt::StrongFocus);
            m_current = k;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // At the sheet's edge the focus stays put: no jump to a control the candidate cannot see coming.
        if (QWidget *target = m_boxes[arrowTarget(k, key->key()) - 1])
            target->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

int questionAtTop(const BookletViewer &viewer, const Subject &subject)
{
    const BookletPage &page = viewer.page();
    const int atTop = page.lastEntryAtTop(true);
    return atTop < 0 ? subject.firstQuestion : page.entries()[atTop].number;
}

void describeSheet(const AnswerSheet &sheet, BookletViewer &viewer, const Subject &subject)
{
    for (int k = 1; k <= sheet.boxCount(); ++k)
        sheet.box(k)->setAccessibleName(AccessibleText::choiceBox(subject.questionOfBox(k), Subject::choiceOfBox(k)));
    // The English booklets read in English; everything else in the window is Persian.
    if (subject.english)
        viewer.page().setLocale(QLocale(QLocale::English));
    const QList<QGroupBox *> &frames = sheet.frames();
    const int perFrame = subject.questionCount / static_cast<int>(frames.size());
    for (qsizetype i = 0; i < frames.size(); ++i) {
        QGroupBox *frame = frames[i];
        const int first = subject.firstQuestion + static_cast<int>(i) * perFrame;
        frame->setAccessibleName(QStringLiteral("پاسخنامه، پرسش‌های %1 تا %2")
                                     .arg(AccessibleText::persianNumber(first),
                                          AccessibleText::persianNumber(first + perFrame - 1)));
    }
}
