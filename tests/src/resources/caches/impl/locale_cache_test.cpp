/*
 * Tests the locale cache, which builds locales of text styles, strings and font slots from Locale
 * elements. It resolves render states and fonts through the render-state and font caches. The
 * fixture loads one render state, "add", and one font, "main", whose image the test device
 * supplies; Build writes and loads a script holding one locale, "en". The tests cover style
 * defaults, string lookups and fallbacks, font slot numbering, which script owns a locale, how the
 * default locale is chosen, missing scripts and included parts.
 */
#include "cache_fixture.h"
#include "core/report.h"
#include "resources/caches/impl/font_cache_impl.h"
#include "resources/caches/impl/locale_cache_impl.h"

using namespace ovra;
using namespace ovra::resources_impl;

class LocaleCache : public CacheTest {
protected:
    // The render state and font are loaded before any locale script so that locale scripts can
    // refer to them by alias.
    LocaleCache()
    {
        _device.images = {{"font.png", {64, 64}, {64, 64}}};
        WriteScript("states.xml", "<RenderState alias=\"add\"/>");
        _states.LoadScript("states.xml");
        WriteScript("fonts.xml", "<Font alias=\"main\" texture=\"font.png\" unknown_letter=\"65\">"
                                 "<Line y_top=\"0\" y_bottom=\"10\" x_right=\"9\">"
                                 "<Letter ascii=\"65\" pos_x=\"0\"/></Line></Font>");
        _fonts.LoadScript("fonts.xml");
    }

    // One script holding one locale "en" with the given contents.
    core::ref_ptr<CLocale> Build(const std::string& contents)
    {
        WriteScript("locales.xml", "<Locale alias=\"en\">" + contents + "</Locale>");
        _locales.LoadScript("locales.xml");
        return _locales.GetLocale("en");
    }

    CRenderStateCache _states{"", XmlHandle()};
    CTextureCache _textures{"", false, XmlHandle()};
    CFontCache _fonts{"", false, XmlHandle(), Handle<ITextureCache>(&_textures)};
    CLocaleCache _locales{"", XmlHandle(), Handle<IRenderStateCache>(&_states),
                          Handle<IFontCache>(&_fonts)};
};

TEST_F(LocaleCache, StylesStartFromTheDefaultButNeverInheritItsRenderState)
{
    // The style has no attributes, so it should match the built-in default in every field.
    const auto locale = Build(
        "<Styles><Style alias=\"plain\"/></Styles>");
    ASSERT_TRUE(locale);
    const STextStyle& builtin = locale->GetDefaultStyle();
    EXPECT_EQ(builtin._font, 0);
    EXPECT_EQ(builtin._height, 12.0f);
    EXPECT_EQ(builtin._color, 0xFFFFFFFFu);
    EXPECT_EQ(builtin._render_state, 1);
    EXPECT_EQ(builtin._z_order, 0.5f);
    EXPECT_EQ(builtin._tracking, 0.0f);
    EXPECT_EQ(builtin._spacing, 1.0f);
    EXPECT_EQ(builtin._h_align, 0);
    EXPECT_EQ(builtin._v_align, 1);
    EXPECT_FALSE(builtin._shadow);
    EXPECT_EQ(builtin._shadow_color, 0xFFFFFFFFu);
    EXPECT_EQ(builtin._shadow_offset, core::point(1, 1));
    EXPECT_EQ(locale->GetStyle("plain")._height, 12.0f);

    // Clear empties the cache so that Build loads a fresh "en".
    _locales.Clear();
    // This Default sets every field, and the styles below start from these values.
    const auto styled = Build(
        "<Styles><Default font=\"1\" height=\"16\" color=\"ff00ff00\" render_state=\"add\" "
        "z_order=\"0.25\" tracking=\"2\" spacing=\"1.5\" h_align=\"CENTER\" v_align=\"bottom\" "
        "shadow=\"true\" shadow_color=\"80000000\" shadow_offset=\"2, 3\"/>"
        "<Style alias=\"big\" height=\"20\"/><Style alias=\"big\" height=\"30\"/>"
        "<Style alias=\"lit\" render_state=\"add\"/></Styles>");
    const STextStyle& d = styled->GetDefaultStyle();
    EXPECT_EQ(d._font, 1);
    EXPECT_EQ(d._height, 16.0f);
    EXPECT_EQ(d._color, 0xFF00FF00u);
    EXPECT_EQ(d._render_state, _states.GetRenderState("add"));
    EXPECT_NE(d._render_state, 1);
    EXPECT_EQ(d._z_order, 0.25f);
    EXPECT_EQ(d._tracking, 2.0f);
    EXPECT_EQ(d._spacing, 1.5f);
    EXPECT_EQ(d._h_align, 2);
    // CENTER reads as 2, and bottom, though in lower case, reads as 4.
    EXPECT_EQ(d._v_align, 4);
    EXPECT_TRUE(d._shadow);
    EXPECT_EQ(d._shadow_color, 0x80000000u);
    EXPECT_EQ(d._shadow_offset, core::point(2, 3));

    const STextStyle& big = styled->GetStyle("big");
    EXPECT_EQ(big._height, 20.0f); // the first definition stays
    EXPECT_EQ(big._color, 0xFF00FF00u);
    EXPECT_EQ(big._h_align, 2);
    // The Default's render state is not copied: big keeps 1, and only a style naming add gets it.
    EXPECT_EQ(big._render_state, 1);
    EXPECT_EQ(styled->GetStyle("lit")._render_state, d._render_state);
}

