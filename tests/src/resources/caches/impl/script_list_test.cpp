/*
 * Checks CScriptList, which numbers script paths from 1 and keeps slot 0 reserved. Freed ids are
 * reused before new ones. Paths are stored in normalised form. Find normalises its argument and
 * returns the lowest matching id. IndexOf compares exactly and returns the slot count when nothing
 * matches.
 */
#include "resources/caches/impl/script_list.h"

#include <gtest/gtest.h>

using ovra::resources_impl::CScriptList;

TEST(ScriptList, NumbersScriptsFromOneAndReusesFreedSlots)
{
    CScriptList list;
    EXPECT_EQ(list.Add(nullptr), 0u);
    // A null or empty path gets 0 and takes no slot.
    EXPECT_EQ(list.Add(""), 0u);
    EXPECT_EQ(list.Add("A.xml"), 1u);
    EXPECT_EQ(list.Add("B.xml"), 2u);
    EXPECT_EQ(list.Add("a.xml"), 3u) << "every Add gets an id of its own";

    EXPECT_TRUE(list.Remove(1));
    EXPECT_FALSE(list.Remove(1));
    // The freed id 1 is reused before id 4.
    EXPECT_EQ(list.Add("C.xml"), 1u);
    EXPECT_EQ(list.Find("a.xml"), 3u);

    list.Clear();
    // After Clear only the reserved slot 0 remains, so the count is 1.
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.Add("D.xml"), 1u);
}

TEST(ScriptList, StoresAndFindsNormalisedPaths)
{
    CScriptList list;
    list.Add("Settings\\Fonts.XML");
    list.Add("settings//fonts.xml");
    EXPECT_EQ(list.GetPath(1), "settings/fonts.xml");
    EXPECT_EQ(list.GetPath(2), "settings/fonts.xml");
    EXPECT_EQ(list.Find("SETTINGS/Fonts.xml"), 1u) << "the lowest id wins";
    EXPECT_EQ(list.Find("settings/other.xml"), 0u);
    EXPECT_EQ(list.Find(nullptr), 0u);
    // Nothing matches exactly, so the result is 3: the reserved slot plus two entries, one past
    // the last id.
    EXPECT_EQ(list.IndexOf("Settings/Fonts.xml"), 3u) << "IndexOf compares exactly";
    EXPECT_EQ(list.GetPath(0), "");
    EXPECT_EQ(list.GetPath(99), "");
}

TEST(ScriptList, RemoveRefusesTheReservedSlotAndIdsPastTheEnd)
{
    CScriptList list;
    list.Add("a.xml");
    EXPECT_FALSE(list.Remove(0));
    EXPECT_FALSE(list.Remove(2));
    EXPECT_TRUE(list.Remove(1));
}
