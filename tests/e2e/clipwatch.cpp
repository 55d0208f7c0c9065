// clipwatch: counts how often a selection changes owner, as a clipboard
// history on the desktop sees it (XFixes SetSelectionOwner notifications).
//
//   clipwatch [--selection NAME] [--verbose]
//
// Prints "ready" once the server will report every change from then on, then
// counts until it reads a line on standard input or gets SIGTERM or SIGINT,
// and prints the count as a number on a line of its own, exit status 0. Every
// SetSelectionOwner counts, setting no owner (a clear) included; an owner
// that goes away without one does not. An end of standard input without a
// line is no stop, so that it can run in the background with /dev/null as
// input. NAME is CLIPBOARD unless given. --verbose reports each change on
// standard error. From a shell:
//
//   clipwatch >"$out" & watcher=$!
//   until grep -qx ready "$out"; do sleep 0.05; done
//   ... change the clipboard ...
//   kill -TERM "$watcher"; wait "$watcher"; count=$(tail -n 1 "$out")

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int g_stopPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 0;
    (void)!write(g_stopPipe[1], &byte, 1);
}

int onXIOError(Display *)
{
    std::fprintf(stderr, "clipwatch: lost the connection to the X server\n");
    std::exit(1);
}

int usage()
{
    std::fprintf(stderr, "usage: clipwatch [--selection NAME] [--verbose]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string selectionName = "CLIPBOARD";
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--selection" && i + 1 < argc)
            selectionName = argv[++i];
        else if (arg == "--verbose")
            verbose = true;
        else
            return usage();
    }

    if (pipe(g_stopPipe) != 0) {
        std::perror("clipwatch: pipe");
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "clipwatch: cannot open the display (DISPLAY=%s)\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    XSetIOErrorHandler(onXIOError);
    int eventBase = 0, errorBase = 0;
    int major = 0, minor = 0;
    if (!XFixesQueryExtension(dpy, &eventBase, &errorBase) || !XFixesQueryVersion(dpy, &major, &minor)
        || major < 1) {
        std::fprintf(stderr, "clipwatch: the X server has no XFixes extension\n");
        return 1;
    }
    const Atom selection = XInternAtom(dpy, selectionName.c_str(), False);
    XFixesSelectSelectionInput(dpy, DefaultRootWindow(dpy), selection, XFixesSetSelectionOwnerNotifyMask);
    // Once the server has answered, it has taken the request: every change
    // from here on is reported.
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);

    long count = 0;
    const auto readEvents = [&] {
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type != eventBase + XFixesSelectionNotify)
                continue;
            const auto &notify = reinterpret_cast<const XFixesSelectionNotifyEvent &>(event);
            if (notify.subtype != XFixesSetSelectionOwnerNotify || notify.selection != selection)
                continue;
            ++count;
            if (verbose)
                std::fprintf(stderr, "clipwatch: %s owner 0x%lx (%ld)\n", selectionName.c_str(), notify.owner, count);
        }
    };

    bool watchInput = true;
    for (bool stop = false; !stop;) {
        readEvents();
        pollfd fds[3] = {{ConnectionNumber(dpy), POLLIN, 0}, {g_stopPipe[0], POLLIN, 0},
                         {watchInput ? STDIN_FILENO : -1, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            std::perror("clipwatch: poll");
            return 1;
        }
        if (fds[0].revents & (POLLERR | POLLHUP)) {
            std::fprintf(stderr, "clipwatch: lost the connection to the X server\n");
            return 1;
        }
        if (fds[1].revents)
            stop = true;
        if (fds[2].revents) {
            char buffer[256];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got > 0 && std::memchr(buffer, '\n', size_t(got)))
                stop = true;
            else if (got <= 0)
                watchInput = false;
        }
    }

    // A change that the server made before the stop may still be on its way:
    // after a round trip it has arrived.
    XSync(dpy, False);
    readEvents();
    std::printf("%ld\n", count);
    std::fflush(stdout);
    XCloseDisplay(dpy);
    return 0;
}
