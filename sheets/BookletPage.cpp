/*
 * Presents the booklet frame to screen readers as a list of its passages and questions, with a
 * keyboard cursor that moves over them. An accessibility factory, installed once when the first
 * page is built, wraps each BookletPage in a list interface. That interface creates one entry
 * interface per index on first request and keeps it registered until the list interface is
 * destroyed. Each entry reads its text from the page's entries and its rectangle from the picture
 * label's current position. Arrow keys and a reader's focus action go through setCurrent, which
 * emits entryChosen for the viewer to scroll and then speaks the entry.
 */
#include "sheets/BookletPage.h"

#include "platform/AccessibleText.h"
#include "platform/ReadOnlyText.h"
#include "platform/Twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace {

// Null when the object is not a BookletPage, which is what lets the factory decline other widgets.
BookletPage *pageOf(QObject *object) { return qobject_cast<BookletPage *>(object); }

// A row of the 1x picture at the layout scale, rounded as the viewer moves the picture.
int rowAtScale(int row) { return Twips::px(row * Twips::perPixel); }

// One passage or question of the page. It has no widget of its own: its place on screen is
// where the booklet's table says it stands in the picture. As text it carries the language
// of each run, so a reader can read the English passages and options in an English voice.
class BookletEntryAccessible : public QAccessibleInterface,
                               public QAccessibleActionInterface,
                               public ReadOnlyTextInterface
{
public:
    // The page is held by QPointer so that isValid turns false once the page is destroyed, even
    // while a reader still holds the entry.
    BookletEntryAccessible(BookletPage *page, int index) : m_page(page), m_index(index) {}

    // Every member that reads the entries checks this first; an index left past the end of the
    // list also makes the entry invalid.
    bool isValid() const override { return m_page && m_index < m_page->entries().size(); }
    // The entry has no QObject of its own, so its window is taken from the page.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_page ? m_page->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_page); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // Only the name is answered, and it is the same string the text interface serves through
    // spoken().
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return AccessibleText::bookletEntry(m_page->entries()[m_index]);
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // From the entry's top in the picture to the next entry's (the last to the picture's
        // end), at the layout scale as the picture is drawn, clipped to the frame.
        const QLabel *picture = m_page->picture();
        const QList<BookletEntry> &entries = m_page->entries();
        QRect area = m_page->rect();
        // Without a picture the entry claims the whole page. With one, say the label sits at y =
        // -200 after scrolling and the entry starts 250 px into the picture: the area begins 50 px
        // down the page.
        if (picture) {
            // The label clips its pixmap.
            const int pictureBottom =
                picture->pixmap().isNull()
                    ? picture->height()
                    : std::min(picture->height(), qRound(picture->pixmap().deviceIndependentSize().height()));
            const int top = rowAtScale(entries[m_index].top);
            // The last entry ends where the visible image ends. std::max keeps the height at zero
            // rather than negative if a next entry starts above this one.
            const int bottom = m_index + 1 < entries.size() ? rowAtScale(entries[m_index + 1].top) : pictureBottom;
            // Clipping to the page gives an empty rectangle for an entry scrolled fully out of
            // view.
            area = QRect(picture->x(), picture->y() + top, picture->width(), std::max(0, bottom - top))
                       .intersected(m_page->rect());
        }
        // Accessibility rectangles are in screen coordinates, so the page-local area is mapped to
        // global.
        return QRect(m_page->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.readOnly = true;
        // An entry counts as focused only while the page holds the keyboard focus and the cursor
        // stands on this entry.
        s.focused = m_page->hasFocus() && m_page->current() == m_index;
        s.invisible = !m_page->isVisible();
        return s;
    }

    // The text interface comes from ReadOnlyTextInterface, so a reader can query offsets and
    // per-run language.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return {setFocusAction()}; }
    // A screen reader that moves to an entry asks for the focus: the viewer follows.
    void doAction(const QString &name) override
    {
        if (!isValid() || name != setFocusAction())
            return;
        // The focus is taken first because announce says nothing while the page lacks it;
        // setCurrent then speaks this entry and scrolls to it.
        m_page->setFocus(Qt::OtherFocusReason);
        m_page->setCurrent(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QString text(int startOffset, int endOffset) const override
    {
        return spoken().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(spoken().size()); }
    // An offset equal to the length is accepted, as the end position. Any offset outside the text
    // reports -1 for both bounds. English runs are marked left to right; every other language
    // right to left.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const QString text = spoken();
        if (offset < 0 || offset > text.size()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const QString language = AccessibleText::languageAt(text, offset, startOffset, endOffset);
        return QStringLiteral("language:%1;writing-mode:%2;")
            .arg(language, language == QLatin1String("en") ? QStringLiteral("lr") : QStringLiteral("rl"));
    }

private:
    // Empty while invalid, so text() and characterCount() yield nothing rather than reading a
    // vanished page.
    QString spoken() const { return isValid() ? AccessibleText::bookletEntry(m_page->entries()[m_index]) : QString(); }

    QPointer<BookletPage> m_page;
    int m_index;
};

class BookletPageAccessible : public QAccessibleWidget
{
public:
    explicit BookletPageAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::List) {}
    // Each entry interface this list registered is deleted with it.
    ~BookletPageAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("دفترچهٔ پرسش‌ها");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(page()->entries().size()); }
    // Interfaces are made lazily and cached by index under their registry id, so repeated calls
    // return the same object; the cache is mutable because child() is const.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto it = m_children.constFind(index); it != m_children.constEnd())
            return QAccessible::accessibleInterface(it.value());
        auto *entry = new BookletEntryAccessible(page(), index);
        m_children.insert(index, QAccessible::registerAccessibleInterface(entry));
        return entry;
    }
    // Only interfaces this list has handed out are found; any other yields -1.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
        for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
            if (it.value() == id)
                return it.key();
        return -1;
    }
    // Coordinates are on screen. Each child's rectangle is tested in reading order, creating every
    // entry interface on the way, and the first that contains the point wins.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *c = child(i); c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        // With no entries child(0) is out of range and returns null.
        return page()->hasFocus() ? child(page()->current()) : nullptr;
    }

