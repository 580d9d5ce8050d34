#pragma once

#include <optional>
#include <string>

struct TrophySendData;

// The text of a submission, as the trophy service reads it:
//   <DATA><GAME id=".."/><USER login=".." pass=".." /><TROPHY param0=".." param3=".."/>...</DATA>
// Every value is escaped. Nothing when a piece outgrows what the service takes (8 KB).
// with_pass false writes an empty pass, for logs.
std::optional<std::string> BuildTrophyPayload(const TrophySendData& data, bool with_pass = true);

// The five XML special characters as entities.
std::string XmlEscape(const std::string& text);

// The service's transport encoding: line feeds and tabs as "\n" and "\t", every byte 0x20..0x7F
// through the service's substitution table. False for any other byte.
bool EncodeTrophyPayload(const std::string& payload, std::string& encoded);

// The service's digest of a password (its first 64 bytes): what is sent instead of it.
std::string ComputePasswordDigest(const std::string& password);
