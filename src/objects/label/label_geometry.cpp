/*
 * Turns a laid-out label's glyph records into sprite vertices and answers hit queries against the
 * label. place_glyphs writes positions, set_texture_coordinates writes u and v from each record's
 * texel rectangle, and color_glyphs writes colours with transparency and the typing reveal. All
 * three write four vertices per record starting at index i * 4, so the vertex array must hold four
 * entries per record. label_bounds gives the label's screen box, while to_label_space followed by
 * texel_alpha_at lets a caller test a screen point against the font texture's alpha.
 */
#include "objects/label/label_geometry.h"

#include "core/color.h"
#include "core/strings.h"

#include <algorithm>
#include <cmath>

namespace ovra::label_impl {
namespace {

constexpr float degrees_to_radians = 3.14159265358979f / 180.0f;

core::point turn(const core::point& p, float cosine, float sine)
{
    // Rotates p about the origin. With y pointing down, as in label space, a positive angle turns
    // on screen in the clockwise direction.
    return {p.x * cosine - p.y * sine, p.x * sine + p.y * cosine};
}

void corners(const core::rect& r, core::point out[4])
{
    // This corner order is the vertex order the header declares; place_glyphs and
    // set_texture_coordinates both depend on it, so positions and texels stay paired.
    out[0] = {r.left, r.top};
    out[1] = {r.right, r.top};
    out[2] = {r.right, r.bottom};
    out[3] = {r.left, r.bottom};
}

// Spaces and bars never take a step of the typing reveal, so they neither wait for the progress
// nor use up a share of it.
bool is_hidden_by_typing(uint32_t code) { return code != ' ' && code != '|'; }

// The alpha of the k-th revealed character (k counted from 1) of n.
uint32_t typed_alpha(uint32_t alpha, size_t k, size_t n, const SGlyphColors& colors)
{
    // A count of zero means no counted character has been passed yet (for example leading spaces),
    // and such records show at full alpha.
    if (k == 0 || n == 0)
        return alpha;
    const float count = static_cast<float>(n);
    const float start = static_cast<float>(k - 1) / count;
    if (colors._progress >= static_cast<float>(k) / count)
        return alpha;
    // Only with fading is the partial alpha computed; without it a character stays at 0 until it
    // is fully revealed. Example: n = 4, k = 2 gives start 0.25 and full alpha from progress 0.5
    // on, and progress 0.375 gives alpha * 4 * 0.125, which is half the alpha.
    if (colors._fade && colors._progress > start)
        return static_cast<uint32_t>(static_cast<float>(alpha) * count * (colors._progress - start));
    return 0;
}

} // namespace

void place_glyphs(std::vector<SLabelGlyph>& glyphs, const STransform& transform,
                  std::vector<SSpriteVertex>& vertices)
{
    // Cosine and sine are computed only for a non-zero angle, and this flag also picks turned or
    // plain corners further down.
    const bool turned = transform._angle != 0.0f;
    // Upright text at its own size goes on whole pixels: a glyph between two would be
    // filtered soft (a centred line often starts half a pixel in).
    const bool on_pixels = !turned && transform._factors == core::point(1.0f, 1.0f);
    const float radians = transform._angle * degrees_to_radians;
    const float cosine = turned ? std::cos(radians) : 1.0f;
    const float sine = turned ? std::sin(radians) : 0.0f;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        SLabelGlyph& glyph = glyphs[i];
        // _scaled keeps its previous value unless marked, so the first build after layout needs
        // the mark set. The same holds for _turned below, which is read only when the label is
        // turned.
        if (transform._scale_marked)
            glyph._scaled = core::rect(glyph._quad.left * transform._factors.x,
                                       glyph._quad.top * transform._factors.y,
                                       glyph._quad.right * transform._factors.x,
                                       glyph._quad.bottom * transform._factors.y);
        core::point scaled[4];
        corners(glyph._scaled, scaled);
        if (transform._turn_marked)
            for (int k = 0; k < 4; ++k)
                glyph._turned[k] = turn(scaled[k], cosine, sine);
        core::point shift;
        if (on_pixels) {
            // Only the first corner is rounded to the nearest pixel, and all four corners take the
            // same shift, so the glyph keeps its exact size. Example: a corner at x 10.5 moves to
            // 11 (shift 0.5), and one at 10.4 moves to 10 (shift -0.4).
            const core::point corner = transform._position + scaled[0];
            shift = core::point(std::floor(corner.x + 0.5f), std::floor(corner.y + 0.5f)) - corner;
        }
        for (int k = 0; k < 4; ++k) {
            const core::point p =
                transform._position + (turned ? glyph._turned[k] : scaled[k]) + shift;
            vertices[i * 4 + k].x = p.x;
            vertices[i * 4 + k].y = p.y;
        }
    }
}

void set_texture_coordinates(const std::vector<SLabelGlyph>& glyphs,
                             const core::point& texture_size,
                             std::vector<SSpriteVertex>& vertices)
{
    for (size_t i = 0; i < glyphs.size(); ++i) {
        core::point texels[4];
        corners(glyphs[i]._source, texels);
        for (int k = 0; k < 4; ++k) {
            // Divides texel corners by the texture size, giving coordinates from 0 to 1 across the
            // texture.
            vertices[i * 4 + k].u = texels[k].x / texture_size.x;
            vertices[i * 4 + k].v = texels[k].y / texture_size.y;
        }
    }
}

