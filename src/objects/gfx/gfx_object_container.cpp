/*
 * Groups child graphics objects and carries its own position, scale, angle and transparency down
 * to them. Each child added or copied in gets this container as its post-effecter, and
 * OnChildTransform applies the container's values to a child's transform state. A change asks
 * every child to notify the container again, but between OnUpdate and OnPostUpdate that is held
 * back by _deferred. OnPostUpdate picks a render mode, updates the children and, in target mode,
 * draws them into an offscreen target that OnRender lays over the screen as one sprite. Every walk
 * over the children goes through ForEachChild, whose walk is told of insertions and erasures.
 */
#include "objects/gfx_object_container.h"

#include "core/accessors.h"
#include "core/color.h"
#include "core/float_utils.h"
#include "kernel/graphics.h"
#include "kernel/render_state.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace ovra {

CGfxObjectContainer::CGfxObjectContainer(float x, float y, float transparency, float scale_x,
                                         float scale_y, float angle, IEffectObserver* observer)
    : AGfxObject(x, y, transparency, scale_x, scale_y, angle, observer)
{
    // The clip defaults to the whole screen and later fixes the size of the offscreen target and
    // where its sprite is placed.
    if (kernel::graphics.IsValid())
        _clip.Set(0, 0, static_cast<float>(kernel::graphics->GetWidth()),
                  static_cast<float>(kernel::graphics->GetHeight()));
}

// Children are deep-copied through Clone, and a child whose Clone returns null is left out. The
// target and its sprite are not copied, so the copy makes its own on its next ChooseRenderMode.
CGfxObjectContainer::CGfxObjectContainer(const CGfxObjectContainer& other)
    : AGfxObject(other), IPostEffecter(other), _origin(other._origin),
      _scale_about_origin(other._scale_about_origin), _target_allowed(other._target_allowed),
      _clip(other._clip), _render_mode(other._render_mode), _deferred(other._deferred),
      _pending(other._pending)
{
    for (const boost::shared_ptr<AGfxObject>& child : other._children) {
        boost::shared_ptr<AGfxObject> copy = child->Clone();
        if (!copy)
            continue;
        _children.push_back(copy);
        copy->SetPostEffecter(this);
    }
}

CGfxObjectContainer::~CGfxObjectContainer()
{
    // The sprite that shows the target's texture is let go before the target pointer is cleared.
    _target_sprite.reset();
    _target = nullptr;
    // Children held elsewhere too must not call back into a container that is gone.
    for (const boost::shared_ptr<AGfxObject>& child : _children)
        if (child->GetPostEffecter() == this)
            child->SetPostEffecter(nullptr);
    _children.clear();
}

template <class F>
void CGfxObjectContainer::ForEachChild(F f)
{
    // The walk is built over _walks and the current child count, and Next returns a negative index
    // once no child is left.
    CChildWalk walk(_walks, CChildWalk::FORWARD, static_cast<int32_t>(_children.size()));
    for (int32_t at = walk.Next(); at >= 0; at = walk.Next()) {
        // Held for the call: a child may remove itself.
        const boost::shared_ptr<AGfxObject> child = _children[static_cast<size_t>(at)];
        f(*child);
    }
}

boost::shared_ptr<AGfxObject> CGfxObjectContainer::Clone()
{
    return boost::make_shared<CGfxObjectContainer>(*this);
}

void CGfxObjectContainer::AddChild(const boost::shared_ptr<AGfxObject>& child)
{
    // A null child is ignored.
    if (!child)
        return;
    _children.push_back(child);
    // The walk is given the index of the new last child and the new count: a third child gives (2,
    // 3).
    if (_walks)
        _walks->OnInserted(static_cast<int32_t>(_children.size()) - 1,
                           static_cast<int32_t>(_children.size()));
    // The effecter is set before the notification so that the new child takes on the container's
    // current transform at once.
    child->SetPostEffecter(this);
    child->NotifyPostEffecter();
}

