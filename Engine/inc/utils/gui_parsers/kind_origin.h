#pragma once

#include <string>

namespace ovra {

// Where a kind description was read from, for the crash report of broken data: the file and
// the kind's name. A reader handed no origin names the element's own "kind" or "id".
struct SGuiKindOrigin {
    std::string _file;
    std::string _kind;
};

} // namespace ovra
