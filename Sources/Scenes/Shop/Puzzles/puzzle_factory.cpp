/*
 * Maps a puzzle type name to a widget class. A table pairs each type with the settings node that
 * configures it and a function that constructs it. CreatePuzzleWidget builds the first match from
 * that node and returns an empty pointer for an unknown type.
 */
#include "Scenes/Shop/Puzzles/puzzle_factory.h"

#include "Scenes/Shop/Puzzles/cards_puzzle_widget.h"
#include "Scenes/Shop/Puzzles/circles_puzzle_widget.h"
#include "Scenes/Shop/Puzzles/jigsaw_puzzle_widget.h"
#include "Scenes/Shop/Puzzles/move_puzzle_widget.h"
#include "Scenes/Shop/Puzzles/search_puzzle_widget.h"

#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

namespace {

// One instance per widget class gives the table plain function pointers, so the table can be
// constexpr.
template <class Kind>
boost::shared_ptr<APuzzleWidget> Make(const ovra::CXmlNode& node, IPuzzleListener* listener)
{
    return boost::make_shared<Kind>(node, listener);
}

struct PuzzleKind {
    const char* type;
    const char* node;
    boost::shared_ptr<APuzzleWidget> (*make)(const ovra::CXmlNode&, IPuzzleListener*);
};

// The empty type is the move puzzle's too.
constexpr PuzzleKind puzzle_kinds[] = {
    {"", "MovePuzzle", &Make<CMovePuzzleWidget>},
    {"move", "MovePuzzle", &Make<CMovePuzzleWidget>},
    {"cards", "CardsPuzzle", &Make<CCardsPuzzleWidget>},
    {"jigsaw", "JigsawPuzzle", &Make<CJigsawPuzzleWidget>},
    {"circles", "CirclesPuzzle", &Make<CCirclesPuzzleWidget>},
    {"search", "SearchPuzzle", &Make<CSearchPuzzleWidget>},
};

} // namespace

boost::shared_ptr<APuzzleWidget> CreatePuzzleWidget(const std::string& type,
                                                    const ovra::CXmlNode& settings,
                                                    IPuzzleListener* listener)
{
    // Types are compared in table order, and the empty type and "move" build the same class. Each
    // widget receives only its own child node of the settings.
    for (const PuzzleKind& kind : puzzle_kinds)
        if (type == kind.type)
            return kind.make(settings.SelectNode(kind.node), listener);
    // An unknown type gives an empty pointer rather than a default widget.
    return {};
}
