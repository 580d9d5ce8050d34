#include "label_fixture.h"

using namespace ovra;

void LabelTest::SetUp()
{
    GraphicsFixture::SetUp();
    log_cell = std::make_unique<scoped_cell<ILog>>(&log);
    os = std::make_unique<scoped_os_io>();
    previous_folder = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(OVRA_TEST_DATA_DIR) / "text");
    FileSystemDesc desc;
    desc._folder_mode = 2;
    file_system = kernel_impl::CreateFileSystem(desc);
    kernel::file_system.Fill(file_system->GetFileSystem());

    xml = std::make_unique<resources_impl::CXmlCache>(false);
    const core::singleton_ref<IXmlCache> xml_handle{xml.get(), &_alive};
    textures = std::make_unique<resources_impl::CTextureCache>("", false, xml_handle);
    fonts = std::make_unique<resources_impl::CFontCache>(
        "dejavu20.xml", xml_handle, core::singleton_ref<ITextureCache>{textures.get(), &_alive});

    core::ref_ptr<CLocale> locale(new CLocale());
    locale->SetFont(0, fonts->GetFont("dejavu20"));
    ASSERT_TRUE(locale->GetFont(0)._texture);
    locale_system = engine_impl::CreateLocaleSystem();
    engine::locale.Fill(locale_system->GetLocale());
    engine::locale->SetLocale(locale);
}

void LabelTest::TearDown()
{
    engine::locale.Clear();
    locale_system->Destroy();
    fonts.reset();
    textures.reset();
    xml.reset();
    kernel::file_system.Clear();
    file_system->Destroy();
    std::filesystem::current_path(previous_folder);
    os.reset();
    log_cell.reset();
    GraphicsFixture::TearDown();
}

STextStyle LabelTest::Style(int h_align, int v_align)
{
    STextStyle style;
    style._height = 20.0f;
    style._h_align = h_align;
    style._v_align = v_align;
    return style;
}

void LabelTest::Draw(CLabel& label)
{
    BeginBlackScene();
    label.Render();
    frame = graphics->ReadPixels(0, 0, frame_width, frame_height);
    graphics->EndScene();
}

uint32_t LabelTest::FramePixel(int x, int y) const
{
    const uint8_t* p = &frame[(static_cast<size_t>(y) * frame_width + x) * 4];
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

LabelTest::SLit LabelTest::CountLit(const core::rect& area) const
{
    SLit lit;
    for (int y = 0; y < frame_height; ++y)
        for (int x = 0; x < frame_width; ++x) {
            if (FramePixel(x, y) == 0)
                continue;
            const bool inside = area.left <= x && x < area.right && area.top <= y && y < area.bottom;
            (inside ? lit.inside : lit.outside)++;
        }
    return lit;
}
