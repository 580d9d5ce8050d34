#pragma once

#include <boost/shared_ptr.hpp>

class CScreenFader;
namespace ovra {
class AWidget;
}

// The two faders of a full-screen scene: the dim one behind its modal dialogs and the black one
// between screens, with the levels the scene's steps take them to. The scene makes them when it
// loads and places them among its children itself, the dim one under its dialogs and the black
// one over everything.
class CSceneFaders {
public:
    CScreenFader& GetDimFader() const { return *_dim_fader; }
    CScreenFader& GetBlackFader() const { return *_black_fader; }

protected:
    static constexpr int clear_alpha = 0;
    // The dim fader's level behind a dialog, and the black fader's dark screen.
    static constexpr int dim_alpha = 135;
    static constexpr int black_alpha = 255;

    CSceneFaders() = default;
    ~CSceneFaders();
    CSceneFaders(const CSceneFaders&) = delete;
    CSceneFaders& operator=(const CSceneFaders&) = delete;

    // Both afresh and hidden: the dim one clear, the black one dark.
    void MakeFaders();
    void DimTo(int alpha);
    // The screen goes black from clear, or comes back from black.
    void ToBlack();
    void FromBlack();
    void BlackTo(int alpha);
    bool IsDimFading() const;
    // The dim fader lies just under the dialog, so that a dialog opened over another dims the
    // one below it too.
    void DimBelow(const ovra::AWidget& dialog);
    bool IsBlackFading() const;

    boost::shared_ptr<CScreenFader> _dim_fader;
    boost::shared_ptr<CScreenFader> _black_fader;
};
