/*
 * Keeps the driver's texture list and the calls that find, load, create, rename and remove
 * textures. Loading checks the list by name first, then opens the file, decodes an image and makes
 * an engine texture through AddLoadedTexture, which appends it to _textures. The list holds one
 * reference to each texture and drops it when the texture is removed. Lookups by pointer only
 * accept textures found in the list.
 */
#include "irr/ovra_driver.h"

#include "irr/ovra_texture.h"

#include <algorithm>

namespace irr::video {

CEngineTextureBase* COvraDriver::FindOwnTexture(const ITexture* texture) const
{
    // Matches by pointer, so a texture that is not in the list is never renamed or removed.
    for (CEngineTextureBase* own : _textures)
        if (own == texture)
            return own;
    return nullptr;
}

ITexture* COvraDriver::findTexture(const io::path& filename)
{
    const io::SNamedPath wanted(filename);
    // Compares the internal names io::SNamedPath derives, so the wanted path goes through the same
    // conversion as the stored names.
    for (ITexture* texture : _textures)
        if (texture->getName().getInternalName() == wanted.getInternalName())
            return texture;
    return nullptr;
}

ITexture* COvraDriver::getTexture(const io::path& filename)
{
    if (ITexture* known = findTexture(filename))
        return known;
    // Without a file system, opening fails and is reported the same way as a missing file.
    io::IReadFile* file = _file_system ? _file_system->createAndOpenFile(filename) : nullptr;
    if (!file) {
        if (_logger)
            _logger->log("Could not open the texture file", filename.c_str(), ELL_WARNING);
        return nullptr;
    }
    ITexture* texture = getTexture(file);
    // The texture does not need the file once it is loaded, so the reference from
    // createAndOpenFile is released here.
    file->drop();
    return texture;
}

ITexture* COvraDriver::getTexture(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    // Checked again by the file's own name, so a texture can also be found when this overload is
    // called directly with an open file.
    if (ITexture* known = findTexture(file->getFileName()))
        return known;
    IImage* image = createImageFromFile(file);
    if (!image) {
        if (_logger)
            _logger->log("Could not load the texture", file->getFileName().c_str(), ELL_WARNING);
        return nullptr;
    }
    ITexture* texture = AddLoadedTexture(image, file->getFileName());
    // The texture is built from the image, so the image's reference can be dropped afterwards.
    image->drop();
    return texture;
}

ITexture* COvraDriver::getTextureByIndex(u32 index)
{
    // An index past the end gives null.
    return index < _textures.size() ? _textures[index] : nullptr;
}

void COvraDriver::renameTexture(ITexture* texture, const io::path& newName)
{
    if (CEngineTextureBase* own = FindOwnTexture(texture))
        own->Rename(newName);
}

ITexture* COvraDriver::addTexture(const core::dimension2d<u32>& size, const io::path& name,
                                  ECOLOR_FORMAT format)
{
    // An empty name or a zero side gives null, and no texture is added.
    if (name.size() == 0 || size.Width == 0 || size.Height == 0)
        return nullptr;
    IImage* image = createImage(format, size);
    if (!image)
        return nullptr;
    ITexture* texture = AddLoadedTexture(image, name);
    image->drop();
    return texture;
}

ITexture* COvraDriver::addTexture(const io::path& name, IImage* image, void*)
{
    if (name.size() == 0 || !image)
        return nullptr;
    // The caller keeps its reference to the image, because this overload does not drop it.
    return AddLoadedTexture(image, name);
}

ITexture* COvraDriver::AddLoadedTexture(IImage* image, const io::path& name)
{
    CEngineTextureBase* texture = createDeviceDependentTexture(image, name);
    // The list keeps the reference from new, and the pointer is returned without a further grab.
    _textures.push_back(texture);
    return texture;
}

CEngineTextureBase* COvraDriver::createDeviceDependentTexture(IImage* image, const io::path& name)
{
    // Mip maps are requested only when the creation flag asks for them.
    return new COvraTexture(image, name, getTextureCreationFlag(ETCF_CREATE_MIP_MAPS), _graphics,
                            _logger);
}

void COvraDriver::removeTexture(ITexture* texture)
{
    CEngineTextureBase* own = FindOwnTexture(texture);
    if (!own)
        return;
    // The find cannot miss, because FindOwnTexture just found own in the same list.
    _textures.erase(std::find(_textures.begin(), _textures.end(), own));
    own->drop();
}

void COvraDriver::removeAllTextures()
{
    // The current textures point into the list.
    std::fill(std::begin(_current_textures), std::end(_current_textures), nullptr);
    // Each texture gets one drop for the reference the list holds.
    for (CEngineTextureBase* texture : _textures)
        texture->drop();
    _textures.clear();
}

} // namespace irr::video
