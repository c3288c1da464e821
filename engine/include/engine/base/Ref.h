#pragma once

#include <cstdint>
#include <new>

namespace engine {

// Intrusive reference count. Objects start with a count of 1 (owned by their creator);
// `autorelease` hands that reference to the autorelease pool, drained at the end of every frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // Number of live Ref objects in the process (for leak checks in tests).
    static long liveCount();

protected:
    Ref();

private:
    unsigned _referenceCount = 1;
};

// Two-phase creation helper: `new T`, then `init(args...)`; null (and the object deleted) when init fails.
template <typename T, typename... Args>
T* createWithInit(Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (object && object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine
