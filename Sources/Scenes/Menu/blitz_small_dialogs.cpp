#include "Scenes/Menu/blitz_small_dialogs.h"

#include "Scenes/Menu/blitz_difficulty_names.h"
#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/page_control.h"

CBlitzHelpDialog::CBlitzHelpDialog(const ovra::CXmlNode& node)
    : CClickResultDialog(node, {{"ID_PLAY", RESULT_PLAY}, {"ID_BACK", RESULT_BACK}})
{
}

void CBlitzHelpDialog::OnShow()
{
    CClickResultDialog::OnShow();
    const auto help = FindChild<ovra::CGuiPageControl>("ID_HELP");
    const int difficulty = user_holder.Get()->_blz_difficulty;
    if (help && IsBlitzDifficulty(difficulty))
        help->SetPageByName(BlitzPageName(difficulty));
}

CBlitzContinueDialog::CBlitzContinueDialog(const ovra::CXmlNode& node)
    : CClickResultDialog(node, {{"ID_CONTINUE", RESULT_CONTINUE},
                                {"ID_BACK", RESULT_BACK},
                                {"ID_REPLAY", RESULT_REPLAY}})
{
}

CBlitzStartDialog::CBlitzStartDialog(const ovra::CXmlNode& node)
    : CClickResultDialog(node, {{"ID_BACK", RESULT_BACK},
                                {"ID_SAVEPOINT", RESULT_SAVEPOINT},
                                {"ID_REPLAY", RESULT_REPLAY}})
{
}
