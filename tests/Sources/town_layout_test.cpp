#include "game/sprite_check.h"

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
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A picture's pixel is seen where its alpha reaches half; a soft shadow or a halo is not.
constexpr int drawn_alpha = 128;
// Each sprite's ground line lies this far above its foot.
constexpr int ground_above_foot = 10;
constexpr int screen_width = 1024;
// The menu's top bar (Settings/Scenes/Menu/menu.xml) lies over the town's top rows.
constexpr int top_bar_height = 64;
// How much of a building a neighbour may hide, in percent of the smaller of the two pictures:
// a drawn town's front row hides the foot of the row behind it by a few pixels of eaves, steps
// and plants (at most a row of pixels or two across the width of a 100 x 200 building is one
// percent), while one building standing in front of another's door or windows hides a fifth
// of it and more. The same share of a building may lie on the road, its corners at the verge.
constexpr int hidden_percent = 3;
// A front building may hide the foot of one behind it, the band this high above the other's
// ground line (a step, a plant, the eaves of the front row), and nothing of its walls higher up.
constexpr int foot_rows = 14;
// The great works may stand this much taller than the tallest building of the epochs: they are
// drawn at the town's scale, landmarks by their size and not by larger windows and doors.
constexpr int tallest_percent = 125;

std::pair<int, int> ReadPoint(const char* text)
{
    std::pair<int, int> point{0, 0};
    if (text)
        std::sscanf(text, "%d , %d", &point.first, &point.second);
    return point;
}

// A sprite as the player sees it drawn at its place: its seen pixels, in screen coordinates.
class Drawing {
public:
    Drawing(std::string name, const imaging::Image& picture, std::pair<int, int> at)
        : _name(std::move(name)), _left(at.first), _top(at.second),
          _width(static_cast<int>(picture.width)), _height(static_cast<int>(picture.height)),
          _seen(picture.pixels.size() / 4)
    {
        for (std::size_t pixel = 0; pixel < _seen.size(); ++pixel)
            if (picture.pixels[pixel * 4 + 3] >= drawn_alpha) {
                _seen[pixel] = true;
                ++_seen_count;
                const int x = static_cast<int>(pixel % picture.width) + _left;
                _seen_left = std::min(_seen_left, x);
                _seen_right = std::max(_seen_right, x + 1);
            }
    }

    const std::string& Name() const { return _name; }
    int SeenCount() const { return _seen_count; }
    int SeenLeft() const { return _seen_left; }
    int SeenRight() const { return _seen_right; }
    // The screen row of its ground line.
    int Ground() const { return _top + _height - ground_above_foot; }

    bool Seen(int x, int y) const
    {
        x -= _left;
        y -= _top;
        return x >= 0 && y >= 0 && x < _width && y < _height &&
               _seen[static_cast<std::size_t>(y) * _width + x];
    }

    // Its seen pixels above a row of the screen.
    int SeenAbove(int row) const
    {
        int seen = 0;
        for (int y = _top; y < std::min(row, _top + _height); ++y)
            for (int x = _seen_left; x < _seen_right; ++x)
                seen += Seen(x, y);
        return seen;
    }

    // Its seen rows, from its highest seen pixel to its lowest.
    int SeenHeight() const
    {
        int first = -1, last = -1;
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x)
                if (_seen[static_cast<std::size_t>(y) * _width + x]) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        return first < 0 ? 0 : last - first + 1;
    }

    // The pixels of the screen where both this and the other are seen, in the rows above
    // `below` (all of them by default).
    int Shared(const Drawing& other, int below = 1 << 30) const
    {
        int shared = 0;
        for (int y = std::max(_top, other._top);
             y < std::min({_top + _height, other._top + other._height, below}); ++y)
            for (int x = std::max(_seen_left, other._seen_left);
                 x < std::min(_seen_right, other._seen_right); ++x)
                shared += Seen(x, y) && other.Seen(x, y);
        return shared;
    }

private:
    std::string _name;
    int _left, _top, _width, _height;
    std::vector<bool> _seen;
    int _seen_count = 0;
    int _seen_left = screen_width, _seen_right = 0;
};

struct Construction {
    std::string id;
    int epoch; // 0 for the great works of the end
    std::vector<Drawing> levels;
};

std::string Percent(int part, int whole)
{
    std::ostringstream text;
    text << part << " pixels, " << part * 100 / std::max(whole, 1) << "%";
    return text.str();
}

