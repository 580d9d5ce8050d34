/*
 * Tests the magic particle system: reading a resource script, loading its effect files in
 * portions, warnings for missing or broken files, duplicate names, making and filling atlas pages,
 * and creating emitters through the particles system. Fixture helpers write the files and scripts;
 * _device records each atlas page it creates and _log each message, and the tests read both. A
 * script's emitter names and atlas pages appear only once all of its files are loaded.
 */
#include "particles_fixture.h"

#include "core/accessors.h"
#include "engine/engine_desc.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "systems/particles/impl/particles_system_impl.h"

#include <memory>

using namespace ovra;
using engine_impl::CMagicEmitterImpl;

namespace {

// Counts lines of kind 2 with exactly this text; each match adds 1 through the bool.
int CountWarnings(const recording_log& log, const std::string& text)
{
    int count = 0;
    for (const auto& line : log.lines)
        count += line.kind == 2 && line.text == text;
    return count;
}

// The caller owns the copy; it is cast to the concrete emitter type, as in the emitter tests.
std::unique_ptr<CMagicEmitterImpl> Copy(IMagic& magic, const char* name)
{
    return std::unique_ptr<CMagicEmitterImpl>(
        static_cast<CMagicEmitterImpl*>(magic.CreateEmitter(name)));
}

} // namespace

TEST_F(MagicSystemTest, FilesOpenInPortionsAndNamesComeWithTheLast)
{
    std::vector<std::string> files;
    for (int i = 0; i < 8; ++i) {
        files.push_back("fx" + std::to_string(i) + ".ptc");
        Write(files.back(), Effect("e" + std::to_string(i)));
    }
    WriteScript("particles.xml", files);
    engine_impl::CMagicSystem& magic = Magic();
    // OpenScript returns the script's file count before any file is loaded.
    ASSERT_EQ(magic.OpenScript("particles.xml"), 8);
    EXPECT_EQ(magic.GetSignature(), 'M');

    // LoadFiles(upto) loads up to that many files in total and returns 2, 5, 8, then 0 once past
    // the end; all eight names and the single atlas page appear only with the last file.
    const std::pair<int, bool> steps[] = {{2, false}, {5, false}, {8, true}, {9, true}};
    for (const auto& [upto, named] : steps) {
        EXPECT_EQ(magic.LoadFiles(upto), upto > 8 ? 0 : upto) << "files done";
        EXPECT_EQ(magic.HasEmitter("e0"), named) << upto;
        EXPECT_EQ(magic.HasEmitter("e7"), named) << upto;
        EXPECT_EQ(_device.created.size(), named ? 1u : 0u) << upto;
    }
}

TEST_F(MagicSystemTest, BrokenFilesAreCountedInTheirPortionWithBothWarnings)
{
    std::vector<std::string> files;
    for (int i = 0; i < 8; ++i) {
        files.push_back("bad" + std::to_string(i) + ".ptc");
        Write(files.back(), "not an effect");
    }
    WriteScript("particles.xml", files);
    engine_impl::CMagicSystem& magic = Magic();
    ASSERT_EQ(magic.OpenScript("particles.xml"), 8);
    // Cleared so that only warnings from loading are counted.
    _log.lines.clear();
    // Counts are cumulative: each portion adds one of each warning per file it loads, and asking
    // for a ninth file adds none.
    const std::pair<int, int> steps[] = {{2, 2}, {5, 5}, {8, 8}, {9, 8}};
    for (const auto& [upto, warned] : steps) {
        magic.LoadFiles(upto);
        int format = 0, open = 0;
        for (const auto& file : files) {
            format += CountWarnings(_log, "Particles (magic): file " + file +
                                              " has incorrect format.");
            open += CountWarnings(_log, "Particles (magic): can't open file " + file);
        }
        EXPECT_EQ(format, warned) << upto;
        EXPECT_EQ(open, warned) << upto;
    }
    // The format warning comes first, then the file's.
    ASSERT_GE(_log.lines.size(), 2u);
    EXPECT_EQ(_log.lines[0].text, "Particles (magic): file bad0.ptc has incorrect format.");
    EXPECT_EQ(_log.lines[1].text, "Particles (magic): can't open file bad0.ptc");
}

