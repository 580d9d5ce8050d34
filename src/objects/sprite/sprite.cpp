/*
 * CSprite draws one textured quad whose four vertices hold position, colour and texture
 * coordinates, and it can carry a hit outline and one bound animation. Most setters only record
 * what changed, in _dirty for the vertices and in _bounds_dirty for the box and outline.
 * RebuildVertices then brings the vertices up to date lazily, when GetQuad, OnRender or
 * RefreshBounds next needs them. The alpha each vertex should have is kept apart in _alphas, so
 * the object's transparency can be applied again on every colour refresh without losing the stored
 * value. Hit tests go from the cached bounds to the outline and then to the texel's own alpha.
 */
#include "objects/sprite.h"

#include "core/accessors.h"
#include "core/color.h"
#include "core/float_utils.h"
#include "kernel/graphics.h"
#include "objects/sprite_frame_animation.h"
#include "objects/sprite_geometry.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace ovra {

namespace {

// The two flip bits, which SetFlip compares and replaces as one field.
constexpr int kFlipBits = SPRITE_H_FLIP | SPRITE_V_FLIP;

// The ratio a / b, or 1 when b is not above 0.
float size_ratio_or_one(float a, float b) { return b > 0 ? a / b : 1.0f; }

} // namespace

CSprite::CSprite(const SSpriteDesc& desc, float x, float y, float width, float height,
                 float angle)
    : AGfxObject(x, y, 0, 0, 0, angle, nullptr)
{
    // The picture comes first, because the base size and hot spot below are derived from its
    // texture rect.
    CopyPicture(desc);
    if (!desc._frames.empty())
        CreateFrameAnimation(desc);
    // A width or height not above 0 takes the texture rect's own size, so 0 keeps the picture at
    // its natural size.
    SetBaseSize(width > 0 ? width : _texture_rect.GetWidth(),
                height > 0 ? height : _texture_rect.GetHeight(), true);
    // Keeps the hot spot at the same relative place at another size.
    ScaleHotSpot(width > 0 ? size_ratio_or_one(GetBaseSize().x, _texture_rect.GetWidth()) : 1.0f,
                 height > 0 ? size_ratio_or_one(GetBaseSize().y, _texture_rect.GetHeight()) : 1.0f);
    // The local rect is rebuilt only after the hot spot has been scaled, since the rect is
    // measured from the hot spot.
    ResetLocalRect();
    // The outline is given in texels and placed with the final size and hot spot.
    if (!desc._bound.empty())
        SetHitPolygon(desc._bound);
}

CSprite::CSprite(const core::ref_ptr<ITexture>& texture, const core::rect& source, float x,
                 float y, float width, float height, float angle)
    : AGfxObject(x, y, 0, 0, 0, angle, nullptr)
{
    // Fields other than the texture take the defaults of a static description.
    _quad = SStaticSpriteDesc()._quad;
    _quad._texture = texture;
    // One colour for all vertices, so ReadAlphas reads only vertex 0.
    _flags = SPRITE_SINGLE_COLOR;
    _texture_rect = source;
    // The texture's size, at least 1 by 1, is what texel coordinates are divided by to get u and
    // v.
    RefreshTextureSize();
    ReadAlphas();
    SetBaseSize(width > 0 ? width : source.GetWidth(), height > 0 ? height : source.GetHeight(),
                true);
    ResetLocalRect();
}

CSprite::CSprite(const core::ref_ptr<ITexture>& texture,
                 std::unique_ptr<AAnimation<CSprite>> animation, float x, float y, float width,
                 float height, float angle)
    : CSprite(texture, core::rect(), x, y, width, height, angle)
{
    // The animation is bound only once the sprite is whole, since binding may already change its
    // texture rect.
    BindAnimation(std::move(animation));
}

CSprite::CSprite(const CSprite& other)
    : AGfxObject(other), IAnimationBinder<CSprite>(other), _quad(other._quad),
      _flags(other._flags), _texture_size(other._texture_size),
      _texture_rect(other._texture_rect), _hot_spot(other._hot_spot), _alphas(other._alphas),
      _local_rect(other._local_rect), _scaled_rect(other._scaled_rect),
      _turned(other._turned), _bounds(other._bounds)
{
    // The hit polygon is owned, so the copy gets its own; the animation is cloned and bound to the
    // copy, never shared.
    if (other._hit_polygon)
        _hit_polygon = std::make_unique<SHitPolygon>(*other._hit_polygon);
    if (other._animation)
        BindAnimation(other._animation->Clone());
}

