/*
 * Frames each payload as a record (a mark, a little-endian length and a zlib CRC-32 of the
 * payload) and reads them back from a body. A damaged stretch is counted once and skipped byte by
 * byte until a whole record starts again.
 */
#include "save_records.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr char record_mark[4] = {'R', 'E', 'C', '\x1e'};
// 4 mark bytes + 4 length bytes + 4 checksum bytes = 12.
constexpr size_t head_size = sizeof record_mark + 2 * sizeof(uint32_t);

void append_u32(std::vector<char>& body, uint32_t value)
{
    // Lowest byte first; read_u32 reads them back in the same order.
    for (int byte = 0; byte < 4; ++byte)
        body.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
}

uint32_t read_u32(const char* bytes)
{
    uint32_t value = 0;
    for (int byte = 3; byte >= 0; --byte)
        value = (value << 8) | static_cast<unsigned char>(bytes[byte]);
    return value;
}

uint32_t checksum(std::string_view bytes)
{
    // The seed crc32(0, nullptr, 0) is zlib's initial value.
    return static_cast<uint32_t>(crc32(crc32(0, nullptr, 0),
                                       reinterpret_cast<const Bytef*>(bytes.data()),
                                       static_cast<uInt>(bytes.size())));
}

// The whole record at the start of rest, or nothing when rest does not begin with one.
bool whole_record_at(std::string_view rest, std::string_view& payload)
{
    if (rest.size() < head_size || std::memcmp(rest.data(), record_mark, sizeof record_mark) != 0)
        return false;
    const uint32_t length = read_u32(rest.data() + sizeof record_mark);
    // rest.size() is at least head_size here, so the subtraction cannot wrap.
    if (length > rest.size() - head_size)
        return false;
    payload = rest.substr(head_size, length);
    return checksum(payload) == read_u32(rest.data() + sizeof record_mark + 4);
}

} // namespace

void AppendSaveRecord(std::vector<char>& body, std::string_view payload)
{
    body.insert(body.end(), record_mark, record_mark + sizeof record_mark);
    append_u32(body, static_cast<uint32_t>(payload.size()));
    append_u32(body, checksum(payload));
    body.insert(body.end(), payload.begin(), payload.end());
}

SaveRecords ReadSaveRecords(std::string_view body)
{
    SaveRecords read;
    // Set while inside bad bytes, so a run of them counts as one damaged stretch: "xyz" then a
    // whole record gives damaged 1 and one record.
    bool in_damage = false;
    size_t at = 0;
    while (at < body.size()) {
        std::string_view payload;
        if (whole_record_at(body.substr(at), payload)) {
            read.records.push_back(payload);
            at += head_size + payload.size();
            in_damage = false;
            continue;
        }
        if (!in_damage)
            ++read.damaged;
        in_damage = true;
        // One byte on, so that a mark starting anywhere inside the damage is still found.
        ++at;
    }
    return read;
}
