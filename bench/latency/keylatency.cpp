// keylatency: key press to pixels on a real X server. Starts each program in
// turn, puts the keyboard focus on its red slider, and sends alternating Right
// and Left presses through XTEST, each timed from the press until the first
// DAMAGE report on the program's window, and each sent only once the answer
// to the one before has been drawn.
//
//   keylatency [options] PROGRAM REFERENCE
//
//   --runs N         starts of each program, alternating and swapping order
//                    every round (default 5)
//   --presses N      presses timed per start (default 200)
//   --warmup N       presses sent first and not timed (default 10)
//   --interval-ms N  at least this long from one press to the next (default 40,
//                    a held key at the X server's default repeat of 25 a second)
//   --timeout-ms N   longest wait for one answer (default 2000)
//   --config DIR     copy DIR into each start's fresh configuration folder
//   --slider X,Y     where to click to focus the slider, in the window's
//                    coordinates (default 188,130: the middle of the red
//                    slider, twips(1440, 240, 2535, 315) inside the RGB frame
//                    at 8,104)
//   --swatch X,Y     a point of the swatch, in the window's coordinates
//                    (default 144,248); every answer must draw over both
//                    points, as a colour step does, or the keys went to some
//                    other control
//   --samples FILE   every timed press as a tab-separated row
//
// Needs DISPLAY and a window manager (run it through run_under_x11.sh). Each
// start gets an empty XDG_CONFIG_HOME of its own, so what one run stores never
// reaches the next; the programs therefore run with their first-run settings
// (Mirelto's auto-copy and always on top both on).
// Prints a table with p50 and p99 per program, pooled over its runs, and the
// ratio PROGRAM / REFERENCE. Exits 0 only when every press was answered.
//
// Why a tool of our own: xdotool and xwd poll or sleep, and only the server's
// own notifications can time a step of two milliseconds. The damage comes
// from the program's drawing into its window, which is what a compositor
// would show; a step is answered when that first happens.

#include "harness.h"
#include "x11read.h"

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
    int runs = 5;
    int presses = 200;
    int warmup = 10;
    int intervalMs = 40;
    int timeoutMs = 2000;
    std::string configDir;
    std::string samplesFile;
    int sliderX = 188;
    int sliderY = 130;
    int swatchX = 144;
    int swatchY = 248;
    std::string program;
    std::string reference;
};

// A damaged area, in the window's coordinates.
struct Rect
{
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// ---- The program under test -----------------------------------------------

struct Target
{
    std::string path;
    std::string name;
    std::vector<double> samplesMs;
    long rects = 0;
    long long area = 0;
    long steps = 0;
};

// ---- The X side -------------------------------------------------------------

int g_xErrors = 0;

int onXError(Display *, XErrorEvent *)
{
    // Windows may go away while they are looked at; the callers check what
    // they get back instead of dying on the error.
    ++g_xErrors;
    return 0;
}

int onXIOError(Display *)
{
    die("lost the connection to the X server");
}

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
        root = DefaultRootWindow(dpy);
        int major = 0, minor = 0, eventBase = 0, errorBase = 0;
        if (!XTestQueryExtension(dpy, &eventBase, &errorBase, &major, &minor))
            die("the X server has no XTEST extension");
        if (!XDamageQueryExtension(dpy, &damageEvent, &errorBase))
            die("the X server has no DAMAGE extension");
        netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
        wmProtocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
        wmDeleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
        keyLeft = XKeysymToKeycode(dpy, XK_Left);
        keyRight = XKeysymToKeycode(dpy, XK_Right);
        keyHome = XKeysymToKeycode(dpy, XK_Home);
        if (!keyLeft || !keyRight || !keyHome)
            die("the keyboard map has no Left, Right or Home key");
        XSelectInput(dpy, root, SubstructureNotifyMask);
        XSync(dpy, False);
    }

    ~X() { XCloseDisplay(dpy); }

    // Waits up to the deadline for an event; false on timeout.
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

    std::optional<unsigned long> windowPid(Window w) { return x11read::windowPid(dpy, netWmPid, w); }

    bool isViewable(Window w)
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(dpy, w, &attributes) && attributes.map_state == IsViewable;
    }

    void key(KeyCode code, bool press)
    {
        XTestFakeKeyEvent(dpy, code, press ? True : False, CurrentTime);
        XFlush(dpy);
    }

    void deleteWindow(Window w)
    {
        XEvent message {};
        message.xclient.type = ClientMessage;
        message.xclient.window = w;
        message.xclient.message_type = wmProtocols;
        message.xclient.format = 32;
        message.xclient.data.l[0] = long(wmDeleteWindow);
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, w, False, NoEventMask, &message);
        XFlush(dpy);
    }

    Display *dpy = nullptr;
    Window root = None;
    int damageEvent = 0;
    Atom netWmPid = None, wmProtocols = None, wmDeleteWindow = None;
    KeyCode keyLeft = 0, keyRight = 0, keyHome = 0;
};

