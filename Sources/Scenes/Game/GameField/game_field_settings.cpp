#include "Scenes/Game/GameField/game_field_settings.h"

#include "Scenes/Game/GameField/avail_move_hint.h"
#include "Scenes/Game/GameField/bounce_effect.h"
#include "Scenes/Game/GameField/chips_field.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/GameField/tiles_field.h"

#include "xml/xml_node.h"

namespace {

GameFieldSettings field_settings;

} // namespace

const GameFieldSettings& GetGameFieldSettings() { return field_settings; }

void CGameField::LoadCommonSettings(const ovra::CXmlNode& common)
{
    CTilesField::ReadSettings(common);
    CChipsField::ReadChipsSettings(common);
    ReadBounceSettings(common);
    CAvailMoveHint::ReadSettings(common);
}
