/*
 * Builds, from XML held in memory, the depots a chips layer reads, and turns a level drawn as rows
 * of words into a level document. ChipsRows turns a live layer back into rows.
 * CreateChipsLayerDepots and CreateChipsDepots share the common rules and ball depots; the first
 * also makes the adventure scores and a player before the ball depots are built. Rows are split
 * into cells by Words, and both directions number cells as x + y * width. EndFallStep makes the
 * layer's end-of-fall calls in one fixed order.
 */
#include "game/chips_layer_level.h"

#include "xml_text.h"

#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/GameField/chips_field.h"
#include "User/user.h"
#include "depot_providers.h"

#include <sstream>

namespace {

// Only these attributes go into the common depot; the timing attributes in common_text go to the
// layer's chips settings instead.
const char* const common_attributes = "cell_w='36' cell_h='36' min_line_for_match='3'";
const char* const common_text =
    "<Common ball_grow_time='0.5' "
    "ball_mix_time='0.5' ball_fall_time_per_cell='0.1' delay_before_fall='0.1' "
    "delay_after_break_freeze='0.1' delay_after_break_lock='0.1' n_falls_for_kill_freeze='3'>"
    "<SwapBalls time='0.2' back_time='0.2' mismatch_sound='mismatch'/></Common>";

// The match lines run from 3 to 7 balls; only the 7-line is worth two bomb balls.
const char* const adventure_score =
    "<Score><Match>"
    "<Line size='3' multiplier='1' bomb_ball_count='1'/>"
    "<Line size='4' multiplier='2' bomb_ball_count='1'/>"
    "<Line size='5' multiplier='3' bomb_ball_count='1'/>"
    "<Line size='7' multiplier='5' bomb_ball_count='2'/>"
    "</Match><Combo><Line count='2' multiplier='2'/><Line count='3' multiplier='3'/>"
    "</Combo></Score>";

// Balls 1 and 2 and the bonus ball 7 carry resource credits. Types 10, 11 and 12 are the ones that
// TypeOf's letters 'P', 'M' and 'B' produce.
const char* const balls_text =
    "<Balls>"
    "<Ball type='1' available='1'><ResCredit type='1' amount='1'/></Ball>"
    "<Ball type='2' available='1'><ResCredit type='2' amount='1'/></Ball>"
    "<Ball type='3' available='1'/><Ball type='4' available='1'/>"
    "<Ball type='5' available='1'/><Ball type='6' available='1'/>"
    "<BonusBall type='7' available='1'><ResCredit type='3' amount='5'/></BonusBall>"
    "<PuzzleBall type='10'/><MultiBall type='11'/><BombBall type='12'/>"
    "</Balls>";

const char* const locks_text = "<Locks><Lock type='1'><State name='DEFAULT'/>"
                               "<State name='EXPLOSION'/></Lock><Lock type='2'>"
                               "<State name='DEFAULT'/><State name='EXPLOSION'/></Lock></Locks>";

const char* const freezes_text =
    "<Freezes><Freeze type='0'><State name='DEFAULT'/><State name='EXPLOSION'/></Freeze>"
    "<Freeze type='1'><State name='DEFAULT'/><State name='EXPLOSION'/></Freeze>"
    "<Freeze type='2'><State name='DEFAULT'/><State name='EXPLOSION'/></Freeze></Freezes>";

// Maps the first character of a cell word to a chip type. A digit is its own value, and 'M', 'B'
// and 'P' are the special types. Anything else, such as '.', gives -1, and then ChipsLevelText
// writes no type attribute.
int TypeOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c == 'M')
        return multi_chip_type;
    if (c == 'B')
        return bomb_chip_type;
    if (c == 'P')
        return puzzle_chip_type;
    return -1;
}

// The common depot must be built from the attribute-only element; the chips settings are read
// separately from the fuller text.
void CreateCommonRules()
{
    CreateCommonDepot(ParsedElement(std::string("<Common ") + common_attributes + "/>", "Common"));
    CChipsField::ReadChipsSettings(ParsedElement(common_text, "Common"));
}

// After the player, whose counters the chips depot sets up.
void CreateBallDepots()
{
    chips_depot_holder.Create(ParsedElement(balls_text, "Balls"));
    field_balls_depot_holder.Create(ParsedElement(BallLooksText(), "Balls"), "Ball");
    locks_depot_holder.Create(ParsedElement(locks_text, "Locks"), "Lock");
    freezes_depot_holder.Create(ParsedElement(freezes_text, "Freezes"), "Freeze");
}

} // namespace