// The town of a data folder's city view as the player sees it: every construction at each of
// its levels drawn at its place, the road and the hedge in front of the town. Any stage of
// building shows some of the constructions, each at one of its levels, so a town whose every
// two constructions at every two levels leave each other seen is seen whole at every stage.
class Town {
public:
    explicit Town(fs::path data) : _data(std::move(data)) {}

    std::vector<std::string> Faults()
    {
        TiXmlDocument view((_data / "Settings/Scenes/City/city_view.xml").string());
        if (!view.LoadFile())
            return {"no city view"};
        const TiXmlElement* city = view.RootElement();
        ReadRoadAndHedge(*city);
        for (const TiXmlElement* construction =
                 city->FirstChildElement("Constructions")->FirstChildElement("Construction");
             construction; construction = construction->NextSiblingElement("Construction"))
            ReadConstruction(*construction);
        for (std::size_t i = 0; i < _constructions.size(); ++i) {
            for (const Drawing& level : _constructions[i].levels)
                CheckPlace(level);
            for (std::size_t j = i + 1; j < _constructions.size(); ++j)
                CheckNeighbours(_constructions[i], _constructions[j]);
        }
        CheckGrowth();
        CheckScale();
        CheckCelebration();
        return std::move(_faults);
    }

private:
    std::optional<Drawing> Draw(const std::string& name, const char* alias, std::pair<int, int> at)
    {
        const std::optional<imaging::Image> picture = SpritePicture(_data, alias ? alias : "");
        if (!picture) {
            _faults.push_back(name + ": no picture " + (alias ? alias : ""));
            return std::nullopt;
        }
        return Drawing(name, *picture, at);
    }

    void ReadRoadAndHedge(const TiXmlElement& city)
    {
        for (const TiXmlElement* item = city.FirstChildElement("Background")
                                            ->FirstChildElement("Layer")
                                            ->FirstChildElement("Item");
             item; item = item->NextSiblingElement("Item"))
            if (item->Attribute("alias") && std::string(item->Attribute("alias")) == "city_road")
                _road = Draw("the road", "city_road", ReadPoint(item->Attribute("offset")));
        if (!_road)
            _faults.push_back("the city view lays no road");
        if (const TiXmlElement* front = city.FirstChildElement("Foreground")) {
            const int top = front->Attribute("top") ? std::atoi(front->Attribute("top")) : 0;
            _hedge = Draw(
                "the hedge",
                front->FirstChildElement("Layer")->FirstChildElement("Item")->Attribute("alias"),
                {0, top});
        }
    }

    void ReadConstruction(const TiXmlElement& node)
    {
        const std::string id = node.Attribute("id");
        const std::pair<int, int> at{std::atoi(node.Attribute("left")),
                                     std::atoi(node.Attribute("top"))};
        Construction construction{id, id.size() > 1 && id[0] == 'e' ? id[1] - '0' : 0, {}};
        for (const TiXmlElement* layer = node.FirstChildElement("Layer"); layer;
             layer = layer->NextSiblingElement("Layer")) {
            if (layer->Attribute("type")) // highlights, dust and sparkles
                continue;
            const char* alias = layer->FirstChildElement("Item")->Attribute("alias");
            if (std::optional<Drawing> level =
                    Draw(id + " (" + (alias ? alias : "") + ")", alias, at))
                construction.levels.push_back(std::move(*level));
        }
        if (!construction.levels.empty())
            _constructions.push_back(std::move(construction));
    }

    // Inside the screen, below the top bar, off the road and in front of the hedge.
    void CheckPlace(const Drawing& level)
    {
        if (level.SeenLeft() < 0 || level.SeenRight() > screen_width)
            _faults.push_back(level.Name() + " stands off the screen at x " +
                              std::to_string(level.SeenLeft()) + " to " +
                              std::to_string(level.SeenRight()));
        if (const int hidden = level.SeenAbove(top_bar_height);
            hidden * 100 > hidden_percent * level.SeenCount())
            _faults.push_back(level.Name() + " stands under the top bar on " +
                              Percent(hidden, level.SeenCount()) + " of it");
        if (_road)
            if (const int shared = level.Shared(*_road);
                shared * 100 > hidden_percent * level.SeenCount())
                _faults.push_back(level.Name() + " covers the road on " +
                                  Percent(shared, level.SeenCount()) + " of it");
        if (_hedge)
            if (const int shared = level.Shared(*_hedge);
                shared * 100 > hidden_percent * level.SeenCount())
                _faults.push_back(level.Name() + " stands behind the hedge on " +
                                  Percent(shared, level.SeenCount()) + " of it");
    }

