// Layout files read as a scene reads them: the node tree, its timeline played on it for a while.
#include "HeadlessEngine.h"
#include "engine/2d/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::HeadlessEngine engine;
    const std::string path = engine.write("layout.csb", data, size);
    engine::Node* root = engine::ui::LayoutReader::createNode(path);
    engine::ui::ActionTimeline* timeline = engine::ui::LayoutReader::createTimeline(path);
    if (!root) return 0;
    engine.scene()->addChild(root);
    engine::ui::LayoutReader::doLayout(root);
    if (!timeline) return 0;
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    engine.step(10);
    for (const auto& animation : timeline->getData().animations) {
        timeline->play(animation.name, false);
        engine.step(3);
    }
    return 0;
}
