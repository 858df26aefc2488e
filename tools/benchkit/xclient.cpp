// The benchmark's hands and eyes on the X display: it starts a program, clicks through
// XTest and polls patches of the screen through MIT-SHM until they change.
//
//   exam-bench-x startup PROGRAM [ARGS...]
//       starts PROGRAM; prints the ms until its first window is mapped and until pixels of
//       that window are on screen, then ends it and prints the CPU ms it had used.
//   exam-bench-x session PROGRAM
//       walks the exam program through a whole run; prints, one "key value" a line, the
//       click-to-pixels time of each subject window's first visit and of later switches,
//       the idle CPU over 20 s of a section and the peak resident memory at the end.
//
// Without a window manager the program's top-level windows are children of the root
// window, each named by its WM_WINDOW_ROLE.
#include "exam/ExamCatalogue.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void sleepMs(double ms)
{
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(ms * 1000)));
}

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "exam-bench-x: %s\n", what.c_str());
    std::exit(2);
}

struct Rect
{
    int x, y, w, h;
};

class Display_
{
public:
    Display_()
    {
        m_dpy = XOpenDisplay(nullptr);
        if (!m_dpy)
            fail("cannot open the display");
        int major, minor, eventBase, errorBase;
        Bool pixmaps;
        if (!XShmQueryVersion(m_dpy, &major, &minor, &pixmaps))
            fail("the display has no MIT-SHM");
        if (!XTestQueryExtension(m_dpy, &eventBase, &errorBase, &major, &minor))
            fail("the display has no XTEST");
        m_root = DefaultRootWindow(m_dpy);
        m_role = XInternAtom(m_dpy, "WM_WINDOW_ROLE", False);
        XSelectInput(m_dpy, m_root, SubstructureNotifyMask);
        XSync(m_dpy, False);
    }
    ~Display_() { XCloseDisplay(m_dpy); }

    // Serves pending map events; records the time each role was first mapped.
    void pump()
    {
        while (XPending(m_dpy)) {
            XEvent ev;
            XNextEvent(m_dpy, &ev);
            if (ev.type == MapNotify) {
                const std::string role = roleOf(ev.xmap.window);
                const std::string key = role.empty() ? std::to_string(ev.xmap.window) : role;
                m_windows[key] = ev.xmap.window;
                if (!m_mappedAt.count(key))
                    m_mappedAt[key] = Clock::now();
                m_lastMapped = ev.xmap.window;
            }
        }
    }

    // Waits until a window of that role is mapped; returns it.
    Window waitMapped(const std::string &role, double timeoutMs = 15000)
    {
        const auto t0 = Clock::now();
        for (;;) {
            pump();
            if (m_mappedAt.count(role))
                return m_windows[role];
            if (msSince(t0) > timeoutMs)
                fail("window " + role + " was not mapped");
            sleepMs(0.5);
        }
    }
    // Waits for the first window of any kind to be mapped.
    Window waitAnyMapped(double timeoutMs = 15000)
    {
        const auto t0 = Clock::now();
        while (!m_lastMapped) {
            pump();
            if (msSince(t0) > timeoutMs)
                fail("no window was mapped");
            if (!m_lastMapped)
                sleepMs(0.2);
        }
        return m_lastMapped;
    }
    Clock::time_point mappedAt(const std::string &role) { return m_mappedAt.at(role); }

    // The window's client area on the screen.
    Rect geometryOf(Window w)
    {
        Window root, child;
        int x, y;
        unsigned width, height, border, depth;
        XGetGeometry(m_dpy, w, &root, &x, &y, &width, &height, &border, &depth);
        XTranslateCoordinates(m_dpy, w, m_root, 0, 0, &x, &y, &child);
        return {x, y, static_cast<int>(width), static_cast<int>(height)};
    }

    // Presses the left button at a screen point; returns the moment of the release.
    Clock::time_point click(int x, int y)
    {
        XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
        XSync(m_dpy, False);
        sleepMs(20);
        XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime);
        XSync(m_dpy, False);
        sleepMs(40); // the pressed look of the button is drawn before the timing starts
        const auto t = Clock::now();
        XTestFakeButtonEvent(m_dpy, 1, False, CurrentTime);
        XFlush(m_dpy);
        return t;
    }

    ::Display *dpy() const { return m_dpy; }
    Window root() const { return m_root; }
    void forget()
    {
        pump();
        m_lastMapped = 0;
        m_mappedAt.clear();
        m_windows.clear();
    }

private:
    std::string roleOf(Window w)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        std::string role;
        if (XGetWindowProperty(m_dpy, w, m_role, 0, 64, False, AnyPropertyType, &type, &format,
                               &count, &after, &data) == Success
            && data) {
            role.assign(reinterpret_cast<char *>(data), count);
            XFree(data);
        }
        return role;
    }

    ::Display *m_dpy;
    Window m_root;
    Atom m_role;
    Window m_lastMapped = 0;
    std::map<std::string, Window> m_windows;
    std::map<std::string, Clock::time_point> m_mappedAt;
};

