/*
 * Shows the seven epochs with marks for past, current and later ones, and plays particle effects
 * at the current epoch. The menu layout burns two fires there and lets the epoch's button play.
 * The new-epoch layout first runs an appear effect, and only when that finishes does Update start
 * the fires and enable the button. OnShow sets every epoch's marks from the player's epoch index.
 * Clicks map control ids to results, and a sound theme runs from OnShow to OnHide.
 */
#include "Scenes/Common/epoch_selector_dialog.h"

#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/media.h"
#include "engine/particles.h"
#include "gui/controls/control.h"
#include "gui/controls/label_control.h"
#include "objects/emitter.h"
#include "xml/xml_node.h"

#include <algorithm>
#include <array>

namespace {

constexpr int epoch_count = 7;
constexpr float appear_head_start = 0.05f; // seconds, twice, so the effect shows under way
constexpr float sound_fade_out = 0.5f;     // seconds

// For example, (3, 'B') gives "ID_EPOCH_3_B". OnShow uses P for earlier epochs, A for the current
// one and D for later ones, B for each epoch's button, and G beside the current epoch.
std::string EpochControl(int epoch, char look)
{
    return "ID_EPOCH_" + std::to_string(epoch) + "_" + look;
}

// The player's current epoch as one of the seven the dialog has: once every epoch is done the
// index has run past the last one, which then stays marked.
int CurrentEpoch()
{
    const CUser* user = user_holder.Get();
    // Both sides are compared as unsigned. For example, an index of 9 gives 6, and no player gives
    // 0.
    return user ? static_cast<int>(std::min<unsigned>(user->_i_epoch, epoch_count - 1)) : 0;
}

// How many of the current epoch's constructions the player has built, of how many; none
// without a player or epochs, or once every epoch is done.
bool CurrentEpochProgress(int& built, int& total)
{
    const CUser* user = user_holder.Get();
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    // An index at or past the epoch count means every epoch is done, so there is no progress to
    // show.
    if (!user || !epochs || user->_i_epoch >= epochs->GetEpochCount())
        return false;
    const EpochData& epoch = epochs->GetEpoch(user->_i_epoch);
    total = static_cast<int>(epoch.constructions.size());
    built = static_cast<int>(std::count_if(
        epoch.constructions.begin(), epoch.constructions.end(),
        [user](const ConstructionData& construction) {
            return user->IsConstructionBought(construction.id);
        }));
    // An epoch without constructions answers false, so the label hides rather than showing 0 of 0.
    return total > 0;
}

// Shows or hides the widget at once, when the description has it.
void SetShownIfAny(const boost::shared_ptr<ovra::AWidget>& widget, bool shown)
{
    if (widget)
        SetShownNow(*widget, shown);
}

} // namespace

CEpochSelectorDialog::CEpochSelectorDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
    _sound_theme.Load(node.SelectNode("SoundTheme"));
    const ovra::CXmlNode settings = node.SelectNode("Settings");
    const ovra::CXmlNode new_epoch = settings.SelectNode("NewEpoch");
    _appear_emitter_name = new_epoch.GetString("appear_emitter");
    _emitter_offset = new_epoch.GetPoint("emitter_offset", ovra::core::point());
    _appear_sound = new_epoch.GetString("appear_sound");
    const ovra::CXmlNode cur_epoch = settings.SelectNode("CurEpoch");
    _fire_emitter_name = cur_epoch.GetString("fire_emitter");
    _left_fire_offset = cur_epoch.GetPoint("left_fire_offset", ovra::core::point());
    _right_fire_offset = cur_epoch.GetPoint("right_fire_offset", ovra::core::point());
    // The second epoch's mark must exist whatever the player's epoch is.
    GetChild(EpochControl(1, 'A'));
    // The dialog starts in the menu layout, so the fires are created at construction, at the
    // current epoch's mark.
    Setup(LAYOUT_MENU);
}

CEpochSelectorDialog::~CEpochSelectorDialog() = default;

boost::shared_ptr<ovra::AEmitter>
CEpochSelectorDialog::CreateAtCurrentEpoch(const std::string& effect,
                                           const ovra::core::point& offset) const
{
    // The effect sits at the current epoch's A mark plus the offset; a mark at (120, 80) with
    // offset (0, -10) gives (120, 70).
    const ovra::core::point at = GetChild(EpochControl(CurrentEpoch(), 'A'))->GetPosition() + offset;
    return ovra::engine::particles->CreateEmitter(effect, at.x, at.y, true);
}

void CEpochSelectorDialog::StartFires()
{
    _left_fire = CreateAtCurrentEpoch(_fire_emitter_name, _left_fire_offset);
    _right_fire = CreateAtCurrentEpoch(_fire_emitter_name, _right_fire_offset);
}

