#pragma once

#include "gui/widget/gui_dialog.h"

#include <boost/shared_ptr.hpp>

class CScreenFader;

// A dialog that opens out of black and closes into black through a full-screen fader of its
// own, drawn over its controls, instead of transformations. A fade takes a little over a second.
class CTopFadeDialog : public ovra::CGuiDialog {
public:
    explicit CTopFadeDialog(const ovra::CXmlNode& node);
    ~CTopFadeDialog() override;

    bool BeginShowTransition() override;
    bool BeginHideTransition() override;
    bool Update(float dt) override;

private:
    boost::shared_ptr<CScreenFader> _fader;
};
