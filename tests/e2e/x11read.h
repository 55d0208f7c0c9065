#pragma once

// What the X11 tools of the end-to-end tests and the latency benchmarks
// read back from the server as any client sees it: the process a window
// belongs to, and the colour of a pixel of an image.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <optional>

namespace x11read {

// The process that set the window's _NET_WM_PID (the atom `netWmPid`);
// std::nullopt for a window without it.
inline std::optional<unsigned long> windowPid(Display *dpy, Atom netWmPid, Window w)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::optional<unsigned long> pid;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && format == 32 && count == 1)
        pid = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return pid;
}

// The colour of a pixel of an image as 0xRRGGBB, whatever the visual's masks.
inline std::uint32_t rgbOf(XImage *image, int x, int y)
{
    const unsigned long pixel = XGetPixel(image, x, y);
    const auto channel = [pixel](unsigned long mask) -> std::uint32_t {
        if (!mask)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long top = mask >> shift;
        return std::uint32_t(((pixel & mask) >> shift) * 255 / top);
    };
    return (channel(image->red_mask) << 16) | (channel(image->green_mask) << 8) | channel(image->blue_mask);
}

} // namespace x11read
