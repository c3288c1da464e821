/*
 * Draws the picture to be saved: the box node when a box is shown, else the content layer with the
 * pizza. _saveBox passes the drawing as a callback to BoxSceneSteps, which supplies the texture
 * and its size.
 */
#include <string>

#include "Depends/Extension/PKVisibleRect.h"
#include "VisibleSize.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "scenes/BoxSceneSteps.h"
#include "scenes/DecorateScene.h"

void DecorateScene::_saveBox()
{
    BoxSceneSteps::saveBoxPicture(m_boxSize, "DecorateScene", [this](engine::RenderTexture* texture,
                                                                     const engine::Size& size) {
        // The cast drops fractions first: a width of 401.6 gives 401 and a centre of 200.5.
        const engine::Vec2 centre(static_cast<int>(size.width) / 2.0f, static_cast<int>(size.height) / 2.0f);
        if (m_bBoxShown && m_pBoxNode) {
            BoxSceneSteps::captureAt(texture, m_pBoxNode, centre);
        } else {
            const engine::Vec2 pizza = PKVisibleRect::getPosition(530.0f, 240.0f, kBorderDesign, kBorderDesign);
            // Shifts the layer so that the point where _showBox would put the box node lands in
            // the picture's centre.
            BoxSceneSteps::captureAt(texture, m_pContentLayer, centre - pizza);
            // Back to the origin, or the scene would stay shifted on screen.
            m_pContentLayer->setPosition(engine::Vec2::ZERO);
        }
    });
}

engine::RenderTexture* DecorateScene::getResultRender() { return BoxSceneSteps::captureContent(m_pContentLayer); }
