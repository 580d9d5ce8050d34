/*
 * Makes textures, render targets and vertex and index buffers for the device, and loads textures
 * from files or memory, taking a picture decoded ahead by DecodeAhead when there is one for the
 * file. Each creator calls NoteNewContent first, even when it then fails. Textures are wrapped by
 * MakeTexture, and OwnTexture turns a texture reference back into this implementation's type, so
 * textures of other kinds get a warning and no result. Graying happens either on the pixels before
 * the first upload or, through GrayInPlace, on a texture already made, and the gray flag keeps it
 * from happening twice.
 */
#include "core/accessors.h"
#include "core/report.h"
#include "core/strings.h"
#include "kernel/file_system/read_whole_file.h"
#include "kernel/graphics/impl/decoded_pictures.h"
#include "kernel/graphics/impl/dx9_buffers.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "kernel/graphics/impl/dx9_texture.h"
#include "kernel/graphics/impl/texture_gray.h"
#include "kernel/kernel_log.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace ovra::kernel_impl {
namespace {

const char* const no_texture_text = "Error: there is no valid texture object.";

// A null name becomes empty.
std::string NameOf(const char* name) { return name ? name : ""; }

CDx9IncTexture* OwnTexture(const core::ref_ptr<ITexture>& texture)
{
    return dynamic_cast<CDx9IncTexture*>(texture.get());
}

core::ref_ptr<ITexture> MakeTexture(std::string name, std::unique_ptr<CGlTexture> texture,
                                    core::ipoint image_size)
{
    // A failed allocation is reported before the null pointer is wrapped.
    auto* made = new (std::nothrow) CDx9Texture(std::move(name), std::move(texture), image_size);
    if (!made)
        OVRA_REPORT(core::report_crush, "Can't allocate texture");
    return core::ref_ptr<ITexture>(made);
}

// Grays every level of a texture; false with a warning when it cannot.
bool GrayInPlace(CDx9IncTexture& texture)
{
    // The gray flag makes a second call do nothing.
    if (texture.IsGray())
        return true;
    CGlTexture* gl = texture.GetGlTexture();
    if (!gl) {
        log_warning(core::format("Error: can't gray texture %s - empty dx texture.",
                                 texture.GetName().c_str()));
        return false;
    }
    if (!gl->IsLockable()) {
        log_warning(core::format("Error: can't gray texture %s - invalid texture format.",
                                 texture.GetName().c_str()));
        return false;
    }
    // Four bytes a pixel: 1024 bytes of a 16 x 16 texture are 256 pixels grayed, then the pixels
    // are uploaded again.
    GrayPixels(gl->Pixels().data(), gl->Pixels().size() / 4);
    gl->Upload();
    texture.SetGray(true);
    return true;
}

// The largest side the device takes for a texture.
int MaxTextureSide()
{
    // Starts at 0, so a failed query leaves 0 and FitsDevice then refuses every size.
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    return max_size;
}

bool FitsDevice(int width, int height)
{
    const int max_size = MaxTextureSide();
    // With a limit of 4096, 4096 x 1 fits, while 4097 x 1 and 0 x 1 do not.
    return width > 0 && height > 0 && width <= max_size && height <= max_size;
}

// A buffer holds at least one element and no more bytes than its int offsets reach.
bool IsBufferSizeValid(int count, int element_size)
{
    // Dividing INT_MAX keeps the check itself from overflowing: 2-byte elements allow up to
    // 1073741823.
    return count > 0 && count <= INT_MAX / element_size;
}

// kind: "vertex" or "index".
void ReportBufferFailure(const char* kind)
{
    OVRA_REPORT(core::report_crush, core::format("Can't create OpenGL %s buffer (error code %X)",
                                                 kind, static_cast<unsigned>(lock_invalid_call)));
}

} // namespace

core::ref_ptr<ITexture> CDx9Graphics::CreateTexture(int width, int height)
{
    NoteNewContent();
    if (!HasDevice())
        return nullptr;
    if (!FitsDevice(width, height)) {
        log_warning("Error: can't create texture");
        return nullptr;
    }
    // A blank texture: no name, zero image size, one level of argb8 pixels.
    return MakeTexture({}, std::make_unique<CGlTexture>(width, height, 1, StoredFormat::argb8),
                       {});
}

