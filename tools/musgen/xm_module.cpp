/*
 * Serialises a Module into the bytes of an extended module. The order is the fixed header and
 * order table, then each pattern in packed form, then each instrument with its one sample. Bytes
 * appends little-endian integers and fixed-width text to one growing buffer. The free functions
 * write straight into that buffer in file order, so the order of calls in write is the file's
 * layout.
 */
#include "xm_module.h"

#include <algorithm>

namespace musgen::xm {
namespace {

class Bytes {
public:
    void U8(int value) { _out.push_back(static_cast<uint8_t>(value)); }
    // Little-endian, low byte first: 0x0104 goes out as 04 01.
    void U16(int value)
    {
        U8(value & 0xFF);
        U8((value >> 8) & 0xFF);
    }
    void U32(uint32_t value)
    {
        // Four bytes from lowest to highest, as two 16-bit halves.
        U16(static_cast<int>(value & 0xFFFF));
        U16(static_cast<int>(value >> 16));
    }
    // Padded with zeros, cut to the field.
    void Text(const std::string& text, size_t field)
    {
        // The field's width is exact, so when the text fills it no zero terminator follows.
        for (size_t i = 0; i < field; ++i)
            U8(i < text.size() ? text[i] : 0);
    }
    void Zeros(size_t count) { _out.insert(_out.end(), count, 0); }
    void Append(const std::vector<uint8_t>& more) { _out.insert(_out.end(), more.begin(), more.end()); }

