// Showing and hiding the field: its picture on an animated plane while the chips grow or shrink
// row by row, and the chips' fade-out while the scene hides them.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/chips_settings.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "depot_providers.h"
#include "linear_effects.h"

#include "core/accessors.h"
#include "core/parsers.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "objects/scroll_3d.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

// Signed scales of the chips while they grow or shrink: a quarter of their size, and gone.
constexpr float kQuarterScale = -3.0f;
// In the plane stage, Render draws only objects whose X scale is above -2, so a sprite at this
// scale is skipped until its effect raises it.
constexpr float kVanishedScale = -100.0f;
// The shrink from a quarter to gone takes this long once the quarter-scale step ends.
constexpr float kVanishTime = 0.01f; // seconds

unsigned Milliseconds(float seconds) { return WaitMs(seconds); }

} // namespace

// Always returns true. Input stays off after ResetSelection until FinishShowTransition enables it.
bool CGameField::BeginShowTransition()
{
    StartTransition(GetGameFieldSettings().appear, true);
    ResetSelection(false);
    _finished = false;
    _full_time_bonus_blocked = true;
    return true;
}

// Bonuses pause and field effects are dropped before the tiles start fading; always returns true.
bool CGameField::BeginHideTransition()
{
    StartTransition(GetGameFieldSettings().disappear, false);
    ResetSelection(false);
    PauseBonuses();
    ClearFieldEffects();
    return true;
}

// A cell counts towards the outline if it is a tile cell or has an active chip. Without a level,
// the result is a default outline.
FieldOutline CGameField::ComputeOutline() const
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level)
        return {};
    return ComputeFieldOutline(
        level->_field_width, level->_field_height,
        [this](int cell) { return _tiles.IsTileCell(cell); },
        [this](int cell) { return _chips.IsCellActive(static_cast<unsigned>(cell)); });
}

// The order matters: _outline must be set before MakePlane and DrawPictures, because PictureSize
// and PictureCorner read it, and _transition must point at desc before DrawFramePicture reads its
// back_texture. When hiding, the backward animation is started here but is not advanced until the
// stage reaches STAGE_PLANE.
void CGameField::StartTransition(const TransitionDesc& desc, bool appear)
{
    _mouse_over_marker.Hide();
    _bonus_target_marker.Hide();
    _transition_objects.clear();
    _move_hint.Hide();
    _tiles.StopWave();
    _outline = ComputeOutline();
    _transition = &desc;

    MakePlane(desc);
    DrawPictures();
    if (_plane) {
        _plane->SetAnimationMode(appear ? 0 : ovra::BACKWARD);
        if (appear) {
            // Held at its first shown frame until the picture has faded in.
            _plane->SetAnimationFrame(static_cast<unsigned>(std::max(0, desc.skip_ani_frames)) *
                                      kSubFrames);
            // While STAGE_WAIT lasts, Render scales the back picture's alpha by the share of this
            // timer that has passed.
            _transition_timer.Start(Milliseconds(desc.alpha_time));
            _plane->Update(0.0f);
            DrawBackPicture();
        } else {
            _plane->GetAnimator().Start();
        }
        _plane->Update(0.0f);
    } else if (appear) {
        _transition_timer.Start(Milliseconds(desc.alpha_time));
    }
    StartChipsTransition(desc, appear);
    if (appear)
        QueuePanelSound(desc.sound);
    _transition_stage = appear ? STAGE_WAIT : STAGE_TILES_FADE;
    // A speed of -2 per second takes the tiles from 1 to 0 in half a second of dt.
    if (!appear)
        _picture_fade = {true, 1.0f, -2.0f};
}

