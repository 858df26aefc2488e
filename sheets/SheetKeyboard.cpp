#include "sheets/SheetKeyboard.h"

#include "exam/ExamCatalogue.h"
#include "platform/AccessibleFactory.h"
#include "platform/Announcer.h"
#include "platform/AccessibleText.h"
#include "sheets/BookletPage.h"
#include "sheets/BookletViewer.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

SheetKeyboard::SheetKeyboard(QWidget *window, const Subject &subject, BookletViewer &viewer, Announcer &announcer)
    : QObject(window)
{
    for (int k = 1; k <= subject.choiceBoxes(); ++k) {
        auto *box = window->findChild<QAbstractButton *>(QStringLiteral("Check%1").arg(k));
        Q_ASSERT(box);
        box->installEventFilter(this);
        // Only the box the candidate stands on takes Tab: the sheet is one stop that keeps its place.
        box->setFocusPolicy(k == m_current ? Qt::StrongFocus : Qt::ClickFocus);
        m_boxes.append(box);
        m_numbers.insert(box, k);
    }

    // Tab: the sheet, the booklet's text, its scroll bar, the subject buttons right to left
    // as they are read, end the section, withdraw.
    auto *scrollBar = window->findChild<QScrollBar *>("VScroll1");
    QList<QWidget *> order{m_boxes.last().data(), &viewer.page(), scrollBar};
    QList<QPushButton *> subjects;
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (b->objectName() != QLatin1String("Command1") && b->objectName() != QLatin1String("Command2"))
            subjects.append(b);
    }
    std::sort(subjects.begin(), subjects.end(), [](QWidget *a, QWidget *b) { return a->x() > b->x(); });
    for (QPushButton *b : subjects)
        order.append(b);
    order << window->findChild<QPushButton *>("Command2") << window->findChild<QPushButton *>("Command1");
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // The scroll bar speaks the question at the top of the booklet, not its value in twips.
    AccessibleFactory::install();
    const QPointer<BookletViewer> booklet(&viewer);
    AccessibleFactory::setPositionSource(scrollBar, [booklet, &subject] {
        const int question = booklet ? questionAtTop(*booklet, subject) : subject.firstQuestion;
        return AccessibleFactory::Position{question, subject.firstQuestion, subject.lastQuestion(),
                                           AccessibleText::questionOf(question, subject.firstQuestion,
                                                                      subject.lastQuestion())};
    });

    // After a page, a screen reader hears the question now at the top: the scroll bar speaks
    // its own new value; in the booklet the reader stands on the entry in view; from anywhere
    // else the window says it, and the keyboard stays where it was.
    const QPointer<QScrollBar> bar(scrollBar);
    const QPointer<Announcer> announcing(&announcer);
    const auto tellPage = [window, booklet, bar, announcing, &subject] {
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
        QString text = AccessibleText::sentence(
            AccessibleText::questionOf(question, subject.firstQuestion, subject.lastQuestion()));
        if (index >= 0)
            text += u'\n' + page.entries()[index].spokenText();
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
    // Picture1's top follows the value: the frame's top edge shows picture row -value / perPixel.
    const int shown = -viewer.value() / Twips::perPixel;
    int atTop = subject.firstQuestion;
    for (int q = subject.firstQuestion; q <= subject.lastQuestion(); ++q) {
        const int top = viewer.questionTop(q);
        if (top >= 0 && top <= shown)
            atTop = q;
    }
    return atTop;
}

void describeSheet(QWidget *window, const Subject &subject)
{
    for (int k = 1; k <= subject.choiceBoxes(); ++k) {
        if (auto *box = window->findChild<QAbstractButton *>(QStringLiteral("Check%1").arg(k)))
            box->setAccessibleName(AccessibleText::choiceBox(subject.questionOfBox(k), Subject::choiceOfBox(k)));
    }
    // The English booklets read in English; everything else in the window is Persian.
    if (subject.window == QLatin1String("zaban") || subject.window == QLatin1String("zabant")) {
        if (auto *booklet = window->findChild<BookletPage *>("Frame3"))
            booklet->setLocale(QLocale(QLocale::English));
    }
    const auto frames = window->findChildren<QGroupBox *>(QRegularExpression(QStringLiteral("^Frame[12]$")));
    const int perFrame = frames.isEmpty() ? 0 : subject.questionCount / static_cast<int>(frames.size());
    for (QGroupBox *frame : frames) {
        const int first = subject.firstQuestion + (frame->objectName() == QLatin1String("Frame2") ? perFrame : 0);
        frame->setAccessibleName(QStringLiteral("پاسخنامه، پرسش‌های %1 تا %2")
                                     .arg(AccessibleText::persianNumber(first),
                                          AccessibleText::persianNumber(first + perFrame - 1)));
    }
}
