#pragma once

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdio>
#include <string>

namespace ovra::video_impl {

// The Theora stream of an Ogg file on disk, decoded picture by picture. Other logical streams
// of the file (audio) are skipped.
class CTheoraStream {
public:
    enum class EStep { PICTURE, END, DAMAGED };

    CTheoraStream() = default;
    CTheoraStream(const CTheoraStream&) = delete;
    CTheoraStream& operator=(const CTheoraStream&) = delete;
    ~CTheoraStream() { Close(); }

    // Opens the file and reads the three Theora headers; false (closed, reason logged) when the
    // file has no readable Theora stream.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return _decoder != nullptr; }

    // Decodes the next picture into Picture(); damage is logged.
    EStep Next();
    // Logs a warning about this video.
    void Warn(const char* reason) const;
    const th_ycbcr_buffer& Picture() const { return _picture; }
    const th_info& Info() const { return _info; }
    // Seconds per picture.
    float FrameDuration() const;

private:
    // Feeds up to one block of the file to the sync state; false at the end of the file.
    bool ReadMore();
    // Hands every complete page to the stream it belongs to; a first page of a stream may
    // make that stream the video stream.
    void DistributePages();
    void TryVideoStream(ogg_page& page);
    // False on a damaged or non-Theora header packet.
    bool ReadHeaders();

    std::string _path;
    std::FILE* _file = nullptr;
    ogg_sync_state _sync{};
    bool _sync_ready = false;
    ogg_stream_state _video{};
    bool _has_video = false;
    int _headers = 0;
    bool _lost_sync = false;
    bool _records_ready = false;
    th_info _info{};
    th_comment _comment{};
    th_setup_info* _setup = nullptr;
    th_dec_ctx* _decoder = nullptr;
    th_ycbcr_buffer _picture{};
};

} // namespace ovra::video_impl
