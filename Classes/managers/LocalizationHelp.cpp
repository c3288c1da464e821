/*
 * Keeps two string tables: m_languages, which says which device languages may be used, and
 * m_strings, which holds the texts for the chosen one. Setup must come before loadFile, because it
 * sets the language code that goes into every string file's name. Both tables are filled through
 * _loadFile, and getString reads only m_strings. checkLanguage replays the remembered file list
 * after a language change.
 */
#include "managers/LocalizationHelp.h"

#include <tinyxml2.h>

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace {
// The device language's number and two-letter code; English without an application.
std::pair<int, std::string> deviceLanguage()
{
    engine::Application* app = engine::Application::getInstance();
    if (!app) return {0, "en"};
    return {static_cast<int>(app->getCurrentLanguage()), app->getCurrentLanguageCode()};
}

// The number is the position in the array: 1 gives "zh" and 14 gives "pl", while -1 or 15 falls
// back to "en".
const char* codeForNumber(int number)
{
    static const char* const kCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru",
                                         "ko", "ja", "hu", "pt", "ar", "nb", "pl"};
    if (number < 0 || number >= static_cast<int>(sizeof kCodes / sizeof kCodes[0])) return "en";
    return kCodes[number];
}

// Only the exact texts "0" and "false" count as false; an empty text or "False" counts as true.
bool isTrue(const std::string& text) { return text != "0" && text != "false"; }

void addIfAbsent(std::unordered_map<std::string, std::string>& table, std::string key, std::string value)
{
    // emplace leaves an existing entry alone, so the first file that defines a key wins.
    table.emplace(std::move(key), std::move(value));
}

const char* textOf(const tinyxml2::XMLElement* element)
{
    // GetText gives null for an element such as an empty one, and a std::string must not be built
    // from null.
    const char* text = element->GetText();
    return text ? text : "";
}
} // namespace

void LocalizationHelp::setup(std::string extension, std::string name)
{
    _loadFile(std::move(extension), std::move(name), m_languages);
    const auto [number, code] = deviceLanguage();
    _applyLanguage(number, code);
}

void LocalizationHelp::_applyLanguage(int deviceNumber, const std::string& deviceCode)
{
    const auto entry = m_languages.find(deviceCode);
    // Only an entry with a false text forces English. Device number 3 with "it" set to "false"
    // becomes 0 and "en"; with no "it" entry at all it stays 3 and "it".
    m_languageNumber = entry != m_languages.end() && !isTrue(entry->second) ? 0 : deviceNumber;
    _setLanguageCode();
}

void LocalizationHelp::_setLanguageCode() { m_languageCode = codeForNumber(m_languageNumber); }

void LocalizationHelp::loadFile(std::string extension, std::string name, std::vector<std::string> moreNames)
{
    moreNames.insert(moreNames.begin(), std::move(name));
    for (std::string& each : moreNames) {
        // The file is remembered before it is read, so one that is missing for this language is
        // still tried again after a language change.
        m_files.push_back({std::move(each), extension});
        _loadStrings(m_files.back());
    }
}

void LocalizationHelp::_loadStrings(const StringFile& file)
{
    // With the name "texts", the extension "xml" and the code "fr" this reads "texts_fr.xml".
    _loadFile(file.extension, file.name + "_" + m_languageCode, m_strings);
}

std::string LocalizationHelp::getString(std::string key)
{
    const auto found = m_strings.find(key);
    if (found != m_strings.end()) return found->second;
    engine::log("LocalizationHelp: %s has not be localized", key.c_str());
    return key;
}

void LocalizationHelp::checkLanguage()
{
    const auto [number, code] = deviceLanguage();
    if (number == m_languageNumber) return;
    // Stricter than setup: a language the table doesn't list leaves the present strings in place.
    if (m_languages.find(code) == m_languages.end()) return;
    _applyLanguage(number, code);
    // Needed before reloading, since keys already in the table would keep their old language's
    // text.
    m_strings.clear();
    for (const StringFile& file : m_files) _loadStrings(file);
}

void LocalizationHelp::_loadFile(std::string extension, std::string name, Table& table)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name + "." + extension);
    engine::log("=========%s", path.c_str());
    if (path.empty()) return;
    if (extension != "xml") {
        for (const auto& [key, value] : files->getValueMapFromFile(path)) addIfAbsent(table, key, value.asString());
        return;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        engine::logLevel(engine::LogLevel::Error, "LocalizationHelp: %s could not be read: %s", path.c_str(),
                         document.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* pairs = root ? root->FirstChildElement() : nullptr;
    const tinyxml2::XMLElement* key = pairs ? pairs->FirstChildElement() : nullptr;
    // Keys and values are alternating siblings, paired by position without looking at element
    // names. A last key with no value after it is dropped.
    while (key) {
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value) break;
        engine::log("%s,%s", key->Name(), textOf(key));
        engine::log("%s,%s", value->Name(), textOf(value));
        addIfAbsent(table, textOf(key), textOf(value));
        key = value->NextSiblingElement();
    }
}
