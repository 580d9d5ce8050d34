/*
 * Checks two label rules: a new text whose alias the label already shows is ignored, while raw or
 * free text is taken and its %d parameters are counted. A screen rectangle gives the label a fixed
 * box only when it has both width and height.
 */
#include "objects/label.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

// Builds a label text from an alias and its raw text, with every other field left at its default.
SLabelText text(const std::string& alias, const std::string& raw)
{
    SLabelText result;
    result._alias = alias;
    result._text = raw;
    return result;
}

TEST(LabelText, AnAliasAlreadyShownIsNotTakenAgain)
{
    CLabel label(text("greeting", "Hi"), 0, 0);
    label.SetText(text("greeting", "Bye"));
    EXPECT_EQ(label.GetLabelText()._text, "Hi");

    // An empty alias is taken even though it differs from nothing shown, and the single %d counts
    // as one parameter.
    label.SetText(text("", "Bye %d"));
    EXPECT_EQ(label.GetLabelText()._alias, "");
    EXPECT_EQ(label.GetLabelText()._text, "Bye %d");
    EXPECT_EQ(label.GetParamCount(), 1);

    label.SetFreeText("Score %d of %d");
    EXPECT_EQ(label.GetParamCount(), 2);
}

TEST(LabelText, ScreenRectGivesAFixedBoxOnlyWithBothSides)
{
    CLabel label(text("", "Hi"), 0, 0);
    EXPECT_FALSE(label.HasFixedBox());
    label.SetScreenRect(core::rect(10, 20, 110, 60), 0);
    EXPECT_TRUE(label.HasFixedBox());
    // The fixed box only reaches the bounds once UpdateBounds runs.
    label.UpdateBounds();
    EXPECT_EQ(label.GetBounds(), core::rect(10, 20, 110, 60));

    // An inverted rectangle changes nothing.
    label.SetScreenRect(core::rect(50, 50, 40, 60), 0);
    label.UpdateBounds();
    EXPECT_EQ(label.GetBounds(), core::rect(10, 20, 110, 60));

    // A zero width, from left 5 to right 5, removes the fixed box but still moves the label to the
    // rectangle's top-left corner.
    label.SetScreenRect(core::rect(5, 5, 5, 30), 0);
    EXPECT_FALSE(label.HasFixedBox());
    EXPECT_EQ(label.GetPosition(), core::point(5, 5));
}

} // namespace
