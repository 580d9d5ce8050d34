/*
 * Turns script text into sprite geometry: bound polygons from a counted list of coordinates, and
 * strip frames laid out across a texture image.
 */
#include "resources/caches/impl/sprite_reading.h"

#include "core/parsers.h"

#include <cstdlib>

namespace ovra::resources_impl {

std::vector<core::point> parse_bound(const std::string& text)
{
    std::vector<std::string> tokens;
    core::tokenize(text, tokens, " ,");
    std::vector<core::point> bound;
    if (tokens.empty())
        return bound;
    const long count = std::strtol(tokens[0].c_str(), nullptr, 10);
    // The count must equal the number of pairs after it: "3 0,0 10,0 10,10" gives seven tokens,
    // three pairs and three points.
    if (count == 0 || count != static_cast<long>((tokens.size() - 1) / 2))
        return bound;
    for (long k = 0; k < count; ++k)
        bound.emplace_back(std::strtof(tokens[2 * k + 1].c_str(), nullptr),
                           std::strtof(tokens[2 * k + 2].c_str(), nullptr));
    return bound;
}

std::vector<SSpriteFrame> cut_strip(const core::rect& first, int count, float image_width,
                                    float frame_time)
{
    const float w = first.GetWidth(), h = first.GetHeight();
    float x = first.left, y = first.top;
    std::vector<SSpriteFrame> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back({core::rect(x, y, x + w, y + h), core::point(), frame_time});
        if (i + 1 == count)
            break;
        // With the first rect at x 32, a width of 32, an image width of 128 and five frames, the
        // frames start at x 32, 64 and 96, then at 0 and 32 one row down.
        x += w;
        // A row that has no room left goes on at the image's left edge, whatever column the
        // first frame started in.
        if (x > image_width - w) {
            x = 0;
            y += h;
        }
    }
    return frames;
}

} // namespace ovra::resources_impl