// The chips grow (or shrink) row by row while the plane moves: the first row first when the
// field appears, the last row first when it goes.
void CGameField::StartChipsTransition(const TransitionDesc& desc, bool appear)
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level)
        return;
    const float grow_time = GetChipsSettings().ball_create_time;
    const float plane_time = _plane ? _plane->GetAnimator().GetDuration() : 0.0f;
    // row_step example: plane 2 s, grow 0.5 s, correction 0, and rows 0 to 4 (span 4) give (2 -
    // 0.5) / 4 = 0.375 s per row.
    const int row_span = _outline.last_row - _outline.first_row;
    // A single row has no step between rows.
    const float row_step =
        row_span > 0 ? (plane_time - grow_time + desc.chips_time_correction) /
                           static_cast<float>(row_span)
                     : 0.0f;
    std::vector<boost::shared_ptr<ovra::CSprite>> sprites;
    for (int cell = 0; cell < level->_cell_count; ++cell) {
        sprites.clear();
        _chips.CollectCellSprites(static_cast<unsigned>(cell), sprites);
        const int row = level->GetCellPos(cell).second;
        // d counts rows from the edge that starts: the first row when appearing, the last row when
        // hiding.
        const int d = appear ? row - _outline.first_row : _outline.last_row - row;
        // With chips_delay 0.1 and a step of 0.375: d=0 gives max(0, -0.275) = 0, d=1 gives 0.1,
        // and d=2 gives 0.475.
        const float delay = std::max(0.0f, static_cast<float>(d - 1) * row_step + desc.chips_delay);
        for (const auto& sprite : sprites) {
            // Earlier effects are removed so each sprite's scale follows only the effects added
            // here.
            sprite->RemoveAllEffects();
            if (appear) {
                // The sprite is hidden first, then grows from a quarter to 0, which is the appear
                // effect's end value and the hide effect's start value.
                sprite->SetScale(kVanishedScale, kVanishedScale);
                sprite->AddEffect(boost::make_shared<CScaleEffect>(delay, grow_time, kQuarterScale,
                                                                   0.0f, true, true));
            } else {
                sprite->AddEffect(boost::make_shared<CScaleEffect>(delay, grow_time, 0.0f,
                                                                   kQuarterScale, true, true));
                // The second effect starts as the first one ends, at delay + grow_time, and drops
                // to the vanished scale within kVanishTime.
                sprite->AddEffect(boost::make_shared<CScaleEffect>(
                    delay + grow_time, kVanishTime, kQuarterScale, kVanishedScale, true, true));
            }
            // Kept so that UpdatePlaneAndChips advances them and the plane stage draws them; the
            // list is cleared when either transition finishes.
            _transition_objects.push_back(sprite);
        }
    }
}

bool CGameField::UpdateTransition(float dt)
{
    // The picture fade advances before the stage logic, so a fade started by a stage is first
    // stepped on the next call.
    UpdatePictureFade(dt);
    if (IsShowing())
        UpdateShowing(dt);
    else if (IsHiding())
        UpdateHiding(dt);
    return IsShowing() || IsHiding();
}

void CGameField::UpdatePictureFade(float dt)
{
    PictureFade& fade = _picture_fade;
    if (!fade.on)
        return;
    // The fade turns off only on the call after value reaches its end. For example, value 0.9,
    // speed 1 and dt 0.2 clamp to 1.0, and the next call switches the fade off.
    if ((fade.speed > 0.0f && fade.value >= 1.0f) || (fade.speed < 0.0f && fade.value <= 0.0f))
        fade.on = false;
    else
        fade.value = std::clamp(fade.value + dt * fade.speed, 0.0f, 1.0f);
}

void CGameField::UpdatePlaneAndChips(float dt)
{
    if (_plane)
        _plane->Update(dt);
    for (const auto& object : _transition_objects)
        object->Update(dt);
}

bool CGameField::IsPlaneAnimating() const
{
    // No plane counts as not animating; otherwise the animator's playing flag decides.
    return _plane && const_cast<ovra::CScroll3d&>(*_plane).GetAnimator()._playing;
}

void CGameField::UpdateShowing(float dt)
{
    // Set by StartTransition; both update paths dereference it without a check.
    const TransitionDesc& desc = *_transition;
    switch (_transition_stage) {
    case STAGE_WAIT:
        if (!_transition_timer.IsExpired())
            return;
        if (_plane) {
            _plane->GetAnimator().Start();
            _plane->SetAnimationFrame(static_cast<unsigned>(std::max(0, desc.skip_ani_frames)) *
                                      kSubFrames);
            _plane->Update(0.0f);
        }
        _transition_timer.Stop();
        _transition_stage = STAGE_PLANE;
        return;
    case STAGE_PLANE:
        UpdatePlaneAndChips(dt);
        if (IsPlaneAnimating())
            return;
        // The tiles fade in from 0 at 1 per second. The level-start stage is entered only with a
        // non-null emitter, which that stage relies on.
        _picture_fade = {true, 0.0f, 1.0f};
        if (!_level_start_emitter) {
            FinishShowTransition();
            return;
        }
        QueuePanelSound(GetGameFieldSettings().level_start_sound);
        _transition_stage = STAGE_LEVEL_START;
        return;
    case STAGE_LEVEL_START:
        _tiles.Update(dt);
        _chips.Update(dt);
        if (_plane)
            _plane->Update(dt);
        _level_start_emitter->Update(dt);
        if (!_level_start_emitter->IsActive()) {
            _level_start_emitter.reset();
            FinishShowTransition();
        }
        return;
    default:
        FinishShowTransition();
        return;
    }
}

