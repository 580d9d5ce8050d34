#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One submission to the trophy service: who sends and which trophies. A trophy is six
// parameters: 0 its id, 3 when it was won, 4 its "cost"; empty ones are not sent.
struct TrophySendData {
    using Trophy = std::array<std::string, 6>;

    void Clear();
    // The password goes in only as its digest.
    void SetUser(const std::string& login, const std::string& password_digest,
                 const std::string& game_id, const std::string& game_version);
    // Throws std::runtime_error, adding nothing, when a "cost" is given that is not a decimal
    // integer.
    void AddTrophy(const Trophy& parameters);
    void AddTrophyWithTime(const std::string& id, int64_t seconds_since_1970);
    void AddTrophyWithTime(const std::string& id, const std::string& time);

    std::string pass;
    std::string login;
    std::string game_id;
    std::string game_version; // kept, not sent
    std::vector<Trophy> trophies;
};

// "MM/DD/YY hh:mm:ss" in UTC.
std::string FormatTrophyTime(int64_t seconds_since_1970);
