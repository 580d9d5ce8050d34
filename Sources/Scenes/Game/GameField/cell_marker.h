#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ovra {
class CSprite;
}

class CLevelDepot;

// A sprite the field shows over cells: the selected chip, the cell under the mouse, the cells a
// selected bonus would strike. It marks one main cell and any number of extra cells; showing it
// at another main cell drops the extra cells and plays its animation from the start.
class CellMarker {
public:
    // An empty alias makes a marker that is never drawn.
    explicit CellMarker(const std::string& sprite_alias);
    ~CellMarker();
    CellMarker(const CellMarker&) = delete;
    CellMarker& operator=(const CellMarker&) = delete;

    void Show(int cell);
    void Hide();
    // -1 while hidden.
    int GetCell() const { return _cell; }
    bool IsShown() const { return _cell != -1; }
    void SetExtraCells(const std::vector<int>& cells) { _extra_cells = cells; }
    const std::vector<int>& GetExtraCells() const { return _extra_cells; }

    void Update(float dt);
    void Render(const CLevelDepot& level);

private:
    boost::shared_ptr<ovra::CSprite> _sprite;
    int _cell = -1;
    std::vector<int> _extra_cells;
};
