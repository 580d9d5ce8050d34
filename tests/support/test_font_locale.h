#pragma once

#include "engine/locale.h"
#include "kernel/file_system/file_system_manager.h"
#include "objects/locale.h"
#include "resources/caches/impl/font_cache_impl.h"
#include "resources/caches/impl/texture_cache_impl.h"
#include "resources/caches/impl/xml_cache_impl.h"
#include "engine_cells.h"

#include <filesystem>
#include <memory>

namespace ovra::test {

// The generated DejaVu font (20 pixels high) as font 0 of the current locale, read through the
// file system and the font cache as the engine does, for the life of the object. Needs the
// graphics device in its cell; the working folder is the text test data meanwhile.
class TestFontLocale {
public:
    TestFontLocale();
    TestFontLocale(const TestFontLocale&) = delete;
    TestFontLocale& operator=(const TestFontLocale&) = delete;
    ~TestFontLocale();

    // False when the font's texture could not be made.
    bool IsValid() const { return _locale->GetFont(0)._texture != nullptr; }
    CLocale& locale() const { return *_locale; }
    // A style of the font at its own height: glyphs are drawn 1:1.
    static STextStyle FontStyle(int h_align = 0, int v_align = 1);

private:
    scoped_os_io _os;
    std::filesystem::path _previous_folder;
    core::singleton_ref<kernel_impl::IFileSystemManager> _file_system;
    std::unique_ptr<resources_impl::CXmlCache> _xml;
    std::unique_ptr<resources_impl::CTextureCache> _textures;
    std::unique_ptr<resources_impl::CFontCache> _fonts;
    core::ref_ptr<CLocale> _locale;
    core::singleton_ref<engine_impl::ILocaleProvider> _locale_system;
    static inline const bool _alive = true;
};

} // namespace ovra::test
