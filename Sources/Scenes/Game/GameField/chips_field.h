#pragma once

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/GameField/field_object.h"
#include "Scenes/Game/GameField/move_record.h"

#include "core/geometry.h"
#include "core/timer.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ovra {
class AEffect;
class CXmlNode;
class CSprite;
} // namespace ovra

struct ChipDescEx;
class IChipEffectFinish;

// What the cells of a level hold against the player, counted when the level is read.
struct ChipsLevelTotals {
    unsigned freezes = 0;      // freeze levels
    unsigned locks = 0;        // lock levels
    unsigned locked_chips = 0;
};

// What a cell of the chips layer is doing.
enum CellState : int {
    CELL_INACTIVE = 0,       // not part of the chips layer
    CELL_EMPTY = 1,          // plays, holds no chip
    CELL_FREEZE_BREAKING = 2, // a freeze level just broke; stays while further levels remain
    CELL_CHIP_REMOVED = 3,   // the chip is gone or dying; waits before it counts as empty
    CELL_RESTING = 4,        // holds a chip at rest
    CELL_CHIP_MOVING_IN = 6, // a chip is on its way here
};

// The chips layer of the playing field: for every cell of the level whether it plays, whether
// a freeze covers it and which chip, with which lock, lies in it. It creates, moves, animates,
// changes and destroys the chips, finds the matches and refills the field.
class CChipsField {
public:
    static constexpr unsigned kMaxLockLevel = 2;

    // A chip: its ball and lock pictures and its move. The chip state is what the chip is
    // doing (a FieldObjectState); its ball shows it when the ball's type describes it.
    struct ChipData {
        float base_x = 0.0f;
        float base_y = 0.0f;
        const ChipDescEx* desc = nullptr;
        CChipFieldObject ball;
        CLockFieldObject lock;
        unsigned lock_level = 0;
        float velocity_x = 0.0f;
        float velocity_y = 0.0f;
        float target_x = 0.0f;
        float target_y = 0.0f;
        float move_time = 0.0f;
        bool moving = false;
        unsigned fall_count = 0;
        unsigned side_move_count = 0;
        int state = -1;

        ChipData(float x, float y);
    };

    struct CellData {
        int index = -1;
        float x = 0.0f; // the cell centre
        float y = 0.0f;
        CellState state = CELL_INACTIVE;
        bool enabled = false;
        bool generator = false;
        boost::shared_ptr<ChipData> chip;
        bool visited = false;
        CFreezeFieldObject overlay; // -1 no cover, 0 switched off, n freeze level n
        unsigned freeze_level = 0;
        ovra::core::timer<ovra::core::loop_clock> delay;
        int change_type = -1;
    };

    // One record of the match search per cell and chip type it was matched with.
    struct CellMatchEntry {
        int type = -1;
        int directions = 0; // 1 horizontal, 2 vertical
        int group = -1;
        int multiplier = 0; // runs through the cell while searching, then the score multiplier
    };
    struct CellMatchInfo {
        int count = 0;
        std::array<CellMatchEntry, 4> entries;
    };
    struct MatchGroup {
        int type = 0;
        std::vector<int> cells;
    };
    using CellMatchInfos = std::vector<CellMatchInfo>;
    // A cell's vertical centre line, top point first.
    using CellAxis = std::pair<ovra::core::point, ovra::core::point>;
    using MatchGroups = std::vector<MatchGroup>;

    CChipsField();
    CChipsField(const CChipsField&) = delete;
    CChipsField& operator=(const CChipsField&) = delete;
    virtual ~CChipsField();

    void SetEffectListener(IChipEffectFinish* listener) { _listener = listener; }
    static void ReadChipsSettings(const ovra::CXmlNode& common);

    // The level.
    // fresh: the level starts anew, so its chip types are chosen first (a level restored from
    // a save keeps those its document lists).
    void ReadLevelCells(const ovra::CXmlNode& field, bool fresh);
    const ChipsLevelTotals& GetLevelTotals() const { return _totals; }
    void WriteBall(unsigned cell, std::string& text) const;
    void FillInstantly();

