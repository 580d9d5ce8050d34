/*
 * CTheoraStream reads an Ogg file in blocks and feeds them through libogg's sync state. It picks
 * the first logical stream whose first packet is a Theora header and decodes it with libtheora.
 * Open loops over reading, distributing pages and reading headers until all three Theora headers
 * are in, then makes the decoder. Next pulls one packet at a time, reading more of the file when
 * the stream runs dry. Close frees whatever was set up, guarded by flags, so it serves both a
 * half-finished Open and the destructor.
 */
#include "objects/sprite/theora_stream.h"

#include "core/accessors.h"
#include "kernel/log.h"
#include "os/os_io.h"

namespace ovra::video_impl {
namespace {

// Bytes asked of the sync buffer per file read.
constexpr int read_block = 8192;

} // namespace

void CTheoraStream::Warn(const char* reason) const
{
    if (kernel::log.IsValid())
        kernel::log->Warning("Video '%s': %s", _path.c_str(), reason);
}

bool CTheoraStream::Open(const std::string& path)
{
    // Opening again first releases everything from the previous file.
    Close();
    _path = path;
    if (path.empty() || !os::io.IsValid())
        return false;
    _file = os::io->OpenFile(path.c_str(), "rb");
    if (!_file) {
        Warn("file not found.");
        return false;
    }
    ogg_sync_init(&_sync);
    _sync_ready = true;
    th_info_init(&_info);
    th_comment_init(&_comment);
    _records_ready = true;
    for (;;) {
        DistributePages();
        if (!ReadHeaders()) {
            Warn("damaged Theora headers.");
            Close();
            return false;
        }
        if (_headers == 3)
            break;
        if (!ReadMore()) {
            Warn(_has_video ? "the file ends inside the Theora headers." : "no Theora stream.");
            Close();
            return false;
        }
    }
    // The setup data is needed only to make the decoder and is freed at once.
    _decoder = th_decode_alloc(&_info, _setup);
    th_setup_free(_setup);
    _setup = nullptr;
    // A zero part in the frame rate is refused, since the frame duration is their quotient.
    if (!_decoder || _info.fps_numerator == 0 || _info.fps_denominator == 0) {
        Warn("the Theora stream cannot be decoded.");
        Close();
        return false;
    }
    // Bytes skipped while looking for the headers are not damage of the video.
    _lost_sync = false;
    return true;
}

void CTheoraStream::Close()
{
    if (_decoder)
        th_decode_free(_decoder);
    _decoder = nullptr;
    if (_setup)
        th_setup_free(_setup);
    _setup = nullptr;
    if (_has_video)
        ogg_stream_clear(&_video);
    _has_video = false;
    _headers = 0;
    if (_records_ready) {
        th_comment_clear(&_comment);
        th_info_clear(&_info);
    }
    _records_ready = false;
    if (_sync_ready)
        ogg_sync_clear(&_sync);
    _sync_ready = false;
    // The planes refer to picture data of the decoder just freed, so they are cleared with it.
    for (th_img_plane& plane : _picture)
        plane = {};
    // The file is closed through the same I/O layer that opened it, when that layer is still
    // there.
    if (_file) {
        if (os::io.IsValid())
            os::io->CloseFile(_file);
        else
            std::fclose(_file);
    }
    _file = nullptr;
}

// Numerator over denominator is pictures per second, so 30 over 1 gives 1/30 second per picture.
float CTheoraStream::FrameDuration() const
{
    if (_info.fps_numerator == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(_info.fps_denominator) /
                              static_cast<double>(_info.fps_numerator));
}

bool CTheoraStream::ReadMore()
{
    if (!_file || !os::io.IsValid())
        return false;
    // The sync state hands out space for up to read_block bytes, and ogg_sync_wrote records how
    // many were actually read.
    char* buffer = ogg_sync_buffer(&_sync, read_block);
    if (!buffer)
        return false;
    const int count = os::io->ReadFile(buffer, 1, read_block, _file);
    if (count <= 0)
        return false;
    ogg_sync_wrote(&_sync, count);
    return true;
}

void CTheoraStream::DistributePages()
{
    ogg_page page;
    // ogg_sync_pageout gives 1 for a page, 0 when it needs more data, and a negative value when it
    // skipped bytes.
    for (int result; (result = ogg_sync_pageout(&_sync, &page)) != 0;) {
        if (result < 0) {
            // Bytes skipped: a page failed its checksum or the data is not Ogg.
            _lost_sync = true;
        } else if (ogg_page_bos(&page)) {
            // Only the first beginning page that proves to be Theora is taken; later streams are
            // ignored.
            if (!_has_video)
                TryVideoStream(page);
        } else if (_has_video) {
            // Pages of other streams are refused by the video stream.
            ogg_stream_pagein(&_video, &page);
        }
    }
}

// Opens a temporary stream for the page's serial number and keeps it only when its first packet is
// a Theora header. The struct is then copied into _video, which takes over its buffers; otherwise
// it is cleared.
void CTheoraStream::TryVideoStream(ogg_page& page)
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, ogg_page_serialno(&page));
    ogg_packet packet;
    if (ogg_stream_pagein(&stream, &page) == 0 && ogg_stream_packetout(&stream, &packet) == 1 &&
        th_decode_headerin(&_info, &_comment, &_setup, &packet) > 0) {
        _video = stream;
        _has_video = true;
        _headers = 1;
        return;
    }
    ogg_stream_clear(&stream);
}

bool CTheoraStream::ReadHeaders()
{
    while (_has_video && _headers < 3) {
        ogg_packet packet;
        const int result = ogg_stream_packetout(&_video, &packet);
        // No complete packet yet, so Open reads more of the file and tries again.
        if (result == 0)
            return true;
        if (result < 0 || th_decode_headerin(&_info, &_comment, &_setup, &packet) <= 0)
            return false;
        ++_headers;
    }
    return true;
}

CTheoraStream::EStep CTheoraStream::Next()
{
    if (!_decoder)
        return EStep::END;
    ogg_packet packet;
    for (;;) {
        // ogg_stream_packetout gives 1 for a packet, 0 when it needs more pages, and a negative
        // value for a gap in the data.
        const int result = ogg_stream_packetout(&_video, &packet);
        if (result == 1)
            break;
        if (result < 0) {
            Warn("data is missing; playback stops.");
            return EStep::DAMAGED;
        }
        if (!ReadMore()) {
            // At the end of the file, bytes skipped since Open tell damage apart from a normal
            // end.
            if (!_lost_sync)
                return EStep::END;
            Warn("damaged data at the end; playback stops.");
            return EStep::DAMAGED;
        }
        DistributePages();
    }
    ogg_int64_t granule = 0;
    // A repeated frame (TH_DUPFRAME) keeps the last picture.
    if (th_decode_packetin(_decoder, &packet, &granule) < 0 ||
        th_decode_ycbcr_out(_decoder, _picture) != 0) {
        Warn("a picture does not decode; playback stops.");
        return EStep::DAMAGED;
    }
    return EStep::PICTURE;
}

} // namespace ovra::video_impl
