/*
 * Builds the resource caches in dependency order and tears them down again, also when building
 * fails partway. Each factory receives the handles of the caches already made, so a cache can use
 * only caches made before it.
 */
#include "resources/caches/impl/resource_caches_provider_impl.h"

#include "core/report.h"
#include "resources/caches/impl/cursor_cache_impl.h"
#include "resources/caches/impl/font_cache_impl.h"
#include "resources/caches/impl/gui_cache_impl.h"
#include "resources/caches/impl/locale_cache_impl.h"
#include "resources/caches/impl/music_cache_impl.h"
#include "resources/caches/impl/render_state_cache_impl.h"
#include "resources/caches/impl/sound_cache_impl.h"
#include "resources/caches/impl/sprite_cache_impl.h"
#include "resources/caches/impl/texture_cache_impl.h"
#include "resources/caches/impl/xml_cache_impl.h"

#include <new>

namespace ovra::resources_impl {
namespace {

const char* const caches_report_path = "src/resources/caches/impl/resource_caches_provider_impl";

} // namespace

CResourceCachesProvider::CResourceCachesProvider(const ResourcesDesc& desc)
{
    // A crush exception is passed on after cleanup. Out-of-memory and any other failure are
    // reported as crushes instead, with this file's path and line.
    try {
        CreateCaches(desc);
    } catch (const core::crush_exception&) {
        DestroyCaches();
        throw;
    } catch (const std::bad_alloc&) {
        DestroyCaches();
        core::report(core::report_crush, false, caches_report_path, __LINE__,
                     "Resource caches creation fails - no memory");
    } catch (...) {
        DestroyCaches();
        core::report(core::report_crush, false, caches_report_path, __LINE__,
                     "Resource caches creation fails - unknown exception.");
    }
}

CResourceCachesProvider::~CResourceCachesProvider() { DestroyCaches(); }

void CResourceCachesProvider::CreateCaches(const ResourcesDesc& desc)
{
    SCacheHandles made;
    // The XML cache comes first because every script-driven cache reads its scripts through it.
    // Render state and font come before locale, which needs both.
    Make(_xml, CreateXmlCache, desc, made, made._xml);
    Make(_render_state, CreateRenderStateCache, desc, made, made._render_state);
    Make(_texture, CreateTextureCache, desc, made, made._texture);
    Make(_sound, CreateSoundCache, desc, made, made._sound);
    Make(_music, CreateMusicCache, desc, made, made._music);
    Make(_sprite, CreateSpriteCache, desc, made, made._sprite);
    Make(_font, CreateFontCache, desc, made, made._font);
    Make(_locale, CreateLocaleCache, desc, made, made._locale);
    Make(_gui, CreateGuiCache, desc, made, made._gui);
    Make(_cursor, CreateCursorCache, desc, made, made._cursor);
}

void CResourceCachesProvider::DestroyCaches()
{
    // Runs in reverse order of creation, so each cache goes before the caches it was given handles
    // to. Resetting an empty pointer does nothing, so this also works after a partial creation and
    // again from the destructor.
    _cursor.reset();
    _gui.reset();
    _locale.reset();
    _font.reset();
    _sprite.reset();
    _music.reset();
    _sound.reset();
    _texture.reset();
    _render_state.reset();
    _xml.reset();
}

core::singleton_ref<IResourceCachesProvider> CreateResourceCaches(const ResourcesDesc& desc)
{
    return core::make_singleton<CResourceCachesProvider, IResourceCachesProvider>(desc);
}

} // namespace ovra::resources_impl
