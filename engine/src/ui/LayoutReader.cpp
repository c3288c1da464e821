/*
 * Turns a layout file into a node tree or into an ActionTimeline. Each NodeData carries a variant,
 * and std::visit picks the NodeBuilder overload that makes the matching node and sets what only
 * that kind has. buildNode then applies the properties common to all kinds and recurses into the
 * children. Optional properties are written only when the file gives them, so the node otherwise
 * keeps its own value. An unreadable file yields null, while a single node that cannot be made is
 * replaced, so its children still get a parent.
 */
#include "engine/ui/LayoutReader.h"

#include "LayoutFile.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Builds the node of one kind; `file` names the layout file in log lines.
class NodeBuilder {
public:
    // Both arguments are kept as references, so the builder must not outlive them; buildNode uses
    // it as a temporary within one std::visit.
    NodeBuilder(const NodeData& data, const std::string& file) : _data(data), _file(file) {}

    Node* operator()(const PlainNodeData& plain) const
    {
        // An unknown kind only costs a log line: the node is still made, so its common properties
        // and children are not lost.
        if (!plain.unknownKind.empty())
            logLevel(LogLevel::Warning, "Layout file '%s': %s has the unknown kind '%s'; it is read as a plain node",
                     _file.c_str(), plain.where.c_str(), plain.unknownKind.c_str());
        Node* node = Node::create();
        if (_data.size) node->setContentSize(*_data.size);
        return node;
    }

    // The file's size is not used here: a sprite takes its size from the picture and is resized
    // only by the scale in applyCommon.
    Node* operator()(const SpriteData& sprite) const
    {
        Sprite* node = nullptr;
        // The optional is tested before its name is read; PLIST names a frame in the sprite-frame
        // cache, other types name a file.
        if (sprite.picture && !sprite.picture->name.empty())
            node = sprite.picture->type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(sprite.picture->name)
                                                                 : Sprite::create(sprite.picture->name);
        return node ? node : Sprite::create(); // a missing picture was logged; the tree stays whole
    }

    Node* operator()(const ImageData& image) const
    {
        ImageView* node = image.picture && !image.picture->name.empty()
                              ? ImageView::create(image.picture->name, image.picture->type)
                              : ImageView::create();
        // Cap insets count only with nine-slice, so without it they are ignored even if the file
        // has them.
        if (image.scale9) {
            node->setScale9Enabled(true);
            node->setCapInsets(image.capInsets);
        }
        fitSize(node);
        return node;
    }

    Node* operator()(const ButtonData& button) const
    {
        // Starts without pictures; a state whose name is empty is simply not loaded.
        Button* node = Button::create();
        if (!button.normal.name.empty()) node->loadTextureNormal(button.normal.name, button.normal.type);
        if (!button.pressed.name.empty()) node->loadTexturePressed(button.pressed.name, button.pressed.type);
        if (!button.disabled.name.empty()) node->loadTextureDisabled(button.disabled.name, button.disabled.type);
        if (button.scale9) {
            node->setScale9Enabled(true);
            node->setCapInsets(button.capInsets);
        }
        // The font has no optional around it, so an empty name means "not given"; size, colour and
        // title use optionals, which lets a file set an empty title.
        if (!button.titleFont.empty()) node->setTitleFontName(button.titleFont);
        if (button.titleSize) node->setTitleFontSize(*button.titleSize);
        if (button.titleColor) node->setTitleColor(*button.titleColor);
        if (button.title) node->setTitleText(*button.title);
        fitSize(node);
        return node;
    }

    Node* operator()(const TextData& text) const
    {
        // A null result is passed on as it is, and buildNode puts a plain node in its place.
        Text* node = Text::create(text.text, text.font, text.fontSize);
        if (node) fitSize(node);
        return node;
    }

    Node* operator()(const PanelData& panel) const
    {
        Layout* node = Layout::create();
        applyPanel(node, panel);
        return node;
    }

    Node* operator()(const ScrollData& scroll) const
    {
        ScrollView* node = ScrollView::create();
        // A ScrollView is also a Layout, so the panel part sets its view size and background, and
        // the lines after it set what only scrolling has.
        applyPanel(node, scroll.panel);
        if (scroll.direction) node->setDirection(*scroll.direction);
        if (scroll.innerSize) node->setInnerContainerSize(*scroll.innerSize);
        if (scroll.bounce) node->setBounceEnabled(*scroll.bounce);
        return node;
    }

private:
    // A size given to a picture or text widget is kept: the picture or text fits it.
    void fitSize(Widget* widget) const
    {
        // Without a size in the file the adapt flag stays as the widget made it.
        if (!_data.size) return;
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(*_data.size);
    }

    void applyPanel(Layout* layout, const PanelData& panel) const
    {
        if (_data.size) layout->setContentSize(*_data.size);
        // The background type is switched to SOLID only together with a colour, so a panel without
        // one keeps its default background.
        if (panel.backgroundColor) {
            layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
            layout->setBackGroundColor(*panel.backgroundColor);
        }
        layout->setBackGroundColorOpacity(panel.backgroundOpacity);
        if (panel.clipping) layout->setClippingEnabled(*panel.clipping);
    }

    const NodeData& _data;
    const std::string& _file;
};

// Runs after the kind's own setup and before the children are added. It dereferences the node at
// once, so the caller must have dealt with null.
void applyCommon(Node* node, const NodeData& data)
{
    node->setName(data.name);
    if (data.tag) node->setTag(*data.tag);
    node->setCascadeColorEnabled(data.cascadeColor);
    node->setCascadeOpacityEnabled(data.cascadeOpacity);
    if (data.anchor) node->setAnchorPoint(*data.anchor);
    if (data.position) node->setPosition(*data.position);
    // The two axes are separate: a scale of (2, 0.5) doubles the width and halves the height.
    if (data.scale) node->setScale(data.scale->x, data.scale->y);
    if (data.rotation) node->setRotation(*data.rotation);
    if (data.skew) {
        node->setSkewX(data.skew->x);
        node->setSkewY(data.skew->y);
    }
    if (data.visible) node->setVisible(*data.visible);
    if (data.opacity) node->setOpacity(*data.opacity);
    if (data.color) node->setColor(*data.color);
}

// Builds a node and, depth first, everything below it. The result is never null, so the recursive
// addChild call needs no check.
Node* buildNode(const NodeData& data, const std::string& file)
{
    Node* node = std::visit(NodeBuilder(data, file), data.kind);
    if (!node) {
        logLevel(LogLevel::Error, "Layout file '%s': node '%s' could not be made; a plain node stands in",
                 file.c_str(), data.name.c_str());
        node = Node::create();
    }
    applyCommon(node, data);
    // Children are added in file order, each with its own z, and each arrives with its subtree
    // complete.
    for (const NodeData& child : data.children) node->addChild(buildNode(child, file), child.z);
    return node;
}

} // namespace

// Reads the file anew on each call and uses only its node tree; createTimeline does the same for
// the timeline, so wanting both means two reads.
Node* LayoutReader::createNode(const std::string& filename)
{
    const std::optional<LayoutFile> layout = readLayoutFile(filename);
    return layout ? buildNode(layout->root, filename) : nullptr;
}

ActionTimeline* LayoutReader::createTimeline(const std::string& filename)
{
    const std::optional<LayoutFile> layout = readLayoutFile(filename);
    return layout ? ActionTimeline::create(layout->timeline) : nullptr;
}

void LayoutReader::doLayout(Node*) {}

} // namespace engine::ui
