#include "profiles_file.h"

#include "bounded_binary_iarchive.h"
#include "save_records.h"
#include "save_tree.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string_view>

namespace {

// Files of the first layout have no end record; they load as they are and are written anew in
// the second at the next save.
constexpr char first_file_mark[] = "OVRA PROFILES 1\n";
constexpr char file_mark[] = "OVRA PROFILES 2\n";
constexpr size_t file_mark_size = sizeof file_mark - 1;
static_assert(sizeof first_file_mark == sizeof file_mark);
constexpr char head_record = 'H';
constexpr char profile_record = 'P';
// The last record counts the records before it, so a file cut short at a record boundary is
// told from a whole one.
constexpr char end_record = 'E';

template <class Value>
std::string record_of(char kind, const Value& value, unsigned flags)
{
    std::ostringstream stream(std::ios::binary);
    stream.put(kind);
    {
        boost::archive::binary_oarchive archive(stream, flags);
        archive << value;
    }
    return stream.str();
}

template <class Value>
void read_record(std::string_view record, Value& value, unsigned flags)
{
    std::istringstream stream(std::string(record.substr(1)), std::ios::binary);
    boost::archive::bounded_binary_iarchive archive(stream, flags);
    archive >> value;
}

bool has_mark(const std::vector<char>& image, const char* mark)
{
    return image.size() >= file_mark_size && std::memcmp(image.data(), mark, file_mark_size) == 0;
}

// A mark of a later layout, "OVRA PROFILES <n>\n" with n above ours: a newer build's file.
bool has_later_mark(const std::vector<char>& image)
{
    constexpr std::string_view prefix = "OVRA PROFILES ";
    const std::string_view head(image.data(), std::min<size_t>(image.size(), prefix.size() + 8));
    if (head.substr(0, prefix.size()) != prefix)
        return false;
    const size_t end = head.find('\n', prefix.size());
    if (end == std::string_view::npos || end == prefix.size())
        return false;
    const std::string_view number = head.substr(prefix.size(), end - prefix.size());
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return number.size() > 1 || number[0] > file_mark[prefix.size()];
}

} // namespace

bool LooksLikeBinaryProfiles(const std::vector<char>& image)
{
    return has_mark(image, file_mark) || has_mark(image, first_file_mark) || has_later_mark(image);
}

std::vector<char> WriteBinaryProfiles(const std::string& cur_name,
                                      const std::vector<CUserProfiles::Profile>& profiles)
{
    std::vector<char> image(file_mark, file_mark + file_mark_size);
    AppendSaveRecord(image, record_of(head_record, cur_name, 0));
    for (const CUserProfiles::Profile& profile : profiles)
        AppendSaveRecord(image, record_of(profile_record, profile, boost::archive::no_header));
    const auto records_before_end = static_cast<uint32_t>(1 + profiles.size());
    AppendSaveRecord(image, record_of(end_record, records_before_end, boost::archive::no_header));
    return image;
}

ProfilesImage ReadBinaryProfiles(const std::vector<char>& image)
{
    ProfilesImage read;
    if (has_later_mark(image)) {
        read.newer = true;
        return read;
    }
    if (!LooksLikeBinaryProfiles(image)) {
        read.damaged = true;
        return read;
    }
    read.unended = has_mark(image, first_file_mark);
    const SaveRecords records = ReadSaveRecords(
        std::string_view(image.data(), image.size()).substr(file_mark_size));
    read.damaged = records.damaged > 0;
    bool ended = false;
    for (size_t index = 0; index < records.records.size(); ++index) {
        const std::string_view record = records.records[index];
        try {
            if (record.empty() || ended) {
                read.damaged = true;
            } else if (record[0] == end_record) {
                uint32_t records_before = 0;
                read_record(record, records_before, boost::archive::no_header);
                read.damaged |= records_before != index;
                ended = true;
            } else if (record[0] == head_record) {
                // The head comes first and once: a head anywhere else is a block the disk
                // repeated or moved, known to this build and so damage, never a newer layout.
                if (index != 0) {
                    read.damaged = true;
                    continue;
                }
                std::string name;
                read_record(record, name, 0);
                read.cur_name = name;
            } else if (record[0] == profile_record) {
                CUserProfiles::Profile profile;
                read_record(record, profile, boost::archive::no_header);
                read.profiles.push_back(std::move(profile));
            } else {
                // A whole record, its checksum right, of a kind this build does not write.
                read.newer = true;
            }
        } catch (const std::exception& failure) {
            ovra::kernel::log->Error("Profile: serialization failure - %s", failure.what());
            read.newer |= IsNewerVersionFailure(failure);
            read.damaged = true;
        }
    }
    if (!read.cur_name || (!ended && has_mark(image, file_mark))) {
        ovra::kernel::log->Warning("CUserProfiles: user profiles file corrupted - %s",
                                   "it is cut short");
        read.damaged = true;
    }
    return read;
}
