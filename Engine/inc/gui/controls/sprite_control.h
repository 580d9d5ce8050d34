#pragma once

#include "core/ref_ptr.h"
#include "gui/controls/control.h"
#include "kernel/texture.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace ovra {

class AEffect;
class CSprite;
struct SSpriteDesc;

// What the image and video controls share: one sprite that is the control's look and shape,
// pixel-exact hit tests at the control's "mouse_transparency", left and right clicks told to
// the receiver, and a grey look while the control is disabled, during which the sprite's
// animation is paused and resumes where it was. Without a sprite every operation does nothing
// and the control is never hit.
class AGuiSpriteControl : public CGuiControl {
public:
    AGuiSpriteControl(const CXmlNode& node, IGuiEventReceiver* receiver);
    ~AGuiSpriteControl() override;

    // The grey look stays on across the change while the control is disabled.
    void SetSpriteDesc(const SSpriteDesc& desc);
    void PlayAnimation();
    // Stops and rewinds.
    void StopAnimation();
    void SetAlpha(uint8_t alpha);
    // The drawn alpha of the sprite's first vertex; 0 without a sprite.
    uint8_t GetAlpha();
    void SetTransparency(float transparency);
    void SetNormalLook();
    void SetGrayLook();
    void AddEffect(const boost::shared_ptr<AEffect>& effect);
    // An effect runs or the animation plays.
    bool IsBusy();
    // An effect is attached, running or not.
    bool HasEffects() const;
    const boost::shared_ptr<CSprite>& GetSprite() const { return _sprite; }

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float x, float y) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLeftDown() override;
    void OnLeftUp() override;
    void OnRightDown() override;
    void OnRightUp() override;
    bool Update(float dt) override;
    void Render() override;
    core::rect GetBounds() const override;

protected:
    // A sprite played by the video file at the control's place, with the node's "angle"; a
    // side of 0 takes the picture's.
    boost::shared_ptr<CSprite> MakeVideoSprite(const std::string& path, const CXmlNode& node) const;
    // The sprite becomes the control's look: the control takes its size.
    void TakeSprite(boost::shared_ptr<CSprite> sprite);
    // The look is complete: its texture is the one to come back to from grey, and a disabled
    // control turns grey now.
    void FinishLook();

    boost::shared_ptr<CSprite> _sprite;
    core::ref_ptr<ITexture> _normal_texture;
    core::ref_ptr<ITexture> _gray_texture;
    bool _gray = false;

private:
    bool IsCursorOver();
    void ChangeAnimation(void (CSprite::*change)());
};

} // namespace ovra
