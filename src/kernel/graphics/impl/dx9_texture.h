#pragma once

#include "core/object_chain.h"
#include "core/referrable.h"
#include "kernel/graphics/impl/gl_framebuffer.h"
#include "kernel/graphics/impl/gl_texture.h"
#include "kernel/texture.h"

#include <memory>
#include <string>

namespace ovra::kernel_impl {

// A texture of the device without a count of its own: references go to its owner.
class CDx9IncTexture : public ITexture {
public:
    CDx9IncTexture(core::IReferrable* owner, std::string name, std::unique_ptr<CGlTexture> texture,
                   core::ipoint image_size);

    int AddRef() override { return _owner ? _owner->AddRef() : 0; }
    int Release() override { return _owner ? _owner->Release() : 0; }

    const std::string& GetName() const override { return _name; }
    bool IsGray() const override { return _gray; }
    const core::ipoint& GetSize() const override { return _size; }
    int GetWidth() const override { return _size.x; }
    int GetHeight() const override { return _size.y; }
    const core::ipoint& GetImageSize() const override { return _image_size; }
    int GetImageWidth() const override { return _image_size.x; }
    int GetImageHeight() const override { return _image_size.y; }
    void* Lock(bool read_only, int x, int y, int width, int height) override;
    void Unlock() override;

    void SetName(const std::string& name) { _name = name; }
    void SetGray(bool gray) { _gray = gray; }
    CGlTexture* GetGlTexture() const { return _texture.get(); }
    // Takes a new GL texture (null drops it); the size follows it.
    void Attach(std::unique_ptr<CGlTexture> texture);
    void SetImageSize(core::ipoint size) { _image_size = size; }
    // Pictures drawn into this framebuffer are read back before a lock.
    void SetFramebuffer(const CGlFramebuffer* framebuffer) { _framebuffer = framebuffer; }

private:
    std::string _name;
    std::unique_ptr<CGlTexture> _texture;
    core::ipoint _size;
    core::ipoint _image_size;
    bool _gray = false;
    core::IReferrable* _owner = nullptr;
    const CGlFramebuffer* _framebuffer = nullptr;
    bool _write_locked = false;
};

// A texture made by the device.
class CDx9Texture final : public CDx9IncTexture,
                          public core::object_chain<CDx9Texture>,
                          public core::referrable {
public:
    CDx9Texture(std::string name, std::unique_ptr<CGlTexture> texture, core::ipoint image_size)
        : CDx9IncTexture(this, std::move(name), std::move(texture), image_size)
    {
    }
    OVRA_REFERRABLE_IMPL
};

// A texture that scenes draw into.
class CDx9Target final : public ITarget,
                         public core::object_chain<CDx9Target>,
                         public core::referrable {
public:
    CDx9Target(std::unique_ptr<CGlTexture> texture, core::ipoint image_size, bool depth,
               bool alpha);
    OVRA_REFERRABLE_IMPL

    core::ref_ptr<ITexture> GetTexture() override { return core::ref_ptr<ITexture>(&_texture); }

    CDx9IncTexture& GetTexturePart() { return _texture; }
    const CGlFramebuffer* GetFramebuffer() const { return _framebuffer.get(); }
    bool HasDepth() const { return _has_depth; }
    bool HasAlpha() const { return _alpha; }
    // Drops the GL objects (device loss and shut-down).
    void ReleaseDeviceObjects();
    // Makes new GL objects of the size it had; false when the framebuffer is unusable.
    bool Rebuild();

private:
    void AttachFramebuffer();

    CDx9IncTexture _texture;
    std::unique_ptr<CGlFramebuffer> _framebuffer;
    core::ipoint _device_size;
    bool _has_depth = false;
    bool _alpha = false;
};

} // namespace ovra::kernel_impl
