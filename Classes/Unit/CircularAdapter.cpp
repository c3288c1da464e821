/*
 * Passes data nodes to the view as its items and keeps its own list of them, so that a node's
 * index plus one is the position given to the hooks. Each new node goes through itemView before it
 * enters the view, so a concrete adapter can fill it first.
 */
#include "Unit/CircularAdapter.h"

#include <new>

#include "Unit/CircularScrollView.h"
#include "engine/2d/Node.h"

CircularAdapter* CircularAdapter::create(CircularScrollView* view)
{
    auto* adapter = new (std::nothrow) CircularAdapter(view);
    if (adapter) adapter->autorelease();
    return adapter;
}

CircularAdapter::CircularAdapter(CircularScrollView* view) : m_pView(view)
{
    if (m_pView) m_pView->setAdapter(this);
}

void CircularAdapter::_show(engine::Node* data, long position)
{
    itemView(data, position);
    if (m_pView) m_pView->addItem(data);
}

void CircularAdapter::setDatas(const engine::Vector<engine::Node*>& datas)
{
    // The old nodes must leave the view while m_datas still lists them; after the clear nothing
    // here could name them.
    if (m_pView)
        for (engine::Node* data : m_datas) m_pView->removeItem(data);
    m_datas.clear();
    m_datas.pushBack(datas);
    for (std::size_t i = 0; i < m_datas.size(); ++i) _show(m_datas.at(i), long(i) + 1);
}

void CircularAdapter::addDatas(const engine::Vector<engine::Node*>& datas)
{
    const std::size_t first = m_datas.size();
    m_datas.pushBack(datas);
    for (std::size_t i = first; i < m_datas.size(); ++i) _show(m_datas.at(i), long(i) + 1);
}

void CircularAdapter::addData(engine::Node* data)
{
    if (!data) return;
    m_datas.pushBack(data);
    _show(data, long(m_datas.size()));
}

void CircularAdapter::refresh()
{
    for (std::size_t i = 0; i < m_datas.size(); ++i) itemRefresh(m_datas.at(i), long(i) + 1);
}