core::ref_ptr<ITexture> CDx9Graphics::LoadTexture(const char* text, int size, int flags,
                                                  const char* name)
{
    NoteNewContent();
    // Flags of -1 only log and reset the load totals.
    if (flags == -1) {
        log_debug(core::format("Loaded %d textures. Total size: %dK in files, %dK in memory.",
                               _loaded_textures, _file_bytes / 1024, _memory_bytes / 1024));
        _loaded_textures = _file_bytes = _memory_bytes = 0;
        return nullptr;
    }
    if (!HasDevice() || !text)
        return nullptr;
    // Clamped so a failed query cannot wrap to a huge unsigned limit.
    const uint32_t max_side = static_cast<uint32_t>(std::max(MaxTextureSide(), 0));
    // A size of 0 means text is a file path, and a picture decoded ahead for it is used first;
    // otherwise text holds size bytes of an image in memory.
    std::optional<DecodedPicture> picture = size == 0 ? _decoded_ahead.Take(text) : std::nullopt;
    const bool from_file = size == 0;
    if (!picture) {
        std::vector<uint8_t> file;
        const uint8_t* data = reinterpret_cast<const uint8_t*>(text);
        if (from_file) {
            file = ReadWholeFile(text);
            // An empty read gives no texture and no warning.
            if (file.empty())
                return nullptr;
            data = file.data();
            size = static_cast<int>(file.size());
        }
        // The device's limit is checked from the picture's header, before any pixel is decoded.
        picture =
            size < 0 ? DecodedPicture{} : DecodePicture(data, static_cast<size_t>(size), max_side);
    }

    // Every attempt that gets this far counts, failed decodes included.
    ++_loaded_textures;
    if (!picture->decoded) {
        log_warning(
            core::format("Error: can't load texture %s (%s).", from_file ? text : "from memory",
                         picture->error.empty() ? "damaged image" : picture->error.c_str()));
        return nullptr;
    }
    imaging::Image& expanded = picture->pixels;
    const int width = static_cast<int>(expanded.width), height = static_cast<int>(expanded.height);
    // The device would keep a larger picture blank and report nothing.
    if (!FitsDevice(width, height)) {
        log_warning(core::format("Error: can't load texture %s (%d x %d is larger than the "
                                 "device's %d).",
                                 from_file ? text : "from memory", width, height,
                                 MaxTextureSide()));
        return nullptr;
    }
    // Block-compressed pictures keep their format: they draw, but do not lock.
    const StoredFormat format = picture->file_format == imaging::PixelFormat::bgra8
                                    ? StoredFormat::argb8
                                    : StoredFormat::compressed;
    // A gray picture is grayed before it goes to the GPU, so that it goes there once.
    const bool gray_now = (flags & TEXTURE_GRAY) && format != StoredFormat::compressed;
    if (gray_now)
        GrayPixels(expanded.pixels.data(), expanded.pixels.size() / 4);
    // TEXTURE_MIPMAP asks for the full chain of levels, otherwise one level.
    auto gl = std::make_unique<CGlTexture>(
        width, height, (flags & TEXTURE_MIPMAP) ? FullMipChain(width, height) : 1, format,
        std::move(expanded.pixels));
    _file_bytes += static_cast<int>(picture->file_size);
    // Memory is counted at 4 bytes a pixel of the top level: 256 x 128 adds 131072 bytes, 128K in
    // the debug total.
    _memory_bytes += width * height * 4;

    core::ref_ptr<ITexture> texture = MakeTexture(NameOf(name), std::move(gl), {width, height});
    // A compressed picture asked to be gray goes to GrayInPlace after it is made.
    if (gray_now)
        OwnTexture(texture)->SetGray(true);
    else if (flags & TEXTURE_GRAY)
        GrayInPlace(*OwnTexture(texture)); // refused with its warning
    return texture;
}

bool CDx9Graphics::DecodeAhead(const char* file)
{
    if (!HasDevice() || !file)
        return false;
    // The file is read now; the decoding is stored under its name for a later LoadTexture with
    // size 0 and the same text.
    std::vector<uint8_t> bytes = ReadWholeFile(file);
    if (bytes.empty())
        return false;
    _decoded_ahead.Decode(file, bytes, static_cast<uint32_t>(std::max(MaxTextureSide(), 0)));
    return true;
}

void CDx9Graphics::DropDecodedAhead() { _decoded_ahead.Drop(); }

