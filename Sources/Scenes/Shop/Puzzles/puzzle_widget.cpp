/*
 * Runs the part every mini-puzzle kind shares: the constructor reads the common sounds and
 * finishing-show settings, Start resets the puzzle and hands the stored description to the kind's
 * Setup, and Solve asks the kind to complete itself. Solve does this at once, or marks it pending
 * while the kind is busy, and IUpdatableUpdate picks it up later. Finish begins the finishing
 * show: the listener hears OnPuzzleSolved, a sound plays, an emitter starts and a timer counts
 * down to the solved picture. Each update advances the picture and the emitters, and once
 * everything has stopped the state becomes PUZZLE_FINISHED and the listener hears
 * OnPuzzleFinished.
 */
#include "Scenes/Shop/Puzzles/puzzle_widget.h"

#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Shop/Puzzles/puzzle_listener.h"
#include "linear_effects.h"
#include "running_effects.h"

#include "core/accessors.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

APuzzleWidget::APuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener)
    : ovra::AWidget(node, ovra::WIDGET_HIDDEN, ovra::KEYBOARD_NONE, ovra::MOUSE_TAKES),
      _listener(listener),
      _info_page(node.GetString("info_page"))
{
    // The Sounds child is optional; without it every sound name stays empty.
    if (const ovra::CXmlNode sounds = node.SelectNode("Sounds"); sounds.IsValid()) {
        _item_select_sound = sounds.GetString("item_select");
        _item_move_sound = sounds.GetString("item_move");
        _item_solved_sound = sounds.GetString("item_solved");
        _puzzle_solved_sound = sounds.GetString("puzzle_solved");
    }
    const ovra::CXmlNode effect = node.SelectNode("SolvedEffect");
    const ovra::CXmlNode picture = effect.SelectNode("ColorPicture");
    // appear_delay sets how long after Finish the solved picture appears; appear_duration sets how
    // long it then takes to fade in.
    _appear_delay = picture.GetFloat("appear_delay", 0.0f);
    _appear_duration = picture.GetFloat("appear_duration", 0.0f);
    const ovra::CXmlNode emitter = effect.SelectNode("Emitter");
    // The default solved emitter and its offset; Finish uses them only when the description names
    // no over_picture of its own.
    _over_picture = emitter.GetString("over_picture");
    _over_picture_offset = emitter.GetPoint("over_picture_offset", {});
}

APuzzleWidget::~APuzzleWidget() = default;

bool APuzzleWidget::Start(const PuzzleDescription& description)
{
    _state = PUZZLE_PLAYING;
    _solved_sprite = description.solved_sprite;
    // The offset of the earlier description comes off, so that restarts do not add up.
    SetPosition(GetLeft() - _description.offset.x + description.offset.x,
                GetTop() - _description.offset.y + description.offset.y);
    // Must follow SetPosition, which still needs the old description's offset.
    _description = description;
    // Drops what a previous finishing show left behind, so a restart begins without a picture or
    // emitters.
    _solved_picture.reset();
    _emitters.clear();
    _auto_solving = false;
    // Setup gets the stored copy, so the kind may keep references into _description.
    if (Setup(_description))
        return true;
    _state = PUZZLE_CREATED; // refused: there is nothing to play
    return false;
}

void APuzzleWidget::Solve()
{
    // A second Solve, or one after the finish, does nothing.
    if (_state != PUZZLE_PLAYING)
        return;
    if (IsBusy()) {
        // IUpdatableUpdate runs AutoSolve once IsBusy turns false.
        _state = PUZZLE_SOLVE_PENDING;
        return;
    }
    AutoSolve();
    _state = PUZZLE_AUTO_SOLVED;
    _auto_solving = true;
}

void APuzzleWidget::AddEmitter(const std::string& name, float x, float y, float scale)
{
    boost::shared_ptr<ovra::AEmitter> emitter;
    // No particle system, or an effect it cannot create, leaves the list unchanged.
    if (ovra::engine::particles.IsValid())
        emitter = ovra::engine::particles->CreateEmitter(name, x, y, true);
    if (!emitter)
        return;
    // A scale of 0 keeps the emitter's own scale.
    if (scale != 0.0f)
        emitter->SetScale(scale, scale);
    _emitters.push_back(emitter);
}

