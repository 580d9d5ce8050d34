// The ways from the main menu into the adventure, tourney, blitz and extras, and back; the mode
// dialogs, built when their mode is opened and dropped on the way back.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/Menu/blitz_menu_dialog.h"
#include "Scenes/Menu/blitz_small_dialogs.h"
#include "Scenes/Menu/extras_dialogs.h"
#include "Scenes/Menu/menu_scene_dialogs.h"
#include "Scenes/Menu/tourney_menu_dialog.h"
#include "Scenes/Menu/tourney_start_level_dialog.h"

#include "xml/xml_file.h"

namespace {

const char* const tourney_file = "Settings/Scenes/Menu/menu_tourney_gui.xml";
const char* const blitz_file = "Settings/Scenes/Menu/menu_blitz_gui.xml";
const char* const extras_file = "Settings/Scenes/Menu/menu_extras_gui.xml";

} // namespace

void CMenuScene::StepAdventure() { EndIn(MAIN_MENU); }

void CMenuScene::StepPlayAdventure() { FinishWith(MENU_RESULT_GAME); }

void CMenuScene::StepCloseEpochSelector() { EndIn(MAIN_MENU); }

void CMenuScene::StepShowTourney() { EndIn(MAIN_MENU); }

void CMenuScene::StepShowBlitz() { EndIn(MAIN_MENU); }

void CMenuScene::StepCloseTourney() { EndIn(MAIN_MENU); }

void CMenuScene::StepCloseBlitz() { EndIn(MAIN_MENU); }

void CMenuScene::StepPlayTourney() { EndIn(TOURNEY); }

void CMenuScene::StepPlayBlitz() { EndIn(BLITZ); }

void CMenuScene::StepShowExtras() { EndIn(MAIN_MENU); }

void CMenuScene::StepCloseExtras() { EndIn(MAIN_MENU); }

void CMenuScene::StepShowDevDiary() { EndIn(EXTRAS); }

void CMenuScene::StepShowTipsAndTricks() { EndIn(EXTRAS); }

void CMenuScene::StepPlayExtras() { EndIn(EXTRAS); }

void CMenuScene::StepReturnToTourney() { EndIn(TOURNEY); }

void CMenuScene::StepReturnToBlitz() { EndIn(BLITZ); }

void CMenuScene::StepReturnToExtras() { EndIn(EXTRAS); }

void CMenuScene::LoadTourneyDialogs()
{
    if (_tourney_start_level_dialog)
        return;
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(tourney_file, false));
    const ovra::CXmlNode dialogs = file->SelectNode("TourneyDialogs");
    _tourney_dialog = BuildDialog<CTourneyDialog>(dialogs, "TourneyDialog");
    _tourney_start_level_dialog =
        BuildDialog<CTourneyStartLevelDialog>(dialogs, "TourneyStartLevelDialog");
}

void CMenuScene::LoadBlitzDialogs()
{
    if (_blitz_start_dialog)
        return;
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(blitz_file, false));
    const ovra::CXmlNode dialogs = file->SelectNode("BlitzDialogs");
    _blitz_dialog = BuildDialog<CBlitzDialog>(dialogs, "BlitzDialog");
    _blitz_help_dialog = BuildDialog<CBlitzHelpDialog>(dialogs, "BlitzHelpDialog");
    _blitz_continue_dialog = BuildDialog<CBlitzContinueDialog>(dialogs, "BlitzContinueDialog");
    _blitz_start_dialog = BuildDialog<CBlitzStartDialog>(dialogs, "BlitzStartDialog");
}

void CMenuScene::LoadExtrasDialogs()
{
    if (_extras_loaded)
        return;
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(extras_file, false));
    const ovra::CXmlNode dialogs = file->SelectNode("ExtrasDialogs");
    _extras_dialog = BuildDialog<CExtrasDialog>(dialogs, "ExtrasDialog");
    _extras_play_denied_dialog = BuildDialog<CExtrasPlayDeniedDialog>(dialogs, "ExtrasPlayDeniedDialog");
    _extras_tips_dialog = BuildDialog<CExtrasPagesDialog>(dialogs, "ExtrasTipsTricksDialog");
    _extras_diary_dialog = BuildDialog<CExtrasPagesDialog>(dialogs, "ExtrasDevDiaryDialog");
    _extras_loaded = true;
}

void CMenuScene::DropTourneyDialogs()
{
    if (!_tourney_start_level_dialog)
        return;
    Drop(_tourney_start_level_dialog);
    Drop(_tourney_dialog);
}

void CMenuScene::DropBlitzDialogs()
{
    if (!_blitz_start_dialog)
        return;
    Drop(_blitz_start_dialog);
    Drop(_blitz_continue_dialog);
    Drop(_blitz_help_dialog);
    Drop(_blitz_dialog);
}

void CMenuScene::DropExtrasDialogs()
{
    Drop(_extras_dialog);
    Drop(_extras_play_denied_dialog);
    Drop(_extras_tips_dialog);
    Drop(_extras_diary_dialog);
    _extras_loaded = false;
}
