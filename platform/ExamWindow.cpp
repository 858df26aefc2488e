#include "platform/ExamWindow.h"

#include "platform/AccessibleFactory.h"
#include "platform/AppIcon.h"
#include "platform/Time.h"
#include "platform/Twips.h"

#include <QAccessible>
#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int stripHeightTwips = 975;

std::vector<ExamWindow *> &allWindows()
{
    static std::vector<ExamWindow *> windows;
    return windows;
}

quint64 nextShow = 0;

// The frame a window manager put around the last centred window: later windows of the same
// kind get the same, so they can be centred before they are first mapped. None is known
// before the first: an empty QSize would be (-1, -1) and shift the window by a pixel.
QSize learntFrameExtra(0, 0);

// The states no exam window takes, whatever the desktop asks.
constexpr Qt::WindowStates changedStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

bool hasStackingOrder()
{
    // The headless platform used by tests has no stacking order to change.
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// Nor shapes: there a mask would only log a warning for each window.
bool hasWindowShapes()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// A dotted ring over the edge of a control that has the keyboard and draws no mark itself.
// It takes no input and paints nothing else, so the control shows through.
class FocusRing : public QWidget
{
public:
    explicit FocusRing(QWidget *target)
        : QWidget(target->parentWidget())
        , m_target(target)
    {
        setObjectName("focusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_target)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            setGeometry(m_target->geometry());
            raise();
            show();
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            setGeometry(m_target->geometry());
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Two rings, black inside white, so the mark shows on a picture of any colour.
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }

private:
    QPointer<QWidget> m_target;
};

} // namespace

void ExamWindow::markFocusOf(QWidget *widget)
{
    if (widget->parentWidget())
        new FocusRing(widget);
}

ExamWindow::Placement ExamWindow::placementOf(WindowId id)
{
    static constexpr std::array<Placement, Windows::count> placements{{
#define EXAM_WINDOW(name, placement) Placement::placement,
#define EXAM_SUBJECT_WINDOW(name) Placement::BelowStrip,
#define EXAM_DIALOG(name, question, left) Placement::Centred,
#include "exam/Windows.def"
#undef EXAM_WINDOW
#undef EXAM_SUBJECT_WINDOW
#undef EXAM_DIALOG
    }};
    return placements[Windows::indexOf(id)];
}

namespace {

const QLatin1String desktopTimerPrefix("desktop");

QString desktopTimer(const char *what) { return desktopTimerPrefix + QLatin1String(what); }

} // namespace

bool ExamWindow::isDesktopTimer(const QObject *timer) { return timer->objectName().startsWith(desktopTimerPrefix); }

ExamWindow::ExamWindow(WindowId id, int widthTwips, int heightTwips, TimeSource &time)
    : m_id(id)
    , m_time(time)
    , m_holdCheck(time.createTimer(20, this, desktopTimer("HoldCheck"))) // the window manager's notices of one change come together
{
    const QString name = Windows::objectName(id);
    const Placement placement = placementOf(id);
    setObjectName(name);
    // Lets the window manager and outside tools tell the windows apart by name.
    setWindowRole(name);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(Twips::size(widthTwips, heightTwips));
    if (placement != Placement::Centred) {
        setWindowFlag(Qt::FramelessWindowHint);
        // Shaped, if only to its own rectangle: compositors that shadow frameless windows
        // (Xfwm4) leave shaped ones without, so the strip and the window below it, which
        // abut, darken neither each other nor the screen.
        if (hasWindowShapes())
            setMask(QRegion(rect()));
    }
    // Whichever window the candidate works in carries the program's icon on the taskbar.
    setWindowIcon(AppIcon::icon());
    allWindows().push_back(this);
    connect(m_holdCheck, &IntervalTimer::timeout, this, [this] {
        m_holdCheck->stop(); // one look for each stream of notices
        holdPlace();
    });
    Desktop::watchWindowManager(&ExamWindow::windowManagerChanged, &ExamWindow::windowMapped);
}

void ExamWindow::setRole(Desktop::Role role)
{
    m_role = role;
    if (role == Desktop::Role::Strip) {
        // Nothing on the strip takes a key or a click: showing it, or a click on it, leaves
        // the keyboard with the window below. (Shown with a time of 0, "without activating",
        // KWin would flag it as demanding attention instead.)
        setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        setFocusPolicy(Qt::NoFocus);
    }
}

ExamWindow::~ExamWindow() { std::erase(allWindows(), this); }

QRect ExamWindow::availableArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect ExamWindow::layoutArea()
{
    const QRect available = availableArea();
    return {available.topLeft(), Twips::size(Twips::layoutWidthPx * Twips::perPixel,
                                             Twips::layoutHeightPx * Twips::perPixel)};
}

QPoint ExamWindow::centredFramePosition(const QRect &available, const QSize &frameSize)
{
    return {available.left() + (available.width() - frameSize.width()) / 2,
            available.top() + (available.height() - frameSize.height()) / 2};
}

void ExamWindow::showExam()
{
    if (!m_placed) {
        m_placed = true;
        place();
    }
    prepareToShow();
    m_shownAt = ++nextShow;
    if (m_role == Desktop::Role::Work || m_role == Desktop::Role::Underneath) {
        // A screen over the open dialogs leaves them underneath: their owners stop holding
        // them up, or the window manager would keep them above it.
        for (ExamWindow *w : allWindows())
            if (w->m_owner)
                w->setOwner(nullptr);
    }
    Desktop::createNativeWindow(this);
    Desktop::presentBeforeShow(this, m_role);
    if (m_role == Desktop::Role::Dialog) {
        // The window it was opened from: the window manager keeps the dialog above it, so a
        // click there needs no restacking by the program. Qt's show clears the property on a
        // window of its own kind, so it is given after, with the server held until then: given
        // while the window manager takes the new window on, it can be missed (Fluxbox then
        // raises the owner over its dialog at the next click on the owner).
        const ExamWindow *owner = nullptr;
        for (ExamWindow *w : allWindows())
            if (w->m_role == Desktop::Role::Work && w->isVisible() && (!owner || w->m_shownAt > owner->m_shownAt))
                owner = w;
        const Desktop::ServerHold held;
        show();
        setOwner(owner);
    } else {
        show();
    }
    tellReadersWhatIsCovered();
    m_holdRequests = 0;
    if (m_role == Desktop::Role::Strip)
        return; // never raised nor activated: the window below keeps the keyboard
    if (m_role == Desktop::Role::Dialog)
        AccessibleFactory::filterActivations();
    if (hasStackingOrder())
        raise();
    activateWindow();
    // A window manager can fail to hand over the keyboard (KWin, now and then, to a dialog shown
    // again: "Failed to focus"), and then leaves it, and clicks, with the window below: asked
    // once more if it has not come a moment later, unless the flow has moved on meanwhile.
    callOnce(m_time, 300, this, desktopTimer("KeyboardAgain"), [this, shownAt = m_shownAt] {
        if (m_shownAt == shownAt && isVisible() && topWindow() == this && !isActiveWindow()
            && QGuiApplication::applicationState() == Qt::ApplicationActive)
            askForKeyboard();
    });
}

void ExamWindow::setOwner(const ExamWindow *owner)
{
    m_owner = owner;
    Desktop::setOwner(this, owner);
    // Screen readers place a dialog inside the window it stands over.
    QAccessibleEvent moved(this, QAccessible::ParentChanged);
    QAccessible::updateAccessibility(&moved);
}

void ExamWindow::prepareAhead()
{
    ensurePolished();
    Desktop::createNativeWindow(this);
    // The first paint into a new backing store faults in every page of it, some 3 MB for a
    // subject window: a visible delay on a busy machine. Drawing the window into it here
    // touches the pages and also gives every control its first paint; the show repaints it all.
    if (QBackingStore *store = backingStore()) {
        const QRect all(QPoint(), size());
        store->resize(size());
        store->beginPaint(all);
        render(store->paintDevice(), QPoint(), QRegion(all), RenderFlags(DrawWindowBackground | DrawChildren));
        store->endPaint();
    }
}

void ExamWindow::place()
{
    const QPoint origin = availableArea().topLeft();
    switch (placement()) {
    case Placement::ClockStrip:
        m_home = origin;
        break;
    case Placement::BelowStrip:
        m_home = origin + QPoint(0, Twips::px(stripHeightTwips));
        break;
    case Placement::Centred:
        // Before its first mapping a window's position is that of its frame, whose size only
        // the window manager knows: centre with the frame seen last, and check once framed.
        m_home = centredFramePosition(centringArea(), size() + learntFrameExtra);
        m_awaitingFrame = true;
        break;
    }
    move(m_home);
}

QRect ExamWindow::centringArea() const
{
    // A dialog stands over the subject windows: on a screen wider than the layout it is
    // centred on them, not on the empty strip of screen beside them.
    return m_role == Desktop::Role::Dialog ? layoutArea() : availableArea();
}

void ExamWindow::centreByFrame()
{
    const QRect frame = frameGeometry();
    if (frame.size() == size())
        return; // not framed (yet)
    m_awaitingFrame = false;
    learntFrameExtra = frame.size() - size();
    m_home = centredFramePosition(centringArea(), frame.size());
    if (frame.topLeft() != m_home)
        move(m_home);
}

void ExamWindow::keepInPlace()
{
    // Whatever moved it (a drag with Alt held, a keyboard move, another program), the window
    // goes back at once: a strip dropped on the sheet or a sheet pushed off screen hides
    // questions and buttons. Frameless windows are placed by their client area.
    const QPoint now = placement() == Placement::Centred ? frameGeometry().topLeft() : pos();
    if (now != m_home)
        move(m_home);
}

void ExamWindow::windowManagerChanged(QWidget *window)
{
    auto *w = qobject_cast<ExamWindow *>(window);
    if (w && !w->m_holdCheck->isActive())
        w->m_holdCheck->start(); // not restarted: a stream of notices still gets a look in time
}

void ExamWindow::windowMapped(QWidget *window)
{
    if (auto *w = qobject_cast<ExamWindow *>(window))
        w->exposeAgainSoon();
}

void ExamWindow::exposeAgainSoon()
{
    // Spread out: the window manager and the compositor may take a while, on a busy machine,
    // to show the window again.
    for (int ms : {50, 300, 1000})
        callOnce(m_time, ms, this, desktopTimer("ExposeAgain"), [this] { Desktop::exposeAgain(this); });
}

void ExamWindow::holdPlace()
{
    if (!m_placed || m_awaitingFrame || !isVisible() || (windowState() & changedStates))
        return; // the state is undone first (WindowStateChange), which brings the next look
    // A window manager deaf to the requests would get them ten times a second for ever.
    if (m_holdRequests >= 20)
        return;
    bool asked = Desktop::dropImposedStates(this);
    if (placement() == Placement::Centred) {
        keepInPlace();
    } else {
        // The server's geometry, not Qt's: Openbox moves a window it makes full screen to the
        // screen's corner and leaves it there when the state is dropped, and a Qt that already
        // believes the window is home would never send the move.
        const QRect home(m_home, size());
        const QRect now = Desktop::serverGeometry(this);
        if (!now.isEmpty() && now != home) {
            if (m_holdRequests > 0)
                Desktop::dropImposedStates(this, true); // the first request was not enough
            Desktop::placeClient(this, home);
            asked = true;
        }
    }
    const bool wasRestoring = m_holdRequests > 0;
    m_holdRequests = asked ? m_holdRequests + 1 : 0;
    // Sent to another desktop and back, a window has lost the keyboard, and nothing took it.
    if (wasRestoring && !asked && Desktop::nothingActive())
        giveKeyboardToTop();
}

bool ExamWindow::isUnderneath() const
{
    for (const ExamWindow *w : allWindows())
        if (w->isVisible() && w->m_shownAt > m_shownAt
            && (w->m_role == Desktop::Role::Work || w->m_role == Desktop::Role::Underneath))
            return true;
    return false;
}

void ExamWindow::tellReadersWhatIsCovered()
{
    // A dialog left open underneath would otherwise still be counted by screen readers among
    // the windows showing ("1 unfocused dialog") at every later announcement.
    for (ExamWindow *w : allWindows()) {
        const bool covered = w->isVisible() && w->isUnderneath();
        if (covered == w->m_coveredForReaders)
            continue;
        w->m_coveredForReaders = covered;
        if (!w->isVisible())
            continue; // its own hiding told them
        // Screen readers keep the states they were told; "showing" is the one they read here.
        QAccessibleEvent event(w, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
}

bool ExamWindow::isBelowAnotherDialog() const
{
    for (const ExamWindow *w : allWindows())
        if (w->isVisible() && w->m_shownAt > m_shownAt && w->m_role == Desktop::Role::Dialog)
            return true;
    return false;
}

ExamWindow *ExamWindow::topWindow()
{
    ExamWindow *top = nullptr;
    for (ExamWindow *w : allWindows())
        if (w->m_role != Desktop::Role::Strip && w->isVisible() && (!top || w->m_shownAt > top->m_shownAt))
            top = w;
    return top;
}

void ExamWindow::giveKeyboardToTop()
{
    ExamWindow *top = topWindow();
    if (!top)
        return;
    top->askForKeyboard();
    if (top->m_role == Desktop::Role::Work)
        top->focusFirstStop();
}

void ExamWindow::askForKeyboard()
{
    // Sent to another desktop, the window is brought back first: asked for there, the keyboard
    // would take the screen along to that desktop (Mutter), leaving the clock strip behind.
    Desktop::dropImposedStates(this);
    activateWindow();
}

void ExamWindow::focusFirstStop()
{
    // The first Tab stop: in a subject window the sheet, at the box it remembers.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) && w->window() == this) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

bool ExamWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Enter presses the focused push button, as Space does; the key reaches the window
        // because the buttons are not default buttons.
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            if (auto *button = qobject_cast<QPushButton *>(focusWidget());
                button && button->isEnabled() && button->isVisible()) {
                event->accept();
                button->click();
                return true;
            }
        }
        break;
    }
    case QEvent::WindowActivate:
        // The strip, or a window left underneath (brought forward through the desktop
        // somehow), hands the keyboard straight back to the window the flow put on top.
        if (m_role == Desktop::Role::Strip || isUnderneath())
            giveKeyboardToTop();
        break;
    case QEvent::Hide:
        QMetaObject::invokeMethod(this, &ExamWindow::tellReadersWhatIsCovered, Qt::QueuedConnection);
        if (m_owner)
            setOwner(nullptr);
        // A dialog on top answered or closed: once the flow has done what the answer asks,
        // the keyboard goes to the window then on top, in a subject window to its sheet.
        if (m_role == Desktop::Role::Dialog && !isUnderneath() && !isBelowAnotherDialog())
            QMetaObject::invokeMethod(this, &ExamWindow::giveKeyboardToTop, Qt::QueuedConnection);
        break;
    case QEvent::Move:
        if (m_awaitingFrame)
            centreByFrame();
        else if (m_placed && isVisible() && !(windowState() & changedStates))
            keepInPlace();
        break;
    case QEvent::Show:
        // Qt draws the focus mark only once a key has moved the focus, and showing a window
        // clears that: the keyboard is marked from the first moment of every window.
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (m_awaitingFrame)
            centreByFrame();
        break;
    case QEvent::Resize:
        if (m_awaitingFrame)
            centreByFrame();
        break;
    case QEvent::WindowStateChange:
        if ((static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized) && !isMinimized())
            exposeAgainSoon();
        // Some window managers offer minimising (KWin, Openbox) or full screen whatever the
        // window asks for: a window of the exam stays as the flow showed it.
        if (windowState() & changedStates)
            QMetaObject::invokeMethod(this, [this] {
                if (!(windowState() & changedStates) || !isVisible())
                    return;
                const bool wasMinimized = isMinimized();
                setWindowState(windowState() & ~changedStates);
                // Only the window on top asks for the keyboard back: one underneath (hidden
                // with another desktop) asking would have the window manager take the keyboard
                // from the top window, or mark it as demanding attention.
                if (wasMinimized && topWindow() == this)
                    askForKeyboard();
            }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ExamWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit closeRequested();
}

void ExamWindow::setBackground(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}
