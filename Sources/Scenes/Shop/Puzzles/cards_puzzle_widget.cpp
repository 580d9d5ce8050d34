/*
 * Runs the memory puzzle from dealing to the last card. Setup gets each cell's kind from
 * DealCards, lays the picture and grid out, and gives every cell a Card whose cover, back and face
 * sprites sit at the cell's centre. A click appends the card's index to _open_cards and flips it.
 * Each Update first steps every card's turn, then ComparePairs settles the complete pairs: equal
 * ones (or any pair during auto-solve) fade out, unequal ones turn back after being shown, and
 * pairs lying face down again leave the list. The puzzle finishes once every card is gone.
 */
#include "Scenes/Shop/Puzzles/cards_puzzle_widget.h"

#include "Scenes/Shop/Puzzles/cards_dealing.h"
#include "Scenes/Shop/Puzzles/centred_sprite.h"
#include "Scenes/Shop/Puzzles/cursor_position.h"
#include "linear_effects.h"
#include "running_effects.h"

#include "core/accessors.h"
#include "gui/widget/widget_container.h"
#include "core/parsers.h"
#include "core/report.h"
#include "objects/sprite.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Sets or clears only the BACKWARD bit and keeps the other mode bits, so one frame animation plays
// forward for turning up and backward for turning down. The flag records the start, so TurnEnded
// can see the end.
void StartTurn(ovra::CSprite& sprite, bool backward, bool& turning)
{
    const int mode = sprite.GetAnimationMode();
    sprite.SetAnimationMode(backward ? mode | ovra::BACKWARD : mode & ~ovra::BACKWARD);
    sprite.StartAnimation();
    turning = true;
}

// True once, in the update in which a started turn is seen to have ended.
bool TurnEnded(const ovra::CSprite& sprite, bool& turning)
{
    // A sprite that was never started is also not playing, so the flag keeps a card at rest from
    // reporting an end.
    const bool ended = turning && !sprite.IsAnimationPlaying();
    if (ended)
        turning = false;
    return ended;
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

} // namespace

// Only a resting card turns; a card mid-turn or fading ignores the call. Turning up plays the back
// forward first; turning down plays the face backward first, the same steps in reverse order.
void CCardsPuzzleWidget::Card::Flip()
{
    if (state == CARD_DOWN) {
        StartTurn(*back, false, _back_turning);
        state = CARD_TURNING_UP;
    } else if (state == CARD_UP) {
        StartTurn(*face, true, _face_turning);
        state = CARD_TURNING_DOWN;
    }
}

// The face and the cover get the same transparency effect over the same time. Update watches the
// face's effect to tell when the card is gone.
void CCardsPuzzleWidget::Card::Disappear(float time)
{
    state = CARD_DISAPPEARING;
    face->AddEffect(boost::make_shared<CTransparencyEffect>(time, 0.0f, 1.0f, true, true));
    cover->AddEffect(boost::make_shared<CTransparencyEffect>(time, 0.0f, 1.0f, true, true));
    face->Update(0.0f);
}

// All three sprites advance before the turn flags are read, so an animation that ends in this
// frame is seen in this frame. Turning up: the back ends, then the face starts forward, and when
// the face ends the card lies up with its timer at 0. Turning down: the face ends, then the back
// plays backward, and when the back ends the card lies down. A fading card is gone once its face
// has no running effect.
void CCardsPuzzleWidget::Card::Update(float dt)
{
    cover->Update(dt);
    back->Update(dt);
    face->Update(dt);
    const bool back_ended = TurnEnded(*back, _back_turning);
    const bool face_ended = TurnEnded(*face, _face_turning);
    if (state == CARD_UP)
        face_up_time += dt;
    if (state == CARD_TURNING_UP) {
        if (back_ended) {
            StartTurn(*face, false, _face_turning);
        } else if (face_ended) {
            state = CARD_UP;
            face_up_time = 0.0f;
        }
    } else if (state == CARD_TURNING_DOWN) {
        if (face_ended)
            StartTurn(*back, true, _back_turning);
        else if (back_ended)
            state = CARD_DOWN;
    } else if (state == CARD_DISAPPEARING && !HasRunningEffect(*face)) {
        state = CARD_GONE;
    }
}

