#pragma once

#include "Scenes/Game/GameField/field_object.h"

#include "core/geometry.h"
#include "core/timer.h"

#include <boost/shared_ptr.hpp>

#include <ostream>
#include <utility>
#include <vector>

namespace ovra {
class AEmitter;
class CXmlNode;
} // namespace ovra

struct LevelPlayStatistics;

// The tiles layer of the playing field. A cell may hold a stack of tile pictures: the base tile
// at the bottom, the cell's puzzle layers above it; only the top one shows. Strikes break the
// top puzzle layer, puzzle balls add layers; the layer keeps the puzzle counts of the level's
// statistics. It also runs the light wave (a diagonal sweep of LIGHTWAVE over the tiles at
// random intervals) and the glow that marks the last few cells with puzzle layers.
class CTilesField {
public:
    class TileCellData {
    public:
        void SetCell(int index);
        // False, adding nothing, for a puzzle layer that looks like the floor below it.
        bool AddLayer(int type, float angle);
        // Shows layer `index` (clamped to the top) in `state`; the puzzle count becomes the index.
        void SetLayer(size_t index, int state);
        bool SetState(int state, bool with_effects);
        int SetPuzzleCount(int count);
        // The number of puzzle layers left out because they look like the floor.
        int Read(const ovra::CXmlNode& tile);
        void Write(std::ostream& out) const;
        void Update(float dt);
        void Render();
        void Move(const ovra::core::point& offset);

        bool IsShown() const { return _shown; }
        int PuzzleCount() const { return static_cast<int>(_shown_index); }
        // The state of the shown layer, -1 when nothing is shown.
        int State() const;
        bool Describes(int state) const;
        const ovra::core::point& Centre() const { return _centre; }

    private:
        int _index = -1;
        ovra::core::point _centre;
        std::vector<CTileFieldObject> _tiles;
        size_t _shown_index = 0;
        bool _shown = false;
    };

    CTilesField();
    ~CTilesField();
    CTilesField(const CTilesField&) = delete;
    CTilesField& operator=(const CTilesField&) = delete;

    // Class-wide settings from the game settings' "Common" element; absent values stay.
    static void ReadSettings(const ovra::CXmlNode& common);

    void SetStatistics(LevelPlayStatistics* statistics) { _statistics = statistics; }
    // With count_statistics the level's puzzles are counted into the statistics (a fresh level).
    void ReadLevelTiles(const ovra::CXmlNode& level, bool count_statistics);
    void WriteTiles(int cell, std::ostream& out) const;

    bool IsTileCell(int cell) const;
    bool HasTile(int cell) const;
    int GetPuzzleCount(int cell) const;
    int GetTileState(int cell) const;
    bool BreakPuzzle(int cell, bool with_effects);
    // Returns the change of the cell's puzzle count.
    int SetPuzzleCount(int cell, int count);
    // The vertical centre line of the first cell with exactly `count` puzzle layers.
    std::pair<ovra::core::point, ovra::core::point> GetPuzzleCellRect(int count) const;

    void Update(float dt);
    void Render(bool with_glow);
    void RenderCell(int cell);
    void Move(const ovra::core::point& offset);

    void StopWave();
    void RestartWavePeriod();
    void Clear();

private:
    struct GlowRecord {
        int cell = -1;
        int emitter_index = 0;
        boost::shared_ptr<ovra::AEmitter> emitter;
    };
    enum ChangeFlags { PUZZLE_BROKE = 1, PUZZLES_ADDED = 2 };

    const TileCellData* Find(int cell) const;
    TileCellData* Find(int cell);
    void TellLayersLeftOut(int count, int first_cell) const;
    void StartWave();
    void UpdateWave();
    bool UpdateWaveCell(size_t index);
    void UpdateGlow(float dt);
    void StopGlow();
    GlowRecord MakeGlowRecord(int cell) const;

    std::vector<TileCellData> _cells;
    int _changes = 0;
    std::vector<GlowRecord> _glow;
    ovra::core::timer<scene_clock> _glow_timer;
    ovra::core::timer<ovra::core::loop_clock> _wave_timer;
    bool _wave_running = false;
    std::vector<ovra::core::timer<ovra::core::loop_clock>> _cell_wave_timers;
    LevelPlayStatistics* _statistics = nullptr;
};
