/*
 * Reads and rewrites the game's players' file for the kill tests, using the game's own binary
 * profile reader and writer and its replace_file, so the file is handled the way the game handles
 * it. Each changer reads the raw bytes, alters them, commits them through replace_file and then
 * rereads, returning the names that still read. PlayersOfTheNextStart instead runs a full
 * CUserProfiles load.
 */
#include "players_file.h"

#include "User/profiles.h"
#include "User/profiles_file.h"
#include "User/save_data_filter.h"
#include "User/save_records.h"

#include "os/replacing_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// A missing or unreadable file yields an empty vector, since the stream iterator starts at its
// end.
std::vector<char> read_bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

PlayersFile ReadPlayersFile(const std::string& path)
{
    const ProfilesImage image = ReadBinaryProfiles(read_bytes(path));
    PlayersFile read;
    read.whole = !image.damaged;
    for (const CUserProfiles::Profile& profile : image.profiles)
        read.names.push_back(profile.name);
    return read;
}

bool CopyFirstPlayer(const std::string& path, const std::vector<std::string>& names)
{
    const ProfilesImage image = ReadBinaryProfiles(read_bytes(path));
    if (image.damaged || image.profiles.empty() || names.empty())
        return false;
    std::vector<CUserProfiles::Profile> players;
    for (const std::string& name : names)
        players.push_back({name, image.profiles.front().data});
    // Every copy carries the first player's data, and names.front() is written as the current
    // player.
    const std::vector<char> written = WriteBinaryProfiles(names.front(), players);
    return ovra::os::replace_file(path.c_str(), written.data(), written.size());
}

std::vector<std::string> DamageLastPlayer(const std::string& path)
{
    std::vector<char> image = read_bytes(path);
    constexpr size_t mark_size = 16;
    // The first 16 bytes are the layout mark, which is skipped before the records are parsed.
    if (image.size() <= mark_size)
        return {};
    const std::string_view body(image.data() + mark_size, image.size() - mark_size);
    // The last record counts the others; the one before it is the last player's.
    const SaveRecords records = ReadSaveRecords(body);
    // At least three records are needed: the head, one player and the end record.
    if (records.records.size() < 3)
        return {};
    const std::string_view last_player = records.records[records.records.size() - 2];
    // The pointer difference works because body views image itself; a record at offset 100 and 40
    // bytes long gives byte 120.
    const auto at =
        static_cast<size_t>(last_player.data() - image.data()) + last_player.size() / 2;
    // XOR with 0x55 always changes the byte.
    image[at] = static_cast<char>(image[at] ^ 0x55);
    if (!ovra::os::replace_file(path.c_str(), image.data(), image.size()))
        return {};
    return ReadPlayersFile(path).names;
}

std::vector<std::string> PlayersOfTheNextStart(const std::string& path)
{
    std::vector<std::string> names;
    try {
        CUserProfiles profiles(0, path.c_str(), nullptr, ScrambleSaveData);
        profiles.GetUserNames(names);
        for (std::string& offered : profiles.TakeMissingPlayersQuestion())
            names.push_back(std::move(offered));
    } catch (const std::exception&) {
        // Any exception from the load counts as no players, so every name then counts as missing.
        names.clear();
    }
    return names;
}

std::vector<std::string> CutToEarlierLayout(const std::string& path, size_t kept)
{
    const std::vector<char> whole = read_bytes(path);
    const PlayersFile players = ReadPlayersFile(path);
    constexpr size_t mark_size = 16;
    if (!players.whole || players.names.size() <= kept || whole.size() <= mark_size)
        return {};
    const SaveRecords records =
        ReadSaveRecords(std::string_view(whole.data(), whole.size()).substr(mark_size));
    const char earlier_mark[] = "OVRA PROFILES 1\n";
    // The mark is exactly 16 characters, so the string's terminator is not copied.
    std::vector<char> cut(earlier_mark, earlier_mark + mark_size);
    // The head, then the players kept.
    for (size_t index = 0; index <= kept; ++index)
        AppendSaveRecord(cut, records.records[index]);
    const std::string backup = ovra::os::CReplacingFile::BackupName(path);
    // The backup is written first, so the whole list is already kept aside before the file is cut.
    if (!ovra::os::replace_file(backup.c_str(), whole.data(), whole.size()) ||
        !ovra::os::replace_file(path.c_str(), cut.data(), cut.size()))
        return {};
    return players.names;
}

int CountTemporaries(const std::string& folder)
{
    int count = 0;
    std::error_code error;
    // An error opening the folder ends the loop at once and gives 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        count += ovra::os::is_temporary_name(entry.path().filename().string());
    }
    return count;
}
