#include "sprite_check.h"

#include "scoped_temp_folder.h"
#include "staged_data.h"

#include <imaging/encode.h>

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A building's picture is drawn where its alpha reaches half; its soft shadow is not.
constexpr int drawn_alpha = 128;
// Each sprite's ground line lies this far above its foot, and a building's plot reaches this
// far back from it.
constexpr int ground_above_foot = 10;
constexpr int plot_depth = 60;
constexpr int screen_width = 1024;

struct Box {
    int left, top, right, bottom; // right and bottom excluded

    bool Meets(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
};

std::string Describe(const Box& box)
{
    std::ostringstream text;
    text << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
    return text.str();
}

std::pair<int, int> ReadPoint(const char* text)
{
    std::pair<int, int> point{0, 0};
    if (text)
        std::sscanf(text, "%d , %d", &point.first, &point.second);
    return point;
}

bool Drawn(const imaging::Image& picture, uint32_t x, uint32_t y)
{
    return picture.pixels[(std::size_t{y} * picture.width + x) * 4 + 3] >= drawn_alpha;
}

struct Plot {
    std::string id;
    int epoch; // 0 for the great works of the end
    Box box;
};

// The town of a data folder's city view, as plots: each construction's drawn width at any of
// its levels, plot_depth deep back from its ground line; the road's drawn pixels, placed.
class Town {
public:
    explicit Town(fs::path data) : _data(std::move(data)) {}

    std::vector<std::string> Faults()
    {
        TiXmlDocument view((_data / "Settings/Scenes/City/city_view.xml").string());
        if (!view.LoadFile())
            return {"no city view"};
        const TiXmlElement* city = view.RootElement();
        ReadRoad(*city);
        for (const TiXmlElement* construction =
                 city->FirstChildElement("Constructions")->FirstChildElement("Construction");
             construction; construction = construction->NextSiblingElement("Construction"))
            ReadPlot(*construction);
        CheckPlots();
        CheckGrowth();
        return std::move(_faults);
    }

private:
    void ReadRoad(const TiXmlElement& city)
    {
        for (const TiXmlElement* item = city.FirstChildElement("Background")
                                            ->FirstChildElement("Layer")
                                            ->FirstChildElement("Item");
             item; item = item->NextSiblingElement("Item"))
            if (item->Attribute("alias") && std::string(item->Attribute("alias")) == "city_road") {
                _road = SpritePicture(_data, "city_road");
                _road_at = ReadPoint(item->Attribute("offset"));
            }
        if (!_road)
            _faults.push_back("the city view lays no road");
    }

    void ReadPlot(const TiXmlElement& construction)
    {
        const std::string id = construction.Attribute("id");
        const int left = std::atoi(construction.Attribute("left"));
        const int top = std::atoi(construction.Attribute("top"));
        Box box{screen_width, 0, -1, 0};
        for (const TiXmlElement* layer = construction.FirstChildElement("Layer"); layer;
             layer = layer->NextSiblingElement("Layer")) {
            if (layer->Attribute("type")) // highlights, dust and sparkles
                continue;
            const char* alias = layer->FirstChildElement("Item")->Attribute("alias");
            const std::optional<imaging::Image> picture = SpritePicture(_data, alias);
            if (!picture) {
                _faults.push_back(id + ": no picture " + alias);
                return;
            }
            for (uint32_t y = 0; y < picture->height; ++y)
                for (uint32_t x = 0; x < picture->width; ++x)
                    if (Drawn(*picture, x, y)) {
                        box.left = std::min(box.left, left + static_cast<int>(x));
                        box.right = std::max(box.right, left + static_cast<int>(x) + 1);
                    }
            box.bottom = top + static_cast<int>(picture->height) - ground_above_foot;
        }
        box.top = box.bottom - plot_depth;
        const int epoch = id.size() > 1 && id[0] == 'e' ? id[1] - '0' : 0;
        _plots.push_back({id, epoch, box});
    }

    void CheckPlots()
    {
        for (std::size_t i = 0; i < _plots.size(); ++i) {
            const Plot& plot = _plots[i];
            if (plot.box.left < 0 || plot.box.right > screen_width)
                _faults.push_back(plot.id + " stands off the screen at " + Describe(plot.box));
            for (std::size_t j = i + 1; j < _plots.size(); ++j)
                if (plot.box.Meets(_plots[j].box))
                    _faults.push_back(plot.id + " and " + _plots[j].id + " overlap at " +
                                      Describe(plot.box) + " and " + Describe(_plots[j].box));
            if (OnTheRoad(plot.box))
                _faults.push_back(plot.id + " stands on the road at " + Describe(plot.box));
        }
    }

    bool OnTheRoad(const Box& box) const
    {
        if (!_road)
            return false;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const int rx = x - _road_at.first, ry = y - _road_at.second;
                if (rx >= 0 && ry >= 0 && rx < static_cast<int>(_road->width) &&
                    ry < static_cast<int>(_road->height) && Drawn(*_road, rx, ry))
                    return true;
            }
        return false;
    }