CSprite::~CSprite()
{
    // An animation may hand the sprite back its own picture as it goes: it goes while the
    // sprite is still whole.
    _animation.reset();
}

boost::shared_ptr<AGfxObject> CSprite::Clone()
{
    return boost::make_shared<CSprite>(*this);
}

void CSprite::CopyPicture(const SStaticSpriteDesc& desc)
{
    _quad = desc._quad;
    _flags = desc._flags;
    // Each side is floored at 1 because UpdateTextureCoordinates divides by it.
    _texture_size.Set(std::max(desc._texture_size.x, 1.0f), std::max(desc._texture_size.y, 1.0f));
    _texture_rect = desc._texture_rect;
    _hot_spot = desc._hot_spot;
    ReadAlphas();
}

// Captures vertex alpha into _alphas. In single-colour mode it stores one byte from vertex 0;
// otherwise byte i holds vertex i, so alphas 0x10, 0x20, 0x30, 0x40 pack to 0x40302010.
void CSprite::ReadAlphas()
{
    if (_flags & SPRITE_SINGLE_COLOR) {
        _alphas = core::argb_alpha(_quad._vertices[0].color);
        return;
    }
    _alphas = 0;
    for (int i = 0; i < 4; ++i)
        _alphas |= static_cast<uint32_t>(core::argb_alpha(_quad._vertices[i].color)) << (8 * i);
}

// Reads back the byte that ReadAlphas or the alpha setters stored; in single-colour mode every
// vertex gets the low byte.
uint8_t CSprite::StoredAlpha(int vertex) const
{
    if (_flags & SPRITE_SINGLE_COLOR)
        return static_cast<uint8_t>(_alphas & 0xFF);
    return static_cast<uint8_t>(_alphas >> (8 * vertex));
}

// Falls back to 1 by 1 without a texture and clamps each side to at least 1, so texel division
// never divides by zero.
void CSprite::RefreshTextureSize()
{
    if (_quad._texture)
        _texture_size.Set(static_cast<float>(std::max(_quad._texture->GetWidth(), 1)),
                          static_cast<float>(std::max(_quad._texture->GetHeight(), 1)));
    else
        _texture_size.Set(1, 1);
}

// The local rect puts the hot spot at the origin: base 100 by 50 with hot spot (20, 10) gives
// (-20, -10, 80, 40). RebuildVertices scales and turns it around that point.
void CSprite::ResetLocalRect()
{
    const core::point& base = GetBaseSize();
    _local_rect.Set(-_hot_spot.x, -_hot_spot.y, base.x - _hot_spot.x, base.y - _hot_spot.y);
}

// Zero coordinates are left as they are, so a hot spot on the top or left edge stays there at any
// size.
void CSprite::ScaleHotSpot(float width_ratio, float height_ratio)
{
    if (_hot_spot.x != 0)
        _hot_spot.x *= width_ratio;
    if (_hot_spot.y != 0)
        _hot_spot.y *= height_ratio;
}

// Only accumulates flags; the next RebuildVertices or RefreshBounds does the work and clears them.
void CSprite::Mark(int dirty, int bounds_dirty)
{
    _dirty |= dirty;
    _bounds_dirty |= bounds_dirty;
}

// Replaces picture, animation and outline while keeping the current base size, scaling the new hot
// spot from the new texture rect to that size. The old outline and animation are dropped first, so
// a description without frames or bound leaves none.
void CSprite::SetDescription(const SSpriteDesc& desc)
{
    _hit_polygon.reset();
    _animation.reset();
    CopyPicture(desc);
    const core::point& base = GetBaseSize();
    if (_texture_rect.GetWidth() > 0)
        ScaleHotSpot(base.x / _texture_rect.GetWidth(), 1.0f);
    if (_texture_rect.GetHeight() > 0)
        ScaleHotSpot(1.0f, base.y / _texture_rect.GetHeight());
    ResetLocalRect();
    if (!desc._frames.empty())
        CreateFrameAnimation(desc);
    if (!desc._bound.empty())
        SetHitPolygon(desc._bound);
    // Everything is rebuilt, since texture, colours, hot spot and outline may all have changed.
    Mark(DIRTY_ALL, BOUNDS_OUTLINE | BOUNDS_BOX);
}

