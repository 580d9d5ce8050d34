/*
 * Runs the rings puzzle. Setup sizes the widget to the solved sprite, settles the step, and
 * creates one ring sprite per item at the widget's centre. Each movable ring gets a random
 * multiple of the step; fixed rings start at 0 and locked. A click turns the topmost ring under
 * the cursor by one step. Update steps the rings, locks them all once every ring rests at 0, and
 * finishes when all are locked and still. AutoSolve turns every ring home so that they arrive
 * together.
 */
#include "Scenes/Shop/Puzzles/circles_puzzle_widget.h"

#include "Scenes/Shop/Puzzles/cursor_position.h"
#include "linear_effects.h"

#include "core/accessors.h"
#include "core/random.h"
#include "core/report.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDefaultStep = 30.0f;

// A step outside (0, 180] would leave no scramble to draw (or divide by 0): it is brought to
// the nearest sound value.
float SoundStep(float min_angle)
{
    float step = min_angle;
    if (!(min_angle > 0.0f))
        step = kDefaultStep;
    else if (min_angle > 180.0f)
        step = 180.0f;
    if (step != min_angle)
        ovra::core::report(ovra::core::report_warning, false, __FILE__, __LINE__,
                           "Circles puzzle: min_angle " + std::to_string(min_angle) +
                               " is outside (0, 180], " + std::to_string(step) + " is used");
    return step;
}

} // namespace

void CCirclesPuzzleWidget::Ring::SetAngle(float degrees)
{
    angle = degrees;
    sprite->SetAngle(degrees);
}

// A ring that is still turning ignores the call. The effect runs from the old angle to the
// unwrapped new one, while the stored angle wraps. Example: 330 + 30 animates to 360 and stores 0;
// 0 - 30 stores 330.
void CCirclesPuzzleWidget::Ring::Rotate(float delta, float time)
{
    if (IsTurning())
        return;
    sprite->AddEffect(boost::make_shared<CRotateEffect>(time, angle, angle + delta, true, true));
    angle += delta;
    if (angle >= 360.0f)
        angle -= 360.0f;
    else if (angle < 0.0f)
        angle += 360.0f;
}

// A ring counts as turning while any effect is attached to its sprite.
bool CCirclesPuzzleWidget::Ring::IsTurning() const { return sprite->GetEffectCount() > 0; }
void CCirclesPuzzleWidget::Ring::Update(float dt) const { sprite->Update(dt); }
void CCirclesPuzzleWidget::Ring::Render() const { sprite->Render(); }

CCirclesPuzzleWidget::CCirclesPuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener)
    : APuzzleWidget(node, listener), _rotate_time(node.GetFloat("rotate_time", 0.3f))
{
}

CCirclesPuzzleWidget::~CCirclesPuzzleWidget() = default;

// The full turn is left out of the choices. Example: step 30 gives steps = 11, so a movable ring
// gets k * 30 for a random k between 1 and 11, and never 0. Step 180 leaves only 180.
bool CCirclesPuzzleWidget::Setup(const PuzzleDescription& description)
{
    const ovra::SSpriteDesc& solved = ovra::resources::sprite_cache->GetSprite(description.solved_sprite);
    SetSize(solved._texture_rect.GetWidth(), solved._texture_rect.GetHeight());
    _step = SoundStep(description.min_angle);
    const int steps = static_cast<int>(360.0f / _step) - 1;
    const ovra::core::point centre = GetPosition() + GetSize() * 0.5f;

    _rings.clear();
    _rings.resize(description.circles_items.size());
    for (size_t i = 0; i < _rings.size(); ++i) {
        Ring& ring = _rings[i];
        ring.sprite = boost::make_shared<ovra::CSprite>(
            ovra::resources::sprite_cache->GetSprite(description.circles_items[i].sprite), 0.0f,
            0.0f);
        ring.sprite->SetHotSpot({ring.sprite->GetWidth() / 2.0f, ring.sprite->GetHeight() / 2.0f});
        ring.sprite->SetPosition(centre);
        // Drawn even for a fixed ring, so that every start draws as many numbers.
        const int k = steps >= 1 ? ovra::core::random(1, steps) : 0;
        if (description.circles_items[i].fixed) {
            ring.SetAngle(0.0f);
            ring.locked = true;
        } else {
            ring.SetAngle(static_cast<float>(k) * _step);
        }
    }
    return true;
}

bool CCirclesPuzzleWidget::IsBusy()
{
    return std::any_of(_rings.begin(), _rings.end(), [](const Ring& ring) { return ring.IsTurning(); });
}

// Example with step 30: ring 0 turns -30 and ring 1 turns +30.
float CCirclesPuzzleWidget::ClickTurn(size_t index) const { return index % 2 ? _step : -_step; }

// Rings are tested from last to first, the one drawn on top first. The first ring hit takes the
// click even when it is locked or turning, so the rings below it are not tried.
void CCirclesPuzzleWidget::OnLeftDown()
{
    const ovra::core::ipoint at = CursorPosition();
    for (size_t i = _rings.size(); i-- > 0;) {
        Ring& ring = _rings[i];
        if (!ring.sprite->HitTest(static_cast<float>(at.x), static_cast<float>(at.y), 3))
            continue;
        if (!ring.IsTurning() && !ring.locked) {
            ring.Rotate(ClickTurn(i), _rotate_time);
            PlayItemSelectSound();
        }
        return;
    }
}

bool CCirclesPuzzleWidget::IsSolved() const
{
    return std::all_of(_rings.begin(), _rings.end(),
                       [](const Ring& ring) { return ring.locked && !ring.IsTurning(); });
}

// Locking is permanent. Once all rings rest at 0 together they lock, and clicks no longer turn
// them.
bool CCirclesPuzzleWidget::Update(float dt)
{
    bool all_in_place = true;
    for (const Ring& ring : _rings) {
        ring.Update(dt);
        all_in_place = all_in_place && !ring.IsTurning() && ring.angle == 0.0f;
    }
    if (all_in_place)
        for (Ring& ring : _rings)
            ring.locked = true;
    if (_state != PUZZLE_CREATED && _state != PUZZLE_FINISHING && _state != PUZZLE_FINISHED &&
        IsSolved())
        Finish();
    return true;
}

// The solved picture is drawn over the rings.
void CCirclesPuzzleWidget::Render()
{
    for (const Ring& ring : _rings)
        ring.Render();
    if (const auto& solved = GetSolvedPicture())
        solved->Render();
}

// Example: step 30, rotate time 0.3, ring 0 at 90 and ring 1 at 60. The turns are -90 and +300, so
// the time is 0.3 * 300 / 30 = 3 s. Stored angles wrap to 0. An odd ring already at 0 makes a full
// turn.
void CCirclesPuzzleWidget::AutoSolve()
{
    // Odd rings turn forward to 360, even ones back to 0; all turn for the time the largest
    // turn takes at the normal speed, so they arrive together.
    std::vector<float> turns(_rings.size());
    float largest = 0.0f;
    for (size_t i = 0; i < _rings.size(); ++i) {
        turns[i] = i % 2 ? 360.0f - _rings[i].angle : -_rings[i].angle;
        largest = std::max(largest, std::fabs(turns[i]));
    }
    const float time = _rotate_time * largest / _step;
    for (size_t i = _rings.size(); i-- > 0;)
        _rings[i].Rotate(turns[i], time);
    PlayItemSelectSound();
}
