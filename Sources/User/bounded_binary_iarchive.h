#pragma once

#include <boost/archive/binary_iarchive_impl.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>

#include <istream>
#include <string>

namespace boost::archive {

// The library's binary input archive, except that every collection count and string length it
// reads is checked against the bytes left in the stream before anything is reserved for it (see
// archive_length_bound.h): a save with a damaged or hostile length fails to load with the stream
// error instead of reserving the memory it names. Reads from streams that can seek (memory and
// files); from any other stream every non-empty length is refused.
class bounded_binary_iarchive
    : public binary_iarchive_impl<bounded_binary_iarchive, std::istream::char_type,
                                  std::istream::traits_type> {
    using impl = binary_iarchive_impl<bounded_binary_iarchive, std::istream::char_type,
                                      std::istream::traits_type>;

public:
    explicit bounded_binary_iarchive(std::istream& is, unsigned int flags = 0) : impl(is, flags)
    {
        init(flags);
    }

    // The library's loads of fixed-size values, reached through load_access.
    using impl::load;
    void load(std::string& s);
    // No save of the game holds wide strings; a bounded load of them is not written.
    void load(std::wstring& s) = delete;

    template <class T>
    void load_override(T& t)
    {
        impl::load_override(t);
    }
    void load_override(serialization::collection_size_type& count);
};

} // namespace boost::archive

BOOST_SERIALIZATION_REGISTER_ARCHIVE(boost::archive::bounded_binary_iarchive)
BOOST_SERIALIZATION_USE_ARRAY_OPTIMIZATION(boost::archive::bounded_binary_iarchive)