    void CheckNeighbours(const Construction& one, const Construction& other)
    {
        for (const Drawing& a : one.levels)
            for (const Drawing& b : other.levels) {
                const int smaller = std::min(a.SeenCount(), b.SeenCount());
                if (const int shared = a.Shared(b); shared * 100 > hidden_percent * smaller) {
                    _faults.push_back(a.Name() + " and " + b.Name() + " hide each other on " +
                                      Percent(shared, smaller) + " of the smaller");
                    continue;
                }
                // Only the foot of the one further back may be hidden: a neighbour in front of
                // its walls crowds it however few pixels it takes.
                const Drawing& back = a.Ground() <= b.Ground() ? a : b;
                const Drawing& front = &back == &a ? b : a;
                if (const int walls = back.Shared(front, back.Ground() - foot_rows); walls > 0)
                    _faults.push_back(front.Name() + " stands in front of the walls of " +
                                      back.Name() + " on " + std::to_string(walls) + " pixels");
            }
    }

    // The pictures the end of an epoch or of the game lays over the town (the fanfares of the
    // shop's celebration, where the data has a shop) hide none of its buildings.
    void CheckCelebration()
    {
        TiXmlDocument shop((_data / "Settings/Scenes/Shop/shop.xml").string());
        if (!shop.LoadFile())
            return;
        const TiXmlElement* dialogs = shop.RootElement()->FirstChildElement("Dialogs");
        for (const char* name : {"LeftFanfareDialog", "RightFanfareDialog"}) {
            const TiXmlElement* dialog = dialogs ? dialogs->FirstChildElement(name) : nullptr;
            const TiXmlElement* image = dialog ? dialog->FirstChildElement("Control") : nullptr;
            if (!image) {
                _faults.push_back(std::string("the shop has no ") + name);
                continue;
            }
            const std::optional<Drawing> fanfare =
                Draw(std::string("the fanfare of the ") + name, image->Attribute("sprite"),
                     {std::atoi(image->Attribute("left")), std::atoi(image->Attribute("top"))});
            if (!fanfare)
                continue;
            for (const Construction& construction : _constructions)
                for (const Drawing& level : construction.levels)
                    if (const int shared = level.Shared(*fanfare);
                        shared * 100 > hidden_percent * level.SeenCount())
                        _faults.push_back(fanfare->Name() + " lies over " + level.Name() + " on " +
                                          Percent(shared, level.SeenCount()) + " of it");
        }
    }

    // The great works stand at the scale of the epochs' buildings.
    void CheckScale()
    {
        int tallest = 0;
        for (const Construction& construction : _constructions)
            if (construction.epoch != 0)
                for (const Drawing& level : construction.levels)
                    tallest = std::max(tallest, level.SeenHeight());
        for (const Construction& construction : _constructions)
            if (construction.epoch == 0)
                for (const Drawing& level : construction.levels)
                    if (level.SeenHeight() * 100 > tallest_percent * tallest)
                        _faults.push_back(level.Name() + " stands " +
                                          std::to_string(level.SeenHeight()) +
                                          " pixels tall, the tallest building of the epochs " +
                                          std::to_string(tallest));
    }

    // The middle of the road on a row of the screen; the screen's middle where it has none.
    double RoadMiddle(int y) const
    {
        int first = screen_width, last = -1;
        if (_road)
            for (int x = 0; x < screen_width; ++x)
                if (_road->Seen(x, y)) {
                    first = std::min(first, x);
                    last = x;
                }
        return last < 0 ? screen_width / 2.0 : (first + last) / 2.0;
    }

