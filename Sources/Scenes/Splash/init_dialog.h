#pragma once

#include "Scenes/Splash/faded_dialog.h"

#include <boost/shared_ptr.hpp>

class IGameInit;

namespace ovra {
class CGuiProgressBar;
}

// The loading screen: while fully shown it runs the application's start-up steps, as many a
// frame as fit in part of a frame (at least one), and moves its progress bar ("ID_PROGRESS",
// optional) to the last step run; after the last step it hides itself.
class CInitDialog : public CFadedDialog {
public:
    CInitDialog(const ovra::CXmlNode& node, IGameInit& game_init);

    void OnShow() override;
    bool UpdateAfterChildren(float dt) override;

private:
    IGameInit& _game_init;
    int _step = -1; // the last step run
    boost::shared_ptr<ovra::CGuiProgressBar> _progress;
};
