/*
 * Builds a scrolling strip of category buttons from records and tracks which one is selected. A
 * button's tag is its record's index, and taps, selection from code and picture lookups all go by
 * it. Taps and selectBtn both restore the old button before marking the new one, then report
 * through m_typeSelectedCallback. loadType may be called again: it rebuilds the buttons and drops
 * the selection, but keeps the background. Paging is handed to StripScroll.
 */
#include "Unit/DecTypeScrollView.h"

#include "Depends/Extension/AssetCheck.h"
#include "Unit/ExpandScrollView.h"
#include "Unit/PictureButton.h"
#include "Unit/StripScroll.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Button.h"

namespace {
using engine::Size;
using engine::Vec2;

constexpr int kBgZOrder = -1;
// Strips of more buttons than this get an inner container of their own length.
constexpr int kButtonsInView = 4;
// Distance of the first button of a column from the content's bottom, beyond its half height.
constexpr float kColumnBottom = 10.0f;
constexpr float kRangeScrollTime = 2.0f;
// Counted from the start of the outward scroll, which takes 2 seconds, so the strip rests half a
// second at its end before it returns.
constexpr float kRangeReturnDelay = 2.5f;
constexpr float kDropTime = 3.0f;
const char* const kContentChild = "content";
const char* const kDecorationChild = "decoration";

float visibleHeight() { return engine::Director::getInstance()->getVisibleSize().height; }
} // namespace

DecTypeScrollView* DecTypeScrollView::createWithSize(const Size& size)
{
    return engine::createWithInit<DecTypeScrollView>(size);
}

bool DecTypeScrollView::init(const Size& size)
{
    if (!Layer::init()) return false;
    m_direction = HORIZONTAL;
    m_bSelectedAnimate = false;
    m_typeSelectedCallback = nullptr;
    m_nLastPercent = 0;
    m_pScrollView = ExpandScrollView::create();
    if (!m_pScrollView) return false;
    m_pScrollView->setContentSize(size);
    m_pScrollView->setPosition(Vec2::ZERO);
    addChild(m_pScrollView);
    m_pScrollView->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    m_pScrollView->setScrollBarEnabled(false);
    setContentSize(size);
    return true;
}

std::string DecTypeScrollView::_normalPicture(int index) const
{
    return m_bSingleAsset ? m_sPath + m_types[std::size_t(index)].decIconName + ".png" : m_sPath + "box_1_2.png";
}

std::string DecTypeScrollView::_selectedPicture(int index) const
{
    return m_bSingleAsset ? m_sPath + m_types[std::size_t(index)].decIconName + "_h.png" : m_sPath + "box_1_1.png";
}

engine::ui::Button* DecTypeScrollView::_createButton(int index) const
{
    const std::string normal = _normalPicture(index);
    engine::ui::Button* button = PictureButton::create(normal, normal, "");
    // With shared frames the selected look changes just the frame; the icon child stays as it is.
    if (!m_bSingleAsset) {
        engine::Sprite* content = AssetCheck::loadSpriteOrEmpty(m_sPath + m_types[std::size_t(index)].decIconName + ".png");
        content->setName(kContentChild);
        content->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(content);
    }
    button->setTag(index);
    return button;
}

engine::ui::Button* DecTypeScrollView::_button(int index) const
{
    // Null when no child has the tag or the child is not a button; callers test for both at once.
    return dynamic_cast<engine::ui::Button*>(m_pScrollView->getChildByTag(index));
}

void DecTypeScrollView::loadType(const std::vector<DecorateTypeConfigData>& records)
{
    m_types = records;
    m_pScrollView->removeAllChildren();
    // The selected button was just removed with the others, so the pointer must not outlive it.
    m_pSelectedButton = nullptr;
    // Made once and added to this layer, not to the scroll view, so removeAllChildren spares it
    // and it does not scroll. A later change of m_sBgPath has no effect on it.
    if (!m_pBg) {
        m_pBg = m_sBgPath.empty() ? engine::Sprite::create() : AssetCheck::loadSpriteOrEmpty(m_sBgPath);
        addChild(m_pBg, kBgZOrder);
    }

    const Size& strip = getContentSize();
    const int count = int(m_types.size());
    Size last;
    float previousRight = 0.0f;
    for (int i = 0; i < count; ++i) {
        engine::ui::Button* button = _createButton(i);
        m_pScrollView->addChild(button);
        last = button->getContentSize();
        // Row, with buttons 100 wide, centred on their position, and a margin of 10: centres at 60
        // and 170, each measured from the previous right edge. Column, with 3 buttons 100 high and
        // the same margin: 280, 170 and 60, so the first record is on top.
        if (_isRow())
            button->setPosition(previousRight + m_fMargin + last.width * 0.5f, strip.height / 2);
        else
            button->setPosition(strip.width / 2,
                                last.height * 0.5f + kColumnBottom + (last.height + m_fMargin) * float(count - 1 - i));
        previousRight = button->getBoundingBox().getMaxX();
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { _itemSelected(sender, type); });
    }

    m_pScrollView->setDirection(_isRow() ? engine::ui::ScrollView::Direction::HORIZONTAL
                                         : engine::ui::ScrollView::Direction::VERTICAL);
    // Sized from the last button, as if all were alike: 6 buttons 100 wide with a margin of 10
    // give 50 + 110 * 6 = 710, which leaves 50 free after the last one. A column adds 10 for the
    // bottom: 720 for the same sizes.
    if (count > kButtonsInView) {
        if (_isRow())
            m_pScrollView->setInnerContainerSize(
                Size(last.width * 0.5f + (last.width + m_fMargin) * float(count), last.height));
        else
            m_pScrollView->setInnerContainerSize(
                Size(last.width, last.height * 0.5f + kColumnBottom + (last.height + m_fMargin) * float(count)));
    }

    const Size& view = m_pScrollView->getContentSize();
    ExpandScrollView* scroll = m_pScrollView;
    if (_isRow()) {
        m_pBg->setPosition(view.width / 2, m_pBg->getContentSize().height * 0.5f);
        scroll->scrollToRight(kRangeScrollTime, true);
        // The delayed return runs as an action of this layer and uses a raw pointer, so the scroll
        // view has to stay its child until then.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kRangeReturnDelay),
            engine::CallFunc::create([scroll] { scroll->scrollToLeft(kRangeScrollTime, true); })));
    } else {
        m_pBg->setPosition(m_pBg->getContentSize().width * 0.5f, view.height / 2);
        scroll->scrollToBottom(kRangeScrollTime, true);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kRangeReturnDelay),
            engine::CallFunc::create([scroll] { scroll->scrollToTop(kRangeScrollTime, true); })));
    }
}

