/*
 * Runs the jigsaw puzzle. _pieces is also the draw order: placed pieces sit at the front, loose
 * ones after them, and a held piece at the back. Setup builds the pieces, snaps those that start
 * near their places and may give the others quarter turns. A left press grabs the topmost loose
 * piece. On release it snaps to its target when close enough and upright, then glides there from
 * the drop point. A right press turns a piece by 90 degrees. Update plays a piece's emitter when
 * its glide ends, and finishes once every piece is placed and still and no emitter runs.
 */
#include "Scenes/Shop/Puzzles/jigsaw_puzzle_widget.h"

#include "Scenes/Shop/Puzzles/cursor_position.h"
#include "Scenes/Shop/Puzzles/piece_silhouette.h"
#include "linear_effects.h"
#include "speed_effects.h"

#include "core/accessors.h"
#include "core/random.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kHitAlpha = 3;

ovra::core::point Cursor()
{
    const ovra::core::ipoint at = CursorPosition();
    return {static_cast<float>(at.x), static_cast<float>(at.y)};
}

// The larger of the two axis distances between the points.
float AxisDistance(const ovra::core::point& a, const ovra::core::point& b)
{
    return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

} // namespace

void CJigsawPuzzleWidget::Piece::SetPosition(const ovra::core::point& at) const
{
    sprite->SetPosition(at);
}

// In Setup this runs before any random rotation, so the upright test does not stop a piece that
// starts in place.
void CJigsawPuzzleWidget::Piece::PlaceAt(const ovra::core::point& at, float match_offset)
{
    SetPosition(at);
    TryPlace(match_offset, true);
}

// Any attached effect is removed before the range test, even when the piece then fails to snap.
// Each axis must be within match_offset. Example: offset 10 and target (100, 100): (108, 95)
// snaps, (111, 100) does not. Nothing here sets placed back to false.
bool CJigsawPuzzleWidget::Piece::TryPlace(float match_offset, bool angle_test)
{
    if (angle_test && sprite->GetAngle() != 0.0f)
        return false;
    if (HasEffect())
        sprite->RemoveAllEffects();
    const ovra::core::point at = sprite->GetPosition();
    if (std::fabs(at.x - target.x) > match_offset || std::fabs(at.y - target.y) > match_offset)
        return false;
    SetPosition(target);
    placed = true;
    return true;
}

bool CJigsawPuzzleWidget::Piece::HasEffect() const { return sprite->GetEffectCount() > 0; }

// A quarter turn from 270 ends at 360. Resetting that to 0 lets the upright test in TryPlace pass;
// this is checked only in the update in which an effect ends.
void CJigsawPuzzleWidget::Piece::Update(float dt) const
{
    const bool had = HasEffect();
    sprite->Update(dt);
    // A turn ends at 360, which is upright again.
    if (had && !HasEffect() && sprite->GetAngle() == 360.0f)
        sprite->SetAngle(0.0f);
}

void CJigsawPuzzleWidget::Piece::Render() const { sprite->Render(); }

CJigsawPuzzleWidget::CJigsawPuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener)
    : APuzzleWidget(node, listener),
      _dest_pos(node.GetPoint("dest_pos", {})),
      _match_offset(node.GetFloat("match_offset", 0.0f)),
      _move_to_place_speed(node.GetFloat("move_to_place_speed", 0.0f)),
      _rotation_time(node.GetFloat("rotation_time", 0.0f)),
      _selected_color(node.GetHex("selected_color", 0)),
      _info_page_rotate(node.GetString("info_page_rotate"))
{
}

CJigsawPuzzleWidget::~CJigsawPuzzleWidget() = default;

