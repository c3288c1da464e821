/*
 * Feeds property lists to the configuration manager and checks what it hands back: a colour
 * palette, decoration categories with defaults, step categories in file order, and prices by
 * index. The text is built by the helpers below, written under the sandbox folder and loaded by
 * relative name. A manager gathers data over several loads, so the tests also check what a second
 * file may add and what it may not change. Log lines are counted to see that skipped or rejected
 * input is reported.
 */
#include <string>
#include <vector>

#include "managers/ConfigManager.h"
#include "game/managers/ManagerSandbox.h"

namespace {

// The body goes in unchanged, so it must already be valid XML made of key and value pairs.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

// Gives a key with its array, not a whole document, so it can be joined to other pairs before
// plist() wraps it.
std::string colorArray(const std::vector<std::string>& colors)
{
    std::string body = "<key>color</key><array>";
    for (const std::string& color : colors) body += "<string>" + color + "</string>";
    return body + "</array>";
}

// The categories differ on purpose: sprinkles sets one field and shows the defaults, fruit sets
// each field away from its default, and candy has an empty typename. The pack entries do the same
// for a full, an absent and an empty path.
const char* const kDecorations = R"(
<key>decoration</key><dict>
  <key>sprinkles</key><dict><key>totalcount</key><integer>5</integer></dict>
  <key>fruit</key><dict>
    <key>small</key><true/><key>rotatable</key><false/><key>zoomable</key><false/>
    <key>eatable</key><false/><key>single</key><false/>
    <key>beginIndex</key><integer>3</integer><key>totalcount</key><integer>9</integer>
    <key>typename</key><string>fruits</string><key>TotalCount</key><integer>99</integer>
  </dict>
  <key>candy</key><dict><key>typename</key><string></string><key>beginIndex</key><integer>1</integer></dict>
</dict>
<key>dectype</key><dict>
  <key>pack</key><array>
    <dict><key>TypeName</key><string>color</string><key>IconImageName</key><string>color_icon.png</string>
          <key>path</key><string>content/category/color/</string></dict>
    <dict><key>TypeName</key><string>stickers</string></dict>
    <dict><key>TypeName</key><string>pen</string><key>path</key><string></string></dict>
  </array>
</dict>
<key>price</key><array><integer>10</integer><integer>25</integer></array>
)";

class ConfigManagerTest : public ManagerSandbox {
protected:
    // Writes the property list as "config/config.plist" under the asset root and loads it.
    void load(const std::string& text, const std::string& name = "config/config.plist")
    {
        // Loading goes into the fixture's one manager, so calling this twice in a test adds to
        // what is already there.
        dir.write(name, text);
        config.loadFile(name);
    }

    ConfigManager config;
};

using Colors = std::vector<engine::Color4B>;

TEST_F(ConfigManagerTest, PaletteGrowsWithEveryLoad)
{
    load(plist(colorArray({"255,0,0,255", "0,128,255,200"})));
    const Colors two = {{255, 0, 0, 255}, {0, 128, 255, 200}};
    EXPECT_EQ(config.getColor(), two);

    // The same file again appends its two colours, giving four, with no check for duplicates.
    config.loadFile("config/config.plist");
    const Colors four = {two[0], two[1], two[0], two[1]};
    EXPECT_EQ(config.getColor(), four);
}

TEST_F(ConfigManagerTest, ColourComponentsAreTruncatedToTheirLowEightBits)
{
    struct Case { const char* text; engine::Color4B color; };
    // Fractions are dropped first, so 12.9 gives 12; then 300 - 256 leaves 44, 256 leaves 0 and
    // 511 leaves 255. A negative part gives 0 here, not a wrapped value. "red" and an empty part
    // read as 0, while 1e2 reads as 100.
    const Case cases[] = {
        {"12.9,7,300,255", {12, 7, 44, 255}},
        {"-5,0.99,256,511", {0, 0, 0, 255}},
        {" 10, 20 ,30,40,50", {10, 20, 30, 40}}, // spaces skipped, parts beyond four ignored
        {"red,,1e2,255", {0, 0, 100, 255}},
    };
    for (const Case& c : cases) {
        // A new manager for each row, because the palette of a shared one would keep the earlier
        // colours.
        ConfigManager fresh;
        dir.write("one.plist", plist(colorArray({c.text})));
        fresh.loadFile("one.plist");
        EXPECT_EQ(fresh.getColor(), Colors{c.color}) << c.text;
    }
}

TEST_F(ConfigManagerTest, ColourWithFewerThanFourPartsIsSkippedWithOneLine)
{
    // The bad entries sit between good ones to show that skipping them does not end the array.
    load(plist(colorArray({"1,2,3,4", "9,9,9", "", "5,6,7,8"})));
    const Colors kept = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    EXPECT_EQ(config.getColor(), kept);
    EXPECT_EQ(log.count("\"9,9,9\" has fewer than four parts"), 1);
    EXPECT_EQ(log.count("\"\" has fewer than four parts"), 1);
}

