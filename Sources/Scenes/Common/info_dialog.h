#pragma once

#include "gui/widget/gui_dialog_ex.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {
class CGuiPageControl;
}

// A paged information box shown beside a point (the construction or the trophy under the
// cursor); a click with any button but the left one closes it. Read from its description: the
// attribute "offset" ("x, y") added to the point it is shown at, and the optional page control
// "ID_PAGES".
class CInfoDialog : public ovra::CGuiDialogEx {
public:
    explicit CInfoDialog(const ovra::CXmlNode& node);

    // Turns to the page "<name>_<index>" when there is one, else to the page "<name>"; with
    // index -1 only "<name>" is looked for. Without either the page stays. Empty without a page
    // control.
    boost::shared_ptr<ovra::CGuiPageControl> SelectPage(const std::string& name, int index);
    // Opens on the page, its corner at the point plus the offset.
    void ShowAt(const std::string& name, float x, float y, int index);
    // Opens on the page where it stands.
    void Show(const std::string& name, int index);
    using ovra::AWidget::Show;

    void OnControlButtonUp(ovra::CGuiControl* control, int32_t button) override;

private:
    ovra::core::point _offset;
    boost::shared_ptr<ovra::CGuiPageControl> _pages;
};

// Closes the dialog with its closing transition.
void HideGuiDialog(ovra::CGuiDialogEx& dialog);
