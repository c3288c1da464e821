/*
 * Holds one layout root for position lookups; a failed load replaces it with null, after which
 * positions read as (0, 0).
 */
#include "Depends/Utils/StudioSceneReader.h"

#include "engine/2d/Node.h"
#include "scenes/SceneFiles.h"

engine::Node* StudioSceneReader::loadScene(const std::string& file)
{
    m_pRoot = SceneFiles::loadLayout(file);
    return m_pRoot.get();
}

engine::Vec2 StudioSceneReader::getPosition(const std::string& name) const
{
    engine::Node* child = m_pRoot ? m_pRoot->getChildByName(name) : nullptr;
    return child ? child->getPosition() : engine::Vec2::ZERO;
}
