#pragma once

#include "engine/controls.h"
#include "gui/controls/control.h"
#include "resources/gui_control_kinds.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace ovra {

class AEmitter;
class CSprite;

// "PROGRESSBAR": a float value between a minimum and a maximum, shown by the fill of its kind
// (a growing part of one sprite, or one of several images, the further the more), with colour
// stages by percentage and a crest riding the fill's edge. The shown value follows a new value
// at the kind's fill speed. Takes no input.
class CGuiProgressBar : public CGuiControl, public GuiControlCreator<CGuiProgressBar> {
public:
    CGuiProgressBar(const CXmlNode& node, IGuiEventReceiver* receiver);
    // Built in code by another control: no receiver, at (x, y) with that size (0 by 0 takes
    // the kind's). A null kind gives a bar that draws nothing.
    CGuiProgressBar(const SGuiProgressBarDesc* kind, float x, float y, float width,
                    float height, int32_t mouse_transparency);
    ~CGuiProgressBar() override;

    // Each marks the bar for a new layout only on a change.
    void SetRange(float min, float max);
    void SetMin(float min);
    void SetMax(float max);
    // Clamps the value into the range and returns it; without animation or fill speed the bar
    // shows it at once, otherwise it moves there at the fill speed.
    float SetValue(float value, bool animate);
    // The shown value's fraction of the range, 0 for an empty range.
    float GetProgress() const;
    // Shows the target at once.
    void FinishFilling();

    float GetMin() const { return _min; }
    float GetMax() const { return _max; }
    float GetShownValue() const { return _shown; }
    float GetTargetValue() const { return _target; }
    // Units a second at which an animated value is shown; 0 shows it at once.
    float GetFillSpeed() const;
    void SetFillSpeed(float speed);

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float, float) override { return false; }
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const CXmlNode& node) const override;
    core::rect GetBounds() const override;

private:
    enum EChanges : uint32_t {
        VALUE_MOVES = 1, // the value is moving or was set
        RANGE_CHANGED = 2,
    };

    void ApplyKind(const SGuiProgressBarDesc* kind);
    void MakeCrest();
    void StepShownValue(float dt);
    void UpdateFill(float dt);
    void LayoutLinear();
    void LayoutMultiImage();
    void ApplyColorStage();
    void UpdateCrest(float dt);
    void PlaceCrest();
    void SizeCrest();
    boost::shared_ptr<CSprite> MakeFillSprite(const SGuiProgressDiscrete& piece, float width,
                                              float height);

    SGuiProgressBarDesc _desc;
    std::vector<boost::shared_ptr<CSprite>> _fill;
    boost::shared_ptr<CSprite> _crest_sprite;
    boost::shared_ptr<AEmitter> _crest_emitter;
    bool _horizontal = true;
    uint32_t _changes = 0;
    float _min = 0.0f;
    float _max = 100.0f;
    float _shown = 0.0f;
    float _target = 0.0f;
    int32_t _size_percent = 0;
    std::map<int, core::point>::const_iterator _size_stage;
    int32_t _color_percent = 0;
    uint32_t _fill_color = 0;
    core::rect _fill_rect;
    core::point _fill_size;
    int32_t _fill_frame = -1;
    int32_t _image_count = 0;
};

} // namespace ovra
