#pragma once

#include "Scenes/Game/Depots/resource_amount.h"
#include "Scenes/Shop/puzzle_description.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

// How a resource is named on screen: a locale alias and the ARGB colour of the text.
struct ResourceString {
    std::string alias;
    std::uint32_t color = 0;
};

// One construction of the city: its shop icons, the ball it brings, the plan's mini-puzzle and
// what the plan and the construction cost.
struct ConstructionData {
    std::string id;
    int background = 0;
    std::string music;
    std::string icon_no_plan;
    std::string icon_has_plan;
    std::string icon_bought;
    PuzzleDescription puzzle;
    int ball_type = 0;
    std::vector<ResourceAmount> plan_access;
    std::vector<ResourceAmount> price;
};

// One epoch of the adventure; a construction's index is its slot in the shop.
struct EpochData {
    std::string title;
    int background = -1;
    std::string music;
    std::vector<ConstructionData> constructions;
};

// The shop's panel has this many slots: every epoch offers exactly this many constructions.
inline constexpr unsigned constructions_per_epoch = 4;

// The epochs of the city with their constructions, the constructions built once the adventure
// is complete and the names of the resources; read once and never changed. The queries about
// the current epoch read the current player each time.
class CEpochsDepot {
public:
    // `file` names the data in reports only.
    explicit CEpochsDepot(const ovra::CXmlNode& epochs, const std::string& file = {});

    unsigned GetTotalConstructionCount() const { return _construction_count; }
    unsigned GetEpochCount() const { return static_cast<unsigned>(_epochs.size()); }
    // An empty epoch past the last one.
    const EpochData& GetEpoch(unsigned index) const;
    // With the id in any epoch, else in the game-complete list; an empty record otherwise.
    const ConstructionData& FindConstruction(const std::string& id) const;

    // The current epoch's constructions, or the game-complete list once every epoch is done.
    unsigned GetConstructionCount() const;
    const ConstructionData& GetConstruction(unsigned index) const;
    bool CanAfford(unsigned index) const;
    int GetPrice(unsigned index, int type) const;
    bool CanAccessPlan(unsigned index) const;
    int GetPlanAccessAmount(unsigned index, int type) const;
    // Whether a construction of the current epoch is affordable and not bought yet.
    bool HasAffordableConstruction() const;
    // The sprite of the ball the construction brings and the name and colour of the resource
    // that ball's matches credit; the outputs are left alone when the ball is no chip.
    void GetBallInfo(const std::string& id, std::string& sprite_alias, std::string& resource_text,
                     std::uint32_t& color) const;

    std::vector<EpochData> _epochs;
    EpochData _game_complete;
    unsigned _construction_count = 0;
    std::string _def_puzzle_parts;
    std::vector<ResourceString> _resource_strings;

private:
    void Read(const ovra::CXmlNode& epochs, const std::string& file);
    void ReadConstruction(const ovra::CXmlNode& node, ConstructionData& out) const;
    // Also while there is no player or the file has no epochs.
    bool AllEpochsDone() const;
    const std::vector<ConstructionData>& CurrentConstructions() const;
};

// Fills the list from the "Resource" children of the node; false, with the list empty, when
// the node itself is missing.
bool LoadResourceList(const ovra::CXmlNode& node, std::vector<ResourceAmount>& out);

// Reads the epochs file into the depot's holder.
CEpochsDepot* CreateEpochsDepot(const std::string& path);

// The epochs of the held depot; 0 while there is none.
unsigned HeldEpochCount();
