/*
 * Tests for ScrambleSaveData and MakeSaveImagePlain. Applying the scramble twice must restore the
 * buffer, and it must touch exactly the given length. On zero bytes it must yield a pattern that
 * repeats every four bytes. MakeSaveImagePlain takes an image, an optional load filter and a
 * predicate that says whether bytes look plain. It must turn both plain and scrambled images into
 * plain text, and leave an image that matches neither form unchanged with a false result.
 */
#include "User/save_data_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<char> bytes(const std::string& text) { return {text.begin(), text.end()}; }

bool starts_with_hello(const std::vector<char>& image)
{
    return std::string(image.begin(), image.end()).rfind("hello", 0) == 0;
}

TEST(ScrambleSaveData, TwiceGivesTheBytesBackAndTouchesNoByteBeyondTheLength)
{
    // Lengths 0 to 9 cover empty input, tails of one to three bytes and whole words with tails.
    // The five bytes past position 9 stay outside every length and act as a guard.
    for (unsigned length = 0; length <= 9; ++length) {
        SCOPED_TRACE(length);
        std::vector<char> buffer = bytes("0123456789guard");
        const std::vector<char> original = buffer;
        ScrambleSaveData(buffer.data(), length);
        EXPECT_TRUE(std::equal(buffer.begin() + length, buffer.end(), original.begin() + length));
        // A zero length must change nothing, and any positive length must change at least one byte
        // of this text.
        EXPECT_EQ(buffer != original, length > 0);
        ScrambleSaveData(buffer.data(), length);
        EXPECT_EQ(buffer, original);
    }
}

TEST(ScrambleSaveData, EveryOffsetTakesTheKeyByteOfItsPlaceInAWord)
{
    // On zeros the result is the key itself, repeated from its least significant byte on; a
    // tail of one to three bytes takes the key's low bytes, as a whole word would.
    std::vector<char> nine(9, 0);
    // Nine bytes give two whole words plus one tail byte, which serve as the reference pattern for
    // every shorter length.
    ScrambleSaveData(nine.data(), 9);
    for (unsigned length = 1; length <= 9; ++length) {
        std::vector<char> zeros(length, 0);
        ScrambleSaveData(zeros.data(), length);
        for (unsigned p = 0; p < length; ++p)
            EXPECT_EQ(zeros[p], nine[p % 4]) << "length " << length << ", offset " << p;
    }
}

TEST(MakeSaveImagePlain, ReadsPlainAndScrambledImagesWithEitherLoadFilter)
{
    std::vector<char> scrambled = bytes("hello, players");
    ScrambleSaveData(scrambled.data(), static_cast<unsigned>(scrambled.size()));
    // Both settings of the load filter must give the same outcome, so reading does not depend on
    // how the reader is configured.
    for (DataFilter load_filter : {DataFilter(nullptr), DataFilter(ScrambleSaveData)}) {
        for (const std::vector<char>& stored : {bytes("hello, players"), scrambled}) {
            std::vector<char> image = stored;
            EXPECT_TRUE(MakeSaveImagePlain(image, load_filter, starts_with_hello));
            EXPECT_EQ(image, bytes("hello, players"));
        }
        std::vector<char> garbage = bytes("neither");
        EXPECT_FALSE(MakeSaveImagePlain(garbage, load_filter, starts_with_hello));
        // A rejected image comes back as it was given, not half descrambled.
        EXPECT_EQ(garbage, bytes("neither"));
    }
}

} // namespace
