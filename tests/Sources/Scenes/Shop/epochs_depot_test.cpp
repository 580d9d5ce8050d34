/*
 * Checks how CEpochsDepot reads its XML. ReadEpochs wraps text in an Epochs element with the given
 * attributes and names the file "epochs.xml". Epoch builds four constructions whose ids share a
 * prefix; only the first can carry its own content. The tests cover the fields read from a
 * construction and the resource strings, lookup by id, epochs dropped with an error report, and
 * the empty depot made from a null node.
 */
#include "Scenes/Shop/epochs_depot.h"

#include "report_recorder.h"
#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

// A construction of an epoch needs a plan puzzle: the default one unless `inside` says more.
const std::string default_plan = "<PlanAccess><Puzzle/></PlanAccess>";

// Passing "" gives a construction with no plan access at all, as in the game-complete list.
std::string ConstructionOf(const std::string& id, const std::string& inside = default_plan)
{
    return "<Construction id='" + id + "'>" + inside + "</Construction>";
}

std::string Epoch(const std::string& title, const std::string& prefix,
                  const std::string& first_inside = default_plan)
{
    return "<Epoch title='" + title + "'>" + ConstructionOf(prefix + "1", first_inside) +
           ConstructionOf(prefix + "2") + ConstructionOf(prefix + "3") +
           ConstructionOf(prefix + "4") + "</Epoch>";
}

// The default grid is 3 x 3. The file name is what the error reports must mention.
CEpochsDepot ReadEpochs(const std::string& inside,
                        const std::string& attributes = "def_puzzle_parts='3,3'")
{
    return CEpochsDepot(XmlElement("<Epochs " + attributes + ">" + inside + "</Epochs>", "Epochs"),
                        "epochs.xml");
}

// Two epochs of four and a game-complete list of two.
const std::string two_epochs =
    "<ResourceStrings><ResourceString alias='R1' color='FF102030'/>"
    "<ResourceString alias='R2'/><ResourceString alias='R3' color='ff000003'/></ResourceStrings>" +
    Epoch("First", "a",
          "<Icon no_plan='np' has_plan='hp'/><Ball type='5'/>"
          "<PlanAccess><Puzzle type='cards' parts='2,2'/><Resource type='1' "
          "amount='10'/></PlanAccess>"
          "<Price><Resource type='1' amount='20'/><Resource type='3' amount='5'/></Price>") +
    Epoch("Second", "b") + "<GameComplete>" + ConstructionOf("z1", "") + ConstructionOf("a1", "") +
    "</GameComplete>";

TEST(EpochsDepot, ReadsEpochsConstructionsAndTheGameCompleteList)
{
    // The default grid is written with a space here and still reads as 3 x 3.
    const CEpochsDepot depot = ReadEpochs(two_epochs, "def_puzzle_parts='3 3'");
    ASSERT_EQ(depot.GetEpochCount(), 2u);
    // 4 + 4 from the epochs plus 2 from the game-complete list gives 10.
    EXPECT_EQ(depot.GetTotalConstructionCount(), 10u);
    EXPECT_EQ(depot._epochs[1].title, "Second");
    // An epoch without a background reads -1.
    EXPECT_EQ(depot._epochs[1].background, -1);
    ASSERT_EQ(depot._game_complete.constructions.size(), 2u);

    const ConstructionData& first = depot._epochs[0].constructions[0];
    EXPECT_EQ(first.icon_no_plan, "np");
    EXPECT_EQ(first.icon_has_plan, "hp");
    EXPECT_EQ(first.icon_bought, "np"); // defaults to the alias read for no_plan
    EXPECT_EQ(first.ball_type, 5);
    EXPECT_EQ(first.puzzle.type, "cards");
    // The puzzle's own parts override the 3 x 3 default.
    EXPECT_EQ(first.puzzle.parts, ovra::core::ipoint(2, 2));
    EXPECT_EQ(first.plan_access, (std::vector<ResourceAmount>{{1, 10}}));
    EXPECT_EQ(first.price, (std::vector<ResourceAmount>{{1, 20}, {3, 5}}));
    const ConstructionData& bare = depot._epochs[0].constructions[1];
    EXPECT_EQ(bare.puzzle.parts, ovra::core::ipoint(3, 3));
    EXPECT_TRUE(bare.plan_access.empty());
    // Without a "Puzzle" the description keeps its defaults.
    EXPECT_EQ(depot._game_complete.constructions[0].puzzle.parts, ovra::core::ipoint(0, 0));

    ASSERT_EQ(depot._resource_strings.size(), 3u);
    // "FF102030" reads as 0xFF102030. A string without a colour reads 0.
    EXPECT_EQ(depot._resource_strings[0].color, 0xFF102030u);
    EXPECT_EQ(depot._resource_strings[1].color, 0u);
    EXPECT_EQ(depot._resource_strings[2].alias, "R3");
}

