#include "User/bounded_binary_iarchive.h"

#include "child_process.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using boost::archive::archive_exception;
using boost::archive::bounded_binary_iarchive;
using boost::serialization::collection_size_type;

struct Record {
    std::string name;
    std::vector<int> scores;
    std::list<std::string> cities;
    std::map<int, std::vector<char>> levels;

    template <class Archive>
    void serialize(Archive& ar, unsigned)
    {
        ar& name& scores& cities& levels;
    }
    bool operator==(const Record&) const = default;
};

// A length of 2^40 that the library's own writer put where a reader takes a count or a string's
// length, followed by a few bytes.
std::string HostileLength(bool of_string)
{
    constexpr std::size_t huge = std::size_t(1) << 40;
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out, boost::archive::no_header);
        if (of_string)
            archive << huge;
        else
            archive << collection_size_type(huge);
        archive << 7 << 8;
    }
    return out.str();
}

struct HostileCase {
    const char* what;
    bool of_string;
    std::function<void(bounded_binary_iarchive&)> load;
};

const HostileCase hostile_cases[] = {
    {"a string", true, [](bounded_binary_iarchive& ar) { std::string s; ar >> s; }},
    {"a vector of numbers", false, [](bounded_binary_iarchive& ar) { std::vector<int> v; ar >> v; }},
    {"a vector of strings", false,
     [](bounded_binary_iarchive& ar) { std::vector<std::string> v; ar >> v; }},
    {"a list", false, [](bounded_binary_iarchive& ar) { std::list<std::string> l; ar >> l; }},
    {"a map", false, [](bounded_binary_iarchive& ar) { std::map<int, int> m; ar >> m; }},
};

// Whether the load failed with the stream error, the way a stream cut short fails.
bool RefusedAsCutShort(const HostileCase& c)
{
    std::istringstream in(HostileLength(c.of_string), std::ios::binary);
    bounded_binary_iarchive archive(in, boost::archive::no_header);
    try {
        c.load(archive);
    } catch (const archive_exception& failure) {
        return failure.code == archive_exception::input_stream_error;
    }
    return false;
}

TEST(BoundedBinaryIArchive, ReadsWhatTheLibrarysWriterWrote)
{
    const Record written{"Ann", {1, 2, 3}, {"Rome", ""}, {{4, {'a', 'b'}}, {5, {}}}};
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << written;
    }
    std::istringstream in(out.str(), std::ios::binary);
    bounded_binary_iarchive archive(in);
    Record read;
    archive >> read;
    EXPECT_EQ(read, written);
}

// A length beyond the few bytes of the stream is refused before anything is reserved for it:
// the child that loads every case may take no more than 64 MB.
TEST(BoundedBinaryIArchive, ALengthBeyondTheBytesLeftIsRefusedWithLittleMemory)
{
    for (const HostileCase& c : hostile_cases)
        EXPECT_TRUE(RefusedAsCutShort(c)) << c.what;
    const int result = run_with_memory_headroom(64 << 20, [] {
        for (const HostileCase& c : hostile_cases)
            if (!RefusedAsCutShort(c))
                return 10;
        return 0;
    });
    EXPECT_EQ(result, 0) << "10: a length was not refused; other: the child ran out of memory";
}

} // namespace
