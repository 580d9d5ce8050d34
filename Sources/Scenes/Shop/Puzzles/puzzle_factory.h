#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {
class CXmlNode;
}

class APuzzleWidget;
class IPuzzleListener;

// The puzzle of a kind by its type name ("move", also for an empty type, "cards", ...), built
// from the kind's child of `settings` ("MovePuzzle", "CardsPuzzle", ...). The type is compared
// exactly; a kind nobody knows gives an empty pointer.
boost::shared_ptr<APuzzleWidget> CreatePuzzleWidget(const std::string& type,
                                                    const ovra::CXmlNode& settings,
                                                    IPuzzleListener* listener);
