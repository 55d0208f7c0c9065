// picklatency: pointer motion to the capture's magnifier on a real X
// server, against the plainest Qt magnifier (bare_magnifier). Paints the
// test pattern of tests/e2e/rootpattern.h on the root window, whose colours
// say where each pixel is, and starts each program in turn, alternating and
// swapping the order every round: `mirelto --capturar --formato hex`, and
// the bare magnifier. In each start:
//
//   - the pointer moves one pixel at a time through XTEST, each move timed
//     until the magnifier's middle block shows the pixel the pointer is on
//     now: DAMAGE says when the window was drawn, and the block is read back
//     after each report, since moving the window is reported too, before the
//     new pixels are drawn. Each move is sent once the one before has been
//     shown. The program's processor time over these moves, divided by
//     them, is its cost per motion;
//   - the pointer stays still: the program's processor use, and how many
//     times it drew (it should not);
//   - the pointer sweeps at 1000 moves a second, a gaming mouse's rate,
//     without waiting for anything: the program's share of one core;
//   - a left click, timed until the colour comes on the program's standard
//     output, which must be the pixel under the pointer.
//
// Processor time is the whole process's, every thread's, exited ones too, as
// getrusage counts it in the program: the scheduler's count of each thread
// (/proc/PID/task/*/schedstat, in nanoseconds) where the set of threads stays
// the same, else the process's utime and stime (/proc/PID/stat), which keep
// what ended threads used, in clock ticks.
//
//   picklatency [options] MIRELTO BARE_MAGNIFIER
//
//   --runs N         starts of each program (default 5)
//   --moves N        moves timed per start (default 400)
//   --warmup N       moves sent first and not timed (default 20)
//   --interval-ms N  at least this long from one move to the next (default 8,
//                    a mouse at 125 reports a second)
//   --timeout-ms N   longest wait for one move to be shown (default 2000)
//   --idle-s N       how long the pointer stays still (default 3)
//   --sweep-ms N     how long the 1000 Hz sweep lasts (default 3000)
//   --samples FILE   every timed move as a tab-separated row
//
// Needs DISPLAY (run it through tests/e2e/run_under_x11.sh; the run target
// asks for a 1920 x 1080 screen). Each start gets an empty XDG_CONFIG_HOME,
// so the magnifier has its first-run zoom (10x) and sample (one pixel), as
// the bare one has. Prints each figure for both programs and the program's
// against its target. Exits 0 when every move was shown and every click gave
// the pixel under the pointer, whatever the figures.

#include "harness.h"
#include "rootpattern.h"
#include "x11read.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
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
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace harness;

struct Options
{
    int runs = 5;
    int moves = 400;
    int warmup = 20;
    int intervalMs = 8;
    int timeoutMs = 2000;
    int idleS = 3;
    int sweepMs = 3000;
    std::string samplesFile;
    std::string program;
    std::string bare;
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

    void button(bool down)
    {
        XTestFakeButtonEvent(dpy, 1, down ? True : False, CurrentTime);
        XFlush(dpy);
    }

    std::optional<unsigned long> windowPid(Window w) { return x11read::windowPid(dpy, netWmPid, w); }

    Display *dpy = nullptr;
    int screen = 0;
    Window root = None;
    int width = 0, height = 0;
    int damageEvent = 0;
    Atom netWmPid = None;
};

// Processor time of a process so far, every thread's, in seconds.
struct Cpu
{
    std::map<int, double> threads; // schedstat of each, by thread id
    double ticks = 0;              // utime and stime of the whole process
};

std::optional<Cpu> cpuOf(pid_t pid)
{
    Cpu cpu;
    std::error_code error;
    for (const fs::directory_entry &task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (in >> ns)
            cpu.threads[std::atoi(task.path().filename().c_str())] = double(ns) / 1e9;
    }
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
    cpu.ticks = double(ticks) / double(sysconf(_SC_CLK_TCK));
    return cpu;
}

// The processor time from `before` to `after`.
double cpuBetween(const Cpu &before, const Cpu &after)
{
    bool same = !before.threads.empty() && before.threads.size() == after.threads.size();
    double fine = 0;
    for (const auto &[tid, seconds] : after.threads) {
        const auto was = before.threads.find(tid);
        same = same && was != before.threads.end();
        if (was != before.threads.end())
            fine += seconds - was->second;
    }
    return same ? fine : after.ticks - before.ticks;
}

