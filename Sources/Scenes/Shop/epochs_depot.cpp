/*
 * Reads the epochs data: the named resource colours, each epoch with its constructions and the
 * constructions of the game-complete list. Each epoch is checked once it is read, and a faulty one
 * is reported and dropped whole, so the kept epochs close up their indices. The game-complete list
 * is taken unchecked. Lookups by index or id return a shared static empty record rather than
 * failing. CreateEpochsDepot opens a file and hands its "Epochs" node to the depot holder.
 */
#include "Scenes/Shop/epochs_depot.h"

#include "depot_providers.h"

#include "core/report.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

namespace {

// The list is sized to the "Construction" children first, then each record is filled in place. The
// reader comes in as a callable so Read can pass the private member ReadConstruction through a
// lambda.
void ReadConstructionList(const ovra::CXmlNode& parent, std::vector<ConstructionData>& out,
                          const auto& read_construction)
{
    const ovra::CXmlNodeList nodes = parent.SelectNodes("Construction");
    out.assign(nodes.GetCount(), ConstructionData{});
    for (unsigned i = 0; i < nodes.GetCount(); ++i)
        read_construction(nodes.GetItem(i), out[i]);
}

// A puzzle with no type counts as a grid puzzle, just as "move" and "cards" do.
bool IsGridPuzzle(const std::string& type) { return type.empty() || type == "move" || type == "cards"; }

// Why the shop could not offer the epoch, or empty when it can: the panel reads four slots, the
// move and cards puzzles need a grid, cards come in pairs, and the search puzzle needs an item
// for each pair to find.
std::string EpochFault(const EpochData& epoch)
{
    // The slot count is checked before anything else, so an epoch with the wrong count is reported
    // for that fault alone.
    if (epoch.constructions.size() != constructions_per_epoch)
        return "it has " + std::to_string(epoch.constructions.size()) + " constructions, not " +
               std::to_string(constructions_per_epoch);
    for (const ConstructionData& construction : epoch.constructions) {
        const PuzzleDescription& puzzle = construction.puzzle;
        // The search check comes before the grid test, because a search puzzle is not a grid
        // puzzle and skips the grid checks.
        if (puzzle.type == "search" && puzzle.search_items.size() < SearchPairsToFind(puzzle))
            return "the search puzzle of '" + construction.id + "' has fewer items than pairs to find";
        if (!IsGridPuzzle(puzzle.type))
            continue;
        if (puzzle.parts.x <= 0 || puzzle.parts.y <= 0)
            return "the puzzle of '" + construction.id + "' has an empty grid";
        // The cells must pair up: a 3 by 3 grid has 9 cells and is refused, while 2 by 3 passes.
        if (puzzle.type == "cards" && (puzzle.parts.x * puzzle.parts.y) % 2 != 0)
            return "the cards puzzle of '" + construction.id + "' has an odd number of cells";
    }
    return {};
}

} // namespace

bool LoadResourceList(const ovra::CXmlNode& node, std::vector<ResourceAmount>& out)
{
    // Cleared first, so a false return always leaves the list empty.
    out.clear();
    const ovra::CXmlNodeList resources = node.SelectNodes("Resource");
    if (!resources.IsValid())
        return false;
    out.resize(resources.GetCount());
    for (unsigned i = 0; i < resources.GetCount(); ++i)
        out[i] = ReadResourceAmount(resources.GetItem(i));
    return true;
}

CEpochsDepot::CEpochsDepot(const ovra::CXmlNode& epochs, const std::string& file)
{
    Read(epochs, file);
}