void CSprite::SetTexture(const core::ref_ptr<ITexture>& texture)
{
    // Setting the same texture again does not mark the texture coordinates dirty.
    if (texture == _quad._texture)
        return;
    _quad._texture = texture;
    RefreshTextureSize();
    Mark(DIRTY_TEXTURE, 0);
}

// The rect is in texels; it becomes u and v only at the next rebuild.
void CSprite::SetTextureRect(const core::rect& texels)
{
    _texture_rect = texels;
    Mark(DIRTY_TEXTURE, 0);
}

void CSprite::SetFlip(int flip)
{
    // Only the flip bits are compared and replaced; other flags stay.
    if ((_flags & kFlipBits) == (flip & kFlipBits))
        return;
    _flags = (_flags & ~kFlipBits) | (flip & kFlipBits);
    // The outline is mirrored with the picture.
    Mark(DIRTY_TEXTURE, BOUNDS_OUTLINE);
}

// Puts the sprite back into single-colour mode, so any per-vertex alphas are replaced by the alpha
// of argb.
void CSprite::SetColor(uint32_t argb)
{
    _flags |= SPRITE_SINGLE_COLOR;
    for (SSpriteVertex& vertex : _quad._vertices)
        vertex.color = argb;
    _alphas = core::argb_alpha(argb);
    Mark(DIRTY_COLORS, 0);
}

uint32_t CSprite::GetColor() const
{
    // Vertex 0's RGB with the stored alpha, not the alpha after transparency that the vertex may
    // hold.
    return core::argb_with_alpha(_quad._vertices[0].color, StoredAlpha(0));
}

void CSprite::SetRGB(uint32_t rgb)
{
    // Changes only red, green and blue. In single-colour mode every vertex takes vertex 0's alpha;
    // otherwise each keeps its own.
    const bool single = (_flags & SPRITE_SINGLE_COLOR) != 0;
    const uint32_t first_alpha = core::argb_alpha(_quad._vertices[0].color);
    for (SSpriteVertex& vertex : _quad._vertices)
        vertex.color =
            core::argb_with_alpha(rgb, single ? first_alpha : core::argb_alpha(vertex.color));
}

void CSprite::SetAlpha(uint8_t alpha)
{
    // In per-vertex mode the byte is copied to all four: 0x80 becomes 0x80808080.
    _alphas = (_flags & SPRITE_SINGLE_COLOR) ? alpha : alpha * 0x01010101u;
    Mark(DIRTY_COLORS, 0);
}

void CSprite::SetVertexAlpha(int vertex, uint8_t alpha)
{
    // Vertex indices outside 0 to 3 are ignored.
    if (vertex < 0 || vertex > 3)
        return;
    // Example: stored alpha 0x40, then vertex 2 set to 0xFF, gives 0x40404040 and then 0x40FF4040.
    if (_flags & SPRITE_SINGLE_COLOR) {
        // Each vertex keeps the alpha it had before it got its own.
        _alphas = (_alphas & 0xFF) * 0x01010101u;
        _flags &= ~SPRITE_SINGLE_COLOR;
    }
    const int shift = 8 * vertex;
    _alphas = (_alphas & ~(0xFFu << shift)) | static_cast<uint32_t>(alpha) << shift;
    Mark(DIRTY_COLORS, 0);
}

// Returns the alpha as drawn, with transparency applied, refreshing the colours first if needed;
// out-of-range vertices give 0.
int CSprite::GetVertexAlpha(int vertex)
{
    if (vertex < 0 || vertex > 3)
        return 0;
    if (_dirty & DIRTY_COLORS)
        UpdateVertexColors();
    return core::argb_alpha(_quad._vertices[vertex].color);
}

// Moving the hot spot moves every corner, so scale, angle and position are all redone and both
// outline and box are marked.
void CSprite::SetHotSpot(const core::point& hot_spot)
{
    if (hot_spot == _hot_spot)
        return;
    _hot_spot = hot_spot;
    ResetLocalRect();
    Mark(DIRTY_SCALE | DIRTY_ANGLE | DIRTY_POSITION, BOUNDS_OUTLINE | BOUNDS_BOX);
}

