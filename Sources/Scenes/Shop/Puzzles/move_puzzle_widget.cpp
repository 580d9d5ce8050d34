/*
 * Runs the swapping puzzle. Setup cuts the description's picture into a grid of tiles, gives every
 * cell a part other than its own and centres each tile's sprites on its cell. The mouse handlers
 * pick two cells, and SwapTiles sends both pictures gliding along curved paths. _moving holds each
 * moving picture followed by its mark; Update keeps every mark on its picture until the first
 * picture's effects stop, and then EndMove trades the two tiles' pictures, marks and parts.
 * AutoSolve sends every stray picture home at once, after which EndMove rebuilds the tiles in
 * order; once all parts are home the grating fades and Finish is called.
 */
#include "Scenes/Shop/Puzzles/move_puzzle_widget.h"

#include "Scenes/Shop/Puzzles/centred_sprite.h"
#include "Scenes/Shop/Puzzles/cursor_position.h"
#include "linear_effects.h"
#include "running_effects.h"

#include "core/accessors.h"
#include "core/random.h"
#include "core/report.h"
#include "effects/transform_effect.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

// A grid that cannot be shuffled (fewer than two cells, or none given) is played as this one.
const ovra::core::ipoint default_grid{3, 3};
// The Solve command moves every tile home more slowly than a swap.
constexpr float auto_solve_slowdown = 1.3f;

// Gives -1, 0 or 1, so GetMiddlePoint bends a path by exactly the configured offset, whatever the
// distance between the cells.
float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Every tile gets a part other than its own (a derangement), each choice equally likely.
void Shuffle(std::vector<CMovePuzzleWidget::Tile>& tiles)
{
    // With n below 2 the range 0..n-2 would be empty, which is why Setup never hands over fewer
    // than two tiles.
    const int n = static_cast<int>(tiles.size());
    for (int i = 0; i < n; ++i)
        tiles[i].part = i;
    // A cell that still holds its own part swaps with another cell. The part it takes cannot be i,
    // since part i is still at i, and the other cell receives i, which is not its own, so no swap
    // brings a part home.
    for (int i = 0; i < n; ++i) {
        if (tiles[i].part != i)
            continue;
        // r is drawn from the n - 1 indices other than i by stepping over i: with n = 4 and i = 1,
        // r = 0 gives j = 0, and r = 1 or 2 gives j = 2 or 3.
        const int r = ovra::core::random(0, n - 2);
        const int j = r < i ? r : r + 1;
        std::swap(tiles[i].part, tiles[j].part);
    }
}

} // namespace

// Any of the four sprites may be null and is then skipped; right_place stays null until MarkHome.
void CMovePuzzleWidget::Tile::Update(float dt) const
{
    for (const auto& sprite : {picture, wrong_place, right_place, border})
        if (sprite)
            sprite->Update(dt);
}

void CMovePuzzleWidget::Tile::Render() const
{
    if (picture)
        picture->Render();
    if (wrong_place)
        wrong_place->Render();
    if (right_place)
        right_place->Render();
}

// Drawn in a separate pass of Render, so the grating lies over the pictures and over the hover and
// selection frames.
void CMovePuzzleWidget::Tile::RenderBorder() const
{
    if (border)
        border->Render();
}

// Every sprite of the tile shares one point, so EndMove can snap a tile back to its cell with one
// call.
void CMovePuzzleWidget::Tile::SetPosition(const ovra::core::point& at) const
{
    for (const auto& sprite : {picture, wrong_place, right_place, border})
        if (sprite)
            sprite->SetPosition(at);
}

// Reads only what does not depend on the description: the sprite sets per grid size, the movement
// template with its curve offset, and the grating fade time and emitters of the solved effect.
// Missing values take the defaults passed here.
CMovePuzzleWidget::CMovePuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener)
    : APuzzleWidget(node, listener)
{
    ReadSpriteSet(node, "WrongPlace", _wrong_place_sprites);
    ReadSpriteSet(node, "RightPlace", _right_place_sprites);
    ReadSpriteSet(node, "Border", _border_sprites);
    ReadSpriteSet(node, "Hover", _hover_sprites);
    ReadSpriteSet(node, "Selected", _selected_sprites);
    const ovra::CXmlNode movement = node.SelectNode("Movement");
    // A template only: MoveEffect clones it for every tile move.
    _move_effect = boost::make_shared<ovra::CTransformEffect>(movement);
    _move_offset = movement.GetPoint("offset", {});
    const ovra::CXmlNode effect = node.SelectNode("SolvedEffect");
    _grating_disappear_time = effect.GetFloat("grating_disappear_time", 0.0f);
    const ovra::CXmlNode emitter = effect.SelectNode("Emitter");
    _vertical_emitter = emitter.GetString("vertical");
    _vertical_offset = emitter.GetPoint("ver_offset", {});
    _horizontal_emitter = emitter.GetString("horizontal");
    _horizontal_offset = emitter.GetPoint("hor_offset", {});
}

