/*
 * Handles the program's dealings with the X server through XCB over Qt's own X11 connection:
 * choosing the platform plugin, holding Qt's messages while the display opens, and setting
 * window-manager hints, ownership, geometry, states and focus checks on native windows. Each X
 * call gets the connection from x11() and does nothing when Qt runs on another platform or before
 * a QGuiApplication exists. guardDisplayOpening must come before the QGuiApplication and
 * displayOpened after it, or held messages are never printed. presentBeforeShow works on the still
 * unmapped window; most other calls need a created native window. Atom names are interned once and
 * cached.
 */
#include "platform/Desktop.h"

#include "platform/ExamWindow.h"
#include "platform/Twips.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QRect>
#include <QTranslator>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

void Desktop::preferX11()
{
    // A platform already chosen in the environment is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland"); // Wayland only where there is no X at all
}

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The handler in place before the guard, restored by displayOpened; null means Qt's default
// output.
QtMessageHandler handlerBeforeGuard = nullptr;
// Messages logged while the display opens, kept in order for replay once it has opened.
std::vector<HeldMessage> heldMessages;

void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // A fatal message during opening is taken to mean there is no display: the bilingual notice is
    // printed and the process ends at once with status 1, skipping Qt's fatal handling,
    // destructors and exit handlers.
    if (type == QtFatalMsg) {
        std::fputs(Desktop::noDisplayMessage(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Only the category survives from the context; file, line and function replay as null.
    heldMessages.push_back({type, QByteArray(context.category), text});
}

} // namespace

const char *Desktop::noDisplayMessage()
{
    return "اين برنامه به نمايشگر X11 (يا XWayland) نياز دارد و هيچ نمايشگري در دسترس نيست.\n"
           "This program needs an X11 display (or XWayland), and none could be opened.\n";
}

void Desktop::guardDisplayOpening() { handlerBeforeGuard = qInstallMessageHandler(holdOrFail); }

void Desktop::displayOpened()
{
    qInstallMessageHandler(handlerBeforeGuard);
    // exchange empties the held list before replay, so a message logged during replay goes to the
    // restored handler instead of into the list being read.
    for (const HeldMessage &m : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        if (handlerBeforeGuard)
            handlerBeforeGuard(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
}

bool Desktop::installQtTranslations(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // Looks for Qt's own qtbase catalogue for Persian (Iran) in Qt's translations directory; on
    // failure the translator is deleted and nothing is installed, and on success the application
    // owns it.
    if (!translator->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void Desktop::chooseLayoutScale()
{
    // The twips scale is chosen from the size of the area available to exam windows.
    Twips::setScale(Twips::scaleFor(ExamWindow::availableArea().size()));
}

// Only Work windows keep their taskbar, pager and switcher entries; every other role is hidden
// from them by presentBeforeShow.
bool Desktop::hasTaskbarEntry(Role role) { return role == Role::Work; }

namespace {

xcb_connection_t *x11()
{
    // Null before a QGuiApplication exists or off X11, which every caller treats as nothing to do.
    const auto *x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // Interned atoms are cached by name; a failed intern is cached as XCB_ATOM_NONE, so it is not
    // retried.
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, key.size(), key.constData()), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    known.insert(key, a);
    return a;
}

std::vector<xcb_atom_t> readAtoms(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property)
{
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, false, w, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The value length is in bytes, hence the division by 4.
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return atoms;
}

void writeAtoms(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, const std::vector<xcb_atom_t> &atoms)
{
    // Replaces the whole property; an empty vector leaves it present but empty.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, XCB_ATOM_ATOM, 32, atoms.size(), atoms.data());
}

// _MOTIF_WM_HINTS: which fields are given, the functions allowed and the decorations drawn.
constexpr quint32 motifFunctions = 1, motifDecorations = 2;
constexpr quint32 funcClose = 32;
constexpr quint32 decorBorder = 2, decorTitle = 8, decorMenu = 16;

} // namespace

void Desktop::presentBeforeShow(QWidget *window, Role role)
{
    xcb_connection_t *c = x11();
    if (!c)
        return;
    // winId creates the native window if it does not exist yet.
    const auto w = static_cast<xcb_window_t>(window->winId());

    // The exam's windows stay where and as the exam put them: closed (the flow decides what
    // closing means), never moved, resized, maximised or minimised. Qt's own hints always
    // allow all of these; window managers that read these hints then offer none of them.
    const bool framed = !window->windowFlags().testFlag(Qt::FramelessWindowHint);
    // Five 32-bit words: flags naming the fields given, the allowed functions (close only), the
    // decorations (border, title and menu when framed, none when frameless), and two fields left
    // at 0.
    const quint32 motif[5] = {motifFunctions | motifDecorations, funcClose,
                              framed ? decorBorder | decorTitle | decorMenu : 0u, 0, 0};
    const xcb_atom_t motifAtom = atom(c, "_MOTIF_WM_HINTS");
    // The property's type is the hint atom itself.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motifAtom, motifAtom, 32, 5, motif);

    // Set on the unmapped window; Qt merges its own states into these at the show.
    std::vector<xcb_atom_t> states = readAtoms(c, w, atom(c, "_NET_WM_STATE"));
    const char *skips[] = {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                           "_KDE_NET_WM_STATE_SKIP_SWITCHER"};
    for (const char *name : skips) {
        const xcb_atom_t a = atom(c, name);
        // Each skip atom is removed first and added back only for roles without a taskbar entry,
        // so no atom appears twice and a repeat call for a Work window clears them.
        std::erase(states, a);
        if (!hasTaskbarEntry(role))
            states.push_back(a);
    }
    writeAtoms(c, w, atom(c, "_NET_WM_STATE"), states);
    // IceWM's switcher reads none of those states, only the older GNOME hint: skip focus
    // cycling, the window list and the taskbar.
    const xcb_atom_t winHints = atom(c, "_WIN_HINTS");
    if (hasTaskbarEntry(role)) {
        // A Work window loses any earlier _WIN_HINTS, so it takes part in focus cycling again.
        xcb_delete_property(c, w, winHints);
    } else {
        const quint32 skipFocusWindowListTaskbar = 1 | 2 | 4;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, winHints, XCB_ATOM_CARDINAL, 32, 1,
                            &skipFocusWindowListTaskbar);
    }

    if (role == Role::Strip) {
        // No input at all: with WM_TAKE_FOCUS left in, window managers offer the strip the
        // focus on a click and some hand it over (ICCCM's globally active model).
        std::vector<xcb_atom_t> protocols = readAtoms(c, w, atom(c, "WM_PROTOCOLS"));
        // Every occurrence of WM_TAKE_FOCUS is removed; the other protocols stay.
        std::erase(protocols, atom(c, "WM_TAKE_FOCUS"));
        writeAtoms(c, w, atom(c, "WM_PROTOCOLS"), protocols);
    }
    if (!framed) {
        // A frame of its own, of no width: compositors that read it (Mutter) draw no shadow
        // around the strip and the subject windows, which abut each other.
        const quint32 extents[4] = {0, 0, 0, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_GTK_FRAME_EXTENTS"), XCB_ATOM_CARDINAL,
                            32, 4, extents);
    }
    // One flush sends all of the changes above together.
    xcb_flush(c);
}

// Grabbing the server stops it serving other clients until the destructor ungrabs, so they see no
// state in between; without X11 the hold does nothing.
Desktop::ServerHold::ServerHold()
    : m_connection(x11())
{
    if (m_connection)
        xcb_grab_server(m_connection);
}

Desktop::ServerHold::~ServerHold()
{
    if (m_connection) {
        // The flush sends the ungrab at once instead of leaving it in the buffer, where other
        // clients would stay stalled.
        xcb_ungrab_server(m_connection);
        xcb_flush(m_connection);
    }
}

void Desktop::createNativeWindow(QWidget *window)
{
    // A window already created keeps its shape, so the hold only matters at first creation.
    if (window->testAttribute(Qt::WA_WState_Created))
        return;
    // Compositors (Marco) decide on a shadow when they first see a window, by its shape, and
    // do not look again: Qt shapes a new window just after creating it, so the server is
    // held meanwhile and the window is never seen unshaped.
    if (window->mask().isEmpty()) {
        window->winId();
    } else {
        // The server stays held only for this scope and is released when held is destroyed.
        const ServerHold held;
        window->winId();
    }
}

void Desktop::setOwner(QWidget *window, const QWidget *owner)
{
    xcb_connection_t *c = x11();
    // Nothing changes off X11 or before the window exists; the window is not created here.
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto w = static_cast<xcb_window_t>(window->winId());
    // An owner not yet created counts as none, and the window loses its WM_TRANSIENT_FOR.
    if (owner && owner->testAttribute(Qt::WA_WState_Created)) {
        const auto o = static_cast<xcb_window_t>(owner->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &o);
    } else {
        xcb_delete_property(c, w, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
}

namespace {

// The root window of the first screen in the connection's setup.
xcb_window_t rootOf(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// A CARDINAL property's first value, if it has one.
bool readCardinal(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, quint32 *value)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, false, w, property, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    // At least 4 bytes are needed to read one value; any other type or format counts as absent.
    const bool found = reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4;
    if (found)
        *value = *static_cast<const quint32 *>(xcb_get_property_value(reply));
    std::free(reply);
    return found;
}

// A request to the window manager about a window, as pagers and the program's own toolkit send
// it (source 1: an application).
void askWindowManager(xcb_connection_t *c, xcb_window_t w, xcb_atom_t type, std::array<quint32, 5> data)
{
    // Zero-initialised, so the fields not set below stay 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = type;
    for (size_t i = 0; i < data.size(); ++i)
        message.data.data32[i] = data[i];
    // Sent to the root with the substructure masks, so the window manager, which selects those
    // events on the root, receives the request.
    xcb_send_event(c, false, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

class WindowManagerWatch : public QAbstractNativeEventFilter
{
public:
    WindowManagerWatch(void (*changed)(QWidget *), void (*mapped)(QWidget *))
        : m_changed(changed)
        , m_mapped(mapped)
    {
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t w = XCB_WINDOW_NONE;
        // Masking with 0x7f clears the flag that marks events sent by another client, so synthetic
        // notices are handled like real ones.
        switch (event->response_type & 0x7f) { // window managers' own notices are synthetic
        case XCB_CONFIGURE_NOTIFY:
            // Any configure notice on a top-level widget window counts as a change.
            w = reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window;
            break;
        case XCB_MAP_NOTIFY:
            // Only the notice reported on the mapped window itself counts (window equals event);
            // copies reported to its parent are ignored.
            if (const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event); map->window == map->event)
                if (QWidget *window = QWidget::find(map->window); window && window->isWindow())
                    m_mapped(window);
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            xcb_connection_t *c = x11();
            // Only changes to _NET_WM_STATE, _NET_WM_DESKTOP and WM_STATE count; other property
            // notices are ignored.
            if (c && (notify->atom == atom(c, "_NET_WM_STATE") || notify->atom == atom(c, "_NET_WM_DESKTOP")
                      || notify->atom == atom(c, "WM_STATE")))
                w = notify->window;
            break;
        }
        default:
            break;
        }
        if (w != XCB_WINDOW_NONE)
            if (QWidget *window = QWidget::find(w); window && window->isWindow())
                m_changed(window);
        // Returning false leaves every event to Qt as usual.
        return false;
    }

private:
    void (*m_changed)(QWidget *);
    void (*m_mapped)(QWidget *);
};

} // namespace

void Desktop::watchWindowManager(void (*changed)(QWidget *window), void (*mapped)(QWidget *window))
{
    // Installed once per process; later calls, even with other callbacks, change nothing.
    static bool watching = false;
    if (watching || !x11())
        return;
    watching = true;
    qGuiApp->installNativeEventFilter(new WindowManagerWatch(changed, mapped));
}

QRect Desktop::serverGeometry(const QWidget *window)
{
    xcb_connection_t *c = x11();
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return {};
    // internalWinId does not create a native window; its creation was checked above.
    const auto w = static_cast<xcb_window_t>(window->internalWinId());
    xcb_get_geometry_reply_t *size = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    xcb_translate_coordinates_reply_t *at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, rootOf(c), 0, 0), nullptr);
    QRect rect;
    // If either reply is missing, the result is an empty QRect, the same as off X11.
    if (size && at)
        rect = QRect(at->dst_x, at->dst_y, size->width, size->height);
    std::free(size);
    std::free(at);
    return rect;
}

void Desktop::placeClient(QWidget *window, const QRect &client)
{
    xcb_connection_t *c = x11();
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const quint32 values[4] = {quint32(client.x()), quint32(client.y()), quint32(client.width()),
                               quint32(client.height())};
    // The client area's position and size, in root coordinates, go to the server directly rather
    // than through Qt's geometry.
    xcb_configure_window(c, static_cast<xcb_window_t>(window->internalWinId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                             | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(c);
}

bool Desktop::dropImposedStates(QWidget *window, bool evenUnlisted)
{
    xcb_connection_t *c = x11();
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto w = static_cast<xcb_window_t>(window->internalWinId());
    bool asked = false;

    const xcb_atom_t netState = atom(c, "_NET_WM_STATE");
    const std::vector<xcb_atom_t> states = readAtoms(c, w, netState);
    const char *imposed[] = {"_NET_WM_STATE_ABOVE",          "_NET_WM_STATE_BELOW",
                             "_NET_WM_STATE_SHADED",         "_NET_WM_STATE_STICKY",
                             "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                             "_NET_WM_STATE_FULLSCREEN"};
    for (const char *name : imposed) {
        const xcb_atom_t a = atom(c, name);
        // With evenUnlisted, each state is asked away whether or not the property lists it;
        // otherwise only the listed ones are.
        if (evenUnlisted || std::find(states.begin(), states.end(), a) != states.end()) {
            // Fields: action 0 (remove), the state, no second state, source 1.
            askWindowManager(c, w, netState, {0 /* remove */, a, 0, 1, 0});
            asked = true;
        }
    }

    // Sent to another desktop: back to the one on screen.
    const xcb_atom_t desktopAtom = atom(c, "_NET_WM_DESKTOP");
    constexpr quint32 allDesktops = 0xffffffff;
    quint32 desktop = 0, current = 0;
    // A window on all desktops or already on the current one is left alone; the root's current
    // desktop must also be readable.
    if (readCardinal(c, w, desktopAtom, &desktop) && desktop != allDesktops
        && readCardinal(c, rootOf(c), atom(c, "_NET_CURRENT_DESKTOP"), &current) && desktop != current) {
        // Asks to move the window to the current desktop, source 1.
        askWindowManager(c, w, desktopAtom, {current, 1, 0, 0, 0});
        asked = true;
    }
    if (asked)
        xcb_flush(c);
    // True when any request was sent; the states change only once the window manager acts on it.
    return asked;
}

void Desktop::exposeAgain(QWidget *window)
{
    xcb_connection_t *c = x11();
    // Only a visible, unminimised, created window is redrawn.
    if (!c || !window->isVisible() || window->isMinimized() || !window->testAttribute(Qt::WA_WState_Created))
        return;
    // Width and height 0 mean the whole window, and exposures set to true makes the server send
    // Expose events, so Qt repaints it.
    xcb_clear_area(c, true, static_cast<xcb_window_t>(window->internalWinId()), 0, 0, 0, 0);
    xcb_flush(c);
}

bool Desktop::nothingActive()
{
    xcb_connection_t *c = x11();
    // Off X11 the answer is false, so it never reports that nothing is active.
    if (!c)
        return false;
    const xcb_window_t root = rootOf(c);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, false, root, atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    // When the window manager sets _NET_ACTIVE_WINDOW it decides: None means nothing is active.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        const bool none = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply)) == XCB_WINDOW_NONE;
        std::free(reply);
        return none;
    }
    std::free(reply);
    // Without that property the X input focus decides: none, pointer root or the root window
    // itself all count as nothing active.
    xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool nowhere = focus && (focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT
                                   || focus->focus == root);
    std::free(focus);
    return nowhere;
}
