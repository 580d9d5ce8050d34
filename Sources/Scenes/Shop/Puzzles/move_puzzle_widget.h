#pragma once

#include "Scenes/Shop/Puzzles/puzzle_widget.h"

#include <map>
#include <utility>

namespace ovra {
class CTransformEffect;
}

// The swapping puzzle: the picture cut into a grid of tiles, each in a wrong cell under a mark.
// The player swaps two tiles by two clicks or by a press on one and a release over the other;
// they glide past each other on curved paths. A tile in its own cell trades its mark for the
// mark of a tile at home, and stays.
// When every tile is home the grating fades, emitters run along the inner grid lines and the
// tiles fade out under the solved picture.
class CMovePuzzleWidget : public APuzzleWidget {
public:
    // One cell: the part of the picture it shows now, its mark while that part is not its own
    // or the home mark once it is, and its bar of the grating.
    struct Tile {
        boost::shared_ptr<ovra::CSprite> picture;
        boost::shared_ptr<ovra::CSprite> wrong_place;
        boost::shared_ptr<ovra::CSprite> right_place;
        boost::shared_ptr<ovra::CSprite> border;
        int part = 0;

        void Update(float dt) const;
        void Render() const;
        void RenderBorder() const;
        void SetPosition(const ovra::core::point& at) const;
    };

    // Sprite aliases by grid size (columns, rows); the (0, 0) entry serves every other size.
    using SpriteSet = std::map<std::pair<int, int>, std::string>;

    CMovePuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener);
    ~CMovePuzzleWidget() override;

    void OnMouseLeave() override { _hover_visible = false; }
    void OnLeftDown() override;
    void OnLeftUp() override;
    void OnRightDown() override { _selected = -1; }
    void OnMouseMove(const ovra::core::point& position, const ovra::core::point& delta) override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const ovra::CXmlNode&) const override { return "move puzzle"; }

    const std::vector<Tile>& GetTiles() const { return _tiles; }
    int GetSelected() const { return _selected; }
    bool IsHoverVisible() const { return _hover_visible; }
    ovra::core::point GetCellCenter(int index) const;
    bool IsAssembled() const;

protected:
    bool Setup(const PuzzleDescription& description) override;
    bool IsBusy() override { return !_moving.empty(); }
    void OnSolved() override;
    bool IsFinishing() override;
    void AutoSolve() override;

private:
    int Columns() const { return _grid.x; }
    int Rows() const { return _grid.y; }
    // The index of the cell under the point, or -1 outside the grid.
    int PointToCell(int x, int y) const;
    int GetCellIndex(int column, int row) const { return column + row * Columns(); }
    ovra::core::ipoint GetCellOfIndex(int index) const;
    ovra::core::point GetMiddlePoint(const ovra::core::point& from,
                                     const ovra::core::point& to) const;
    void SwapTiles(int a, int b);
    // A clone of the movement template along a curved path from the tile's place to the point.
    boost::shared_ptr<ovra::CTransformEffect> MoveEffect(int tile, const ovra::core::point& to,
                                                         float duration_factor) const;
    void StartTileMove(int tile, const boost::shared_ptr<ovra::CTransformEffect>& effect);
    void EndMove();
    void RemoveGrating();
    void RefreshHover();
    // The tile's part is its own now: the wrong-place mark gives way to the home mark.
    void MarkHome(int index);
    bool IsRight(int index) const { return _tiles[index].part == index; }
    const std::string& FindSprite(const SpriteSet& set) const;
    boost::shared_ptr<ovra::CSprite> MakeCellSprite(const SpriteSet& set) const;
    static void ReadSpriteSet(const ovra::CXmlNode& node, const char* name, SpriteSet& set);

    float _grating_disappear_time = 0.0f;
    std::string _vertical_emitter;
    ovra::core::point _vertical_offset;
    std::string _horizontal_emitter;
    ovra::core::point _horizontal_offset;
    SpriteSet _wrong_place_sprites;
    SpriteSet _right_place_sprites;
    SpriteSet _border_sprites;
    SpriteSet _selected_sprites;
    SpriteSet _hover_sprites;
    boost::shared_ptr<ovra::CSprite> _selected_frame;
    boost::shared_ptr<ovra::CSprite> _hover_frame;
    ovra::core::point _move_offset;
    boost::shared_ptr<ovra::CTransformEffect> _move_effect;
    // For each moving tile its picture, then its mark (which follows the picture).
    std::vector<boost::shared_ptr<ovra::CSprite>> _moving;
    int _swap_first = -1;
    int _swap_second = -1;
    std::vector<Tile> _tiles;
    ovra::core::ipoint _grid; // columns, rows of the description in play
    float _cell_width = 0.0f;
    float _cell_height = 0.0f;
    int _selected = -1;
    bool _hover_visible = false;
};
