#pragma once

#include "core/geometry.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
template <class T>
class depot_provider;
}

// The states of the field's objects (balls, tiles, locks, freezes), named as in the data files.
enum FieldObjectState : int {
    FOS_DEFAULT = 0,
    FOS_CREATE = 1,
    FOS_MOVE = 2,
    FOS_DEAD = 3,
    FOS_FLIGHT = 4,
    FOS_EXPLOSION = 5,
    FOS_STOP = 6,
    FOS_SELECT = 7,
    FOS_MOUSE_OVER = 8,
    FOS_LIGHTWAVE = 9,
    FOS_GLOW = 10,
    FOS_CHANGING = 11,
};

inline constexpr int field_object_state_count = 12;

// The state of a name, exactly as written; -1 for any other text.
int ParseFieldObjectState(const std::string& name);
// The name of a state as the depots' files write it; "" for no state.
const char* FieldObjectStateName(int state);

// How one type of field object looks and sounds in one state.
struct FieldObjectStateDesc {
    std::vector<std::string> sprites;
    ovra::core::point size;
    std::string emitter;
    std::string sound;
    std::string explosion;
    bool defined = false; // the file describes this state
};

// The look of every type of one kind of field object in each state, from one data file.
class CFieldObjectsDepot {
public:
    CFieldObjectsDepot(const ovra::CXmlNode& root, const char* element_name);

    // A type's state, or the shared empty description for a type or state the file does not
    // have.
    const FieldObjectStateDesc& GetStateDesc(int type, int state) const;

private:
    void Load(const ovra::CXmlNode& root, const char* element_name);

    std::map<int, std::array<FieldObjectStateDesc, field_object_state_count>> _types;
};

// Reads one file of field objects into its holder.
CFieldObjectsDepot* CreateFieldObjectsDepot(ovra::depot_provider<CFieldObjectsDepot>& holder,
                                            const char* path, const char* root_name,
                                            const char* element_name);
// The four of them: balls, tiles, locks and freezes.
void CreateFieldObjectsDepots();
