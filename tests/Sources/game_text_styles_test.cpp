/*
 * Reads each Locale listed in Settings/locales.xml after starting the engine on the game's data,
 * fetches that locale from the cache, and checks its default style, each named style and the style
 * of each string against the font it points at. A style passes when the height of its font's 'A'
 * glyph equals the style's height. A shared counter records how many styles were checked.
 */
#include "game_engine_desc.h"

#include "game_engine_fixture.h"

#include "core/accessors.h"
#include "objects/locale.h"
#include "resources/locale_cache.h"

#include <tinyxml.h>

#include <string>

namespace {

using GameTextStyles = GameEngineFixture;

// A style drawn from a font made at another height is scaled, and blurred with it: every style
// of the game's locales, named or given by a string, has a font of its own height.
TEST_F(GameTextStyles, EveryStyleDrawsFromAFontOfItsOwnHeight)
{
    StartEngine(MakeGameEngineDesc());
    TiXmlDocument script("Settings/locales.xml");
    ASSERT_TRUE(script.LoadFile()) << script.ErrorDesc();
    int checked = 0;
    for (const TiXmlElement* locale_node =
             TiXmlHandle(&script).FirstChildElement("ResourceScript").FirstChildElement("Locale").ToElement();
         locale_node; locale_node = locale_node->NextSiblingElement("Locale")) {
        const std::string locale_alias = locale_node->Attribute("alias");
        const ovra::core::ref_ptr<ovra::CLocale> locale =
            ovra::resources::locale_cache->GetLocale(locale_alias.c_str());
        ASSERT_TRUE(locale) << locale_alias;
        // An ASSERT that fails here returns only from the lambda, so the remaining styles of the
        // locale are still checked.
        const auto check = [&](const ovra::STextStyle& style, const std::string& name) {
            SCOPED_TRACE(locale_alias + ": " + name);
            ASSERT_LT(style._font, locale->GetFontCount());
            const ovra::SFontGlyph& glyph = locale->GetFont(style._font).GetGlyph('A');
            // The 'A' glyph's rectangle height is taken as the height the font was made at.
            EXPECT_EQ(glyph._rect.GetHeight(), style._height);
            ++checked;
        };
        check(locale->GetDefaultStyle(), "default style");
        // TiXmlHandle wants a non-const pointer; it is only used to walk children, nothing is
        // changed.
        const TiXmlHandle contents(const_cast<TiXmlElement*>(locale_node));
        for (const TiXmlElement* style = contents.FirstChildElement("Styles").FirstChildElement("Style").ToElement();
             style; style = style->NextSiblingElement("Style"))
            check(locale->GetStyle(style->Attribute("alias")), style->Attribute("alias"));
        for (const TiXmlElement* text = contents.FirstChildElement("Strings").FirstChildElement("String").ToElement();
             text; text = text->NextSiblingElement("String"))
            check(locale->GetString(text->Attribute("alias"))._style, text->Attribute("alias"));
    }
    // One locale with only its default style would give 1 and fail, so this requires that more
    // than the default style was found.
    EXPECT_GT(checked, 1);
}

} // namespace
