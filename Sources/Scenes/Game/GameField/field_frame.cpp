/*
 * Sorts each cell of the field's bounding grid into what the frame picture draws there.
 * FrameBuilder runs three steps in order. First, inactive cells joined into areas that touch the
 * grid's edge become outside. Then the outline's left, right and top border cells are marked.
 * Last, a flood fill from just inside that ring turns outside cells back into background. The ring
 * must be marked after the outside step, which would otherwise overwrite inactive ring cells, and
 * before the fill, which stops at it.
 */
#include "Scenes/Game/GameField/field_frame.h"

#include <numeric>

namespace {

// Connected areas of inactive cells, joined through upper and left neighbours.
class Areas {
public:
    // Every cell starts as an area of its own.
    explicit Areas(size_t count) : _parent(count) { std::iota(_parent.begin(), _parent.end(), 0); }

    int Root(int cell)
    {
        // Each step links the cell to its grandparent, which shortens later searches; with parents
        // 0, 0, 1, Root(2) sets parent[2] to 0 and returns 0.
        while (_parent[static_cast<size_t>(cell)] != cell)
            cell = _parent[static_cast<size_t>(cell)] =
                _parent[static_cast<size_t>(_parent[static_cast<size_t>(cell)])];
        return cell;
    }
    // Puts a's whole area under b's root.
    void Join(int a, int b) { _parent[static_cast<size_t>(Root(a))] = Root(b); }

private:
    std::vector<int> _parent;
};

class FrameBuilder {
public:
    // Every cell starts as background. The outline and the tile test are held by reference, so the
    // builder must not outlive its arguments, as it does not inside ClassifyFrameCells.
    FrameBuilder(int width, int height, const FieldOutline& outline,
                 const std::function<bool(int)>& is_tile, const std::function<bool(int)>& is_active)
        : _width(width), _height(height), _outline(outline), _is_tile(is_tile),
          _classes(static_cast<size_t>(width * height), FRAME_BACKGROUND)
    {
        MarkOutside(is_active);
        MarkRing();
        FillInside();
    }

    // Moves the classes out, so they can be taken only once.
    std::vector<FrameCellClass> Take() { return std::move(_classes); }

private:
    bool Inside(int column, int row) const
    {
        return column >= 0 && column < _width && row >= 0 && row < _height;
    }
    FrameCellClass& At(int column, int row)
    {
        return _classes[static_cast<size_t>(column + row * _width)];
    }

    void MarkOutside(const std::function<bool(int)>& is_active)
    {
        Areas areas(_classes.size());
        const auto inactive = [&](int column, int row) {
            return Inside(column, row) && !is_active(column + row * _width);
        };
        for (int row = 0; row < _height; ++row)
            for (int column = 0; column < _width; ++column) {
                if (!inactive(column, row))
                    continue;
                const int cell = column + row * _width;
                // Joining only to the upper and left neighbours still links every pair of touching
                // inactive cells, because the scan reaches the lower or right cell of each pair.
                if (inactive(column, row - 1))
                    areas.Join(cell, cell - _width);
                if (inactive(column - 1, row))
                    areas.Join(cell, cell - 1);
            }
        std::vector<bool> open(_classes.size(), false);
        // An area is open when any of its cells lies on the grid's border.
        for (int row = 0; row < _height; ++row)
            for (int column = 0; column < _width; ++column)
                if (inactive(column, row) && (column == 0 || row == 0 || column == _width - 1 ||
                                              row == _height - 1))
                    open[static_cast<size_t>(areas.Root(column + row * _width))] = true;
        // Active cells and enclosed inactive areas keep the background class.
        for (int cell = 0; cell < _width * _height; ++cell)
            if (!is_active(cell) && open[static_cast<size_t>(areas.Root(cell))])
                _classes[static_cast<size_t>(cell)] = FRAME_OUTSIDE;
    }

    // The left and right columns from the lowest row where they meet a tile up, and the top.
    void MarkRing()
    {
        const int left = _outline.min_column;
        const int right = _outline.max_column;
        const int top = _outline.first_row;
        bool left_met = false;
        bool right_met = false;
        // Rows are scanned upwards from last_row to just below first_row. A side cell is marked
        // only when a tile lies in that column in some row below it, so the row where the tile is
        // met is not itself marked.
        for (int row = _outline.last_row; row > top; --row) {
            if (left_met && Inside(left, row))
                At(left, row) = FRAME_LEFT;
            if (right_met && Inside(right, row))
                At(right, row) = FRAME_RIGHT;
            left_met = left_met || (Inside(left, row) && _is_tile(left + row * _width));
            right_met = right_met || (Inside(right, row) && _is_tile(right + row * _width));
        }
        // Every top row cell from left to right becomes a top border, and the two ends become
        // corners.
        for (int column = left; column <= right; ++column)
            if (Inside(column, top))
                At(column, top) = column == left    ? FRAME_TOP_LEFT
                                  : column == right ? FRAME_TOP_RIGHT
                                                    : FRAME_TOP;
    }

    void FillInside()
    {
        std::vector<std::pair<int, int>> pending;
        // Seeds are placed one cell inside each left and right border cell, and along the row
        // below the top.
        for (int row = _outline.first_row; row <= _outline.last_row; ++row) {
            if (Inside(_outline.min_column, row) && At(_outline.min_column, row) == FRAME_LEFT)
                pending.emplace_back(_outline.min_column + 1, row);
            if (Inside(_outline.max_column, row) && At(_outline.max_column, row) == FRAME_RIGHT)
                pending.emplace_back(_outline.max_column - 1, row);
        }
        for (int column = _outline.min_column + 1; column < _outline.max_column; ++column)
            pending.emplace_back(column, _outline.first_row + 1);
        while (!pending.empty()) {
            const auto [column, row] = pending.back();
            pending.pop_back();
            // Only outside cells change, so the fill stops at the ring, at active cells and at
            // background, and fills each cell once.
            if (!Inside(column, row) || At(column, row) != FRAME_OUTSIDE)
                continue;
            At(column, row) = FRAME_BACKGROUND;
            // An explicit stack is used instead of recursion; neighbours beyond the grid are
            // dropped when they are popped.
            pending.insert(pending.end(), {{column + 1, row}, {column - 1, row}, {column, row + 1},
                                           {column, row - 1}});
        }
    }

    int _width;
    int _height;
    const FieldOutline& _outline;
    const std::function<bool(int)>& _is_tile;
    std::vector<FrameCellClass> _classes;
};

} // namespace

std::vector<FrameCellClass> ClassifyFrameCells(int width, int height, const FieldOutline& outline,
                                               const std::function<bool(int)>& is_tile,
                                               const std::function<bool(int)>& is_active)
{
    // A grid with no cells gives no classes.
    if (width <= 0 || height <= 0)
        return {};
    return FrameBuilder(width, height, outline, is_tile, is_active).Take();
}