// During a turn the back is drawn while its animation plays and the face after that, so the
// picture switches halfway through the flip.
void CCardsPuzzleWidget::Card::Render() const
{
    switch (state) {
    case CARD_DOWN:
        back->Render();
        break;
    case CARD_TURNING_UP:
    case CARD_TURNING_DOWN:
        (back->IsAnimationPlaying() ? back : face)->Render();
        break;
    case CARD_UP:
    case CARD_DISAPPEARING:
        face->Render();
        break;
    default:
        break;
    }
}

// The cover is drawn under the grid and the cards, and hides its part of the picture until its
// card is gone.
void CCardsPuzzleWidget::Card::RenderCover() const
{
    if (state != CARD_GONE)
        cover->Render();
}

// The three sprites share one position; MakeCentredSprite put their hot spots at their centres, so
// this is the cell's centre.
void CCardsPuzzleWidget::Card::SetPosition(const ovra::core::point& at) const
{
    for (const auto& sprite : {cover, back, face})
        sprite->SetPosition(at);
}

// The fade time is read from the CardsMatchEffect child. The show time is kept at 0 or more, and
// the pair limit at 1 or more, so at least one pair can be open.
CCardsPuzzleWidget::CCardsPuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener)
    : APuzzleWidget(node, listener),
      _card_disappear_time(
          node.SelectNode("CardsMatchEffect").GetFloat("card_disappear_time", 0.1f)),
      _wrong_pair_show_time(std::max(0.0f, node.GetFloat("wrong_pair_show_time", 1.0f))),
      _max_simultaneous_pairs(std::max(1, node.GetInt("max_simultaneous_pairs", 2)))
{
    const ovra::CXmlNode sprites = node.SelectNode("Sprites");
    _under_card_sprite = sprites.SelectNode("UnderCard").GetString("sprite");
    _hover_card_sprite = sprites.SelectNode("HoverCard").GetString("sprite");
    _back_card_sprite = sprites.SelectNode("BackCard").GetString("sprite");
}

CCardsPuzzleWidget::~CCardsPuzzleWidget() = default;

// Dealing is tried only when there are entries and the grid size is not negative. On failure the
// old cards are still cleared and false is returned. Example: a 600 x 400 picture cut into 3 x 2
// gives 200 x 200 cells, to which the description's step and size mods are added.
bool CCardsPuzzleWidget::Setup(const PuzzleDescription& description)
{
    const PuzzleDescription::CardsSettings& settings = description.cards;
    const int count = Columns() * Rows();
    std::optional<std::vector<unsigned>> kinds;
    if (!settings.cards.empty() && Columns() >= 0 && Rows() >= 0)
        kinds = DealCards(settings.cards, Columns(), count);
    _cards.clear();
    _open_cards.clear();
    _hover_visible = false;
    if (!kinds) {
        ovra::core::report(ovra::core::report_warning, false, __FILE__, __LINE__,
                           "Cards puzzle: grid " + std::to_string(Columns()) + " x " +
                               std::to_string(Rows()) + " cannot be dealt from " +
                               std::to_string(settings.cards.size()) + " card entries");
        return false;
    }

    _picture = MakeCentredSprite(description.sprite, {});
    _picture->SetHotSpot({});
    _picture->SetPosition(GetPosition());
    // An empty grid gets a zero cell, which avoids dividing by a zero column or row count.
    const ovra::core::point cell =
        count > 0 ? ovra::core::point{_picture->GetWidth() / static_cast<float>(Columns()),
                                      _picture->GetHeight() / static_cast<float>(Rows())}
                  : ovra::core::point{};
    _card_step = cell + settings.card_step_mod;
    _card_size = cell + settings.card_size_mod;
    _card_origin = settings.card_offset;
    _grid = MakeCentredSprite(settings.grid_sprite, {});
    _grid->SetHotSpot({});
    _grid->SetPosition(GetPosition() + settings.grid_offset);

    // Each card's kind indexes settings.cards, which gives its face sprite.
    _cards.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Card& card = _cards[static_cast<size_t>(i)];
        card.kind = (*kinds)[static_cast<size_t>(i)];
        card.back = MakeCentredSprite(_back_card_sprite, _card_size);
        card.face = MakeCentredSprite(settings.cards[card.kind].sprite, _card_size);
        card.cover = MakeCentredSprite(_under_card_sprite, _card_size);
        card.SetPosition(CellCentre(i));
    }
    _hover = MakeCentredSprite(_hover_card_sprite, _card_size);
    SetSize(_picture->GetWidth(), _picture->GetHeight());
    return true;
}

