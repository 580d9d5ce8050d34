// The pictures of the field that its transitions show on the 3D plane: the tiles on the
// plane's first material, the frame on its second (which lies just behind the first), and the
// plane drawn once more for the last fade.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/field_frame.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "kernel/graphics.h"
#include "kernel/graphics3d.h"
#include "objects/scroll_3d.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

// Opens a scene on the target, cleared to transparent, with normal alpha blending; closes it
// and puts back the graphics state it found.
class TargetScene {
public:
    explicit TargetScene(const ovra::core::ref_ptr<ovra::ITarget>& target)
        : _graphics(*ovra::kernel::graphics.get()), _state(_graphics.GetCurrentRenderState())
    {
        _open = _graphics.BeginScene(target);
        if (!_open)
            return;
        _graphics.Clear(0, ovra::CLEAR_COLOR | ovra::CLEAR_DEPTH);
        _graphics.ApplyRenderState(ovra::SRenderState{});
    }
    ~TargetScene()
    {
        if (_open)
            _graphics.EndScene();
        _graphics.ApplyRenderState(_state);
    }
    TargetScene(const TargetScene&) = delete;
    TargetScene& operator=(const TargetScene&) = delete;

    bool IsOpen() const { return _open; }

private:
    ovra::IGraphics& _graphics;
    ovra::SRenderState _state;
    bool _open = false;
};

} // namespace

void CGameField::MakeRenderTargets()
{
    ovra::IGraphics* graphics = ovra::kernel::graphics.get();
    if (!graphics)
        return;
    const int width = graphics->GetWidth();
    const int height = graphics->GetHeight();
    _tiles_target = graphics->CreateTarget(width, height, false, true);
    _frame_target = graphics->CreateTarget(width, height, false, true);
    _back_target = graphics->CreateTarget(width, height, true, true);
}

ovra::core::point CGameField::PictureSize() const
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level)
        return {};
    return {static_cast<float>(_outline.ColumnSpan()) * level->_cell_width,
            static_cast<float>(_outline.RowSpan()) * level->_cell_height};
}

void CGameField::MakePlane(const TransitionDesc& desc)
{
    _plane.reset();
    const ovra::IGraphics* graphics = ovra::kernel::graphics.get();
    const CLevelDepot* level = level_depot_holder.Get();
    // The plane that moves is the animation's mesh; the plane at rest sizes it to the picture.
    const std::string& moving = desc.ani_file.empty() ? desc.plane_file : desc.ani_file;
    const std::string& at_rest = desc.plane_file.empty() ? desc.bounding_box_file : desc.plane_file;
    if (!graphics || !level || !_tiles_target || moving.empty() ||
        !ovra::kernel::graphics3d.IsValid())
        return;
    const ovra::core::point picture = PictureSize();
    auto plane = boost::make_shared<ovra::CScroll3d>(
        moving, desc.bounding_box_file, graphics->GetWidth(), graphics->GetHeight(), at_rest,
        static_cast<int>(picture.x), static_cast<int>(picture.y));
    if (!plane->IsLoaded())
        return;
    // The plane's middle is the picture's: it covers the outline's cells on the screen.
    const ovra::core::point size = plane->GetSize();
    const ovra::core::point corner = PictureCorner();
    plane->SetPosition(std::trunc(corner.x - (size.x - picture.x) / 2.0f),
                       std::trunc(corner.y - (size.y - picture.y) / 2.0f));
    plane->SetTransparency(0.0f);
    _plane = std::move(plane);
}

ovra::core::point CGameField::PictureCorner() const
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level)
        return {};
    return level->_field_origin +
           ovra::core::point(static_cast<float>(_outline.min_column) * level->_cell_width,
                             static_cast<float>(_outline.first_row) * level->_cell_height);
}

// The tiles and the frame, each in a target of its own; the plane shows them.
void CGameField::DrawPictures()
{
    if (!_tiles_target || !_frame_target || !level_depot_holder.Get())
        return;
    const ovra::core::point shift = PictureCorner();
    // The widget moves its layers along (OnMove): the outline's corner comes to the origin.
    MoveBy(ovra::core::point() - shift);
    DrawTilesPicture();
    DrawFramePicture();
    MoveBy(shift);
    if (_plane) {
        _plane->SetTexture(0, _tiles_target->GetTexture());
        _plane->SetTexture(1, _frame_target->GetTexture());
    }
}

