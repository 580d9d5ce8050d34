#pragma once

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "kernel/texture.h"
#include "objects/animation.h"

#include <memory>
#include <string>

namespace ovra {

class CSprite;

namespace video_impl {
class CTheoraStream;
}

// Plays an Ogg Theora file from disk into its sprite: the first picture makes a texture that
// the sprite shows until the animation goes, and every later picture is converted into it.
// The video plays once, or over again with LOOP; it cannot be copied.
class CSpriteVideoAnimation : public AAnimation<CSprite> {
public:
    explicit CSpriteVideoAnimation(std::string path);
    CSpriteVideoAnimation(const CSpriteVideoAnimation&) = delete;
    ~CSpriteVideoAnimation() override;

    bool IsValid() const override { return !_path.empty(); }
    void OnBound() override;
    void Rewind() override;
    void OnFinished() override { CloseStream(); }
    bool NextFrame() override;
    std::unique_ptr<AAnimation<CSprite>> Clone() const override { return nullptr; }
    void SetMode(int mode) override;
    int GetMode() const override { return _mode; }
    // Pictures shown since the last rewind; the first picture is 0.
    int GetCurrentFrame() const override { return _frames_shown; }

    bool OpenStream();
    void CloseStream();
    // The video texture, made with the first picture.
    const core::ref_ptr<ITexture>& GetVideoTexture() const { return _texture; }

private:
    enum class EShown { PICTURE, END, FAILED };

    // Decodes and shows one picture; the stream closes at its end or on damage.
    EShown ShowNextPicture();
    bool MakeTexture(unsigned width, unsigned height);
    // Gives the bound sprite the video texture, keeping what it showed before.
    void TakeOverSprite(float width, float height);

    std::string _path;
    bool _h_flip = false;
    bool _v_flip = false;
    core::ref_ptr<ITexture> _saved_texture;
    core::rect _saved_rect;
    int _saved_flips = 0;
    bool _sprite_taken = false;
    core::ref_ptr<ITexture> _texture;
    int _mode = 0;
    std::unique_ptr<video_impl::CTheoraStream> _stream;
    int _frames_shown = 0;
};

} // namespace ovra
