#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_field_source.h"
#include "Scenes/Game/GameField/avail_move_hint.h"
#include "Scenes/Game/GameField/cell_shape.h"
#include "Scenes/Game/GameField/cell_marker.h"
#include "Scenes/Game/GameField/chip_effect_finish.h"
#include "Scenes/Game/GameField/chips_field.h"
#include "Scenes/Game/GameField/explosion_container.h"
#include "Scenes/Game/GameField/field_outline.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/Game/GameField/tiles_field.h"

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "core/timer.h"
#include "gui/widget/widget.h"
#include "kernel/texture.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ovra {
class AEmitter;
class AGfxObject;
class CScroll3d;
class CSprite;
class CXmlNode;
} // namespace ovra

class CBonusGamePanel;
class CBonusManager;
class CLevelDepot;
class IGameFieldHost;
struct MatchNotifyData;
struct PlacedDigit;
struct TransitionDesc;

// What the field tells the game scene; the scene reads it each frame and sets it back.
enum GameFieldResult : int {
    FIELD_RESULT_NONE = 0,
    FIELD_RESULT_COMPLETE = 1,
    FIELD_RESULT_TIME_OUT = 4,
};

// Why a level is ending, held until the field is idle.
enum PendingFinish : int {
    PENDING_NONE = 0,
    PENDING_TIME_OUT = 1,
    PENDING_BY_SCENE = 2,
    PENDING_PUZZLES_BROKEN = 3,
};

// A swap of two neighbouring chips waiting for both to arrive. check: a forward swap whose
// outcome is still open; false: a swap back after a mismatch.
struct PendingSwap {
    int a = -1;
    int b = -1;
    bool check = true;

    bool IsEmpty() const { return a == -1 && b == -1; }
};