CMovePuzzleWidget::~CMovePuzzleWidget() = default;

void CMovePuzzleWidget::ReadSpriteSet(const ovra::CXmlNode& node, const char* name,
                                      SpriteSet& set)
{
    // Each entry is a Sprite under Sprites/<name> with a parts size. emplace keeps the first entry
    // of a size and drops later duplicates, and an entry without parts falls under (0, 0), the
    // fallback for any size.
    const ovra::CXmlNodeList sprites =
        node.SelectNode("Sprites").SelectNode(name).SelectNodes("Sprite");
    for (unsigned i = 0; i < sprites.GetCount(); ++i) {
        const ovra::CXmlNode sprite = sprites.GetItem(i);
        const ovra::core::ipoint parts = sprite.GetIntPoint("parts", {});
        set.emplace(std::make_pair(parts.x, parts.y), sprite.GetString("sprite")); // first stays
    }
}

const std::string& CMovePuzzleWidget::FindSprite(const SpriteSet& set) const
{
    // Static, so the returned reference outlives the call when nothing matches.
    static const std::string none;
    // An exact (columns, rows) match wins. Otherwise the (0, 0) entry is used, which std::map
    // sorts before every non-negative size, so begin() is the only place it can sit.
    if (const auto found = set.find({_grid.x, _grid.y}); found != set.end())
        return found->second;
    if (!set.empty() && set.begin()->first == std::make_pair(0, 0))
        return set.begin()->second;
    return none;
}

// Sized to one cell, so marks and frames match the tiles; this is valid only after Setup has set
// the cell size.
boost::shared_ptr<ovra::CSprite> CMovePuzzleWidget::MakeCellSprite(const SpriteSet& set) const
{
    return MakeCentredSprite(FindSprite(set), {_cell_width, _cell_height});
}

bool CMovePuzzleWidget::Setup(const PuzzleDescription& description)
{
    _grid = description.parts;
    // Shuffle needs at least two cells, so 1 x 1 and 0 x 4 both fall back to 3 x 3 with a warning.
    if (_grid.x < 1 || _grid.y < 1 || _grid.x * _grid.y < 2) {
        ovra::core::report(ovra::core::report_warning, false, __FILE__, __LINE__,
                           "Move puzzle: grid " + std::to_string(_grid.x) + " x " +
                               std::to_string(_grid.y) + " cannot be shuffled, 3 x 3 is used");
        _grid = default_grid;
    }
    _selected = -1;
    _hover_visible = false;
    _moving.clear();
    // Fresh tiles carry no marks of their own. After Shuffle no tile is home, so no home mark is
    // made here.
    _tiles.assign(static_cast<size_t>(Columns() * Rows()), Tile{});
    Shuffle(_tiles);

    const ovra::SSpriteDesc& picture = ovra::resources::sprite_cache->GetSprite(description.sprite);
    const ovra::core::rect& source = picture._texture_rect;
    // For example, a 300 x 200 texture rect in a 3 x 2 grid gives 100 x 100 cells.
    _cell_width = (source.right - source.left) / static_cast<float>(Columns());
    _cell_height = (source.bottom - source.top) / static_cast<float>(Rows());
    for (int i = 0; i < static_cast<int>(_tiles.size()); ++i) {
        Tile& tile = _tiles[i];
        // Tile i shows the cut of its part. With the cells above, part 4 of 3 columns is cut (1,
        // 1), the rect from left + 100, top + 100 to left + 200, top + 200.
        const ovra::core::ipoint cut = GetCellOfIndex(tile.part);
        ovra::SSpriteDesc piece = picture;
        piece._frames.clear(); // a tile shows a still cut of the picture
        piece._texture_rect = {source.left + cut.x * _cell_width, source.top + cut.y * _cell_height,
                               source.left + (cut.x + 1) * _cell_width,
                               source.top + (cut.y + 1) * _cell_height};
        tile.picture = boost::make_shared<ovra::CSprite>(piece, 0.0f, 0.0f);
        // The hot spot is centred, so SetPosition and the move paths can work with cell centres.
        tile.picture->SetHotSpot({_cell_width / 2.0f, _cell_height / 2.0f});
        tile.wrong_place = MakeCellSprite(_wrong_place_sprites);
        tile.border = MakeCellSprite(_border_sprites);
        tile.SetPosition(GetCellCenter(i));
    }
    _hover_frame = MakeCellSprite(_hover_sprites);
    _selected_frame = MakeCellSprite(_selected_sprites);
    // The widget takes the picture's size, so its rectangle covers the grid and receives the
    // clicks.
    SetSize(source.right - source.left, source.bottom - source.top);
    return true;
}