// What one program gave over all its starts.
struct Target
{
    std::string path;
    std::string name;
    std::vector<std::string> arguments;
    std::vector<double> samplesMs;
    double sweepCpu = 0;      // over the timed moves
    int sweepMoves = 0;
    double idleCpu = 0;
    double idleSeconds = 0;
    int idleDrawings = 0;
    double fastCpu = 0;       // over the 1000 Hz sweeps
    double fastSeconds = 0;
    int fastMoves = 0;
    std::vector<double> clicksMs;
};

class Run
{
public:
    Run(X &x, const Options &options, Target &target, int round)
        : x(x), options(options), target(target), round(round)
    {
    }

    void measure()
    {
        pointerX = x.width / 2 - 100;
        pointerY = x.height / 2;
        x.movePointer(pointerX, pointerY);
        start();
        findMagnifier();
        findMiddle();
        damage = XDamageCreate(x.dpy, magnifier, XDamageReportRawRectangles);
        XSync(x.dpy, False);
        drain(Millis(100));
        for (int i = 0; i < options.warmup; ++i)
            move(i, false);
        const Cpu before = cpuNow();
        for (int i = options.warmup; i < options.warmup + options.moves; ++i)
            move(i, true);
        target.sweepCpu += cpuBetween(before, cpuNow());
        target.sweepMoves += options.moves;
        idle();
        fast();
        click();
        XDamageDestroy(x.dpy, damage);
        end();
    }

