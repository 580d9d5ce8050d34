/*
 * Tests an XML input archive that reads what Boost's XML writer produces and skips elements the
 * reader does not expect. Most tests build archive text with Document, splice extra markup into
 * it, load it into Outer through LoadOuter, and then compare the result with expected or check the
 * kind of failure. LoadOuter opens the archive with no_header, so every hand-built text starts
 * straight at the root element. Only the writer round trip also covers a header.
 */
#include "User/save_tree.h"
#include "User/skip_xml_iarchive.h"

#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A nested value with a number and a string. Skipping is tested inside it, and the ampersand in
// its string checks that the entity in the text is decoded back.
struct Inner {
    int x = 0;
    std::string s;
    template <class Archive>
    void serialize(Archive& ar, unsigned)
    {
        ar& BOOST_SERIALIZATION_NVP(x);
        ar& BOOST_SERIALIZATION_NVP(s);
    }
    bool operator==(const Inner&) const = default;
};

// The root type. Its fields must be found in the order a, inner, list; the swapped-fields case
// shows that any other order fails.
struct Outer {
    int a = 0;
    Inner inner;
    std::vector<int> list;
    template <class Archive>
    void serialize(Archive& ar, unsigned version)
    {
        // The version is checked only when loading, so writing is unaffected. The check runs
        // before any field is read, which is why a version of 99 throws even though the rest of
        // the document is sound.
        if (Archive::is_loading::value)
            RefuseNewerVersion<Outer>(version);
        ar& BOOST_SERIALIZATION_NVP(a);
        ar& BOOST_SERIALIZATION_NVP(inner);
        ar& BOOST_SERIALIZATION_NVP(list);
    }
    bool operator==(const Outer&) const = default;
};

} // namespace

// Stands outside the anonymous namespace because the macro specializes a template in Boost's own
// namespace. The version attribute that the writer stores for Outer comes from here.
BOOST_CLASS_VERSION(Outer, save_tree_class_version)

namespace {

// The ampersand in the string is written as an entity, so a successful load also proves that
// entities are decoded.
const Outer expected{5, {7, "text & more"}, {1, 2}};

// The archive of expected as the library writes it without a header, with the marked places
// filled: %1 before the first field, %2 between two fields, %3 after the last one, %4 and %5
// inside the inner value and the list.
std::string Document(const std::string& before = "", const std::string& between = "",
                     const std::string& after = "", const std::string& inner = "",
                     const std::string& list = "")
{
    // The attributes, the count of 2 and the item_version must match what the writer emits for
    // expected. The version "98" is the value the version test swaps for 97 and 99.
    return "<Outer class_id=\"0\" tracking_level=\"0\" version=\"98\">" + before +
           "<a>5</a>" + between +
           "<inner class_id=\"1\" tracking_level=\"0\" version=\"0\"><x>7</x>" + inner +
           "<s>text &amp; more</s></inner><list><count>2</count><item_version>0</item_version>" +
           list + "<item>1</item><item>2</item></list>" + after + "</Outer>";
}

// Reads one Outer from text. Any archive_exception or parse failure propagates to the caller.
Outer LoadOuter(const std::string& text)
{
    std::istringstream stream(text);
    boost::archive::skip_xml_iarchive archive(stream, boost::archive::no_header);
    Outer loaded;
    archive >> boost::serialization::make_nvp("Outer", loaded);
    return loaded;
}

// Is true only for an archive_exception with input_stream_error. A load that succeeds, or that
// fails with another code, gives false. Exceptions of other types propagate out to the test.
bool FailsWithStreamError(const std::string& text)
{
    try {
        LoadOuter(text);
    } catch (const boost::archive::archive_exception& failure) {
        return failure.code == boost::archive::archive_exception::input_stream_error;
    }
    return false;
}

// Depth 2 gives "<deep><deep>x</deep></deep>". The tests use it to probe the archive's nesting
// limit when skipping, which they expect to lie between 40 and 100.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<deep>";
    text += "x";
    for (int i = 0; i < depth; ++i)
        text += "</deep>";
    return text;
}

