/*
 * Runs the search puzzle. Setup checks the description and the layouts, then builds the first
 * layout. BuildLayout draws a random layout and a pair item not used before, and places that item
 * twice as entries 0 and 1 of _shown_items. It then scatters the other items once each on the
 * places left. Update drives the search state: the puzzle waits for the widget to show, then
 * OnLeftDown collects two clicks and Judge rules after a delay. A found pair fades out, and either
 * a new layout fades in or, after the last stage, Finish starts the base class's finishing show.
 * AutoSolve selects entries 0 and 1 for the player and goes through the same Judge.
 */
#include "Scenes/Shop/Puzzles/search_puzzle_widget.h"

#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Shop/Puzzles/cursor_position.h"
#include "linear_effects.h"

#include "core/accessors.h"
#include "core/random.h"
#include "core/report.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

// Random draws of two places for the pair before giving up on the layout's rules.
constexpr int kPairAttempts = 10;
// Jittered positions tried for one item at one place.
constexpr int kItemAttempts = 5;

// Takes an entry out of the list at random; the list must not be empty.
template <class T>
T TakeRandom(std::vector<T>& list)
{
    // Draws an index from 0 to size - 1; erase shifts the later entries down.
    const auto at = list.begin() + ovra::core::random(0, static_cast<int>(list.size()) - 1);
    const T taken = *at;
    list.erase(at);
    return taken;
}

// d - frandom(0, 2d) spreads the result from -d to d. Example: d = 5 with a draw of 2 gives 3, and
// a draw of 10 gives -5.
float Jitter(float d) { return d - ovra::core::frandom(0.0f, 2.0f * d); }

ovra::core::point Jitter(const ovra::core::point& at, const ovra::core::point& deviation)
{
    return {at.x + Jitter(deviation.x), at.y + Jitter(deviation.y)};
}

boost::shared_ptr<ovra::AEmitter> CreateEmitter(const std::string& name, const ovra::core::point& at)
{
    // An empty name or no particle system gives an empty pointer, which ItemView treats as no
    // emitter.
    if (name.empty() || !ovra::engine::particles.IsValid())
        return {};
    return ovra::engine::particles->CreateEmitter(name, at.x, at.y, true);
}