// Every chip type shows every state the chips layer uses, without pictures (the layer's tests
// look at states, not pixels); type 6 lacks DEAD, CREATE and STOP.
std::string BallLooksText(const std::string& sprite)
{
    // An empty sprite leaves out default_sprite entirely rather than writing an empty value.
    std::string text = "<Balls>";
    for (int type : {1, 2, 3, 4, 5, 7, 10, 11, 12}) {
        text += "<Ball type='" + std::to_string(type) + "'";
        if (!sprite.empty())
            text += " default_sprite='" + sprite + "'";
        text += ">";
        for (const char* state : {"DEFAULT", "CREATE", "MOVE", "DEAD", "STOP", "SELECT", "CHANGING"})
            text += std::string("<State name='") + state + "'/>";
        text += "</Ball>";
    }
    text += "<Ball type='6'";
    if (!sprite.empty())
        text += " default_sprite='" + sprite + "'";
    text += "><State name='DEFAULT'/><State name='MOVE'/></Ball></Balls>";
    return text;
}

std::vector<std::string> Words(const std::string& row)
{
    std::istringstream in(row);
    std::vector<std::string> words;
    // Splits on any whitespace, so extra spaces between or around cells are ignored; a blank row
    // yields no words.
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

void CreateChipsLayerDepots()
{
    CreateCommonRules();
    CreateAdventureDepot(ParsedElement(std::string("<Adventure>") + adventure_score + "</Adventure>",
                                    "Adventure"));
    CreateUser()->SetMode(GAME_MODE_ADVENTURE, 0);
    CreateBallDepots();
}

void CreateChipsDepots()
{
    CreateCommonRules();
    CreateBallDepots();
}

std::string ChipsLevelText(const std::vector<std::string>& rows, const std::string& use_ball_types,
                           const std::string& settings)
{
    // The Field's declared width is the first row's word count; every row's cells are written at
    // their own word positions.
    const size_t width = rows.empty() ? 0 : Words(rows[0]).size();
    // The settings text is pasted raw inside the Settings element, so it must be whole attributes,
    // such as play_time='120'.
    std::string text = "<Level><Settings use_ball_types='" + use_ball_types + "' " + settings +
                       "/><Puzzles><Puzzle tile='1'/><Puzzle tile='1'/><Puzzle tile='1'/>"
                       "</Puzzles><Field width='" + std::to_string(width) + "' height='" +
                       std::to_string(rows.size()) + "'>";
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::vector<std::string> words = Words(rows[y]);
        for (size_t x = 0; x < words.size(); ++x) {
            const std::string& word = words[x];
            // A plain '#' writes no Cell element at all.
            if (word == "#")
                continue;
            if (word == "#t") { // a tile on a cell that does not play
                text += "<Cell x='" + std::to_string(x) + "' y='" + std::to_string(y) +
                        "'><Tile type='0'/></Cell>";
                continue;
            }
            int lock = 0;
            int freeze = 0;
            int puzzles = 0;
            std::string ball = "<Ball active='1'";
            // Only the characters after the first are flags. Each 'l', 'f' or 'p' adds one level,
            // so "2llfp" gives type 2, lock 2, freeze 1 and one puzzle layer. Unknown letters are
            // ignored.
            for (const char c : word.substr(1)) {
                lock += c == 'l';
                freeze += c == 'f';
                puzzles += c == 'p';
                if (c == 'g')
                    ball += " generator='1'";
                if (c == 'd')
                    ball += " disable='1'";
            }
            // "1p" gives type 1 here; a leading '.' gives -1, so the Ball element has no type.
            if (const int type = TypeOf(word[0]); type != -1)
                ball += " type='" + std::to_string(type) + "'";
            // Lock and freeze are always written, as 0 when the word has no 'l' or 'f'.
            ball += " lock='" + std::to_string(lock) + "' freeze='" + std::to_string(freeze) + "'/>";
            text += "<Cell x='" + std::to_string(x) + "' y='" + std::to_string(y) +
                    "'><Tile type='0' puzzle_count='" + std::to_string(puzzles) + "'/>" + ball +
                    "</Cell>";
        }
    }
    return text + "</Field></Level>";
}

std::vector<std::string> ChipsRows(const CChipsField& field, int width, int height)
{
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            // This uses the same row-major numbering as the level text: x=1, y=2 in a 5-wide field
            // is 11.
            const auto cell = static_cast<unsigned>(x + y * width);
            if (!row.empty())
                row += ' ';
            // The checks run in order: inactive, empty, multi, bomb, then the numeric type. A
            // puzzle ball therefore comes back as "10", not 'P'.
            if (!field.IsCellActive(cell))
                row += '#';
            else if (!field.HasChip(cell))
                row += '.';
            else if (field.IsMultiChip(cell))
                row += 'M';
            else if (field.IsBombChip(cell))
                row += 'B';
            else
                row += std::to_string(field.GetChipType(cell));
        }
        rows.push_back(row);
    }
    return rows;
}

bool EndFallStep(CChipsField& field)
{
    // The result is Fall's alone; the four calls before it run first, in this order, each time.
    field.SettleCells(-1, -1, -1, -1);
    field.StartBounces();
    field.MeltFreezes();
    field.FillGenerators();
    return field.Fall();
}
