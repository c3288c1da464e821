/*
 * Checks the reference counting that engine objects rely on. Created objects start out held by the
 * autorelease pool, and tests drain it by hand to see who still holds them. Live counts are
 * compared with a starting value, because other objects may exist.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace {
struct Probe : engine::Ref {
    bool init() { return true; }
    static Probe* create() { return engine::createWithInit<Probe>(); }
};
struct Failing : engine::Ref {
    bool init() { return false; }
};
} // namespace

TEST(Ref, AutoreleasedObjectDiesWhenThePoolDrainsUnlessRetained)
{
    long before = engine::Ref::liveCount();
    Probe* kept = Probe::create();
    Probe::create();
    kept->retain();
    EXPECT_EQ(engine::Ref::liveCount(), before + 2);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(engine::Ref::liveCount(), before + 1);
    // The pool's reference is gone and only the explicit retain is left, so the release below
    // frees the object.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST(Ref, FailedInitGivesNullAndFreesTheObject)
{
    long before = engine::Ref::liveCount();
    EXPECT_EQ(engine::createWithInit<Failing>(), nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST(Ref, ContainersAndRefPtrRetain)
{
    long before = engine::Ref::liveCount();
    {
        engine::Vector<Probe*> list;
        engine::Map<std::string, Probe*> map;
        Probe* p = Probe::create();
        list.pushBack(p);
        list.pushBack(p);
        map.insert("p", p);
        engine::RefPtr<Probe> ptr(p);
        engine::AutoreleasePool::getInstance()->clear();
        // Two list entries, one map entry and the RefPtr make 4. The pool's own reference went
        // with the clear.
        EXPECT_EQ(p->getReferenceCount(), 4u);
        list.eraseObject(p);
        // Erasing removes one occurrence, so the duplicate stays.
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(map.at("p"), p);
        EXPECT_EQ(map.at("q"), nullptr);
    }
    EXPECT_EQ(engine::Ref::liveCount(), before);
}
