#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the trophy room remembers with the player's profile: which trophies it has shown as
// won, the status it shows, the logins that submitted successfully and a pending glare of the
// submit button.
struct TrophyRoomState {
    std::map<std::string, bool> _trophies_state;
    uint32_t _status = 0;
    std::vector<std::string> _sent_logins;
    bool _glare_submit_button = false;

    template <class Archive>
    void serialize(Archive& ar, unsigned version);
};
