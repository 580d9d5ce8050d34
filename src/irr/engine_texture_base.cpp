/*
 * Maps the library's texture lock and unlock onto the attached engine texture, and copies that
 * texture's size on Attach.
 */
#include "irr/engine_texture_base.h"

#include <utility>

namespace irr::video {

void* CEngineTextureBase::lock(E_TEXTURE_LOCK_MODE mode, u32 mipmapLevel)
{
    // The engine texture has one level only.
    if (!_texture || mipmapLevel != 0)
        return nullptr;
    return _texture->Lock(mode == ETLM_READ_ONLY, 0, 0, 0, 0);
}

void CEngineTextureBase::unlock()
{
    if (_texture)
        _texture->Unlock();
}

void CEngineTextureBase::Attach(ovra::core::ref_ptr<ovra::ITexture> texture)
{
    _texture = std::move(texture);
    // A null texture leaves the earlier sizes as they were.
    if (!_texture)
        return;
    _size.set(static_cast<u32>(_texture->GetWidth()), static_cast<u32>(_texture->GetHeight()));
}

} // namespace irr::video
