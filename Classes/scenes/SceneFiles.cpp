/*
 * Turns layout, timeline and particle files into engine objects, checking that each file exists
 * before the engine's reader or factory is handed its path.
 */
#include "scenes/SceneFiles.h"

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"

engine::Node* SceneFiles::loadLayout(const std::string& file)
{
    if (!AssetCheck::exists(file)) return nullptr;
    engine::Node* root = engine::ui::LayoutReader::createNode(file);
    // A file that exists can still fail to load; the root is then null, the layout pass is skipped
    // and the caller gets null.
    if (root) engine::ui::LayoutReader::doLayout(root);
    return root;
}

engine::ui::ActionTimeline* SceneFiles::loadTimeline(const std::string& file)
{
    return AssetCheck::exists(file) ? engine::ui::LayoutReader::createTimeline(file) : nullptr;
}

engine::ParticleSystemQuad* SceneFiles::addParticle(engine::Node* parent, const std::string& plist,
                                                    const engine::Vec2& position, int zOrder)
{
    // The parent is tested first, so a null parent returns without looking up the file.
    if (!parent || !AssetCheck::exists(plist)) return nullptr;
    engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(plist);
    if (!particle) return nullptr;
    particle->setPosition(position);
    parent->addChild(particle, zOrder);
    return particle;
}
