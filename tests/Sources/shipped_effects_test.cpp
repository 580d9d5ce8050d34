#include "staged_data.h"
#include "xml_text.h"

#include "xml/xml_node_list.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Every effect an effect control of the game's settings names is one of the particle files the
// game loads: a missing one is no more than a line in the log and a blank where it belongs.
TEST(ShippedEffects, EveryEffectControlNamesALoadedEffect)
{
    std::set<std::string> effects;
    for (const std::string& file :
         StagedDataNames("Settings/particles.xml", "ResourceScript", "Particles/Magic/Data", "file")) {
        const std::set<std::string> names = StagedDataNames(file, "ParticleEffects", "//Emitter", "name");
        effects.insert(names.begin(), names.end());
    }
    ASSERT_FALSE(effects.empty());

    const fs::path stage = StagedDataFolder();
    bool any = false;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(stage / "Settings")) {
        if (entry.path().extension() != ".xml")
            continue;
        const std::string path = fs::relative(entry.path(), stage).string();
        const ovra::CXmlNodeList controls = XmlElement(StagedDataText(path), "*").SelectNodes("//Control");
        for (unsigned i = 0; i < controls.GetCount(); ++i) {
            const ovra::CXmlNode control = controls.GetItem(i);
            const std::string effect = control.GetString("emitter");
            if (control.GetString("type") != "EMITTER" || effect.empty())
                continue;
            any = true;
            EXPECT_TRUE(effects.contains(effect))
                << path << ": " << control.GetString("id") << " plays \"" << effect << '"';
        }
    }
    EXPECT_TRUE(any) << "no effect control found in " << stage;
}

} // namespace
