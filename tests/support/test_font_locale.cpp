/*
 * Sets up, for the life of one object, a locale whose font 0 is the dejavu20 font. It moves the
 * working folder into the text test data, makes a file system and the XML, texture and font caches
 * over it, and installs the locale system with that locale in its cell. The destructor undoes the
 * steps in reverse order and then restores the working folder.
 */
#include "test_font_locale.h"

namespace ovra::test {

TestFontLocale::TestFontLocale() : _previous_folder(std::filesystem::current_path())
{
    std::filesystem::current_path(std::filesystem::path(OVRA_TEST_DATA_DIR) / "text");
    FileSystemDesc desc;
    desc._folder_mode = 2;
    _file_system = kernel_impl::CreateFileSystem(desc);
    kernel::file_system.Fill(_file_system->GetFileSystem());

    _xml = std::make_unique<resources_impl::CXmlCache>(false);
    // Each cache reaches the one it depends on through a handle made of the pointer and the static
    // _alive flag, which is always true.
    const core::singleton_ref<IXmlCache> xml_handle{_xml.get(), &_alive};
    _textures = std::make_unique<resources_impl::CTextureCache>("", false, xml_handle);
    _fonts = std::make_unique<resources_impl::CFontCache>(
        "dejavu20.xml", false, xml_handle,
        core::singleton_ref<ITextureCache>{_textures.get(), &_alive});

    _locale = new CLocale();
    _locale->SetFont(0, _fonts->GetFont("dejavu20"));
    _locale_system = engine_impl::CreateLocaleSystem();
    engine::locale.Fill(_locale_system->GetLocale());
    engine::locale->SetLocale(_locale);
}

TestFontLocale::~TestFontLocale()
{
    // Cells are emptied before the objects behind them are destroyed. The caches go before the
    // file system they read through.
    engine::locale.Clear();
    _locale_system->Destroy();
    _locale = nullptr;
    _fonts.reset();
    _textures.reset();
    _xml.reset();
    kernel::file_system.Clear();
    _file_system->Destroy();
    std::filesystem::current_path(_previous_folder);
}

STextStyle TestFontLocale::FontStyle(int h_align, int v_align)
{
    STextStyle style;
    style._height = 20.0f;
    style._h_align = h_align;
    style._v_align = v_align;
    return style;
}

} // namespace ovra::test