void CGfxObjectContainer::RemoveChild(const boost::shared_ptr<AGfxObject>& child)
{
    const auto found = std::find(_children.begin(), _children.end(), child);
    if (!child || found == _children.end())
        return;
    // The index is taken before the erase, which invalidates the iterator.
    const auto position = static_cast<int32_t>(found - _children.begin());
    _children.erase(found);
    if (_walks)
        _walks->OnErased(position, static_cast<int32_t>(_children.size()));
    // A child already moved to another container keeps its new effecter.
    if (child->GetPostEffecter() == this)
        child->SetPostEffecter(nullptr);
}

// The mask is kept in _pending for OnChildTransform to read. While deferred, nothing is notified
// and the bits stay set.
void CGfxObjectContainer::Propagate(int pending)
{
    _pending = pending;
    if (_deferred)
        return;
    ForEachChild([](AGfxObject& child) { child.NotifyPostEffecter(); });
    _pending = 0;
}

void CGfxObjectContainer::OnPositionChanged() { Propagate(POSITION); }
void CGfxObjectContainer::OnPositionChangedAsWhole() { Propagate(POSITION | AS_WHOLE); }
void CGfxObjectContainer::OnScaleChanged() { Propagate(SCALE); }
void CGfxObjectContainer::OnAngleChanged() { Propagate(ANGLE); }

void CGfxObjectContainer::OnTransparencyChanged()
{
    // The mode is chosen first so that OnChildTransform sees it: in target mode the transparency
    // is not passed to the children.
    ChooseRenderMode();
    Propagate(TRANSPARENCY);
}

// Unlike Propagate, this ignores _deferred and notifies the children even during an update.
void CGfxObjectContainer::SetOrigin(float x, float y)
{
    _origin.Set(x, y);
    _pending = POSITION;
    ForEachChild([](AGfxObject& child) { child.NotifyPostEffecter(); });
    _pending = 0;
}

bool CGfxObjectContainer::IsAnimating()
{
    bool busy = false;
    // Once a child is busy, the short-circuit stops calling IsBusy, but the walk still runs to the
    // end.
    ForEachChild([&busy](AGfxObject& child) { busy = busy || child.IsBusy(); });
    return busy;
}

void CGfxObjectContainer::Restart()
{
    ForEachChild([](AGfxObject& child) { child.Restart(); });
    AGfxObject::Restart();
}

void CGfxObjectContainer::OnUpdate(float /*dt*/) { _deferred = true; }

// The mode is chosen again before the children update, so a child count changed during the frame
// is taken into account.
void CGfxObjectContainer::OnPostUpdate(float dt)
{
    ChooseRenderMode();
    ForEachChild([dt](AGfxObject& child) { child.Update(dt); });
    if (_render_mode == RENDER_TARGET) {
        IGraphics* graphics = kernel::graphics.get();
        graphics->BeginScene(_target);
        // The target is cleared to colour 0 with its depth, which is the transparent clear that
        // RenderTargetSprite relies on.
        graphics->Clear(0, CLEAR_COLOR | CLEAR_DEPTH);
        ForEachChild([](AGfxObject& child) { child.Render(); });
        graphics->EndScene();
    }
    _deferred = false;
}

void CGfxObjectContainer::OnRender()
{
    // RENDER_NOTHING, a fully transparent group, draws nothing at all.
    if (_render_mode == RENDER_DIRECT) {
        ForEachChild([](AGfxObject& child) { child.Render(); });
    } else if (_render_mode == RENDER_TARGET && _target_sprite) {
        RenderTargetSprite();
    }
}

// The target holds the children premultiplied by their coverage over a transparent clear
// (the device blends alpha that way). Laid over the screen at the group's opacity with the
// premultiplied blend, a pixel no child covers leaves the screen as it was, and a child pixel
// shows as the child drawn alone at that opacity would.
void CGfxObjectContainer::RenderTargetSprite()
{
    IGraphics& graphics = *kernel::graphics.get();
    const float opacity = 1.0f - std::clamp(GetTransparency(), 0.0f, 1.0f);
    // The device scales only the alpha by its global alpha: the colour takes it here.
    const auto alpha = static_cast<uint32_t>(core::round(opacity * 255.0f));
    // With transparency 0.25 and a global alpha of 1, the opacity is 0.75, so alpha and grey are
    // both round(191.25) = 191.
    const auto grey = static_cast<uint32_t>(core::round(opacity * graphics.GetAlpha() * 255.0f));
    _target_sprite->SetColor(core::make_argb(alpha, grey, grey, grey));

    SRenderState premultiplied;
    premultiplied._src_blend = BLEND_ONE;
    // The blend gives source + destination × (1 − source alpha), the blend for premultiplied
    // colour.
    premultiplied._dest_blend = BLEND_INV_SRC_ALPHA;
    // Light that children added over clear texels has no alpha of its own, yet shows.
    premultiplied._alpha_test = false;
    _target_sprite->SetRenderState(graphics.RegisterRenderState(premultiplied));
    // What is drawn next in the current state must not inherit the composite's blend.
    const SRenderState previous = graphics.GetCurrentRenderState();
    _target_sprite->Render();
    graphics.ApplyRenderState(previous);
}