private:
    BookletPage *page() const { return static_cast<BookletPage *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_children;
};

// Returning null for anything else leaves other widgets to their usual interfaces.
QAccessibleInterface *bookletPageFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("BookletPage") && pageOf(object))
        return new BookletPageAccessible(pageOf(object));
    return nullptr;
}

} // namespace

BookletPage::BookletPage(QWidget *parent, QList<BookletEntry> entries)
    : QFrame(parent)
    , m_entries(std::move(entries))
{
    // The static initialiser runs installFactory once per process, on the first page constructed.
    static const bool factoryInstalled = (QAccessible::installFactory(bookletPageFactory), true);
    Q_UNUSED(factoryInstalled);
    // Reached by Tab only: a click on the booklet leaves the focus where it was.
    setFocusPolicy(m_entries.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
}

// The first entry with that number, or -1. Passages carry number 0, so asking for 0 finds the
// first passage.
int BookletPage::indexOfQuestion(int number) const
{
    const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                 [number](const BookletEntry &e) { return e.number == number; });
    return it == m_entries.cend() ? -1 : static_cast<int>(it - m_entries.cbegin());
}

// Out-of-range indexes are ignored without a signal. The signal goes out before announce, so the
// viewer scrolls before the entry is spoken.
void BookletPage::setCurrent(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_current = index;
    emit entryChosen(index);
    announce();
}

void BookletPage::standOn(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_current = index;
    announce();
}

// Example: shown top 200 px, page 250 px tall, cursor's entry starting at 300 px lies in [200,
// 450) and is kept. Had it started at 460 px, the last entry starting at or above the top would be
// chosen instead.
int BookletPage::entryInView() const
{
    if (m_entries.isEmpty())
        return 0;
    const int shownTop = rowAtScale(m_rowAtTop);
    const int currentTop = rowAtScale(m_entries[m_current].top);
    if (currentTop >= shownTop && currentTop < shownTop + height())
        return m_current;
    // std::max turns the -1 of "none yet" into the first entry.
    return std::max(0, lastEntryAtTop());
}

// The comparison is in 1x rows against the row the viewer reported, and the last qualifying index
// is kept.
int BookletPage::lastEntryAtTop(bool questionsOnly) const
{
    int atTop = -1;
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].top <= m_rowAtTop && (!questionsOnly || m_entries[i].isQuestion()))
            atTop = i;
    return atTop;
}

void BookletPage::keyPressEvent(QKeyEvent *event)
{
    const int last = static_cast<int>(m_entries.size()) - 1;
    int target = -1;
    // Only unmodified keys, or keys from the keypad, move the cursor.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Up: target = std::max(0, m_current - 1); break;
        case Qt::Key_Down: target = std::min(last, m_current + 1); break;
        case Qt::Key_Home: target = 0; break;
        case Qt::Key_End: target = last; break;
        default: break;
        }
    }
    // Other keys, and every key on an empty booklet, go to QFrame so Tab and the rest behave as
    // usual.
    if (target < 0 || last < 0) {
        QFrame::keyPressEvent(event);
        return;
    }
    // Up on the first entry or Down on the last still calls setCurrent, speaking the entry again
    // and re-emitting entryChosen.
    setCurrent(target);
}

void BookletPage::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    // Coming back after scrolling, the cursor jumps to what is visible rather than where it was
    // left.
    m_current = entryInView();
    // Qt tells screen readers of the page's own focus after this handler: the entry's focus
    // must come after it, or readers take the page's as the newer and read only the list.
    QMetaObject::invokeMethod(this, &BookletPage::announce, Qt::QueuedConnection);
}

// Silent while the page lacks the focus; the event carries the cursor as the child index.
void BookletPage::announce()
{
    if (!hasFocus())
        return;
    // As item views do: the page's focus event, pointing at the entry.
    AccessibleText::announce(this, QAccessible::Focus, m_current);
}
