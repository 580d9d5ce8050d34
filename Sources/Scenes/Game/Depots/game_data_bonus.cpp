#include "Scenes/Game/Depots/game_data_bonus.h"

#include "depot_providers.h"

#include "xml/xml_file.h"
#include "xml/xml_node.h"

namespace {

const char* const bonuses_file = "Settings/Scenes/Game/bonuses.xml";

} // namespace

CBonusDepot::CBonusDepot(const ovra::CXmlNode& bonuses)
{
    const ovra::CXmlNode common = bonuses.SelectNode("Common");
    _unselect_sound = common.GetString("bonus_unselect_sound");
    _selected_bonus_speed = common.GetFloat("selected_bonus_to_cursor_speed", _selected_bonus_speed);
    _bonus_chip_flight.Load(common.SelectNode("BonusChipFlight"));
    _unselect_flight.Load(common.SelectNode("BonusUnselectFlight"));
}

ovra::core::point CBonusDepot::GetDestOffset(int /*slot*/) const { return {}; }

CBonusDepot* CreateBonusDepot()
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file = new ovra::CXmlFile(bonuses_file);
    return bonus_depot_holder.Create(file->SelectNode("Bonuses"));
}
