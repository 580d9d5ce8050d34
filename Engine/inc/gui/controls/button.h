#pragma once

#include "gui/controls/base_button.h"
#include "gui/controls/glyph.h"
#include "gui/controls/panel.h"
#include "objects/label.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ovra {

// "BUTTON": up to four parts of its kind, owned and drawn by the button outside the widget
// tree: a panel behind, a glyph, and two captions. The glyph and the first caption fade to
// the colours of a new visual state over the kind's colour steps (frames); the second caption
// takes its colour at once.
class CGuiButton : public AGuiBaseButton, public GuiControlCreator<CGuiButton> {
public:
    using Colors = std::array<uint32_t, 4>; // by visual state

    // The node's "Caption" element may override the kind's first caption.
    CGuiButton(const CXmlNode& node, IGuiEventReceiver* receiver);
    // A button built in code; a text that is not empty replaces the first caption's.
    CGuiButton(const std::string& text, const SGuiButtonDesc& desc, float x, float y,
               IGuiEventReceiver* receiver);

    // The common head, then the parts; false (and no parts) for null. The node, when valid,
    // may hold a "Caption" element.
    bool ApplyKind(const SGuiButtonDesc* desc, const CXmlNode& node);

    CGuiPanel* GetPanel() const { return _panel.get(); }
    const boost::shared_ptr<CGuiGlyph>& GetGlyph() const { return _glyph; }
    const boost::shared_ptr<CLabel>& GetCaption() const { return _caption; }
    const boost::shared_ptr<CLabel>& GetCaption2() const { return _caption2; }
    const Colors& GetCaptionColors() const { return _caption_colors; }

    void SetVisualState(int32_t state) override;
    bool IsPointInside(float x, float y) override;
    bool OnMove(float* x, float* y) override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const CXmlNode& node) const override;

private:
    struct SCaptionLook;
    boost::shared_ptr<CLabel> MakeCaption(const SCaptionLook& look, Colors& colors) const;

    std::unique_ptr<CGuiPanel> _panel;
    boost::shared_ptr<CGuiGlyph> _glyph;
    Colors _glyph_colors{};
    boost::shared_ptr<CLabel> _caption;
    Colors _caption_colors{};
    boost::shared_ptr<CLabel> _caption2;
    Colors _caption2_colors{};
    int32_t _color_ani_steps = 0;
    int32_t _color_steps_left = 0;
    uint32_t _glyph_start_color = 0xFFFFFFFFu;
    uint32_t _caption_start_color = 0;
};

} // namespace ovra