// ---- One start of one program -----------------------------------------------

class Run
{
public:
    Run(X &x, const Options &options, Target &target, int number)
        : x(x), options(options), target(target), number(number)
    {
    }

    void measure()
    {
        start();
        findWindow();
        damage = XDamageCreate(x.dpy, window, XDamageReportRawRectangles);
        XSync(x.dpy, False);
        if (!waitQuiet(Millis(300), Millis(15000)))
            fail("the window kept drawing for 15 s after it was mapped");
        focusSlider();
        for (int i = 0; i < options.warmup + options.presses; ++i)
            step(i, i >= options.warmup);
        XDamageDestroy(x.dpy, damage);
        damage = None;
        close();
    }

private:
    [[noreturn]] void fail(const std::string &what)
    {
        std::string message = target.name + ", run " + std::to_string(number) + ": " + what;
        if (!log.empty() && fs::exists(log)) {
            const std::string output = tail(log);
            if (!output.empty())
                message += "\n--- program output\n" + output;
        }
        die(message);
    }

    void checkAlive()
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            g_child = -1;
            fail(WIFEXITED(status) ? "the program ended with status " + std::to_string(WEXITSTATUS(status))
                                   : "the program was killed by signal " + std::to_string(WTERMSIG(status)));
        }
    }

    void start()
    {
        config = g_work / ("config-" + target.name + "-" + std::to_string(number));
        fs::create_directories(config);
        if (!options.configDir.empty())
            fs::copy(options.configDir, config, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        log = g_work / ("output-" + target.name + "-" + std::to_string(number) + ".log");
        const fs::path runtime = g_work / "runtime";

        pid = fork();
        if (pid < 0)
            die(std::string("fork: ") + std::strerror(errno));
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            if (FILE *out = std::freopen(log.c_str(), "w", stdout))
                (void)out;
            dup2(STDOUT_FILENO, STDERR_FILENO);
            execl(target.path.c_str(), target.path.c_str(), static_cast<char *>(nullptr));
            std::fprintf(stderr, "cannot start %s: %s\n", target.path.c_str(), std::strerror(errno));
            _exit(127);
        }
        g_child = pid;
    }

    // The program's top-level window once it is viewable: created on the
    // root, then framed by the window manager, so both its own map and the
    // frame's are watched for.
    void findWindow()
    {
        const auto deadline = Clock::now() + Millis(30000);
        std::vector<Window> topLevels;
        while (window == None) {
            XEvent event;
            const bool got = x.waitEvent(event, std::min(deadline, Clock::now() + Millis(50)));
            if (got && event.type == CreateNotify && event.xcreatewindow.parent == x.root
                && !event.xcreatewindow.override_redirect) {
                topLevels.push_back(event.xcreatewindow.window);
                XSelectInput(x.dpy, event.xcreatewindow.window, StructureNotifyMask);
                continue;
            }
            if (got && event.type != MapNotify)
                continue;
            for (const Window w : topLevels) {
                if (x.isViewable(w) && x.windowPid(w) == static_cast<unsigned long>(pid)) {
                    window = w;
                    break;
                }
            }
            checkAlive();
            if (window == None && Clock::now() > deadline)
                fail("no window of the program became viewable in 30 s");
        }
    }

    // Reads damage until none has come for `quiet`; false if it has not
    // stopped by `limit`. Other events are read and dropped.
    bool waitQuiet(Millis quiet, Millis limit, std::vector<Rect> *rects = nullptr)
    {
        const auto deadline = Clock::now() + limit;
        auto quietUntil = Clock::now() + quiet;
        for (;;) {
            XEvent event;
            if (!x.waitEvent(event, quietUntil))
                return true;
            const auto now = Clock::now();
            if (isOurDamage(event)) {
                if (rects)
                    rects->push_back(areaOf(event));
                quietUntil = now + quiet;
            } else if (now >= quietUntil) {
                return true;
            }
            if (now >= deadline)
                return false;
        }
    }

    bool isOurDamage(const XEvent &event) const
    {
        return event.type == x.damageEvent + XDamageNotify
            && reinterpret_cast<const XDamageNotifyEvent &>(event).damage == damage;
    }

    static Rect areaOf(const XEvent &event)
    {
        const auto &area = reinterpret_cast<const XDamageNotifyEvent &>(event).area;
        return {area.x, area.y, area.width, area.height};
    }

    void focusSlider()
    {
        int ax = 0, ay = 0;
        Window child = None;
        if (!XTranslateCoordinates(x.dpy, window, x.root, options.sliderX, options.sliderY, &ax, &ay, &child))
            fail("cannot place the window on the screen");
        XTestFakeMotionEvent(x.dpy, -1, ax, ay, CurrentTime);
        XTestFakeButtonEvent(x.dpy, 1, True, CurrentTime);
        XTestFakeButtonEvent(x.dpy, 1, False, CurrentTime);
        // Away from the window, so that no hover effect draws during the steps.
        XTestFakeMotionEvent(x.dpy, -1, 0, 0, CurrentTime);
        XFlush(x.dpy);
        if (!waitQuiet(Millis(150), Millis(5000)))
            fail("the window kept drawing after the click on the slider");
        // Both windows step between the same two values from here.
        x.key(x.keyHome, true);
        x.key(x.keyHome, false);
        if (!waitQuiet(Millis(150), Millis(5000)))
            fail("the window kept drawing after Home");
        checkAlive();
    }

    void step(int index, bool timed)
    {
        // From the slider's minimum, Right first: every press moves it.
        const bool right = index % 2 == 0;
        const KeyCode code = right ? x.keyRight : x.keyLeft;

        // A late answer to the step before, or any other drawing, must not
        // count as this one's.
        std::vector<Rect> stray;
        if (!waitQuiet(Millis(2), Millis(1000), &stray))
            fail("the window does not stop drawing between presses");
        const auto earliest = lastPress + Millis(options.intervalMs);
        if (Clock::now() < earliest) {
            const auto wait = earliest - Clock::now();
            if (!waitQuiet(std::chrono::duration_cast<Millis>(wait) + Millis(1), Millis(1000), &stray))
                fail("the window does not stop drawing between presses");
        }

        const auto pressed = Clock::now();
        lastPress = pressed;
        x.key(code, true);

        std::vector<Rect> rects;
        const auto deadline = pressed + Millis(options.timeoutMs);
        const auto drawnAt = [&](int px, int py) {
            return std::any_of(rects.begin(), rects.end(), [&](const Rect &r) { return r.contains(px, py); });
        };
        // A colour step draws over the slider and the swatch. The server may
        // be held up between the rectangles of one answer, so the answer is
        // read until both are drawn, however long the gap.
        Clock::time_point answered;
        while (!drawnAt(options.sliderX, options.sliderY) || !drawnAt(options.swatchX, options.swatchY)) {
            XEvent event;
            if (!x.waitEvent(event, deadline)) {
                checkAlive();
                x.key(code, false);
                const std::string what = rects.empty() ? "no drawing" : "only " + describeAll(rects);
                fail(what + " within " + std::to_string(options.timeoutMs) + " ms of press " + std::to_string(index + 1)
                     + " (" + (right ? "Right" : "Left") + "), not over both the slider ("
                     + std::to_string(options.sliderX) + "," + std::to_string(options.sliderY) + ") and the swatch ("
                     + std::to_string(options.swatchX) + "," + std::to_string(options.swatchY)
                     + "): the keys went to another control, or the window's layout differs");
            }
            if (isOurDamage(event)) {
                if (rects.empty())
                    answered = Clock::now();
                rects.push_back(areaOf(event));
            }
        }
        // The rest of the same answer, for the size of what was drawn.
        (void)waitQuiet(Millis(2), Millis(200), &rects);
        x.key(code, false);

        if (!timed)
            return;
        target.samplesMs.push_back(msBetween(pressed, answered));
        target.rects += long(rects.size());
        for (const Rect &r : rects)
            target.area += (long long)r.w * r.h;
        ++target.steps;
        if (samples)
            *samples << target.name << '\t' << number << '\t' << index << '\t' << (right ? "Right" : "Left") << '\t'
                     << msBetween(pressed, answered) * 1000.0 << '\t' << rects.size() << '\t' << describeAll(rects)
                     << '\n';
    }

    static std::string describe(const Rect &r)
    {
        return std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+"
            + std::to_string(r.y);
    }

    static std::string describeAll(const std::vector<Rect> &rects)
    {
        std::string text;
        for (const Rect &r : rects) {
            if (!text.empty())
                text += ' ';
            text += describe(r);
        }
        return text;
    }

    void close()
    {
        x.deleteWindow(window);
        const auto deadline = Clock::now() + Millis(10000);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) != pid) {
            if (Clock::now() > deadline) {
                std::fprintf(stderr, "keylatency: %s, run %d: did not close in 10 s; killed\n", target.name.c_str(),
                             number);
                killChild();
                break;
            }
            // Keep reading so that the server never waits on us.
            XEvent event;
            (void)x.waitEvent(event, Clock::now() + Millis(10));
        }
        g_child = -1;
        std::error_code ignored;
        fs::remove_all(config, ignored);
        XSync(x.dpy, True);
    }