// Fits the sprite to a screen rect. An inverted rect is ignored, the hot spot keeps its relative
// place at the new base size, and the position is set to the rect's top-left corner.
void CSprite::SetScreenRect(const core::rect& screen, float angle)
{
    if (screen.right < screen.left || screen.bottom < screen.top)
        return;
    const core::point& base = GetBaseSize();
    // A base 50 wide shown 100 wide doubles a hot spot x of 10 to 20.
    ScaleHotSpot(size_ratio_or_one(screen.GetWidth(), base.x),
                 size_ratio_or_one(screen.GetHeight(), base.y));
    SetBaseSize(screen.GetWidth(), screen.GetHeight(), true);
    SetAngle(angle);
    SetPosition(screen.left, screen.top);
    ResetLocalRect();
    Mark(DIRTY_SCALE | DIRTY_ANGLE | DIRTY_POSITION, BOUNDS_OUTLINE | BOUNDS_BOX);
}

void CSprite::OnPositionChanged() { Mark(DIRTY_POSITION, 4 | BOUNDS_BOX); }
void CSprite::OnPositionChangedAsWhole() { Mark(DIRTY_POSITION, 4 | BOUNDS_BOX); }
// Transparency touches only colours, so neither box nor outline is marked.
void CSprite::OnTransparencyChanged() { Mark(DIRTY_COLORS, 0); }
void CSprite::OnScaleChanged() { Mark(DIRTY_SCALE, 1 | BOUNDS_BOX); }
void CSprite::OnAngleChanged() { Mark(DIRTY_ANGLE, 2 | BOUNDS_BOX); }

void CSprite::UpdateVertexColors()
{
    const float t = std::clamp(GetTransparency(), 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        const uint8_t stored = StoredAlpha(i);
        const int alpha =
            t <= 0 ? stored : std::min(255, core::round(stored * (1.0f - t) + 0.5f));
        _quad._vertices[i].color = core::argb_with_alpha(_quad._vertices[i].color, alpha);
    }
    _dirty &= ~DIRTY_COLORS;
}

// Maps the texture rect's corners, clockwise from top-left, to u and v by dividing by the texture
// size, so a rect left of 32 on a 128-wide texture gives u 0.25. Flipping swaps coordinates
// between mirrored corners rather than moving vertices.
void CSprite::UpdateTextureCoordinates()
{
    const core::rect& r = _texture_rect;
    const std::array<core::point, 4> texels{core::point(r.left, r.top), core::point(r.right, r.top),
                                            core::point(r.right, r.bottom),
                                            core::point(r.left, r.bottom)};
    SSpriteVertex* v = _quad._vertices;
    for (int i = 0; i < 4; ++i) {
        v[i].u = texels[i].x / _texture_size.x;
        v[i].v = texels[i].y / _texture_size.y;
    }
    if (_flags & SPRITE_H_FLIP) {
        std::swap(v[0].u, v[1].u);
        std::swap(v[3].u, v[2].u);
    }
    if (_flags & SPRITE_V_FLIP) {
        std::swap(v[0].u, v[3].u);
        std::swap(v[0].v, v[3].v);
        std::swap(v[1].u, v[2].u);
        std::swap(v[1].v, v[2].v);
    }
}