// A patch of the root window, read through shared memory.
class Patch
{
public:
    Patch(Display_ &d, Rect r)
        : m_d(d)
        , m_rect(r)
    {
        ::Display *dpy = d.dpy();
        const int screen = DefaultScreen(dpy);
        m_image = XShmCreateImage(dpy, DefaultVisual(dpy, screen), DefaultDepth(dpy, screen),
                                  ZPixmap, nullptr, &m_shm, r.w, r.h);
        m_shm.shmid = shmget(IPC_PRIVATE, m_image->bytes_per_line * m_image->height, IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char *>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(dpy, &m_shm);
        XSync(dpy, False);
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
    }
    ~Patch()
    {
        XShmDetach(m_d.dpy(), &m_shm);
        XDestroyImage(m_image);
        shmdt(m_shm.shmaddr);
    }

    std::vector<char> read()
    {
        XShmGetImage(m_d.dpy(), m_d.root(), m_image, m_rect.x, m_rect.y, AllPlanes);
        return {m_image->data, m_image->data + m_image->bytes_per_line * m_image->height};
    }

    // Polls until the patch differs from `before`; ms from t0 to the read that saw the
    // change, or NaN on timeout.
    double waitChange(const std::vector<char> &before, Clock::time_point t0, double timeoutMs = 3000)
    {
        for (;;) {
            const bool changed = read() != before;
            const double now = msSince(t0);
            if (changed)
                return now;
            if (now > timeoutMs)
                return std::nan("");
            sleepMs(1);
        }
    }

private:
    Display_ &m_d;
    Rect m_rect;
    XImage *m_image;
    XShmSegmentInfo m_shm{};
};

pid_t launch(char **argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror("exec");
        _exit(127);
    }
    return pid;
}

// Ends the program; returns the CPU time it used, user and system, in ms.
double stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

int startup(char **argv)
{
    Display_ d;
    const int screen = DefaultScreen(d.dpy());
    const Rect whole{0, 0, DisplayWidth(d.dpy(), screen), DisplayHeight(d.dpy(), screen)};
    std::vector<char> before;
    {
        Patch all(d, whole);
        before = all.read();
    }
    const auto t0 = Clock::now();
    const pid_t pid = launch(argv);
    const Window w = d.waitAnyMapped();
    const double mapped = msSince(t0);
    Rect r = d.geometryOf(w);
    // A patch around the window's centre, compared with what the screen showed before.
    const Rect centre{r.x + r.w / 2 - 32, r.y + r.h / 2 - 32, 64, 64};
    std::vector<char> under;
    const int bpp = static_cast<int>(before.size()) / (whole.w * whole.h);
    for (int y = centre.y; y < centre.y + centre.h; ++y)
        under.insert(under.end(), before.begin() + (y * whole.w + centre.x) * bpp,
                     before.begin() + (y * whole.w + centre.x + centre.w) * bpp);
    Patch patch(d, centre);
    const double painted = patch.waitChange(under, t0, 15000);
    // The CPU time up to the first pixels: what the program itself did, which a loaded
    // machine stretches less than the time on the clock.
    const double cpu = stop(pid);
    std::printf("mapped %.2f\npainted %.2f\ncpu %.2f\n", mapped, painted, cpu);
    // Let the window go before the next start.
    sleepMs(150);
    return std::isnan(painted) ? 1 : 0;
}

// Reads one field of /proc/PID/status, in kB.
long statusKb(pid_t pid, const char *field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}

// utime + stime of the process, in clock ticks.
long cpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::atol(field.c_str());
        if (i == 15)
            stime = std::atol(field.c_str());
    }
    return utime + stime;
}

constexpr int twipsPerPixel = 15;
int px(int twips) { return (twips + twipsPerPixel / 2) / twipsPerPixel; }

struct Button
{
    std::string target;
    int left; // twips on the subject window; every subject button is 1935 x 495 at top 0
};

// A section's subject buttons, in question order, as the program's catalogue places them.
std::vector<Button> buttonsOf(Section section)
{
    std::vector<Button> buttons;
    for (const Subject &s : ExamCatalogue::instance().subjects(section))
        buttons.push_back({s.name().toStdString(), s.layout.buttonLeft});
    return buttons;
}

class Session
{
public:
    Session(Display_ &d, pid_t pid)
        : m_d(d)
        , m_pid(pid)
    {
    }

    // Clicks a control of a window, given in twips on its client area.
    Clock::time_point clickOn(const std::string &role, int left, int top, int width, int height)
    {
        const Rect r = m_d.geometryOf(m_d.waitMapped(role));
        return m_d.click(r.x + px(left + width / 2), r.y + px(top + height / 2));
    }

    // Click a subject button in `from`; ms until the booklet patch changes.
    double switchTo(const std::string &from, const Button &b)
    {
        const Rect r = m_d.geometryOf(m_d.waitMapped(from));
        Patch patch(m_d, bookletPatch(r));
        const auto before = patch.read();
        const auto t = m_d.click(r.x + px(b.left + 1935 / 2), r.y + px(495 / 2));
        const double ms = patch.waitChange(before, t);
        m_d.waitMapped(b.target);
        sleepMs(150); // let the switch settle before the next one
        if (std::isnan(ms))
            fail(std::string("no change on screen after switching to ") + b.target);
        return ms;
    }