void APuzzleWidget::Finish()
{
    _state = PUZZLE_FINISHING;
    if (_listener)
        _listener->OnPuzzleSolved();
    PlayPanelSound(_puzzle_solved_sound);
    _appear_timer.Start(MillisecondsCut(_appear_delay));
    // The description's own over_picture takes precedence over the kind's, and its offset comes
    // with it, so the name and offset always come from the same source.
    const bool own = !_description.over_picture.empty();
    const std::string& name = own ? _description.over_picture : _over_picture;
    const ovra::core::point offset = own ? _description.over_picture_offset : _over_picture_offset;
    const ovra::core::point extra = GetSolvedEffectOffset();
    // The emitter sits at widget corner + offset + the kind's solved-effect offset, with its own
    // scale.
    AddEmitter(name, GetLeft() + offset.x + extra.x, GetTop() + offset.y + extra.y, 0.0f);
}

void APuzzleWidget::PlayItemSelectSound() const { QueuePanelSound(_item_select_sound); }
void APuzzleWidget::PlayItemMoveSound() const { QueuePanelSound(_item_move_sound); }
void APuzzleWidget::PlayItemSolvedSound() const { QueuePanelSound(_item_solved_sound); }

bool APuzzleWidget::IUpdatableUpdate(float dt)
{
    ovra::AWidget::IUpdatableUpdate(dt);
    // The deferred Solve: the state is set before AutoSolve, as in the direct path's result.
    if (_state == PUZZLE_SOLVE_PENDING && !IsBusy()) {
        _state = PUZZLE_AUTO_SOLVED;
        _auto_solving = true;
        AutoSolve();
    }
    // The finishing show goes on while the widget is hidden.
    if (_solved_picture)
        _solved_picture->Update(dt);
    for (const auto& emitter : _emitters)
        emitter->Update(dt);
    // ShowSolvedPicture stops the timer, so this fires once per Finish.
    if (_appear_timer.IsExpired())
        ShowSolvedPicture();
    // The show ends only when the kind's own animation is over, the timer is stopped (the picture
    // has appeared), the picture's fade has ended and no emitter plays.
    if (_state == PUZZLE_FINISHING && !IsFinishing() &&
        _appear_timer.GetState() == ovra::core::timer<ovra::core::loop_clock>::stopped &&
        !(_solved_picture && HasRunningEffect(*_solved_picture)) && !HasActiveEmitters())
        NotifyFinished();
    return true;
}

void APuzzleWidget::IRenderableRender()
{
    ovra::AWidget::IRenderableRender();
    // Emitters are drawn after the base widget, so over it. The solved picture is not drawn here;
    // a kind draws it through GetSolvedPicture.
    for (const auto& emitter : _emitters)
        emitter->Render();
}

void APuzzleWidget::ShowSolvedPicture()
{
    // Stopped first so that IsExpired stops reporting and the picture is not made again next
    // frame.
    _appear_timer.Stop();
    OnSolved();
    const ovra::core::point offset = GetSolvedEffectOffset();
    _solved_picture = boost::make_shared<ovra::CSprite>(
        ovra::resources::sprite_cache->GetSprite(_solved_sprite), GetLeft() + offset.x,
        GetTop() + offset.y);
    _solved_picture->AddEffect(
        boost::make_shared<CTransparencyEffect>(_appear_duration, 1.0f, 0.0f, true, true));
    // An update with no time passed applies the effect's starting transparency before the first
    // render.
    _solved_picture->Update(0.0f);
}

bool APuzzleWidget::HasActiveEmitters() const
{
    for (const auto& emitter : _emitters)
        if (emitter->IsActive())
            return true;
    return false;
}

void APuzzleWidget::NotifyFinished()
{
    // Set before the listener is called, so the listener already sees PUZZLE_FINISHED.
    _state = PUZZLE_FINISHED;
    if (_listener)
        _listener->OnPuzzleFinished();
}
