#include "particles/atlas.h"

#include "skyline.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>

namespace particles {

namespace {

using FrameKey = std::tuple<std::string, int, int>;

// Larger than any texture a device takes; the bound keeps page arithmetic inside int.
constexpr int max_page_side = 65536;

// One page while packing: free space plus the frames already stored in it.
class PageBuilder {
public:
    PageBuilder(int width, int height, int padding)
        : _skyline(width + padding, height + padding), _padding(padding)
    {
        _page.width = width;
        _page.height = height;
    }

    std::optional<Spot> place(const FrameDesc& frame)
    {
        const FrameKey key{frame.image, frame.width, frame.height};
        if (const auto found = _stored.find(key); found != _stored.end())
            return found->second;
        // The padding rides on the right and bottom of each frame; the area is grown by the
        // same amount so a frame may still touch the page's far edges.
        const auto spot = _skyline.insert(frame.width + _padding, frame.height + _padding);
        if (spot) {
            _stored.emplace(key, *spot);
            _page.images.push_back({frame.image, spot->x, spot->y, frame.width, frame.height});
        }
        return spot;
    }

    bool empty() const { return _page.images.empty(); }
    const AtlasPage& page() const { return _page; }

private:
    Skyline _skyline;
    int _padding;
    std::map<FrameKey, Spot> _stored;
    AtlasPage _page;
};

FramePlacement placement_of(int page, const Spot& spot, const FrameDesc& frame, int page_width, int page_height)
{
    const auto w = static_cast<float>(page_width), h = static_cast<float>(page_height);
    FramePlacement p;
    p.page = page;
    p.x = spot.x;
    p.y = spot.y;
    p.width = frame.width;
    p.height = frame.height;
    p.left = static_cast<float>(spot.x) / w;
    p.top = static_cast<float>(spot.y) / h;
    p.right = static_cast<float>(spot.x + frame.width) / w;
    p.bottom = static_cast<float>(spot.y + frame.height) / h;
    return p;
}

// Frame indices tallest first: shelves fill more evenly that way.
std::vector<std::size_t> tallest_first(const std::vector<FrameDesc>& frames)
{
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(frames[a].height, frames[a].width) > std::tie(frames[b].height, frames[b].width);
    });
    return order;
}

int tallest(const std::vector<FrameDesc>& frames)
{
    int height = 0;
    for (const FrameDesc& frame : frames)
        height = std::max(height, frame.height);
    return height;
}

class Packer {
public:
    Packer(std::span<const std::vector<FrameDesc>> groups, int width, int height, int padding)
        : _groups(groups), _width(width), _height(height), _padding(std::max(padding, 0))
    {
        _layout.groups.reserve(groups.size());
        for (const auto& group : groups)
            _layout.groups.emplace_back(group.size());
    }

    AtlasLayout run()
    {
        std::vector<std::size_t> order(_groups.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return tallest(_groups[a]) > tallest(_groups[b]); });
        for (std::size_t group : order)
            pack_group(group);
        for (const PageBuilder& page : _pages)
            _layout.pages.push_back(page.page());
        return std::move(_layout);
    }

private:
    void pack_group(std::size_t group)
    {
        // A frame larger than a page is left out on its own; the rest of its group still packs.
        const std::vector<FrameDesc>& frames = _groups[group];
        std::vector<std::size_t> order;
        for (std::size_t i : tallest_first(frames)) {
            if (fits_a_page(frames[i]))
                order.push_back(i);
            else
                _layout.unfit.push_back({group, i, frames[i]});
        }
        if (order.empty())
            return;
        for (std::size_t page = 0; page < _pages.size(); ++page)
            if (try_whole(group, order, page, _pages[page]))
                return;
        PageBuilder fresh(_width, _height, _padding);
        if (try_whole(group, order, _pages.size(), fresh)) {
            _pages.push_back(std::move(fresh));
            return;
        }
        pack_partly(group, order, fresh);
    }

    bool fits_a_page(const FrameDesc& frame) const
    {
        return _width <= max_page_side && _height <= max_page_side && frame.width > 0 && frame.height > 0 &&
               frame.width <= _width && frame.height <= _height;
    }

    // All the given frames of the group into this page, or none.
    bool try_whole(std::size_t group, const std::vector<std::size_t>& order, std::size_t page,
                   PageBuilder& builder)
    {
        const std::vector<FrameDesc>& frames = _groups[group];
        PageBuilder trial = builder;
        std::vector<FramePlacement> placed(frames.size());
        for (std::size_t i : order) {
            const auto spot = trial.place(frames[i]);
            if (!spot)
                return false;
            placed[i] = placement_of(static_cast<int>(page), *spot, frames[i], _width, _height);
        }
        builder = std::move(trial);
        _layout.groups[group] = std::move(placed);
        return true;
    }

    // A group too large for one page: as much of it as fits on a page of its own.
    void pack_partly(std::size_t group, const std::vector<std::size_t>& order, PageBuilder& fresh)
    {
        const std::vector<FrameDesc>& frames = _groups[group];
        const auto page = static_cast<int>(_pages.size());
        for (std::size_t i : order) {
            if (const auto spot = fresh.place(frames[i]))
                _layout.groups[group][i] = placement_of(page, *spot, frames[i], _width, _height);
            else
                _layout.unfit.push_back({group, i, frames[i]});
        }
        _pages.push_back(std::move(fresh));
    }

    std::span<const std::vector<FrameDesc>> _groups;
    int _width;
    int _height;
    int _padding;
    std::vector<PageBuilder> _pages;
    AtlasLayout _layout;
};

} // namespace

AtlasLayout pack_atlases(std::span<const std::vector<FrameDesc>> groups, int page_width, int page_height,
                         int padding)
{
    return Packer(groups, page_width, page_height, padding).run();
}

} // namespace particles