// Targets add the hot spot because a sprite's position is that of its hot spot. Only pieces that
// do not start in place may get a random multiple of 90 degrees.
bool CJigsawPuzzleWidget::Setup(const PuzzleDescription& description)
{
    const auto& items = description.jigsaw_items;
    _pieces.assign(items.size(), Piece{});
    // A piece that starts in place moves to the front, so position i holds the next one.
    for (size_t i = 0; i < items.size(); ++i) {
        Piece& piece = _pieces[i];
        piece.item = static_cast<int>(i);
        piece.sprite = boost::make_shared<ovra::CSprite>(
            ovra::resources::sprite_cache->GetSprite(items[i].sprite), 0.0f, 0.0f);
        const ovra::core::point hot_spot = piece.sprite->GetHotSpot();
        piece.target = items[i].dest_pos + _dest_pos + hot_spot;
        piece.PlaceAt(items[i].initial_pos + _dest_pos + hot_spot, _match_offset);
        if (piece.placed)
            std::rotate(_pieces.begin(), _pieces.begin() + static_cast<long>(i),
                        _pieces.begin() + static_cast<long>(i) + 1);
        else if (description.rotation)
            piece.sprite->SetAngle(static_cast<float>(ovra::core::random(0, 3) * 90));
    }
    // A new setup starts with nothing held or highlighted.
    _held = false;
    _highlight.reset();
    _place.reset();
    if (!description.sprite.empty())
        _place = boost::make_shared<ovra::CSprite>(
            ovra::resources::sprite_cache->GetSprite(description.sprite), _dest_pos.x,
            _dest_pos.y);

    // The picture's size at its place: where the solved picture lies in its texture says
    // nothing of where it stands on the screen.
    const ovra::core::rect picture(
        _dest_pos, ovra::resources::sprite_cache->GetSprite(description.solved_sprite)
                       ._texture_rect.GetSize());
    // Each side grows by active_area_offset. Example: a 400 x 300 picture at (100, 50) grown by
    // (20, 10) gives left 80, top 40, right 520, bottom 360.
    const ovra::core::point grow = description.active_area_offset;
    _drag_area = {picture.left - grow.x, picture.top - grow.y, picture.right + grow.x,
                  picture.bottom + grow.y};
    return true;
}

// Searched from the back, the top drawn piece first. Placed pieces are skipped unless with_placed
// is set.
int CJigsawPuzzleWidget::PieceUnderCursor(bool with_placed) const
{
    const ovra::core::point at = Cursor();
    for (size_t i = _pieces.size(); i-- > 0;) {
        const Piece& piece = _pieces[i];
        if ((with_placed || !piece.placed) && piece.sprite->HitTest(at.x, at.y, kHitAlpha))
            return static_cast<int>(i);
    }
    return -1;
}

// The rotate moves the piece to the back, so it is drawn last and stays _pieces.back() while held.
// The offset keeps the grabbed point under the cursor, and the silhouette in the selected colour
// marks the piece.
void CJigsawPuzzleWidget::OnLeftDown()
{
    const int index = PieceUnderCursor(false);
    if (index < 0)
        return;
    _held = true;
    std::rotate(_pieces.begin() + index, _pieces.begin() + index + 1, _pieces.end());
    const Piece& piece = _pieces.back();
    _drag_offset = piece.sprite->GetPosition() - Cursor();
    _highlight = MakeSilhouette(*piece.sprite, _selected_color);
    DragHeldPiece();
    PlayItemSelectSound();
}

// The max keeps each upper bound at or above its lower one, as std::clamp needs; a reversed area
// pins the piece to its left or top edge.
void CJigsawPuzzleWidget::DragHeldPiece()
{
    if (!_held)
        return;
    ovra::core::point at = Cursor() + _drag_offset;
    at.x = std::clamp(at.x, _drag_area.left, std::max(_drag_area.left, _drag_area.right));
    at.y = std::clamp(at.y, _drag_area.top, std::max(_drag_area.top, _drag_area.bottom));
    _pieces.back().SetPosition(at);
    _highlight->SetPosition(at);
}

// A snapped piece moves from the back to just before the first loose piece, which keeps placed
// pieces in front of loose ones in the order. A piece that misses stays where it was dropped.
void CJigsawPuzzleWidget::OnLeftUp()
{
    if (!_held)
        return;
    Piece& piece = _pieces.back();
    const ovra::core::point dropped = piece.sprite->GetPosition();
    if (piece.TryPlace(_match_offset, true)) {
        // The piece stands at its place already; the offset draws it from where it was dropped.
        piece.sprite->AddEffect(boost::make_shared<COffsetEffect>(
            _move_to_place_speed, dropped - piece.target, ovra::core::point{}, true, true));
        const auto first_free = std::find_if(_pieces.begin(), _pieces.end() - 1,
                                             [](const Piece& p) { return !p.placed; });
        std::rotate(first_free, _pieces.end() - 1, _pieces.end());
        PlayItemSolvedSound();
    }
    _highlight.reset();
    _held = false;
}

// Each turn adds 90 degrees to the current angle. A turn that ends at 360 is set back to 0 by
// Piece::Update.
void CJigsawPuzzleWidget::Turn(Piece& piece) const
{
    if (piece.HasEffect())
        return; // still turning
    const float angle = piece.sprite->GetAngle();
    piece.sprite->AddEffect(
        boost::make_shared<CRotateEffect>(_rotation_time, angle, angle + 90.0f, true, true));
}

// Without rotation right presses do nothing. A held piece turns first; otherwise the topmost loose
// piece under the cursor turns.
void CJigsawPuzzleWidget::OnRightDown()
{
    if (!_description.rotation)
        return;
    if (_held) {
        Turn(_pieces.back());
        return;
    }
    if (const int index = PieceUnderCursor(false); index >= 0)
        Turn(_pieces[static_cast<size_t>(index)]);
}