    std::ofstream *samples = nullptr;

private:
    void start()
    {
        const fs::path config = g_work / ("config-" + target.name + "-" + std::to_string(round));
        fs::create_directories(config);
        g_log = g_work / "output.log";
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            die(std::string("pipe: ") + std::strerror(errno));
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
            // The colour to the pipe, anything else to the log.
            if (FILE *log = std::freopen(g_log.c_str(), "w", stderr))
                (void)log;
            dup2(out[1], STDOUT_FILENO);
            std::vector<char *> argv{ const_cast<char *>(target.path.c_str()) };
            for (const std::string &argument : target.arguments)
                argv.push_back(const_cast<char *>(argument.c_str()));
            argv.push_back(nullptr);
            execv(target.path.c_str(), argv.data());
            std::fprintf(stderr, "cannot start %s: %s\n", target.path.c_str(), std::strerror(errno));
            _exit(127);
        }
        close(out[1]);
        output = out[0];
        g_child = pid;
    }

    Cpu cpuNow()
    {
        const std::optional<Cpu> cpu = cpuOf(pid);
        if (!cpu)
            die("cannot read the processor time of " + target.name + " from /proc");
        return *cpu;
    }

    void checkAlive()
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            g_child = -1;
            die(target.name + (WIFEXITED(status) ? " ended with status " + std::to_string(WEXITSTATUS(status))
                                                 : " was killed by signal " + std::to_string(WTERMSIG(status))));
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
                die(target.name + " showed no magnifier in 30 s");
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
                die(target.name + ": the magnifier does not show the pixel under the pointer");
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

    // Right for 50 pixels, then back, so that the magnifier stays put on the
    // screen's same side.
    static int stepOf(int index) { return (index / 50) % 2 == 0 ? 1 : -1; }

    void move(int index, bool timed)
    {
        drain(Millis(1));
        const auto earliest = lastMove + Millis(options.intervalMs);
        if (Clock::now() < earliest)
            drain(std::chrono::duration_cast<Millis>(earliest - Clock::now()) + Millis(1));

        pointerX += stepOf(index);
        const auto moved = Clock::now();
        lastMove = moved;
        x.movePointer(pointerX, pointerY);
        const auto deadline = moved + Millis(options.timeoutMs);
        int reports = 0;
        for (;;) {
            XEvent event;
            if (!x.waitEvent(event, deadline)) {
                checkAlive();
                die(target.name + ": move " + std::to_string(index + 1) + " to " + std::to_string(pointerX) + ","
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
        target.samplesMs.push_back(ms);
        if (samples)
            *samples << target.name << '\t' << round << '\t' << index << '\t' << pointerX << '\t' << pointerY
                     << '\t' << ms * 1000.0 << '\t' << reports << '\n';
    }

    void idle()
    {
        drain(Millis(200));
        const Cpu before = cpuNow();
        const auto from = Clock::now();
        XEvent event;
        while (x.waitEvent(event, from + Millis(options.idleS * 1000))) {
            if (isOurDamage(event))
                ++target.idleDrawings;
        }
        target.idleCpu += cpuBetween(before, cpuNow());
        target.idleSeconds += msBetween(from, Clock::now()) / 1000.0;
    }

    // One move a millisecond, whether the last was shown or not: the program
    // follows as it can, and what it costs is its share of the core.
    void fast()
    {
        const int moves = options.sweepMs;
        const Cpu before = cpuNow();
        const auto from = Clock::now();
        for (int i = 0; i < moves; ++i) {
            std::this_thread::sleep_until(from + std::chrono::microseconds(1000 * (i + 1)));
            stopIfSignalled();
            pointerX += stepOf(i);
            x.movePointer(pointerX, pointerY);
            while (XPending(x.dpy)) {
                XEvent event;
                XNextEvent(x.dpy, &event);
            }
        }
        target.fastCpu += cpuBetween(before, cpuNow());
        target.fastSeconds += msBetween(from, Clock::now()) / 1000.0;
        target.fastMoves += moves;
        checkAlive();
        drain(Millis(100));
    }

    // A click on a pixel once it is shown, until its colour comes out.
    void click()
    {
        move(0, false);
        const auto pressed = Clock::now();
        x.button(true);
        std::string line;
        const auto deadline = pressed + Millis(options.timeoutMs);
        while (line.empty() || line.back() != '\n') {
            stopIfSignalled();
            const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
            if (left <= 0)
                die(target.name + ": no colour within " + std::to_string(options.timeoutMs) + " ms of a click");
            pollfd pfd{ output, POLLIN, 0 };
            if (poll(&pfd, 1, int(std::min<long long>(left, 50))) <= 0)
                continue;
            char buffer[64];
            const ssize_t got = read(output, buffer, sizeof buffer);
            if (got <= 0)
                die(target.name + " ended its output with no colour after a click");
            line.append(buffer, size_t(got));
        }
        target.clicksMs.push_back(msBetween(pressed, Clock::now()));
        x.button(false);
        char expected[16];
        std::snprintf(expected, sizeof expected, "#%06X\n", unsigned(rootpattern::colourAt(pointerX, pointerY)));
        if (line != expected)
            die(target.name + ": a click on " + std::to_string(pointerX) + "," + std::to_string(pointerY)
                + " gave " + line.substr(0, line.size() - 1) + ", not " + expected);
    }

    void end()
    {
        const auto deadline = Clock::now() + Millis(10000);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) != pid) {
            if (Clock::now() > deadline)
                die(target.name + " did not end after its colour");
            XEvent event;
            (void)x.waitEvent(event, Clock::now() + Millis(10));
        }
        g_child = -1;
        close(output);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            die(target.name + " ended with status " + std::to_string(WEXITSTATUS(status)) + " after its colour");
    }

    X &x;
    const Options &options;
    Target &target;
    int round;
    pid_t pid = -1;
    int output = -1;
    Window magnifier = None;
    XWindowAttributes size {};
    Damage damage = None;
    int pointerX = 0, pointerY = 0;
    int middleX = 0, middleY = 0;
    Clock::time_point lastMove {};
};

