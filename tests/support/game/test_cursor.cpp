/*
 * Builds a cursor cache over the engine's XML cache, places it in its cell and loads the default
 * cursor, then creates the cursor system and puts its cursor in the engine's cell; the destructor
 * clears that cell before destroying the system.
 */
#include "game/test_cursor.h"

#include "core/accessors.h"
#include "engine/engine_desc.h"

#include <fstream>

TestCursor::TestCursor()
{
    static const bool alive = true;
    _cursors.emplace("", ovra::core::singleton_ref<ovra::IXmlCache>{
                             ovra::resources::xml_cache.get(), &alive});
    _cursors_cell = std::make_unique<scoped_cell<ovra::ICursorCache>>(&*_cursors);
    LoadCursors("");
    ovra::EngineDesc desc;
    desc._cursor = "default";
    desc._custom_cursor = true;
    _cursor = ovra::engine_impl::CreateCursorSystem(desc);
    ovra::engine::cursor.Fill(_cursor->GetCursor());
}

TestCursor::~TestCursor()
{
    ovra::engine::cursor.Clear();
    _cursor->Destroy();
}

void TestCursor::LoadCursors(const std::string& elements)
{
    // A new file each time: the XML cache keeps what it read under the name.
    const std::string name = "cursors_" + std::to_string(++_scripts) + ".xml";
    std::ofstream(name) << "<ResourceScript><Cursor alias='default' sprite='arrow'/>" << elements
                        << "</ResourceScript>";
    _cursors->LoadScript(name.c_str());
}
