/*
 * Loads the look of each field object type in each state from an XML file into a map keyed by
 * type, and maps state names to their enum values both ways. Load walks every element, takes its
 * type from "type" or else "id", and fills in the states named by its State children. GetStateDesc
 * then answers lookups, with a shared empty description for any type or state that is absent.
 * CreateFieldObjectsDepots builds the four depots, one per file, through their holders.
 */
#include "Scenes/Game/Depots/field_objects_depot.h"

#include "depot_providers.h"

#include "core/ref_ptr.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

namespace {

// Indexed by FieldObjectState, so the order must match the enum's values.
constexpr const char* state_names[field_object_state_count] = {
    "DEFAULT", "CREATE", "MOVE",       "DEAD",      "FLIGHT", "EXPLOSION",
    "STOP",    "SELECT", "MOUSE_OVER", "LIGHTWAVE", "GLOW",   "CHANGING"};

// The aliases of the "Sprite" children, or else the type's default sprite when it has one.
void ReadSpriteAliases(const ovra::CXmlNodeList& sprites, const std::string& default_sprite,
                       std::vector<std::string>& aliases)
{
    aliases.clear();
    for (unsigned i = 0; i < sprites.GetCount(); ++i)
        aliases.push_back(sprites.GetItem(i).GetString("alias"));
    // The type's default sprite is used only when the state lists no Sprite child at all.
    if (aliases.empty() && !default_sprite.empty())
        aliases.push_back(default_sprite);
}

} // namespace

int ParseFieldObjectState(const std::string& name)
{
    for (int state = 0; state < field_object_state_count; ++state)
        if (name == state_names[state])
            return state;
    return -1;
}

const char* FieldObjectStateName(int state)
{
    return state >= 0 && state < field_object_state_count ? state_names[state] : "";
}

CFieldObjectsDepot::CFieldObjectsDepot(const ovra::CXmlNode& root, const char* element_name)
{
    Load(root, element_name);
}

void CFieldObjectsDepot::Load(const ovra::CXmlNode& root, const char* element_name)
{
    const ovra::CXmlNodeList elements = root.SelectNodes(element_name);
    for (unsigned i = 0; i < elements.GetCount(); ++i) {
        const ovra::CXmlNode element = elements.GetItem(i);
        int type = 0;
        // An element is skipped when neither "type" nor "id" reads as an int.
        if (!element.ReadInt("type", type, 0) && !element.ReadInt("id", type, 0))
            continue;
        const std::string default_sprite = element.GetString("default_sprite");
        const ovra::core::point size = element.GetPoint("size", ovra::core::point());
        // On a type's first element, operator[] creates its array with every state undefined.
        auto& states = _types[type]; // a type listed again keeps the states it does not name
        const ovra::CXmlNodeList state_elements = element.SelectNodes("State");
        for (unsigned s = 0; s < state_elements.GetCount(); ++s) {
            const ovra::CXmlNode state_element = state_elements.GetItem(s);
            const int state = ParseFieldObjectState(state_element.GetString("name"));
            // Unknown state names are dropped, so a misspelt name leaves that state undefined.
            if (state < 0)
                continue;
            FieldObjectStateDesc& desc = states[static_cast<size_t>(state)];
            ReadSpriteAliases(state_element.SelectNodes("Sprite"), default_sprite, desc.sprites);
            desc.size = size;
            desc.explosion = state_element.GetString("expl_alias");
            desc.emitter = state_element.GetString("emitter");
            desc.sound = state_element.SelectNode("Sound").GetString("alias");
            // A state listed twice in one element is overwritten by the later entry, and defined
            // marks it for callers of GetStateDesc.
            desc.defined = true;
        }
    }
}

const FieldObjectStateDesc& CFieldObjectsDepot::GetStateDesc(int type, int state) const
{
    // One static empty description serves every missing lookup, and its defined flag stays false.
    static const FieldObjectStateDesc none;
    const auto found = _types.find(type);
    // The unsigned cast turns a negative state into a huge value, so -1 fails the same test.
    if (found == _types.end() || static_cast<unsigned>(state) >= field_object_state_count)
        return none;
    return found->second[static_cast<size_t>(state)];
}

CFieldObjectsDepot* CreateFieldObjectsDepot(ovra::depot_provider<CFieldObjectsDepot>& holder,
                                            const char* path, const char* root_name,
                                            const char* element_name)
{
    // The file is needed only during Create, because the depot copies the strings and sizes it
    // reads into its own map.
    const ovra::core::ref_ptr<ovra::CXmlFile> file = new ovra::CXmlFile(path);
    return holder.Create(file->SelectNode(root_name), element_name);
}

void CreateFieldObjectsDepots()
{
    CreateFieldObjectsDepot(field_balls_depot_holder, "Settings/Scenes/Game/field_balls.xml",
                            "Balls", "Ball");
    CreateFieldObjectsDepot(tiles_depot_holder, "Settings/Scenes/Game/field_tiles.xml", "Tiles",
                            "Tile");
    CreateFieldObjectsDepot(locks_depot_holder, "Settings/Scenes/Game/field_locks.xml", "Locks",
                            "Lock");
    CreateFieldObjectsDepot(freezes_depot_holder, "Settings/Scenes/Game/field_freezes.xml",
                            "Freezes", "Freeze");
}