public:
    std::ofstream *samples = nullptr;

private:
    X &x;
    const Options &options;
    Target &target;
    const int number;
    pid_t pid = -1;
    fs::path config;
    fs::path log;
    Window window = None;
    Damage damage = None;
    Clock::time_point lastPress {};
};

// ---- Figures ----------------------------------------------------------------

// Nearest rank: the smallest sample with at least p of them at or below it.
bool sound(const Target &t)
{
    return !t.samplesMs.empty()
        && std::all_of(t.samplesMs.begin(), t.samplesMs.end(), [](double v) { return std::isfinite(v) && v > 0; });
}

int usage()
{
    std::fprintf(stderr,
                 "usage: keylatency [--runs N] [--presses N] [--warmup N] [--interval-ms N] [--timeout-ms N]\n"
                 "                  [--config DIR] [--slider X,Y] [--swatch X,Y] [--samples FILE] PROGRAM REFERENCE\n");
    return 2;
}

std::optional<int> number(const char *text, int least)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < least || value > 1000000)
        return std::nullopt;
    return int(value);
}

bool point(const char *text, int &x, int &y)
{
    char tail = 0;
    return std::sscanf(text, "%d,%d%c", &x, &y, &tail) == 2;
}

std::optional<Options> parse(int argc, char *argv[])
{
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const auto intOption = [&](int &into, int least) {
            const std::optional<int> value = hasValue ? number(argv[++i], least) : std::nullopt;
            if (value)
                into = *value;
            else
                std::fprintf(stderr, "keylatency: %s needs a whole number of at least %d\n", arg.c_str(), least);
            return value.has_value();
        };
        bool ok = true;
        if (arg == "--runs")
            ok = intOption(options.runs, 1);
        else if (arg == "--presses")
            ok = intOption(options.presses, 2);
        else if (arg == "--warmup")
            ok = intOption(options.warmup, 0);
        else if (arg == "--interval-ms")
            ok = intOption(options.intervalMs, 0);
        else if (arg == "--timeout-ms")
            ok = intOption(options.timeoutMs, 1);
        else if (arg == "--config" && hasValue)
            options.configDir = argv[++i];
        else if (arg == "--samples" && hasValue)
            options.samplesFile = argv[++i];
        else if (arg == "--slider" && hasValue)
            ok = point(argv[++i], options.sliderX, options.sliderY);
        else if (arg == "--swatch" && hasValue)
            ok = point(argv[++i], options.swatchX, options.swatchY);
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
    options.reference = positional[1];
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    g_tool = "keylatency";
    const std::optional<Options> parsed = parse(argc, argv);
    if (!parsed)
        return usage();
    const Options &options = *parsed;
    for (const std::string &path : {options.program, options.reference}) {
        if (access(path.c_str(), X_OK) != 0)
            die("cannot run " + path);
    }
    if (!options.configDir.empty() && !fs::is_directory(options.configDir))
        die("--config " + options.configDir + " is no folder");

    char pattern[] = "/tmp/keylatency.XXXXXX";
    if (const char *tmp = std::getenv("TMPDIR"); tmp && *tmp) {
        // mkdtemp needs a writable pattern; TMPDIR is honoured when it fits.
        const std::string wanted = std::string(tmp) + "/keylatency.XXXXXX";
        if (wanted.size() < sizeof(pattern))
            std::strcpy(pattern, wanted.c_str());
    }
    if (!mkdtemp(pattern))
        die(std::string("cannot make a temporary folder: ") + std::strerror(errno));
    g_work = pattern;
    fs::create_directories(g_work / "runtime");
    chmod((g_work / "runtime").c_str(), 0700);
    signal(SIGTERM, onSignal);
    signal(SIGINT, onSignal);

    std::ofstream samples;
    if (!options.samplesFile.empty()) {
        samples.open(options.samplesFile);
        if (!samples)
            die("cannot write " + options.samplesFile);
        samples << "program\trun\tpress\tkey\tlatency_us\trects\tdamage\n";
    }

    X x;
    Target targets[2] = {{options.program, fs::path(options.program).filename().string(), {}, 0, 0, 0},
                         {options.reference, fs::path(options.reference).filename().string(), {}, 0, 0, 0}};
    if (targets[0].name == targets[1].name)
        targets[1].name += "(2)";

    for (int round = 1; round <= options.runs; ++round) {
        // Alternate, and swap the order each round, so that drift of the
        // machine falls on both alike.
        for (int k = 0; k < 2; ++k) {
            Target &target = targets[round % 2 ? k : 1 - k];
            Run run(x, options, target, round);
            run.samples = samples.is_open() ? &samples : nullptr;
            run.measure();
        }
    }
    removeWork();

    for (const Target &t : targets) {
        if (!sound(t))
            die(t.name + ": no valid timings");
    }

    const Target &p = targets[0];
    const Target &r = targets[1];
    const double p50 = percentile(p.samplesMs, 0.50), p99 = percentile(p.samplesMs, 0.99);
    const double r50 = percentile(r.samplesMs, 0.50), r99 = percentile(r.samplesMs, 0.99);
    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    std::printf("Key press to first damage, %d runs of %d presses per program, interleaved\n", options.runs,
                options.presses);
    std::printf("  %-14s %9s %9s %8s %14s %16s\n", "", "p50 (ms)", "p99 (ms)", "presses", "rects per step",
                "pixels per step");
    for (const Target &t : targets)
        std::printf("  %-14s %9.3f %9.3f %8zu %14.1f %16.0f\n", t.name.c_str(), percentile(t.samplesMs, 0.50),
                    percentile(t.samplesMs, 0.99), t.samplesMs.size(), double(t.rects) / double(t.steps),
                    double(t.area) / double(t.steps));
    std::printf("  p50 ratio %s / %s: %.3f (target at most 1.10: %s)\n", p.name.c_str(), r.name.c_str(), p50 / r50,
                verdict(p50 / r50 <= 1.10));
    std::printf("  p99 ratio %s / %s: %.3f\n", p.name.c_str(), r.name.c_str(), p99 / r99);
    std::printf("  p99 of %s: %.3f ms (target under one 60 Hz frame, 16.7 ms: %s)\n", p.name.c_str(), p99,
                verdict(p99 < 1000.0 / 60.0));
    return 0;
}
