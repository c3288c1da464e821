#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Depends/Extension/SingleTon.h"

// The interface texts for the device's language, read from string files named name + "_" + code + "." +
// extension ("xml": a property-list-shaped XML document read with tinyxml2; anything else: a property list).
// A languages table (language code -> "false"/"0" or any other text) decides which device languages are
// used; a language set to false reads the English files. Main thread only.
class LocalizationHelp : public SingleTon<LocalizationHelp> {
public:
    // Reads the languages file name + "." + extension, then takes the device language through the table.
    void setup(std::string extension, std::string name);
    // Reads the named string files for the current language, in order, and keeps them for reloading.
    void loadFile(std::string extension, std::string name, std::vector<std::string> moreNames = {});
    // The text for the key; the key itself (with a log line) when no loaded file has it.
    std::string getString(std::string key);
    // Follows a change of the device language: when the new language is in the languages table, the strings
    // are read again from every loaded file for it.
    void checkLanguage();

    const std::string& getLanguageCode() const { return m_languageCode; }
    int getLanguageNumber() const { return m_languageNumber; }

private:
    using Table = std::unordered_map<std::string, std::string>;
    struct StringFile {
        std::string name, extension;
    };

    // The device language as the languages table allows it: number 0 (English) when the table sets it to false.
    void _applyLanguage(int deviceNumber, const std::string& deviceCode);
    void _setLanguageCode();
    // Adds the pairs of the file name + "." + extension to the table; keys it holds already keep their value.
    void _loadFile(std::string extension, std::string name, Table& table);
    void _loadStrings(const StringFile& file);

    std::vector<StringFile> m_files;
    Table m_strings;
    Table m_languages;
    std::string m_languageCode;
    int m_languageNumber = 0;
};
