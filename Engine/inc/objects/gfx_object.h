#pragma once

#include "core/float_utils.h"
#include "core/geometry.h"
#include "effects/effect.h"
#include "objects/effect_target.h"
#include "objects/post_effecter.h"
#include "objects/transform_state.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <functional>
#include <memory>

namespace ovra {

// The base of everything drawn that is not a widget. Scales are signed steps (0 natural size,
// 1 double, -1 half); angles are degrees, positive clockwise on the screen. Up to three
// effects may be attached; each frame they write a transform record that the object turns
// into its visible values, calling one hook per changed property.
class AGfxObject : public IEffectTarget {
public:
    static constexpr int kEffectSlots = 3;

    AGfxObject(float x, float y, float transparency, float scale_x, float scale_y, float angle,
               IEffectObserver* observer);
    // Copies the transform and the observer; running effects are cloned, the post-effecter
    // link is shared.
    AGfxObject(const AGfxObject& other);
    AGfxObject& operator=(const AGfxObject&) = delete;
    ~AGfxObject() override;

    void OnEffectEvent(int event, const core::variant& param,
                       const core::variant& param2) override;
    int AddEffect(const boost::shared_ptr<AEffect>& effect) override;
    int RemoveEffect(const boost::shared_ptr<AEffect>& effect) override;
    void OnEffectActivity(bool was_active, bool is_active, int mask) override;

    virtual bool IsAnimating() = 0;
    // A copy, or an empty pointer for a class that cannot be copied.
    virtual boost::shared_ptr<AGfxObject> Clone() = 0;
    // Rewinds the running effects, then the object's own animation.
    virtual void Restart();

    // One frame: the object's own step, its effects, then its post-step. dt in seconds.
    void Update(float dt);
    void Render();
    // Effects running, or the object's own activity.
    bool IsBusy();

    void SetVisible(bool visible);
    void SetPosition(float x, float y, bool relative = false);
    void SetPositionAsWhole(float x, float y, bool relative = false);
    void SetTransparency(float transparency, bool relative = false);
    void SetScale(float scale_x, float scale_y, bool relative = false);
    void SetSize(float width, float height, bool relative = false);
    void SetAngle(float degrees, bool relative = false);
    void SetBaseSize(float width, float height, bool reset_scale);
    void SetObserver(IEffectObserver* observer) { _observer = observer; }
    void SetPosition(const core::point& position) { SetPosition(position.x, position.y); }
    void SetPositionAsWhole(const core::point& position)
    {
        SetPositionAsWhole(position.x, position.y);
    }
    void SetSize(const core::point& size) { SetSize(size.x, size.y); }
    // Controls move their objects along when they move.
    void MoveBy(float dx, float dy) { SetPosition(dx, dy, true); }
    void GrowBy(float dw, float dh) { SetSize(dw, dh, true); }

    bool IsVisible() const { return _visible; }
    const core::point& GetPosition() const { return _position; }
    float GetX() const { return _position.x; }
    float GetY() const { return _position.y; }
    float GetTransparency() const { return _transparency; }
    const core::point& GetScale() const { return _scale; }
    float GetScaleX() const { return _scale.x; }
    float GetScaleFactorX() const { return core::slider_to_scale(_scale.x); }
    float GetScaleFactorY() const { return core::slider_to_scale(_scale.y); }
    float GetAngle() const { return _angle; }
    const core::point& GetBaseSize() const { return _base_size; }
    float GetBaseWidth() const { return _base_size.x; }
    float GetBaseHeight() const { return _base_size.y; }
    const core::point& GetSize() const { return _size; }
    float GetWidth() const { return _size.x; }
    float GetHeight() const { return _size.y; }
    IEffectObserver* GetObserver() const { return _observer; }

    void RemoveEffectAt(int slot);
    // free_state also drops the transform record when no post-effecter needs it.
    void RemoveAllEffects(bool free_state = false);
    bool IsEffectRunning(int slot) const;
    boost::shared_ptr<AEffect> GetEffect(int slot) const;
    int GetEffectCount() const { return _effects ? static_cast<int>(_effects->_attached) : 0; }
    // Slot -1 runs the operation on every attached effect in slot order.
    template <class Operation>
    void ForEachEffect(int slot, Operation&& operation)
    {
        if (!_effects || slot < -1 || slot >= kEffectSlots)
            return;
        for (int i = 0; i < kEffectSlots; ++i) {
            const boost::shared_ptr<AEffect> effect = _effects->_slots[i];
            if (effect && (slot == -1 || slot == i))
                std::invoke(operation, *effect);
        }
    }

    void SetPostEffecter(IPostEffecter* post_effecter);
    IPostEffecter* GetPostEffecter() const;
    // Lets the post-effecter apply its current values to this object.
    void NotifyPostEffecter();
    // Used by post-effecters: the visible value becomes base + delta + the parent's.
    void ApplyParentOffset(float dx, float dy);
    void ApplyParentScale(float scale_x, float scale_y);
    void ApplyParentAngle(float degrees);
    void ApplyParentTransparency(float transparency);

    // The transform record, or null while no effect or post-effecter is set.
    const STransformState* GetTransformState() const
    {
        return _effects ? &_effects->_transform : nullptr;
    }

protected:
    virtual void OnVisibilityChanged() {}
    virtual void OnPositionChanged() {}
    virtual void OnPositionChangedAsWhole() {}
    virtual void OnTransparencyChanged() {}
    // Also called after size changes.
    virtual void OnScaleChanged() {}
    virtual void OnAngleChanged() {}
    virtual void OnRestart() {}
    virtual void OnUpdate(float dt) = 0;
    virtual void OnPostUpdate(float /*dt*/) {}
    virtual void OnRender() = 0;

private:
    struct SEffectState {
        std::array<boost::shared_ptr<AEffect>, kEffectSlots> _slots;
        unsigned _attached = 0;
        unsigned _running = 0;
        STransformState _transform;
        IPostEffecter* _post_effecter = nullptr;
        bool _updating = false; // the effects are being run
    };

    SEffectState& MakeEffectState();
    void UpdateEffects(float dt, int mask);
    void MovePosition(float x, float y, bool relative);
    void TellPostEffecter(int bits);
    // The visible size of each axis with a base size from the effective and base scales.
    void RecomputeSizeFromRecord();
    void DetachSlot(int slot);

    bool _visible = true;
    core::point _position;
    float _transparency = 0.0f;
    core::point _scale;
    float _angle = 0.0f;
    core::point _base_size;
    core::point _size;
    std::unique_ptr<SEffectState> _effects;
    IEffectObserver* _observer = nullptr;
};

// The factor of a signed scale step, per axis.
core::point scale_factors(const core::point& scale);

} // namespace ovra
