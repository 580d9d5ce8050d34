/*
 * Checks that opening effect text either refuses it with a status and a readable reason, or yields
 * a file whose folder tree and emitter descriptions match the text. Every broken case runs through
 * one parameterized test. It feeds the text to open_text and checks the status, the failure, a
 * null file and a fragment of the message. The other tests open well-formed documents built by
 * effect_document and inspect the tree, lookup by name, duplicate warnings, parsed values,
 * defaults and how long a description lives.
 */
#include "effect_source.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace particles {
namespace {

using test::effect_document;
using test::open_text;
using test::single_type_effect;

// One document that must fail to open: a label that also names the test, the text, the status it
// must be refused with and a fragment its message must contain.
struct BrokenCase {
    const char* label;
    std::string text;
    OpenStatus status;
    // Matched with find, so an empty fragment, as in the binary case, matches any message; only
    // the status and the failure are then checked.
    std::string message_part;
};

class BrokenEffectFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenEffectFile, IsRefusedWithItsStatusAndReason)
{
    const BrokenCase& c = GetParam();
    const OpenResult result = open_text(c.text);
    EXPECT_EQ(result.status, c.status);
    // A refusal means ok() is false and no file is handed back, whatever the status.
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.file, nullptr);
    EXPECT_NE(result.message.find(c.message_part), std::string::npos) << result.message;
}

const std::vector<BrokenCase> broken_cases = {
    {"empty", "", OpenStatus::NotEffectFile, "no data"},
    {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), OpenStatus::NotEffectFile, ""},
    {"unclosed", "<ParticleEffects version=\"1\"><Emitter name=\"a\">", OpenStatus::NotEffectFile, "line"},
    {"other root", "<ResourceScript/>", OpenStatus::NotEffectFile, "<ParticleEffects>"},
    {"folders nested too deep",
     "<ParticleEffects version=\"1\">" + [] {
         std::string folders;
         for (int i = 0; i < 40000; ++i)
             folders += "<Folder name=\"f\">";
         return folders;
     }(),
     OpenStatus::NotEffectFile, "line 1: Elements nested deeper than 256"},
    {"no version", "<ParticleEffects/>", OpenStatus::UnsupportedVersion, "version"},
    {"later version", "<ParticleEffects version=\"2\"/>", OpenStatus::UnsupportedVersion, "'2'"},
    {"nameless emitter", effect_document("<Emitter/>"), OpenStatus::InvalidContent, "line 3: <Emitter> needs a name"},
    {"zero duration", effect_document("<Emitter name=\"a\" duration=\"0\"/>"), OpenStatus::InvalidContent,
     "duration"},
    // A run far shorter than a step would make every update loop (for ever, below float precision).
    {"tiny duration", effect_document("<Emitter name=\"a\" duration=\"1e-30\"/>"), OpenStatus::InvalidContent,
     "duration must be at least 1 ms"},
    {"duration not a number", effect_document("<Emitter name=\"a\" duration=\"1s\"/>"),
     OpenStatus::InvalidContent, "'duration' is not a number: '1s'"},
    {"infinite start", effect_document("<Emitter name=\"a\" start_at=\"inf\"/>"), OpenStatus::InvalidContent,
     "start_at"},
    {"huge warm-up", effect_document("<Emitter name=\"a\" start_at=\"1e9\"/>"), OpenStatus::InvalidContent,
     "start_at"},
    {"tiny step", effect_document("<Emitter name=\"a\" step=\"0.01\"/>"), OpenStatus::InvalidContent, "step"},
    {"bad loop word", effect_document("<Emitter name=\"a\" loop=\"yes\"/>"), OpenStatus::InvalidContent,
     "unknown value 'yes'"},
    {"window past the end",
     effect_document("<Emitter name=\"a\" duration=\"100\"><SubEmitter end=\"200\"/></Emitter>"),
     OpenStatus::InvalidContent, "<SubEmitter>"},
    {"empty window", effect_document("<Emitter name=\"a\"><SubEmitter start=\"50\" end=\"50\"/></Emitter>"),
     OpenStatus::InvalidContent, "<SubEmitter>"},
    {"unknown area", effect_document("<Emitter name=\"a\"><SubEmitter area=\"star\"/></Emitter>"),
     OpenStatus::InvalidContent, "'star'"},
    {"negative radius", effect_document("<Emitter name=\"a\"><SubEmitter radius=\"-1\"/></Emitter>"),
     OpenStatus::InvalidContent, "radius"},
    {"zero max", single_type_effect("", "max=\"0\""), OpenStatus::InvalidContent, "max"},
    {"enormous max", single_type_effect("", "max=\"100000000\""), OpenStatus::InvalidContent, "max"},
    {"fractional max", single_type_effect("", "max=\"2.5\""), OpenStatus::InvalidContent, "whole number"},
    {"negative rate", single_type_effect("", "rate=\"-3\""), OpenStatus::InvalidContent, "rate"},
    {"negative burst", single_type_effect("", "burst=\"-3\""), OpenStatus::InvalidContent, "burst"},
    {"unknown blend", single_type_effect("", "blend=\"multiply\""), OpenStatus::InvalidContent, "'multiply'"},
    {"zero life", single_type_effect("", "", "<Life min=\"0\"/>"), OpenStatus::InvalidContent, "life"},
    {"inverted range", single_type_effect("", "", "<Speed min=\"5\" max=\"2\"/>"), OpenStatus::InvalidContent,
     "line 5: <Speed> min is above max"},
    {"key outside life", single_type_effect("", "", "<Alpha><Key t=\"1.5\" value=\"0\"/></Alpha>"),
     OpenStatus::InvalidContent, "t must lie"},
    {"keys out of order",
     single_type_effect("", "", "<Size><Key t=\"0.5\" value=\"1\"/><Key t=\"0.2\" value=\"2\"/></Size>"),
     OpenStatus::InvalidContent, "ascending"},
    {"bad colour", single_type_effect("", "", "<Color><Key t=\"0\" rgb=\"F00\"/></Color>"),
     OpenStatus::InvalidContent, "RRGGBB"},
    {"frame without image", single_type_effect("", "", "<Frame width=\"8\" height=\"8\"/>"),
     OpenStatus::InvalidContent, "image"},
    {"frame without size", single_type_effect("", "", "<Frame image=\"a.png\"/>"), OpenStatus::InvalidContent,
     "width and height"},
    {"nameless folder", effect_document("<Folder><Emitter name=\"a\"/></Folder>"), OpenStatus::InvalidContent,
     "<Folder> needs a name"},
};