void DecTypeScrollView::_restoreSelected()
{
    // The caller must have a selected button. Stopping can catch the pulse halfway, say at 0.95,
    // so the scale is put back by hand.
    if (m_bSelectedAnimate) {
        m_pSelectedButton->stopAllActions();
        m_pSelectedButton->setScale(1.0f);
    }
    PictureButton::setNormal(m_pSelectedButton, _normalPicture(m_pSelectedButton->getTag()));
}

void DecTypeScrollView::_itemSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (type != engine::ui::Widget::TouchEventType::ENDED || !button) return;
    const int index = button->getTag();
    if (index < 0 || std::size_t(index) >= m_types.size()) return;
    // Copied before the callback, which could call loadType and replace m_types.
    const DecorateTypeConfigData record = m_types[std::size_t(index)];

    if (button == m_pSelectedButton) {
        _restoreSelected();
        m_pSelectedButton = nullptr;
        if (m_typeSelectedCallback) m_typeSelectedCallback(index, record, false);
        return;
    }
    if (m_pSelectedButton) {
        _restoreSelected();
        m_pSelectedButton->removeChildByName(kDecorationChild);
    }
    PictureButton::setNormal(button, _selectedPicture(index));
    m_pSelectedButton = button;
    if (m_bSelectedAnimate)
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(kPulseTime, kPulseScale),
                                     engine::ScaleTo::create(kPulseTime, 1.0f))));
    if (m_typeSelectedCallback) m_typeSelectedCallback(index, record, true);
}

// Unlike a tap this does not toggle: choosing the selected button again keeps it selected and
// reports it again.
void DecTypeScrollView::selectBtn(int index)
{
    engine::ui::Button* button = _button(index);
    if (!button || index < 0 || std::size_t(index) >= m_types.size()) return;
    // A button scrolled out of the strip is left alone and nothing is reported.
    if (!StripScroll::showsItem(m_pScrollView, button)) return;
    if (m_pSelectedButton) {
        m_pSelectedButton->stopAllActions();
        _restoreSelected();
        m_pSelectedButton->removeChildByName(kDecorationChild);
    }
    m_pSelectedButton = button;
    PictureButton::setNormal(button, m_bSingleAsset ? _selectedPicture(index) : m_sPath + "dec_icon_h.png");
    if (m_typeSelectedCallback) m_typeSelectedCallback(index, m_types[std::size_t(index)], true);
}

void DecTypeScrollView::hideAll()
{
    // The shift is relative: with a visible height of 720 each call lifts the buttons by another
    // 1440, so one hideAll has to be matched by one showAll.
    for (int i = 0; i < int(m_types.size()); ++i)
        if (engine::ui::Button* button = _button(i))
            button->setPosition(button->getPosition() + Vec2(0.0f, 2.0f * visibleHeight()));
}

void DecTypeScrollView::showAll()
{
    for (int i = 0; i < int(m_types.size()); ++i) {
        engine::ui::Button* button = _button(i);
        if (!button) continue;
        // Disabled before the action starts, so a button takes no tap while it drops.
        button->setEnabled(false);
        button->runAction(engine::Sequence::create(
            engine::EaseBounceOut::create(engine::MoveBy::create(kDropTime, Vec2(0.0f, -2.0f * visibleHeight()))),
            engine::CallFunc::create([button] { button->setEnabled(true); })));
    }
}

int DecTypeScrollView::getPercent()
{
    m_nLastPercent = StripScroll::percent(m_pScrollView, _isRow());
    return m_nLastPercent;
}

void DecTypeScrollView::scrollToNext() { m_nLastPercent = StripScroll::scrollToNext(m_pScrollView, _isRow()); }

void DecTypeScrollView::scrollToPre() { m_nLastPercent = StripScroll::scrollToPre(m_pScrollView, _isRow()); }

void DecTypeScrollView::_onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    StripScroll::onArrowButton(sender, type, [this](const std::string& name) {
        // The names go by order, not by screen direction: in a row too, up is the previous page
        // and down the next. Other names do nothing.
        if (name == "up")
            scrollToPre();
        else if (name == "down")
            scrollToNext();
    });
}
