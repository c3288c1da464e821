#pragma once

#include <string>
#include <string_view>

namespace engine {

// Device languages, numbered as the platform reports them; any language not listed reads as ENGLISH.
enum class LanguageType {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
};

// The language part of a locale name, lower case: "de_DE.UTF-8" -> "de", "pt-BR" -> "pt"; "en" for "", "C"
// and "POSIX".
std::string languageCodeFromLocale(std::string_view locale);

// The language of a two-letter code ("nb", "nn" and "no" are NORWEGIAN); ENGLISH for codes not listed.
LanguageType languageTypeFromCode(std::string_view code);

} // namespace engine