TEST(SkipXmlIArchive, ElementsItDoesNotExpectAreSkippedWhereverTheyStand)
{
    // One unknown element holds attributes, nested children, an empty element and trailing text,
    // so a single skip crosses each kind of markup. The between-fields case places two copies back
    // to back.
    const std::string unknown = "<newer class_id=\"9\"><a>1</a><b>two<c/></b>text</newer>";
    const struct {
        const char* where;
        std::string text;
    } cases[] = {
        {"none", Document()},
        {"before the first field", Document(unknown)},
        {"between two fields", Document("", unknown + unknown)},
        {"after the last field", Document("", "", unknown)},
        {"inside a nested value", Document("", "", "", unknown)},
        {"inside a list", Document("", "", "", "", unknown)},
        {"nested deeply, within the limit", Document("", Nested(40))},
        {"text after a value", Document("", "", "", "", "").replace(
                                   Document().find("5</a>"), 5, "5 apples</a>")},
        {"the root under another name",
         "<Renamed" + Document().substr(std::string("<Outer").size(),
                                        Document().size() - 14) + "</Renamed>"},
    };
    // Each case catches its own exceptions, so one failing case does not stop the rest. The two
    // traces print the case's name and full text with any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        SCOPED_TRACE(c.text);
        try {
            EXPECT_EQ(LoadOuter(c.text), expected);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
        }
    }
}

TEST(SkipXmlIArchive, MissingSwappedOrCutFieldsFailWithTheStreamError)
{
    const std::string whole = Document();
    // Erases only the first occurrence of part. Every part used here occurs once.
    const auto without = [&](const std::string& part) {
        std::string text = whole;
        return text.erase(text.find(part), part.size());
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a missing field", without("<a>5</a>")},
        {"a missing field inside a value", without("<x>7</x>")},
        {"swapped fields",
         "<Outer class_id=\"0\" tracking_level=\"0\" version=\"98\">" +
             whole.substr(whole.find("<inner"), whole.find("</inner>") + 8 - whole.find("<inner")) +
             "<a>5</a>" + whole.substr(whole.find("<list>"))},
        {"an end tag that closes another element", Document("", "<b>text</c>")},
        {"input that ends inside a value", whole.substr(0, whole.find("<item>2"))},
        {"skipping nested deeper than the limit", Document("", Nested(100))},
        // Refused before anything is reserved for it.
        {"a count beyond the bytes left",
         Document().replace(Document().find("<count>2"), 8, "<count>1000000000000")},
    };
    // Each case must fail with the stream error specifically. Another error code, or a load that
    // succeeds, counts as a failure of the test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(FailsWithStreamError(c.text)) << c.text;
    }
}

TEST(SkipXmlIArchive, ClassVersionsAboveTheProgramsAreRefused)
{
    // Swaps the 4 characters of "98" with its quotes for a higher version, which must throw. The
    // lower version must still load.
    std::string newer = Document();
    newer.replace(newer.find("\"98\""), 4, "\"99\"");
    EXPECT_THROW(LoadOuter(newer), boost::archive::archive_exception);
    std::string older = Document();
    older.replace(older.find("\"98\""), 4, "\"97\"");
    EXPECT_EQ(LoadOuter(older), expected);
}

TEST(SkipXmlIArchive, ReadsWhatTheLibrarysXmlWriterWrote)
{
    // Runs once without flags and once with no_header, so the reader must handle both the header
    // and its absence. The writer lives in its own block so that its destructor finishes the
    // output before out.str() reads it.
    for (unsigned flags : {0u, unsigned(boost::archive::no_header)}) {
        std::ostringstream out;
        {
            boost::archive::xml_oarchive archive(out, flags);
            archive << boost::serialization::make_nvp("Outer", expected);
        }
        std::istringstream in(out.str());
        boost::archive::skip_xml_iarchive archive(in, flags);
        Outer loaded;
        archive >> boost::serialization::make_nvp("Outer", loaded);
        EXPECT_EQ(loaded, expected) << out.str();
    }
}

} // namespace
