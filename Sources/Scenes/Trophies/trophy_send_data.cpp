/*
 * Fills a TrophySendData with the sender's identity and a list of trophies, checking each trophy's
 * "cost" before storing it, and formats trophy times as UTC text. Both time overloads build a
 * trophy that holds only an id and a time and then pass it through AddTrophy, so every trophy goes
 * through the same check.
 */
#include "Scenes/Trophies/trophy_send_data.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

// Indexes into a Trophy's six parameters, matching the numbering the header gives.
constexpr size_t time_parameter = 3;
constexpr size_t cost_parameter = 4;

// Optional leading blanks and a sign, then at least one digit and nothing else.
bool is_decimal_integer(const std::string& text)
{
    // " -42" and "+7" pass; "", "+", "4 2" and "42 " fail, because the digit run must reach the
    // end of the text.
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const size_t digits = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    return at > digits && at == text.size();
}

} // namespace

// Assigning a fresh object resets every field, the trophy list included, in one step.
void TrophySendData::Clear() { *this = TrophySendData(); }

void TrophySendData::SetUser(const std::string& login_, const std::string& password_digest,
                             const std::string& game_id_, const std::string& game_version_)
{
    login = login_;
    pass = password_digest;
    game_id = game_id_;
    game_version = game_version_;
}

void TrophySendData::AddTrophy(const Trophy& parameters)
{
    const std::string& cost = parameters[cost_parameter];
    // An empty cost passes. The check runs before push_back, so a throw leaves the list as it was.
    if (!cost.empty() && !is_decimal_integer(cost))
        throw std::runtime_error("The \"cost\" parameter must have a numeric format.");
    trophies.push_back(parameters);
}

void TrophySendData::AddTrophyWithTime(const std::string& id, int64_t seconds_since_1970)
{
    AddTrophyWithTime(id, FormatTrophyTime(seconds_since_1970));
}

void TrophySendData::AddTrophyWithTime(const std::string& id, const std::string& time)
{
    Trophy trophy;
    trophy[0] = id;
    trophy[time_parameter] = time;
    AddTrophy(trophy);
}

std::string FormatTrophyTime(int64_t seconds_since_1970)
{
    const std::time_t time = static_cast<std::time_t>(seconds_since_1970);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    // tm_year counts years from 1900, so % 100 keeps the last two digits of the year. tm_mon
    // counts from 0, hence the + 1.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_year % 100, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}
