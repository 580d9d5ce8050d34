/*
 * Reads and writes the hiscores XML through CSaveFile, which is given a size cap and an XML-text
 * check. Load parses what CSaveFile hands over; when nothing usable comes back it falls back to
 * the bundled default. ReadDocument first empties every table and then fills them from the
 * document. Default files alone get sorting and alias localisation. WriteDocument writes every
 * table back out, and Save clears _dirty only after the file was written.
 */
#include "User/hiscores.h"

#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "depot_providers.h"
#include "xml_document_text.h"

#include "core/accessors.h"
#include "core/ref_ptr.h"
#include "engine/locale.h"
#include "kernel/log.h"
#include "kernel/log_warning.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <exception>

// "hiscores.xml": reading it (or its backup, or the default copy) and writing it.

namespace {

constexpr const char* default_path = "Settings/hiscores.xml";

// Three blitz tables of 500 runs, a time per adventure level and a tourney table per level take
// a few hundred kilobytes at most; a longer file is no table of ours, and is kept aside unread
// rather than parsed into gigabytes.
constexpr size_t hiscores_max_bytes = 1024 * 1024;

// An entry's player; nothing (with a warning) when its "uuid" is missing or not a uuid, and
// then the entry is left out.
bool read_player(const ovra::CXmlNode& node, boost::uuids::uuid& uuid, std::string& name)
{
    // The name is kept even when the uuid turns out to be bad, so the warning can name the entry.
    name = node.GetString("name");
    const std::string text = node.GetString("uuid");
    try {
        // The string generator throws on malformed text; the catch below turns that into a skipped
        // entry.
        uuid = boost::uuids::string_generator()(text);
        return true;
    } catch (const std::exception& failure) {
        ovra::kernel::log_warning("Hiscores: entry \"%s\" left out - bad uuid \"%s\" (%s)",
                                  name.c_str(), text.c_str(), failure.what());
        return false;
    }
}

void sort_tourney(CHiscores::AdventureTable& table)
{
    // A stable sort keeps file order among equal times; only default tables are sorted.
    std::stable_sort(table.begin(), table.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

void sort_blitz(CHiscores::BlitzTable& table)
{
    // The same ranking as RanksHigher in hiscores.cpp. Blitz insertion assumes tables in this
    // order, so the two must stay in step.
    std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) {
        return a.n_wins != b.n_wins ? a.n_wins > b.n_wins : a.score > b.score;
    });
}

// A default file may name its players by string alias.
void localize(std::string& name)
{
    // Without a locale the names stay as written.
    if (name.empty() || !ovra::engine::locale.IsValid())
        return;
    const std::string& text = ovra::engine::locale->GetText(name);
    // An alias with no text keeps its alias as the name.
    if (!text.empty())
        name = text;
}

} // namespace

CHiscores::CHiscores(std::string path, DataFilter save_filter, DataFilter load_filter)
    : _file(std::move(path), save_filter, load_filter, LooksLikeXmlText, hiscores_max_bytes)
{
    Load();
}

void CHiscores::Load()
{
    // The callback parses the plain bytes. FAILED reports text that does not parse or that has no
    // Hiscores element.
    const CSaveFile::ELoaded loaded = _file.Load([this](const std::vector<char>& plain) {
        const std::string text(plain.begin(), plain.end());
        const ovra::core::ref_ptr<ovra::CXmlFile> document = new ovra::CXmlFile();
        // "//Hiscores" finds the element at any depth in the document.
        if (!document->SetText(text.c_str()) ||
            !ReadDocument(document->SelectNode("//Hiscores"), false)) {
            if (ovra::kernel::log.IsValid())
                ovra::kernel::log->Info(__LINE__, __FILE__, "Hiscores: can not open \"%s\"",
                                        _file.GetPath().c_str());
            return CSaveFile::ERead::FAILED;
        }
        return CSaveFile::ERead::WHOLE;
    });
    // A link to a missing file is shown the default tables, which are never saved over it.
    if (loaded == CSaveFile::ELoaded::NOTHING_SAVED || loaded == CSaveFile::ELoaded::NONE ||
        loaded == CSaveFile::ELoaded::LINK_MISSING)
        LoadDefault();
    else if (loaded == CSaveFile::ELoaded::KEPT_COPY)
        _dirty = true; // what a kept copy brought back gets a file of its own again
}

void CHiscores::LoadDefault()
{
    const ovra::core::ref_ptr<ovra::CXmlFile> document = new ovra::CXmlFile();
    if (!document->Load(default_path) && ovra::kernel::log.IsValid())
        ovra::kernel::log->Info(__LINE__, __FILE__, "Hiscores: can not open \"%s\"", default_path);
    // A default that does not read leaves the tables empty, with the default tourney tables.
    if (!ReadDocument(document->SelectNode("//Hiscores"), true))
        ReadDocument(ovra::CXmlNode(), true);
    _dirty = true;
}

