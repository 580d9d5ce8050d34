#pragma once

// The library's public headers. Its XML reader header does not parse as C++20; the engine reads
// XML with its own parser, so the library's readers are only declared here.
#ifndef __IRR_XML_H_INCLUDED__
#define __IRR_XML_H_INCLUDED__
#include <irrTypes.h>
namespace irr::io {
template <class char_type, class super_class>
class IIrrXMLReader;
}
#endif

#include <irrlicht.h>
