#pragma once

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "kernel/sprite_types.h"
#include "kernel/texture.h"
#include "objects/animation.h"
#include "objects/gfx_object.h"
#include "objects/hit_polygon.h"
#include "resources/sprite_desc.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ovra {

// A textured quad: one rectangle of a texture around a hot spot, turned, scaled, coloured per
// vertex, optionally flipped, animated and hit-tested by alpha and outline. Vertices are
// rebuilt lazily at the next draw or bounds query.
class CSprite : public AGfxObject, public IAnimationBinder<CSprite> {
public:
    // Width or height 0 or less takes the source rectangle's.
    CSprite(const SSpriteDesc& desc, float x, float y, float width = 0, float height = 0,
            float angle = 0);
    CSprite(const core::ref_ptr<ITexture>& texture, const core::rect& source, float x, float y,
            float width = 0, float height = 0, float angle = 0);
    CSprite(const core::ref_ptr<ITexture>& texture,
            std::unique_ptr<AAnimation<CSprite>> animation, float x, float y, float width = 0,
            float height = 0, float angle = 0);
    CSprite(const CSprite& other);
    CSprite& operator=(const CSprite&) = delete;
    ~CSprite() override;

    std::unique_ptr<AAnimation<CSprite>>& GetAnimationSlot() override { return _animation; }
    bool IsAnimating() override;
    boost::shared_ptr<AGfxObject> Clone() override;

    // Replaces the picture, keeping position, size and angle.
    void SetDescription(const SSpriteDesc& desc);
    void SetTexture(const core::ref_ptr<ITexture>& texture);
    void SetTextureRect(const core::rect& texels);
    void SetFlip(int flip); // ESpriteFlags H and V bits
    void SetColor(uint32_t argb);
    // The registered render state the quad is drawn with; 0 keeps whatever state is current.
    void SetRenderState(int state) { _quad._render_state = state; }
    // The colour the sprite was given: its first vertex's, with the alpha before transparency.
    uint32_t GetColor() const;
    void SetRGB(uint32_t rgb);
    void SetAlpha(uint8_t alpha);
    void SetVertexAlpha(int vertex, uint8_t alpha);
    // The drawn alpha of a vertex, transparency included.
    int GetVertexAlpha(int vertex);
    void SetHotSpot(const core::point& hot_spot);
    // Places the sprite on a screen rectangle; an inverted rectangle changes nothing.
    void SetScreenRect(const core::rect& screen, float angle);
    // No value removes the outline; an empty list leaves no point inside.
    void SetHitPolygon(const std::optional<std::vector<core::point>>& texels);
    // threshold 0..255; 0 checks only bounds and outline.
    bool HitTest(float x, float y, int threshold);
    const core::rect& GetBounds();
    // Brings the bounding rectangle up to date now.
    void UpdateBounds() { GetBounds(); }
    core::ref_ptr<ITexture> GetTexture() const { return _quad._texture; }
    const core::point& GetHotSpot() const { return _hot_spot; }
    const core::rect& GetTextureRect() const { return _texture_rect; }
    int GetFlip() const { return _flags & (SPRITE_H_FLIP | SPRITE_V_FLIP); }
    // The quad as it is drawn.
    const SSpriteQuad& GetQuad();

    // Takes the animation and binds it to this sprite; null removes the current one.
    void BindAnimation(std::unique_ptr<AAnimation<CSprite>> animation);
    void CreateFrameAnimation(const SSpriteDesc& desc);
    AAnimation<CSprite>* GetAnimation() const { return _animation.get(); }
    void StartAnimation();
    bool IsAnimationPlaying() const;
    void SetAnimationMode(int mode);
    int GetAnimationMode() const;
    void StopAnimation();

protected:
    void OnPositionChanged() override;
    void OnPositionChangedAsWhole() override;
    void OnTransparencyChanged() override;
    void OnScaleChanged() override;
    void OnAngleChanged() override;
    void OnRestart() override;
    void OnUpdate(float dt) override;
    void OnRender() override;

private:
    // What RebuildVertices refreshes.
    enum EDirty : int {
        DIRTY_SCALE = 1,
        DIRTY_ANGLE = 2,
        DIRTY_POSITION = 4,
        DIRTY_TEXTURE = 8,
        DIRTY_COLORS = 0x10,
        DIRTY_ALL = 0xFFFF,
    };
    // Bits of _bounds_dirty: 1, 2 and 4 move the outline, 8 the bounding box.
    enum EBoundsDirty : int { BOUNDS_OUTLINE = 7, BOUNDS_BOX = 8 };

    void CopyPicture(const SStaticSpriteDesc& desc);
    void ReadAlphas();
    void RefreshTextureSize();
    void ResetLocalRect();
    void ScaleHotSpot(float width_ratio, float height_ratio);
    void Mark(int dirty, int bounds_dirty);
    void RebuildVertices();
    void UpdateVertexColors();
    void UpdateTextureCoordinates();
    void RefreshBounds();
    void PlaceHitPolygon();
    uint8_t StoredAlpha(int vertex) const;
    bool TexelAlphaHit(float x, float y, int threshold) const;

    SSpriteQuad _quad;
    int _flags = 0;
    core::point _texture_size{1, 1};
    core::rect _texture_rect;
    core::point _hot_spot;
    uint32_t _alphas = 0xFF;
    int _dirty = DIRTY_ALL;
    core::rect _local_rect;
    core::rect _scaled_rect;
    std::array<core::point, 4> _turned;
    std::unique_ptr<AAnimation<CSprite>> _animation;
    core::rect _bounds;
    std::unique_ptr<SHitPolygon> _hit_polygon;
    int _bounds_dirty = DIRTY_ALL;
};

} // namespace ovra
