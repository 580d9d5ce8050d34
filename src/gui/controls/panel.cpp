/*
 * Draws a framed panel from a single texture: a glass fill, edge strips and four corners, each a
 * sprite cut from the texture. ApplyKind copies the kind, loads its texture and works out a list
 * of frame rectangles, and BuildParts rebuilds every sprite for one of them. With expand the list
 * runs from a folded strip to the full rectangle. Update steps one frame per call, rebuilding the
 * parts, so the panel opens over several updates, and OnShow starts the opening over again.
 */
#include "gui/controls/panel.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "gui/controls/control_kinds.h"
#include "resources/texture_cache.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace ovra {
namespace {

// Steps of the opening after the folded rectangle.
constexpr int kOpeningSteps = 6;

// How many whole pieces of a size fit a span; none for a piece without size.
int whole_pieces(float span, float piece)
{
    // A piece size of zero or less gives no pieces, so no division by zero occurs.
    return piece > 0.0f ? core::saturate_to_int(span / piece) : 0;
}

core::rect grown_vertically(core::rect area, float by)
{
    // A negative amount shrinks the area; half goes to each side, so the middle line stays where
    // it is.
    area.top -= by / 2;
    area.bottom += by / 2;
    return area;
}

} // namespace

CGuiPanel::CGuiPanel(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_NONE, MOUSE_NONE)
{
    const SGuiPanelDesc desc = FindPanelKind(node);
    ApplyKind(&desc, node.GetBool("expand", false));
}

CGuiPanel::CGuiPanel(const SGuiPanelDesc& desc, float x, float y, float width, float height)
    : CGuiControl(nullptr, KEYBOARD_NONE, MOUSE_NONE, core::rect(x, y, x + width, y + height), 0)
{
    ApplyKind(&desc, false);
}

void CGuiPanel::ApplyKind(const SGuiPanelDesc* desc, bool expand)
{
    if (!CheckKindSet(desc, "Panel '%s': kind not set. Control ignored."))
        return;
    _desc = *desc;
    // A texture the kind already holds is kept; otherwise it is loaded by name when there is a
    // texture cache.
    if (!_desc._texture_ptr && !_desc._texture.empty() && resources::texture_cache.IsValid())
        _desc._texture_ptr = resources::texture_cache->GetTexture(_desc._texture, 0);

    const core::rect full(_position, _size);
    _frames.clear();
    if (expand) {
        // From the height of the two left corners to the full height, about the middle line.
        const float folding =
            full.GetHeight() - _desc._top_left._height - _desc._bottom_left._height;
        const core::rect folded = grown_vertically(full, -folding);
        if (folding > 0) {
            // Frames grow by a sixth of the folding per step, from the folded strip up to just
            // short of full, with the full rectangle added last, for seven frames; e.g. a folding
            // of 150 gives steps of 25.
            const float step = folding / kOpeningSteps;
            for (int i = 0; i < kOpeningSteps; ++i)
                _frames.push_back(grown_vertically(folded, step * static_cast<float>(i)));
            _frames.push_back(full);
        } else {
            // When the corners are as tall as the panel or taller, there is nothing to open, and
            // the single frame is the folded one; with a negative folding it is taller than the
            // full rectangle.
            _frames.push_back(folded);
        }
    } else {
        _frames.push_back(full);
    }
    // Starts at the first frame; Update builds the remaining ones.
    _frame = 0;
    BuildParts(_frames[0]);
}

void CGuiPanel::AddPart(const core::rect& source, int flags, float x, float y, float width,
                        float height)
{
    const auto part = boost::make_shared<CSprite>(_desc._texture_ptr, source, x, y, width, height);
    // Only the flip bits of the flags reach the sprite.
    part->SetFlip(flags & (BORDER_H_FLIP | BORDER_V_FLIP));
    _parts.push_back(part);
}

void CGuiPanel::AddGlass(const core::rect& area)
{
    const core::rect& glass = _desc._glass_rect;
    const float gw = glass.GetWidth(), gh = glass.GetHeight();
    if (gw <= 0 || gh <= 0)
        return;
    const core::rect& m = _desc._glass_margins;
    if (!_desc._glass_tiled) {
        // The right and bottom margins are added: a stretched glass reaches past the frame by
        // positive ones.
        const float x = area.left + m.left, y = area.top + m.top;
        // e.g. an area from x 10 to 110 with a left margin of 5 and a right margin of 3 gives
        // glass from 15 to 113.
        AddPart(glass, 0, x, y, area.right + m.right - x, area.bottom + m.bottom - y);
        return;
    }
    // Tiled glass uses only whole tiles, so a remainder smaller than one tile is left uncovered at
    // the right and the bottom.
    const int columns = whole_pieces(area.GetWidth() - m.left - m.right, gw);
    const int rows = whole_pieces(area.GetHeight() - m.top - m.bottom, gh);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            AddPart(glass, 0, area.left + m.left + static_cast<float>(column) * gw,
                    area.top + m.top + static_cast<float>(row) * gh, gw, gh);
}

