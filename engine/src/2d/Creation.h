#pragma once

namespace engine {

// The second phase of creation for factories with several initialisers: runs `init` on the freshly made
// object; on success the object is autoreleased and returned, otherwise deleted and null returned.
template <typename T, typename Init>
T* initialised(T* object, Init&& init)
{
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine
