// Drawing the field in each of its states, and its bounds.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "kernel/graphics.h"
#include "objects/emitter.h"
#include "objects/scroll_3d.h"
#include "objects/sprite.h"

namespace {

constexpr float kMaxAlpha = 256.0f;
constexpr float kTileAlphaRef = 191.0f; // the alpha test's reference at full picture fade

// The share of the stage timer's length that has passed (showing) or is left (hiding).
float TimerShare(const ovra::core::timer<ovra::core::loop_clock>& timer, bool left)
{
    const uint32_t duration = timer.GetDuration();
    if (duration == 0)
        return left ? 0.0f : 1.0f;
    const float passed =
        std::min(1.0f, static_cast<float>(timer.GetElapsed()) / static_cast<float>(duration));
    return left ? 1.0f - passed : passed;
}

} // namespace

void CGameField::Render()
{
    switch (_transition_stage) {
    case STAGE_WAIT:
        RenderBackPicture(kMaxAlpha * TimerShare(_transition_timer, IsHiding()));
        return;
    case STAGE_PLANE:
        if (_plane)
            _plane->Render();
        for (const auto& object : _transition_objects)
            if (object->GetScaleX() > -2.0f)
                object->Render();
        return;
    case STAGE_LEVEL_START:
    case STAGE_TILES_FADE:
        RenderTiles();
        _chips.Render();
        if (_transition_stage == STAGE_LEVEL_START && _level_start_emitter)
            _level_start_emitter->Render();
        return;
    default:
        RenderPlay();
        return;
    }
}

void CGameField::RenderPlay()
{
    RenderTiles();
    const CLevelDepot* level = level_depot_holder.Get();
    if (level && _input_on) {
        if (IsBonusSelected())
            _bonus_target_marker.Render(*level);
        else
            _mouse_over_marker.Render(*level);
        _selection_marker.Render(*level);
    }
    // The tutorial's move stays framed while its hint holds the field's input.
    if (level)
        _hinted_move_marker.Render(*level);
    ovra::IGraphics* graphics = ovra::kernel::graphics.get();
    if (_fade_out.active && graphics)
        graphics->SetAlpha(FadeOutAlpha());
    _chips.Render();
    if (_hint_on)
        _move_hint.Render();
    RenderFieldEffects();
    for (const auto& object : _transient_objects)
        object->Render();
    if (_fade_out.active && graphics)
        graphics->SetAlpha(1.0f);
}

// What is left of the chips while the scene hides them: falling while they fade out, rising
// while they come back.
float CGameField::FadeOutAlpha() const
{
    const ovra::core::timer<ovra::core::loop_clock>& timer = _fade_out.timer;
    if (timer.IsExpired())
        return _fade_out.disappearing ? 0.0f : 1.0f;
    const float elapsed = static_cast<float>(timer.GetElapsed());
    const float remaining = static_cast<float>(timer.GetDuration()) - elapsed;
    return std::clamp((_fade_out.disappearing ? remaining : elapsed) * _fade_out.step, 0.0f,
                      1.0f);
}

// The tiles, over the plane while the picture fades between them; the glow only while the
// chips are not faded out.
void CGameField::RenderTiles()
{
    ovra::IGraphics* graphics = ovra::kernel::graphics.get();
    if (!_picture_fade.on || !graphics) {
        _tiles.Render(!_fade_out.active);
        return;
    }
    if (_plane)
        _plane->Render();
    const ovra::SRenderState state = graphics->GetCurrentRenderState();
    graphics->SetAlpha(_picture_fade.value);
    graphics->SetAlphaFunc(state._alpha_func,
                           static_cast<int>(_picture_fade.value * kTileAlphaRef), 0);
    _tiles.Render(!_fade_out.active);
    graphics->SetAlpha(1.0f);
    graphics->SetAlphaFunc(state._alpha_func, state._alpha_ref, 0);
}

ovra::core::rect CGameField::GetBounds() const
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level)
        return ovra::core::rect(GetPosition(), GetSize());
    const FieldOutline outline = ComputeOutline();
    const float left = GetLeft() + static_cast<float>(outline.min_column) * level->_cell_width -
                       level->_cell_width / 2.0f;
    const float top = GetTop() + static_cast<float>(outline.first_row) * level->_cell_height -
                      level->_cell_height / 2.0f;
    return {left, top, left + static_cast<float>(outline.ColumnSpan()) * level->_cell_width,
            top + static_cast<float>(outline.RowSpan()) * level->_cell_height};
}