TEST_F(LocaleCache, StringsTakeTheirStyleAndOwnKeys)
{
    const auto locale = Build(
        "<Styles><Style alias=\"title\" height=\"24\"/></Styles>"
        "<Strings><Default>Unknown</Default>"
        "<String alias=\"hello\" style=\"title\" color=\"ff0000\">Hello</String>"
        "<String alias=\"hello\">Second</String>"
        "<String alias=\"odd\" style=\"missing\">Odd</String></Strings>");
    // For strings, too, the first definition of an alias is kept, so "Second" is ignored.
    const SLabelText& hello = locale->GetString("hello");
    EXPECT_EQ(hello._alias, "hello");
    EXPECT_EQ(hello._text, "Hello");
    EXPECT_EQ(hello._style._height, 24.0f);
    // A six-digit colour has no alpha: ff0000 gives 0x00FF0000.
    EXPECT_EQ(hello._style._color, 0x00FF0000u);
    EXPECT_EQ(locale->GetText("hello"), "Hello");
    EXPECT_TRUE(_log.HasWarning("Style with alias 'missing' not found."));
    // An unknown style name logs a warning and leaves the string at the default height of 12.
    EXPECT_EQ(locale->GetString("odd")._style._height, 12.0f);

    const SLabelText& unknown = locale->GetString("nothing");
    EXPECT_TRUE(_log.HasWarning("String with alias 'nothing' not found."));
    // An unknown string logs a warning and returns the Default string, whose alias is empty.
    EXPECT_EQ(unknown._alias, "");
    EXPECT_EQ(unknown._text, "Unknown");
    EXPECT_EQ(locale->GetText("nothing"), "Unknown");
    // An unknown style returns the default style object itself.
    EXPECT_EQ(&locale->GetStyle("none"), &locale->GetDefaultStyle());
    EXPECT_TRUE(_log.HasWarning("Style with alias 'none' not found."));
}

TEST_F(LocaleCache, FontsFillTheirSlots)
{
    const auto locale = Build("<Fonts><Font alias=\"main\" index=\"2\"/>"
                              "<Font alias=\"main\" index=\"-1\"/>"
                              "<Font alias=\"main\" index=\"100000\"/></Fonts>");
    // Slot 2 is filled, so the table has three slots; index 100000 is dropped with an error.
    ASSERT_EQ(locale->GetFontCount(), 3);
    EXPECT_TRUE(_log.HasWarning("Error: font index 100000 of font 'main' is above 255. Font ignored."));
    const size_t warnings = _log.lines.size();
    // Slot 1 was never filled: it holds an empty font, and reading it logs nothing.
    EXPECT_FALSE(locale->GetFont(1)._texture);
    EXPECT_EQ(_log.lines.size(), warnings);
    EXPECT_TRUE(locale->GetFont(2)._texture);
    EXPECT_TRUE(locale->GetFont(2).HasGlyph('A'));

    // Id 5 lies beyond the table, so slot 0 comes back with an error; -1 also gives slot 0.
    EXPECT_EQ(&locale->GetFont(5), &locale->GetFont(0));
    EXPECT_TRUE(_log.HasWarning("Error: font id 5 not found!"));
    EXPECT_EQ(&locale->GetFont(-1), &locale->GetFont(0));
}

TEST_F(LocaleCache, ALocaleWithoutFontsIsACrush)
{
    const auto locale = Build("");
    // With no Fonts section there is not even a slot 0, and GetFont throws.
    EXPECT_THROW(locale->GetFont(0), core::crush_exception);
}

TEST_F(LocaleCache, LocalesOfOneScriptKeepTheirOwnContents)
{
    WriteScript("locales.xml",
                "<Locale alias=\"en\"><Strings><String alias=\"s\">English</String></Strings>"
                "</Locale>"
                "<Locale alias=\"de\"><Strings><String alias=\"s\">Deutsch</String></Strings>"
                "</Locale>"
                "<Locale alias=\"en\"><Strings><String alias=\"s\">Later</String>"
                "<String alias=\"t\">More</String></Strings></Locale>");
    _locales.LoadScript("locales.xml");
    const auto en = _locales.GetLocale("en");
    // Two "en" locales in one script merge: s keeps the first text, and t comes from the second.
    EXPECT_EQ(en->GetText("s"), "English");
    EXPECT_EQ(en->GetText("t"), "More");
    EXPECT_EQ(_locales.GetLocale("de")->GetText("s"), "Deutsch");
    // Repeated lookups return the same object.
    EXPECT_EQ(_locales.GetLocale("en").get(), en.get());
    EXPECT_FALSE(_locales.GetLocale("fr"));
    EXPECT_FALSE(_locales.GetLocale(""));
}

