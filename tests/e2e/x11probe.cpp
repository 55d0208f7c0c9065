// x11probe: what the end-to-end tests of the capture ask of the X server,
// as another client sees it.
//
//   x11probe pattern coords|checker   paints the root window: the pattern of
//                                     rootpattern.h, or a checkerboard of
//                                     single black and white pixels (white
//                                     where x + y is even)
//   x11probe grab                     status 0 when this client could grab
//                                     the pointer (let go at once), 1 when
//                                     another client holds it
//   x11probe hold                     grabs the pointer and keeps it until
//                                     standard input ends; says "holding"
//   x11probe pixel X Y                the root window's pixel, as #RRGGBB
//   x11probe magnifier PID            the magnifier of process PID, as one
//                                     line (status 1 when it has none):
//     window=ID x= y= w= h=           its window and place on the screen
//     pointer=X,Y                     where the pointer is
//     centre=X,Y                      the middle of the screen pixels it shows
//                                     (read from the pattern's colours)
//     pitch=N                         how far apart two pixels' blocks are
//     shown=N                         how many screen pixels it shows
//     overlap=0|1                     whether it covers any pixel it shows
//
// The magnifier is the program's window that no window manager manages
// (override-redirect) and that is on the screen.

#include "rootpattern.h"
#include "x11read.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: x11probe pattern coords|checker | grab | hold | pixel X Y | magnifier PID\n");
    return 2;
}

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0; // a window may go while it is looked at
}

int paint(Display *dpy, const char *kind)
{
    const bool checker = std::strcmp(kind, "checker") == 0;
    if (!checker && std::strcmp(kind, "coords") != 0)
        return usage();
    const int screen = DefaultScreen(dpy);
    const Window root = RootWindow(dpy, screen);
    const int width = DisplayWidth(dpy, screen), height = DisplayHeight(dpy, screen);
    Visual *visual = DefaultVisual(dpy, screen);
    const int depth = DefaultDepth(dpy, screen);
    XImage *image = XCreateImage(dpy, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(width),
                                 unsigned(height), 32, 0);
    if (!image)
        return 2;
    image->data = static_cast<char *>(std::malloc(size_t(image->bytes_per_line) * size_t(height)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = checker ? ((x + y) % 2 == 0 ? 0xFFFFFFu : 0u) : rootpattern::colourAt(x, y);
            // The default visual of Xvfb and of every true-colour screen.
            XPutPixel(image, x, y, rgb);
        }
    }
    const Pixmap pixmap = XCreatePixmap(dpy, root, unsigned(width), unsigned(height), unsigned(depth));
    const GC gc = XCreateGC(dpy, pixmap, 0, nullptr);
    XPutImage(dpy, pixmap, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height));
    XSetWindowBackgroundPixmap(dpy, root, pixmap);
    XClearWindow(dpy, root);
    // The root window keeps its background after this client goes.
    XFreeGC(dpy, gc);
    XFreePixmap(dpy, pixmap);
    XDestroyImage(image);
    XSync(dpy, False);
    return 0;
}

int grab(Display *dpy)
{
    const Window root = DefaultRootWindow(dpy);
    const int status = XGrabPointer(dpy, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                                    CurrentTime);
    if (status == GrabSuccess) {
        XUngrabPointer(dpy, CurrentTime);
        XSync(dpy, False);
        std::puts("free");
        return 0;
    }
    std::puts(status == AlreadyGrabbed ? "held" : "refused");
    return 1;
}

int hold(Display *dpy)
{
    if (XGrabPointer(dpy, DefaultRootWindow(dpy), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                     CurrentTime)
        != GrabSuccess)
        return 1;
    XSync(dpy, False);
    std::puts("holding");
    std::fflush(stdout);
    char buffer[64];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    return 0;
}

int pixel(Display *dpy, int x, int y)
{
    XImage *image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 2;
    std::printf("#%06lX\n", static_cast<unsigned long>(x11read::rgbOf(image, 0, 0)));
    XDestroyImage(image);
    return 0;
}

std::optional<unsigned long> pidOf(Display *dpy, Window w)
{
    return x11read::windowPid(dpy, XInternAtom(dpy, "_NET_WM_PID", False), w);
}

