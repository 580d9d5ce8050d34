#pragma once

#include "gui/controls/base_button.h"
#include "objects/sprite.h"

#include <boost/shared_ptr.hpp>

namespace ovra {

// "GLYPH": a button drawn as one sprite per visual state, and a focus sprite on top while it
// has the keyboard focus. The hover and pressed states show the normal sprite when their kind
// names none; the disabled state shows a gray copy of it.
class CGuiGlyph : public AGuiBaseButton, public GuiControlCreator<CGuiGlyph> {
public:
    CGuiGlyph(const CXmlNode& node, IGuiEventReceiver* receiver);
    // A glyph built in code at (x, y); a size of 0 by 0 takes the kind's.
    CGuiGlyph(const SGuiGlyphDesc& desc, float x, float y, IGuiEventReceiver* receiver,
              float width, float height);
    // The same for a kind that may be missing: without one the glyph has no sprites (and
    // logs that its kind is not set).
    CGuiGlyph(const SGuiGlyphDesc* desc, float x, float y, IGuiEventReceiver* receiver,
              float width, float height);

    // The common head, then the sprites; false (and no sprites) for null.
    bool ApplyKind(const SGuiGlyphDesc* desc);
    // Colours the sprite shown now; the other states keep theirs.
    void SetColor(uint32_t argb);
    // The colour of the sprite of a state (the disabled one falls back to the normal sprite);
    // 0xFFFFFFFF when the sprite is missing.
    uint32_t GetStateColor(int32_t state) const;
    // The sprite shown now; empty without a kind.
    const boost::shared_ptr<CSprite>& GetCurrentSprite() const { return _current; }

    void SetVisualState(int32_t state) override;
    bool IsPointInside(float x, float y) override;
    bool OnMove(float* x, float* y) override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const CXmlNode& node) const override;

private:
    const boost::shared_ptr<CSprite>& StateSprite(int32_t state) const;

    boost::shared_ptr<CSprite> _current;
    boost::shared_ptr<CSprite> _normal;
    boost::shared_ptr<CSprite> _hover;
    boost::shared_ptr<CSprite> _pressed;
    boost::shared_ptr<CSprite> _disabled;
    boost::shared_ptr<CSprite> _focus;
};

} // namespace ovra
