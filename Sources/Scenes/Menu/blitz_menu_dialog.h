#pragma once

#include "Scenes/Common/value_slide.h"
#include "Scenes/Menu/blitz_score_text.h"

#include "core/timer.h"
#include "engine/observers.h"
#include "gui/widget/gui_dialog.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ovra {
class CGuiImage;
class CGuiLabel;
}

// The blitz menu: a button per difficulty whose label tells whether it starts a new run or
// continues the level in play, the current difficulty's blinking highlight, and per
// difficulty a hiscore page, with the player's running result among the stored ones, and the
// cup the player holds. The hiscore columns alternate between the win counts and the scores.
// A cup reached since the menu last showed it is upgraded with an effect once the dialog is
// fully shown.
class CBlitzDialog : public ovra::CGuiDialog, public ovra::AObserver {
public:
    enum Result { RESULT_BACK = 1, RESULT_PLAY_EASY = 4, RESULT_PLAY_NORMAL = 5, RESULT_PLAY_HARD = 6 };

    explicit CBlitzDialog(const ovra::CXmlNode& node);

    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override;

    // The play and continue labels and the highlight, after the player's runs changed.
    void UpdateDifficultyButtons();

    std::string FormatScore(int score) const { return _score_text.Format(score); }
    std::string GetScoreAbbr(int score) const { return _score_text.Abbreviation(score); }

private:
    struct FadingLabel {
        boost::shared_ptr<ovra::CGuiLabel> label;
        uint8_t outline_alpha;
    };
    using FadingLabels = std::vector<FadingLabel>;

    void ReadSettings(const ovra::CXmlNode& node);
    // Difficulty 0 fills all three and starts the columns' alternation afresh.
    void FillHiscores(int difficulty);
    void FillCup(int difficulty, int player_wins);
    void UpdateCrossfade();
    void StartCupEffects();
    static void SetLabelsAlpha(const FadingLabels& labels, int alpha);
    static void AddFadingLabel(FadingLabels& labels, const boost::shared_ptr<ovra::CGuiLabel>& label);

    BlitzScoreText _score_text;
    FadingLabels _score_labels;
    FadingLabels _level_labels;
    uint32_t _score_appear_period = 10000;
    ovra::core::timer<ovra::core::loop_clock> _fade_timer;
    uint32_t _score_appear_time = 1000;
    int _fade_phase = 0;
    uint32_t _cup_appear_delay = 0;
    std::string _cup_appear_sound;
    std::string _pending_cup;
    ovra::core::timer<ovra::core::loop_clock> _cup_timer;
    bool _is_cup_pending = false;
    boost::shared_ptr<ovra::CGuiImage> _highlight;
    CValueSlide _highlight_slide;
};
