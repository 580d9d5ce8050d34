#include "Scenes/Splash/init_dialog.h"

#include "game_init.h"

#include "gui/controls/progress_bar.h"
#include "xml/xml_node.h"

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
    ++_step;
    if (_step < _game_init.GetStepCount()) {
        _game_init.InitStep(_step);
        if (_progress)
            _progress->SetValue(static_cast<float>(_step), true);
    } else {
        Hide();
    }
    return true;
}