    // The frame.
    void Update(float dt);
    void Render();

    // Cells and chips.
    void CreateChip(unsigned cell, int type, int state, unsigned lock, unsigned fall_count);
    bool CreateChipAt(unsigned cell, int type, unsigned lock, int state);
    void SetChipState(unsigned cell, int state, bool with_effects);
    void ClearCell(unsigned cell);
    void RemoveChipDelayed(unsigned cell);
    void SetCellResting(unsigned cell);
    bool StartChipMove(unsigned cell, float time);
    void BreakFreeze(unsigned cell, bool with_effects);
    void BreakLock(unsigned cell, bool with_effects);
    bool StartChipChange(unsigned cell, int type);
    void Move(float dx, float dy);
    void CollectCellSprites(unsigned cell,
                            std::vector<boost::shared_ptr<ovra::CSprite>>& list) const;

    // Queries; a cell outside the field is answered with false, 0 or -1.
    bool IsCellActive(unsigned cell) const;
    bool HasChip(unsigned cell) const;
    bool HasRestingChip(unsigned cell) const;
    // The cell's chip is still on its way to the cell.
    bool IsChipMoving(unsigned cell) const;
    bool IsMatchable(unsigned cell) const;
    bool IsMultiChip(unsigned cell) const;
    bool IsBombChip(unsigned cell) const;
    bool IsChipLocked(unsigned cell) const;
    bool IsCellFrozen(unsigned cell) const;
    virtual bool IsCellMarked(unsigned cell) const;
    virtual int GetChipType(unsigned cell) const;
    int GetChipState(unsigned cell) const;
    const ChipDescEx* GetChipDesc(unsigned cell) const;
    int GetCellState(unsigned cell) const;
    unsigned GetFreezeLevel(unsigned cell) const;
    unsigned GetLockLevel(unsigned cell) const;
    int GetBonusBallCredit() const;
    int GetBombBallCount() const { return _bomb_ball_count; }
    int GetPuzzleBallCount() const { return _puzzle_ball_count; }
    // The vertical axis of a cell to point an arrow hint at; zeros when no cell qualifies.
    CellAxis GetFirstFrozenCellRect() const;
    // A cell without chip counts as lock level 0.
    CellAxis GetFirstLockedCellRect(unsigned lock_level) const;
    // Of the chips of the type, the one nearest to the middle of the screen (the lower index
    // of two as near).
    CellAxis GetNearestChipRect(int type) const;
    bool HasStoppedChip() const;
    bool HasDyingChip() const;
    bool HasRunningCellTimer() const;
    bool IsGeneratorBusy() const;
    bool IsChangedSinceHintScan() const { return _changed_since_hint_scan; }
    const std::vector<unsigned>& GetFrozenCells() const { return _frozen_cells; }
    const std::vector<unsigned>& GetGeneratorCells() const { return _generator_cells; }

    // The match search.
    int CountRun(unsigned cell, int step, int& type, bool start) const;
    void CollectLine(unsigned cell, int step, int type, std::vector<int>& list, int limit) const;
    bool HasMatchAt(unsigned cell) const;
    void FindMatches(int a, int b, CellMatchInfos& records, std::vector<int>& matched,
                     MatchGroups& groups, MatchGroups& combo_groups) const;
    void ChooseBombBallCells(int a, int b, const CellMatchInfos& records,
                             const MatchGroups& groups, std::vector<int>& bomb_cells) const;
    void PlaceBombBalls(std::vector<int>& bomb_cells);

    // Swaps, falls and the refill.
    bool SwapChips(unsigned a, unsigned b, bool forward);
    bool Fall();
    bool FallColumn(int column, bool animate);
    bool SlideDiagonal(int column, bool animate);
    int ChooseSlideSide(unsigned cell) const;
    bool IsChipIncoming(unsigned cell) const;
    int CountEmptyDiagonal(unsigned cell, int side) const;
    bool FillGenerators();
    void GenerateChip(unsigned cell);
    void SettleCells(int a, int b, int c, int d);
    void StartBounces();
    int MeltFreezes();
    bool TryBreakFreeze(unsigned cell);

