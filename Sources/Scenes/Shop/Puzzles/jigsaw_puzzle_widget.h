#pragma once

#include "Scenes/Shop/Puzzles/puzzle_widget.h"

// The jigsaw: the picture is made of free pieces that the player drags with the left button. A
// piece dropped close enough to its place (and, when pieces may be turned, the right way up)
// snaps in, glides the rest of the way and plays its emitter. With rotation the pieces start
// turned by a random multiple of 90 degrees and a right-click turns one by 90. The description's
// picture, when it names one, is the place the pieces go: drawn under them with its hot spot on
// the assembled picture's origin, so that the player sees where each piece belongs. Every
// position here is a screen position; the widget's own rectangle only takes the mouse.
class CJigsawPuzzleWidget : public APuzzleWidget {
public:
    struct Piece {
        boost::shared_ptr<ovra::CSprite> sprite;
        ovra::core::point target; // where the sprite stands once the piece lies in place
        int item = -1;            // the description's entry
        bool placed = false;

        void SetPosition(const ovra::core::point& at) const;
        void PlaceAt(const ovra::core::point& at, float match_offset);
        // Snaps the piece into place when it lies within the match offset of it (and, with the
        // angle test, is not turned). Removes whatever effect it had.
        bool TryPlace(float match_offset, bool angle_test);
        bool HasEffect() const;
        void Update(float dt) const;
        void Render() const;
    };

    CJigsawPuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener);
    ~CJigsawPuzzleWidget() override;

    // A lost capture drops the held piece.
    void OnCaptureReleased() override { OnLeftUp(); }
    void OnLeftDown() override;
    void OnLeftUp() override;
    void OnRightDown() override;
    void OnMouseMove(const ovra::core::point&, const ovra::core::point&) override { DragHeldPiece(); }
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const ovra::CXmlNode&) const override { return "jigsaw puzzle"; }
    std::string GetDebugInfoExtra() const override;

    ovra::core::point GetSolvedEffectOffset() const override;
    std::string GetInfoPage() const override;

    const std::vector<Piece>& GetPieces() const { return _pieces; }
    bool IsHolding() const { return _held; }
    const ovra::core::rect& GetDragArea() const { return _drag_area; }
    const boost::shared_ptr<ovra::CSprite>& GetHighlight() const { return _highlight; }
    const boost::shared_ptr<ovra::CSprite>& GetPlace() const { return _place; }

protected:
    bool Setup(const PuzzleDescription& description) override;
    bool IsBusy() override { return _held; }
    void AutoSolve() override;

private:
    void DragHeldPiece();
    bool IsAssembled() const;
    // The topmost piece under the cursor, placed ones too when asked; -1 for none.
    int PieceUnderCursor(bool with_placed) const;
    void Turn(Piece& piece) const;

    ovra::core::point _dest_pos;
    ovra::core::rect _drag_area;
    bool _held = false;
    float _match_offset = 0.0f;
    float _move_to_place_speed = 0.0f;
    float _rotation_time = 0.0f;
    ovra::core::point _drag_offset;
    uint32_t _selected_color = 0;
    std::string _info_page_rotate;
    boost::shared_ptr<ovra::CSprite> _highlight;
    boost::shared_ptr<ovra::CSprite> _place; // empty when the description names no picture
    // Drawing and picking order: placed pieces first, in the order they were placed; the held
    // piece last.
    std::vector<Piece> _pieces;
};
