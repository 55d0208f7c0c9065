// picklatency: pointer motion to the capture's magnifier on a real X
// server. Paints the test pattern of tests/e2e/rootpattern.h on the root
// window, whose colours say where each pixel is, starts `mirelto --capturar`,
// and moves the pointer one pixel at a time through XTEST. Each move is timed
// until the magnifier's middle block shows the pixel the pointer is on now:
// DAMAGE says when the window was drawn, and the block is read back after
// each report, since moving the window is reported too, before the new
// pixels are drawn. Each move is sent once the one before has been shown.
// Then the pointer stays still and the program's processor time is read
// from /proc (the scheduler's count of every thread).
//
//   picklatency [options] MIRELTO
//
//   --moves N        moves timed (default 400)
//   --warmup N       moves sent first and not timed (default 20)
//   --interval-ms N  at least this long from one move to the next (default 8,
//                    a mouse at 125 reports a second)
//   --timeout-ms N   longest wait for one move to be shown (default 2000)
//   --idle-s N       how long the pointer stays still for the processor's
//                    figure (default 5)
//   --samples FILE   every timed move as a tab-separated row
//
// Needs DISPLAY (run it through tests/e2e/run_under_x11.sh; the run target
// asks for a 1920 x 1080 screen). The program gets an empty XDG_CONFIG_HOME,
// so the magnifier has its first-run zoom (10x) and sample (one pixel).
// Prints p50, p99 and the largest latency and the idle processor use, each
// against its target. Exits 0 when every move was shown and the program
// ended as a cancelled pick does (status 3).

#include "harness.h"
#include "rootpattern.h"
#include "x11read.h"
#include "rootpattern.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace harness;

struct Options
{
    int moves = 400;
    int warmup = 20;
    int intervalMs = 8;
    int timeoutMs = 2000;
    int idleS = 5;
    std::string samplesFile;
    std::string program;
};

int onXError(Display *, XErrorEvent *)
{
    return 0; // the magnifier may go while it is looked at; callers check
}

int onXIOError(Display *)
{
    die("lost the connection to the X server");
}

using x11read::rgbOf;

class X
{
public:
    X()
    {
        dpy = XOpenDisplay(nullptr);
        if (!dpy)
            die("cannot open the display; run through tests/e2e/run_under_x11.sh");
        XSetErrorHandler(onXError);
        XSetIOErrorHandler(onXIOError);
        screen = DefaultScreen(dpy);
        root = RootWindow(dpy, screen);
        width = DisplayWidth(dpy, screen);
        height = DisplayHeight(dpy, screen);
        int major = 0, minor = 0, eventBase = 0, errorBase = 0;
        if (!XTestQueryExtension(dpy, &eventBase, &errorBase, &major, &minor))
            die("the X server has no XTEST extension");
        if (!XDamageQueryExtension(dpy, &damageEvent, &errorBase))
            die("the X server has no DAMAGE extension");
        netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
        keyEscape = XKeysymToKeycode(dpy, XK_Escape);
        XSelectInput(dpy, root, SubstructureNotifyMask);
        XSync(dpy, False);
    }

    ~X() { XCloseDisplay(dpy); }

    bool waitEvent(XEvent &event, Clock::time_point deadline)
    {
        while (!XPending(dpy)) {
            stopIfSignalled();
            const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd pfd {ConnectionNumber(dpy), POLLIN, 0};
            poll(&pfd, 1, int(std::min<long long>(left, 50)));
        }
        XNextEvent(dpy, &event);
        return true;
    }

    void paintPattern()
    {
        Visual *visual = DefaultVisual(dpy, screen);
        const int depth = DefaultDepth(dpy, screen);
        XImage *image = XCreateImage(dpy, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(width),
                                     unsigned(height), 32, 0);
        if (!image)
            die("cannot make the pattern");
        image->data = static_cast<char *>(std::malloc(size_t(image->bytes_per_line) * size_t(height)));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                XPutPixel(image, x, y, rootpattern::colourAt(x, y));
        }
        const Pixmap pixmap = XCreatePixmap(dpy, root, unsigned(width), unsigned(height), unsigned(depth));
        const GC gc = XCreateGC(dpy, pixmap, 0, nullptr);
        XPutImage(dpy, pixmap, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height));
        XSetWindowBackgroundPixmap(dpy, root, pixmap);
        XClearWindow(dpy, root);
        XFreeGC(dpy, gc);
        XFreePixmap(dpy, pixmap);
        XDestroyImage(image);
        XSync(dpy, False);
    }

    void movePointer(int x, int y)
    {
        XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
        XFlush(dpy);
    }

    std::optional<unsigned long> windowPid(Window w) { return x11read::windowPid(dpy, netWmPid, w); }

    Display *dpy = nullptr;
    int screen = 0;
    Window root = None;
    int width = 0, height = 0;
    int damageEvent = 0;
    Atom netWmPid = None;
    KeyCode keyEscape = 0;
};

