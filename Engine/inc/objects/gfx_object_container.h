#pragma once

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "gui/widget/child_walk.h"
#include "kernel/texture.h"
#include "objects/gfx_object.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ovra {

class CSprite;

// A graphic object whose children follow its position, scale, angle and transparency. With
// scaling about an origin and a render target allowed, a partly transparent group is drawn
// into the target first so that it fades as one picture.
class CGfxObjectContainer : public AGfxObject, public IPostEffecter {
public:
    enum ERenderMode : int { RENDER_NOTHING = 0, RENDER_DIRECT = 1, RENDER_TARGET = 2 };

    CGfxObjectContainer(float x = 0, float y = 0, float transparency = 0, float scale_x = 0,
                        float scale_y = 0, float angle = 0, IEffectObserver* observer = nullptr);
    CGfxObjectContainer(const CGfxObjectContainer& other);
    CGfxObjectContainer& operator=(const CGfxObjectContainer&) = delete;
    ~CGfxObjectContainer() override;

    bool IsAnimating() override;
    boost::shared_ptr<AGfxObject> Clone() override;
    void Restart() override;
    void OnChildTransform(AGfxObject* child, STransformState& state, int mask) override;

    // The child follows this container from now on. Children may add and remove siblings from
    // their own update, drawing and hooks: walks over the children stay on course.
    void AddChild(const boost::shared_ptr<AGfxObject>& child);
    // The child stops following this container; nothing when it is not a child.
    void RemoveChild(const boost::shared_ptr<AGfxObject>& child);
    const std::vector<boost::shared_ptr<AGfxObject>>& GetChildren() const { return _children; }

    void SetOrigin(float x, float y);
    const core::point& GetOrigin() const { return _origin; }
    void SetScaleAboutOrigin(bool enable) { _scale_about_origin = enable; }
    void SetTargetAllowed(bool allowed) { _target_allowed = allowed; }
    void SetClip(const core::rect& clip) { _clip = clip; }
    const core::rect& GetClip() const { return _clip; }
    int GetRenderMode() const { return _render_mode; }

protected:
    void OnPositionChanged() override;
    void OnPositionChangedAsWhole() override;
    void OnTransparencyChanged() override;
    void OnScaleChanged() override;
    void OnAngleChanged() override;
    void OnUpdate(float dt) override;
    void OnPostUpdate(float dt) override;
    void OnRender() override;

private:
    // Calls f with every child in order; f may add or remove children.
    template <class F>
    void ForEachChild(F f);
    void ChooseRenderMode();
    void RenderTargetSprite();
    // Records the change and, outside the frame step, hands it to the children at once.
    void Propagate(int pending);

    std::vector<boost::shared_ptr<AGfxObject>> _children;
    core::point _origin;
    bool _scale_about_origin = false;
    bool _target_allowed = false;
    core::rect _clip;
    int _render_mode = RENDER_DIRECT;
    core::ref_ptr<ITarget> _target;
    boost::shared_ptr<CSprite> _target_sprite;
    bool _deferred = false;
    int _pending = 0;
    CChildWalk* _walks = nullptr;
};

} // namespace ovra
