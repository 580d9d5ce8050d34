#include "Scenes/Splash/init_dialog.h"

#include "game_init.h"

#include "gui/controls/progress_bar.h"
#include "xml/xml_node.h"

#include <chrono>

namespace {

// The part of a frame at 60 a second that start-up steps may fill before the frame is drawn.
constexpr std::chrono::milliseconds steps_budget{12};

} // namespace

CInitDialog::CInitDialog(const ovra::CXmlNode& node, IGameInit& game_init)
    : CFadedDialog(node, true), _game_init(game_init),
      _progress(FindChild<ovra::CGuiProgressBar>("ID_PROGRESS"))
{
    _sound = node.GetString("sound");
    _fade_time = node.GetFloat("fade_time", 0.1f);
    if (_progress) {
        _progress->SetRange(0.0f, static_cast<float>(_game_init.GetStepCount() - 1));
        _progress->SetValue(0.0f, true);
    }
}

void CInitDialog::OnShow()
{
    CFadedDialog::OnShow();
    _step = -1;
}

bool CInitDialog::UpdateAfterChildren(float dt)
{
    CFadedDialog::UpdateAfterChildren(dt);
    if (GetShowState() != ovra::WIDGET_SHOWN)
        return true;
    if (_step + 1 >= _game_init.GetStepCount()) {
        Hide();
        return true;
    }
    // Steps run back to back while the frame has time left, so that short steps do not each
    // wait for a frame of their own; a long step still lets the bar be drawn after it.
    const auto frame_start = std::chrono::steady_clock::now();
    do {
        ++_step;
        _game_init.InitStep(_step);
    } while (_step + 1 < _game_init.GetStepCount() &&
             std::chrono::steady_clock::now() - frame_start < steps_budget);
    if (_progress)
        _progress->SetValue(static_cast<float>(_step), true);
    return true;
}