// Rectangles that only touch count as overlapping.
bool Overlap(const ovra::core::rect& a, const ovra::core::rect& b)
{
    // Example: a.right 10 and b.left 10 count as overlapping, so placed items always keep a gap.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool Inside(const ovra::core::rect& inner, const ovra::core::rect& outer)
{
    // Edges may coincide with the outer rectangle.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

void CSearchPuzzleWidget::ItemView::Update(float dt) const
{
    if (sprite)
        sprite->Update(dt);
    if (emitter)
        emitter->Update(dt);
}

void CSearchPuzzleWidget::ItemView::Render() const
{
    if (sprite)
        sprite->Render();
    if (emitter)
        emitter->Render();
}

bool CSearchPuzzleWidget::ItemView::IsIdle() const
{
    // A view with neither sprite nor emitter counts as idle.
    return !(sprite && sprite->IsBusy()) && !(emitter && emitter->IsActive());
}

CSearchPuzzleWidget::CSearchPuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener)
    : APuzzleWidget(node, listener), _layouts(ReadSearchLayouts(node.SelectNode("Layouts")))
{
    const ovra::CXmlNode sounds = node.SelectNode("Sounds");
    _layout_disappearing_sound = sounds.GetString("layout_disappearing");
    _item_mismatch_sound = sounds.GetString("item_mismatch");
    const ovra::CXmlNode emitters = node.SelectNode("Emitters");
    _item_select_emitter = emitters.GetString("item_select");
    _item_select_offset = emitters.GetPoint("item_select_offset", {});
    _item_appear_emitter = emitters.GetString("item_appear");
    _item_appear_offset = emitters.GetPoint("item_appear_offset", {});
    const ovra::CXmlNode settings = node.SelectNode("Settings");
    _item_appear_delay = settings.GetFloat("item_appear_delay", 0.0f);
    _item_appear_duration = settings.GetFloat("item_appear_duration", 0.0f);
    _item_matching_duration = settings.GetFloat("item_matching_duration", 0.0f);
    _item_disappear_duration = settings.GetFloat("item_disappear_duration", 0.0f);
}

CSearchPuzzleWidget::~CSearchPuzzleWidget() = default;

bool CSearchPuzzleWidget::Setup(const PuzzleDescription& description)
{
    // With fewer items than pairs the draw of a pair not used before could never end.
    const size_t pairs = SearchPairsToFind(description);
    if (description.search_items.size() < pairs) {
        ovra::core::report(ovra::core::report_warning, false, __FILE__, __LINE__,
                           "Search puzzle: " + std::to_string(pairs) + " pairs to find need as many items, " +
                               std::to_string(description.search_items.size()) + " given");
        _search_state = SEARCH_DONE;
        return false;
    }
    // Without a layout, or with one that has no room for the pair, there would be nothing to find.
    const auto roomless = std::find_if(_layouts.begin(), _layouts.end(),
                                       [](const SearchLayout& layout) { return !layout.HasRoomForPair(); });
    if (_layouts.empty() || roomless != _layouts.end()) {
        ovra::core::report(ovra::core::report_warning, false, __FILE__, __LINE__,
                           _layouts.empty()
                               ? std::string("Search puzzle: no layouts to place the items on")
                               : "Search puzzle: layout " + std::to_string(roomless - _layouts.begin() + 1) +
                                     " has fewer than two places, no room for the pair");
        _search_state = SEARCH_DONE;
        return false;
    }
    // A negative stage count becomes 0, and Judge then ends after the first pair: ++_stage gives
    // 1, and 1 < 0 is false.
    _stages = static_cast<unsigned>(std::max(0, description.stages));
    _background = boost::make_shared<ovra::CSprite>(
        ovra::resources::sprite_cache->GetSprite(description.sprite), GetLeft(), GetTop());
    // The widget takes the background's size.
    SetSize(_background->GetWidth(), _background->GetHeight());
    _shown_items.clear();
    _disappearing_items.clear();
    // Cleared here, so a restart may use every item as a pair again.
    _used_pair_items.clear();
    _first_selection_emitter.reset();
    _second_selection_emitter.reset();
    _match_timer.Stop();
    _first_selection = _second_selection = -1;
    // Only built here: the first layout appears together with the widget, without ShowLayout's
    // fade.
    BuildLayout();
    _stage = 0;
    _search_state = SEARCH_WAITING_FOR_SHOW;
    return true;
}

ovra::core::point CSearchPuzzleWidget::ItemBase(const PuzzleDescription::SearchItem& item,
                                                const ovra::core::point& place) const
{
    // Turns a place relative to the background into screen coordinates. Example: place (100,50),
    // item offset (-10,0) and background at (200,300) give (290,350).
    return place + item.offset + _background->GetPosition();
}

bool CSearchPuzzleWidget::Fits(ovra::CSprite& sprite) const
{
    // An item fits when it lies wholly on the background and overlaps no item already shown.
    const ovra::core::rect bounds = sprite.GetBounds();
    if (!Inside(bounds, _background->GetBounds()))
        return false;
    return std::none_of(_shown_items.begin(), _shown_items.end(), [&](const ItemView& view) {
        return Overlap(bounds, view.sprite->GetBounds());
    });
}

bool CSearchPuzzleWidget::TryPlaceItem(const PuzzleDescription::SearchItem& item,
                                       const ovra::core::point& base,
                                       const ovra::core::point& deviation)
{
    // One sprite is made and moved between attempts. It is added without an emitter only when a
    // position fits; otherwise it is dropped and nothing is added.
    const auto sprite = boost::make_shared<ovra::CSprite>(
        ovra::resources::sprite_cache->GetSprite(item.sprite), 0.0f, 0.0f);
    for (int attempt = 0; attempt < kItemAttempts; ++attempt) {
        sprite->SetPosition(Jitter(base, deviation));
        if (Fits(*sprite)) {
            _shown_items.push_back({sprite, {}});
            return true;
        }
    }
    return false;
}

void CSearchPuzzleWidget::PlacePair(const SearchLayout& layout,
                                    const PuzzleDescription::SearchItem& pair,
                                    std::vector<ovra::core::point>& places)
{
    const int last = static_cast<int>(places.size()) - 1;
    // With fewer than two places no attempt is made. A draw of the same place twice still uses up
    // an attempt.
    for (int attempt = 0; attempt < kPairAttempts && last >= 1; ++attempt) {
        const int i = ovra::core::random(0, last), j = ovra::core::random(0, last);
        if (i == j || !layout.IsPairApart(places[i], places[j]))
            continue;
        if (TryPlaceItem(pair, ItemBase(pair, places[i]), layout.pos_deviation) &&
            TryPlaceItem(pair, ItemBase(pair, places[j]), layout.pos_deviation)) {
            // The larger index goes first so the smaller stays valid. Example: i 2 and j 5 erase
            // index 5, then index 2.
            places.erase(places.begin() + std::max(i, j));
            places.erase(places.begin() + std::min(i, j));
            break;
        }
    }
    // Exactly two entries mean the pair was placed by the rules.
    if (_shown_items.size() == 2)
        return;
    // No room by the rules: the pair is shown all the same, wherever it falls.
    _shown_items.clear();
    // Places drawn here are used up as well. Setup guarantees at least two, since places copies
    // the layout's list.
    for (int n = 0; n < 2 && !places.empty(); ++n) {
        const ovra::core::point at = Jitter(ItemBase(pair, TakeRandom(places)), layout.pos_deviation);
        _shown_items.push_back({boost::make_shared<ovra::CSprite>(
                                    ovra::resources::sprite_cache->GetSprite(pair.sprite), at.x, at.y),
                                {}});
    }
}

void CSearchPuzzleWidget::BuildLayout()
{
    // A layout is drawn anew for every stage and may repeat.
    const SearchLayout& layout =
        _layouts[static_cast<size_t>(ovra::core::random(0, static_cast<int>(_layouts.size()) - 1))];
    const auto& items = _description.search_items;
    // A copy, so the layout's own list stays whole for later stages.
    std::vector<ovra::core::point> places = layout.places;
    std::vector<size_t> unused;
    for (size_t i = 0; i < items.size(); ++i)
        unused.push_back(i);
    _shown_items.clear();

    // The pair: an item not used as a pair before (Setup made sure there is one).
    std::vector<size_t> candidates;
    std::copy_if(unused.begin(), unused.end(), std::back_inserter(candidates),
                 [this](size_t i) { return _used_pair_items.count(i) == 0; });
    const size_t pair = TakeRandom(candidates);
    _used_pair_items.insert(pair);
    // Taken out of the others so the pair item shows only twice.
    unused.erase(std::find(unused.begin(), unused.end(), pair));
    // Placed before any other item, so the pair always ends up as entries 0 and 1, which Judge
    // relies on.
    PlacePair(layout, items[pair], places);

    while (!unused.empty() && !places.empty()) {
        const auto& item = items[TakeRandom(unused)];
        // The condition does the work: places are drawn until the item fits, and every place that
        // failed is used up. Items may go unshown when places run out.
        while (!places.empty() &&
               !TryPlaceItem(item, ItemBase(item, TakeRandom(places)), layout.pos_deviation)) {
        }
    }
}

void CSearchPuzzleWidget::ShowLayout()
{
    // Used for the layouts after the first: each item starts fully transparent and fades in over
    // item_appear_duration with the appear emitter over it.
    for (ItemView& view : _shown_items) {
        view.sprite->SetTransparency(1.0f);
        view.sprite->AddEffect(boost::make_shared<CTransparencyEffect>(
            _item_appear_duration, 1.0f, 0.0f, true, true));
        view.emitter = CreateEmitter(_item_appear_emitter, view.sprite->GetPosition() + _item_appear_offset);
    }
}

void CSearchPuzzleWidget::DisappearLayout()
{
    const auto& disappears = _description.search_disappears;
    // The reverse fade, from 0 to 1 over item_disappear_duration. Any emitter is replaced by one
    // drawn from the description's disappear effects, and none is used when that list is empty.
    for (ItemView& view : _shown_items) {
        view.sprite->SetTransparency(0.0f);
        view.sprite->AddEffect(boost::make_shared<CTransparencyEffect>(
            _item_disappear_duration, 0.0f, 1.0f, true, true));
        view.emitter.reset();
        if (!disappears.empty()) {
            const auto& entry =
                disappears[static_cast<size_t>(ovra::core::random(0, static_cast<int>(disappears.size()) - 1))];
            view.emitter = CreateEmitter(entry.emitter, view.sprite->GetPosition() + entry.offset);
        }
        // Moved views keep updating and rendering until AllIdle, when Update clears them.
        _disappearing_items.push_back(std::move(view));
    }
    _shown_items.clear();
}

void CSearchPuzzleWidget::MarkSelection(int view, boost::shared_ptr<ovra::AEmitter>& mark) const
{
    const ovra::core::point at =
        _shown_items[static_cast<size_t>(view)].sprite->GetPosition() + _item_select_offset;
    // Each selection slot owns one emitter, made on first use and afterwards moved and restarted.
    // An empty emitter name leaves the mark empty every time.
    if (!mark) {
        mark = CreateEmitter(_item_select_emitter, at);
        return;
    }
    mark->SetPositionAsWhole(at);
    mark->Start(true);
}

void CSearchPuzzleWidget::OnLeftDown()
{
    if (_search_state != SEARCH_SELECTING)
        return;
    const ovra::core::ipoint at = CursorPosition();
    // The first hit in list order wins, so the pair items win where sprites overlap.
    const auto hit = std::find_if(_shown_items.begin(), _shown_items.end(), [&](const ItemView& view) {
        return view.sprite->HitTest(static_cast<float>(at.x), static_cast<float>(at.y), 0);
    });
    if (hit == _shown_items.end())
        return;
    const int view = static_cast<int>(hit - _shown_items.begin());
    if (_first_selection < 0) {
        _first_selection = view;
        MarkSelection(view, _first_selection_emitter);
        PlayItemSelectSound();
    } else if (view == _first_selection) {
        if (_first_selection_emitter)
            _first_selection_emitter->Stop();
        _first_selection = -1;
    } else {
        _second_selection = view;
        MarkSelection(view, _second_selection_emitter);
        PlayItemSelectSound();
        _match_timer.Start(MillisecondsCut(_item_matching_duration));
        // Clicks are ignored from now on until Judge returns to SEARCH_SELECTING.
        _search_state = SEARCH_MATCHING;
    }
}

void CSearchPuzzleWidget::Judge()
{
    _match_timer.Stop();
    for (const auto& mark : {_first_selection_emitter, _second_selection_emitter})
        if (mark)
            mark->Stop();
    // Only entries 0 and 1 in either order make a find. Example: first 1 and second 0 give min 0
    // and max 1.
    const bool found = std::min(_first_selection, _second_selection) == 0 &&
                       std::max(_first_selection, _second_selection) == 1;
    _first_selection = _second_selection = -1;
    if (!found) {
        QueuePanelSound(_item_mismatch_sound);
        _search_state = SEARCH_SELECTING;
        return;
    }
    PlayItemSolvedSound();
    DisappearLayout();
    QueuePanelSound(_layout_disappearing_sound);
    // Example: _stages 3 means finds at stages 0 and 1 lead to a next layout, and the third find
    // ends the puzzle.
    ++_stage;
    if (_stage < _stages) {
        _stage_timer.Start(MillisecondsCut(_item_appear_delay));
        _search_state = SEARCH_NEXT_LAYOUT;
    } else {
        _search_state = SEARCH_LAST_FADE;
    }
}

bool CSearchPuzzleWidget::AllIdle() const
{
    const auto idle = [](const ItemView& view) { return view.IsIdle(); };
    return std::all_of(_shown_items.begin(), _shown_items.end(), idle) &&
           std::all_of(_disappearing_items.begin(), _disappearing_items.end(), idle);
}

bool CSearchPuzzleWidget::Update(float dt)
{
    if (_background)
        _background->Update(dt);
    // Everything on screen advances every frame, whatever the search state.
    for (const ItemView& view : _shown_items)
        view.Update(dt);
    for (const ItemView& view : _disappearing_items)
        view.Update(dt);
    for (const auto& mark : {_first_selection_emitter, _second_selection_emitter})
        if (mark)
            mark->Update(dt);

    using Timer = ovra::core::timer<ovra::core::loop_clock>;
    switch (_search_state) {
    case SEARCH_WAITING_FOR_SHOW:
        if (GetShowState() == ovra::WIDGET_SHOWN)
            _search_state = SEARCH_SELECTING;
        break;
    case SEARCH_MATCHING:
        if (_match_timer.IsExpired())
            Judge();
        break;
    case SEARCH_NEXT_LAYOUT:
        if (_stage_timer.IsExpired()) {
            // BuildLayout may clear _shown_items safely, because DisappearLayout has already moved
            // the found layout away.
            BuildLayout();
            ShowLayout();
            // Stopped so the new layout is built only once.
            _stage_timer.Stop();
        }
        // Selection resumes only when the new items have faded in and the old ones have faded out.
        if (_stage_timer.GetState() == Timer::stopped && AllIdle()) {
            _disappearing_items.clear();
            _search_state = SEARCH_SELECTING;
        }
        break;
    case SEARCH_LAST_FADE:
        if (AllIdle()) {
            _disappearing_items.clear();
            // The marks go away before the finishing show.
            _first_selection_emitter.reset();
            _second_selection_emitter.reset();
            Finish();
            _search_state = SEARCH_DONE;
        }
        break;
    default:
        break;
    }
    return true;
}

void CSearchPuzzleWidget::Render()
{
    // Later draws cover earlier ones: the solved picture lies over the background and under the
    // items and marks.
    if (_background)
        _background->Render();
    if (const auto& solved = GetSolvedPicture())
        solved->Render();
    for (const ItemView& view : _shown_items)
        view.Render();
    for (const ItemView& view : _disappearing_items)
        view.Render();
    for (const auto& mark : {_first_selection_emitter, _second_selection_emitter})
        if (mark)
            mark->Render();
}

void CSearchPuzzleWidget::AutoSolve()
{
    // Only a layout on show has a pair to choose.
    if (_shown_items.size() < 2)
        return;
    // Judge's ++_stage then reaches _stages. Example: _stages 3 gives 2 and then 3, which is not
    // below 3. With _stages 0 the unsigned value wraps and ++ brings it back to 0, which also ends
    // the puzzle. AutoSolve is reached only while selecting, so a first selection already made is
    // replaced and its mark moves to entry 0.
    _stage = _stages - 1; // the next pair found is the last
    _first_selection = 0;
    _second_selection = 1;
    MarkSelection(0, _first_selection_emitter);
    MarkSelection(1, _second_selection_emitter);
    PlayItemSelectSound();
    _match_timer.Start(MillisecondsCut(_item_matching_duration));
    _search_state = SEARCH_MATCHING;
}
