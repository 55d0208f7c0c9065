// mapwatch: starts a program and times it from exec until its first
// top-level window is viewable on the X server, then reads the program's
// resident memory once it has idled, and closes it as the close box would.
//
//   mapwatch [--idle-ms N] [--timeout-ms N] -- PROGRAM [ARGS...]
//
// Prints one line: "map_ms=<float> rss_kb=<int> pss_kb=<int> hwm_kb=<int>
// exit=<int>". Most of the resident memory of a Qt program is shared library
// pages that every Qt program on the desktop shares; the proportional share
// (pss) tells what this one costs on its own.
//
// Why a watcher of our own rather than polling (xdotool search --sync polls
// every 0.5 s): it listens to the server's own notifications, so "mapped" is
// the moment the window became viewable, to well under a millisecond. With a
// reparenting window manager the client is mapped inside its frame first and
// becomes viewable when the frame is mapped; both maps are seen here
// (SubstructureNotify on the root, StructureNotify on each new top-level), and
// after each one the program's windows are asked for their map state.

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t *conn, const char *name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The _NET_WM_PID of a window, or 0.
uint32_t windowPid(xcb_connection_t *conn, xcb_window_t w, xcb_atom_t netWmPid)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(conn, xcb_get_property(conn, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
}

bool isViewable(xcb_connection_t *conn, xcb_window_t w)
{
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, w), nullptr), &std::free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// A "Field:   <n> kB" line of a /proc/PID file, or -1.
long procField(pid_t pid, const char *file, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

void sendDeleteWindow(xcb_connection_t *conn, xcb_window_t w)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = internAtom(conn, "WM_PROTOCOLS");
    message.data.data32[0] = internAtom(conn, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(conn, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(conn);
}

// Waits for the child to end; false when it is still running after the limit.
bool waitForExit(pid_t pid, int *status, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        const pid_t done = waitpid(pid, status, WNOHANG);
        if (done == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

int usage()
{
    std::fprintf(stderr, "usage: mapwatch [--idle-ms N] [--timeout-ms N] -- PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int idleMs = 1000;
    int timeoutMs = 30000;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "--idle-ms" && first + 1 < argc)
            idleMs = std::atoi(argv[++first]);
        else if (arg == "--timeout-ms" && first + 1 < argc)
            timeoutMs = std::atoi(argv[++first]);
        else
            return usage();
    }
    if (first >= argc)
        return usage();

    xcb_connection_t *conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn)) {
        std::fprintf(stderr, "mapwatch: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    const xcb_atom_t netWmPid = internAtom(conn, "_NET_WM_PID");
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &rootMask);
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));

    const auto started = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("mapwatch: fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror("mapwatch: exec");
        _exit(127);
    }

    std::vector<xcb_window_t> topLevels;
    xcb_window_t mapped = XCB_WINDOW_NONE;
    Clock::time_point mappedAt;
    const int fd = xcb_get_file_descriptor(conn);
    const auto deadline = started + std::chrono::milliseconds(timeoutMs);

    while (mapped == XCB_WINDOW_NONE && Clock::now() < deadline) {
        xcb_generic_event_t *event = xcb_poll_for_event(conn);
        if (!event) {
            if (xcb_connection_has_error(conn))
                break;
            pollfd pfd {fd, POLLIN, 0};
            poll(&pfd, 1, 20);
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "mapwatch: the program ended before mapping a window\n");
                return 1;
            }
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        bool lookNow = false;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *create = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (create->parent == root && !create->override_redirect) {
                topLevels.push_back(create->window);
                const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(conn, create->window, XCB_CW_EVENT_MASK, &mask);
                xcb_flush(conn);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            lookNow = true;
        }
        const auto eventTime = Clock::now();
        std::free(event);
        if (!lookNow)
            continue;
        for (const xcb_window_t w : topLevels) {
            if (isViewable(conn, w) && windowPid(conn, w, netWmPid) == uint32_t(child)) {
                mapped = w;
                mappedAt = eventTime;
                break;
            }
        }
    }

    if (mapped == XCB_WINDOW_NONE) {
        std::fprintf(stderr, "mapwatch: no window of the program was mapped in %d ms\n", timeoutMs);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }

    const double mapMs = std::chrono::duration<double, std::milli>(mappedAt - started).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
    const long rssKb = procField(child, "status", "VmRSS");
    const long hwmKb = procField(child, "status", "VmHWM");
    const long pssKb = procField(child, "smaps_rollup", "Pss");

    sendDeleteWindow(conn, mapped);
    int status = 0;
    if (!waitForExit(child, &status, std::chrono::seconds(10))) {
        std::fprintf(stderr, "mapwatch: the program did not close; killed\n");
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    std::printf("map_ms=%.3f rss_kb=%ld pss_kb=%ld hwm_kb=%ld exit=%d\n", mapMs, rssKb, pssKb, hwmKb, exitCode);
    xcb_disconnect(conn);
    return 0;
}