TEST_F(MagicSystemTest, MissingScriptsFilesAndEmptyEntries)
{
    engine_impl::CMagicSystem& magic = Magic();
    EXPECT_EQ(magic.OpenScript("nothing.xml"), 0);
    EXPECT_TRUE(_log.HasWarning("Particles (magic): can't open resource script nothing.xml"));

    Write("a.ptc", Effect("a"));
    WriteScript("empty.xml", {});
    WriteScript("mixed.xml", {"", "missing.ptc", "a.ptc"});
    EXPECT_EQ(magic.OpenScript("empty.xml"), 0);
    // Loading from an empty script creates no atlas page.
    magic.LoadFiles(5);
    EXPECT_TRUE(_device.created.empty());
    // A script without its Magic element names nothing and has no signature.
    Write("bare.xml", "<ResourceScript><Particles/></ResourceScript>");
    // The empty script still gave the signature 'M', which stays until bare.xml sets it to 0.
    EXPECT_EQ(magic.GetSignature(), 'M');
    EXPECT_EQ(magic.OpenScript("bare.xml"), 0);
    EXPECT_EQ(magic.GetSignature(), 0);

    // The empty entry still counts as a file, but it brings no warning with an empty name.
    ASSERT_EQ(magic.OpenScript("mixed.xml"), 3);
    magic.LoadFiles(3);
    EXPECT_TRUE(_log.HasWarning("Particles (magic): can't open file missing.ptc"));
    EXPECT_FALSE(_log.HasWarning("Particles (magic): can't open file "));
    EXPECT_TRUE(magic.HasEmitter("a"));
    // An unknown name returns null and warns.
    EXPECT_FALSE(magic.CreateEmitter("b"));
    EXPECT_TRUE(_log.HasWarning("Particles (magic): emitter b not found."));
    // Without atlas_size the pages are 1024 by 1024.
    ASSERT_EQ(_device.created.size(), 1u);
    EXPECT_EQ(_device.created[0], (core::ipoint{1024, 1024}));
}

TEST_F(MagicSystemTest, ADuplicateNameKeepsTheEmitterLoadedFirst)
{
    Write("one.ptc", Effect("spark", "p.png", 4, 4, "duration=\"500\""));
    Write("two.ptc", Effect("spark", "p.png", 4, 4, "duration=\"900\"") );
    // Both files define spark; the one loaded first (500 ms) is kept.
    WriteScript("particles.xml", {"one.ptc", "two.ptc"});
    Magic().Load("particles.xml");
    auto copy = Copy(Magic(), "spark");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetLibraryEmitter().desc().duration, 500.0f);
}

TEST_F(MagicSystemTest, ASecondScriptAddsItsEmittersAndRebuildsTheAtlases)
{
    Write("one.ptc", Effect("first"));
    Write("two.ptc", Effect("second"));
    WriteScript("one.xml", {"one.ptc"});
    // Only the second script sets atlas_size.
    WriteScript("two.xml", {"two.ptc"}, "atlas_size=\"256 128\"");
    Magic().Load("one.xml");
    Magic().Load("two.xml");
    EXPECT_TRUE(Magic().HasEmitter("first"));
    EXPECT_TRUE(Magic().HasEmitter("second"));
    // Each load rebuilt the pages, and the second page uses the new 256 by 128 size.
    ASSERT_EQ(_device.created.size(), 2u);
    EXPECT_EQ(_device.created[1], (core::ipoint{256, 128}));
}

