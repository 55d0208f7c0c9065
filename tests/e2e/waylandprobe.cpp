// waylandprobe: what the end-to-end tests on Wayland ask of images: the
// background they give the compositor, and what a screenshot of the
// screen (grim's) shows.
//
//   waylandprobe pattern FILE W H       writes the pattern of rootpattern.h,
//                                       W x H pixels, as a PNG
//   waylandprobe pixel FILE X Y         the image's pixel, as #RRGGBB
//   waylandprobe magnifier FILE X Y     the magnifier in the image, the
//                                       pointer at X,Y, as one line:
//     centre=X,Y                        the middle of the screen pixels it
//                                       shows (read from the pattern's colours)
//     pitch=N                           how far apart two pixels' blocks are
//     shown=N                           how many screen pixels it shows
//     exact=0|1                         whether every pixel shown is a solid
//                                       block at its own place in one grid,
//                                       so that the pixels are the pattern's
//                                       own, unchanged, enlarged
//     overlap=0|1                       whether its grid covers a pixel it shows
//   status 1 when the image shows no magnifier.
//   waylandprobe changed FILE OTHER N   status 0 when more than N pixels of
//                                       the two images differ (a menu came)

#include "rootpattern.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: waylandprobe pattern FILE W H | pixel FILE X Y | magnifier FILE X Y | changed FILE OTHER N\n");
    return 2;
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

int magnifier(const QImage &image, int pointerX, int pointerY)
{
    // The pixels of the pattern near the pointer, where the image shows
    // them, in rows that such pixels fill for a good part: the background
    // itself shows each pixel once, the magnifier's grid many times.
    const auto near = [&](int x, int y, rootpattern::Point &p) {
        p = rootpattern::pointOf(image.pixel(x, y));
        // The background shows each of its pixels at its own place, once.
        return std::abs(p.x - pointerX) <= 64 && std::abs(p.y - pointerY) <= 64 && (p.x != x || p.y != y);
    };
    // Only the rows of the grid count, which such pixels fill for a good
    // part of its width (the magnifier's is 150 pixels at a scale of 1): the
    // colour a click would take is shown below the grid too, in a small
    // square, and a letter's edges may give any colour.
    std::map<std::pair<int, int>, Box> blocks;
    for (int y = 0; y < image.height(); ++y) {
        int inRow = 0;
        rootpattern::Point p {};
        for (int x = 0; x < image.width(); ++x)
            inRow += near(x, y, p) ? 1 : 0;
        if (inRow < 40)
            continue;
        for (int x = 0; x < image.width(); ++x) {
            if (near(x, y, p))
                blocks[{ p.x, p.y }].add(x, y);
        }
    }
    // A block is larger than a pixel or two of a letter's edge.
    std::map<std::pair<int, int>, Box> shown;
    for (auto &[point, box] : blocks) {
        if (box.pixels >= 9)
            shown[point] = box;
    }
    if (shown.empty()) {
        std::puts("no magnifier");
        return 1;
    }
    std::vector<int> xs, ys;
    for (const auto &[point, box] : shown) {
        xs.push_back(point.first);
        ys.push_back(point.second);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const int centreX = xs[xs.size() / 2], centreY = ys[ys.size() / 2];
    int pitch = 0;
    const auto one = shown.find({ centreX + 1, centreY });
    const auto two = shown.find({ centreX + 2, centreY });
    if (one != shown.end() && two != shown.end())
        pitch = two->second.right - one->second.right;
    // Every block solid and where the grid puts it, counted from the block
    // right of the centre (the centre's is outlined).
    bool exact = pitch > 0;
    Box grid;
    for (const auto &[point, box] : shown) {
        const int dx = point.first - (centreX + 1), dy = point.second - centreY;
        const Box &origin = one->second;
        if (point.first == centreX && point.second == centreY)
            continue; // outlined
        if (pitch > 0 && (box.right - origin.right != dx * pitch || box.bottom - origin.bottom != dy * pitch))
            exact = false;
        if (box.pixels * 10 < box.area() * 6)
            exact = false;
        grid.add(box.left, box.top);
        grid.add(box.right, box.bottom);
    }
    const bool overlap = grid.left <= xs.back() && xs.front() <= grid.right && grid.top <= ys.back()
        && ys.front() <= grid.bottom;
    std::printf("centre=%d,%d pitch=%d shown=%zu exact=%d overlap=%d\n", centreX, centreY, pitch, shown.size(),
                exact ? 1 : 0, overlap ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5)
        return usage();
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    if (command == u"changed") {
        const QImage one = QImage(file).convertToFormat(QImage::Format_RGB32);
        const QImage other = QImage(QString::fromLocal8Bit(argv[3])).convertToFormat(QImage::Format_RGB32);
        if (one.isNull() || one.size() != other.size())
            return 2;
        long differ = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x)
                differ += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
        }
        return differ > std::atol(argv[4]) ? 0 : 1;
    }
    const int a = std::atoi(argv[3]), b = std::atoi(argv[4]);
    if (command == u"pattern") {
        QImage image(a, b, QImage::Format_RGB32);
        for (int y = 0; y < b; ++y) {
            for (int x = 0; x < a; ++x)
                image.setPixel(x, y, rootpattern::colourAt(x, y));
        }
        return image.save(file, "PNG") ? 0 : 1;
    }
    const QImage image = QImage(file).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "waylandprobe: cannot read %s\n", argv[2]);
        return 2;
    }
    if (command == u"pixel") {
        if (!image.rect().contains(a, b))
            return 2;
        std::printf("#%06X\n", image.pixel(a, b) & 0xFFFFFFu);
        return 0;
    }
    if (command == u"magnifier")
        return magnifier(image, a, b);
    return usage();
}
