#pragma once

#include "Scenes/Shop/Puzzles/puzzle_widget.h"

// The memory puzzle: the picture lies under a grid of face-down cards. The player turns cards
// up two at a time; an equal pair fades away and uncovers its part of the picture, an unequal
// pair stays face up for a moment, long enough to be remembered, and turns back down. The
// puzzle is solved when every card is gone.
class CCardsPuzzleWidget : public APuzzleWidget {
public:
    enum ECardState : int {
        CARD_DOWN = 0,
        CARD_TURNING_UP = 1,
        CARD_UP = 2,
        CARD_TURNING_DOWN = 3,
        CARD_DISAPPEARING = 4,
        CARD_GONE = 5,
    };

    // One cell: the cover over the picture, the card's back and face, and its kind (the index of
    // the description's card entry whose sprite is the face). A turn plays the back's and the
    // face's frame animations one after the other.
    struct Card {
        int state = CARD_DOWN;
        // Seconds since the card last came to lie face up.
        float face_up_time = 0.0f;
        boost::shared_ptr<ovra::CSprite> cover;
        boost::shared_ptr<ovra::CSprite> back;
        boost::shared_ptr<ovra::CSprite> face;
        unsigned kind = 0;

        void Flip();
        void Disappear(float time);
        void Update(float dt);
        void Render() const;
        void RenderCover() const;
        void SetPosition(const ovra::core::point& at) const;

    private:
        // A sprite's animation was started and has not been seen to end yet; a sprite without
        // an animation ends at its next update.
        bool _back_turning = false;
        bool _face_turning = false;
    };

    CCardsPuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener);
    ~CCardsPuzzleWidget() override;

    void OnMouseLeave() override { _hover_visible = false; }
    void OnLeftDown() override;
    void OnMouseMove(const ovra::core::point& position, const ovra::core::point& delta) override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const ovra::CXmlNode&) const override { return "cards puzzle"; }

    const std::vector<Card>& GetCards() const { return _cards; }
    const std::vector<int>& GetOpenCards() const { return _open_cards; }
    bool IsHoverVisible() const { return _hover_visible; }
    ovra::core::point CellCentre(int index) const;

protected:
    bool Setup(const PuzzleDescription& description) override;
    bool IsBusy() override;
    void AutoSolve() override;

private:
    int Columns() const { return _description.parts.x; }
    int Rows() const { return _description.parts.y; }
    // The index of the card under the point, or -1 outside the grid.
    int CellAt(int x, int y) const;
    bool AllCardsGone() const;
    void ComparePairs();
    void RefreshHover();

    std::string _under_card_sprite;
    std::string _back_card_sprite;
    std::string _hover_card_sprite;
    boost::shared_ptr<ovra::CSprite> _picture;
    boost::shared_ptr<ovra::CSprite> _grid;
    ovra::core::point _card_size;
    ovra::core::point _card_step;
    ovra::core::point _card_origin;
    boost::shared_ptr<ovra::CSprite> _hover;
    float _card_disappear_time = 0.1f;
    // How long an unequal pair lies face up before it turns back, so that both can be seen.
    float _wrong_pair_show_time = 1.0f;
    int _max_simultaneous_pairs = 2;
    std::vector<Card> _cards;
    // Cards in the order they were turned up; entries 2k and 2k + 1 form a pair.
    std::vector<int> _open_cards;
    bool _hover_visible = false;
};