core::ref_ptr<ITexture> CDx9Graphics::CopyTexture(const core::ref_ptr<ITexture>& texture,
                                                  const char* name)
{
    NoteNewContent();
    CDx9IncTexture* source = OwnTexture(texture);
    if (!source) {
        log_warning(no_texture_text);
        return nullptr;
    }
    CGlTexture* from = source->GetGlTexture();
    if (!from) {
        log_warning(core::format("Error: texture '%s' has no valid dx texture.",
                                 source->GetName().c_str()));
        return nullptr;
    }
    if (!HasDevice()) {
        log_warning(core::format("Error: texture '%s' - can't create copy.",
                                 source->GetName().c_str()));
        return nullptr;
    }
    std::vector<uint8_t> pixels;
    // Pixels are copied only from an argb8 texture that locks; any other copy gets the same size,
    // levels and format with an empty pixel vector.
    if (from->GetFormat() == StoredFormat::argb8 && source->Lock(true, 0, 0, 0, 0)) {
        pixels = from->Pixels();
        source->Unlock();
    } else {
        log_warning("Unsupported texture format encountered when copying texture data.");
    }
    auto copy = std::make_unique<CGlTexture>(from->GetWidth(), from->GetHeight(),
                                             from->GetLevels(), from->GetFormat(),
                                             std::move(pixels));
    core::ref_ptr<ITexture> result =
        MakeTexture(NameOf(name), std::move(copy), source->GetImageSize());
    // The copy keeps the source's gray flag and image size.
    OwnTexture(result)->SetGray(source->IsGray());
    return result;
}

core::ref_ptr<ITexture> CDx9Graphics::CreateGrayTexture(const core::ref_ptr<ITexture>& texture,
                                                        const char* name)
{
    NoteNewContent();
    CDx9IncTexture* source = OwnTexture(texture);
    if (!source) {
        log_warning(no_texture_text);
        return nullptr;
    }
    // A gray source asked for under its own name is returned itself, with no copy.
    if (source->IsGray() && source->GetName() == NameOf(name))
        return texture;
    core::ref_ptr<ITexture> copy = CopyTexture(texture, name);
    if (!copy) {
        log_warning(core::format("Error: texture %s grayed copy empty.",
                                 source->GetName().c_str()));
        return nullptr;
    }
    // A copy of a gray source is gray already; otherwise it is grayed in place, and on refusal the
    // copy is released and null returned.
    if (copy->IsGray() || GrayInPlace(*OwnTexture(copy)))
        return copy;
    return nullptr;
}

bool CDx9Graphics::SetTextureName(const core::ref_ptr<ITexture>& texture, const char* name)
{
    CDx9IncTexture* own = OwnTexture(texture);
    if (!own) {
        log_warning(no_texture_text);
        return false;
    }
    // Only an unnamed texture takes a name.
    if (!own->GetName().empty())
        return false;
    own->SetName(NameOf(name));
    return true;
}

core::ref_ptr<ITarget> CDx9Graphics::CreateTarget(int width, int height, bool depth, bool alpha)
{
    NoteNewContent();
    if (!HasDevice())
        return nullptr;
    if (!FitsDevice(width, height)) {
        log_warning("Error: can't create render target texture.");
        return nullptr;
    }
    auto gl = std::make_unique<CGlTexture>(width, height, 1,
                                           alpha ? StoredFormat::argb8 : StoredFormat::xrgb8);
    core::ref_ptr<ITarget> target(new CDx9Target(std::move(gl), {width, height}, depth, alpha));
    const auto* framebuffer = static_cast<CDx9Target*>(target.get())->GetFramebuffer();
    // An incomplete framebuffer gives no target; the message names the depth buffer when one was
    // asked for.
    if (!framebuffer || !framebuffer->IsComplete()) {
        log_warning(depth ? "Error: can't create render target depth buffer."
                          : "Error: can't create render target texture.");
        return nullptr;
    }
    return target;
}

core::ref_ptr<IIndexBuffer> CDx9Graphics::CreateIndexBuffer(int count, int usage, int pool)
{
    NoteNewContent();
    if (!HasDevice())
        return nullptr;
    // Indices are checked at 2 bytes each.
    if (!IsBufferSizeValid(count, 2))
        ReportBufferFailure("index");
    return core::ref_ptr<IIndexBuffer>(new CDx9IndexBuffer(count, usage, pool));
}

core::ref_ptr<IVertexBuffer> CDx9Graphics::CreateVertexBuffer(int count, int stride, int usage,
                                                              int format, int pool)
{
    NoteNewContent();
    if (!HasDevice())
        return nullptr;
    // A stride below 1 is checked as 1, so IsBufferSizeValid never divides by zero or a negative.
    if (!IsBufferSizeValid(count, std::max(stride, 1)))
        ReportBufferFailure("vertex");
    return core::ref_ptr<IVertexBuffer>(new CDx9VertexBuffer(count, stride, usage, format, pool));
}

} // namespace ovra::kernel_impl