ovra::core::ipoint CMovePuzzleWidget::GetCellOfIndex(int index) const
{
    // Row-major: index 5 in 3 columns is column 2, row 1. GetCellIndex turns this back into the
    // index.
    return {index % Columns(), index / Columns()};
}

ovra::core::point CMovePuzzleWidget::GetCellCenter(int index) const
{
    const ovra::core::ipoint cell = GetCellOfIndex(index);
    // Index 4 of a 3 x 2 grid of 100-pixel cells with its corner at (10, 20) gives (160, 170).
    return {GetLeft() + (cell.x + 0.5f) * _cell_width, GetTop() + (cell.y + 0.5f) * _cell_height};
}

int CMovePuzzleWidget::PointToCell(int x, int y) const
{
    // A picture the sprite cache lacks has cells of no size: nothing can be pointed at.
    if (_cell_width <= 0.0f || _cell_height <= 0.0f || _tiles.empty())
        return -1;
    // The corner is rounded to match the integer cursor. With the left edge at 10.4, x = 215 and
    // cells 100 wide, the offset is 205 and the column is 2.
    const float dx = static_cast<float>(x - static_cast<int>(std::lround(GetLeft())));
    const float dy = static_cast<float>(y - static_cast<int>(std::lround(GetTop())));
    const float column = std::trunc(dx / _cell_width);
    const float row = std::trunc(dy / _cell_height);
    if (column < 0.0f || row < 0.0f || column >= static_cast<float>(Columns()) ||
        row >= static_cast<float>(Rows()))
        return -1;
    return GetCellIndex(static_cast<int>(column), static_cast<int>(row));
}

bool CMovePuzzleWidget::IsAssembled() const
{
    for (int i = 0; i < static_cast<int>(_tiles.size()); ++i)
        if (!IsRight(i))
            return false;
    return true;
}

void CMovePuzzleWidget::OnMouseMove(const ovra::core::point& position, const ovra::core::point&)
{
    // No hover frame is shown while auto-solving.
    if (_auto_solving)
        return;
    // Hidden first, so leaving the grid or passing over a home cell clears it.
    _hover_visible = false;
    const int cell = PointToCell(static_cast<int>(std::lround(position.x)),
                                 static_cast<int>(std::lround(position.y)));
    if (cell >= 0 && !IsRight(cell)) {
        _hover_frame->SetPosition(GetCellCenter(cell));
        _hover_visible = true;
    }
}

// Repeats the hover test at the current cursor after cells change, since the mouse itself may not
// move.
void CMovePuzzleWidget::RefreshHover()
{
    const ovra::core::ipoint at = CursorPosition();
    OnMouseMove({static_cast<float>(at.x), static_cast<float>(at.y)}, {});
}

void CMovePuzzleWidget::OnLeftDown()
{
    const ovra::core::ipoint at = CursorPosition();
    const int cell = PointToCell(at.x, at.y);
    // Clicks outside the grid or during a move are ignored, and the selection is kept.
    if (cell < 0 || !_moving.empty())
        return;
    // A second click on the selection, or any click on a home cell, cancels the selection; home
    // tiles can never be chosen.
    if (cell == _selected || IsRight(cell)) {
        _selected = -1;
    } else if (_selected < 0) {
        _selected_frame->SetPosition(GetCellCenter(cell));
        _selected = cell;
        PlayItemSelectSound();
    } else {
        // A second, different cell that is not home starts the swap. SwapTiles clears the
        // selection, and the following left-up returns early because _moving is filled.
        SwapTiles(cell, _selected);
    }
}

void CMovePuzzleWidget::OnLeftUp()
{
    const ovra::core::ipoint at = CursorPosition();
    const int cell = PointToCell(at.x, at.y);
    if (cell < 0 || !_moving.empty())
        return;
    // Completes a drag: the press selected a cell, and a release over another cell that is not
    // home swaps them. A release on the pressed cell keeps the selection for a second click.
    if (!IsRight(cell) && _selected >= 0 && cell != _selected)
        SwapTiles(cell, _selected);
}