struct Box
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    long pixels = 0;
    void add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
        ++pixels;
    }
    long area() const { return long(right - left + 1) * long(bottom - top + 1); }
};

int magnifier(Display *dpy, unsigned long pid)
{
    const Window root = DefaultRootWindow(dpy);
    Window parent = None, *children = nullptr, found = None;
    unsigned int count = 0;
    XWindowAttributes where {};
    if (XQueryTree(dpy, root, &parent, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(dpy, children[i], &attributes) && attributes.override_redirect
                && attributes.map_state == IsViewable && pidOf(dpy, children[i]) == pid) {
                found = children[i];
                where = attributes;
            }
        }
        XFree(children);
    }
    if (found == None) {
        std::puts("no magnifier");
        return 1;
    }

    Window ignored;
    int pointerX = 0, pointerY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    XQueryPointer(dpy, root, &ignored, &ignored, &pointerX, &pointerY, &winX, &winY, &mask);

    XImage *image = XGetImage(dpy, found, 0, 0, unsigned(where.width), unsigned(where.height), AllPlanes, ZPixmap);
    if (!image)
        return 2;
    // Each screen pixel near the pointer that the window shows, where. Only
    // the rows of the grid count, which such pixels fill for a good part
    // (at a screen's corner, less than half): the colour a click would take
    // is shown below the grid too, in a small square.
    const auto near = [&](int x, int y, rootpattern::Point &p) {
        p = rootpattern::pointOf(x11read::rgbOf(image, x, y));
        return std::abs(p.x - pointerX) <= 64 && std::abs(p.y - pointerY) <= 64;
    };
    std::map<std::pair<int, int>, Box> blocks;
    for (int y = 0; y < where.height; ++y) {
        int inRow = 0;
        rootpattern::Point p {};
        for (int x = 0; x < where.width; ++x)
            inRow += near(x, y, p) ? 1 : 0;
        if (inRow * 4 < where.width)
            continue;
        for (int x = 0; x < where.width; ++x) {
            if (near(x, y, p))
                blocks[{ p.x, p.y }].add(x, y);
        }
    }
    XDestroyImage(image);
    // A block is solid; a colour that only a grid line or a letter's edge
    // happens to give is not.
    std::vector<std::pair<int, int>> shown;
    for (const auto &[point, box] : blocks) {
        if (box.pixels >= 4 && box.pixels * 10 >= box.area() * 6)
            shown.push_back(point);
    }
    if (shown.empty()) {
        std::printf("window=0x%lx x=%d y=%d w=%d h=%d pointer=%d,%d shown=0\n", found, where.x, where.y,
                    where.width, where.height, pointerX, pointerY);
        return 0;
    }
    std::vector<int> xs, ys;
    for (const auto &[x, y] : shown) {
        xs.push_back(x);
        ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const int centreX = xs[xs.size() / 2], centreY = ys[ys.size() / 2];
    // Measured beside the middle pixel, whose outline narrows its block.
    int pitch = 0;
    const auto one = blocks.find({ centreX + 1, centreY });
    const auto two = blocks.find({ centreX + 2, centreY });
    if (one != blocks.end() && two != blocks.end())
        pitch = two->second.right - one->second.right;
    const bool overlap = where.x <= xs.back() && xs.front() < where.x + where.width && where.y <= ys.back()
        && ys.front() < where.y + where.height;
    std::printf("window=0x%lx x=%d y=%d w=%d h=%d pointer=%d,%d centre=%d,%d pitch=%d shown=%zu overlap=%d\n", found,
                where.x, where.y, where.width, where.height, pointerX, pointerY, centreX, centreY, pitch,
                shown.size(), overlap ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return usage();
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "x11probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const std::string command = argv[1];
    int status = 2;
    if (command == "pattern" && argc == 3)
        status = paint(dpy, argv[2]);
    else if (command == "grab" && argc == 2)
        status = grab(dpy);
    else if (command == "hold" && argc == 2)
        status = hold(dpy);
    else if (command == "pixel" && argc == 4)
        status = pixel(dpy, std::atoi(argv[2]), std::atoi(argv[3]));
    else if (command == "magnifier" && argc == 3)
        status = magnifier(dpy, std::strtoul(argv[2], nullptr, 10));
    else
        status = usage();
    XCloseDisplay(dpy);
    return status;
}