// gtest test names may hold only letters, digits and underscores, so every other character of a
// label becomes an underscore: 'folders nested too deep' becomes folders_nested_too_deep, and two
// labels that differ only in such characters would clash.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenEffectFile, ::testing::ValuesIn(broken_cases),
                         [](const auto& info) {
                             std::string name = info.param.label;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(EffectFile, KeepsTheFolderTreeInDocumentOrder)
{
    // Three root entries in document order: an emitter, a folder holding an emitter, a nested
    // folder and another emitter, and an empty folder that is still kept.
    const OpenResult result = open_text(effect_document(R"(
        <Emitter name="top"/>
        <Folder name="fire">
            <Emitter name="torch"/>
            <Folder name="big"><Emitter name="blaze"/></Folder>
            <Emitter name="spark"/>
        </Folder>
        <Folder name="empty"/>)"));
    ASSERT_TRUE(result.ok()) << result.message;
    const EffectFolder& root = result.file->root();
    // The root is an unnamed folder standing for the whole document.
    EXPECT_EQ(root.name, "");
    ASSERT_EQ(root.entries.size(), 3u);
    EXPECT_TRUE(root.entries[0].is_emitter());
    EXPECT_EQ(root.entries[0].name, "top");
    ASSERT_FALSE(root.entries[1].is_emitter());
    const EffectFolder& fire = *root.entries[1].folder;
    EXPECT_EQ(fire.name, "fire");
    ASSERT_EQ(fire.entries.size(), 3u);
    EXPECT_EQ(fire.entries[0].name, "torch");
    EXPECT_EQ(fire.entries[1].folder->entries.at(0).name, "blaze");
    EXPECT_EQ(fire.entries[2].name, "spark");
    EXPECT_TRUE(root.entries[2].folder->entries.empty());
    // The count takes emitters at every depth: top, torch, blaze and spark make 4.
    EXPECT_EQ(result.file->emitter_count(), 4u);
    EXPECT_EQ(result.file->find_emitter("blaze")->name, "blaze");
    EXPECT_EQ(result.file->find_emitter("nothing"), nullptr);
}

TEST(EffectFile, ARepeatedEmitterNameKeepsTheFirstDefinition)
{
    const OpenResult result = open_text(effect_document(R"(
        <Emitter name="glow" duration="100"/>
        <Folder name="more"><Emitter name="glow" duration="900"/></Folder>
        <Emitter name="glow" duration="500"/>)"));
    ASSERT_TRUE(result.ok()) << result.message;
    // The first definition, with duration 100, wins; each later one of the same name is dropped
    // with a warning, leaving one emitter and two warnings.
    EXPECT_EQ(result.file->find_emitter("glow")->duration, 100.0f);
    EXPECT_EQ(result.file->emitter_count(), 1u);
    ASSERT_EQ(result.warnings.size(), 2u);
    EXPECT_NE(result.warnings[0].find("line 5: emitter 'glow'"), std::string::npos) << result.warnings[0];
    // The dropped repeat also leaves the tree, so the folder it sat in is empty.
    EXPECT_TRUE(result.file->root().entries[1].folder->entries.empty());
}

TEST(EffectFile, ReadsEveryValueAndFillsDefaults)
{
    const OpenResult result = open_text(effect_document(R"(
        <Emitter name="full" duration="2000" loop="false" start_at="500" step="20" interpolation="1">
          <SubEmitter name="core" start="100" end="1500" x="3" y="-4" area="rect" width="10" height="6">
            <ParticleType name="dust" max="64" blend="additive" rate="12.5" burst="7" frames="life">
              <Life min="300" max="400"/>
              <Speed min="10"/>
              <Direction angle="-90" spread="45"/>
              <Gravity y="98"/>
              <Rotation min="0" max="360"/>
              <Spin min="-30" max="30"/>
              <Size min="0.5" max="2"><Key t="0" value="1"/><Key t="1" value="3"/></Size>
              <Alpha><Key t="0" value="1"/><Key t="1" value="0"/></Alpha>
              <Color><Key t="0" rgb="FF8000"/></Color>
              <Frame image="dust1.png" width="16" height="8"/>
              <Frame image="dust2.png" width="32" height="32"/>
            </ParticleType>
          </SubEmitter>
          <SubEmitter/>
        </Emitter>)"));
    ASSERT_TRUE(result.ok()) << result.message;
    const EmitterDesc& e = *result.file->find_emitter("full");
    EXPECT_EQ(e.duration, 2000.0f);
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.start_point, 500.0f);
    EXPECT_EQ(e.update_step, 20.0f);
    EXPECT_TRUE(e.interpolation);
    ASSERT_EQ(e.sub_emitters.size(), 2u);
    const SubEmitterDesc& core = e.sub_emitters[0];
    EXPECT_EQ(core.name, "core");
    EXPECT_EQ(core.start, 100.0f);
    EXPECT_EQ(core.end, 1500.0f);
    EXPECT_EQ(core.offset, (Vec2{3.0f, -4.0f}));
    EXPECT_EQ(core.area, Area::Rect);
    EXPECT_EQ(core.area_size, (Vec2{10.0f, 6.0f}));
    const ParticleTypeDesc& t = core.types.at(0);
    EXPECT_EQ(t.name, "dust");
    EXPECT_EQ(t.max_particles, 64);
    EXPECT_EQ(t.blend, Blend::Additive);
    EXPECT_EQ(t.rate, 12.5f);
    EXPECT_EQ(t.burst, 7);
    EXPECT_EQ(t.frame_mode, FrameMode::OverLife);
    EXPECT_EQ(t.life.min, 300.0f);
    EXPECT_EQ(t.life.max, 400.0f);
    EXPECT_EQ(t.speed.max, 10.0f) << "a lone min is also the max";
    EXPECT_EQ(t.angle, -90.0f);
    EXPECT_EQ(t.spread, 45.0f);
    EXPECT_EQ(t.gravity, (Vec2{0.0f, 98.0f}));
    EXPECT_EQ(t.spin.min, -30.0f);
    EXPECT_EQ(t.size.max, 2.0f);
    // Worked values: size keys 1 at t 0 and 3 at t 1 give 2 at t 0.5, and alpha keys 1 and 0 give
    // 0.75 at t 0.25. A single colour key FF8000 holds at every t, so green is 0x80 over 255.
    EXPECT_EQ(t.size_over_life.at(0.5f), 2.0f);
    EXPECT_EQ(t.alpha.at(0.25f), 0.75f);
    EXPECT_EQ(t.red.at(0.7f), 1.0f);
    EXPECT_NEAR(t.green.at(0.7f), 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(t.blue.at(0.7f), 0.0f);
    ASSERT_EQ(t.frames.size(), 2u);
    EXPECT_EQ(t.frames[0], (FrameDesc{"dust1.png", 16, 8}));

    const SubEmitterDesc& plain = e.sub_emitters[1];
    // The bare SubEmitter gets defaults: its window runs from 0 to the emitter's duration of 2000,
    // and it emits from a point.
    EXPECT_EQ(plain.start, 0.0f);
    EXPECT_EQ(plain.end, 2000.0f) << "a window ends with its emitter by default";
    EXPECT_EQ(plain.area, Area::Point);
}

TEST(EffectFile, DescriptionsOutliveTheirFile)
{
    // The shared_ptr taken from find_emitter keeps the description alive after the OpenResult and
    // its file are destroyed at the end of the inner block.
    std::shared_ptr<const EmitterDesc> kept;
    {
        OpenResult result = open_text(effect_document("<Emitter name=\"kept\" duration=\"321\"/>"));
        ASSERT_TRUE(result.ok());
        kept = result.file->find_emitter("kept");
    }
    EXPECT_EQ(kept->duration, 321.0f);
}

} // namespace
} // namespace particles
