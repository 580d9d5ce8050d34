#pragma once

#include "engine_cells.h"

#include "engine/cursor.h"
#include "resources/caches/impl/cursor_cache_impl.h"

#include <memory>
#include <optional>
#include <string>

// The engine's cursor system in its cell for the life of the object, over a cursor cache read
// from the test's text in the current folder. The cursor "default" shows the sprite "arrow",
// which the test provides, and is the default cursor. Needs the log, the XML cache and the
// sprite cache in their cells (GuiSceneTest) and a mouse (FakeInput).
class TestCursor {
public:
    TestCursor();
    ~TestCursor();
    TestCursor(const TestCursor&) = delete;
    TestCursor& operator=(const TestCursor&) = delete;

    // More cursors: the elements of a cursor script.
    void LoadCursors(const std::string& elements);
    ovra::ICursor& Cursor() { return *ovra::engine::cursor.get(); }
    // The loop's side of the cursor: its update and drawing.
    ovra::ICursorInternal& Frame() { return *_cursor->GetCursorInternal().operator->(); }

private:
    std::optional<ovra::resources_impl::CCursorCache> _cursors;
    std::unique_ptr<scoped_cell<ovra::ICursorCache>> _cursors_cell;
    ovra::core::singleton_ref<ovra::engine_impl::ICursorProvider> _cursor;
    int _scripts = 0;
};
