#pragma once

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"

namespace engine {

// An emitter of particles, simulated on the node's update (scheduled while it is on stage). Particles are
// emitted at the emission rate while the system is active, for its duration (or for ever), each with
// values drawn from the engine's random source (value + variance x a draw from [-1, 1)), so a seed
// reproduces a whole system. Gravity mode moves particles by speed, gravity and radial / tangential
// acceleration; radius mode turns them about the source while their radius goes from the start to the end
// radius. Colour, size and spin run linearly from their start to their end over a particle's life.
//
// Position types: FREE particles stay where they were emitted in the world when the emitter moves,
// RELATIVE ones where they were emitted in the parent's space (they follow the parent, not the emitter),
// GROUPED ones move with the emitter.
//
// When the duration is over the system stops emitting; its particles live on. A system that has stopped
// and has no particle left stays as a node and draws nothing, unless auto-remove is set: then it removes
// itself from its parent (with cleanup) on that update.
class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    enum class PositionType { FREE, RELATIVE, GROUPED };

    static constexpr float DURATION_INFINITY = -1.0f;
    // As an end size / end radius: the same as at the start.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    // More particles than this are refused (clamped, with a log line).
    static constexpr int kMaxTotalParticles = 10000;

    // One live particle. Positions are in the emitter's space, relative to where it was emitted from
    // (startPosition is the emitter's origin then, in world or parent space by position type).
    struct Particle {
        Vec2 position;
        Vec2 startPosition;
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // gravity mode
        Vec2 direction;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        // radius mode
        float angle = 0.0f;
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
    };

