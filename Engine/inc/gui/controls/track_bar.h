#pragma once

#include "engine/controls.h"
#include "gui/controls/control.h"
#include "resources/gui_control_kinds.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace ovra {

class CGuiGlyph;
class CSprite;

// "TRACKBAR": an integer value between a minimum and a maximum ("Value" child: "min", "max",
// "step"), shown as a thumb on a track that runs left to right or top to bottom. The thumb is
// dragged, a click on the track jumps there, and the two arrow glyphs step the value; every
// change is told to the receiver. The arrows and the thumb are glyphs the bar owns outside the
// widget tree; the bar hands them the mouse so that they show their hover and pressed states.
class CGuiTrackBar : public CGuiControl, public GuiControlCreator<CGuiTrackBar> {
public:
    CGuiTrackBar(const CXmlNode& node, IGuiEventReceiver* receiver);
    ~CGuiTrackBar() override;

    // Clamps into the range (the minimum wins over a smaller maximum); a change is told to the
    // receiver and moves the thumb.
    void SetValue(int32_t value);
    int32_t GetValue() const { return _value; }
    int32_t GetMin() const { return _min; }
    int32_t GetMax() const { return _max; }
    int32_t GetStep() const { return _step; }
    float GetTrackLength() const { return _track_length; }
    float GetTrackStart() const { return _track_start; }
    const boost::shared_ptr<CGuiGlyph>& GetThumb() const { return _thumb; }
    const boost::shared_ptr<CGuiGlyph>& GetFirstArrow() const { return _first_arrow; }
    const boost::shared_ptr<CGuiGlyph>& GetSecondArrow() const { return _second_arrow; }
    const std::vector<boost::shared_ptr<CSprite>>& GetBack() const { return _back; }

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float x, float y) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnCaptureReleased() override;
    void OnLeftDown() override;
    void OnLeftUp() override;
    void OnMouseMove(const core::point& position, const core::point& delta) override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const CXmlNode& node) const override;
    core::rect GetBounds() const override;

private:
    void ApplyKind(const SGuiTrackBarDesc* kind, const CXmlNode& node);
    void BuildBack(const SGuiTrackBarDesc& kind);
    void PlaceThumb();
    void SetValueAt(const core::point& pointer);
    void UpdateHoveredPart(const core::point& pointer);
    // The arrows and the thumb that exist.
    std::vector<CGuiGlyph*> Parts() const;

    std::vector<boost::shared_ptr<CSprite>> _back;
    boost::shared_ptr<CGuiGlyph> _first_arrow;
    boost::shared_ptr<CGuiGlyph> _second_arrow;
    boost::shared_ptr<CGuiGlyph> _thumb;
    boost::shared_ptr<CGuiGlyph> _hovered_part;
    bool _dragging = false;
    boost::shared_ptr<CGuiGlyph> _pressed_part;
    bool _horizontal = true;
    bool _back_tiled = false;
    float _track_length = 0.0f;
    float _track_start = 0.0f;
    core::point _thumb_offset;
    int32_t _min = 0;
    int32_t _max = 100;
    int32_t _value = 0;
    int32_t _step = 1;
};

} // namespace ovra