// Cells are numbered row by row. Example: index 7 in 3 columns is column 1 and row 2, so x =
// step.x * 1.5 + origin.x + left.
ovra::core::point CCardsPuzzleWidget::CellCentre(int index) const
{
    const int column = index % Columns(), row = index / Columns();
    return {_card_step.x * (static_cast<float>(column) + 0.5f) + _card_origin.x + GetLeft(),
            _card_step.y * (static_cast<float>(row) + 0.5f) + _card_origin.y + GetTop()};
}

// This is the inverse of CellCentre, with the origin rounded to whole pixels. Negative offsets are
// rejected before truncation, because trunc would map -50 / 200 to column 0. Example: step 200 and
// dx 450 give column 2.
int CCardsPuzzleWidget::CellAt(int x, int y) const
{
    const int dx = x - Round(_card_origin.x + GetLeft());
    const int dy = y - Round(_card_origin.y + GetTop());
    // Cards of no size cannot be pointed at.
    if (dx < 0 || dy < 0 || _card_step.x <= 0.0f || _card_step.y <= 0.0f)
        return -1;
    const float column = std::trunc(static_cast<float>(dx) / _card_step.x);
    const float row = std::trunc(static_cast<float>(dy) / _card_step.y);
    if (column >= static_cast<float>(Columns()) || row >= static_cast<float>(Rows()))
        return -1;
    return static_cast<int>(column) + static_cast<int>(row) * Columns();
}

bool CCardsPuzzleWidget::AllCardsGone() const
{
    return std::all_of(_cards.begin(), _cards.end(),
                       [](const Card& card) { return card.state == CARD_GONE; });
}

// Only open cards in the middle of a turn count. Fading cards do not make the puzzle busy.
bool CCardsPuzzleWidget::IsBusy()
{
    return std::any_of(_open_cards.begin(), _open_cards.end(), [this](int index) {
        const int state = _cards[static_cast<size_t>(index)].state;
        return state == CARD_TURNING_UP || state == CARD_TURNING_DOWN;
    });
}

// Only a card lying still can be clicked, and never one in a complete pair. Clicking the waiting
// card pushes its index a second time, so it pairs with itself. After it lies down, ComparePairs
// drops that pair.
void CCardsPuzzleWidget::OnLeftDown()
{
    const ovra::core::ipoint at = CursorPosition();
    const int index = CellAt(at.x, at.y);
    if (index < 0)
        return;
    const Card& card = _cards[static_cast<size_t>(index)];
    if (card.state != CARD_DOWN && card.state != CARD_UP)
        return;
    // The card that waits for its partner may be clicked again: it then turns back down.
    const auto paired_end = _open_cards.begin() + static_cast<long>(_open_cards.size() / 2 * 2);
    if (std::find(_open_cards.begin(), paired_end, index) != paired_end)
        return;
    // With 2 pairs allowed, a fifth click does nothing except hide the hover.
    if (static_cast<int>(_open_cards.size()) < 2 * _max_simultaneous_pairs) {
        _open_cards.push_back(index);
        _cards[static_cast<size_t>(index)].Flip();
        PlayItemSelectSound();
    }
    _hover_visible = false;
}

// No hover while the parent is showing or hiding, during auto-solve, or when no further card may
// be turned. The hover is hidden first and shown again only over a resting card.
void CCardsPuzzleWidget::OnMouseMove(const ovra::core::point& position, const ovra::core::point&)
{
    const ovra::AWidget* parent = GetParent();
    if ((parent && (parent->IsShowing() || parent->IsHiding())) || _auto_solving ||
        static_cast<int>(_open_cards.size()) >= 2 * _max_simultaneous_pairs)
        return;
    _hover_visible = false;
    const int index = CellAt(Round(position.x), Round(position.y));
    if (index < 0)
        return;
    const int state = _cards[static_cast<size_t>(index)].state;
    if (state == CARD_DOWN || state == CARD_UP) {
        _hover->SetPosition(CellCentre(index));
        _hover_visible = true;
    }
}

