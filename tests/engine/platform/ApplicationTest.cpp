/*
 * Tests the Application singleton, its URL record and language lookup, and the context attributes
 * kept by GLView. The instance pointer, the LANG variable and the attributes are shared by the
 * whole process, so applications live in short scopes, LANG is put back by ScopedLang, and the
 * attributes are saved first and restored at the end. A test that skipped this could change the
 * result of a later one in the same run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"

using engine::Application;
using engine::LanguageType;

namespace {

struct TestApp : Application {
    bool applicationDidFinishLaunching() override { return true; }
};

// Sets LANG for the scope and puts the old value back.
class ScopedLang {
public:
    explicit ScopedLang(const char* value)
    {
        // The text is copied before setenv runs, since the pointer from getenv may stop being
        // valid once the variable changes.
        if (const char* old = std::getenv("LANG")) _old = old;
        if (value) ::setenv("LANG", value, 1);
        else ::unsetenv("LANG");
    }
    ~ScopedLang()
    {
        if (_old) ::setenv("LANG", _old->c_str(), 1);
        else ::unsetenv("LANG");
    }

private:
    // Empty when LANG was unset, so the destructor can tell that case from a LANG set to "".
    std::optional<std::string> _old;
};

TEST(Application, ConstructorMakesTheInstance)
{
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(Application, OpenURLIsRecordedOnly)
{
    TestApp app;
    EXPECT_TRUE(app.openURL("https://example.com/privacy"));
    EXPECT_TRUE(app.openURL(""));
    EXPECT_EQ(app.getOpenedURLs(), (std::vector<std::string>{"https://example.com/privacy", ""}));
    app.clearOpenedURLs();
    EXPECT_TRUE(app.getOpenedURLs().empty());
}

TEST(Application, LanguageComesFromLangAndCanBeSet)
{
    struct Case { const char* lang; const char* code; LanguageType type; };
    // Code and type are listed apart because they can differ: sv_SE keeps the code "sv", yet its
    // type falls back to ENGLISH.
    const Case cases[] = {
        {nullptr, "en", LanguageType::ENGLISH},     {"", "en", LanguageType::ENGLISH},
        {"C", "en", LanguageType::ENGLISH},         {"C.UTF-8", "en", LanguageType::ENGLISH},
        {"POSIX", "en", LanguageType::ENGLISH},     {"de_DE.UTF-8", "de", LanguageType::GERMAN},
        {"fr_FR@euro", "fr", LanguageType::FRENCH}, {"sv_SE", "sv", LanguageType::ENGLISH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        // Declared before app, so LANG is in place when the application is built and goes back
        // after it is destroyed.
        ScopedLang lang(c.lang);
        TestApp app;
        EXPECT_EQ(app.getCurrentLanguageCode(), c.code);
        EXPECT_EQ(app.getCurrentLanguage(), c.type);
    }

    TestApp app;
    app.setCurrentLanguageCode("pt-BR");
    EXPECT_EQ(app.getCurrentLanguageCode(), "pt");
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::PORTUGUESE);
}

// The numbers are the ones the platform reports, which language-file code relies on.
TEST(Application, LanguageNumbers)
{
    const char* codes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja",
                           "hu", "pt", "ar", "nb", "pl", "tr", "uk", "ro", "bg"};
    // The position in the table is the expected number, so "de" at index 4 must convert to 4.
    for (int number = 0; number < static_cast<int>(std::size(codes)); ++number) {
        EXPECT_EQ(static_cast<int>(engine::languageTypeFromCode(codes[number])), number) << codes[number];
    }
    EXPECT_EQ(engine::languageTypeFromCode("no"), LanguageType::NORWEGIAN);
}

TEST(Application, ContextAttributesAreKept)
{
    engine::GLContextAttrs saved = engine::GLView::getGLContextAttrs();
    // Six different values, so two swapped fields would show.
    engine::GLView::setGLContextAttrs({5, 6, 4, 1, 16, 2});
    engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    const int bits[] = {attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil};
    EXPECT_THAT(bits, testing::ElementsAre(5, 6, 4, 1, 16, 2));
    engine::GLView::setGLContextAttrs(saved);
}

} // namespace
