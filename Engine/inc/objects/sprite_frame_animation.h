#pragma once

#include "objects/animation.h"
#include "resources/sprite_desc.h"

#include <vector>

namespace ovra {

class CSprite;

// Steps a sprite's texture rectangle through a list of frames (EAniMode bits).
class CSpriteFrameAnimation : public AAnimation<CSprite> {
public:
    explicit CSpriteFrameAnimation(const SSpriteDesc& desc);

    bool IsValid() const override;
    void OnBound() override;
    void Rewind() override;
    void OnFinished() override {}
    bool NextFrame() override;
    std::unique_ptr<AAnimation<CSprite>> Clone() const override;
    void SetMode(int mode) override;
    void SetLoops(int loops) override { _loops = loops; }
    void SetFrame(unsigned index) override;
    void SetStartFrame(unsigned index) override;
    int GetMode() const override { return _mode; }
    int GetLoops() const override { return _loops; }
    int GetCurrentFrame() const override { return static_cast<int>(_current); }
    int GetFrameCount() const override { return static_cast<int>(_count); }
    int GetLength() const override;
    float GetDuration() const override;

private:
    void ChooseStartFrame();
    void ApplyFrame(unsigned index);
    bool HasStartFrame() const;
    // At the last frame of a pass in the current direction.
    bool AtPassEnd() const;
    // Counts a finished pass; false ends the animation.
    bool EndPass();

    std::vector<SSpriteFrame> _frames;
    unsigned _count = 0;
    int _mode = 0;
    int _loops = 0;
    unsigned _start_frame = 0;
    int _passes = 0;
    int _direction = 1;
    unsigned _current = 0;
};

} // namespace ovra
