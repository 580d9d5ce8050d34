#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ovra {
class CGfxObjectContainer;
class CXmlNode;
} // namespace ovra

class CConstruction;

// Hears what the mouse does to the constructions of the city; each call names the construction.
class IConstructionEvent {
public:
    virtual void OnConstructionPress(CConstruction& construction) = 0;
    virtual void OnConstructionRelease(CConstruction& construction) = 0;
    // The mouse has rested on the construction and it is idle.
    virtual void OnConstructionHover(CConstruction& construction) = 0;
    virtual void OnConstructionLeave(CConstruction& construction) = 0;
    virtual ~IConstructionEvent() = default;
};

// The sound and timings of a construction's first build.
struct HighlightLayerAppear {
    std::string build_sound;        // queued when the build starts
    float emitter_start_time = 0.0f; // seconds to the acquire emitters and their sound
    std::string emitter_sound;
    float salut_start_time = 0.0f; // seconds to the fireworks

    // Each attribute the node lacks keeps its current value.
    void Read(const ovra::CXmlNode& node);
};

// One layer of a construction: the items of its container are shown together.
struct ConstructionLayer {
    enum Type : int { normal = 0, highlight = 1, temp = 2, acquire = 3 };

    int type = normal;
    int upgrade = -1;       // the level it shows at; -1 at every level
    std::string show_after; // drawn right after that construction instead of with its own
    boost::shared_ptr<ovra::CGfxObjectContainer> container;

    bool ShowsAt(int level) const { return upgrade == -1 || upgrade == level; }
};

// One level a construction can take: the user events it makes available when first built there.
struct ConstructionUpgrade {
    std::vector<std::string> enable_user_events;
};
