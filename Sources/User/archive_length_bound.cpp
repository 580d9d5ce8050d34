/*
 * Checks a length or count read from an archive against the bytes still left in the stream, and
 * throws the library's input-stream error when it does not fit.
 */
#include "archive_length_bound.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>

#include <ios>
#include <string>

namespace {

// What is left from the read position to the end; 0 when the stream cannot tell.
std::uintmax_t bytes_left(std::streambuf& stream)
{
    // A seek by zero from the current position reports the read position without moving it; -1
    // means the stream cannot seek, and then every non-zero length is refused.
    const std::streampos here = stream.pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (here == std::streampos(-1))
        return 0;
    const std::streampos end = stream.pubseekoff(0, std::ios_base::end, std::ios_base::in);
    // Going back to the saved position lets the archive go on reading from where it was.
    stream.pubseekpos(here, std::ios_base::in);
    return end > here ? static_cast<std::uintmax_t>(end - here) : 0;
}

} // namespace

void RefuseLengthBeyondStream(std::uintmax_t length, std::streambuf& stream)
{
    // A zero length is accepted even from a stream that cannot seek.
    if (length == 0)
        return;
    const std::uintmax_t left = bytes_left(stream);
    if (length <= left)
        return;
    const std::string what =
        "a length of " + std::to_string(length) + " with " + std::to_string(left) + " bytes left";
    // Goes through the library's throw hook, so a load fails the same way as on a truncated
    // stream.
    boost::serialization::throw_exception(boost::archive::archive_exception(
        boost::archive::archive_exception::input_stream_error, what.c_str()));
}
