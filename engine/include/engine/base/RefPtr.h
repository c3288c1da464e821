/*
 * Copying or taking a raw pointer adds a reference, while moving hands over the source's reference
 * and leaves it null.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owning smart pointer over a Ref: retains what it holds, releases on reset or destruction.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : _ptr(object) { if (_ptr) _ptr->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other._ptr) {}
    RefPtr(RefPtr&& other) noexcept : _ptr(std::exchange(other._ptr, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { reset(other._ptr); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        // Without the self check, moving onto itself would release the object and end up null.
        if (this != &other) { reset(); _ptr = std::exchange(other._ptr, nullptr); }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }

    void reset(T* object = nullptr)
    {
        // Retain comes first so resetting to the held object is harmless: a count of 1 goes to 2
        // and back, never reaching 0.
        if (object) object->retain();
        // Swapped before the release, so a destructor that reaches this pointer again sees the new
        // value.
        T* old = std::exchange(_ptr, object);
        if (old) old->release();
    }

    T* get() const { return _ptr; }
    T* operator->() const { return _ptr; }
    T& operator*() const { return *_ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    operator T*() const { return _ptr; }

private:
    T* _ptr = nullptr;
};

} // namespace engine
