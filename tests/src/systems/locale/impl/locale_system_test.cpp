/*
 * Tests the locale system, which forwards to the locale it is given and uses built-in defaults
 * when it has none: text height 12 and empty text. It also tests the text system, whose Process
 * returns false for no, one or two arguments.
 */
#include "engine/locale.h"
#include "engine/text.h"

#include <gtest/gtest.h>

using namespace ovra;

class LocaleSystem : public ::testing::Test {
protected:
    ~LocaleSystem() override { _provider->Destroy(); }

    core::singleton_ref<engine_impl::ILocaleProvider> _provider = engine_impl::CreateLocaleSystem();
    // The reference stays valid until the destructor destroys the provider.
    ILocale& _locale = *_provider->GetLocale()._ptr;
};

TEST_F(LocaleSystem, ForwardsToTheCurrentLocaleAndNeverHoldsNull)
{
    EXPECT_EQ(_locale.GetDefaultStyle()._height, 12.0f);

    core::ref_ptr<CLocale> locale(new CLocale());
    STextStyle style;
    style._height = 30.0f;
    locale->SetDefaultStyle(style);
    locale->AddString({"hi", "Hello", style});
    _locale.SetLocale(locale);
    EXPECT_EQ(locale->AddRef(), 3); // ours, the system's and this call's
    locale->Release();
    EXPECT_EQ(_locale.GetText("hi"), "Hello");
    EXPECT_EQ(_locale.GetString("hi")._style._height, 30.0f);
    EXPECT_EQ(_locale.GetDefaultStyle()._height, 30.0f);

    _locale.SetLocale(nullptr);
    // The count drops to 2, so clearing the locale released the system's reference.
    EXPECT_EQ(locale->AddRef(), 2);
    locale->Release();
    EXPECT_EQ(_locale.GetText("hi"), "");
    // With no locale, calls fall back to the built-in default instead of failing.
    EXPECT_EQ(_locale.GetDefaultStyle()._height, 12.0f);
}

TEST(TextSystem, HandlesNothing)
{
    auto provider = engine_impl::CreateTextSystem();
    IText& text = *provider->GetText()._ptr;
    EXPECT_FALSE(text.Process());
    EXPECT_FALSE(text.Process(core::variant(1)));
    EXPECT_FALSE(text.Process(core::variant(1), core::variant("a")));
    provider->Destroy();
}
