#pragma once

#include "gui/controls/control.h"
#include "objects/sprite.h"
#include "resources/gui_button_kinds.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <vector>

namespace ovra {

// "PANEL": a framed rectangle from one texture: the glass inside, edges repeated along the
// sides and four corners, as its panel kind describes. With "expand" it unfolds vertically
// from the height of its left corners to its full height, one step a frame, each time it is
// shown. It takes no input.
class CGuiPanel : public CGuiControl, public GuiControlCreator<CGuiPanel> {
public:
    CGuiPanel(const CXmlNode& node, IGuiEventReceiver* receiver);
    // A panel built in code, as a button's background.
    CGuiPanel(const SGuiPanelDesc& desc, float x, float y, float width, float height);

    // Null logs the "kind not set" warning and leaves the panel without parts. A record whose
    // texture was not resolved by the kinds cache (read inline, or inside a button kind) finds
    // its texture by name in the texture cache.
    void ApplyKind(const SGuiPanelDesc* desc, bool expand);
    // Lays the parts out anew over one rectangle (screen coordinates).
    void BuildParts(const core::rect& area);
    // The plate at another size, its top-left corner kept, laid out whole at once (an opening
    // under way ends).
    void Resize(float width, float height);

    void OnShow() override;
    bool OnMove(float* x, float* y) override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const CXmlNode& node) const override;

    const SGuiPanelDesc& GetDesc() const { return _desc; }
    // The rectangles of the opening, the last one full; empty without a kind.
    const std::vector<core::rect>& GetFrames() const { return _frames; }
    size_t GetFrame() const { return _frame; }
    // The sprites in drawing order: glass, top, bottom, left and right edges, corners.
    const std::vector<boost::shared_ptr<CSprite>>& GetParts() const { return _parts; }

private:
    void AddPart(const core::rect& source, int flags, float x, float y, float width,
                 float height);
    void AddGlass(const core::rect& area);
    // Whole pieces of an edge from start to end, along y when vertical, else along x; across
    // is the other coordinate.
    void AddEdge(const SGuiBorderSprite& edge, float start, float end, bool vertical,
                 float across);
    void AddEdges(const core::rect& area);
    void AddCorners(const core::rect& area);

    SGuiPanelDesc _desc;
    std::vector<core::rect> _frames;
    size_t _frame = 0;
    std::vector<boost::shared_ptr<CSprite>> _parts;
};

} // namespace ovra