    std::vector<uint8_t>& Out() { return _out; }

private:
    std::vector<uint8_t> _out;
};

constexpr uint32_t header_size = 276; // from the size field to the end of the order table
constexpr uint32_t instrument_header_size = 263;
constexpr uint32_t sample_header_size = 40;
constexpr int max_envelope_points = 12;
constexpr int loop_forward = 1;
constexpr int sixteen_bits = 0x10;

// A cell packed: a leading byte says which of its five fields follow.
void pack(const Cell& cell, std::vector<uint8_t>& out)
{
    // Bit 0x80 marks a packed cell. Only nonzero fields are stored, so an empty cell is this one
    // byte.
    uint8_t fields = 0x80;
    if (cell.note)
        fields |= 1;
    if (cell.instrument)
        fields |= 2;
    if (cell.volume)
        fields |= 4;
    if (cell.effect)
        fields |= 8;
    if (cell.parameter)
        fields |= 16;
    out.push_back(fields);
    // Values follow in flag order. Note 49 with instrument 1 and nothing else packs as 0x83, 49,
    // 1.
    for (const auto& [bit, value] : {std::pair{1, cell.note}, std::pair{2, cell.instrument},
                                    std::pair{4, cell.volume}, std::pair{8, cell.effect},
                                    std::pair{16, cell.parameter}})
        if (fields & bit)
            out.push_back(value);
}

void write_pattern(const Pattern& pattern, Bytes& bytes)
{
    // Packed into its own buffer first, because the header needs the packed length before the
    // data.
    std::vector<uint8_t> packed;
    for (const Cell& cell : pattern.cells)
        pack(cell, packed);
    // 9 = 4 (this length) + 1 (packing) + 2 (rows) + 2 (packed size).
    bytes.U32(9); // the pattern header's length
    bytes.U8(0);  // packing
    bytes.U16(pattern.rows);
    bytes.U16(static_cast<int>(packed.size()));
    bytes.Append(packed);
}

void write_envelope(const Envelope& envelope, Bytes& bytes)
{
    // Always twelve points are written, with unused ones zero; points past the twelfth are
    // dropped.
    for (int i = 0; i < max_envelope_points; ++i) {
        const bool used = i < static_cast<int>(envelope.points.size());
        bytes.U16(used ? envelope.points[static_cast<size_t>(i)].first : 0);
        bytes.U16(used ? envelope.points[static_cast<size_t>(i)].second : 0);
    }
}

void write_instrument(const Instrument& instrument, Bytes& bytes)
{
    const Sample& sample = instrument.sample;
    bytes.U32(instrument_header_size);
    bytes.Text(instrument.name, 22);
    bytes.U8(0); // type
    bytes.U16(1); // samples
    bytes.U32(sample_header_size);
    bytes.Zeros(96); // every note plays sample 0
    write_envelope(instrument.volume, bytes);
    write_envelope({}, bytes); // no pan envelope
    // Capped at twelve to match the points written above.
    bytes.U8(static_cast<int>(std::min<size_t>(instrument.volume.points.size(), max_envelope_points)));
    bytes.U8(0);
    // A sustain of -1 is written as 0; the sustain bit in the type below stays off then.
    bytes.U8(std::max(0, instrument.volume.sustain));
    bytes.U8(0); // volume loop start
    bytes.U8(0); // volume loop end
    bytes.U8(0); // pan sustain, loop start, loop end
    bytes.U8(0);
    bytes.U8(0);
    // Bit 1 turns the envelope on, bit 2 holds its sustain point: three points with sustain 1 give
    // 3.
    int volume_type = instrument.volume.points.empty() ? 0 : 1;
    if (instrument.volume.sustain >= 0)
        volume_type |= 2;
    bytes.U8(volume_type);
    bytes.U8(0); // pan type
    bytes.U8(0); // vibrato: sine
    bytes.U8(instrument.vibrato_sweep);
    bytes.U8(instrument.vibrato_depth);
    bytes.U8(instrument.vibrato_rate);
    bytes.U16(0); // fade-out: the envelope ends each note
    // The fields above take 241 bytes, so 22 zero bytes pad the header to instrument_header_size.
    bytes.Zeros(instrument_header_size - 241);

    const uint32_t frames = static_cast<uint32_t>(sample.data.size());
    // Lengths and loop points are in bytes, two a 16-bit frame: 1000 frames are 2000.
    bytes.U32(frames * 2);
    bytes.U32(static_cast<uint32_t>(sample.loop_length > 0 ? sample.loop_start * 2 : 0));
    bytes.U32(static_cast<uint32_t>(sample.loop_length * 2));
    bytes.U8(sample.volume);
    // The mask stores a negative finetune as its two's complement byte: -16 becomes 0xF0.
    bytes.U8(sample.finetune & 0xFF);
    bytes.U8((sample.loop_length > 0 ? loop_forward : 0) | sixteen_bits);
    bytes.U8(sample.pan);
    bytes.U8(sample.relative_note & 0xFF);
    bytes.U8(0); // delta-coded
    bytes.Text(sample.name, 22);
    // The samples are stored as the differences between neighbours.
    int16_t previous = 0;
    for (const int16_t value : sample.data) {
        // The difference wraps modulo 16 bits, and a reader's running sum undoes it: 100 then 90
        // store 100 and 0xFFF6.
        bytes.U16(static_cast<uint16_t>(value - previous));
        previous = value;
    }
}

} // namespace

std::vector<uint8_t> write(const Module& module)
{
    Bytes bytes;
    bytes.Text("Extended Module: ", 17);
    bytes.Text(module.name, 20);
    bytes.U8(0x1A);
    bytes.Text("musgen", 20);
    bytes.U16(0x0104);
    // 276 = 4 (this field) + 16 (the eight 16-bit fields after it) + 256 (order table).
    bytes.U32(header_size);
    bytes.U16(static_cast<int>(module.orders.size()));
    bytes.U16(module.restart);
    bytes.U16(module.channels);
    bytes.U16(static_cast<int>(module.patterns.size()));
    bytes.U16(static_cast<int>(module.instruments.size()));
    bytes.U16(1); // linear frequencies
    bytes.U16(module.speed);
    bytes.U16(module.bpm);
    // The order table is always 256 bytes; entries past the orders are zero.
    for (size_t i = 0; i < 256; ++i)
        bytes.U8(i < module.orders.size() ? module.orders[i] : 0);
    for (const Pattern& pattern : module.patterns)
        write_pattern(pattern, bytes);
    for (const Instrument& instrument : module.instruments)
        write_instrument(instrument, bytes);
    return bytes.Out();
}

} // namespace musgen::xm