// Target mode is chosen only for a group that scales about its origin, is allowed a target, is
// partly transparent (0 < t < 1), has at least two children and has graphics. A transparency of 1
// or more draws nothing, and every other case draws child by child.
void CGfxObjectContainer::ChooseRenderMode()
{
    const float transparency = GetTransparency();
    if (transparency >= 1) {
        _render_mode = RENDER_NOTHING;
    } else if (_scale_about_origin && _target_allowed && transparency > 0 &&
               _children.size() > 1 && kernel::graphics.IsValid()) {
        _render_mode = RENDER_TARGET;
    } else {
        _render_mode = RENDER_DIRECT;
    }

    // The target is made once, sized to the clip rounded to whole pixels, and reused for as long
    // as the mode stays on target.
    if (_render_mode == RENDER_TARGET && !_target)
        _target = kernel::graphics->CreateTarget(core::saturate_to_int(_clip.GetWidth()),
                                                 core::saturate_to_int(_clip.GetHeight()), false,
                                                 true);
    // Without a target the group is drawn child by child.
    if (_render_mode == RENDER_TARGET && !_target)
        _render_mode = RENDER_DIRECT;

    // Outside target mode the sprite and the target pointer are dropped, so a later switch back
    // makes a new target.
    if (_render_mode != RENDER_TARGET) {
        _target_sprite.reset();
        _target = nullptr;
        return;
    }
    // The sprite shows the whole clip-sized texture and places it at the clip's top-left corner on
    // screen.
    if (!_target_sprite)
        _target_sprite = boost::make_shared<CSprite>(
            _target->GetTexture(), core::rect(0, 0, _clip.GetWidth(), _clip.GetHeight()),
            _clip.left, _clip.top, _clip.GetWidth(), _clip.GetHeight(), 0.0f);
}

// Scaling about the origin maps the child's position p to (p − origin) × factor + position −
// offset and hands over the difference. For example, origin (10, 10), factor 2, position (100, 0),
// p (15, 10) and no offset give (110, 0), an offset of (95, −10). In target mode the clip's
// top-left is taken off because the children draw into the target, whose corner the sprite puts
// back. Scale, angle and transparency are passed on only when they are set or pending.
void CGfxObjectContainer::OnChildTransform(AGfxObject* child, STransformState& state,
                                           int /*mask*/)
{
    const core::point& position = GetPosition();
    const core::point& scale = GetScale();
    if (_scale_about_origin) {
        const core::point factor = scale_factors(scale);
        const core::point offset =
            _render_mode == RENDER_TARGET ? _clip.GetTopLeft() : core::point();
        const core::point p = state._position.Get();
        const core::point placed((p.x - _origin.x) * factor.x + position.x - offset.x,
                                 (p.y - _origin.y) * factor.y + position.y - offset.y);
        child->ApplyParentOffset(placed.x - p.x, placed.y - p.y);
    } else if (position != core::point() || (_pending & POSITION)) {
        child->ApplyParentOffset(position.x, position.y);
    }
    if (scale != core::point() || (_pending & SCALE))
        child->ApplyParentScale(scale.x, scale.y);
    if (GetAngle() != 0 || (_pending & ANGLE))
        child->ApplyParentAngle(GetAngle());
    // In target mode the composite sprite carries the group's opacity, so the children draw
    // opaque.
    if ((GetTransparency() != 0 || (_pending & TRANSPARENCY)) && _render_mode == RENDER_DIRECT)
        child->ApplyParentTransparency(GetTransparency());
}

} // namespace ovra