void CEpochSelectorDialog::Setup(int mode)
{
    if (mode == LAYOUT_MENU) {
        for (const char* id : {"ID_BACK", "ID_PLAY"})
            SetShownNow(*GetChild(id), true);
        for (const char* id : {"ID_MENU", "ID_CONTINUE"})
            SetShownNow(*GetChild(id), false);
        // Dropping the appear effect keeps Update's appear branch from running in the menu layout.
        _appear_emitter.reset();
        StartFires();
    } else if (mode == LAYOUT_NEW_EPOCH) {
        for (const char* id : {"ID_BACK", "ID_PLAY"})
            SetShownNow(*GetChild(id), false);
        for (const char* id : {"ID_MENU", "ID_CONTINUE"})
            SetShownNow(*GetChild(id), true);
        _appear_emitter = CreateAtCurrentEpoch(_appear_emitter_name, _emitter_offset);
        // The fires stay off, and the epoch's button stays disabled with its G hidden, until the
        // appear effect ends. Update waits for _is_appear_enabled before advancing the effect or
        // playing its sound.
        _left_fire.reset();
        _right_fire.reset();
        _is_appear_sound_played = false;
        const int epoch = CurrentEpoch();
        GetChild(EpochControl(epoch, 'B'))->Disable();
        SetShownNow(*GetChild(EpochControl(epoch, 'G')), false);
        _is_appear_enabled = false;
    }
    _mode = mode;
}

void CEpochSelectorDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    const int current = CurrentEpoch();
    // Only the menu layout enables the current button and shows its G here. In the new-epoch
    // layout they stay off until Update sees the appear effect finish.
    const bool live = _mode == LAYOUT_MENU;
    for (int epoch = 0; epoch < epoch_count; ++epoch) {
        SetShownIfAny(FindChild(EpochControl(epoch, 'P')), epoch < current);
        SetShownIfAny(FindChild(EpochControl(epoch, 'A')), epoch == current);
        SetShownIfAny(FindChild(EpochControl(epoch, 'D')), epoch > current);
        if (const auto button = FindChild(EpochControl(epoch, 'B'))) {
            // Every epoch's button shows, but at most the current one can be clicked.
            SetShownNow(*button, true);
            if (epoch == current && live)
                button->Enable();
            else
                button->Disable();
        }
        SetShownIfAny(FindChild(EpochControl(epoch, 'G')), epoch == current && live);
    }
    ShowProgress();
    // The previous channel is forgotten, so a click before the appear sound plays this time slides
    // no old channel.
    _appear_channel = nullptr;
    if (_appear_emitter) {
        _appear_emitter->Update(appear_head_start);
        _appear_emitter->Update(appear_head_start);
    }
    _sound_theme.Restart();
}

void CEpochSelectorDialog::ShowProgress()
{
    const auto progress = FindChild<ovra::CGuiLabel>("ID_PROGRESS");
    if (!progress)
        return;
    int built = 0;
    int total = 0;
    const bool known = CurrentEpochProgress(built, total);
    SetShownNow(*progress, known);
    if (known)
        progress->GetLabel().SetParams(built, total);
}

void CEpochSelectorDialog::OnHide()
{
    ovra::CGuiDialogEx::OnHide();
    _sound_theme.Stop();
}

bool CEpochSelectorDialog::Update(float dt)
{
    if (_appear_emitter && _is_appear_enabled) {
        // The sound plays once per new-epoch Setup, on the first frame the effect is both present
        // and enabled.
        if (!_is_appear_sound_played) {
            _appear_channel = ovra::engine::media->PlaySound(
                _appear_sound, ovra::audio_default_volume, false, ovra::audio_default_pan,
                ovra::audio_default_speed, nullptr, true);
            _is_appear_sound_played = true;
        }
        _appear_emitter->Update(dt);
        // Once the effect has burnt out, the fires start and the epoch becomes clickable. The
        // effect is released, so this branch stops running.
        if (!_appear_emitter->IsActive()) {
            StartFires();
            const int epoch = CurrentEpoch();
            GetChild(EpochControl(epoch, 'B'))->Enable();
            SetShownNow(*GetChild(EpochControl(epoch, 'G')), true);
            _appear_emitter.reset();
        }
    }
    for (const auto& fire : {_left_fire, _right_fire})
        if (fire)
            fire->Update(dt);
    // The theme's environment sounds come and go on its own timers.
    _sound_theme.Update();
    return true;
}

void CEpochSelectorDialog::RenderAfterChildren()
{
    // These are drawn after the children, so the effects lie over the dialog's controls.
    for (const auto& emitter : {_appear_emitter, _left_fire, _right_fire})
        if (emitter)
            emitter->Render();
}

void CEpochSelectorDialog::OnControlClick(ovra::CGuiControl* control)
{
    const std::string& id = control->GetId();
    // An epoch's button or G answers CONTINUE in the new-epoch layout and PLAY otherwise.
    const int epoch_result = _mode == LAYOUT_NEW_EPOCH ? RESULT_CONTINUE : RESULT_PLAY;
    constexpr std::array<std::pair<const char*, int>, 4> exits{{{"ID_BACK", RESULT_BACK},
                                                                {"ID_PLAY", RESULT_PLAY},
                                                                {"ID_MENU", RESULT_MENU},
                                                                {"ID_CONTINUE", RESULT_CONTINUE}}};
    // The loops do not stop at a match, so the last match wins; a control that matches nothing
    // leaves _result as it was.
    for (const auto& [exit_id, result] : exits)
        if (id == exit_id)
            _result = result;
    for (int epoch = 0; epoch < epoch_count; ++epoch)
        if (id == EpochControl(epoch, 'B') || id == EpochControl(epoch, 'G'))
            _result = epoch_result;
    // This also fires when a result was already pending from earlier. It slides the appear sound
    // down to volume 0 over half a second.
    if (_result != 0 && _appear_channel)
        _appear_channel->Slide(sound_fade_out, 0, ovra::audio_keep_pan, ovra::audio_keep_speed);
}
