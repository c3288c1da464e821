/*
 * Implements intrusive reference counting: the release() that brings the count to zero deletes the
 * object, while autorelease() hands it to the current pool.
 */
#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
// Counts constructed but not yet destroyed objects, for liveCount().
std::atomic<long> g_liveRefs{0};
}

Ref::Ref() { ++g_liveRefs; }

Ref::~Ref() { --g_liveRefs; }

long Ref::liveCount() { return g_liveRefs.load(); }

void Ref::retain()
{
    assert(_referenceCount > 0 && "retain of a released object");
    ++_referenceCount;
}

void Ref::release()
{
    assert(_referenceCount > 0 && "release of a released object");
    // Requires heap allocation; touch no member after this.
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

} // namespace engine
