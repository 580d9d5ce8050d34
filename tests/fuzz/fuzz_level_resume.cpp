// A level in play saved at any moment and resumed. The input draws a level and the balls a
// match takes at its start; the chips layer then plays its falls and refills frame by frame,
// as the field drives it, and at the frame the input names (balls mid-fall, generators
// refilling) the layer is written as the level in play is kept, read back and filled as a
// resumed level is. Every ball of the resumed layer must rest in its cell, at once and once it
// has settled, and every ball that was left must still be there. Deterministic for an input:
// the game's random numbers are seeded from it.

#include "game/chips_layer_level.h"
#include "stepped_loop.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/chips_field.h"
#include "depot_providers.h"

#include "core/random.h"
#include "core/ref_ptr.h"
#include "xml/xml_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int frame_ms = 20;
constexpr float fall_step_seconds = 0.1f; // the depots' "ball_fall_time_per_cell"
constexpr int max_save_frame = 63;
constexpr int max_settle_frames = 1000;

// The input read a byte at a time; zeros once it has run out.
class InputBytes {
public:
    InputBytes(const uint8_t* data, size_t size) : _data(data), _left(size) {}
    uint8_t Next()
    {
        if (_left == 0)
            return 0;
        --_left;
        return *_data++;
    }
    uint32_t Next32() { return Next() | Next() << 8 | Next() << 16 | uint32_t(Next()) << 24; }

private:
    const uint8_t* _data;
    size_t _left;
};

// A cell's word (chips_layer_level.h): inactive, empty or one of the ball types 1 to 4, and
// perhaps a generator, a lock on a ball, a freeze, switched off.
std::string CellWord(uint8_t byte)
{
    static const char* const kinds[] = {"#", ".", "1", "2", "3", "4"};
    const int kind = byte % 6;
    std::string word = kinds[kind];
    if (kind == 0)
        return word;
    const int flags = byte / 6;
    if (flags & 1)
        word += 'g';
    if ((flags & 2) && kind >= 2)
        word += 'l';
    if (flags & 4)
        word += 'f';
    if (flags & 8)
        word += 'd';
    return word;
}

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

// The field's own clock, moved on a frame at a time.
class Frames {
public:
    explicit Frames(CChipsField& layer) : _layer(layer) {}

    // One frame as the field runs the layer: the chips move, and when the fall time of the last
    // pass has gone the step ends and the next pass starts.
    void Run()
    {
        _time_ms += frame_ms;
        _loop.SetTime(_time_ms);
        _loop.NextFrame();
        const float dt = static_cast<float>(frame_ms) / 1000.0f;
        _layer.Update(dt);
        _step_left -= dt;
        if (_step_left > 0.0f)
            return;
        _step_left = EndFallStep(_layer) ? fall_step_seconds : 0.0f;
        _moving = _step_left > 0.0f;
    }
    // Frames until the falls and refills have stopped; whether they did.
    bool Settle()
    {
        for (int frame = 0; frame < max_settle_frames; ++frame) {
            Run();
            if (!_moving && !_layer.HasDyingChip() && !_layer.HasRunningCellTimer())
                return true;
        }
        return false;
    }

private:
    CChipsField& _layer;
    SteppedLoop _loop;
    int _time_ms = 0;
    float _step_left = 0.0f;
    bool _moving = true;
};

// The level document of the layer as it stands, as the field writes the level in play.
std::string LevelInPlay(const CChipsField& layer)
{
    const CLevelDepot& level = *level_depot_holder.Get();
    std::string text = "<Level><Settings use_ball_types='1 2 3 4'/><Puzzles/><Field width='" +
                       std::to_string(level._field_width) + "' height='" +
                       std::to_string(level._field_height) + "'>";
    for (int cell = 0; cell < level._cell_count; ++cell) {
        if (!layer.IsCellActive(static_cast<unsigned>(cell)))
            continue;
        const auto [column, row] = level.GetCellPos(cell);
        text += "<Cell x='" + std::to_string(column) + "' y='" + std::to_string(row) +
                "'><Tile type='0'/>";
        layer.WriteBall(static_cast<unsigned>(cell), text);
        text += "</Cell>";
    }
    return text + "</Field></Level>";
}

// How many balls of each type the layer holds.
std::map<int, int> BallsOf(const CChipsField& layer)
{
    std::map<int, int> balls;
    for (int cell = 0; cell < level_depot_holder.Get()->_cell_count; ++cell)
        if (layer.HasChip(static_cast<unsigned>(cell)))
            ++balls[layer.GetChipType(static_cast<unsigned>(cell))];
    return balls;
}

// Every ball rests in its cell (or in one whose freeze has cracked while further levels
// remain, where a fall left it), and none that was left has gone.
void CheckResumed(const CChipsField& layer, const std::map<int, int>& left, bool cracked_allowed)
{
    for (int cell = 0; cell < level_depot_holder.Get()->_cell_count; ++cell) {
        if (!layer.HasChip(static_cast<unsigned>(cell)))
            continue;
        const int state = layer.GetCellState(static_cast<unsigned>(cell));
        Check(state == CELL_RESTING || (cracked_allowed && state == CELL_FREEZE_BREAKING));
    }
    const std::map<int, int> balls = BallsOf(layer);
    for (const auto& [type, count] : left) {
        const auto found = balls.find(type);
        Check(found != balls.end() && found->second >= count);
    }
}

// Reads a level document into the layer as a level in play.
void ReadLevel(CChipsField& layer, const std::string& text)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> document(new ovra::CXmlFile(text, true));
    const ovra::CXmlNode level = document->SelectNode("Level");
    DestroyLevelDepot();
    CreateLevelDepot(level);
    layer.ReadLevelCells(level.SelectNode("Field"), false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool depots = (CreateChipsDepots(), true);
    (void)depots;
    InputBytes input(data, size);
    ovra::core::seed_random(input.Next32());
    const int width = 3 + input.Next() % 6;
    const int height = 3 + input.Next() % 6;
    const int save_frame = input.Next() % (max_save_frame + 1);
    std::vector<std::string> rows;
    for (int row = 0; row < height; ++row) {
        std::string words;
        for (int column = 0; column < width; ++column)
            words += CellWord(input.Next()) + ' ';
        rows.push_back(words);
    }

    std::string left;
    {
        CChipsField played;
        Frames frames(played);
        ReadLevel(played, ChipsLevelText(rows));
        played.FillInstantly();
        // The balls a match takes, as it takes them: each dies, and the cells above fall.
        for (uint8_t taken = input.Next() % 8; taken > 0; --taken) {
            const unsigned cell = input.Next() % static_cast<unsigned>(width * height);
            if (played.HasRestingChip(cell))
                played.SetChipState(cell, FOS_DEAD, false);
        }
        for (int frame = 0; frame < save_frame; ++frame)
            frames.Run();
        left = LevelInPlay(played);
    }

    CChipsField resumed;
    Frames frames(resumed);
    ReadLevel(resumed, left);
    const std::map<int, int> balls_left = BallsOf(resumed);
    resumed.FillInstantly();
    CheckResumed(resumed, balls_left, false);
    Check(frames.Settle());
    CheckResumed(resumed, balls_left, true);
    DestroyLevelDepot();
    return 0;
}
