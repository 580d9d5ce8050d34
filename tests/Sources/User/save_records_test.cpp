/*
 * Tests for framed save records. AppendSaveRecord adds each payload with a 12-byte header holding
 * a mark, a length and a checksum. ReadSaveRecords takes a pointer and size and returns the
 * payloads in order plus a count of damaged records. The cases show that damage to one record
 * drops only that record: reading picks up the next record, and a cut tail counts as one damaged
 * record.
 */
#include "User/save_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::vector<char> three_records()
{
    std::vector<char> body;
    for (const char* payload : {"first player", "second player", "third"})
        AppendSaveRecord(body, payload);
    return body;
}

std::vector<std::string> texts(const SaveRecords& read)
{
    return {read.records.begin(), read.records.end()};
}

TEST(SaveRecords, ReadBackInOrder)
{
    const std::vector<char> body = three_records();
    const SaveRecords read = ReadSaveRecords({body.data(), body.size()});
    EXPECT_EQ(texts(read), (std::vector<std::string>{"first player", "second player", "third"}));
    EXPECT_EQ(read.damaged, 0);
    // An empty span reads as no records.
    EXPECT_TRUE(ReadSaveRecords({}).records.empty());
}

TEST(SaveRecords, ADamagedRecordLosesOnlyItself)
{
    // The second record starts at 12 + 12 bytes: mark, length, checksum, then its bytes.
    constexpr size_t second = 24;
    // In these cases a record's length field starts at offset 4 and its checksum at offset 8. Each
    // case damages the header or the payload of the second record only.
    const struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
    } cases[] = {
        {"mark", [](std::vector<char>& b) { b[second] = 'X'; }},
        {"length far beyond the file", [](std::vector<char>& b) { b[second + 7] = '\x7f'; }},
        {"shorter length", [](std::vector<char>& b) { b[second + 4] = 3; }},
        {"checksum", [](std::vector<char>& b) { b[second + 8] ^= 1; }},
        {"content", [](std::vector<char>& b) { b[second + 12] = 'S'; }},
        {"bytes lost", [](std::vector<char>& b) { b.erase(b.begin() + second + 14); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> body = three_records();
        c.damage(body);
        const SaveRecords read = ReadSaveRecords({body.data(), body.size()});
        // The third record must still be found after every kind of damage, including a length that
        // points past the end and a lost byte.
        EXPECT_EQ(texts(read), (std::vector<std::string>{"first player", "third"}));
        EXPECT_EQ(read.damaged, 1);
    }
}

TEST(SaveRecords, ACutFileKeepsTheRecordsBeforeTheCut)
{
    std::vector<char> body = three_records();
    // Cutting two bytes leaves "third" incomplete, so only that record is lost and counted.
    body.resize(body.size() - 2);
    const SaveRecords read = ReadSaveRecords({body.data(), body.size()});
    EXPECT_EQ(texts(read), (std::vector<std::string>{"first player", "second player"}));
    EXPECT_EQ(read.damaged, 1);
}

} // namespace
