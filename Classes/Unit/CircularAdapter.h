#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {
class Node;
}

class CircularScrollView;

// Fills a CircularScrollView from data nodes and hears its item events through hooks for a concrete adapter.
// The view owns (retains) the adapter; positions given to the hooks count from 1.
class CircularAdapter : public engine::Ref {
public:
    // Auto-released; the view already holds it.
    static CircularAdapter* create(CircularScrollView* view);

    virtual void setDatas(const engine::Vector<engine::Node*>& datas);
    virtual void addDatas(const engine::Vector<engine::Node*>& datas);
    virtual void addData(engine::Node* data);
    virtual void refresh();
    virtual int getCount() const { return int(m_datas.size()); }
    virtual bool isEmpty() const { return m_datas.empty(); }
    virtual void itemDown(engine::Node*) {}
    virtual void itemUp(engine::Node*) {}
    virtual void itemCancel(engine::Node*) {}
    virtual void itemView(engine::Node*, long) {}
    virtual void itemRefresh(engine::Node*, long) {}

    CircularScrollView* getView() const { return m_pView; }

protected:
    explicit CircularAdapter(CircularScrollView* view);

private:
    void _show(engine::Node* data, long position);

    CircularScrollView* m_pView = nullptr;
    engine::Vector<engine::Node*> m_datas;
};
