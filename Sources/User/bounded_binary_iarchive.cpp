/*
 * Gives the bounded archive its own string and collection-count loads, which check each length
 * before any memory is reserved. It also instantiates the library's binary-reader templates for
 * this archive type.
 */
#include "bounded_binary_iarchive.h"

#include "archive_length_bound.h"

// The library builds its binary reader only for its own archive; this one needs its own copy.
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_binary_iarchive.ipp>
#include <boost/archive/impl/basic_binary_iprimitive.ipp>

namespace boost::archive {

void bounded_binary_iarchive::load(std::string& s)
{
    std::size_t length = 0;
    load(length);
    // The check comes before resize, so a damaged length throws instead of allocating what it
    // names.
    RefuseLengthBeyondStream(length, m_sb);
    s.resize(length);
    if (length > 0)
        load_binary(s.data(), length);
}

void bounded_binary_iarchive::load_override(serialization::collection_size_type& count)
{
    impl::load_override(count);
    // The base reads the count first; the check then runs before the collection's loader can
    // reserve space for it.
    RefuseLengthBeyondStream(count, m_sb);
}

// These explicit instantiations rely on the .ipp files included above to emit the reader's code
// for this archive.
template class basic_binary_iprimitive<bounded_binary_iarchive, std::istream::char_type,
                                       std::istream::traits_type>;
template class basic_binary_iarchive<bounded_binary_iarchive>;
template class detail::archive_serializer_map<bounded_binary_iarchive>;

} // namespace boost::archive