// Processor time of a process so far, in seconds, over all its threads: the
// scheduler's own count (schedstat, in nanoseconds), which is finer than
// the clock ticks of /proc/PID/stat.
std::optional<double> cpuSeconds(pid_t pid)
{
    std::error_code error;
    double seconds = 0;
    bool any = false;
    for (const fs::directory_entry &task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (in >> ns) {
            seconds += double(ns) / 1e9;
            any = true;
        }
    }
    if (any)
        return seconds;
    // Without schedstat: user and system time in clock ticks.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold blanks; the fields after it do not.
    const auto close = all.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(all.substr(close + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15)
            ticks += std::atoll(field.c_str());
    }
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

class Run
{
public:
    Run(X &x, const Options &options) : x(x), options(options) {}

    void measure()
    {
        x.paintPattern();
        pointerX = x.width / 2 - 100;
        pointerY = x.height / 2;
        x.movePointer(pointerX, pointerY);
        start();
        findMagnifier();
        findMiddle();
        damage = XDamageCreate(x.dpy, magnifier, XDamageReportRawRectangles);
        XSync(x.dpy, False);
        drain(Millis(100));
        for (int i = 0; i < options.warmup + options.moves; ++i)
            move(i, i >= options.warmup);
        idle();
        XDamageDestroy(x.dpy, damage);
        end();
    }

    std::vector<double> samplesMs;
    double idlePercent = 0;
    int idleDrawings = 0;
    std::ofstream *samples = nullptr;

private:
    void start()
    {
        const fs::path config = g_work / "config";
        fs::create_directories(config);
        g_log = g_work / "output.log";
        pid = fork();
        if (pid < 0)
            die(std::string("fork: ") + std::strerror(errno));
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", (g_work / "runtime").c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("XDG_SESSION_TYPE");
            if (FILE *out = std::freopen(g_log.c_str(), "w", stdout))
                (void)out;
            dup2(STDOUT_FILENO, STDERR_FILENO);
            execl(options.program.c_str(), options.program.c_str(), "--capturar", "--formato", "hex",
                  static_cast<char *>(nullptr));
            std::fprintf(stderr, "cannot start %s: %s\n", options.program.c_str(), std::strerror(errno));
            _exit(127);
        }
        g_child = pid;
    }

    void checkAlive()
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            g_child = -1;
            die(WIFEXITED(status) ? "the program ended with status " + std::to_string(WEXITSTATUS(status))
                                  : "the program was killed by signal " + std::to_string(WTERMSIG(status)));
        }
    }

    // The program's window that no window manager manages, once viewable.
    void findMagnifier()
    {
        const auto deadline = Clock::now() + Millis(30000);
        std::vector<Window> candidates;
        while (magnifier == None) {
            XEvent event;
            const bool got = x.waitEvent(event, std::min(deadline, Clock::now() + Millis(50)));
            if (got && event.type == CreateNotify && event.xcreatewindow.override_redirect)
                candidates.push_back(event.xcreatewindow.window);
            for (const Window w : candidates) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(x.dpy, w, &attributes) && attributes.map_state == IsViewable
                    && x.windowPid(w) == static_cast<unsigned long>(pid)) {
                    magnifier = w;
                    size = attributes;
                }
            }
            checkAlive();
            if (magnifier == None && Clock::now() > deadline)
                die("the program showed no magnifier in 30 s");
        }
    }

    // The middle block: where the pointer's own pixel is drawn with its
    // right-hand neighbour's block beside it (the colour a click takes is
    // shown below the grid too, alone).
    void findMiddle()
    {
        const auto deadline = Clock::now() + Millis(5000);
        for (;;) {
            XImage *image = XGetImage(x.dpy, magnifier, 0, 0, unsigned(size.width), unsigned(size.height), AllPlanes,
                                      ZPixmap);
            if (image) {
                const std::uint32_t here = rootpattern::colourAt(pointerX, pointerY);
                const std::uint32_t right = rootpattern::colourAt(pointerX + 1, pointerY);
                int left = size.width, top = size.height, rightmost = -1, bottom = -1;
                for (int py = 0; py < size.height; ++py) {
                    for (int px = 0; px < size.width; ++px) {
                        if (rgbOf(image, px, py) != here)
                            continue;
                        bool besideItsNeighbour = false;
                        for (int k = px + 1; k < std::min(size.width, px + 40) && !besideItsNeighbour; ++k)
                            besideItsNeighbour = rgbOf(image, k, py) == right;
                        if (!besideItsNeighbour)
                            continue;
                        left = std::min(left, px);
                        top = std::min(top, py);
                        rightmost = std::max(rightmost, px);
                        bottom = std::max(bottom, py);
                    }
                }
                XDestroyImage(image);
                if (rightmost >= 0) {
                    middleX = (left + rightmost) / 2;
                    middleY = (top + bottom) / 2;
                    return;
                }
            }
            XEvent event;
            (void)x.waitEvent(event, Clock::now() + Millis(20));
            checkAlive();
            if (Clock::now() > deadline)
                die("the magnifier does not show the pixel under the pointer");
        }
    }

    bool isOurDamage(const XEvent &event) const
    {
        return event.type == x.damageEvent + XDamageNotify
            && reinterpret_cast<const XDamageNotifyEvent &>(event).damage == damage;
    }

    // Where the middle block says the pointer is.
    std::optional<rootpattern::Point> shown()
    {
        XImage *pixel = XGetImage(x.dpy, magnifier, middleX, middleY, 1, 1, AllPlanes, ZPixmap);
        if (!pixel)
            return std::nullopt;
        const rootpattern::Point p = rootpattern::pointOf(rgbOf(pixel, 0, 0));
        XDestroyImage(pixel);
        return p;
    }

    // Reads events until none has come for `quiet`.
    void drain(Millis quiet)
    {
        auto until = Clock::now() + quiet;
        XEvent event;
        while (x.waitEvent(event, until)) {
            if (isOurDamage(event))
                until = Clock::now() + quiet;
        }
    }

    void move(int index, bool timed)
    {
        // Right for 50 pixels, then back, so that the magnifier stays put on
        // the screen's same side.
        const int dx = (index / 50) % 2 == 0 ? 1 : -1;
        drain(Millis(1));
        const auto earliest = lastMove + Millis(options.intervalMs);
        if (Clock::now() < earliest)
            drain(std::chrono::duration_cast<Millis>(earliest - Clock::now()) + Millis(1));

        pointerX += dx;
        const auto moved = Clock::now();
        lastMove = moved;
        x.movePointer(pointerX, pointerY);
        const auto deadline = moved + Millis(options.timeoutMs);
        int reports = 0;
        for (;;) {
            XEvent event;
            if (!x.waitEvent(event, deadline)) {
                checkAlive();
                die("move " + std::to_string(index + 1) + " to " + std::to_string(pointerX) + ","
                    + std::to_string(pointerY) + " was not shown within " + std::to_string(options.timeoutMs)
                    + " ms (" + std::to_string(reports) + " reports of drawing)");
            }
            if (!isOurDamage(event))
                continue;
            ++reports;
            const std::optional<rootpattern::Point> p = shown();
            if (p && p->x == pointerX && p->y == pointerY)
                break;
        }
        const double ms = msBetween(moved, Clock::now());
        if (!timed)
            return;
        samplesMs.push_back(ms);
        if (samples)
            *samples << index << '\t' << pointerX << '\t' << pointerY << '\t' << ms * 1000.0 << '\t' << reports
                     << '\n';
    }

    void idle()
    {
        drain(Millis(200));
        const std::optional<double> before = cpuSeconds(pid);
        const auto from = Clock::now();
        XEvent event;
        while (x.waitEvent(event, from + Millis(options.idleS * 1000))) {
            if (isOurDamage(event))
                ++idleDrawings;
        }
        const std::optional<double> after = cpuSeconds(pid);
        const double seconds = msBetween(from, Clock::now()) / 1000.0;
        if (!before || !after)
            die("cannot read the program's processor time from /proc");
        idlePercent = (*after - *before) / seconds * 100.0;
    }

    void end()
    {
        XTestFakeKeyEvent(x.dpy, x.keyEscape, True, CurrentTime);
        XTestFakeKeyEvent(x.dpy, x.keyEscape, False, CurrentTime);
        XFlush(x.dpy);
        const auto deadline = Clock::now() + Millis(10000);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) != pid) {
            if (Clock::now() > deadline)
                die("the program did not end on Escape");
            XEvent event;
            (void)x.waitEvent(event, Clock::now() + Millis(10));
        }
        g_child = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 3)
            die("after Escape the program ended with status " + std::to_string(WEXITSTATUS(status)) + ", not 3");
    }

    X &x;
    const Options &options;
    pid_t pid = -1;
    Window magnifier = None;
    XWindowAttributes size {};
    Damage damage = None;
    int pointerX = 0, pointerY = 0;
    int middleX = 0, middleY = 0;
    Clock::time_point lastMove {};
};