    // The available moves: for every cell the sides (1 right, 2 down, 4 left, 8 up) whose swap
    // makes a match. The map is rebuilt when read after a change of the layer.
    enum MoveSide : unsigned { MOVE_RIGHT = 1, MOVE_DOWN = 2, MOVE_LEFT = 4, MOVE_UP = 8 };
    bool IsCellMovable(unsigned cell) const;
    void RebuildMoves();
    unsigned GetMovesCount();
    unsigned GetMoveSides(unsigned cell);
    void FindMovesInArea(int centre, int column, int row, int count, int step,
                         MoveCandidates& set);
    SharedMoveCandidates CollectMovesNear(int cell);
    // Re-types chips to one type until `missing` moves more than now exist (a few tries).
    void EnsureMovesAtStart(int missing);

protected:
    void MarkChanged();

private:
    bool IsInside(unsigned cell) const { return cell < _cells.size(); }
    // The cell one step on (±1 along a row, ±width along a column), or -1 past the field's
    // edges or a row end.
    int Next(unsigned cell, int step) const;
    int Width() const;

    void SetUpCell(unsigned cell, bool active, bool not_disabled, bool generator,
                   unsigned freeze);
    bool FindLevelChip(int type) const;
    int SubstituteType(int type) const;
    void ChipPlaysState(ChipData& chip, int state, bool with_effects);
    void PlayCellEffects(const CellData& cell, int state);
    void ResumeDelay(CellData& cell, float seconds);
    void FadeIn(CellData& cell, float duration, bool ball_only);
    void AnimateChip(ChipData& chip, float dt);
    void ThawCell(unsigned cell);
    void AddCellEffect(CellData& cell, const boost::shared_ptr<ovra::AEffect>& effect,
                       bool ball_only);
    void RemoveCellEffects(CellData& cell);
    void FinishChipChange(unsigned cell);
    void ExchangeChips(unsigned a, unsigned b);
    // The cell's chip stands at the cell's centre at once, without a move.
    void PlaceChipAtCell(unsigned cell);
    void UpdateCell(unsigned cell, float dt);
    void TellEffectFinished(unsigned cell);
    int ChooseTypeExcept(const std::vector<int>& excluded) const;
    bool TakesBallAtStart(unsigned cell) const;
    CellAxis AxisOfFirst(const std::function<bool(unsigned)>& test) const;
    bool FallHalf(bool left_to_right, bool animate);
    bool CanChipLeave(unsigned cell) const;
    bool CanChipEnter(unsigned cell) const;
    void MoveChipInto(unsigned from, unsigned to, bool animate);

    void CollectRuns(unsigned cell, CellMatchInfos& records, std::vector<bool>& visited,
                     std::vector<int>& matched, MatchGroups& groups) const;
    void RecordRun(const std::vector<unsigned>& cells, int type, int bit,
                   CellMatchInfos& records, std::vector<int>& matched, MatchGroups& groups) const;
    void FindParallelRuns(int a, int b, const CellMatchInfos& records,
                          MatchGroups& combo_groups) const;

    int MoveDistance(int centre, int cell) const;

    std::vector<unsigned> _moves; // sides per cell
    unsigned _moves_count = 0;
    bool _moves_dirty = true;
    bool _changed_since_hint_scan = true;
    std::vector<unsigned> _generator_cells;
    std::vector<unsigned> _frozen_cells;
    IChipEffectFinish* _listener = nullptr;
    std::vector<CellData> _cells;
    int _bomb_ball_count = 0;
    int _puzzle_ball_count = 0;
    ChipsLevelTotals _totals;
    std::set<std::pair<int, int>> _warned_states; // types and states reported as missing
};
