/*
 * Templates that let the menu's steps build dialogs from named nodes of one XML description and
 * later take them down. Each built dialog is attached to the scene before it is handed back.
 */
#pragma once

// The menu's way to build and drop its dialogs, for the files of its steps.

#include "Scenes/Menu/menu_scene.h"

#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

template <class Dialog>
boost::shared_ptr<Dialog> CMenuScene::BuildDialog(const ovra::CXmlNode& dialogs, const char* name)
{
    auto dialog = boost::make_shared<Dialog>(dialogs.SelectNode(name));
    Attach(dialog);
    return dialog;
}

// Each pair holds the member to fill and the node name to read; the fold builds them left to
// right.
template <class... Dialogs>
void CMenuScene::BuildDialogs(const ovra::CXmlNode& dialogs,
                              std::pair<boost::shared_ptr<Dialogs>*, const char*>... slots)
{
    ((*slots.first = BuildDialog<Dialogs>(dialogs, slots.second)), ...);
}

template <class... Dialogs>
void CMenuScene::Drop(boost::shared_ptr<Dialogs>&... dialogs)
{
    const auto drop = [](auto& dialog) {
        // Null members are skipped, so a dialog that was never built or was already dropped can be
        // passed again.
        if (!dialog)
            return;
        dialog->RemoveFromParent();
        dialog.reset();
    };
    (drop(dialogs), ...);
}