    // A band of the booklet viewer, where every subject window shows its own first page.
    static Rect bookletPatch(const Rect &window) { return {window.x + 420, window.y + 70, 480, 180}; }

    // First window of a section shown by the hand-off, 3000 ms after the click that made the
    // preparing screen: ms from that moment until the booklet patch changes.
    double handOff(Clock::time_point clickedAt, const std::string &role, int windowTop)
    {
        const Rect area{0, windowTop, 1024, 677};
        Patch patch(m_d, bookletPatch(area));
        sleepMs(2500 - msSince(clickedAt));
        const auto before = patch.read();
        const double ms = patch.waitChange(before, clickedAt + std::chrono::milliseconds(3000), 6000);
        m_d.waitMapped(role);
        sleepMs(300);
        if (std::isnan(ms))
            fail(std::string("no change on screen at the hand-off to ") + role);
        return ms;
    }

    void run(double idleSeconds)
    {
        const char *stripRole = "Form3";
        m_d.waitMapped("Form1");
        sleepMs(300);
        clickOn("Form1", 9480, 4680, 255, 195); // Check1, the agree box
        sleepMs(100);
        const auto started = clickOn("Form1", 1800, 5280, 6615, 855); // Command1
        const int belowStrip = px(975);
        const std::vector<Button> general = buttonsOf(Section::General);
        const std::vector<Button> specialized = buttonsOf(Section::Specialized);
        print("first", general[0].target, handOff(started, general[0].target, belowStrip));
        m_d.waitMapped(stripRole);

        // First visits, then later switches round the section, in a fixed order.
        std::string at = general[0].target;
        for (std::size_t i = 1; i < general.size(); ++i) {
            print("first", general[i].target, switchTo(at, general[i]));
            at = general[i].target;
        }
        for (std::size_t k : {0, 1, 2, 1, 0, 2}) {
            const Button &b = general[k % general.size()];
            print("switch", b.target, switchTo(at, b));
            at = b.target;
        }

        // Idle: the section clock ticks, nothing else happens.
        sleepMs(1000);
        const long ticks0 = cpuTicks(m_pid);
        const auto t0 = Clock::now();
        sleepMs(idleSeconds * 1000);
        const double idle = 100.0 * (cpuTicks(m_pid) - ticks0) / sysconf(_SC_CLK_TCK)
                            / (msSince(t0) / 1000.0);
        std::printf("idle_cpu_percent %.3f\n", idle);

        // End the general section with 30 or more minutes left: straight to the specialized one.
        clickOn(at, 10440, 9360, 1935, 375); // Command2
        m_d.waitMapped("exit2");
        sleepMs(200);
        const auto yes = clickOn("exit2", 2640, 1440, 1095, 375); // Command1, Yes
        print("first", specialized[0].target, handOff(yes, specialized[0].target, belowStrip));
        m_d.waitMapped("timer");

        at = specialized[0].target;
        for (std::size_t i = 1; i < specialized.size(); ++i) {
            print("first", specialized[i].target, switchTo(at, specialized[i]));
            at = specialized[i].target;
        }
        for (std::size_t k : {0, 2, 4, 1, 5, 3, 6}) {
            const Button &b = specialized[k % specialized.size()];
            print("switch", b.target, switchTo(at, b));
            at = b.target;
        }

        // End the specialized section, wait for the report card, leave it.
        clickOn(at, 10440, 9360, 1935, 375); // Command2
        m_d.waitMapped("exit3");
        sleepMs(200);
        clickOn("exit3", 2640, 1440, 1095, 375); // Yes
        m_d.waitMapped("karname", 8000);
        sleepMs(500);
        clickOn("karname", 1560, 6960, 1815, 495); // Command2, exit
        m_d.waitMapped("payan");
        sleepMs(200);
        std::printf("peak_rss_kib %ld\n", statusKb(m_pid, "VmHWM"));
        int status;
        const auto ending = Clock::now();
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (msSince(ending) > 8000)
                fail("the program did not end after the end screen");
            sleepMs(50);
        }
        std::printf("ended 1\n");
    }

private:
    static void print(const char *kind, const std::string &window, double ms)
    {
        std::printf("%s %s %.2f\n", kind, window.c_str(), ms);
        std::fflush(stdout);
    }

    Display_ &m_d;
    pid_t m_pid;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        fail("usage: exam-bench-x startup PROGRAM [ARGS...] | session PROGRAM [IDLE_SECONDS]");
    const std::string command = argv[1];
    if (command == "startup")
        return startup(argv + 2);
    if (command == "session") {
        Display_ d;
        char *args[] = {argv[2], nullptr};
        const pid_t pid = launch(args);
        Session s(d, pid);
        s.run(argc > 3 ? std::atof(argv[3]) : 20.0);
        return 0;
    }
    fail("unknown command " + command);
}