void CGameField::FinishShowTransition()
{
    FinishShowing();
    _transition_objects.clear();
    _transition_stage = STAGE_NONE;
    // If every puzzle is already broken, the result is left pending and the bonuses are dropped
    // instead of resuming play.
    if (_statistics.AllPuzzlesBroken()) {
        SetPendingResult(PENDING_PUZZLES_BROKEN);
        ClearBonuses();
        _changed = true;
    } else {
        ResumeBonuses();
        EnableInput();
        _tiles.RestartWavePeriod();
    }
}

void CGameField::UpdateHiding(float dt)
{
    const TransitionDesc& desc = *_transition;
    switch (_transition_stage) {
    case STAGE_TILES_FADE:
        _tiles.Update(dt);
        _chips.Update(dt);
        // Looks one step ahead: value 0.02, speed -2 and dt 0.016 give -0.012, so the plane stage
        // starts now.
        if (_picture_fade.value + dt * _picture_fade.speed > 0.0f)
            return;
        QueuePanelSound(desc.sound);
        _transition_stage = STAGE_PLANE;
        return;
    case STAGE_PLANE: {
        UpdatePlaneAndChips(dt);
        // Back at its first frames, or ended there: the picture fades out.
        const bool at_start =
            !IsPlaneAnimating() ||
            _plane->GetAnimator().GetCurrentFrame() <=
                static_cast<unsigned>(std::max(0, desc.skip_ani_frames)) * kSubFrames;
        if (!at_start)
            return;
        // Stopping the animator holds the frame that DrawBackPicture then captures; STAGE_WAIT
        // fades that picture out by the share left on the timer.
        if (_plane)
            _plane->GetAnimator()._playing = false;
        DrawBackPicture();
        _transition_timer.Start(Milliseconds(desc.alpha_time));
        _transition_stage = STAGE_WAIT;
        return;
    }
    case STAGE_WAIT:
        if (!_transition_timer.IsExpired())
            return;
        // Once the fade-out timer expires, hiding ends through the same cleanup as any other
        // stage.
        [[fallthrough]];
    default:
        _transition_timer.Stop();
        _transition_objects.clear();
        _transition_stage = STAGE_NONE;
        FinishHiding();
        return;
    }
}

void CGameField::PrepareBorderTiles()
{
    // One tile for each fill_tiles entry, in slot order, so DrawBorderTile's slot index finds the
    // matching tile.
    _border_tiles.clear();
    for (const BorderTile& tile : GetGameFieldSettings().fill_tiles) {
        _border_tiles.emplace_back(tile.type, 0.0f, 0.0f, tile.angle);
        _border_tiles.back().SetState(FOS_DEFAULT);
    }
}

void CGameField::CreateLevelStartEmitter()
{
    _level_start_emitter.reset();
    // Requires a loaded level; it is dereferenced without a check.
    const CLevelDepot& level = *level_depot_holder.Get();
    _outline = ComputeOutline();
    const ovra::core::point origin = level._field_origin;
    // For example, origin x 100, min_column 1, cell width 40 and column span 3 give 100 + 40 + 60
    // = 200.
    const ovra::core::point centre(
        origin.x + static_cast<float>(_outline.min_column) * level._cell_width +
            static_cast<float>(_outline.ColumnSpan()) * level._cell_width / 2.0f,
        origin.y + static_cast<float>(_outline.first_row) * level._cell_height +
            static_cast<float>(_outline.RowSpan()) * level._cell_height / 2.0f);
    const ovra::core::point at = centre + _level_start_offset;
    // Without particles, no emitter is made, and the show transition ends straight after the plane
    // stage.
    if (ovra::engine::particles.IsValid())
        _level_start_emitter = ovra::engine::particles->CreateEmitter(
            GetGameFieldSettings().level_start_emitter, at.x, at.y, true);
}

void CGameField::StartDisappear()
{
    // A repeated call while already disappearing is ignored; otherwise the hide timer restarts.
    if (_fade_out.active && _fade_out.disappearing)
        return;
    ResetSelection(false);
    StartFadeOutTimer(GetGameFieldSettings().hide_time_ms);
    _fade_out.active = true;
    _fade_out.disappearing = true;
}

void CGameField::StartAppear()
{
    // Only the direction changes here; active is left as it was, and RenderPlay applies
    // FadeOutAlpha only while it is set.
    if (_fade_out.active && !_fade_out.disappearing)
        return;
    StartFadeOutTimer(GetGameFieldSettings().show_time_ms);
    _fade_out.disappearing = false;
}

void CGameField::StartFadeOutTimer(unsigned ms)
{
    _fade_out.timer.Start(ms);
    // step is 1/ms, so elapsed × step spans 0 to 1: 400 ms gives 0.0025, which is 0.25 at 100 ms.
    // A zero length gives step 0, and FadeOutAlpha then uses the expired timer's end value.
    _fade_out.step = ms ? 1.0f / static_cast<float>(ms) : 0.0f;
}
