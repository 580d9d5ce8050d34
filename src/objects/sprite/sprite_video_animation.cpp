/*
 * CSpriteVideoAnimation plays a Theora video file onto the sprite it is bound to. Each advance
 * decodes one picture through CTheoraStream and converts it into a texture created on the first
 * picture. At that first picture the sprite's texture, texture rect and flips are saved and
 * replaced, and the destructor puts them back. Rewind reopens the file from its start, and a
 * looping video reopens it at the end.
 */
#include "objects/sprite_video_animation.h"

#include "core/accessors.h"
#include "core/parsers.h"
#include "kernel/graphics.h"
#include "kernel/sprite_types.h"
#include "objects/sprite.h"
#include "objects/sprite/theora_stream.h"
#include "objects/sprite/yuv_picture.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace ovra {
namespace {

// The smallest of 2, 4, 8, ... not below size.
int texture_side(unsigned size)
{
    // 1 gives 2, and 640 gives 1024.
    return static_cast<int>(std::max(2u, std::bit_ceil(size)));
}

} // namespace

CSpriteVideoAnimation::CSpriteVideoAnimation(std::string path)
    : _path(std::move(path)), _stream(std::make_unique<video_impl::CTheoraStream>())
{
}

CSpriteVideoAnimation::~CSpriteVideoAnimation()
{
    CloseStream();
    CSprite* sprite = GetObject();
    // The saved picture is restored only if it was taken over and the sprite is still bound.
    if (!sprite || !_sprite_taken)
        return;
    if (_saved_texture)
        sprite->SetTexture(_saved_texture);
    sprite->SetTextureRect(_saved_rect);
    sprite->SetFlip(_saved_flips);
}

void CSpriteVideoAnimation::OnBound()
{
    if ((_mode & AUTOSTART) && IsValid())
        Start();
    else
        Rewind();
}

void CSpriteVideoAnimation::SetMode(int mode)
{
    _mode = mode;
    if (IsPlaying())
        return;
    // AUTOSTART starts a stopped video at once; otherwise it is rewound to its first picture.
    if (_mode & AUTOSTART)
        Start();
    else
        Rewind();
}

void CSpriteVideoAnimation::Rewind()
{
    // Reopening the file is the only way back to the first picture.
    CloseStream();
    if (OpenStream())
        ShowNextPicture();
    _frames_shown = 0;
}

bool CSpriteVideoAnimation::OpenStream()
{
    if (!_stream->Open(_path))
        return false;
    // Each picture lasts as long as the stream's frame rate says.
    SetFrameDuration(_stream->FrameDuration());
    return true;
}

void CSpriteVideoAnimation::CloseStream()
{
    _stream->Close();
}

bool CSpriteVideoAnimation::NextFrame()
{
    EShown shown = ShowNextPicture();
    // A looping video starts over from its first picture; a damaged one ends.
    if (shown == EShown::END && (_mode & LOOP) && OpenStream()) {
        shown = ShowNextPicture();
        if (shown == EShown::PICTURE) {
            // The shown-frame counter restarts with the new loop.
            _frames_shown = 0;
            return true;
        }
    }
    if (shown != EShown::PICTURE)
        return false;
    ++_frames_shown;
    return true;
}

CSpriteVideoAnimation::EShown CSpriteVideoAnimation::ShowNextPicture()
{
    using EStep = video_impl::CTheoraStream::EStep;
    const EStep step = _stream->Next();
    if (step != EStep::PICTURE) {
        CloseStream();
        return step == EStep::END ? EShown::END : EShown::FAILED;
    }
    const th_info& info = _stream->Info();
    // The texture is made once, with power-of-two sides, from the first picture's size: a 640 by
    // 360 video gets 1024 by 512, and the sprite's texture rect covers just the picture.
    if (!_texture && !MakeTexture(info.pic_width, info.pic_height)) {
        CloseStream();
        return EShown::FAILED;
    }
    if (!_sprite_taken)
        TakeOverSprite(static_cast<float>(info.pic_width), static_cast<float>(info.pic_height));
    // Only the picture's region is locked for writing; rows in the buffer are the texture's full
    // width apart.
    auto* pixels = static_cast<uint32_t*>(_texture->Lock(
        false, 0, 0, static_cast<int>(info.pic_width), static_cast<int>(info.pic_height)));
    const bool converted = pixels && video_impl::ConvertPicture(_stream->Picture(), info, pixels,
                                                                _texture->GetWidth());
    if (pixels)
        _texture->Unlock();
    if (!converted) {
        _stream->Warn("the picture layout is not supported; playback stops.");
        CloseStream();
        return EShown::FAILED;
    }
    return EShown::PICTURE;
}

bool CSpriteVideoAnimation::MakeTexture(unsigned width, unsigned height)
{
    if (kernel::graphics.IsValid())
        _texture = kernel::graphics->CreateTexture(texture_side(width), texture_side(height));
    return _texture != nullptr;
}

void CSpriteVideoAnimation::TakeOverSprite(float width, float height)
{
    CSprite* sprite = GetObject();
    if (!sprite)
        return;
    _saved_texture = sprite->GetTexture();
    _saved_rect = sprite->GetTextureRect();
    _saved_flips = sprite->GetFlip();
    _sprite_taken = true;
    sprite->SetTexture(_texture);
    sprite->SetTextureRect(core::rect(0, 0, width, height));
    // The sprite's flips are replaced by those of the video.
    sprite->SetFlip((_h_flip ? SPRITE_H_FLIP : 0) | (_v_flip ? SPRITE_V_FLIP : 0));
}

} // namespace ovra
