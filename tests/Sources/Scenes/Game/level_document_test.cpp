#include "Scenes/Game/Depots/level_checks.h"
#include "Scenes/Game/level_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A level of the smallest field, with the settings and the field's attributes given.
std::string Level(const std::string& settings, const std::string& field = "width='3' height='3'")
{
    return "<Level><Settings " + settings + "/><Puzzles/><Field " + field +
           "><Cell x='0' y='0'><Tile type='0'/><Ball active='1'/></Cell></Field></Level>";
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
        {Level("allow_ball_types='1'"),
         "\"allow_ball_types\" is 1; a level needs at least 2 ball types"},
        {Level("allow_ball_types='-3'"), "\"allow_ball_types\" is -3"},
        {Level("start_level_emitter_offset='nan 0'"),
         "\"start_level_emitter_offset\" is not a finite point"},
        // TinyXML keeps what it read before the end it never found.
        {"<Level><Settings/><Puzzles/><Field width='3' height='3'><Cell x='0' y='0'>",
         "it is missing, cut short or not well-formed XML"},
        {Level("").substr(0, Level("").size() - 8), "cut short"},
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