// The puzzle tiles without their glow.
void CGameField::DrawTilesPicture()
{
    TargetScene scene(_tiles_target);
    if (scene.IsOpen())
        _tiles.Render(false);
}

// The border around the outline, the field's background texture under the cells that play
// or are enclosed, and the tiles layer's own look of the cells outside.
void CGameField::DrawFramePicture()
{
    TargetScene scene(_frame_target);
    if (!scene.IsOpen())
        return;
    const CLevelDepot& level = *level_depot_holder.Get();
    const std::vector<FrameCellClass> classes = ClassifyFrameCells(
        level._field_width, level._field_height, _outline,
        [this](int cell) { return _tiles.IsTileCell(cell); },
        [this](int cell) { return _chips.IsCellActive(static_cast<unsigned>(cell)); });
    const ovra::core::ref_ptr<ovra::ITexture>& back = _transition->back_texture;
    for (int cell = 0; cell < static_cast<int>(classes.size()); ++cell) {
        const ovra::core::point centre = level.GetCellCenter(cell);
        switch (classes[static_cast<size_t>(cell)]) {
        case FRAME_OUTSIDE:
            _tiles.RenderCell(cell);
            break;
        case FRAME_BACKGROUND:
            if (back)
                DrawBackground(back, level.GetCellOrigin(cell), level);
            break;
        default:
            DrawBorderTile(classes[static_cast<size_t>(cell)], centre);
            break;
        }
    }
}

// The part of the repeating texture that lies under the cell.
void CGameField::DrawBackground(const ovra::core::ref_ptr<ovra::ITexture>& texture,
                                const ovra::core::point& corner, const CLevelDepot& level) const
{
    const auto width = static_cast<float>(texture->GetWidth());
    const auto height = static_cast<float>(texture->GetHeight());
    if (width <= 0.0f || height <= 0.0f)
        return;
    const float u = std::fmod(corner.x - level._field_origin.x, width);
    const float v = std::fmod(corner.y - level._field_origin.y, height);
    ovra::CSprite sprite(texture,
                         ovra::core::rect(u, v, u + level._cell_width, v + level._cell_height),
                         corner.x, corner.y, level._cell_width, level._cell_height);
    sprite.SetHotSpot({0.0f, 0.0f});
    sprite.Render();
}

void CGameField::DrawBorderTile(int frame_class, const ovra::core::point& centre)
{
    static constexpr std::pair<int, BorderTileSlot> slots[] = {
        {FRAME_LEFT, BORDER_LEFT},         {FRAME_TOP_LEFT, BORDER_LEFT_TOP},
        {FRAME_TOP, BORDER_TOP},           {FRAME_TOP_RIGHT, BORDER_RIGHT_TOP},
        {FRAME_RIGHT, BORDER_RIGHT},
    };
    for (const auto& [cell_class, slot] : slots) {
        if (cell_class != frame_class || static_cast<size_t>(slot) >= _border_tiles.size())
            continue;
        CTileFieldObject& tile = _border_tiles[static_cast<size_t>(slot)];
        tile.SetPosition(centre);
        tile.Render();
    }
}

// The plane as it stands, for the fade before and after its animation.
void CGameField::DrawBackPicture()
{
    if (!_plane || !_back_target)
        return;
    TargetScene scene(_back_target);
    if (scene.IsOpen())
        _plane->Render();
}

void CGameField::RenderBackPicture(float alpha) const
{
    if (!_back_target)
        return;
    const ovra::core::ref_ptr<ovra::ITexture> texture = _back_target->GetTexture();
    ovra::CSprite sprite(texture,
                         ovra::core::rect(0, 0, static_cast<float>(texture->GetWidth()),
                                          static_cast<float>(texture->GetHeight())),
                         0.0f, 0.0f);
    sprite.SetHotSpot({0.0f, 0.0f});
    sprite.SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
    sprite.Render();
}

bool CGameField::OnDeviceReset()
{
    if ((IsShowing() || IsHiding()) && _transition) {
        DrawPictures();
        if (_transition_timer.GetState() == ovra::core::timer<ovra::core::loop_clock>::running)
            DrawBackPicture();
    }
    return true;
}