    // Reads a particle property list (see the engine notes for its keys). A missing or malformed file, or
    // a texture that can be found neither as a file nor in the list's embedded picture, logs one line and
    // fails.
    bool initWithFile(const std::string& plistFile);
    // `dirname` is where the texture is looked for first (the list's folder, ending in '/', or "").
    bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname = "");
    // An empty, active system of that many particles at most, emitting nothing until configured.
    virtual bool initWithTotalParticles(int numberOfParticles);

    // ---- running ----
    // Starts over: active, elapsed time 0, every particle gone.
    void resetSystem();
    // Stops emitting; live particles play out.
    void stopSystem();
    bool isActive() const { return _isActive; }
    bool isFull() const { return _particleCount == _totalParticles; }
    int getParticleCount() const { return _particleCount; }
    // Live particles 0 .. getParticleCount() - 1.
    const Particle& getParticle(int index) const { return _particles[static_cast<std::size_t>(index)]; }
    float getElapsed() const { return _elapsed; }
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    const std::string& getResourceFile() const { return _plistFile; }

    // ---- emitter ----
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    Mode getEmitterMode() const { return _emitterMode; }
    void setEmitterMode(Mode mode) { _emitterMode = mode; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }
    // Where particles start, relative to the node, and its variance.
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getPosVar() const { return _posVar; }
    void setPosVar(const Vec2& variance) { _posVar = variance; }
    int getTotalParticles() const { return _totalParticles; }
    // Fewer than the live particles drops the newest; negative counts are 0.
    virtual void setTotalParticles(int total);
    // Particles per second.
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate; }

    // ---- particles (times in seconds, angles in degrees, counter-clockwise from the x axis) ----
    float getLife() const { return _life; }
    void setLife(float life) { _life = life; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float variance) { _lifeVar = variance; }
    float getAngle() const { return _angle; }
    void setAngle(float angle) { _angle = angle; }
    float getAngleVar() const { return _angleVar; }
    void setAngleVar(float variance) { _angleVar = variance; }
    float getStartSize() const { return _startSize; }
    void setStartSize(float size) { _startSize = size; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setStartSizeVar(float variance) { _startSizeVar = variance; }
    float getEndSize() const { return _endSize; }
    void setEndSize(float size) { _endSize = size; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setEndSizeVar(float variance) { _endSizeVar = variance; }
    // Colours: components 0..1, each drawn with its variance and clamped to 0..1.
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setStartColorVar(const Color4F& variance) { _startColorVar = variance; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColorVar() const { return _endColorVar; }
    void setEndColorVar(const Color4F& variance) { _endColorVar = variance; }
    // Spin: the particle's rotation (degrees, clockwise as nodes turn) at its birth and death.
    float getStartSpin() const { return _startSpin; }
    void setStartSpin(float spin) { _startSpin = spin; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setStartSpinVar(float variance) { _startSpinVar = variance; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpin(float spin) { _endSpin = spin; }
    float getEndSpinVar() const { return _endSpinVar; }
    void setEndSpinVar(float variance) { _endSpinVar = variance; }

    // ---- gravity mode ----
    const Vec2& getGravity() const { return _gravity; }
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeedVar() const { return _speedVar; }
    void setSpeedVar(float variance) { _speedVar = variance; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccel(float accel) { _radialAccel = accel; }
    float getRadialAccelVar() const { return _radialAccelVar; }
    void setRadialAccelVar(float variance) { _radialAccelVar = variance; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccel(float accel) { _tangentialAccel = accel; }
    float getTangentialAccelVar() const { return _tangentialAccelVar; }
    void setTangentialAccelVar(float variance) { _tangentialAccelVar = variance; }

    // ---- radius mode ----
    float getStartRadius() const { return _startRadius; }
    void setStartRadius(float radius) { _startRadius = radius; }
    float getStartRadiusVar() const { return _startRadiusVar; }
    void setStartRadiusVar(float variance) { _startRadiusVar = variance; }
    float getEndRadius() const { return _endRadius; }
    void setEndRadius(float radius) { _endRadius = radius; }
    float getEndRadiusVar() const { return _endRadiusVar; }
    void setEndRadiusVar(float variance) { _endRadiusVar = variance; }
    float getRotatePerSecond() const { return _rotatePerSecond; }
    void setRotatePerSecond(float degrees) { _rotatePerSecond = degrees; }
    float getRotatePerSecondVar() const { return _rotatePerSecondVar; }
    void setRotatePerSecondVar(float variance) { _rotatePerSecondVar = variance; }

    // ---- look ----
    Texture2D* getTexture() const { return _texture.get(); }
    virtual void setTexture(Texture2D* texture) { _texture = texture; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }

    void onEnter() override;
    void onExit() override;
    // Emits, moves and ages the particles by dt.
    void update(float dt) override;

protected:
    ParticleSystem() = default;

    // Emits one particle (from the emitter's origin now, or `origin`); false when the system is full.
    bool addParticle();
    bool addParticle(const Vec2& origin);
    void initParticle(Particle& particle, const Vec2& origin);
    // Where the emitter's origin is now, in the space particles of this position type start from.
    Vec2 emitterOrigin() const;

    std::string _plistFile;
    std::vector<Particle> _particles;
    int _particleCount = 0;
    int _totalParticles = 0;
    bool _isActive = true;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;
    bool _autoRemoveOnFinish = false;

    float _duration = DURATION_INFINITY;
    Mode _emitterMode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    Vec2 _sourcePosition;
    Vec2 _posVar;
    float _emissionRate = 0.0f;

    float _life = 0.0f, _lifeVar = 0.0f;
    float _angle = 0.0f, _angleVar = 0.0f;
    float _startSize = 0.0f, _startSizeVar = 0.0f;
    float _endSize = 0.0f, _endSizeVar = 0.0f;
    Color4F _startColor, _startColorVar, _endColor, _endColorVar;
    float _startSpin = 0.0f, _startSpinVar = 0.0f;
    float _endSpin = 0.0f, _endSpinVar = 0.0f;

    Vec2 _gravity;
    float _speed = 0.0f, _speedVar = 0.0f;
    float _radialAccel = 0.0f, _radialAccelVar = 0.0f;
    float _tangentialAccel = 0.0f, _tangentialAccelVar = 0.0f;

    float _startRadius = 0.0f, _startRadiusVar = 0.0f;
    float _endRadius = 0.0f, _endRadiusVar = 0.0f;
    float _rotatePerSecond = 0.0f, _rotatePerSecondVar = 0.0f;

    RefPtr<Texture2D> _texture;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