ovra::core::point CMovePuzzleWidget::GetMiddlePoint(const ovra::core::point& from,
                                                    const ovra::core::point& to) const
{
    // Swaps within one column bow sideways by _move_offset.x, and to opposite sides, because from
    // and to are reversed for the two tiles. From (100, 50) to (100, 150) with an x offset of 20
    // gives (80, 100); the other tile gets (120, 100).
    if (from.x == to.x)
        return {from.x + _move_offset.x * Sign(from.y - to.y), (from.y + to.y) / 2.0f};
    // Swaps within one row bow up or down by _move_offset.y in the same way.
    if (from.y == to.y)
        return {(from.x + to.x) / 2.0f, from.y + _move_offset.y * Sign(from.x - to.x)};
    // Any other pair turns at the start column, halfway in height, with no offset.
    return {from.x, (from.y + to.y) / 2.0f};
}

boost::shared_ptr<ovra::CTransformEffect>
CMovePuzzleWidget::MoveEffect(int tile, const ovra::core::point& to, float duration_factor) const
{
    // Each move needs its own clone, since the effect is added to one sprite and runs there.
    auto effect = boost::static_pointer_cast<ovra::CTransformEffect>(_move_effect->Clone());
    const ovra::core::point from = _tiles[tile].picture->GetPosition();
    effect->SetPath(ovra::CTransformEffect::ABSOLUTE, {from, GetMiddlePoint(from, to), to}, false);
    effect->SetDuration(effect->GetDuration() * duration_factor);
    return effect;
}

void CMovePuzzleWidget::StartTileMove(int tile,
                                      const boost::shared_ptr<ovra::CTransformEffect>& effect)
{
    const Tile& moving = _tiles[tile];
    moving.picture->AddEffect(effect);
    effect->Start();
    // Picture then mark, in pairs: Update relies on this order to make each mark follow the sprite
    // just before it.
    _moving.push_back(moving.picture);
    _moving.push_back(moving.wrong_place);
}

void CMovePuzzleWidget::SwapTiles(int a, int b)
{
    // Both targets are read from the pictures' current positions before either move starts.
    const auto to_b = MoveEffect(a, _tiles[b].picture->GetPosition(), 1.0f);
    const auto to_a = MoveEffect(b, _tiles[a].picture->GetPosition(), 1.0f);
    StartTileMove(a, to_b);
    StartTileMove(b, to_a);
    // Remembered for EndMove, which trades the tiles' contents only when the glide ends.
    _swap_first = a;
    _swap_second = b;
    _selected = -1;
    RefreshHover();
    PlayItemMoveSound();
}

void CMovePuzzleWidget::AutoSolve()
{
    _hover_visible = false;
    _selected = -1;
    for (int i = 0; i < static_cast<int>(_tiles.size()); ++i) {
        const int part = _tiles[i].part;
        // Each stray picture heads for the cell its part belongs to, at the position of that
        // cell's resting picture; pictures already home stay where they are.
        if (part != i)
            StartTileMove(i, MoveEffect(i, _tiles[part].picture->GetPosition(), auto_solve_slowdown));
    }
    PlayItemMoveSound();
}

bool CMovePuzzleWidget::Update(float dt)
{
    for (const Tile& tile : _tiles)
        tile.Update(dt);
    if (_hover_visible)
        _hover_frame->Update(dt);
    if (_selected >= 0)
        _selected_frame->Update(dt);
    // With nothing moving there is no more to do; Update reports true in every case.
    if (_moving.empty())
        return true;
    // A mark has no effect of its own: it follows its tile's picture and grows with it.
    for (size_t i = 1; i < _moving.size(); ++i) {
        const auto& mark = _moving[i];
        const auto& leader = _moving[i - 1];
        // Pictures carry their move effect and are skipped, so a picture never follows the mark
        // before it. In (picture A, mark A, picture B, mark B) only the two marks are moved, and
        // null entries are passed over.
        if (!mark || mark->GetEffectCount() > 0 || !leader)
            continue;
        mark->SetPosition(leader->GetPosition());
        // The mark takes the leader's scaled size, so it grows and shrinks with any scaling the
        // move effect applies.
        mark->SetSize(leader->GetBaseWidth() * leader->GetScaleFactorX(),
                      leader->GetBaseHeight() * leader->GetScaleFactorY());
    }
    // All moves of one batch come from the same template and factor and so share one duration;
    // when the first picture stops, the whole batch is over.
    if (!HasRunningEffect(*_moving.front()))
        EndMove();
    return true;
}