int usage()
{
    std::fprintf(stderr, "usage: picklatency [--moves N] [--warmup N] [--interval-ms N] [--timeout-ms N]\n"
                         "                   [--idle-s N] [--samples FILE] MIRELTO\n");
    return 2;
}

std::optional<Options> parse(int argc, char *argv[])
{
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const auto intOption = [&](int &into, int least) {
            if (!hasValue)
                return false;
            char *end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end || value < least || value > 1000000)
                return false;
            into = int(value);
            return true;
        };
        bool ok = true;
        if (arg == "--moves")
            ok = intOption(options.moves, 2);
        else if (arg == "--warmup")
            ok = intOption(options.warmup, 0);
        else if (arg == "--interval-ms")
            ok = intOption(options.intervalMs, 0);
        else if (arg == "--timeout-ms")
            ok = intOption(options.timeoutMs, 1);
        else if (arg == "--idle-s")
            ok = intOption(options.idleS, 1);
        else if (arg == "--samples" && hasValue)
            options.samplesFile = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            ok = false;
        else
            positional.push_back(arg);
        if (!ok)
            return std::nullopt;
    }
    if (positional.size() != 1)
        return std::nullopt;
    options.program = positional[0];
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    g_tool = "picklatency";
    const std::optional<Options> parsed = parse(argc, argv);
    if (!parsed)
        return usage();
    const Options &options = *parsed;
    if (access(options.program.c_str(), X_OK) != 0)
        die("cannot run " + options.program);

    std::string pattern = "/tmp/picklatency.XXXXXX";
    if (const char *tmp = std::getenv("TMPDIR"); tmp && *tmp)
        pattern = std::string(tmp) + "/picklatency.XXXXXX";
    std::vector<char> writable(pattern.begin(), pattern.end());
    writable.push_back('\0');
    if (!mkdtemp(writable.data()))
        die(std::string("cannot make a temporary folder: ") + std::strerror(errno));
    g_work = writable.data();
    fs::create_directories(g_work / "runtime");
    chmod((g_work / "runtime").c_str(), 0700);
    signal(SIGTERM, onSignal);
    signal(SIGINT, onSignal);

    std::ofstream samples;
    if (!options.samplesFile.empty()) {
        samples.open(options.samplesFile);
        if (!samples)
            die("cannot write " + options.samplesFile);
        samples << "move\tx\ty\tlatency_us\treports\n";
    }

    X x;
    Run run(x, options);
    run.samples = samples.is_open() ? &samples : nullptr;
    run.measure();
    removeWork();
    g_log.clear();

    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    const double p50 = percentile(run.samplesMs, 0.50), p99 = percentile(run.samplesMs, 0.99);
    const double most = *std::max_element(run.samplesMs.begin(), run.samplesMs.end());
    std::printf("Pointer motion to the magnifier's pixels, %zu moves of one pixel on a %d x %d screen\n",
                run.samplesMs.size(), x.width, x.height);
    std::printf("  p50 %.3f ms (target at most 4 ms: %s)\n", p50, verdict(p50 <= 4.0));
    std::printf("  p99 %.3f ms (target under one 60 Hz frame, 16.7 ms: %s)\n", p99, verdict(p99 < 1000.0 / 60.0));
    std::printf("  largest %.3f ms\n", most);
    std::printf("Processor use with the pointer still for %d s: %.2f %% of one core (target under 2 %%: %s), "
                "%d drawings\n",
                options.idleS, run.idlePercent, verdict(run.idlePercent < 2.0), run.idleDrawings);
    return 0;
}
