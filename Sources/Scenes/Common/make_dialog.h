#pragma once

#include "xml/xml_node.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

// A dialog of the class, made from the named child of a scene's dialogs element.
template <class Dialog>
boost::shared_ptr<Dialog> MakeDialog(const ovra::CXmlNode& dialogs, const char* name)
{
    return boost::make_shared<Dialog>(dialogs.SelectNode(name));
}