// Updates each dirty part in order: colours, scaled rect, turned corners, screen positions, then
// texture coordinates, and finally clears all flags. _scaled_rect is kept across calls and _turned
// is recomputed only when scale or angle changed, so a pure move just adds the new position.
void CSprite::RebuildVertices()
{
    if (_dirty & DIRTY_COLORS)
        UpdateVertexColors();
    const core::point& scale = GetScale();
    const float angle = GetAngle();
    if (_dirty & DIRTY_SCALE) {
        _scaled_rect = _local_rect;
        // With both scale components 0, the unscaled local rect is used.
        if (scale.x != 0 || scale.y != 0) {
            const core::point factor = scale_factors(scale);
            _scaled_rect.Set(_local_rect.left * factor.x, _local_rect.top * factor.y,
                             _local_rect.right * factor.x, _local_rect.bottom * factor.y);
        }
    }
    const std::array<core::point, 4> corners{
        core::point(_scaled_rect.left, _scaled_rect.top),
        core::point(_scaled_rect.right, _scaled_rect.top),
        core::point(_scaled_rect.right, _scaled_rect.bottom),
        core::point(_scaled_rect.left, _scaled_rect.bottom)};
    // Without an angle the corners are used as they are and the rotation is skipped.
    if ((_dirty & (DIRTY_SCALE | DIRTY_ANGLE)) && angle != 0) {
        const turn rotation(angle);
        for (int i = 0; i < 4; ++i)
            _turned[i] = rotation.Apply(corners[i]);
    }
    if (_dirty & (DIRTY_SCALE | DIRTY_ANGLE | DIRTY_POSITION)) {
        const core::point& position = GetPosition();
        for (int i = 0; i < 4; ++i) {
            const core::point corner = position + (angle != 0 ? _turned[i] : corners[i]);
            _quad._vertices[i].x = corner.x;
            _quad._vertices[i].y = corner.y;
        }
    }
    if (_dirty & DIRTY_TEXTURE)
        UpdateTextureCoordinates();
    _dirty = 0;
}

const SSpriteQuad& CSprite::GetQuad()
{
    // Rebuilds before handing out the quad so callers never see stale vertices.
    if (_dirty)
        RebuildVertices();
    return _quad;
}

void CSprite::OnRender()
{
    if (_dirty)
        RebuildVertices();
    // Without a valid graphics kernel nothing is drawn, but the quad is still brought up to date.
    if (kernel::graphics.IsValid())
        kernel::graphics->DrawQuad(_quad);
}

// The outline is placed first when marked; the box is recomputed only when BOUNDS_BOX is set, and
// then from the rebuilt screen vertices.
void CSprite::RefreshBounds()
{
    if (_hit_polygon && (_bounds_dirty & BOUNDS_OUTLINE))
        PlaceHitPolygon();
    if (!(_bounds_dirty & BOUNDS_BOX)) {
        _bounds_dirty = 0;
        return;
    }
    if (_dirty)
        RebuildVertices();
    const SSpriteVertex* v = _quad._vertices;
    // A turned quad needs the union of all four corners; unturned, corners 0 and 2 are opposite
    // and span the box.
    if (GetAngle() != 0) {
        _bounds.Set(v[0].x, v[0].y, v[0].x, v[0].y);
        for (int i = 1; i < 4; ++i)
            _bounds.Unite(core::rect(v[i].x, v[i].y, v[i].x, v[i].y));
    } else {
        _bounds.Set(v[0].x, v[0].y, v[2].x, v[2].y);
    }
    _bounds_dirty = 0;
}

const core::rect& CSprite::GetBounds()
{
    RefreshBounds();
    return _bounds;
}

// An empty optional removes the outline. Otherwise the texel points are copied into a new or
// existing polygon and placed at once, so the outline flag can be cleared.
void CSprite::SetHitPolygon(const std::optional<std::vector<core::point>>& texels)
{
    if (!texels) {
        _hit_polygon.reset();
        return;
    }
    if (!_hit_polygon)
        _hit_polygon = std::make_unique<SHitPolygon>();
    _hit_polygon->_points = *texels;
    PlaceHitPolygon();
    _bounds_dirty &= ~BOUNDS_OUTLINE;
}

// Gives the polygon the chain from texels to screen: texel-to-local scale, hot spot as origin,
// shown size over base size, angle, position and flips. A texture rect 32 wide with base 64 and
// size 128 gives texel-to-local 2 and scale 2.
void CSprite::PlaceHitPolygon()
{
    const core::point& base = GetBaseSize();
    const core::point& size = GetSize();
    SHitPolygon::SPlacement placement;
    placement._picture_size = _texture_rect.GetSize();
    placement._texel_to_local.Set(size_ratio_or_one(base.x, _texture_rect.GetWidth()),
                                  size_ratio_or_one(base.y, _texture_rect.GetHeight()));
    placement._origin = _hot_spot;
    placement._scale.Set(size_ratio_or_one(size.x, base.x), size_ratio_or_one(size.y, base.y));
    placement._angle = GetAngle();
    placement._offset = GetPosition();
    placement._flip_x = (_flags & SPRITE_H_FLIP) != 0;
    placement._flip_y = (_flags & SPRITE_V_FLIP) != 0;
    _hit_polygon->Place(placement);
}