bool CHiscores::ReadDocument(const ovra::CXmlNode& hiscores, bool is_default)
{
    // Only a default read accepts a missing element, and it then resets every table to empty.
    if (!hiscores.IsValid() && !is_default)
        return false;
    const CGameCommonDepot* common = common_depot_holder.Get();
    // The adventure table is sized from the common depot's level count, clamped at zero. The i-th
    // Level element fills slot i, and elements beyond the count are ignored.
    _adventure.assign(static_cast<size_t>(std::max(common ? common->_n_total_levels : 0, 0)),
                      AdventureEntry{});
    _tourney.clear();
    _blitz.clear();

    const ovra::CXmlNodeList adventure = hiscores.SelectNodes("Adventure/Level");
    for (unsigned i = 0; i < adventure.GetCount() && i < _adventure.size(); ++i) {
        const ovra::CXmlNode level = adventure.GetItem(i);
        AdventureEntry entry;
        if (!read_player(level, entry.uuid, entry.name))
            continue;
        entry.time = level.GetFloat("time", 0.0f);
        _adventure[i] = entry;
    }

    const ovra::CXmlNode tourney = hiscores.SelectNode("Tourney");
    if (tourney.IsValid()) {
        const ovra::CXmlNodeList levels = tourney.SelectNodes("Level");
        for (unsigned i = 0; i < levels.GetCount(); ++i) {
            const ovra::CXmlNode level = levels.GetItem(i);
            // A missing id reads as 0, and repeated ids append to the same table.
            AdventureTable& table = _tourney[level.GetInt("id", 0)];
            const ovra::CXmlNodeList users = level.SelectNodes("User");
            for (unsigned u = 0; u < users.GetCount(); ++u) {
                AdventureEntry entry;
                if (!read_player(users.GetItem(u), entry.uuid, entry.name))
                    continue;
                entry.time = users.GetItem(u).GetFloat("time", 0.0f);
                table.push_back(entry);
            }
            // Saved tables are taken in the order they were written.
            if (is_default)
                sort_tourney(table);
        }
    } else if (CGameTourneyDepot* depot = tourney_depot_holder.Get()) {
        depot->MakeDefaultHiscores(*this);
    }

    const ovra::CXmlNodeList difficulties = hiscores.SelectNodes("Blitz/Difficulty");
    for (unsigned i = 0; i < difficulties.GetCount(); ++i) {
        const ovra::CXmlNode difficulty = difficulties.GetItem(i);
        BlitzTable& table = _blitz[difficulty.GetInt("id", 0)];
        const ovra::CXmlNodeList users = difficulty.SelectNodes("User");
        for (unsigned u = 0; u < users.GetCount(); ++u) {
            const ovra::CXmlNode user = users.GetItem(u);
            BlitzEntry entry;
            if (!read_player(user, entry.uuid, entry.name))
                continue;
            entry.n_wins = static_cast<unsigned>(user.GetInt("n_wins", 0));
            entry.score = user.GetInt("score", 0);
            table.push_back(entry);
        }
        if (is_default)
            sort_blitz(table);
    }

    // Only default files name players by alias, so only their names are localised.
    if (is_default) {
        for (AdventureEntry& entry : _adventure)
            localize(entry.name);
        for (auto& [id, table] : _tourney)
            for (AdventureEntry& entry : table)
                localize(entry.name);
        for (auto& [id, table] : _blitz)
            for (BlitzEntry& entry : table)
                localize(entry.name);
    }
    return true;
}

std::vector<char> CHiscores::WriteDocument() const
{
    const ovra::core::ref_ptr<ovra::CXmlFile> document = new ovra::CXmlFile();
    ovra::CXmlNode root = document->CreateRoot("Hiscores");
    // Generic over both entry types, since adventure and blitz entries both have a name.
    const auto write_entry = [&](ovra::CXmlNode parent, const char* name, const auto& entry) {
        ovra::CXmlNode node = document->AppendNode(parent, name);
        node.SetString("name", entry.name);
        return node;
    };
    ovra::CXmlNode adventure = document->AppendNode(root, "Adventure");
    // Every level is written, empty slots too, so that each keeps its place.
    for (const AdventureEntry& entry : _adventure) {
        ovra::CXmlNode level = write_entry(adventure, "Level", entry);
        level.SetFloat("time", entry.time);
        level.SetString("uuid", boost::uuids::to_string(entry.uuid));
    }
    ovra::CXmlNode tourney = document->AppendNode(root, "Tourney");
    for (const auto& [id, table] : _tourney) {
        ovra::CXmlNode level = document->AppendNode(tourney, "Level");
        level.SetInt("id", id);
        for (const AdventureEntry& entry : table) {
            ovra::CXmlNode user = write_entry(level, "User", entry);
            user.SetFloat("time", entry.time);
            user.SetString("uuid", boost::uuids::to_string(entry.uuid));
        }
    }
    ovra::CXmlNode blitz = document->AppendNode(root, "Blitz");
    for (const auto& [id, table] : _blitz) {
        ovra::CXmlNode difficulty = document->AppendNode(blitz, "Difficulty");
        difficulty.SetInt("id", id);
        for (const BlitzEntry& entry : table) {
            ovra::CXmlNode user = write_entry(difficulty, "User", entry);
            user.SetInt("score", entry.score);
            user.SetInt("n_wins", static_cast<int>(entry.n_wins));
            user.SetString("uuid", boost::uuids::to_string(entry.uuid));
        }
    }
    // The document text is returned as bytes for CSaveFile.
    const std::string text = XmlDocumentText(*document);
    return {text.begin(), text.end()};
}

bool CHiscores::Save()
{
    try {
        // Writing or saving may throw. Any std::exception counts as a failure: it is logged, and
        // _dirty stays set so a later SaveIfChanged tries again.
        if (_file.Save(WriteDocument())) {
            _dirty = false;
            return true;
        }
    } catch (const std::exception&) {
    }
    if (ovra::kernel::log.IsValid())
        ovra::kernel::log->Info(__LINE__, __FILE__, "Hiscores: can not save \"%s\"",
                                _file.GetPath().c_str());
    return false;
}