TEST_F(LocaleCache, TheLastScriptDeclaringALocaleBuildsIt)
{
    WriteScript("a.xml", "<Locale alias=\"en\"><Strings><Default>A</Default></Strings></Locale>");
    WriteScript("b.xml", "<Locale alias=\"en\"><Strings><Default>B</Default></Strings></Locale>");
    _locales.LoadScript("a.xml");
    const auto before = _locales.GetLocale("en");
    _locales.LoadScript("b.xml");
    // Loading b.xml builds "en" anew as a separate object, and the earlier reference keeps "A".
    EXPECT_EQ(before->GetDefaultString()._text, "A");
    EXPECT_EQ(_locales.GetLocale("en")->GetDefaultString()._text, "B");
    EXPECT_TRUE(_locales.UnloadScript("b.xml"));
    // Unloading b.xml removes "en" instead of going back to the version from a.xml.
    EXPECT_FALSE(_locales.GetLocale("en"));
    EXPECT_EQ(before->GetDefaultString()._text, "A");
}

TEST_F(LocaleCache, TheFirstNamedDefaultWinsAndAMissingOneFallsBackToTheFirstLocale)
{
    // Each case loads one.xml with its default_locale. When a name is given, it then loads
    // two.xml, which names fr; the first named default is kept.
    struct Case {
        const char* first_default;
        const char* expected;
        bool warned;
    } const cases[] = {
        {"de", "Deutsch", false},
        {"DE", "English", true}, // aliases are case-sensitive
        {nullptr, "English", true},
    };
    for (const Case& c : cases) {
        CLocaleCache locales{"", XmlHandle(), Handle<IRenderStateCache>(&_states),
                             Handle<IFontCache>(&_fonts)};
        _log.lines.clear();
        // Without a first default, the root element gets no attribute at all.
        const std::string attribute =
            c.first_default ? std::string(" default_locale=\"") + c.first_default + "\"" : "";
        Write("one.xml", "<ResourceScript" + attribute + ">"
                         "<Locale alias=\"en\"><Strings><Default>English</Default></Strings>"
                         "</Locale><Locale alias=\"de\"><Strings><Default>Deutsch</Default>"
                         "</Strings></Locale></ResourceScript>");
        Write("two.xml", "<ResourceScript default_locale=\"fr\"><Locale alias=\"fr\"/>"
                         "</ResourceScript>");
        locales.LoadScript("one.xml");
        if (c.first_default)
            locales.LoadScript("two.xml");
        // A name that matches no locale falls back to the first locale, "en", and logs a warning.
        const auto locale = locales.GetDefaultLocale();
        ASSERT_TRUE(locale) << c.expected;
        EXPECT_EQ(locale->GetDefaultString()._text, c.expected);
        EXPECT_EQ(_log.GetCount(2) > 0, c.warned) << c.expected;
    }
    CLocaleCache empty{"", XmlHandle(), Handle<IRenderStateCache>(&_states),
                       Handle<IFontCache>(&_fonts)};
    // A cache with no scripts has no default locale.
    EXPECT_FALSE(empty.GetDefaultLocale());
}

TEST_F(LocaleCache, AMissingScriptIsReportedOnceAndStillGetsItsId)
{
    _log.lines.clear();
    // The missing file still takes id 1, and the XML cache reports it once, under its lower-case
    // name.
    EXPECT_EQ(_locales.LoadScript("Missing.xml"), 1);
    int reports = 0;
    for (const auto& line : _log.lines)
        reports += line.text == "CXmlCache::Get file 'missing.xml'not found";
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(_locales.UnloadScript(1));
}

TEST_F(LocaleCache, ALocaleReadsItsIncludedPartsFirst)
{
    WriteScript("parts/en.xml", "<Locale alias=\"en\"><Strings><Default>Part</Default>"
                                "<String alias=\"s\">From the part</String></Strings></Locale>");
    WriteScript("locales.xml", "<Include file=\"Parts\\En.xml\"/>"
                               "<Locale alias=\"en\"><Strings><Default>Root</Default>"
                               "<String alias=\"s\">From the root</String>"
                               "<String alias=\"t\">Root only</String></Strings></Locale>");
    // The part's Default and s are read before the root's, and the root adds t.
    const int id = _locales.LoadScript("locales.xml");
    const auto en = _locales.GetLocale("en");
    ASSERT_TRUE(en);
    EXPECT_EQ(en->GetText("s"), "From the part") << "names defined first stay";
    EXPECT_EQ(en->GetText("t"), "Root only");
    EXPECT_EQ(en->GetDefaultString()._text, "Root") << "defaults defined last stay";
    EXPECT_TRUE(_locales.UnloadScript(id));
    EXPECT_FALSE(_locales.GetLocale("en")) << "the included locale belongs to the including script";
}
