/*
 * Fills a shape from an XML node, one offset and power per "Cell" child, with 0 for any missing
 * attribute; a node without such children gives an empty shape and true.
 */
#include "Scenes/Game/GameField/cell_shape.h"

#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

bool LoadCellShape(const ovra::CXmlNode& node, CellShape& shape)
{
    if (!node.IsValid())
        return false;
    shape.clear();
    const ovra::CXmlNodeList cells = node.SelectNodes("Cell");
    for (unsigned i = 0; i < cells.GetCount(); ++i) {
        const ovra::CXmlNode cell = cells.GetItem(i);
        shape.push_back({cell.GetInt("dx", 0), cell.GetInt("dy", 0), cell.GetInt("power", 0)});
    }
    return true;
}