// Tests cheapest first: box, then outline, then texel alpha. A threshold above 255 can never be
// reached by an alpha byte, so it misses; one at or below 0 skips the texel read.
bool CSprite::HitTest(float x, float y, int threshold)
{
    if (threshold > 255)
        return false;
    RefreshBounds();
    if (!_bounds.Contains(core::point(x, y)))
        return false;
    if (_hit_polygon && !_hit_polygon->Contains(x, y))
        return false;
    if (threshold <= 0)
        return true;
    return TexelAlphaHit(x, y, threshold);
}

// Undoes the sprite's transform step by step: subtract the position, turn back by the angle,
// divide by the scale, add the hot spot, mirror for flips, then map the base size onto the texture
// rect to get texel u and v.
bool CSprite::TexelAlphaHit(float x, float y, int threshold) const
{
    // The point in unscaled sprite units from the picture's top-left corner.
    core::point d = core::point(x, y) - GetPosition();
    if (GetAngle() != 0)
        d = turn(360.0f - GetAngle()).Apply(d);
    const core::point factor = scale_factors(GetScale());
    d.x /= factor.x;
    d.y /= factor.y;
    d += _hot_spot;
    // A flipped picture shows the mirrored texel.
    const core::point base(GetSize().x / factor.x, GetSize().y / factor.y);
    if (_flags & SPRITE_H_FLIP)
        d.x = base.x - d.x;
    if (_flags & SPRITE_V_FLIP)
        d.y = base.y - d.y;
    const float u = _texture_rect.left + _texture_rect.GetWidth() * d.x / base.x;
    const float v = _texture_rect.top + _texture_rect.GetHeight() * d.y / base.y;

    ITexture* texture = _quad._texture.get();
    // Without a readable texel the bounds and the outline decide.
    if (!texture || !std::isfinite(u) || !std::isfinite(v) || u < 0 || v < 0 ||
        u >= texture->GetWidth() || v >= texture->GetHeight())
        return true;
    // The texture is locked for reading only for this one texel; a failed lock counts as a hit.
    const auto* pixels = static_cast<const uint32_t*>(texture->Lock(true, 0, 0, 0, 0));
    if (!pixels)
        return true;
    const uint32_t texel =
        pixels[static_cast<size_t>(v) * static_cast<size_t>(texture->GetWidth()) +
               static_cast<size_t>(u)];
    texture->Unlock();
    return static_cast<int>(core::argb_alpha(texel)) >= threshold;
}

void CSprite::BindAnimation(std::unique_ptr<AAnimation<CSprite>> animation)
{
    // The old animation is released before the new one is bound, so its teardown, such as
    // restoring a picture, happens first.
    _animation.reset();
    // An animation drives one sprite: one already bound elsewhere is copied, or it would keep
    // changing the sprite it came from.
    if (animation && animation->GetObject())
        animation = animation->Clone();
    _animation = std::move(animation);
    if (_animation)
        _animation->Bind(this);
}

void CSprite::CreateFrameAnimation(const SSpriteDesc& desc)
{
    BindAnimation(std::make_unique<CSpriteFrameAnimation>(desc));
}

void CSprite::StartAnimation()
{
    if (_animation)
        _animation->Start();
}

bool CSprite::IsAnimationPlaying() const
{
    // A paused animation counts as not playing.
    return _animation && _animation->IsPlaying() && !_animation->IsPaused();
}

bool CSprite::IsAnimating() { return IsAnimationPlaying(); }

void CSprite::SetAnimationMode(int mode)
{
    if (_animation)
        _animation->SetMode(mode);
}

int CSprite::GetAnimationMode() const { return _animation ? _animation->GetMode() : 0; }

void CSprite::StopAnimation()
{
    // Stop is sent only to an animation that is playing.
    if (_animation && _animation->IsPlaying())
        _animation->Stop();
}

// Resets the animation clock and rewinds to the start frame without starting playback.
void CSprite::OnRestart()
{
    if (!_animation)
        return;
    _animation->ResetTime();
    _animation->Rewind();
}

void CSprite::OnUpdate(float dt)
{
    // The animation advances with the object's update; without one, nothing happens.
    if (_animation)
        _animation->Update(dt);
}

} // namespace ovra
