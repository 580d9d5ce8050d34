/*
 * Checks render-state aliases. Unknown, empty, null and case-mismatched aliases all give id 1
 * without touching the device. Named aliases register their records on first lookup, and "add" and
 * "mul" share one id. Reloading a script redefines an alias, and the next lookup registers it
 * again.
 */
#include "cache_fixture.h"
#include "resources/caches/impl/render_state_cache_impl.h"

using namespace ovra;
using namespace ovra::resources_impl;

class RenderStateCache : public CacheTest {
protected:
    RenderStateCache()
    {
        WriteScript("states.xml", "<RenderState alias=\"add\"/><RenderState alias=\"mul\"/>"
                                  "<RenderState/>");
        // Loading the script registers nothing on the device. Registration waits for the first
        // named lookup.
        _cache.LoadScript("states.xml");
    }

    CRenderStateCache _cache{"", XmlHandle()};
};

TEST_F(RenderStateCache, EmptyAndUnknownAliasesGiveTheDefaultState)
{
    // "ADD" misses because aliases are matched case-sensitively.
    for (const char* alias : {"", "unknown", "ADD", static_cast<const char*>(nullptr)})
        EXPECT_EQ(_cache.GetRenderState(alias), 1) << (alias ? alias : "null");
    EXPECT_TRUE(_device.registered.empty());
}

TEST_F(RenderStateCache, NamedStatesRegisterTheDefaultRecordOnce)
{
    const int add = _cache.GetRenderState("add");
    EXPECT_NE(add, 1);
    EXPECT_EQ(_cache.GetRenderState("mul"), add);
    EXPECT_EQ(_cache.GetRenderState("add"), add);
    // After three lookups the device holds two records, and the first is a default-constructed
    // one.
    ASSERT_EQ(_device.registered.size(), 2u);
    EXPECT_EQ(_device.registered[0], SRenderState());

    _cache.LoadScript("states.xml");
    _cache.GetRenderState("add");
    EXPECT_EQ(_device.registered.size(), 3u) << "a redefined alias registers again";
    EXPECT_TRUE(_cache.LoadResources(nullptr));
    EXPECT_TRUE(_cache.FreeResources("states.xml"));
}
