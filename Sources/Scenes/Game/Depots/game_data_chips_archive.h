#pragma once

// The player's state of the chips as the save tree writes and reads it.

#include "Scenes/Game/Depots/game_data_chips.h"

#include "User/save_tree.h"

#include "core/report.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

#include <cstdint>
#include <string>

// One ball's or bonus ball's saved state. Its type goes with it, so a save is read correctly
// even after "game_balls.xml" has changed.
struct ChipSaveItem {
    int type = -1;
    int credit_amount = 0;
    bool adv_is_avail = false;
    bool adv_urgency = false;
    int adv_use_count = 0;
    unsigned bt_avail_at_level = ~0u;
    int bt_use_count = 0;

    template <class Archive>
    void serialize(Archive& archive, unsigned version)
    {
        if constexpr (Archive::is_loading::value)
            RefuseNewerVersion<ChipSaveItem>(version);
        archive& boost::serialization::make_nvp("type", type);
        archive& boost::serialization::make_nvp("credit_amount", credit_amount);
        archive& boost::serialization::make_nvp("adv_is_avail", adv_is_avail);
        archive& boost::serialization::make_nvp("adv_urgency", adv_urgency);
        archive& boost::serialization::make_nvp("adv_use_count", adv_use_count);
        archive& boost::serialization::make_nvp("bt_avail_at_level", bt_avail_at_level);
        archive& boost::serialization::make_nvp("bt_use_count", bt_use_count);
    }
};

BOOST_CLASS_VERSION(ChipSaveItem, 98)
BOOST_CLASS_VERSION(CChipsDepot, 98)
BOOST_CLASS_VERSION(ChipStateData, 98)

namespace chips_archive {

inline void SaveItems(auto& archive, const char* count_name, const char* item_name,
                      const std::vector<ChipDescEx>& chips)
{
    const std::uint32_t count = static_cast<std::uint32_t>(chips.size());
    archive << boost::serialization::make_nvp(count_name, count);
    for (const ChipDescEx& chip : chips) {
        const ChipSaveItem item{chip.type,        chip.credit_amount,     chip.adv_is_avail,
                                chip.adv_urgency, chip.adv_use_count,     chip.bt_avail_at_level,
                                chip.bt_use_count};
        archive << boost::serialization::make_nvp(item_name, item);
    }
}

// Reads the saved items one by one (a damaged count reserves nothing: the archive ends first)
// and gives each to the first chip of its type not yet given one. A count that differs from the
// file's chips is reported; chips without a saved item keep their state.
inline void LoadItems(auto& archive, const char* count_name, const char* item_name,
                      std::vector<ChipDescEx>& chips)
{
    std::uint32_t count = 0;
    archive >> boost::serialization::make_nvp(count_name, count);
    if (count != chips.size())
        ovra::core::report(ovra::core::report_warning, false, __FILE__, __LINE__,
                           std::string("Chips data: ") + std::to_string(count) + " saved " +
                               item_name + "s for " + std::to_string(chips.size()) +
                               " in game_balls.xml; only the matching types are read");
    std::vector<bool> filled(chips.size(), false);
    for (std::uint32_t i = 0; i < count; ++i) {
        ChipSaveItem item;
        archive >> boost::serialization::make_nvp(item_name, item);
        for (size_t c = 0; c < chips.size(); ++c) {
            if (filled[c] || chips[c].type != item.type)
                continue;
            ChipDescEx& chip = chips[c];
            chip.credit_amount = item.credit_amount;
            chip.adv_is_avail = item.adv_is_avail;
            chip.adv_urgency = item.adv_urgency;
            chip.adv_use_count = item.adv_use_count;
            chip.bt_avail_at_level = item.bt_avail_at_level;
            chip.bt_use_count = item.bt_use_count;
            filled[c] = true;
            break;
        }
    }
}

} // namespace chips_archive

template <class Archive>
void CChipsDepot::save(Archive& archive, unsigned /*version*/) const
{
    chips_archive::SaveItems(archive, "n_chip_items", "chip_item", _balls);
    chips_archive::SaveItems(archive, "n_bonus_items", "bonus_item", _bonus_balls);
    archive << boost::serialization::make_nvp("_last_used_bonus", _last_used_bonus);
}

template <class Archive>
void CChipsDepot::load(Archive& archive, unsigned version)
{
    RefuseNewerVersion<CChipsDepot>(version);
    chips_archive::LoadItems(archive, "n_chip_items", "chip_item", _balls);
    chips_archive::LoadItems(archive, "n_bonus_items", "bonus_item", _bonus_balls);
    archive >> boost::serialization::make_nvp("_last_used_bonus", _last_used_bonus);
}

// The epoch snapshot's record of one chip.
template <class Archive>
void serialize(Archive& archive, ChipStateData& state, unsigned version)
{
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<ChipStateData>(version);
    archive& boost::serialization::make_nvp("type", state.type);
    archive& boost::serialization::make_nvp("adv_amount", state.adv_amount);
    archive& boost::serialization::make_nvp("adv_is_avail", state.adv_is_avail);
    archive& boost::serialization::make_nvp("adv_urgency", state.adv_urgency);
    archive& boost::serialization::make_nvp("adv_use_count", state.adv_use_count);
}
