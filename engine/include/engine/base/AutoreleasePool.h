#pragma once

#include <vector>

namespace engine {

class Ref;

// The one pool of the process. Objects added are released once when the pool is cleared.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases everything added so far; objects autoreleased during the clear are released too.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

} // namespace engine
