#pragma once

struct xcb_connection_t;
class QCoreApplication;
class QRect;
class QWidget;

// What the program settles with the desktop: at start, before its first window, and for each
// window what the window manager, the taskbar and the pager make of it.
namespace Desktop {

// The layout places windows at screen coordinates, which Wayland does not allow a client:
// run on X (XWayland under a Wayland session) unless the user chose a platform.
void preferX11();
// Qt aborts, with a message about reinstalling, when no platform plugin can start (no X
// server, Wayland chosen without its plugin or a compositor). Between these two calls, around
// the application's construction, that ends the program instead with a short message saying
// what it needs, and exit status 1; Qt's messages meanwhile are held and passed on after.
void guardDisplayOpening();
void displayOpened();
// The message, in Persian then English.
const char *noDisplayMessage();
// Qt's own texts (context menus of scroll bars and text boxes) in Persian. False if Qt's
// Persian translations are not installed; the program then runs with Qt's English.
bool installQtTranslations(QCoreApplication &app);
// Scales the layout to the primary screen's available area.
void chooseLayoutScale();

// The part a window plays on the desktop.
enum class Role {
    Work,       // the window the candidate works in: the exam's one taskbar and pager entry
    Strip,      // a clock strip: never active, no entry, no shadow over the window below it
    Underneath, // a preparing screen, left underneath what follows it: no entry
    Dialog,     // a question over the window it was opened from: no entry
};

// Whether windows of this role have a taskbar and pager entry.
bool hasTaskbarEntry(Role role);

// Writes what the window manager reads at mapping: window states (which it drops whenever the
// window is hidden), allowed functions and decorations, and for the strip its input model.
// Creates the native window if needed. Nothing happens on a platform other than X.
void presentBeforeShow(QWidget *window, Role role);

// Creates the window's native window, shaped from the start if it has a mask: compositors
// that look at a window's shape only when it appears (Marco) then draw it no shadow.
void createNativeWindow(QWidget *window);

// Holds every other client of the X server, the window manager among them, while it lives:
// what the program writes meanwhile is all there when they next look. Nothing happens off X.
class ServerHold
{
public:
    ServerHold();
    ~ServerHold();
    ServerHold(const ServerHold &) = delete;
    ServerHold &operator=(const ServerHold &) = delete;

private:
    xcb_connection_t *m_connection;
};

// Keeps a mapped window above its owner (WM_TRANSIENT_FOR), or lets it go with nullptr.
void setOwner(QWidget *window, const QWidget *owner);

// What the window manager did to a window, read from the X server itself: Qt's idea of a
// window's place can be stale, and a window manager that drops a state may leave the window
// where the state put it without a word (Openbox, after full screen).
//
// Calls `changed` with each top-level window whose place, size, window manager states, desktop
// or ICCCM state the server reports changed, and `mapped` with each one the server shows.
// Once per program; nothing happens off X.
void watchWindowManager(void (*changed)(QWidget *window), void (*mapped)(QWidget *window));
// The client area on the screen as the server has it; an empty rectangle where unknown.
QRect serverGeometry(const QWidget *window);
// Asks the window manager to put the client area there, whatever Qt believes it is. Only for
// frameless windows, whose position means the same under every gravity.
void placeClient(QWidget *window, const QRect &client);
// Asks the window manager to drop the states that change where or whether a window shows
// (above, below, shaded, sticky, maximised, full screen) and to bring the window back to the
// current desktop. True if anything had to be asked. With `evenUnlisted`, those states are
// dropped even where the window's _NET_WM_STATE does not list them: a window manager that
// dropped one from the list may still hold the window as that state put it (Fluxbox, now and
// then, a full-screen strip).
bool dropImposedStates(QWidget *window, bool evenUnlisted = false);
// Shown again by the window manager (restored, back from another desktop), a window is now and
// then left black by Xfwm4's compositor until it is painted once more: an Expose event asked of
// the server, a little later, brings that paint.
void exposeAgain(QWidget *window);
// True while no window at all is active for the window manager (_NET_ACTIVE_WINDOW is None), or
// without one, while the keyboard goes to no window. Qt learns of it only some time later.
bool nothingActive();

} // namespace Desktop