TEST_F(ConfigManagerTest, CategoryFieldsAndDefaults)
{
    load(plist(kDecorations));

    DecorateConfigData sprinkles = config.getDecorateFile("sprinkles");
    EXPECT_FALSE(sprinkles.small);
    EXPECT_TRUE(sprinkles.rotatable);
    EXPECT_TRUE(sprinkles.zoomable);
    EXPECT_TRUE(sprinkles.eatable);
    EXPECT_TRUE(sprinkles.single);
    EXPECT_EQ(sprinkles.beginIndex, 0);
    EXPECT_EQ(sprinkles.totalCount, 5);
    EXPECT_EQ(sprinkles.name, "sprinkles");
    EXPECT_EQ(sprinkles.typeName, "sprinkles");

    DecorateConfigData fruit = config.getDecorateFile("fruit");
    EXPECT_TRUE(fruit.small);
    EXPECT_FALSE(fruit.rotatable);
    EXPECT_FALSE(fruit.zoomable);
    EXPECT_FALSE(fruit.eatable);
    EXPECT_FALSE(fruit.single);
    EXPECT_EQ(fruit.beginIndex, 3);
    EXPECT_EQ(fruit.totalCount, 9) << "keys match exactly: TotalCount is not totalcount";
    EXPECT_EQ(fruit.name, "fruit");
    EXPECT_EQ(fruit.typeName, "fruits");

    DecorateConfigData candy = config.getDecorateFile("candy");
    EXPECT_EQ(candy.typeName, "candy") << "an empty typename is the category name";
    EXPECT_EQ(candy.beginIndex, 1);

    // An unknown category still returns a record: the default flags, a total of 0, and the
    // requested name in both name fields.
    DecorateConfigData missing = config.getDecorateFile("nothing");
    EXPECT_EQ(missing.totalCount, 0);
    EXPECT_TRUE(missing.rotatable);
    EXPECT_EQ(missing.name, "nothing");
    EXPECT_EQ(missing.typeName, "nothing");

    EXPECT_GE(log.count("totalCount:5"), 1) << "the record is displayed";
}

TEST_F(ConfigManagerTest, StepCategoriesInFileOrder)
{
    load(plist(kDecorations));

    std::vector<DecorateTypeConfigData> pack = config.getDecorateType("pack");
    ASSERT_EQ(pack.size(), 3u);
    EXPECT_EQ(pack[0].decTypeName, "color");
    EXPECT_EQ(pack[0].decPath, "content/category/color/");
    EXPECT_EQ(pack[0].decIconName, "color_icon.png");
    EXPECT_EQ(pack[1].decTypeName, "stickers");
    EXPECT_EQ(pack[1].decPath, "stickers") << "no path: the category name";
    EXPECT_EQ(pack[1].decIconName, "");
    EXPECT_EQ(pack[2].decPath, "pen") << "empty path: the category name";
    EXPECT_EQ(log.count("decPath:stickers"), 1);

    EXPECT_TRUE(config.getDecorateType("logo").empty());
    // Still one after asking for "logo", so looking up an unknown step adds no entry.
    EXPECT_EQ(config._getDecorateTypeMap().size(), 1u);
    // Nine keys, because totalcount and TotalCount are counted separately.
    EXPECT_EQ(config._getDecorationMap("fruit").size(), 9u);
    EXPECT_TRUE(config._getDecorationMap("nothing").empty());
}

TEST_F(ConfigManagerTest, LaterFilesAddKeysButNeverReplaceThem)
{
    load(plist(kDecorations));
    load(plist("<key>decoration</key><dict><key>sprinkles</key><dict><key>totalcount</key><integer>1</integer>"
               "</dict></dict>" + colorArray({"1,2,3,4"})),
         "second.plist");

    EXPECT_EQ(config.getDecorateFile("sprinkles").totalCount, 5);
    EXPECT_EQ(config.getColor(), (Colors{{1, 2, 3, 4}})) << "a key the first file lacked is added";
    // The maps are decoration and dectype from the first file and decoration again from the
    // second. The two vectors are price and then color.
    EXPECT_EQ(log.count("===map"), 3) << "one line per top-level key read, kept or not";
    EXPECT_EQ(log.count("===vector"), 2);
}

TEST_F(ConfigManagerTest, MissingOrMalformedFileAddsNothing)
{
    // Three ways to fail: no file, XML that breaks off before its closing tags, and a well-formed
    // list whose root is an array instead of a dictionary.
    config.loadFile("config/absent.plist");
    dir.write("broken.plist", "<plist><dict><key>color</key><array><string>1,2,3,4</string>");
    config.loadFile("broken.plist");
    dir.write("list.plist", "<plist><array><string>1,2,3,4</string></array></plist>");
    config.loadFile("list.plist");

    EXPECT_TRUE(config.getColor().empty());
    EXPECT_TRUE(config.getDecorateType("pack").empty());
    EXPECT_EQ(log.count("absent.plist"), 1);
    EXPECT_GE(log.count("broken.plist"), 1);
    EXPECT_EQ(log.count("list.plist"), 1);

    load(plist(colorArray({"1,2,3,4"})));
    EXPECT_EQ(config.getColor().size(), 1u) << "a good file still loads afterwards";
}

TEST_F(ConfigManagerTest, PricesByIndex)
{
    load(plist(kDecorations));
    EXPECT_EQ(config.getPriceDataVector().size(), 2u);
    EXPECT_EQ(config.getPrice(1), 25);
    // With two prices the valid indexes are 0 and 1, so these are the nearest ones outside on
    // either side.
    for (int index : {-1, 2}) {
        // Cleared in each round, so the count of one belongs to a single call.
        log.clear();
        EXPECT_EQ(config.getPrice(index), 0);
        EXPECT_EQ(log.count("index is out of the price array count"), 1);
    }
}

} // namespace
