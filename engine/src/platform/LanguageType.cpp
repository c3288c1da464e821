/*
 * Reduces a locale name to its lower-case language part and maps that code to a LanguageType, with
 * English as the fallback in both steps.
 */
#include "engine/platform/LanguageType.h"

#include <cctype>

namespace engine {

std::string languageCodeFromLocale(std::string_view locale)
{
    std::string code;
    for (char c : locale) {
        // Cuts at the first separator, so "pt_BR.UTF-8" gives "pt" and "zh-Hans" gives "zh".
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // tolower is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned char.
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" name the neutral locale and not a language, so "C.UTF-8" ends up as "en".
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

// Matches exactly and in lower case, the form languageCodeFromLocale returns; "EN" or "en_US"
// would be found only through the fallback.
LanguageType languageTypeFromCode(std::string_view code)
{
    struct Entry { std::string_view code; LanguageType type; };
    static const Entry kTable[] = {
        {"en", LanguageType::ENGLISH},    {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
        {"it", LanguageType::ITALIAN},    {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
        {"nl", LanguageType::DUTCH},      {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
        {"ja", LanguageType::JAPANESE},   {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
        {"ar", LanguageType::ARABIC},     {"nb", LanguageType::NORWEGIAN}, {"nn", LanguageType::NORWEGIAN},
        {"no", LanguageType::NORWEGIAN},  {"pl", LanguageType::POLISH},    {"tr", LanguageType::TURKISH},
        {"uk", LanguageType::UKRAINIAN},  {"ro", LanguageType::ROMANIAN},  {"bg", LanguageType::BULGARIAN},
    };
    for (const Entry& entry : kTable) {
        if (entry.code == code) return entry.type;
    }
    return LanguageType::ENGLISH;
}

} // namespace engine