// Waiting for the emitters delays the finish until the last piece's particles end.
bool CJigsawPuzzleWidget::IsAssembled() const
{
    return std::all_of(_pieces.begin(), _pieces.end(),
                       [](const Piece& piece) { return piece.placed && !piece.HasEffect(); }) &&
           !HasActiveEmitters();
}

// A piece is settling when it is placed and still has an effect before this update. When the
// effect ends in this update, its emitter plays at the piece's centre: target minus hot spot is
// the top-left corner, plus half the size, plus the item's offset. The highlight copies the held
// piece's angle each frame.
bool CJigsawPuzzleWidget::Update(float dt)
{
    for (const Piece& piece : _pieces) {
        const bool settling = piece.placed && piece.HasEffect();
        piece.Update(dt);
        if (!settling || piece.HasEffect())
            continue;
        // Settled: the piece's emitter plays at its centre.
        const auto& item = _description.jigsaw_items[static_cast<size_t>(piece.item)];
        const ovra::core::point at = item.emitter_offset + piece.target -
                                     piece.sprite->GetHotSpot() + piece.sprite->GetSize() * 0.5f;
        AddEmitter(item.emitter, at.x, at.y, 0.0f);
    }
    if (_state != PUZZLE_CREATED && _state != PUZZLE_FINISHING && _state != PUZZLE_FINISHED &&
        IsAssembled())
        Finish();
    if (_held) {
        _highlight->SetAngle(_pieces.back().sprite->GetAngle());
        _highlight->Update(dt);
    }
    return true;
}

// The huge offset without the upright test snaps every loose piece to its target, and the glide
// then starts from where the piece was. Example: farthest 300 px at speed 600 gives 0.5 s, so a
// piece 150 px away glides at 300. Turned pieces rotate to 360, which Update resets to 0.
void CJigsawPuzzleWidget::AutoSolve()
{
    _held = false;
    _highlight.reset();
    float farthest = 0.0f;
    for (const Piece& piece : _pieces)
        if (!piece.placed)
            farthest = std::max(farthest, AxisDistance(piece.sprite->GetPosition(), piece.target));
    // Every piece glides for the time the farthest one needs at the normal speed, so that all
    // arrive together. Pieces already on their places (or no speed at all) settle at once.
    const float time = farthest > 0.0f && _move_to_place_speed > 0.0f
                           ? farthest / _move_to_place_speed
                           : 0.0f;
    for (Piece& piece : _pieces) {
        if (piece.placed)
            continue;
        const ovra::core::point from = piece.sprite->GetPosition();
        piece.TryPlace(1000000.0f, false);
        const float distance = AxisDistance(from, piece.target);
        const float speed = time > 0.0f ? distance / time : 0.0f;
        piece.sprite->AddEffect(boost::make_shared<COffsetEffect>(
            speed, from - piece.target, ovra::core::point{}, true, true));
        if (const float angle = piece.sprite->GetAngle(); angle != 0.0f)
            piece.sprite->AddEffect(
                boost::make_shared<CRotateEffect>(time, angle, 360.0f, true, true));
    }
    PlayItemSolvedSound();
}

// Drawn from the bottom up: the place image, the pieces in order, the solved picture, the
// highlight.
void CJigsawPuzzleWidget::Render()
{
    if (_place)
        _place->Render();
    for (const Piece& piece : _pieces)
        piece.Render();
    if (const auto& solved = GetSolvedPicture())
        solved->Render();
    if (_held)
        _highlight->Render();
}

// Places the solved effect at dest_pos, measured from the widget's own position.
ovra::core::point CJigsawPuzzleWidget::GetSolvedEffectOffset() const
{
    return _dest_pos - GetPosition();
}

// With rotation on, the rotation info page is used instead.
std::string CJigsawPuzzleWidget::GetInfoPage() const
{
    return _description.rotation ? _info_page_rotate : APuzzleWidget::GetInfoPage();
}

// Describes the piece under the cursor, placed ones included: its item index and its position
// relative to dest_pos, truncated to whole numbers. No piece gives an empty string.
std::string CJigsawPuzzleWidget::GetDebugInfoExtra() const
{
    const int index = PieceUnderCursor(true);
    if (index < 0)
        return {};
    const Piece& piece = _pieces[static_cast<size_t>(index)];
    const ovra::core::point at = piece.sprite->GetPosition() - _dest_pos;
    char text[64];
    std::snprintf(text, sizeof text, "selected_item %d: (%d, %d)", piece.item,
                  static_cast<int>(at.x), static_cast<int>(at.y));
    return text;
}