    // The town grows outward: on average each epoch builds no nearer the road than the one
    // before it.
    void CheckGrowth()
    {
        std::map<int, std::vector<double>> distances;
        for (const Construction& construction : _constructions) {
            if (construction.epoch == 0)
                continue;
            int left = screen_width, right = 0;
            for (const Drawing& level : construction.levels) {
                left = std::min(left, level.SeenLeft());
                right = std::max(right, level.SeenRight());
            }
            distances[construction.epoch].push_back(
                std::abs((left + right) / 2.0 - RoadMiddle(construction.levels.front().Ground())));
        }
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
    std::optional<Drawing> _road, _hedge;
    std::vector<Construction> _constructions;
    std::vector<std::string> _faults;
};

// Every construction of every epoch and every great work, at each of its levels, is seen whole
// beside every other at each of its levels (no neighbour in front of its walls), inside the
// screen, below the top bar, off the road and in front of the hedge; the great works stand at the
// town's scale, the celebrations' fanfares hide no building, and the town grows from the road
// outward.
TEST(TownLayout, EveryConstructionIsSeenWholeOffTheRoadAtEveryStage)
{
    EXPECT_EQ(Lines(Town(StagedDataFolder()).Faults()), "");
}

// What the check finds in a small town: two 20 x 50 buildings, "e1_c1" at (70, 100) by a
// 10 pixel wide road at x 100 to 110, "e2_c1" placed by the case, and a 30 x 50 hedge at the
// bottom left corner (0, 200).
TEST(TownLayout, FindsHiddenBuildingsCrowdedWallsTheRoadCoveredAndATownThatGrowsInward)
{
    struct Case {
        const char* what;
        int left, top;     // of e2_c1
        std::string fault; // the lines found, empty when none
    };
    const Case cases[] = {
        {"further out, clear", 150, 100, ""},
        {"its foot behind the other's eaves by a row", 70, 149, ""},
        {"its foot behind the other's eaves by two rows", 70, 148,
         "e1_c1 (house) and e2_c1 (house) hide each other on 40 pixels, 4% of the smaller"},
        {"beside the other, before its wall", 51, 120,
         "e2_c1 (house) stands in front of the walls of e1_c1 (house) on 6 pixels"},
        {"in front of the other", 70, 110,
         "e1_c1 (house) and e2_c1 (house) hide each other on 800 pixels, 80% of the smaller"},
        {"on the road", 95, 100,
         "e2_c1 (house) covers the road on 500 pixels, 50% of it\n"
         "epoch 2 builds nearer the road (0.5) than the one before (24.5)"},
        {"nearer the road than the first epoch", 112, 100,
         "epoch 2 builds nearer the road (17.5) than the one before (24.5)"},
        {"off the screen", 1010, 100, "e2_c1 (house) stands off the screen at x 1010 to 1030"},
        {"under the top bar", 150, 20,
         "e2_c1 (house) stands under the top bar on 880 pixels, 88% of it"},
        {"behind the hedge", 10, 190,
         "e2_c1 (house) stands behind the hedge on 800 pixels, 80% of it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const scoped_temp_folder data;
        fs::create_directories(data / "Settings/Scenes/City");
        fs::create_directories(data / "Textures");
        std::ofstream(data / "Settings/graphics.xml") << R"(<ResourceScript>
            <Texture file="Textures/town.png"><Sprite alias="house" rect="0, 0, 20, 50"/>
              <Sprite alias="city_road" rect="20, 0, 10, 200"/>
              <Sprite alias="hedge" rect="0, 200, 30, 50"/></Texture></ResourceScript>)";
        std::ostringstream view;
        view
            << R"(<City><Background><Layer><Item type="sprite" alias="city_road" offset="100, 0"/>)"
            << R"(</Layer></Background><Constructions>)"
            << R"(<Construction id="e1_c1" left="70" top="100"><Layer><Item alias="house"/></Layer>)"
            << R"(<Layer type="highlight"><Item alias="house"/></Layer></Construction>)"
            << R"(<Construction id="e2_c1" left=")" << c.left << R"(" top=")" << c.top
            << R"("><Layer><Item alias="house"/></Layer></Construction></Constructions>)"
            << R"(<Foreground top="200"><Layer><Item alias="hedge"/></Layer></Foreground></City>)";
        std::ofstream(data / "Settings/Scenes/City/city_view.xml") << view.str();
        imaging::Image picture;
        picture.width = 30;
        picture.height = 250;
        picture.pixels.assign(30 * 250 * 4, 0);
        for (uint32_t y = 0; y < 250; ++y)
            for (uint32_t x = 0; x < 30; ++x)
                if (x >= 20 || y < 50 || y >= 200)
                    picture.pixels[(y * 30 + x) * 4 + 3] = 255;
        std::string error;
        ASSERT_TRUE(imaging::save_png(data / "Textures/town.png", picture, error)) << error;
        EXPECT_EQ(Lines(Town(data.path()).Faults()), c.fault.empty() ? "" : c.fault + "\n");
    }
}

} // namespace
