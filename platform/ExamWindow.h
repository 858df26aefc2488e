#pragma once

#include "exam/WindowId.h"
#include "platform/Desktop.h"

#include <QWidget>

class IntervalTimer;
class TimeSource;

// A top-level window of the exam: one long-lived object named after its role.
// Showing brings it to the front as the active window; hiding keeps all its state.
class ExamWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Placement {
        Centred,    // centred, frame included, in the available area when first shown
        ClockStrip, // frameless, client area at the top-left corner of the available area
        BelowStrip, // frameless, client area directly below the clock strip
    };

    // Where each window stands, from its line in Windows.def.
    static Placement placementOf(WindowId id);

    // Named and placed as Windows.def says; client size in twips. Its answers to the window
    // manager wait on timers of `time`.
    ExamWindow(WindowId id, int widthTwips, int heightTwips, TimeSource &time);
    // Whether a timer of a window is one of those, not one of the exam's own.
    static bool isDesktopTimer(const QObject *timer);
    ~ExamWindow() override;

    // Visible, in front and active; a clock strip only becomes visible. Only this, the flow's
    // show, changes the order of windows: a dialog stays above the window it was opened from
    // (its owner for the window manager), and goes underneath with it when the flow shows
    // another screen over both.
    void showExam();

    WindowId id() const { return m_id; }
    Placement placement() const { return placementOf(m_id); }
    // Visible, but under a screen the flow showed after it (not merely under a dialog): the
    // candidate cannot see it, and screen readers are told it is not showing.
    bool isUnderneath() const;
    Desktop::Role role() const { return m_role; }
    // The window a dialog stands over while it does, else none.
    const ExamWindow *owner() const { return m_owner; }

    // Does now, while hidden, what the first show would otherwise pay for: style, native
    // window, a backing store drawn once. Nothing shows and nothing changes state.
    void prepareAhead();

    // Draws the focus mark around `widget` while it has the keyboard: for controls whose style
    // draws none of its own (a picture, a scroll bar).
    static void markFocusOf(QWidget *widget);

    // Where a window's frame goes to stand centred in the available area.
    static QPoint centredFramePosition(const QRect &available, const QSize &frameSize);
    // The screen area that panels leave free, in logical pixels.
    static QRect availableArea();
    // The part of it the clock strip and the subject windows cover, at the layout scale.
    static QRect layoutArea();

signals:
    // The user asked the window frame to close the window; the flow decides what it means.
    void closeRequested();

protected:
    // Runs at every show by the flow, before the window becomes visible.
    virtual void prepareToShow() {}
    // In the constructor, before the window is first shown or built ahead.
    void setRole(Desktop::Role role);

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void setBackground(const QColor &color);

private:
    void place();
    void centreByFrame();
    QRect centringArea() const;
    void keepInPlace();
    void holdPlace();
    static void windowManagerChanged(QWidget *window);
    static void windowMapped(QWidget *window);
    void exposeAgainSoon();
    void setOwner(const ExamWindow *owner);
    bool isBelowAnotherDialog() const;
    static void tellReadersWhatIsCovered();
    static ExamWindow *topWindow();
    static void giveKeyboardToTop();
    void askForKeyboard();
    void focusFirstStop();

    WindowId m_id;
    Desktop::Role m_role = Desktop::Role::Work;
    const ExamWindow *m_owner = nullptr; // the window a dialog stands over, while it does
    QPoint m_home; // where place() put it: its frame if centred, else its client area
    bool m_placed = false;
    bool m_awaitingFrame = false;
    bool m_coveredForReaders = false;
    TimeSource &m_time;
    IntervalTimer *m_holdCheck; // a look at the server soon after the window manager changed something
    int m_holdRequests = 0; // requests in a row that the window manager has not yet honoured

    quint64 m_shownAt = 0; // order of the flow's last show of this window
};
