/*
 * Lets callers draw into an offscreen target and shows the result through a sprite that uses the
 * target's texture. Drawing is bracketed by begin and end, and the picture can then be displayed,
 * read back or saved. The sprite is not added as a child, so this node passes lifecycle calls and
 * drawing on to it by hand. Pixels are copied out when the app goes to the background and written
 * back on its return.
 */
#include "engine/2d/RenderTexture.h"

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/platform/FilePath.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, GLuint depthStencilFormat)
{
    return createWithInit<RenderTexture>(width, height, format, depthStencilFormat);
}

// A false return can leave the target or sprite unset, and the other methods use both without a
// check, so the object is usable only after success.
bool RenderTexture::init(int width, int height, PixelFormat format, GLuint depthStencilFormat)
{
    if (!Node::init()) return false;
    // The target logs why it cannot be made.
    _target = RenderTarget::create(width, height, format, depthStencilFormat != 0);
    if (!_target) return false;
    _sprite = Sprite::createWithTexture(_target->getTexture());
    if (!_sprite) return false;
    // The texture's rows run bottom-up, so without the flip the picture would appear upside down.
    _sprite->setFlippedY(true);
    // Gives the sprite a parent without listing it among the children, which is why the node
    // callbacks below forward to it explicitly.
    _sprite->setParent(this);

    _toBackground = EventListenerCustom::create(EVENT_COME_TO_BACKGROUND, [this](EventCustom*) { keepPixels(); });
    _toForeground = EventListenerCustom::create(EVENT_COME_TO_FOREGROUND, [this](EventCustom*) { restorePixels(); });
    if (_eventDispatcher) {
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_toBackground.get(), this);
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_toForeground.get(), this);
    }
    return true;
}

RenderTexture::~RenderTexture()
{
    // Someone else may still hold the sprite, so its link to this node is cut before the node goes
    // away. The check covers an init that failed before the sprite was made.
    if (_sprite) _sprite->setParent(nullptr);
}

// ---- drawing into the picture ----

void RenderTexture::begin() { _target->begin(Director::getInstance()->getRenderer()); }

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    // The target must be current before the clear is issued, so that the clear lands in it. The
    // caller still has to call end().
    begin();
    _target->clear(Director::getInstance()->getRenderer(), Color4F(r, g, b, a), GL_COLOR_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth)
{
    begin();
    _target->clear(Director::getInstance()->getRenderer(), Color4F(r, g, b, a), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, depth);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil)
{
    begin();
    _target->clear(Director::getInstance()->getRenderer(), Color4F(r, g, b, a),
                   GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, depth, stencil);
}

void RenderTexture::end() { _target->end(Director::getInstance()->getRenderer()); }

// A complete begin and end pair, so it is meant for use outside one that is already open.
void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

// ---- reading the picture ----

Image* RenderTexture::newImage(bool flipped) const { return _target->newImage(flipped); }

bool RenderTexture::saveToFile(const std::string& fileName, Image::FileType format, bool isRGBA)
{
    const bool png = format == Image::FileType::PNG;
    const bool jpeg = format == Image::FileType::JPEG;
    const std::string extension = path::lowerExtension(fileName);
    // Only PNG and JPEG can be written, and the extension has to match because the image is later
    // given just the path, not the format.
    if ((!png && !jpeg) || (png && extension != ".png") || (jpeg && extension != ".jpg" && extension != ".jpeg")) {
        logLevel(LogLevel::Error, "RenderTexture: cannot save '%s': the name does not end in the format's extension",
                 fileName.c_str());
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    // Relative names go into the writable directory; absolute ones are used as they are.
    const std::string path = files->isAbsolutePath(fileName) ? fileName : files->getWritablePath() + fileName;
    Image* image = newImage(true);
    if (!image) {
        logLevel(LogLevel::Error, "RenderTexture: cannot read the picture to save '%s'", path.c_str());
        return false;
    }
    if (png && !isRGBA) {
        std::uint8_t* pixels = image->getData();
        // Makes the picture opaque by setting every fourth byte, at offsets 3, 7, 11 and so on, in
        // the copy that was read back. The target keeps its alpha.
        for (std::size_t i = 3; i < image->getDataLen(); i += 4) pixels[i] = 255;
    }
    // The picture logs why it cannot be written.
    return image->saveToFile(path);
}

// ---- background and foreground ----

void RenderTexture::keepPixels()
{
    if (_target->getPixelFormat() != PixelFormat::RGBA8888) return;
    // Four bytes per pixel, so 256 by 128 needs 131072. The width is widened first so that the
    // product is computed as size_t.
    _keptPixels.resize(static_cast<std::size_t>(_target->getWidth()) * _target->getHeight() * 4);
    // An empty buffer means nothing was kept, and restorePixels then leaves the texture alone.
    if (!_target->readPixels(_keptPixels.data())) _keptPixels.clear();
}

void RenderTexture::restorePixels()
{
    if (_keptPixels.empty()) return;
    // Read-backs are bottom-up, as are the texture's rows.
    _target->getTexture()->updateWithData(_keptPixels.data(), 0, 0, _target->getWidth(), _target->getHeight());
    _keptPixels.clear();
    // Clearing alone keeps the capacity; this asks for the memory back, since the copy is needed
    // only while in the background.
    _keptPixels.shrink_to_fit();
}

// ---- node ----

void RenderTexture::onEnter()
{
    Node::onEnter();
    _sprite->onEnter();
}

void RenderTexture::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    _sprite->onEnterTransitionDidFinish();
}

void RenderTexture::onExitTransitionDidStart()
{
    // On the way out the sprite goes first and the node second, the reverse of entering.
    _sprite->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void RenderTexture::onExit()
{
    _sprite->onExit();
    Node::onExit();
}

void RenderTexture::cleanup()
{
    _sprite->cleanup();
    Node::cleanup();
}

void RenderTexture::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags)
{
    // The sprite receives this node's transform as its parent transform, so it follows the node as
    // a child would.
    _sprite->visit(renderer, transform, flags);
}

std::string RenderTexture::getDescription() const
{
    return "<RenderTexture | Tag = " + std::to_string(_tag) + ">";
}

} // namespace engine