    // The middle of the road on a row of the screen; the screen's middle where it has none.
    double RoadMiddle(int y) const
    {
        const int ry = y - _road_at.second;
        if (!_road || ry < 0 || ry >= static_cast<int>(_road->height))
            return screen_width / 2.0;
        int first = -1, last = -1;
        for (uint32_t x = 0; x < _road->width; ++x)
            if (Drawn(*_road, x, ry)) {
                first = first < 0 ? static_cast<int>(x) : first;
                last = static_cast<int>(x);
            }
        return first < 0 ? screen_width / 2.0 : _road_at.first + (first + last) / 2.0;
    }

    // The town grows outward: on average each epoch builds no nearer the road than the one
    // before it.
    void CheckGrowth()
    {
        std::map<int, std::vector<double>> distances;
        for (const Plot& plot : _plots)
            if (plot.epoch > 0)
                distances[plot.epoch].push_back(std::abs((plot.box.left + plot.box.right) / 2.0 -
                                                         RoadMiddle(plot.box.bottom)));
        double before = 0;
        for (const auto& [epoch, list] : distances) {
            double mean = 0;
            for (const double distance : list)
                mean += distance / list.size();
            if (mean < before) {
                std::ostringstream fault;
                fault << "epoch " << epoch << " builds nearer the road (" << mean
                      << ") than the one before (" << before << ")";
                _faults.push_back(fault.str());
            }
            before = std::max(before, mean);
        }
    }

    fs::path _data;
    std::optional<imaging::Image> _road;
    std::pair<int, int> _road_at;
    std::vector<Plot> _plots;
    std::vector<std::string> _faults;
};

// Every construction of every epoch, at every level, stands on a plot of its own clear of every
// other and of the road, inside the screen, and the town grows from the road outward.
TEST(TownLayout, EveryConstructionStandsOnItsOwnPlotOffTheRoad)
{
    EXPECT_EQ(Lines(Town(StagedDataFolder()).Faults()), "");
}

// What the check finds in a small town: two 20 x 40 buildings, "e1_c1" by a 10 pixel wide road
// at x 100 to 110 and "e2_c1" placed by the case.
TEST(TownLayout, FindsOverlapsTheRoadAndATownThatGrowsInward)
{
    struct Case {
        const char* what;
        int left, top;     // of e2_c1
        std::string fault; // the lines found, empty when none
    };
    const Case cases[] = {
        {"further out, clear", 150, 100, ""},
        {"on the other's plot", 70, 110,
         "e1_c1 and e2_c1 overlap at (70, 80)-(90, 140) and (70, 90)-(90, 150)"},
        {"on the road", 95, 100,
         "e2_c1 stands on the road at (95, 80)-(115, 140)\n"
         "epoch 2 builds nearer the road (0.5) than the one before (24.5)"},
        {"nearer the road than the first epoch", 112, 100,
         "epoch 2 builds nearer the road (17.5) than the one before (24.5)"},
        {"off the screen", 1010, 100, "e2_c1 stands off the screen at (1010, 80)-(1030, 140)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const scoped_temp_folder data;
        fs::create_directories(data / "Settings/Scenes/City");
        fs::create_directories(data / "Textures");
        std::ofstream(data / "Settings/graphics.xml") << R"(<ResourceScript>
            <Texture file="Textures/town.png"><Sprite alias="house" rect="0, 0, 20, 50"/>
              <Sprite alias="city_road" rect="20, 0, 10, 200"/></Texture></ResourceScript>)";
        std::ostringstream view;
        view
            << R"(<City><Background><Layer><Item type="sprite" alias="city_road" offset="100, 0"/>)"
            << R"(</Layer></Background><Constructions>)"
            << R"(<Construction id="e1_c1" left="70" top="100"><Layer><Item alias="house"/></Layer>)"
            << R"(<Layer type="highlight"><Item alias="house"/></Layer></Construction>)"
            << R"(<Construction id="e2_c1" left=")" << c.left << R"(" top=")" << c.top
            << R"("><Layer><Item alias="house"/></Layer></Construction></Constructions></City>)";
        std::ofstream(data / "Settings/Scenes/City/city_view.xml") << view.str();
        imaging::Image picture;
        picture.width = 30;
        picture.height = 200;
        picture.pixels.assign(30 * 200 * 4, 0);
        for (uint32_t y = 0; y < 200; ++y)
            for (uint32_t x = 0; x < 30; ++x)
                if (x >= 20 || y < 50)
                    picture.pixels[(y * 30 + x) * 4 + 3] = 255;
        std::string error;
        ASSERT_TRUE(imaging::save_png(data / "Textures/town.png", picture, error)) << error;
        EXPECT_EQ(Lines(Town(data.path()).Faults()), c.fault.empty() ? "" : c.fault + "\n");
    }
}

} // namespace
