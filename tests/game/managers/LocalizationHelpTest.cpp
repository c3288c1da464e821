/*
 * Checks how the string table picks a language, loads its files and answers look-ups. setup()
 * reads the device language and a table of supported codes, loadFile() then reads files named with
 * the resulting code, and checkLanguage() repeats the loading when the language has changed. The
 * order matters: the code must be settled by setup() before a file name can be built.
 */
#include "engine/platform/Application.h"
#include "game/managers/ManagerSandbox.h"
#include "managers/LocalizationHelp.h"

namespace {
class DeviceApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

// A string file: a property list, which the XML reader takes as well.
std::string stringsFile(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::string text = "<?xml version=\"1.0\"?><plist><dict>";
    for (const auto& [key, value] : pairs) text += "<key>" + key + "</key><string>" + value + "</string>";
    return text + "</dict></plist>";
}

class LocalizationHelpTest : public ManagerSandbox {
protected:
    void SetUp() override
    {
        ManagerSandbox::SetUp();
        // The values "true" and "yes" both enable a language, while "false" and "0" both send it
        // to English.
        dir.write("lang.plist", stringsFile({{"de", "true"}, {"fr", "false"}, {"es", "0"}, {"it", "yes"}}));
        for (const char* code : {"en", "de", "fr", "it", "tr"})
            dir.write(std::string("ui_") + code + ".xml", stringsFile({{"title", std::string("title-") + code}}));
    }
    void useDevice(const std::string& code) { app.setCurrentLanguageCode(code); }

    DeviceApp app;
    LocalizationHelp help;
};
} // namespace

TEST_F(LocalizationHelpTest, TheDeviceLanguagePicksTheFilesThroughTheTable)
{
    struct Case { const char* device; const char* code; };
    // Being missing from the table does not settle the outcome alone: tr has a string file but
    // ends as en, while nb stays nb. A region is cut off, so pt_BR gives pt.
    const Case cases[] = {
        {"de", "de"}, {"it", "it"}, {"fr", "en"}, {"es", "en"}, {"tr", "en"}, {"nb", "nb"}, {"pt_BR", "pt"}, {"C", "en"},
    };
    for (const Case& c : cases) {
        useDevice(c.device);
        // A new object for each device code keeps an earlier choice from influencing the next one.
        LocalizationHelp fresh;
        fresh.setup("plist", "lang");
        EXPECT_EQ(fresh.getLanguageCode(), c.code) << c.device;
    }
    useDevice("de");
    help.setup("plist", "lang");
    help.loadFile("xml", "ui");
    EXPECT_EQ(help.getString("title"), "title-de");
}

TEST_F(LocalizationHelpTest, LookUpsFallBackToTheKeyAndTheFirstFileWins)
{
    useDevice("en");
    // The title repeats a key of ui_en.xml, which is loaded earlier, so "title-en" must win over
    // "second". The count exists only here and must still be found.
    dir.write("more_en.plist", stringsFile({{"title", "second"}, {"count", "3"}}));
    // Values that are not strings are looked up as text: the true element gives "true" and the
    // integer gives "7".
    dir.write("flags_en.plist", "<plist><dict><key>on</key><true/><key>n</key><integer>7</integer></dict></plist>");
    help.setup("plist", "lang");
    help.loadFile("xml", "ui");
    help.loadFile("plist", "more", {"flags", "absent"});
    // Drops whatever loading logged, so that the line for the missing key is the one line left to
    // compare.
    log.clear();
    EXPECT_EQ(help.getString("title"), "title-en");
    EXPECT_EQ(help.getString("count"), "3");
    EXPECT_EQ(help.getString("on"), "true");
    EXPECT_EQ(help.getString("n"), "7");
    EXPECT_EQ(help.getString("missing"), "missing");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"LocalizationHelp: missing has not be localized"})
        << "no dump of the table per look-up";
}

TEST_F(LocalizationHelpTest, ALanguageChangeReloadsEveryFileForTheNewCode)
{
    // The code goes after the whole name, giving shop.v2_en.xml; taking ".v2" for an extension
    // would look for the wrong file.
    dir.write("shop.v2_en.xml", stringsFile({{"price", "price-en"}}));
    dir.write("shop.v2_de.xml", stringsFile({{"price", "preis"}}));
    useDevice("en");
    help.setup("plist", "lang");
    help.loadFile("xml", "ui", {"shop.v2"});
    EXPECT_EQ(help.getString("price"), "price-en") << "a name with a dot";

    // The altered file is a probe: a needless reload would replace "title-en" with the new text.
    dir.write("ui_en.xml", stringsFile({{"title", "changed on disk"}}));
    help.checkLanguage();
    EXPECT_EQ(help.getString("title"), "title-en") << "same language: nothing is read";

    useDevice("ja");
    help.checkLanguage();
    EXPECT_EQ(help.getLanguageCode(), "en") << "a language the table lacks changes nothing";
    EXPECT_EQ(help.getString("title"), "title-en");

    useDevice("de");
    help.checkLanguage();
    EXPECT_EQ(help.getLanguageCode(), "de");
    EXPECT_EQ(help.getString("title"), "title-de");
    EXPECT_EQ(help.getString("price"), "preis");

    // The table turns fr off, so the code goes from de back to en. That is a real change, so the
    // files are read again and the text altered above now appears.
    useDevice("fr");
    help.checkLanguage();
    EXPECT_EQ(help.getLanguageCode(), "en");
    EXPECT_EQ(help.getLanguageNumber(), 0);
    EXPECT_EQ(help.getString("title"), "changed on disk") << "only the English files' entries";
    EXPECT_EQ(help.getString("price"), "price-en");
}

TEST_F(LocalizationHelpTest, MalformedOrOddFilesAddWhatTheyCan)
{
    useDevice("en");
    // An empty string element is a valid value and gives "", unlike an unknown key, which gives
    // the key itself.
    dir.write("odd_en.xml", "<plist><dict><key>a</key><string>1</string><key>empty</key><string/>"
                            "<key>last</key></dict></plist>");
    dir.write("broken_en.xml", "<plist><dict><key>b</key>");
    dir.write("flat_en.xml", "<plist/>");
    dir.write("bad_en.plist", "not a property list");
    // No such table exists here, yet the files with the English code must still load.
    help.setup("plist", "absent-languages");
    help.loadFile("xml", "odd", {"broken", "flat", "missing"});
    help.loadFile("plist", "bad");
    EXPECT_EQ(help.getString("a"), "1");
    EXPECT_EQ(help.getString("empty"), "");
    EXPECT_EQ(help.getString("last"), "last") << "a key without a value is ignored";
    EXPECT_EQ(help.getString("b"), "b");
    EXPECT_EQ(log.count("LocalizationHelp: "), 3) << "the broken file, then the two unknown keys";
    EXPECT_EQ(log.count("broken_en.xml could not be read"), 1);
}
