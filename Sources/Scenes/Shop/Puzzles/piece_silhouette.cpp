/*
 * Builds a flat single-colour copy of a sprite. LockedTexels keeps a texture locked for the length
 * of a scope. MakeSilhouette reads the sprite's texels through one lock and, through another,
 * writes either the colour or a clear texel into a new texture of the same size.
 */
#include "Scenes/Shop/Puzzles/piece_silhouette.h"

#include "core/accessors.h"
#include "kernel/graphics.h"
#include "kernel/texture.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>

namespace {

// The texels of a texture while it is locked.
class LockedTexels {
public:
    // A failed lock leaves get() null, and the destructor then skips Unlock.
    LockedTexels(ovra::ITexture& texture, bool read_only)
        : _texture(texture), _texels(static_cast<uint32_t*>(texture.Lock(read_only, 0, 0, 0, 0)))
    {
    }
    ~LockedTexels()
    {
        if (_texels)
            _texture.Unlock();
    }
    // Not copyable, so each lock is released exactly once.
    LockedTexels(const LockedTexels&) = delete;
    LockedTexels& operator=(const LockedTexels&) = delete;

    uint32_t* get() const { return _texels; }

private:
    ovra::ITexture& _texture;
    uint32_t* _texels;
};

constexpr uint32_t kAlphaThreshold = 3;

} // namespace

boost::shared_ptr<ovra::CSprite> MakeSilhouette(const ovra::CSprite& sprite, uint32_t argb)
{
    auto copy = boost::make_shared<ovra::CSprite>(sprite);
    copy->RemoveAllEffects();
    const ovra::core::ref_ptr<ovra::ITexture> source = sprite.GetTexture();
    ovra::core::ref_ptr<ovra::ITexture> made;
    // Without a source texture or a valid graphics device nothing is made, and the copy ends up
    // hidden.
    if (source && ovra::kernel::graphics.IsValid())
        made = ovra::kernel::graphics->CreateTexture(source->GetWidth(), source->GetHeight());
    bool drawn = false;
    if (made) {
        const LockedTexels from(*source, true);
        const LockedTexels to(*made, false);
        if (from.get() && to.get()) {
            // Both are rows of the same width: one texel is 32 bits, alpha on top.
            const size_t count = static_cast<size_t>(source->GetWidth()) *
                                 static_cast<size_t>(source->GetHeight());
            for (size_t i = 0; i < count; ++i)
                to.get()[i] = (from.get()[i] >> 24) < kAlphaThreshold ? 0u : argb;
            drawn = true;
        }
    }
    // Both locks were released at the end of the block above, before the copy takes the new
    // texture.
    if (drawn)
        copy->SetTexture(made);
    else
        copy->SetVisible(false);
    return copy;
}
