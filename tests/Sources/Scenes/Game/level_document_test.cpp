#include "Scenes/Game/Depots/level_checks.h"
#include "Scenes/Game/level_document.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A level of the smallest field, with the settings and the field's attributes given.
std::string Level(const std::string& settings, const std::string& field = "width='3' height='3'")
{
    return "<Level><Settings " + settings + "/><Puzzles/><Field " + field +
           "><Cell x='0' y='0'><Tile type='0'/><Ball active='1'/></Cell></Field></Level>";
}

// `count` copies of a piece of text.
std::string Repeated(const std::string& piece, size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A 3 x 3 level with `puzzles` puzzles and the cells given.
std::string PuzzleLevel(size_t puzzles, const std::string& cells)
{
    return "<Level><Settings/><Puzzles>" + Repeated("<Puzzle tile='1'/>", puzzles) +
           "</Puzzles><Field width='3' height='3'>" + cells + "</Field></Level>";
}

std::string Cell(int x, int y, const std::string& tile = "<Tile type='0'/>")
{
    return "<Cell x='" + std::to_string(x) + "' y='" + std::to_string(y) + "'>" + tile + "</Cell>";
}

// Each level is refused, naming its source and what is wrong, or taken.
TEST(LevelDocument, FieldsTheScreenCannotShowAndValuesNoFieldCanPlayAreRefused)
{
    const struct {
        std::string text;
        const char* fault; // empty: the level is taken
    } cases[] = {
        {Level(""), ""},
        {Level("play_time='90' puzzle_ball_probability='0.02' allow_ball_types='2'",
               "width='16' height='16' pos_x='320' pos_y='0'"),
         ""},
        {Level("puzzle_ball_probability='100' puzzle_ball_probability_at_start='0'"), ""},
        {Level("start_level_emitter_offset='-20 15'"), ""},
        // 182 bytes that would ask for 9 million cells.
        {Level("", "width='3000' height='3000'"),
         "its field of 3000 x 3000 cells is larger than the 16 x 16 a screen shows"},
        {Level("", "width='17' height='4'"), "its field of 17 x 4 cells is larger than"},
        {Level("", "width='4' height='17'"), "its field of 4 x 17 cells is larger than"},
        {Level("", "width='2' height='8'"), "its field of 2 x 8 cells is smaller than 3 x 3"},
        {"<Level><Settings/></Level>", "it has no \"Field\""},
        {"<Other/>", "it has no \"Level\""},
        {Level("play_time='nan'"), "\"play_time\" is nan; it must be a number of at least 0"},
        {Level("play_time='inf'"), "\"play_time\" is inf"},
        {Level("play_time='-1'"), "\"play_time\" is -1"},
        {Level("", "width='3' height='3' pos_x='-5'"), "\"pos_x\" is -5"},
        {Level("", "width='3' height='3' pos_y='1e40'"), "\"pos_y\" is inf"},
        {Level("puzzle_ball_probability='-0.5'"),
         "\"puzzle_ball_probability\" is -0.5; it must be a number from 0 to 100"},
        {Level("puzzle_ball_probability_at_start='101'"),
         "\"puzzle_ball_probability_at_start\" is 101"},
        {Level("puzzle_ball_probability='nan'"), "\"puzzle_ball_probability\" is nan"},
        {Level("puzzle_ball_probability='100.0001'"),
         "\"puzzle_ball_probability\" is 100.0001; it must be a number from 0 to 100"},
        {Level("allow_ball_types='1'"),
         "\"allow_ball_types\" is 1; a level needs at least 2 ball types"},
        {Level("allow_ball_types='-3'"), "\"allow_ball_types\" is -3"},
        {Level("start_level_emitter_offset='nan 0'"),
         "\"start_level_emitter_offset\" is not a finite point"},
        // TinyXML keeps what it read before the end it never found.
        {"<Level><Settings/><Puzzles/><Field width='3' height='3'><Cell x='0' y='0'>",
         "it is missing, cut short or not well-formed XML"},
        {Level("").substr(0, Level("").size() - 8), "cut short"},
        // What the field builds: a few puzzles, a cell's layers within them, one cell a place.
        {PuzzleLevel(kMaxLevelPuzzles, Cell(1, 1, "<Tile type='0' puzzle_count='16'/>")), ""},
        {PuzzleLevel(kMaxLevelPuzzles + 1, Cell(0, 0)),
         "it lists 17 puzzles; a level may have at most 16"},
        {PuzzleLevel(2, Cell(2, 1, "<Tile type='0' puzzle_count='3'/>")),
         "the cell at (2, 1) has a \"puzzle_count\" of 3; it must be from 0 to its 2 puzzles"},
        {PuzzleLevel(2, Cell(0, 0, "<Tile type='0' puzzle_count='-1'/>")),
         "\"puzzle_count\" of -1"},
        {PuzzleLevel(1, Cell(0, 0) + Cell(1, 2) + Cell(0, 0)),
         "it has more than one \"Cell\" at (0, 0)"},
        // A cell outside the field is skipped, but counts.
        {PuzzleLevel(1, Cell(7, 7)), ""},
        {PuzzleLevel(1, Cell(7, 7) + Repeated(Cell(-1, 0), 9)),
         "it has 10 \"Cell\" elements for a field of 9 cells"},
        {PuzzleLevel(0, Repeated(Cell(5, 5), 3000)), "3000 \"Cell\" elements"},
        {PuzzleLevel(0, Repeated(Cell(5, 5), 8000)),
         "it is 328081 bytes long; a level needs at most 131072"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CLevelDocument document = CLevelDocument::FromText(c.text, "The level");
        const std::string fault = c.fault;
        EXPECT_EQ(document.IsPlayable(), fault.empty()) << document.GetFault();
        EXPECT_EQ(document.GetLevel().IsValid(), fault.empty());
        if (!fault.empty()) {
            EXPECT_EQ(document.GetFault().rfind("The level is refused: ", 0), 0u)
                << document.GetFault();
            EXPECT_NE(document.GetFault().find(fault), std::string::npos) << document.GetFault();
        }
    }
}

// The chips bound the ball types a level may ask for, when they are known.
TEST(LevelDocument, BallTypesAreBoundByTheTypesTheChipsKnow)
{
    const CLevelDocument document = CLevelDocument::FromText(Level(""), "The level");
    ASSERT_TRUE(document.IsPlayable());
    const ovra::CXmlNode level = document.GetLevel();
    EXPECT_EQ(FindLevelFault(level, {4, nullptr}), "");
    EXPECT_EQ(FindLevelFault(level, {3, nullptr}),
              "\"allow_ball_types\" is 4; the chips know 3 ball types");
    EXPECT_EQ(FindLevelFault(level, {}), "");

    // The balls a level names are the chips', or none would fall.
    const auto known = [](int type) { return type >= 1 && type <= 4; };
    const struct {
        const char* types;
        const char* fault;
    } cases[] = {
        {"", ""},
        {" 3,,1 ", ""},
        {"1 2 3 4 ", ""},
        {"7 8 ", "\"use_ball_types\" names ball type 7, which the chips do not know"},
        {"1 2 x", "\"use_ball_types\" names ball type 0, which the chips do not know"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.types);
        const CLevelDocument used = CLevelDocument::FromText(
            Level(std::string("use_ball_types='") + c.types + "'"), "The level");
        EXPECT_EQ(FindLevelFault(used.GetLevel(), {4, known}), c.fault);
        EXPECT_EQ(FindLevelFault(used.GetLevel(), {}), "") << "the chips not known";
    }
}

// The largest field with every cell holding every attribute the field writes, and the most
// puzzles, is well within the bound of a level document.
TEST(LevelDocument, TheFullestLevelFitsTheBound)
{
    std::string cells;
    for (int y = 0; y < kMaxFieldRows; ++y)
        for (int x = 0; x < kMaxFieldColumns; ++x)
            cells += "<Cell x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                     "\" >\n<Tile type=\"10\" angle=\"-123.456\" puzzle_count=\"16\" />\n"
                     "<Ball type=\"13\" generator=\"1\" active=\"1\" disable=\"1\" "
                     "freeze=\"10\" lock=\"10\"  /> </Cell>\n";
    const std::string text =
        "<?xml version=\"1.0\" ?>\n<Level>\n<Settings play_time=\"1234.56\" "
        "allow_ball_types=\"7\" start_level_emitter_offset = \"-123.456 -123.456\" "
        "use_ball_types=\"1 2 3 4 5 6 7 \" puzzle_ball_power=\"2\" "
        "puzzle_ball_probability=\"12.3456\" puzzle_ball_probability_at_start=\"12.3456\" "
        "/>\n<Puzzles>\n" +
        Repeated("<Puzzle tile=\"10\" angle=\"-123.456\" />\n", kMaxLevelPuzzles) +
        "</Puzzles>\n<Field width=\"16\" height=\"16\" pos_x=\"1234.56\" pos_y=\"1234.56\" >\n" +
        cells + "</Field>\n</Level>";
    EXPECT_LT(text.size() * 2, kMaxLevelDocumentBytes);
    EXPECT_TRUE(CLevelDocument::FromText(text, "The level").IsPlayable())
        << CLevelDocument::FromText(text, "The level").GetFault();
}

// A level of a huge puzzle list is refused quickly and with little memory: 100000 puzzles
// (1.8 MB, once 35 s and 3.6 GB to load) before they are parsed, the most that fit in the
// bound before any cell is made.
TEST(LevelDocument, AHugePuzzleListIsRefusedWithLittleMemory)
{
    const std::string cells = Cell(0, 0, "<Tile type='0' puzzle_count='100000'/>");
    const std::string huge = PuzzleLevel(100000, cells);
    const std::string fitting = PuzzleLevel((kMaxLevelDocumentBytes - 200) / 18, cells);
    ASSERT_LT(fitting.size(), kMaxLevelDocumentBytes);
    const int result = run_with_memory_headroom(32u << 20, [&] {
        const CLevelDocument too_long = CLevelDocument::FromText(huge, "The level");
        if (too_long.GetFault() !=
            "The level is refused: it is 1800144 bytes long; a level needs at most 131072.")
            return 1;
        const CLevelDocument too_many = CLevelDocument::FromText(fitting, "The level");
        return too_many.GetFault().find("puzzles; a level may have at most 16") ==
                       std::string::npos
                   ? 2
                   : 0;
    });
    EXPECT_EQ(result, 0) << "1: the long document, 2: the long list was not refused as such";
}

TEST(LevelDocument, ALevelFileNamesItselfInItsRefusal)
{
    // No file system stands: the file cannot be read.
    const CLevelDocument document =
        CLevelDocument::FromFile("Settings/Scenes/Game/Levels/level_5.xml");
    EXPECT_FALSE(document.IsPlayable());
    EXPECT_EQ(document.GetFault(), "Level file 'Settings/Scenes/Game/Levels/level_5.xml' is "
                                   "refused: it is missing, cut short or not well-formed XML.");
}

} // namespace