TEST(EpochsDepot, FindConstructionPrefersEpochsAndNeverMatchesAnEmptyId)
{
    // The third epoch starts with a construction whose id is empty.
    const CEpochsDepot depot =
        ReadEpochs(two_epochs + "<Epoch>" + ConstructionOf("") + ConstructionOf("c2") +
                   ConstructionOf("c3") + ConstructionOf("c4") + "</Epoch>");
    // "a1" is both in epoch 0 and in the game-complete list, and the epoch's construction wins.
    EXPECT_EQ(&depot.FindConstruction("a1"), &depot._epochs[0].constructions[0]);
    EXPECT_EQ(&depot.FindConstruction("z1"), &depot._game_complete.constructions[0]);
    EXPECT_EQ(&depot.FindConstruction("b4"), &depot._epochs[1].constructions[3]);
    // Looking up "" gives a construction with an empty id, but not the one in epoch 2.
    EXPECT_EQ(depot.FindConstruction("").id, "");
    EXPECT_NE(&depot.FindConstruction(""), &depot._epochs[2].constructions[0]);
    // Ids that match nothing, such as "B4" against "b4", give a construction with ball 0 and no
    // price.
    EXPECT_EQ(depot.FindConstruction("B4").ball_type, 0); // ids are case-sensitive
    EXPECT_TRUE(depot.FindConstruction("nowhere").price.empty());
}

TEST(EpochsDepot, AnEpochTheShopCannotOfferIsReportedAndLeftOut)
{
    // Each bad epoch sits between "Good" and "Last". Only it is dropped, so two epochs of four
    // remain, with no game-complete list: 8 constructions. "Last" still comes second, so reading
    // goes on after the bad one. The report counts epochs from 0, so "Short" is epoch 1.
    const struct {
        const char* what;
        std::string epoch;
        const char* report;
    } cases[] = {
        {"three constructions",
         "<Epoch title='Short'>" + ConstructionOf("s1") + ConstructionOf("s2") +
             ConstructionOf("s3") + "</Epoch>",
         "epoch 1 'Short'"},
        {"an empty grid",
         Epoch("Flat", "f", "<PlanAccess><Puzzle type='move' parts='0,3'/></PlanAccess>"),
         "'f1' has an empty grid"},
        {"an odd cards grid",
         Epoch("Odd", "o", "<PlanAccess><Puzzle type='cards' parts='3,3'/></PlanAccess>"),
         "odd number"},
        {"a search with more stages than items",
         Epoch("Seek", "k",
               "<PlanAccess><Puzzle type='search' stages='3'><Items><Item sprite='a'/>"
               "<Item sprite='b'/></Items></Puzzle></PlanAccess>"),
         "'k1' has fewer items than pairs"},
    };
    for (const auto& c : cases) {
        const ReportRecorder reports;
        const CEpochsDepot depot = ReadEpochs(Epoch("Good", "g") + c.epoch + Epoch("Last", "l"));
        EXPECT_EQ(depot.GetEpochCount(), 2u) << c.what;
        EXPECT_EQ(depot.GetEpoch(1).title, "Last") << c.what;
        EXPECT_EQ(depot.GetTotalConstructionCount(), 8u) << c.what;
        EXPECT_TRUE(reports.Has(ovra::core::report_error, "epochs.xml")) << c.what;
        EXPECT_TRUE(reports.Mentions(c.report)) << c.what;
    }
    {
        // Without a default grid a plan without its own has none either.
        const ReportRecorder reports;
        // With no attributes there is no default grid, so n1 has an empty grid and its epoch is
        // dropped, which leaves none.
        EXPECT_EQ(ReadEpochs(Epoch("Bare", "n"), "").GetEpochCount(), 0u);
        EXPECT_TRUE(reports.Mentions("'n1' has an empty grid"));
    }
    // A jigsaw needs no grid; a default grid from the file serves the others.
    const ReportRecorder reports;
    // The jigsaw has no parts of its own and is accepted. The cards puzzle takes the file's 4 x 4,
    // 16 cells, so nothing is reported.
    const CEpochsDepot depot =
        ReadEpochs(Epoch("J", "j", "<PlanAccess><Puzzle type='jigsaw'/></PlanAccess>") +
                       Epoch("D", "d", "<PlanAccess><Puzzle type='cards'/></PlanAccess>"),
                   "def_puzzle_parts='4,4'");
    EXPECT_EQ(depot.GetEpochCount(), 2u);
    EXPECT_TRUE(reports.Reports().empty());
}

TEST(EpochsDepot, AMissingFileGivesAnEmptyDepot)
{
    const ReportRecorder reports;
    // A null node gives a depot with no epochs, constructions or resource strings.
    const CEpochsDepot depot(ovra::CXmlNode{}, "missing.xml");
    EXPECT_EQ(depot.GetEpochCount(), 0u);
    EXPECT_EQ(depot.GetTotalConstructionCount(), 0u);
    EXPECT_TRUE(depot._resource_strings.empty());
    // Asking for an epoch of an empty depot still returns one, with background -1.
    EXPECT_EQ(depot.GetEpoch(0).background, -1);
}

} // namespace
