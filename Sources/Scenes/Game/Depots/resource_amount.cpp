/*
 * Reads one counter amount from an element's attributes; each attribute defaults to 0.
 */
#include "Scenes/Game/Depots/resource_amount.h"

#include "xml/xml_node.h"

ResourceAmount ReadResourceAmount(const ovra::CXmlNode& element)
{
    return {element.GetInt("type", 0), element.GetInt("amount", 0)};
}
