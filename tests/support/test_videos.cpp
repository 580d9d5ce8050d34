/*
 * Builds an Ogg Theora file in memory from an SVideo description. Encode configures libtheora from
 * the video's sizes and pixel format, CFrameBuffer turns the video's sample function into Y'CbCr
 * planes one frame at a time, and drain copies finished Ogg pages into the output through append.
 * When other_stream_first is set, COtherStream writes its own first page ahead of the video's
 * headers and one more page after each frame, so the output interleaves two logical streams. Pages
 * land in the output in the order Encode produces them, so the order of steps in Encode is the
 * page order of the file.
 */
#include "test_videos.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cstring>
#include <stdexcept>

namespace test_videos {
namespace {

// Copies a page as Ogg lays it out in a file: header bytes first, then body bytes.
void append(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Takes the complete pages of the stream (every page when flushing).
void drain(std::vector<uint8_t>& out, ogg_stream_state& stream, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
        append(out, page);
}

// A stream of made-up packets: only its pages matter to a video reader.
class COtherStream {
public:
    // Serial 7 differs from the video's serial 1, so a reader sees two separate logical streams.
    COtherStream() { ogg_stream_init(&_stream, 7); }
    ~COtherStream() { ogg_stream_clear(&_stream); }

    void Page(std::vector<uint8_t>& out, bool first)
    {
        // Apart from the leading string, the 30 bytes are zero except the last, which carries the
        // packet number so that no two packets are alike.
        unsigned char bytes[30] = "\x01vorbis";
        bytes[29] = static_cast<unsigned char>(_number);
        ogg_packet packet{};
        packet.packet = bytes;
        packet.bytes = sizeof bytes;
        packet.b_o_s = first ? 1 : 0;
        packet.packetno = _number++;
        // granulepos counts the packets written so far: the first page gets 1, the second 2.
        packet.granulepos = _number;
        ogg_stream_packetin(&_stream, &packet);
        // Flushing after every packet puts each 30-byte packet on a page of its own, one page per
        // call.
        drain(out, _stream, true);
    }

private:
    ogg_stream_state _stream{};
    long _number = 0;
};

class CFrameBuffer {
public:
    CFrameBuffer(const th_info& info)
    {
        // 444 keeps chroma at full size; every other format halves its width, and only 420 also
        // halves its height. A 320x240 frame in 420 therefore gets 160x120 chroma planes.
        const int shift_x = info.pixel_fmt == TH_PF_444 ? 0 : 1;
        const int shift_y = info.pixel_fmt == TH_PF_420 ? 1 : 0;
        for (int plane = 0; plane < 3; ++plane) {
            th_img_plane& p = _buffer[plane];
            p.width = static_cast<int>(info.frame_width) >> (plane ? shift_x : 0);
            p.height = static_cast<int>(info.frame_height) >> (plane ? shift_y : 0);
            // Rows are packed with no padding, so the stride equals the width.
            p.stride = p.width;
            _planes[plane].resize(static_cast<size_t>(p.width * p.height));
            // The plane points into the vector's storage, so the vector must not be resized after
            // this.
            p.data = _planes[plane].data();
        }
        _shift_x = shift_x;
        _shift_y = shift_y;
    }

    // Fills every plane from the samples at the luma position of each sample.
    th_ycbcr_buffer& Fill(const SVideo& video, int frame)
    {
        for (int plane = 0; plane < 3; ++plane) {
            const th_img_plane& p = _buffer[plane];
            const int sx = plane ? _shift_x : 0;
            const int sy = plane ? _shift_y : 0;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) {
                    const SYCbCr s =
                        video.sample(frame, (x << sx) - video.pic_x, (y << sy) - video.pic_y);
                    p.data[y * p.stride + x] = plane == 0 ? s.y : plane == 1 ? s.cb : s.cr;
                }
        }
        // The same buffer is refilled and returned for every frame.
        return _buffer;
    }

private:
    th_ycbcr_buffer _buffer{};
    std::vector<uint8_t> _planes[3];
    int _shift_x = 1;
    int _shift_y = 1;
};

} // namespace

std::vector<uint8_t> Encode(const SVideo& video)
{
    th_info info;
    th_info_init(&info);
    // Theora frame sizes are whole multiples of 16: pic_x 8 and width 321 give (8 + 321 + 15) &
    // ~15 = 336.
    info.frame_width = static_cast<ogg_uint32_t>((video.pic_x + video.width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((video.pic_y + video.height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(video.width);
    info.pic_height = static_cast<ogg_uint32_t>(video.height);
    info.pic_x = static_cast<ogg_uint32_t>(video.pic_x);
    info.pic_y = static_cast<ogg_uint32_t>(video.pic_y);
    info.fps_numerator = static_cast<ogg_uint32_t>(video.fps);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = video.format;
    info.target_bitrate = 0;
    // 63 is the top of libtheora's quality scale, and a target_bitrate of 0 makes the encoder work
    // by quality.
    info.quality = 63;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    if (!encoder)
        throw std::runtime_error("the Theora encoder refuses the video's layout");
    // Built before th_info_clear, while info still holds the frame sizes and the pixel format.
    CFrameBuffer frame_buffer(info);
    th_info_clear(&info);

    std::vector<uint8_t> out;
    COtherStream other;
    // The other stream's first page leads, so both beginning-of-stream pages come before any data
    // page.
    if (video.other_stream_first)
        other.Page(out, true);

    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    // The identification header has a page of its own; the other two follow together.
    for (bool first = true; th_encode_flushheader(encoder, &comment, &packet) > 0; first = false) {
        ogg_stream_packetin(&stream, &packet);
        if (first)
            drain(out, stream, true);
    }
    // Puts the remaining headers together on one page before any frame data, so frame packets
    // start on a new page.
    drain(out, stream, true);
    th_comment_clear(&comment);

    for (int frame = 0; frame < video.frames; ++frame) {
        th_encode_ycbcr_in(encoder, frame_buffer.Fill(video, frame));
        // The flag marks the last frame's packets as the end of the stream.
        while (th_encode_packetout(encoder, frame + 1 == video.frames, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        // During frames only complete pages are taken; the last partial page is flushed after the
        // loop.
        drain(out, stream, false);
        if (video.other_stream_first)
            other.Page(out, false);
    }
    drain(out, stream, true);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    return out;
}

} // namespace test_videos
