#pragma once

#include "Scenes/UserEvents/user_event_depot.h"

#include "xml_text.h"

#include <string>

// A depot read from the <UserEvent> elements of the text.
inline CUserEventDepot LoadUserEvents(const std::string& rules)
{
    return CUserEventDepot(XmlElement("<UserEvents>" + rules + "</UserEvents>", "UserEvents"));
}