void CEpochsDepot::Read(const ovra::CXmlNode& epochs, const std::string& file)
{
    // Read before the constructions, because ReadConstruction passes this default to every puzzle
    // it reads.
    _def_puzzle_parts = epochs.GetString("def_puzzle_parts");

    // Their order matters: the ball queries pick an entry by its index.
    const ovra::CXmlNodeList strings = epochs.SelectNodes("ResourceStrings/ResourceString");
    _resource_strings.resize(strings.GetCount());
    for (unsigned i = 0; i < strings.GetCount(); ++i) {
        const ovra::CXmlNode node = strings.GetItem(i);
        _resource_strings[i] = {node.GetString("alias"), node.GetHex("color", 0)};
    }

    const auto read_construction = [this](const ovra::CXmlNode& node, ConstructionData& out) {
        ReadConstruction(node, out);
    };
    // Both the count and the list start over, so neither keeps anything from an earlier read.
    _construction_count = 0;
    _epochs.clear();
    const ovra::CXmlNodeList epoch_nodes = epochs.SelectNodes("Epoch");
    for (unsigned i = 0; i < epoch_nodes.GetCount(); ++i) {
        const ovra::CXmlNode node = epoch_nodes.GetItem(i);
        EpochData epoch;
        epoch.title = node.GetString("title");
        epoch.background = node.GetInt("background", -1);
        epoch.music = node.GetString("music");
        ReadConstructionList(node, epoch.constructions, read_construction);
        // A faulty epoch is left out whole: the shop would read past it or deal an odd card.
        const std::string fault = EpochFault(epoch);
        if (!fault.empty()) {
            OVRA_REPORT(ovra::core::report_error, "Epochs: " + file + ": epoch " +
                                                      std::to_string(i) + " '" + epoch.title +
                                                      "' is left out: " + fault + ".");
            continue;
        }
        // Only kept epochs add to the total, so a dropped epoch's constructions are never counted.
        _construction_count += static_cast<unsigned>(epoch.constructions.size());
        _epochs.push_back(std::move(epoch));
    }

    // The game-complete list is not passed through EpochFault, so it may hold any number of
    // constructions.
    ReadConstructionList(epochs.SelectNode("GameComplete"), _game_complete.constructions,
                         read_construction);
    _construction_count += static_cast<unsigned>(_game_complete.constructions.size());
}

void CEpochsDepot::ReadConstruction(const ovra::CXmlNode& node, ConstructionData& out) const
{
    out.id = node.GetString("id");
    out.background = node.GetInt("background", 0);
    out.music = node.GetString("music");

    const ovra::CXmlNode icon = node.SelectNode("Icon");
    out.icon_no_plan = icon.GetString("no_plan");
    // The has-plan and bought icons fall back to the no-plan icon when their attributes are
    // absent.
    out.icon_has_plan = icon.GetString("has_plan", out.icon_no_plan.c_str());
    out.icon_bought = icon.GetString("bought", out.icon_no_plan.c_str());

    out.ball_type = node.SelectNode("Ball").GetInt("type", 0);

    const ovra::CXmlNode plan_access = node.SelectNode("PlanAccess");
    const ovra::CXmlNode puzzle = plan_access.SelectNode("Puzzle");
    // Without a "Puzzle" node the construction keeps its default puzzle description.
    if (puzzle.IsValid())
        ReadPuzzleDescription(puzzle, _def_puzzle_parts, out.puzzle);
    // Both results are ignored, so a missing "PlanAccess" or "Price" node just leaves that list
    // empty.
    LoadResourceList(plan_access, out.plan_access);
    LoadResourceList(node.SelectNode("Price"), out.price);
}

const EpochData& CEpochsDepot::GetEpoch(unsigned index) const
{
    static const EpochData empty;
    // The static empty record lives for the whole program, so the returned reference stays usable.
    return index < _epochs.size() ? _epochs[index] : empty;
}

const ConstructionData& CEpochsDepot::FindConstruction(const std::string& id) const
{
    static const ConstructionData empty;
    // An empty id never matches, even if a construction was read with no id.
    if (id.empty())
        return empty;
    // Epochs are searched before the game-complete list, and the first match wins when ids repeat.
    for (const EpochData& epoch : _epochs)
        for (const ConstructionData& construction : epoch.constructions)
            if (construction.id == id)
                return construction;
    for (const ConstructionData& construction : _game_complete.constructions)
        if (construction.id == id)
            return construction;
    return empty;
}

CEpochsDepot* CreateEpochsDepot(const std::string& path)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(path));
    // The reference-counted file stays open only for this call, while the depot reads the "Epochs"
    // node.
    return epochs_depot_holder.Create(file->SelectNode("Epochs"), path);
}

unsigned HeldEpochCount()
{
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    return epochs ? epochs->GetEpochCount() : 0u;
}