// Frames of the image's own size are copied as they are; a frame shrunk to half is filtered:
// each of its pixels is the mean of the four it stands for, so the frame keeps its colours.
TEST_F(MagicSystemTest, AtlasFramesCopyOrFilterTheirImages)
{
    // The test images hold each pixel's index: blue 0 to 15, the rest 0.
    _device.image_sizes["tex/p.png"] = {4, 4};
    const auto blue_at = [](int x, int y) { return static_cast<double>(y * 4 + x); };
    // Size 4 copies the image and size 2 halves it; each size loads its own script into the same
    // system.
    for (const int size : {4, 2}) {
        SCOPED_TRACE(size);
        const std::string name = "e" + std::to_string(size);
        Write(name + ".ptc", Effect(name, "p.png", size, size));
        WriteScript(name + ".xml", {name + ".ptc"}, "texture_folder=\"tex/\"");
        Magic().Load((name + ".xml").c_str());
        auto copy = Copy(Magic(), name.c_str());
        ASSERT_TRUE(copy);
        const particles::ParticleType& type = copy->GetLibraryEmitter().sub_emitter(0).type(0);
        const engine_impl::SMagicQuadList* list = Magic().GetQuadList(type.texture_id());
        ASSERT_TRUE(list && list->_atlas);
        const auto& page = static_cast<const memory_texture&>(*list->_atlas->_texture);
        // The prototype's placement, as the quad's texture coordinates give it.
        const SSpriteVertex& left_top = list->_quads[0]._quad._vertices[0];
        // The first vertex's u and v, scaled by the page size, give the frame's top-left pixel.
        const int x0 = static_cast<int>(left_top.u * static_cast<float>(page.GetWidth()));
        const int y0 = static_cast<int>(left_top.v * static_cast<float>(page.GetHeight()));
        // For size 2 the step is 2: pixel (0,0) averages indices 0, 1, 4 and 5 to 2.5. For size 4
        // the step is 1, so each pixel is compared with itself.
        const int step = 4 / size;
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i) {
                double mean = 0;
                for (int dy = 0; dy < step; ++dy)
                    for (int dx = 0; dx < step; ++dx)
                        mean += blue_at(i * step + dx, j * step + dy) / (step * step);
                const uint32_t pixel = page.At(x0 + i, y0 + j);
                // The low byte holds the value, with 0.5 allowed for rounding; every higher bit
                // must stay zero.
                EXPECT_NEAR(static_cast<double>(pixel & 0xFF), mean, 0.5) << i << "," << j;
                EXPECT_EQ(pixel >> 8, 0u) << i << "," << j;
            }
    }
}

// A frame larger than the pages is left out with a warning naming it; the rest still packs.
TEST_F(MagicSystemTest, AFrameThatFitsNoPageIsReportedAndNeverDrawn)
{
    // The 8x8 frame fits, but the 128x16 one is wider than a 64 page.
    Write("fx.ptc", "<ParticleEffects version=\"1\"><Emitter name=\"big\"><SubEmitter>"
                    "<ParticleType><Frame image=\"small.png\" width=\"8\" height=\"8\"/>"
                    "<Frame image=\"huge.png\" width=\"128\" height=\"16\"/></ParticleType>"
                    "</SubEmitter></Emitter></ParticleEffects>");
    WriteScript("particles.xml", {"fx.ptc"}, "atlas_size=\"64 64\"");
    Magic().Load("particles.xml");
    EXPECT_EQ(CountWarnings(_log, "Particles (magic): frame 1 (huge.png, 128x16) of emitter big "
                                  "fits no 64x64 atlas page and is not drawn."),
              1);
    auto copy = Copy(Magic(), "big");
    ASSERT_TRUE(copy);
    const engine_impl::SMagicQuadList* list =
        Magic().GetQuadList(copy->GetLibraryEmitter().sub_emitter(0).type(0).texture_id());
    // The frame that could not be placed keeps its quad, marked not placed, so the list still
    // holds two.
    ASSERT_TRUE(list && list->_quads.size() == 2);
    EXPECT_TRUE(list->_quads[0]._placed);
    EXPECT_FALSE(list->_quads[1]._placed);
}

TEST_F(MagicSystemTest, ParticlesSystemMakesEmittersOnlyForLoadedEffects)
{
    Write("a.ptc", Effect("a"));
    Write("b.ptc", Effect("b"));
    WriteScript("particles.xml", {"a.ptc", "b.ptc"});
    Magic().OpenScript("particles.xml");
    // After one of the two files no names are published yet, so the particles system cannot create
    // a.
    Magic().LoadFiles(1);
    ParticlesDesc desc;
    engine_impl::CParticlesSystem particles(desc);
    EXPECT_FALSE(particles.CreateEmitter("a", 0, 0, true));
    EXPECT_TRUE(_log.HasWarning("Particles: fail to create emitter a"));
    Magic().LoadFiles(2);
    // With both files loaded, creation succeeds and the emitter starts active.
    const boost::shared_ptr<AEmitter> emitter = particles.CreateEmitter("a", 5, 6, true);
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->GetName(), "a");
    EXPECT_TRUE(emitter->IsActive());
    EXPECT_EQ(emitter->GetKind(), 2);
    const std::size_t lines = _log.lines.size();
    // An empty name fails without adding any log line.
    EXPECT_FALSE(particles.CreateEmitter("", 0, 0, true));
    EXPECT_EQ(_log.lines.size(), lines);
}
