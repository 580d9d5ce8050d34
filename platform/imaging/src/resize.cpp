/*
 * Resizes bgra8 rows by area averaging, one axis at a time. footprints lists, for each target
 * column or row, the source pixels it covers and the share of each. The first pass folds every
 * source row to the target width, and the second folds those results down to the target height.
 * Colours are averaged weighted by alpha, so transparent pixels do not bleed their colour into
 * neighbours. Plain colour sums are kept for areas that come out fully transparent.
 */
#include "imaging/resize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace imaging {
namespace {

// The source pixels one target pixel of an axis covers, with the share of each.
struct Footprint {
    uint32_t first = 0;
    std::vector<float> shares;
};

std::vector<Footprint> footprints(uint32_t from, uint32_t to)
{
    const double scale = static_cast<double>(from) / to;
    std::vector<Footprint> result(to);
    for (uint32_t i = 0; i < to; ++i) {
        // Target pixel i spans [i*scale, (i+1)*scale) in source pixels, and each share is the
        // overlap divided by scale, so the shares sum to one. For 3 to 2, scale is 1.5: target 0
        // covers all of source 0 and half of source 1, giving shares 2/3 and 1/3.
        const double begin = i * scale, end = (i + 1) * scale;
        Footprint& f = result[i];
        f.first = static_cast<uint32_t>(begin);
        // Clamped to the source length in case rounding puts the last end slightly past it.
        const auto last = std::min<uint32_t>(from, static_cast<uint32_t>(std::ceil(end)));
        for (uint32_t k = f.first; k < last; ++k)
            f.shares.push_back(
                static_cast<float>((std::min<double>(end, k + 1) - std::max<double>(begin, k)) /
                                   scale));
    }
    return result;
}

// Blue, green and red weighted by alpha, alpha, then the plain blue, green and red.
constexpr std::size_t sums = 7;
using Sums = std::array<float, sums>;

void add(Sums& to, const Sums& what, float share)
{
    for (std::size_t c = 0; c < sums; ++c)
        to[c] += what[c] * share;
}

Sums sums_of(const uint8_t* pixel)
{
    const float alpha = pixel[3] / 255.0f;
    return {pixel[0] * alpha, pixel[1] * alpha, pixel[2] * alpha, static_cast<float>(pixel[3]),
            static_cast<float>(pixel[0]), static_cast<float>(pixel[1]),
            static_cast<float>(pixel[2])};
}

uint8_t to_byte(float value)
{
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0l, 255l));
}

} // namespace

void resize_bgra(const ConstPixelRows& source, const PixelRows& target)
{
    if (!source.pixels || !target.pixels || source.width == 0 || source.height == 0 ||
        target.width == 0 || target.height == 0)
        return;
    const std::vector<Footprint> columns = footprints(source.width, target.width);
    const std::vector<Footprint> rows = footprints(source.height, target.height);

    // Across first: every source row at the target's width.
    std::vector<Sums> across(std::size_t{target.width} * source.height, Sums{});
    for (uint32_t y = 0; y < source.height; ++y) {
        const uint8_t* row = source.pixels + y * source.stride;
        for (uint32_t x = 0; x < target.width; ++x) {
            Sums& out = across[std::size_t{y} * target.width + x];
            const Footprint& f = columns[x];
            for (std::size_t k = 0; k < f.shares.size(); ++k)
                add(out, sums_of(row + (f.first + k) * 4), f.shares[k]);
        }
    }
    for (uint32_t y = 0; y < target.height; ++y) {
        uint8_t* row = target.pixels + y * target.stride;
        const Footprint& f = rows[y];
        for (uint32_t x = 0; x < target.width; ++x) {
            Sums total{};
            for (std::size_t k = 0; k < f.shares.size(); ++k)
                add(total, across[std::size_t{f.first + k} * target.width + x], f.shares[k]);
            uint8_t* pixel = row + std::size_t{x} * 4;
            const float alpha = total[3] / 255.0f;
            for (std::size_t c = 0; c < 3; ++c)
                pixel[c] = to_byte(alpha > 0 ? total[c] / alpha : total[4 + c]);
            pixel[3] = to_byte(total[3]);
        }
    }
}

} // namespace imaging