// Called each Update, so the hover follows cards that change state under a cursor that stays
// still.
void CCardsPuzzleWidget::RefreshHover()
{
    const ovra::core::ipoint at = CursorPosition();
    OnMouseMove({static_cast<float>(at.x), static_cast<float>(at.y)}, {});
}

// A pair is judged only when both cards lie up. Unequal cards wait until the shorter of their two
// face-up times reaches the show time. Example: with a show time of 1.0, cards up for 1.2 s and
// 0.7 s keep waiting. Pairs that are both down again are removed, which frees their slots.
void CCardsPuzzleWidget::ComparePairs()
{
    const PuzzleDescription::CardsSettings& settings = _description.cards;
    // A removed pair lets the next one move up; it is looked at in the next frame.
    for (size_t i = 0; i + 1 < _open_cards.size(); i += 2) {
        Card& a = _cards[static_cast<size_t>(_open_cards[i])];
        Card& b = _cards[static_cast<size_t>(_open_cards[i + 1])];
        if (a.state == CARD_UP && b.state == CARD_UP) {
            if (a.kind == b.kind || _auto_solving) {
                a.Disappear(_card_disappear_time);
                b.Disappear(_card_disappear_time);
                for (const int index : {_open_cards[i], _open_cards[i + 1]}) {
                    const ovra::core::point at = CellCentre(index) + settings.match_emitter_offset;
                    AddEmitter(settings.match_emitter, at.x, at.y, settings.match_emitter_scale);
                }
                PlayItemSolvedSound();
                _open_cards.erase(_open_cards.begin() + static_cast<long>(i),
                                  _open_cards.begin() + static_cast<long>(i) + 2);
            } else if (std::min(a.face_up_time, b.face_up_time) >= _wrong_pair_show_time) {
                a.Flip();
                b.Flip();
                PlayItemSelectSound();
            }
        } else if (a.state == CARD_DOWN && b.state == CARD_DOWN) {
            _open_cards.erase(_open_cards.begin() + static_cast<long>(i),
                              _open_cards.begin() + static_cast<long>(i) + 2);
        }
    }
}

// Cards are stepped before ComparePairs, so a turn that ends in this frame is judged in the same
// frame.
bool CCardsPuzzleWidget::Update(float dt)
{
    for (Card& card : _cards)
        card.Update(dt);
    if (_hover_visible)
        _hover->Update(dt);
    ComparePairs();
    // A puzzle that was never dealt has no cards, but is not solved.
    if (_state != PUZZLE_CREATED && _state != PUZZLE_FINISHING && _state != PUZZLE_FINISHED &&
        AllCardsGone())
        Finish();
    RefreshHover();
    return true;
}

// Every resting face-down card that is not already open is flipped and appended in index order, so
// neighbouring cards form pairs whatever their kinds. The pair limit does not apply here, and
// ComparePairs removes each of these pairs while _auto_solving is set.
void CCardsPuzzleWidget::AutoSolve()
{
    for (int i = 0; i < static_cast<int>(_cards.size()); ++i)
        if (_cards[static_cast<size_t>(i)].state == CARD_DOWN &&
            std::find(_open_cards.begin(), _open_cards.end(), i) == _open_cards.end()) {
            _cards[static_cast<size_t>(i)].Flip();
            _open_cards.push_back(i);
        }
    PlayItemSelectSound();
    _hover_visible = false;
}

// Drawn from the bottom up: picture, covers, grid, solved picture, cards, hover.
void CCardsPuzzleWidget::Render()
{
    if (_picture)
        _picture->Render();
    for (const Card& card : _cards)
        card.RenderCover();
    if (_grid)
        _grid->Render();
    if (const auto& solved = GetSolvedPicture())
        solved->Render();
    for (const Card& card : _cards)
        card.Render();
    if (_hover_visible)
        _hover->Render();
}
