#pragma once

namespace engine {

struct PhysicsMaterial {
    float density = 0.0f;
    float restitution = 0.0f;
    float friction = 0.0f;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float d, float r, float f) : density(d), restitution(r), friction(f) {}
    constexpr bool operator==(const PhysicsMaterial& o) const
    {
        return density == o.density && restitution == o.restitution && friction == o.friction;
    }
};

// The material shapes get when none is given: density 0, restitution 0, friction 0.
inline constexpr PhysicsMaterial PHYSICSSHAPE_MATERIAL_DEFAULT{0.0f, 0.0f, 0.0f};

} // namespace engine
