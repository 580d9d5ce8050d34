/*
 * Reads the search puzzle's layouts from XML and judges whether two places lie far enough apart
 * for the pair.
 */
#include "Scenes/Shop/Puzzles/search_layout.h"

#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <cmath>

bool SearchLayout::IsPairApart(const ovra::core::point& a, const ovra::core::point& b) const
{
    const float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
    // All three limits must hold. Example: limits x 50, y 0, distance 100 with points (0,0) and
    // (60,30): dx 60 and dy 30 pass, but hypot is about 67, so the pair is refused.
    return dx >= min_pair_x_diff && dy >= min_pair_y_diff &&
           std::hypot(dx, dy) >= min_pair_distance;
}

std::vector<SearchLayout> ReadSearchLayouts(const ovra::CXmlNode& layouts)
{
    const ovra::CXmlNodeList nodes = layouts.SelectNodes("Layout");
    // Missing attributes give zero limits, which accept every pair of places.
    std::vector<SearchLayout> read(nodes.GetCount());
    for (unsigned i = 0; i < nodes.GetCount(); ++i) {
        const ovra::CXmlNode node = nodes.GetItem(i);
        SearchLayout& layout = read[i];
        layout.pos_deviation = node.GetPoint("pos_deviation", {});
        layout.min_pair_x_diff = node.GetFloat("min_pair_x_diff", 0.0f);
        layout.min_pair_y_diff = node.GetFloat("min_pair_y_diff", 0.0f);
        layout.min_pair_distance = node.GetFloat("min_pair_distance", 0.0f);
        const ovra::CXmlNodeList places = node.SelectNodes("Place");
        for (unsigned p = 0; p < places.GetCount(); ++p)
            layout.places.push_back(places.GetItem(p).GetPoint("pos", {}));
    }
    return read;
}