// The playing field of the game scene: the chips and tiles layers of one level, the player's
// selection and swaps, the cascade of matches, falls and refills, the bonuses, the move hint
// and the level's statistics. It reports the end of the level through one result, published
// only once the field is idle, so nothing running is cut short.
//
// Where its parts live:
//   game_field.cpp              construction, the frame step and the result protocol
//   game_field_level.cpp        reading and writing the level document
//   game_field_settings.cpp     the class-wide settings
//   game_field_input.cpp        mouse buttons, hover, selection and the start of swaps
//   game_field_matches.cpp      resolving swaps, removing matches, the no-moves rule
//   game_field_hits.cpp         strikes on cells, credits, explosions, labels and flights
//   game_field_bonuses.cpp      the bonus manager and the field as the bonuses see it
//   game_field_transitions.cpp  showing and hiding, the chips' fade-out
//   game_field_pictures.cpp     the field's pictures on the transitions' 3D plane
//   game_field_render.cpp       drawing each state, the bounds
class CGameField : public ovra::AWidget,
                   public IExplosionContainer,
                   public IChipEffectFinish,
                   public ABonusFieldSource {
public:
    CGameField(boost::shared_ptr<CBonusGamePanel> panel, IGameFieldHost* scene);
    ~CGameField() override;
    CGameField(const CGameField&) = delete;
    CGameField& operator=(const CGameField&) = delete;

    static void LoadCommonSettings(const ovra::CXmlNode& common);

    // The level document; with saved statistics it is a level in play being resumed.
    void LoadLevel(const ovra::CXmlNode& level, const LevelPlayStatistics* saved, int level_id);
    // False (empty text, fresh statistics) when no level is loaded.
    bool SaveLevel(std::string& text, LevelPlayStatistics& statistics) const;

    // The widget.
    bool OnDeviceReset() override;
    bool OnMove(float* x, float* y) override;
    bool BeginShowTransition() override;
    bool BeginHideTransition() override;
    void OnLeftDown() override;
    void OnLeftUp() override;
    void OnRightDown() override;
    bool Update(float dt) override;
    void Render() override;
    // The mouse is over the field anywhere over a cell, up to the field's outer edges.
    bool IsPointInside(float x, float y) override;
    ovra::core::rect GetBounds() const override;
    virtual bool HasChip(int cell) const;

    // IExplosionContainer
    void AddExplosion(const std::string& alias, float x, float y, float scale) override;
    void AddExplosionAtCell(const std::string& alias, int cell, float scale) override;
    // IChipEffectFinish
    void OnChipEffectFinish(int cell) override;

    // IBonusDataSource, beyond the cell queries its layers answer (game_field_bonuses.cpp)
    bool HitCell(int cell, int power) override;
    ovra::core::point GetGameValueTarget(int id) const override;
    ovra::core::point GetTimeTarget() const override;
    void StartTimeWater() override;
    void StopTimeWater() override;
    bool IsTimeWaterActive() const override;
    void AddTime(float seconds) override;
    void OnBonusUsed(int index) override;
    void AddFlyingChip(const boost::shared_ptr<CFlyingChip>& chip) override;

    // The result protocol.
    int GetResult() const { return _result; }
    void ClearResult() { _result = FIELD_RESULT_NONE; }
    LevelPlayStatistics& GetStatistics() { return _statistics; }
    const LevelPlayStatistics& GetStatistics() const { return _statistics; }
    bool IsIdle() const;
    void SetPendingResult(int code);
    int GetPendingResult() const { return _pending; }
    bool IsFinished() const { return _finished; }
    void ContinuePlay();
    void EnableInput();
    void ResetSelection(bool keep_hint);

    // The chips' fade-out while the scene hides the field.
    void StartDisappear();
    void StartAppear();

    // Blitz clock events.
    void ShowFullTimeBonus();
    void ActivateLastChance();

    // What the game scene asks while it runs the level (game_field_scene.cpp): the clock
    // stands still while a bonus runs, a new level drops the running bonuses, a pause clears
    // the effects, and a click where the selected bonus cannot act cancels it.
    bool HasRunningBonus() const;
    void DropRunningBonuses();
    void ClearEffects();
    bool CanApplySelectedBonus(int cell) const;

    // The bonus panel and the scene.
    bool SelectBonus(int index, const ovra::core::point& from);
    bool UnselectBonus(bool with_sound);
    void RenderBonuses();
    // -1 when none is selected.
    int GetSelectedBonus() const;

    // Where the scene's arrow hints point.
    std::pair<ovra::core::point, ovra::core::point> GetPuzzleCellRect(int count) const;
    std::pair<ovra::core::point, ovra::core::point> GetHintMoveRect() const;
    CChipsField::CellAxis GetFirstFrozenCellRect() const;
    CChipsField::CellAxis GetFirstLockedCellRect(unsigned lock_level) const;
    CChipsField::CellAxis GetNearestChipRect(int type) const;
    CAvailMoveHint& GetMoveHint() { return _move_hint; }
    // Frames the two cells of the move the move hint shows, for a tutorial that asks for it;
    // they stay framed until the next swap starts. Nothing while no move is hinted.
    void MarkHintedMove();
    // The framed cells, -1 for none.
    std::pair<int, int> GetMarkedMove() const;

    // Finish a running opposite transition first, so a quick hide after a show never sticks.
    static void ShowWidget(ovra::AWidget& widget);
    static void HideWidget(ovra::AWidget& widget);

    // The layers, for the field's own parts and its tests.
    const CChipsField& GetChips() const { return _chips; }
    const CTilesField& GetTiles() const { return _tiles; }
    // The swaps that would make a match now (the move map is rebuilt when stale).
    unsigned GetMovesCount() { return _chips.GetMovesCount(); }
    int GetSelectedCell() const { return _selection_marker.GetCell(); }
    // The cell the hover ring frames, -1 for none.
    int GetHoverCell() const { return _mouse_over_marker.GetCell(); }
    // The plane of the last transition; empty when its meshes did not load.
    const boost::shared_ptr<ovra::CScroll3d>& GetPlane() const { return _plane; }
    // The explosions and labels shown now that are particle effects.
    const std::vector<boost::shared_ptr<ovra::AEmitter>>& GetExplosionEmitters() const
    {
        return _explosion_emitters;
    }

private:
    // The frame step's own steps.
    void AdvanceStepDelay(float dt, const PendingSwap& resolved);
    void SettleAfterChange();
    bool ShouldProcessMatches(const PendingSwap& resolved) const;
    void RunMatchStep(const PendingSwap& resolved);
    void PublishResultWhenIdle(float dt);
    // The level was read: everything of the level before goes.
    void ClearPlayState();
    void RemoveResumedMatches();
    void CreateLevelStartEmitter();

    // game_field_input.cpp
    // -1 when the mouse is not over a cell.
    int GetCellUnderMouse() const;
    // The selected chip back to its normal look, and no selection.
    void Deselect();
    void UpdateHover();
    bool AreNeighbours(int a, int b) const;
    bool CanSelectCell(int cell) const;
    void StartSwap(int cell);
    bool MayRefreshHintCandidates(int cell) const;

    // game_field_matches.cpp
    PendingSwap ResolveSwap(PendingSwap& slot);
    bool ProcessMatches(const PendingSwap& pair);
    bool RemoveMatches(const PendingSwap& pair, MatchNotifyData& report);
    bool DetonateBombChip(int cell);
    bool StrikeChipsForMoves(MatchNotifyData& report, int count);
    // Nothing was left to strike: chips are re-typed into a move, or the level ends.
    void OpenStuckField();
    void PlayCascadeSound();

    // game_field_hits.cpp
    bool HitCell(int cell, int power, const CChipsField::CellMatchInfo* record, bool from_swap,
                 bool silent);
    void UpdateFieldEffects(float dt);
    void RenderFieldEffects();
    void ClearFieldEffects();
    // What a match's record earns in a cell; a strike without a record earns only blitz time.
    struct CellCredit {
        bool flies = false;     // the cell's bonus ball flies to its button
        int flight_amount = 0;  // credited when it lands
        int puzzle_bonus = 0;   // puzzle layers a swapped puzzle ball adds
        int label = 0;          // shown at the cell
    };
    CellCredit CreditCell(int cell, int power, const CChipsField::CellMatchInfo* record,
                          bool from_swap, bool silent);
    void BreakPuzzleLayers(int cell, int& power, int puzzle_bonus, bool silent);
    // Strikes, with power 1, every hittable chip of the shape around the cell.
    void StrikeShape(int cell, const CellShape& shape);
    // The level's bonus ball can still charge its bonus, counting the balls in flight.
    bool MayBonusBallsFly() const;
    void StartBonusFlight(int cell, int counter, int amount);
    void ShowLabel(const std::vector<PlacedDigit>& effects, float scale);
    void ShowScoreLabel(int cell, int amount);
    void ShowMatchScore(const PendingSwap& pair, const CChipsField::CellMatchInfos& records,
                        const CChipsField::MatchGroups& groups, size_t combo_groups);

    // game_field_bonuses.cpp: the bonus manager as the frame step needs it.
    void MakeBonusManager();
    bool IsBonusSelected() const;
    bool IsBonusRunning() const;
    bool IsBonusBlocking() const;
    void UpdateBonuses(float dt);
    void ClearBonuses();
    void PauseBonuses();
    void ResumeBonuses();
    void HighlightBonusTargets(int cell);
    // A click with a bonus selected: applied there when it can be, and its use recorded.
    void ApplySelectedBonus(int cell);
    // A bonus of the index was applied: the level's statistics count it at their time.
    void RecordBonusUse(int index);

    // game_field_transitions.cpp: the stages of a transition (showing 1, 2, 3; hiding 4, 2, 1).
    enum TransitionStage : int {
        STAGE_NONE = 0,
        STAGE_WAIT = 1,        // the picture fades in before the plane moves, or out after it
        STAGE_PLANE = 2,       // the plane moves while the chips grow or shrink
        STAGE_LEVEL_START = 3, // the level-start effect plays
        STAGE_TILES_FADE = 4,  // the tiles fade over to the plane
    };
    static constexpr unsigned kSubFrames = 16; // animator steps per frame of the plane's mesh
    FieldOutline ComputeOutline() const;
    void StartTransition(const TransitionDesc& desc, bool appear);
    void StartChipsTransition(const TransitionDesc& desc, bool appear);
    bool UpdateTransition(float dt);
    void UpdatePictureFade(float dt);
    void UpdatePlaneAndChips(float dt);
    bool IsPlaneAnimating() const;
    void UpdateShowing(float dt);
    void UpdateHiding(float dt);
    void FinishShowTransition();
    void StartFadeOutTimer(unsigned ms);
    void PrepareBorderTiles();

    // game_field_pictures.cpp
    void MakeRenderTargets();
    ovra::core::point PictureSize() const;
    // The screen point of the outline's top-left corner.
    ovra::core::point PictureCorner() const;
    void MakePlane(const TransitionDesc& desc);
    void DrawPictures();
    void DrawTilesPicture();
    void DrawFramePicture();
    void DrawBackground(const ovra::core::ref_ptr<ovra::ITexture>& texture,
                        const ovra::core::point& corner, const CLevelDepot& level) const;
    void DrawBorderTile(int frame_class, const ovra::core::point& centre);
    void DrawBackPicture();
    void RenderBackPicture(float alpha) const;

    // game_field_render.cpp
    void RenderPlay();
    float FadeOutAlpha() const;
    void RenderTiles();

    // The result for the scene.
    int _result = FIELD_RESULT_NONE;

    CChipsField _chips;
    CTilesField _tiles;
    CellMarker _mouse_over_marker;
    CellMarker _bonus_target_marker;
    CellMarker _selection_marker; // its cell is the selected cell
    CellMarker _hinted_move_marker; // the move a tutorial asks for
    std::vector<int> _bonus_target_cells;
    std::array<PendingSwap, 2> _swaps; // the second is used only while the first is busy
    bool _pressed_on_selection = false;
    std::vector<int> _bomb_ball_cells;
    // Updated, drawn and cleared with the effect set.
    std::vector<boost::shared_ptr<ovra::AGfxObject>> _transient_objects;
    // The field effect set: explosions that are sprites, and those that are particle emitters.
    std::vector<boost::shared_ptr<ovra::CSprite>> _explosion_sprites;
    std::vector<boost::shared_ptr<ovra::AEmitter>> _explosion_emitters;
    CAvailMoveHint _move_hint;
    int _hover_cell = -1; // of the last hint-candidate search
    ovra::core::timer<scene_clock> _no_moves_timer;
    unsigned _cascade = 0;
    bool _stable = false;
    bool _pressed = false;
    bool _input_on = false;
    bool _hint_on = false;
    // Where the pointer rested when the field took input back from a dialog: the ball under the
    // click that closed the dialog gets no hover ring, which would look like a selection, until
    // the pointer moves on.
    std::optional<ovra::core::ipoint> _pointer_at_input;
    float _step_delay = 0.0f;   // seconds
    float _carried_time = 0.0f; // of a frame longer than the step delay
    bool _changed = false;
    int _pending = PENDING_NONE;
    bool _finished = true;
    float _result_wait = 0.0f; // seconds a pending result has waited for the field to be idle
    bool _may_fly = false;     // of the current match: bonus balls fly to their button
    float _flight_delay = 0.0f;
    LevelPlayStatistics _statistics{-1};
    boost::shared_ptr<CBonusManager> _bonus_manager;
    boost::shared_ptr<CBonusGamePanel> _panel;
    IGameFieldHost* _scene; // owns the field

    // The transitions: the field's pictures, the stage and its timer, the plane, the chips that
    // grow or shrink.
    struct PictureFade {
        bool on = false;
        float value = 0.0f; // 0 to 1
        float speed = 2.0f; // per second
    };
    struct ChipsFadeOut {
        bool active = false;
        bool disappearing = false;
        float step = 0.0f; // per millisecond
        ovra::core::timer<ovra::core::loop_clock> timer;
    };
    // The plane's two pictures, and the plane drawn once more for the fades.
    ovra::core::ref_ptr<ovra::ITarget> _tiles_target;
    ovra::core::ref_ptr<ovra::ITarget> _frame_target;
    ovra::core::ref_ptr<ovra::ITarget> _back_target;
    const TransitionDesc* _transition = nullptr;         // of the running transition
    int _transition_stage = STAGE_NONE;
    ovra::core::timer<ovra::core::loop_clock> _transition_timer;
    boost::shared_ptr<ovra::CScroll3d> _plane;
    FieldOutline _outline;
    std::vector<boost::shared_ptr<ovra::AGfxObject>> _transition_objects;
    PictureFade _picture_fade;
    bool _full_time_bonus_blocked = false;
    boost::shared_ptr<ovra::AEmitter> _level_start_emitter;
    ovra::core::point _level_start_offset; // the level's own, plus the common one
    ovra::core::point _level_emitter_offset; // the level's own, as its document gave it
    ChipsFadeOut _fade_out;
    std::vector<CTileFieldObject> _border_tiles; // by BorderTileSlot
};
