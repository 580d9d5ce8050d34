#include "players_file.h"

#include "User/profiles_file.h"
#include "User/save_records.h"

#include "os/replacing_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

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
    const std::vector<char> written = WriteBinaryProfiles(names.front(), players);
    return ovra::os::replace_file(path.c_str(), written.data(), written.size());
}

std::vector<std::string> DamageLastPlayer(const std::string& path)
{
    std::vector<char> image = read_bytes(path);
    constexpr size_t mark_size = 16;
    if (image.size() <= mark_size)
        return {};
    const std::string_view body(image.data() + mark_size, image.size() - mark_size);
    // The last record counts the others; the one before it is the last player's.
    const SaveRecords records = ReadSaveRecords(body);
    if (records.records.size() < 3)
        return {};
    const std::string_view last_player = records.records[records.records.size() - 2];
    const auto at =
        static_cast<size_t>(last_player.data() - image.data()) + last_player.size() / 2;
    image[at] = static_cast<char>(image[at] ^ 0x55);
    if (!ovra::os::replace_file(path.c_str(), image.data(), image.size()))
        return {};
    return ReadPlayersFile(path).names;
}

int CountTemporaries(const std::string& folder)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        count += ovra::os::is_temporary_name(entry.path().filename().string());
    }
    return count;
}
