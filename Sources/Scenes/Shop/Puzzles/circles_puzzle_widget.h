#pragma once

#include "Scenes/Shop/Puzzles/puzzle_widget.h"

// The rings puzzle: the picture is cut into concentric rings around one centre, each turned by
// a random multiple of the step angle. A click turns the ring under the cursor by one step,
// rings of an even index one way and of an odd index the other; the puzzle is solved when
// every ring stands at 0 at the same time.
class CCirclesPuzzleWidget : public APuzzleWidget {
public:
    // One ring. It turns while its sprite has an effect attached; the stored angle is where the
    // turn ends, kept in [0, 360).
    struct Ring {
        boost::shared_ptr<ovra::CSprite> sprite;
        float angle = 0.0f;
        bool locked = false;

        void SetAngle(float degrees);
        void Rotate(float delta, float time);
        bool IsTurning() const;
        void Update(float dt) const;
        void Render() const;
    };

    CCirclesPuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener);
    ~CCirclesPuzzleWidget() override;

    void OnLeftDown() override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const ovra::CXmlNode&) const override { return "circles puzzle"; }

    const std::vector<Ring>& GetRings() const { return _rings; }
    // The step in play: the description's, or the nearest sound one.
    float GetStepAngle() const { return _step; }

protected:
    bool Setup(const PuzzleDescription& description) override;
    bool IsBusy() override;
    void AutoSolve() override;

private:
    bool IsSolved() const;
    // The turn that a click gives ring `index`.
    float ClickTurn(size_t index) const;

    float _rotate_time = 0.3f;
    float _step = 30.0f;
    std::vector<Ring> _rings;
};
