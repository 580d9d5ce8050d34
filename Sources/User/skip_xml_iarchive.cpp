#include "skip_xml_iarchive.h"

// The library builds its XML reader only for its own archive; this one needs its own copy.
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_iarchive.ipp>
#include <boost/archive/impl/xml_iarchive_impl.ipp>
#include <boost/archive/impl/basic_xml_grammar.hpp>

#include <cctype>
#include <vector>

namespace boost::archive {
namespace {

bool is_name_end(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '>' || c == '/'; }

// The name of a raw tag, after "<" or "</"; empty when there is none.
std::string tag_name(const std::string& tag, size_t from)
{
    size_t end = from;
    while (end < tag.size() && !is_name_end(tag[end]))
        ++end;
    return tag.substr(from, end - from);
}

} // namespace

template <class Archive>
void skip_xml_iarchive_impl<Archive>::fail()
{
    serialization::throw_exception(archive_exception(archive_exception::input_stream_error));
}

template <class Archive>
std::string skip_xml_iarchive_impl<Archive>::enter(const char* name)
{
    for (;;) {
        if (!this->gimpl->parse_start_tag(this->get_is()))
            fail();
        ++_depth;
        std::string entered = this->gimpl->rv.object_name;
        if (_depth <= 1 || entered == name)
            return entered;
        skip_element(entered);
    }
}

template <class Archive>
std::string skip_xml_iarchive_impl<Archive>::read_raw_tag()
{
    std::istream& is = this->get_is();
    is.ignore(std::numeric_limits<std::streamsize>::max(), '<');
    std::string tag = "<";
    for (char c; is.get(c);) {
        tag += c;
        if (c == '>')
            break;
    }
    if (tag.size() <= 2)
        fail();
    return tag;
}

template <class Archive>
void skip_xml_iarchive_impl<Archive>::skip_element(const std::string& name)
{
    skip_to_end_tag(name);
}

// Iterative, with the names of the open elements on a stack of bounded height.
template <class Archive>
void skip_xml_iarchive_impl<Archive>::skip_to_end_tag(const std::string& name)
{
    std::vector<std::string> open{name};
    while (!open.empty()) {
        const std::string tag = read_raw_tag();
        if (tag[1] == '/') {
            if (tag_name(tag, 2) != open.back())
                fail();
            open.pop_back();
            continue;
        }
        // Comments, declarations and instructions hold no elements.
        if (tag[1] == '!' || tag[1] == '?')
            continue;
        const std::string child = tag_name(tag, 1);
        if (child.empty() || tag.back() != '>')
            fail();
        if (tag[tag.size() - 2] == '/')
            continue; // an empty element is whole in its tag
        if (open.size() >= static_cast<size_t>(max_skip_depth))
            fail();
        open.push_back(child);
    }
}

template class skip_xml_iarchive_impl<skip_xml_iarchive>;
template class basic_xml_iarchive<skip_xml_iarchive>;
template class xml_iarchive_impl<skip_xml_iarchive>;
template class detail::archive_serializer_map<skip_xml_iarchive>;

} // namespace boost::archive
