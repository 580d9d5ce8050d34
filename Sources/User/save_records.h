#pragma once

#include <string_view>
#include <vector>

// A save file's body as a run of records. Each record is framed by a mark, its length and a
// CRC-32 of its bytes, so a damaged record is recognised and passed over, and the reader finds
// the next record by its mark: one damaged record loses only itself.
void AppendSaveRecord(std::vector<char>& body, std::string_view payload);

struct SaveRecords {
    // Views into the body that was read; valid while it lives.
    std::vector<std::string_view> records;
    // Stretches of the body that were not whole records.
    int damaged = 0;
};

// Reads every whole record of body. A length is only ever compared with the bytes that are
// there, never used to reserve memory, so a damaged one costs nothing.
SaveRecords ReadSaveRecords(std::string_view body);
