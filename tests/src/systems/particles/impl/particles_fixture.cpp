/*
 * Test support for the particle (Magic) system. memory_device builds textures in memory from a
 * table of image sizes and logs each load request. MagicSystemTest creates the Magic system on
 * first use, publishes it through engine::magic, and writes XML scripts and effect files for it to
 * read. The destructor clears the accessor before destroying the system.
 */
#include "particles_fixture.h"

#include "engine/engine_desc.h"

using namespace ovra;

core::ref_ptr<ITexture> memory_device::LoadTexture(const char* text, int, int, const char*)
{
    // Every request is logged, even for names missing from image_sizes, which then give nullptr.
    loads.push_back({text, 0, ""});
    const auto found = image_sizes.find(text);
    if (found == image_sizes.end())
        return nullptr;
    auto* image = new memory_texture(found->second.x, found->second.y);
    // Each pixel holds its own index, so pixel (x, y) of a 4-wide image holds 4*y + x. Tests can
    // use this to tell which source pixels were copied.
    for (std::size_t i = 0; i < image->pixels.size(); ++i)
        image->pixels[i] = static_cast<uint32_t>(i);
    return image;
}

MagicSystemTest::~MagicSystemTest()
{
    // Only a system that Magic() created is torn down. engine::magic is cleared first so nothing
    // can reach the destroyed object.
    if (_magic.IsValid()) {
        engine::magic.Clear();
        _magic->Destroy();
    }
}

engine_impl::CMagicSystem& MagicSystemTest::Magic()
{
    if (!_magic.IsValid()) {
        MagicDesc desc;
        desc._magic_option_1 = 1;
        _magic = engine_impl::CreateMagicSystem(desc);
        engine::magic.Fill(_magic->GetMagic());
    }
    return *static_cast<engine_impl::CMagicSystem*>(_magic->GetMagic()._ptr);
}

void MagicSystemTest::WriteScript(const std::string& name, const std::vector<std::string>& files,
                                  const std::string& attributes) const
{
    std::string body = "<ResourceScript><Particles><Magic signature=\"Mx\" " + attributes + ">";
    for (const std::string& file : files)
        body += "<Data file=\"" + file + "\"/>";
    Write(name, body + "</Magic></Particles></ResourceScript>");
}

std::string MagicSystemTest::Effect(const std::string& emitter, const std::string& image, int w,
                                    int h, const std::string& extra)
{
    return "<ParticleEffects version=\"1\"><Folder name=\"f\"><Emitter name=\"" + emitter +
           "\" " + extra + "><SubEmitter><ParticleType burst=\"1\" rate=\"0\"><Life min=\"100000\"/>"
           "<Frame image=\"" + image + "\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"/></ParticleType></SubEmitter></Emitter></Folder>"
           "</ParticleEffects>";
}
