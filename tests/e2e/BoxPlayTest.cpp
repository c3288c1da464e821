// The box and eating scenes played in-process on the stand-in pack: every picture, particle list and sound
// they ask for is in it.
#include <string>

#include "ScenePackFixture.h"
#include "managers/GameDataManager.h"
#include "scenes/DecorateScene.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/ShareScene.h"

namespace {

class BoxPlay : public ScenePackFixture {
protected:
    // Counts over the harness's whole log, so one check after the loop covers both pizza kinds.
    std::size_t missing() const { return harness->countLogLines("missing asset:"); }
};

TEST_F(BoxPlay, EveryKindIsBoxedDecoratedEatenAndSharedWithEveryPictureInThePack)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        // Set before DecorateScene::scene() is called, so the scene is built with this kind
        // already chosen.
        GameDataManager::getInstance()->m_nPizzaKind = kind;
        harness->director()->runWithScene(DecorateScene::scene());
        harness->step();
        DecorateScene* box = running<DecorateScene>();
        ASSERT_NE(box, nullptr);
        harness->advance(1.6f);
        bool first = true;
        for (const DecorateTypeConfigData& type : ConfigManager::getInstance()->getDecorateType("pack")) {
            // Each type is opened first, then the item at its record's beginIndex is picked, and
            // only then does the drag put it to use.
            box->onTypeCallback(0, type, true);
            const DecorateConfigData record = ConfigManager::getInstance()->getDecorateFile(type.decTypeName);
            box->onDecorationCallback(record.beginIndex, 0, record);
            harness->advance(first ? 2.4f : 0.6f);
            first = false;
            harness->drag({600, 200}, {700, 260}, 0.2f, 8); // pen lines, toppings
        }
        // The callbacks get the layer's own button directly, so these steps do not depend on where
        // the buttons stand on the screen.
        box->onButtonCallback(box->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext));
        harness->advance(1.6f);
        box->onButtonCallback(box->m_pGameUILayer->getButton(GameUILayoutLayer::kTagShare));
        harness->advance(1.1f);
        ShareScene* share = running<ShareScene>();
        ASSERT_NE(share, nullptr);
        harness->advance(3.0f);
        // Bites over the pizza and its toppings (around (530, 240)), clear of the bar's buttons.
        for (float y = 80.0f; y <= 420.0f; y += 40.0f)
            for (float x = 320.0f; x <= 760.0f; x += 40.0f) harness->tap({x, y});
        for (int bite = 0; bite < 4; ++bite) harness->tap({530.0f, 240.0f}); // up to a measuring bite
        EXPECT_TRUE(DecorateManager::getInstance()->finishedEat());
        share->onButtonCallback(share->m_pGameUILayer->getButton(GameUILayoutLayer::kTagPhoto));
        share->onButtonCallback(share->m_pGameUILayer->getButton(GameUILayoutLayer::kTagEmail));
        harness->advance(2.5f);
        // The manager is shared by both rounds, so it is reset before the next kind is boxed.
        DecorateManager::getInstance()->reset();
    }
    EXPECT_EQ(missing(), 0u);
    // The count alone does not say which file is absent, so each line is reported here, along with
    // the "plays silently" lines that the count leaves out.
    for (const std::string& line : harness->logLines())
        if (line.rfind("missing asset:", 0) == 0 || line.find("plays silently") != std::string::npos)
            ADD_FAILURE() << line;
}

} // namespace