int usage()
{
    std::fprintf(stderr, "usage: picklatency [--runs N] [--moves N] [--warmup N] [--interval-ms N]\n"
                         "                   [--timeout-ms N] [--idle-s N] [--sweep-ms N] [--samples FILE]\n"
                         "                   MIRELTO BARE_MAGNIFIER\n");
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
        if (arg == "--runs")
            ok = intOption(options.runs, 1);
        else if (arg == "--moves")
            ok = intOption(options.moves, 2);
        else if (arg == "--warmup")
            ok = intOption(options.warmup, 0);
        else if (arg == "--interval-ms")
            ok = intOption(options.intervalMs, 0);
        else if (arg == "--timeout-ms")
            ok = intOption(options.timeoutMs, 1);
        else if (arg == "--idle-s")
            ok = intOption(options.idleS, 1);
        else if (arg == "--sweep-ms")
            ok = intOption(options.sweepMs, 10);
        else if (arg == "--samples" && hasValue)
            options.samplesFile = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            ok = false;
        else
            positional.push_back(arg);
        if (!ok)
            return std::nullopt;
    }
    if (positional.size() != 2)
        return std::nullopt;
    options.program = positional[0];
    options.bare = positional[1];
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
    for (const std::string &path : { options.program, options.bare }) {
        if (access(path.c_str(), X_OK) != 0)
            die("cannot run " + path);
    }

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
    // A program that ends early closes its pipe: an error to read, not a signal.
    signal(SIGPIPE, SIG_IGN);

    std::ofstream samples;
    if (!options.samplesFile.empty()) {
        samples.open(options.samplesFile);
        if (!samples)
            die("cannot write " + options.samplesFile);
        samples << "program\trun\tmove\tx\ty\tlatency_us\treports\n";
    }

    X x;
    x.paintPattern();
    Target targets[2];
    targets[0].path = options.program;
    targets[0].name = fs::path(options.program).filename().string();
    targets[0].arguments = { "--capturar", "--formato", "hex" };
    targets[1].path = options.bare;
    targets[1].name = fs::path(options.bare).filename().string();
    if (targets[0].name == targets[1].name)
        targets[1].name += "(2)";
    for (int round = 1; round <= options.runs; ++round) {
        // Alternate, and swap the order each round, so that drift of the
        // machine falls on both alike.
        for (int k = 0; k < 2; ++k) {
            Run run(x, options, targets[round % 2 ? k : 1 - k], round);
            run.samples = samples.is_open() ? &samples : nullptr;
            run.measure();
        }
    }
    removeWork();
    g_log.clear();

    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    std::printf("The magnifier following the pointer, %d starts of each program, interleaved, on a %d x %d screen\n",
                options.runs, x.width, x.height);
    std::printf("  %-16s %8s %8s %8s %11s %13s %14s %11s %11s\n", "", "p50", "p99", "largest", "cpu/motion",
                "1000 Hz sweep", "still", "drawn still", "click");
    for (const Target &t : targets) {
        const double most = *std::max_element(t.samplesMs.begin(), t.samplesMs.end());
        std::printf("  %-16s %5.3f ms %5.3f ms %5.3f ms %8.3f ms %11.1f %% %12.2f %% %11d %8.3f ms\n",
                    t.name.c_str(), percentile(t.samplesMs, 0.50), percentile(t.samplesMs, 0.99), most,
                    t.sweepCpu / t.sweepMoves * 1000.0, t.fastCpu / t.fastSeconds * 100.0,
                    t.idleCpu / t.idleSeconds * 100.0, t.idleDrawings, percentile(t.clicksMs, 0.50));
    }
    std::printf("  (%zu moves of one pixel timed per program, at least %d ms apart; still for %d s; the sweep\n"
                "  %d moves in %d ms; click: the median of %zu, the largest %.3f and %.3f ms)\n",
                targets[0].samplesMs.size(), options.intervalMs, options.idleS * options.runs,
                options.sweepMs * options.runs, options.sweepMs * options.runs, targets[0].clicksMs.size(),
                *std::max_element(targets[0].clicksMs.begin(), targets[0].clicksMs.end()),
                *std::max_element(targets[1].clicksMs.begin(), targets[1].clicksMs.end()));

    const Target &p = targets[0];
    const Target &b = targets[1];
    const double p50 = percentile(p.samplesMs, 0.50), p99 = percentile(p.samplesMs, 0.99);
    const double ratio = p50 / percentile(b.samplesMs, 0.50);
    const double perMotion = p.sweepCpu / p.sweepMoves * 1000.0;
    const double core = p.fastCpu / p.fastSeconds * 100.0;
    const double idle = p.idleCpu / p.idleSeconds * 100.0;
    const double click = percentile(p.clicksMs, 0.50);
    std::printf("%s against its targets:\n", p.name.c_str());
    std::printf("  p50 ratio to %s: %.3f (target at most 1.10: %s)\n", b.name.c_str(), ratio, verdict(ratio <= 1.10));
    std::printf("  p99 %.3f ms (target under 4 ms: %s)\n", p99, verdict(p99 < 4.0));
    std::printf("  processor time per motion %.3f ms (target at most 0.6 ms: %s)\n", perMotion,
                verdict(perMotion <= 0.6));
    std::printf("  during the 1000 Hz sweep %.1f %% of one core (target at most 45 %%: %s)\n", core,
                verdict(core <= 45.0));
    std::printf("  click to colour %.3f ms (target under 1 ms: %s)\n", click, verdict(click < 1.0));
    std::printf("  with the pointer still %.2f %% of one core (target under 2 %%: %s) and %d drawings (target "
                "none: %s)\n",
                idle, verdict(idle < 2.0), p.idleDrawings, verdict(p.idleDrawings == 0));
    return 0;
}