void CMovePuzzleWidget::EndMove()
{
    if (!_auto_solving) {
        Tile& first = _tiles[_swap_first];
        Tile& second = _tiles[_swap_second];
        // Effects are stripped before the sprites change hands, so each can then be placed at its
        // new cell.
        for (const auto& sprite : _moving)
            if (sprite)
                sprite->RemoveAllEffects();
        // Only the picture, the mark and the part trade places; the border and any home mark stay
        // with the cell.
        std::swap(first.picture, second.picture);
        std::swap(first.wrong_place, second.wrong_place);
        std::swap(first.part, second.part);
        // Snapped to the exact centres of the cells where the glides ended.
        first.SetPosition(GetCellCenter(_swap_first));
        second.SetPosition(GetCellCenter(_swap_second));
        for (const int cell : {_swap_first, _swap_second})
            if (IsRight(cell) && _tiles[cell].wrong_place) {
                MarkHome(cell);
                PlayItemSolvedSound();
            }
    } else {
        // Every picture has arrived at its own cell: the tiles take them over in order.
        std::vector<Tile> homed = _tiles;
        for (int i = 0; i < static_cast<int>(_tiles.size()); ++i) {
            homed[_tiles[i].part].picture = _tiles[i].picture;
            homed[i].part = i;
        }
        _tiles = std::move(homed);
        // Every cell still carrying a mark takes the home mark, and one solved sound plays for the
        // whole batch.
        for (int i = 0; i < static_cast<int>(_tiles.size()); ++i)
            if (_tiles[i].wrong_place)
                MarkHome(i);
        PlayItemSolvedSound();
    }
    // Either branch may complete the picture; the grating then fades and Finish is called.
    if (IsAssembled())
        RemoveGrating();
    RefreshHover();
    // Emptying _moving ends the busy state and lets clicks through again.
    _moving.clear();
}

void CMovePuzzleWidget::MarkHome(int index)
{
    Tile& tile = _tiles[index];
    tile.wrong_place.reset();
    tile.right_place = MakeCellSprite(_right_place_sprites);
    tile.right_place->SetPosition(GetCellCenter(index));
}

void CMovePuzzleWidget::RemoveGrating()
{
    // Every bar fades over _grating_disappear_time, and IsFinishing watches the first bar's
    // animation.
    for (const Tile& tile : _tiles)
        tile.border->AddEffect(boost::make_shared<CTransparencyEffect>(_grating_disappear_time,
                                                                       0.0f, 1.0f, true, true));
    // One emitter runs on each inner vertical line: 3 columns of 100 give lines at left + 100 and
    // left + 200, shifted by _vertical_offset. The outer edges get none.
    for (int column = 1; column < Columns(); ++column)
        AddEmitter(_vertical_emitter, GetLeft() + column * _cell_width + _vertical_offset.x,
                   GetTop() + _vertical_offset.y, 0.0f);
    for (int row = 1; row < Rows(); ++row)
        AddEmitter(_horizontal_emitter, GetLeft() + _horizontal_offset.x,
                   GetTop() + row * _cell_height + _horizontal_offset.y, 0.0f);
    Finish();
}

void CMovePuzzleWidget::OnSolved()
{
    // Pictures and home marks get a transparency effect over _appear_duration; borders are left
    // alone.
    for (const Tile& tile : _tiles)
        for (const auto& sprite : {tile.picture, tile.right_place})
            if (sprite)
                sprite->AddEffect(boost::make_shared<CTransparencyEffect>(_appear_duration, 0.0f,
                                                                          1.0f, true, true));
}

bool CMovePuzzleWidget::IsFinishing()
{
    // The finish lasts while the first tile's border is still animating; with no tiles it is over
    // at once.
    return !_tiles.empty() && _tiles.front().border->IsAnimationPlaying();
}

void CMovePuzzleWidget::Render()
{
    // Drawn in layers: tile pictures and marks, the solved picture, the hover and selection
    // frames, the grating, and then the moving pictures and marks again on top, so a glide passes
    // over the tiles it crosses.
    for (const Tile& tile : _tiles)
        tile.Render();
    if (const auto& solved = GetSolvedPicture())
        solved->Render();
    if (_hover_visible)
        _hover_frame->Render();
    if (_selected >= 0)
        _selected_frame->Render();
    for (const Tile& tile : _tiles)
        tile.RenderBorder();
    for (const auto& sprite : _moving)
        if (sprite)
            sprite->Render();
}
