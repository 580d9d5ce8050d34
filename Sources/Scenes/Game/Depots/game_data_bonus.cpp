/*
 * Builds one prototype bonus for each kind from its child element of the "Bonuses" settings, and
 * hands out clones of them by slot. It also holds the settings the bonuses share, read from
 * "Common", and the two icon flights. The kinds table fixes the order: a slot's index selects its
 * element name and its factory, and the prototype's type is the slot plus kBonusTypeBase.
 */
#include "Scenes/Game/Depots/game_data_bonus.h"

#include "Scenes/Game/GameField/Bonuses/bomb_bonus.h"
#include "Scenes/Game/GameField/Bonuses/fireball_bonus.h"
#include "Scenes/Game/GameField/Bonuses/hammer_bonus.h"
#include "Scenes/Game/GameField/Bonuses/last_chance_bonus.h"
#include "Scenes/Game/GameField/Bonuses/lightning_bonus.h"
#include "Scenes/Game/GameField/Bonuses/mixer_bonus.h"
#include "Scenes/Game/GameField/Bonuses/star_bonus.h"
#include "Scenes/Game/GameField/Bonuses/super_bomb_bonus.h"
#include "Scenes/Game/GameField/Bonuses/time_bonus.h"
#include "depot_providers.h"

#include "core/ref_ptr.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

namespace {

const char* const bonuses_file = "Settings/Scenes/Game/bonuses.xml";

template <class Kind>
boost::shared_ptr<ABonus> MakePrototype(const ovra::CXmlNode& element, int type)
{
    return boost::make_shared<Kind>(element, type);
}

// The bonuses by index, each with its element.
struct Kind {
    const char* element;
    boost::shared_ptr<ABonus> (*make)(const ovra::CXmlNode&, int);
};
// Hammer is slot 0 with type kBonusTypeBase, Bomb is slot 1, and so on down the table. Reordering
// the entries changes which slot gives which bonus.
constexpr std::array<Kind, BONUS_COUNT> kinds{{
    {"Hammer", &MakePrototype<CHammerBonus>},
    {"Bomb", &MakePrototype<CBombBonus>},
    {"FireBall", &MakePrototype<CFireBallBonus>},
    {"Time", &MakePrototype<CTimeBonus>},
    {"Lightning", &MakePrototype<CLightningBonus>},
    {"SuperBomb", &MakePrototype<CSuperBombBonus>},
    {"Mixer", &MakePrototype<CMixerBonus>},
    {"Star", &MakePrototype<CStarBonus>},
    {"LastChance", &MakePrototype<CLastChanceBonus>},
}};

} // namespace

CBonusDepot::CBonusDepot(const ovra::CXmlNode& bonuses) { Load(bonuses); }

CBonusDepot::~CBonusDepot() = default;

void CBonusDepot::Load(const ovra::CXmlNode& bonuses)
{
    const ovra::CXmlNode common = bonuses.SelectNode("Common");
    _unselect_sound = common.GetString("bonus_unselect_sound");
    _selected_bonus_speed = common.GetFloat("selected_bonus_to_cursor_speed", 90.0f);
    _bonus_chip_flight.Load(common.SelectNode("BonusChipFlight"));
    _unselect_flight.Load(common.SelectNode("BonusUnselectFlight"));
    // Clears every slot first, so a reload keeps nothing from before and slots past the table stay
    // empty.
    _prototypes = {};
    // A missing element still gives its bonus, with that bonus's defaults.
    for (int slot = 0; slot < BONUS_COUNT; ++slot)
        _prototypes[static_cast<size_t>(slot)] =
            kinds[static_cast<size_t>(slot)].make(bonuses.SelectNode(kinds[static_cast<size_t>(slot)].element),
                                                  slot + kBonusTypeBase);
}

const ABonus* CBonusDepot::Prototype(int slot) const
{
    // Both out-of-range slots and empty slots give null. GetDestOffset turns that into (0, 0), and
    // CreateBonus into an empty pointer.
    return slot >= 0 && slot < kSlots ? _prototypes[static_cast<size_t>(slot)].get() : nullptr;
}

ovra::core::point CBonusDepot::GetDestOffset(int slot) const
{
    const ABonus* prototype = Prototype(slot);
    return prototype ? prototype->GetDestOffset() : ovra::core::point{};
}

boost::shared_ptr<IBonus> CBonusDepot::CreateBonus(int slot, IBonusDataSource* source) const
{
    const ABonus* prototype = Prototype(slot);
    return prototype ? prototype->Clone(source) : nullptr;
}

CBonusDepot* CreateBonusDepot()
{
    // The file is held in file until the holder has built the depot from its root element.
    const ovra::core::ref_ptr<ovra::CXmlFile> file = new ovra::CXmlFile(bonuses_file);
    return bonus_depot_holder.Create(file->SelectNode("Bonuses"));
}
