// The field's bonus manager, and the field as the bonuses see it.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_bonus.h"
#include "Scenes/Game/GameField/Bonuses/bonus.h"
#include "Scenes/Game/GameField/Bonuses/bonus_manager.h"
#include "Scenes/Game/GameField/blitz_clock.h"
#include "Scenes/Game/GameField/game_field_host.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "User/user.h"
#include "depot_providers.h"
#include "flying_chips_widget.h"

#include <boost/make_shared.hpp>

// ---- The bonus manager as the frame step needs it ----

void CGameField::MakeBonusManager()
{
    _bonus_manager = boost::make_shared<CBonusManager>(this, bonus_depot_holder.Get());
}

bool CGameField::IsBonusSelected() const { return GetSelectedBonus() != -1; }

int CGameField::GetSelectedBonus() const { return _bonus_manager->GetSelectedIndex(); }

bool CGameField::IsBonusRunning() const { return _bonus_manager->HasRunning(); }

bool CGameField::IsBonusBlocking() const { return _bonus_manager->IsBlocking(); }

void CGameField::UpdateBonuses(float dt) { _bonus_manager->Update(dt); }

void CGameField::ClearBonuses() { _bonus_manager->Clear(); }

void CGameField::PauseBonuses() { _bonus_manager->PauseBonuses(); }

void CGameField::ResumeBonuses() { _bonus_manager->ResumeBonuses(); }

void CGameField::HighlightBonusTargets(int cell)
{
    _bonus_target_cells.clear();
    _bonus_manager->GetSelectedTargetCells(cell, _bonus_target_cells);
    if (_bonus_target_marker.IsShown())
        _bonus_target_marker.SetExtraCells(_bonus_target_cells);
    // A new main cell drops the extra cells: at a new cell the targets show from the next frame.
    if (_bonus_target_marker.GetCell() != cell)
        _bonus_target_marker.Show(cell);
    _bonus_target_cells.push_back(cell);
}

void CGameField::ApplySelectedBonus(int cell)
{
    const int index = GetSelectedBonus();
    if (_bonus_manager->CanApplySelected(cell) && _bonus_manager->ApplySelected(cell))
        RecordBonusUse(index);
}

void CGameField::RecordBonusUse(int index)
{
    _statistics.AddBonusUse({index + kBonusTypeBase, _statistics.time});
}

// ---- The bonus panel and the scene ----

bool CGameField::SelectBonus(int index, const ovra::core::point& from)
{
    if (IsBonusRunning())
        return false;
    _bonus_target_cells.clear();
    if (!_bonus_manager->SelectBonus(index, from))
        return false;
    // A bonus that needs no cell was applied at once.
    if (!IsBonusSelected())
        RecordBonusUse(index);
    _move_hint.Hide();
    _selection_marker.Hide();
    return true;
}

bool CGameField::UnselectBonus(bool with_sound)
{
    _bonus_manager->UnselectBonus(with_sound);
    return true;
}

void CGameField::RenderBonuses()
{
    if (!_picture_fade.on && _state == ovra::WIDGET_SHOWN)
        _bonus_manager->RenderBonuses();
}

void CGameField::ActivateLastChance() { _bonus_manager->SelectBonus(BONUS_LAST_CHANCE, {}); }

// ---- IBonusDataSource ----

bool CGameField::HitCell(int cell, int power)
{
    return HitCell(cell, power, nullptr, false, false);
}

// The scene's parts: a field without its scene (made alone) answers with the neutral values.

ovra::core::point CGameField::GetGameValueTarget(int id) const
{
    return _scene ? _scene->GetGameValueTarget(id) : ovra::core::point{};
}

ovra::core::point CGameField::GetTimeTarget() const
{
    return _scene ? _scene->GetTimePanelTarget() : ovra::core::point{};
}

void CGameField::StartTimeWater()
{
    if (_scene)
        _scene->StartTimeWater();
}

void CGameField::StopTimeWater()
{
    if (_scene)
        _scene->StopTimeWater();
}

bool CGameField::IsTimeWaterActive() const { return _scene && _scene->IsTimeWaterActive(); }

void CGameField::AddTime(float seconds)
{
    if (_scene)
        _scene->AddLevelTime(seconds);
}

void CGameField::OnBonusUsed(int index)
{
    if (CUser* user = user_holder.Get())
        user->ResetBonusCharge(index);
    if (_panel)
        _panel->SetChangedBonus(index);
    // In blitz a used bonus is worth time.
    if (const BlitzClock clock = BlitzClock::Current())
        AddTime(clock.Earned(&CGameBlitzDepot::GetUseBonusTime, 1.0f));
}

void CGameField::AddFlyingChip(const boost::shared_ptr<CFlyingChip>& chip)
{
    if (_scene)
        _scene->GetFlyingChips().AddChip(chip);
}
