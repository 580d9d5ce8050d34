#include "imaging/alpha_bleed.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {
namespace {

enum Known : uint8_t { unknown, queued, known };

uint8_t alpha_at(const Image& image, std::size_t pixel) { return image.pixels[pixel * 4 + 3]; }

// Calls f with each of the eight neighbours of a pixel that lie inside the image.
template <class F>
void for_each_neighbour(const Image& image, std::size_t pixel, F f)
{
    const auto x = static_cast<int64_t>(pixel % image.width);
    const auto y = static_cast<int64_t>(pixel / image.width);
    for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dx = -1; dx <= 1; ++dx) {
            const int64_t nx = x + dx, ny = y + dy;
            if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < int64_t{image.width} &&
                ny < int64_t{image.height})
                f(static_cast<std::size_t>(ny) * image.width + static_cast<std::size_t>(nx));
        }
}

} // namespace

bool clear_pixels_are_black(const Image& image)
{
    if (image.format != PixelFormat::bgra8)
        return false;
    bool any_clear = false;
    for (std::size_t at = 0; at + 3 < image.pixels.size(); at += 4) {
        if (image.pixels[at + 3] != 0)
            continue;
        if (image.pixels[at] != 0 || image.pixels[at + 1] != 0 || image.pixels[at + 2] != 0)
            return false;
        any_clear = true;
    }
    return any_clear;
}

// Grows outwards from what shows, one ring of clear pixels at a time: each takes the mean
// colour of its neighbours that were known before its ring, weighted by alpha, so every pixel is visited a
// bounded number of times however far the clear area reaches.
void bleed_alpha(Image& image)
{
    const std::size_t count = std::size_t{image.width} * image.height;
    if (image.format != PixelFormat::bgra8 || count == 0 || image.pixels.size() < count * 4)
        return;
    std::vector<uint8_t> state(count, unknown);
    for (std::size_t pixel = 0; pixel < count; ++pixel)
        if (alpha_at(image, pixel) != 0)
            state[pixel] = known;

    std::vector<std::size_t> ring;
    for (std::size_t pixel = 0; pixel < count; ++pixel) {
        if (state[pixel] != unknown)
            continue;
        bool touches = false;
        for_each_neighbour(image, pixel, [&](std::size_t n) { touches |= state[n] == known; });
        if (touches) {
            state[pixel] = queued;
            ring.push_back(pixel);
        }
    }

    std::vector<std::size_t> next;
    std::vector<uint8_t> colours;
    while (!ring.empty()) {
        colours.clear();
        for (std::size_t pixel : ring) {
            // Faint pixels carry coarse colours: what shows more counts more. Bled pixels
            // (alpha 0) only ever meet each other, and count alike.
            unsigned sums[3] = {0, 0, 0}, weights = 0;
            for_each_neighbour(image, pixel, [&](std::size_t n) {
                if (state[n] != known)
                    return;
                const unsigned weight = std::max<unsigned>(alpha_at(image, n), 1);
                for (std::size_t c = 0; c < 3; ++c)
                    sums[c] += image.pixels[n * 4 + c] * weight;
                weights += weight;
            });
            for (unsigned sum : sums)
                colours.push_back(static_cast<uint8_t>((sum + weights / 2) / weights));
        }
        next.clear();
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const std::size_t pixel = ring[i];
            for (std::size_t c = 0; c < 3; ++c)
                image.pixels[pixel * 4 + c] = colours[i * 3 + c];
            state[pixel] = known;
        }
        for (std::size_t pixel : ring)
            for_each_neighbour(image, pixel, [&](std::size_t n) {
                if (state[n] == unknown) {
                    state[n] = queued;
                    next.push_back(n);
                }
            });
        ring.swap(next);
    }
}

} // namespace imaging
