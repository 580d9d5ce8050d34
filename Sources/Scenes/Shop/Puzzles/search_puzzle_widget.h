#pragma once

#include "Scenes/Shop/Puzzles/puzzle_widget.h"
#include "Scenes/Shop/Puzzles/search_layout.h"

#include <set>

// The search puzzle: items lie scattered over a picture, each once except one that lies there
// twice, and the player clicks these two. A found pair fades away and, after a pause, a new
// layout with a new pair appears; after the description's number of stages the puzzle is
// solved.
class CSearchPuzzleWidget : public APuzzleWidget {
public:
    enum ESearchState : int {
        SEARCH_WAITING_FOR_SHOW = 0, // a layout is built; the widget is still appearing
        SEARCH_SELECTING = 1,
        SEARCH_MATCHING = 2,         // two items chosen; the verdict follows a delay
        SEARCH_NEXT_LAYOUT = 3,      // the found layout fades out, the next one fades in
        SEARCH_LAST_FADE = 4,
        SEARCH_DONE = 5,
    };

    // One item on the screen, with the emitter that plays over it (may be empty).
    struct ItemView {
        boost::shared_ptr<ovra::CSprite> sprite;
        boost::shared_ptr<ovra::AEmitter> emitter;

        void Update(float dt) const;
        void Render() const;
        bool IsIdle() const;
    };

    CSearchPuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener);
    ~CSearchPuzzleWidget() override;

    void OnLeftDown() override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const ovra::CXmlNode&) const override { return "search puzzle"; }

    int GetSearchState() const { return _search_state; }
    unsigned GetStage() const { return _stage; }
    // Entries 0 and 1 are the pair.
    const std::vector<ItemView>& GetShownItems() const { return _shown_items; }
    const std::vector<ItemView>& GetDisappearingItems() const { return _disappearing_items; }
    int GetFirstSelection() const { return _first_selection; }
    int GetSecondSelection() const { return _second_selection; }

protected:
    // Refuses a description without as many items as pairs are to be found, and settings
    // without a layout or with a layout that has no room for the pair.
    bool Setup(const PuzzleDescription& description) override;
    bool IsBusy() override { return _search_state != SEARCH_SELECTING; }
    void AutoSolve() override;

private:
    void BuildLayout();
    void PlacePair(const SearchLayout& layout, const PuzzleDescription::SearchItem& pair,
                   std::vector<ovra::core::point>& places);
    bool TryPlaceItem(const PuzzleDescription::SearchItem& item, const ovra::core::point& base,
                      const ovra::core::point& deviation);
    ovra::core::point ItemBase(const PuzzleDescription::SearchItem& item,
                               const ovra::core::point& place) const;
    bool Fits(ovra::CSprite& sprite) const;
    void ShowLayout();
    void DisappearLayout();
    void MarkSelection(int view, boost::shared_ptr<ovra::AEmitter>& mark) const;
    void Judge();
    bool AllIdle() const;

    unsigned _stage = static_cast<unsigned>(-1);
    int _search_state = SEARCH_DONE;
    unsigned _stages = 0;
    boost::shared_ptr<ovra::CSprite> _background;
    std::vector<ItemView> _shown_items;
    std::vector<ItemView> _disappearing_items;
    std::set<size_t> _used_pair_items;
    int _first_selection = -1;
    int _second_selection = -1;
    boost::shared_ptr<ovra::AEmitter> _first_selection_emitter;
    boost::shared_ptr<ovra::AEmitter> _second_selection_emitter;
    ovra::core::timer<ovra::core::loop_clock> _stage_timer;
    ovra::core::timer<ovra::core::loop_clock> _match_timer;
    std::vector<SearchLayout> _layouts;
    std::string _item_select_emitter;
    ovra::core::point _item_select_offset;
    std::string _item_appear_emitter;
    ovra::core::point _item_appear_offset;
    float _item_appear_delay = 0.0f;
    float _item_appear_duration = 0.0f;
    float _item_matching_duration = 0.0f;
    float _item_disappear_duration = 0.0f;
    std::string _layout_disappearing_sound;
    std::string _item_mismatch_sound;
};
