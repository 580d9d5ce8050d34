#include "profiles_file.h"

#include "save_records.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstring>
#include <sstream>

namespace {

constexpr char file_mark[] = "OVRA PROFILES 1\n";
constexpr size_t file_mark_size = sizeof file_mark - 1;
constexpr char head_record = 'H';
constexpr char profile_record = 'P';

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
    boost::archive::binary_iarchive archive(stream, flags);
    archive >> value;
}

} // namespace

bool LooksLikeBinaryProfiles(const std::vector<char>& image)
{
    return image.size() >= file_mark_size &&
           std::memcmp(image.data(), file_mark, file_mark_size) == 0;
}

std::vector<char> WriteBinaryProfiles(const std::string& cur_name,
                                      const std::vector<CUserProfiles::Profile>& profiles)
{
    std::vector<char> image(file_mark, file_mark + file_mark_size);
    AppendSaveRecord(image, record_of(head_record, cur_name, 0));
    for (const CUserProfiles::Profile& profile : profiles)
        AppendSaveRecord(image, record_of(profile_record, profile, boost::archive::no_header));
    return image;
}

ProfilesImage ReadBinaryProfiles(const std::vector<char>& image)
{
    ProfilesImage read;
    if (!LooksLikeBinaryProfiles(image)) {
        read.damaged = true;
        return read;
    }
    const SaveRecords records = ReadSaveRecords(
        std::string_view(image.data(), image.size()).substr(file_mark_size));
    read.damaged = records.damaged > 0;
    for (std::string_view record : records.records) {
        try {
            if (record.empty()) {
                read.damaged = true;
            } else if (record[0] == head_record && !read.cur_name) {
                std::string name;
                read_record(record, name, 0);
                read.cur_name = name;
            } else if (record[0] == profile_record) {
                CUserProfiles::Profile profile;
                read_record(record, profile, boost::archive::no_header);
                read.profiles.push_back(std::move(profile));
            } else {
                read.damaged = true;
            }
        } catch (const std::exception& failure) {
            ovra::kernel::log->Error("Profile: serialization failure - %s", failure.what());
            read.damaged = true;
        }
    }
    return read;
}