void CGuiPanel::AddEdge(const SGuiBorderSprite& edge, float start, float end, bool vertical,
                        float across)
{
    const float piece = vertical ? edge._height : edge._width;
    // Only whole pieces are laid; e.g. a span of 95 with pieces 20 long gets 4 pieces and leaves
    // 15 uncovered.
    const int count = whole_pieces(end - start, piece);
    for (int k = 0; k < count; ++k) {
        const float along = start + static_cast<float>(k) * piece;
        AddPart(edge._tex_rect, edge._flags, vertical ? across : along, vertical ? along : across,
                edge._width, edge._height);
    }
}

void CGuiPanel::AddEdges(const core::rect& area)
{
    const SGuiPanelDesc& d = _desc;
    // Edges are laid with whole pieces only, so an edge may stop short of its corner. The top
    // one starts exactly after its corner; the others start and end on whole pixels.
    if (d._top._width > 0)
        AddEdge(d._top, area.left + d._top_left._offset.x + d._top_left._width,
                area.right + d._top_right._offset.x - d._top_right._width, false, area.top);
    // An edge whose kind has zero width is skipped. The bottom edge sits its own height above the
    // area's bottom.
    if (d._bottom._width > 0)
        AddEdge(d._bottom, std::trunc(area.left + d._bottom_left._offset.x + d._bottom_left._width),
                std::trunc(area.right + d._bottom_right._offset.x - d._bottom_right._width),
                false, area.bottom - d._bottom._height);
    if (d._left._width > 0)
        AddEdge(d._left, std::trunc(area.top + d._top_left._offset.y + d._top_left._height),
                std::trunc(area.bottom + d._bottom_left._offset.y - d._bottom_left._height), true,
                area.left);
    // The right edge sits its own width in from the area's right side.
    if (d._right._width > 0)
        AddEdge(d._right, std::trunc(area.top + d._top_right._offset.y + d._top_right._height),
                std::trunc(area.bottom + d._bottom_right._offset.y - d._bottom_right._height),
                true, area.right - d._right._width);
}

void CGuiPanel::AddCorners(const core::rect& area)
{
    const auto add = [this](const SGuiCornerSprite& c, float x, float y) {
        // A corner of zero width is not drawn.
        if (c._width > 0)
            AddPart(c._tex_rect, c._flags, x + c._offset.x, y + c._offset.y, c._width,
                    c._height);
    };
    const SGuiPanelDesc& d = _desc;
    add(d._top_left, area.left, area.top);
    // The right and bottom corners are aligned by their own size to the area's right and bottom
    // sides, and then shifted by their offsets.
    add(d._top_right, area.right - d._top_right._width, area.top);
    add(d._bottom_left, area.left, area.bottom - d._bottom_left._height);
    add(d._bottom_right, area.right - d._bottom_right._width,
        area.bottom - d._bottom_right._height);
}

void CGuiPanel::BuildParts(const core::rect& area)
{
    // Parts are rebuilt from scratch, so any moved or changed sprites are replaced by sprites laid
    // out for this rectangle.
    _parts.clear();
    AddGlass(area);
    AddEdges(area);
    AddCorners(area);
}

void CGuiPanel::Resize(float width, float height)
{
    SetSize(width, height);
    // A resize drops any opening in progress and keeps a single full frame.
    _frames.assign(1, core::rect(_position, _size));
    _frame = 0;
    BuildParts(_frames[0]);
}

void CGuiPanel::OnShow()
{
    // Before a kind has been applied there are no frames to build from.
    if (_frames.empty())
        return;
    _frame = 0;
    BuildParts(_frames[0]);
    // Shown again, the panel replays its opening from the first frame along with the kind's open
    // sound.
    PlaySound(_desc._open_sound);
}

bool CGuiPanel::OnMove(float* x, float* y)
{
    // The parts move by the offset from _position to the new place.
    const float dx = *x - _position.x, dy = *y - _position.y;
    for (const auto& part : _parts)
        part->MoveBy(dx, dy);
    return true;
}

bool CGuiPanel::Update(float)
{
    // One frame per update, whatever dt is; after the last frame is built, nothing more is
    // rebuilt.
    if (_frame + 1 < _frames.size())
        BuildParts(_frames[++_frame]);
    return true;
}

void CGuiPanel::Render()
{
    for (const auto& part : _parts)
        part->Render();
}

std::string CGuiPanel::GetDebugInfo(const CXmlNode& node) const
{
    return Describe("panel", node, "kind");
}

} // namespace ovra