void color_glyphs(const std::vector<SLabelGlyph>& glyphs, const std::string& text,
                  const SGlyphColors& colors, std::vector<SSpriteVertex>& vertices)
{
    // The total comes from the whole text, while the revealed count comes from the records. A
    // character without a glyph therefore counts in the total but never advances the reveal.
    size_t total = 0;
    for (uint32_t i = 0, n = core::utf8_length(text); i < n; ++i)
        total += is_hidden_by_typing(core::utf8_at(text, i));

    const float t = std::clamp(colors._transparency, 0.0f, 1.0f);
    // With a shadow the records come in pairs, shadow first, so each step covers a pair and own is
    // the text record that stands for the character.
    const size_t step = colors._has_shadow ? 2 : 1;
    size_t revealed = 0;
    for (size_t first = 0; first < glyphs.size(); first += step) {
        const size_t own = first + step - 1;
        // A trailing record without its partner is left uncoloured.
        if (own >= glyphs.size())
            break;
        // The count rises before the pair is coloured, so the first counted character gets k = 1.
        revealed += is_hidden_by_typing(glyphs[own]._code);
        for (size_t i = first; i <= own; ++i) {
            uint32_t color = (colors._has_shadow && i == first) ? colors._shadow : colors._text;
            uint32_t alpha = core::argb_alpha(color);
            // A transparency t scales the alpha by 1 - t; for example t = 0.25 leaves about three
            // quarters of it.
            if (t > 0.0f)
                alpha = core::argb_alpha(core::scale_alpha(color, 1.0f - t));
            color = core::argb_with_alpha(
                color, std::min<uint32_t>(typed_alpha(alpha, revealed, total, colors), 255u));
            for (int k = 0; k < 4; ++k)
                vertices[i * 4 + k].color = color;
        }
    }
}

core::rect label_bounds(const core::point& position, const core::point& size, float angle,
                        bool fixed_box, int h_align, int v_align)
{
    core::rect bounds(position, size);
    if (!fixed_box) {
        // Alignment codes are distinct across both axes, so one rule serves both. Centre hangs the
        // box by half its extent, right or bottom by the whole extent, and anything else not at
        // all. Example: width 100 centred puts the left edge at x - 50.
        const auto hang = [](int align, float extent) {
            if (align == align_center)
                return -extent / 2.0f;
            return align == align_right || align == align_bottom ? -extent : 0.0f;
        };
        bounds += core::point(hang(h_align, size.x), hang(v_align, size.y));
    }
    if (angle == 0.0f)
        return bounds;
    const float radians = angle * degrees_to_radians;
    core::point points[4];
    corners(bounds, points);
    core::rect turned;
    for (int k = 0; k < 4; ++k) {
        // Corners turn about the anchor, not the box centre, matching place_glyphs, which adds the
        // turned offsets to the position.
        const core::point p = position + turn(points[k] - position, std::cos(radians), std::sin(radians));
        // The first corner seeds the result, so the union never includes a default rectangle.
        if (k == 0)
            turned = core::rect(p.x, p.y, p.x, p.y);
        else
            turned.Unite(core::rect(p.x, p.y, p.x, p.y));
    }
    return turned;
}

core::point to_label_space(const core::point& point, const core::point& position, float angle,
                           const core::point& factors)
{
    core::point d = point - position;
    if (angle != 0.0f) {
        // Turning by 360 - angle undoes the forward turn used by place_glyphs.
        const float radians = (360.0f - angle) * degrees_to_radians;
        d = turn(d, std::cos(radians), std::sin(radians));
    }
    // A zero factor skips the division and leaves that coordinate unscaled.
    if (factors.x != 0.0f)
        d.x /= factors.x;
    if (factors.y != 0.0f)
        d.y /= factors.y;
    return d;
}

int texel_alpha_at(ITexture* texture, const SLabelGlyph& glyph, const core::point& local)
{
    if (!texture)
        return 255;
    const core::rect& quad = glyph._quad;
    const core::rect& source = glyph._source;
    // Maps the point linearly from the quad onto the source rectangle. Example: quad left 0, width
    // 20, source left 100, width 10; a local x of 5 gives u = 102.5.
    const float u = source.left + source.GetWidth() * (local.x - quad.left) / quad.GetWidth();
    const float v = source.top + source.GetHeight() * (local.y - quad.top) / quad.GetHeight();
    if (!(u >= 0.0f && u < static_cast<float>(texture->GetWidth()) && v >= 0.0f &&
          v < static_cast<float>(texture->GetHeight())))
        return 255;
    const auto* pixel = static_cast<const uint8_t*>(
        texture->Lock(true, static_cast<int>(u), static_cast<int>(v), 1, 1));
    if (!pixel)
        return 255;
    // The fourth byte of the locked texel is read as its alpha.
    const int alpha = pixel[3];
    // Unlock runs only after a successful lock; the early returns above never lock.
    texture->Unlock();
    return alpha;
}

} // namespace ovra::label_impl
