#include "platform/ExamWindow.h"

#include "platform/Twips.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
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

bool hasStackingOrder()
{
    // The headless platform used by tests has no stacking order to change.
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

} // namespace

ExamWindow::ExamWindow(const QString &name, Placement placement, int widthTwips, int heightTwips)
    : m_placement(placement)
{
    setObjectName(name);
    // Lets the window manager and outside tools tell the windows apart by name.
    setWindowRole(name);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(Twips::size(widthTwips, heightTwips));
    if (placement != Placement::Centred)
        setWindowFlag(Qt::FramelessWindowHint);
    allWindows().push_back(this);
}

ExamWindow::~ExamWindow() { std::erase(allWindows(), this); }

QRect ExamWindow::availableArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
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
    show();
    if (hasStackingOrder())
        raise();
    activateWindow();
}

void ExamWindow::prepareAhead()
{
    ensurePolished();
    winId();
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
    switch (m_placement) {
    case Placement::ClockStrip:
        move(origin);
        break;
    case Placement::BelowStrip:
        move(origin + QPoint(0, Twips::px(stripHeightTwips)));
        break;
    case Placement::Centred:
        // Before its first mapping a window's position is that of its frame, whose size only
        // the window manager knows: centre with the frame seen last, and check once framed.
        move(centredFramePosition(availableArea(), size() + learntFrameExtra));
        m_awaitingFrame = true;
        break;
    }
}

void ExamWindow::centreByFrame()
{
    const QRect frame = frameGeometry();
    if (frame.size() == size())
        return; // not framed (yet)
    m_awaitingFrame = false;
    learntFrameExtra = frame.size() - size();
    const QPoint target = centredFramePosition(availableArea(), frame.size());
    if (frame.topLeft() != target)
        move(target);
}

void ExamWindow::restackLaterWindows()
{
    std::vector<ExamWindow *> later;
    for (ExamWindow *w : allWindows())
        if (w != this && w->isVisible() && w->m_shownAt > m_shownAt)
            later.push_back(w);
    std::sort(later.begin(), later.end(),
              [](const ExamWindow *a, const ExamWindow *b) { return a->m_shownAt < b->m_shownAt; });
    for (ExamWindow *w : later)
        w->raise();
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
        // The window manager raises a window on a click; what the flow showed later goes
        // back above the clock strip or subject window.
        if (m_placement != Placement::Centred && hasStackingOrder())
            restackLaterWindows();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        if (m_awaitingFrame)
            centreByFrame();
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
