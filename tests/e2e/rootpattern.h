#pragma once

// The test pattern that the end-to-end tests and the magnifier's benchmark
// paint on the root window: each pixel's colour says where it is, so that
// whatever shows a pixel of the screen shows its coordinates too. Red is x
// and green is y, both modulo 256; blue holds the next four bits of each
// (x in its low half, y in its high half). Any two pixels of a screen up to
// 4096 x 4096 differ. All is flipped by 0x808088, so that black, white and
// the window's yellow stand for no pixel of a 1920 x 1080 screen: a text or
// a border never reads as a pixel near the pointer.

#include <cstdint>

namespace rootpattern {

constexpr std::uint32_t Flip = 0x808088u;

constexpr std::uint32_t colourAt(int x, int y)
{
    const auto ux = std::uint32_t(x), uy = std::uint32_t(y);
    const std::uint32_t blue = ((ux >> 8) & 15u) | (((uy >> 8) & 15u) << 4);
    return (((ux & 255u) << 16) | ((uy & 255u) << 8) | blue) ^ Flip;
}

struct Point
{
    int x, y;
};

// Where colourAt gives `rgb` (0xRRGGBB).
constexpr Point pointOf(std::uint32_t colour)
{
    const std::uint32_t rgb = (colour & 0xFFFFFFu) ^ Flip;
    const std::uint32_t blue = rgb & 255u;
    return { int(((rgb >> 16) & 255u) | ((blue & 15u) << 8)), int(((rgb >> 8) & 255u) | ((blue >> 4) << 8)) };
}

static_assert(pointOf(colourAt(1919, 1079)).x == 1919 && pointOf(colourAt(1919, 1079)).y == 1079);
static_assert(pointOf(0x000000).x >= 1920 && pointOf(0xFFFFFF).y >= 1080 && pointOf(0xFFFFDC).y >= 1080);

} // namespace rootpattern
