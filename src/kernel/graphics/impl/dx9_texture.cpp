/*
 * Wraps a GL texture as a device texture that counts references on an owner and lends its pixels
 * through Lock and Unlock. A target builds one over its own texture, owns the framebuffer drawn
 * into it, and lends that framebuffer to the texture so a lock reads drawn pictures back first.
 */
#include "kernel/graphics/impl/dx9_texture.h"

namespace ovra::kernel_impl {

CDx9IncTexture::CDx9IncTexture(core::IReferrable* owner, std::string name,
                               std::unique_ptr<CGlTexture> texture, core::ipoint image_size)
    : _name(std::move(name)), _owner(owner)
{
    Attach(std::move(texture));
    // A zero image size means the whole texture.
    _image_size = image_size == core::ipoint{} ? _size : image_size;
}

void CDx9IncTexture::Attach(std::unique_ptr<CGlTexture> texture)
{
    _texture = std::move(texture);
    _size = _texture ? core::ipoint{_texture->GetWidth(), _texture->GetHeight()} : core::ipoint{};
    _write_locked = false;
}

void* CDx9IncTexture::Lock(bool read_only, int x, int y, int width, int height)
{
    // Write locks are refused for named textures.
    if (!read_only && !_name.empty())
        return nullptr;
    if (!_texture || !_texture->IsLockable())
        return nullptr;
    // A width or height below one locks the whole texture.
    if (width < 1 || height < 1) {
        x = y = 0;
        width = _size.x;
        height = _size.y;
    }
    if (x < 0 || y < 0 || width > _size.x - x || height > _size.y - y)
        return nullptr;
    if (_framebuffer)
        _framebuffer->ReadInto(*_texture);
    _write_locked = !read_only;
    // Four bytes a pixel, rows of the full width: x 2, y 3 in a texture 10 wide starts at
    // (3·10+2)·4 = 128 bytes.
    const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(_size.x) +
                           static_cast<size_t>(x)) * 4;
    return _texture->Pixels().data() + offset;
}

void CDx9IncTexture::Unlock()
{
    // Only a write lock sends the pixels back to GL.
    if (_texture && _write_locked)
        _texture->Upload();
    _write_locked = false;
}

CDx9Target::CDx9Target(std::unique_ptr<CGlTexture> texture, core::ipoint image_size, bool depth,
                       bool alpha)
    : _texture(this, std::string(), std::move(texture), image_size), _has_depth(depth),
      _alpha(alpha)
{
    _device_size = _texture.GetSize();
    AttachFramebuffer();
}

void CDx9Target::AttachFramebuffer()
{
    _framebuffer.reset();
    if (CGlTexture* texture = _texture.GetGlTexture())
        _framebuffer = std::make_unique<CGlFramebuffer>(*texture, _has_depth);
    _texture.SetFramebuffer(_framebuffer.get());
}

void CDx9Target::ReleaseDeviceObjects()
{
    // The texture forgets the framebuffer before it is destroyed, and the framebuffer goes before
    // the texture it was built over.
    _texture.SetFramebuffer(nullptr);
    _framebuffer.reset();
    _texture.Attach(nullptr);
}

bool CDx9Target::Rebuild()
{
    _texture.Attach(std::make_unique<CGlTexture>(_device_size.x, _device_size.y, 1,
                                                 _alpha ? StoredFormat::argb8
                                                        : StoredFormat::xrgb8));
    _texture.SetImageSize(_texture.GetSize());
    AttachFramebuffer();
    return _framebuffer->IsComplete();
}

} // namespace ovra::kernel_impl
