#pragma once

#include "archive_length_bound.h"

#include <boost/archive/xml_iarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/throw_exception.hpp>

#include <string>
#include <type_traits>

namespace boost::archive {

// The tolerant XML input archive: an element of a name that is not the one expected at that
// point is skipped with everything inside it, and so is anything after a value's last field up
// to the value's end tag. Saves of builds that wrote fields this build does not know thus still
// load; a field this build expects and does not find still fails the load with the stream error.
// The first element read is taken under any name. A collection's count is bounded by the bytes
// left (archive_length_bound.h). Skipping refuses elements nested deeper than
// max_skip_depth, so a hostile file cannot make it run away.
template <class Archive>
class skip_xml_iarchive_impl : public xml_iarchive_impl<Archive> {
public:
    static constexpr int max_skip_depth = 64;

    // Steps over the element whose start tag named name was just read, up to and including its
    // end tag.
    void skip_element(const std::string& name);
    // Steps over everything, child elements included, up to the end tag of name.
    void skip_to_end_tag(const std::string& name);
    // The next tag, from "<" to ">", after discarding everything before it.
    std::string read_raw_tag();

    template <class T>
    void load_override(T& t)
    {
        xml_iarchive_impl<Archive>::load_override(t);
    }
    template <class T>
    void load_override(const serialization::nvp<T>& t)
    {
        if (!t.name()) {
            this->detail_common_iarchive::load_override(t.value());
            return;
        }
        const std::string entered = enter(t.name());
        this->detail_common_iarchive::load_override(t.value());
        if constexpr (std::is_same_v<std::remove_const_t<T>, serialization::collection_size_type>)
            RefuseLengthBeyondStream(t.value(), *this->get_is().rdbuf());
        skip_to_end_tag(entered);
    }

protected:
    skip_xml_iarchive_impl(std::istream& is, unsigned int flags)
        : xml_iarchive_impl<Archive>(is, flags | no_xml_tag_checking)
    {
    }

private:
    // Reads start tags up to the one of the expected name, skipping every other element; gives
    // the name entered, which differs from the expected one only for the very first element.
    std::string enter(const char* name);
    [[noreturn]] static void fail();

    // Elements entered; never lowered, so only the very first one goes unnamed.
    unsigned _depth = 0;
};

// Reads the library's header unless flags hold no_header; a header of a later library version
// than the program's is refused, as the binary archives refuse it, since what follows may be
// written in a way this one reads as something else. The archive's closing element is not
// checked when the archive goes, so a reader that stops early never throws from a destructor.
class skip_xml_iarchive : public skip_xml_iarchive_impl<skip_xml_iarchive> {
public:
    skip_xml_iarchive(std::istream& is, unsigned int flags = 0)
        : skip_xml_iarchive_impl<skip_xml_iarchive>(is, flags | no_header)
    {
        if (0 != (flags & no_header))
            return;
        init();
        if (BOOST_ARCHIVE_VERSION() < get_library_version())
            boost::serialization::throw_exception(
                archive_exception(archive_exception::unsupported_version));
    }
};

} // namespace boost::archive

BOOST_SERIALIZATION_REGISTER_ARCHIVE(boost::archive::skip_xml_iarchive)
