#pragma once

#include "irr/ovra_driver_type.h"
#include "kernel/graphics3d.h"
#include "kernel/texture.h"

#include "irr/irrlicht_api.h"

namespace irr::video {

// A library texture whose pixels live in an engine texture (32-bit ARGB, rows of width x 4
// bytes). Locks go to the engine texture.
class CEngineTextureBase : public ITexture, public ovra::ITextureWrapper {
public:
    ovra::core::ref_ptr<ovra::ITexture> GetTexture() const override { return _texture; }

    void* lock(E_TEXTURE_LOCK_MODE mode, u32 mipmapLevel) override;
    void unlock() override;
    const core::dimension2d<u32>& getOriginalSize() const override { return _image_size; }
    const core::dimension2d<u32>& getSize() const override { return _size; }
    E_DRIVER_TYPE getDriverType() const override { return EDT_OVRA; }
    ECOLOR_FORMAT getColorFormat() const override { return ECF_A8R8G8B8; }
    u32 getPitch() const override { return _size.Width * 4; }
    void regenerateMipMapLevels(void*) override {}
    bool isRenderTarget() const override { return false; }

    void Rename(const io::path& name) { NamedPath.setPath(name); }

protected:
    explicit CEngineTextureBase(const io::path& name) : ITexture(name) {}
    // Takes the engine texture and its sizes.
    void Attach(ovra::core::ref_ptr<ovra::ITexture> texture);

    ovra::core::ref_ptr<ovra::ITexture> _texture;
    core::dimension2d<u32> _size;
    core::dimension2d<u32> _image_size;
};

} // namespace irr::video
