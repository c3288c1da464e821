/*
 * Runs a particle emitter on the CPU: settings come from defaults or a particle list, and a fixed
 * pool of particles is emitted, moved and retired once per update. Live particles fill the front
 * of _particles, from index 0 up to _particleCount, and every step keeps that range unbroken.
 * Loading goes from file to dictionary to initWithTotalParticles, which sets the defaults that the
 * list's values then replace. While the node is entered, update first emits, then checks the
 * duration, then ages and moves the live particles.
 */
#include "engine/2d/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "2d/EmbeddedPicture.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FilePath.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Whole frames of emission time reach a duration within this.
constexpr float kTimeTolerance = 1e-4f;

// A particle list's numbers. Each must be finite and within a float; the first key that is not is noted, and
// reads as its fallback.
class ListNumbers {
public:
    explicit ListNumbers(const ValueMap& dictionary) : _dictionary(dictionary) {}

    // Keeps reading after a bad value, so the caller can load all keys and test bad() once at the
    // end. A value such as 1e39 is finite as a double but exceeds a float's range, so it is noted
    // too.
    float number(const char* key, float fallback = 0.0f)
    {
        const double value = wide(key, fallback);
        if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max())
            return static_cast<float>(value);
        if (_bad.empty()) _bad = key;
        return fallback;
    }
    Color4F colour(const std::string& prefix)
    {
        return {number((prefix + "Red").c_str()), number((prefix + "Green").c_str()),
                number((prefix + "Blue").c_str()), number((prefix + "Alpha").c_str())};
    }
    // A whole-number key (a mode, a GL factor): its value truncated, nullopt when it is not within an int.
    std::optional<int> whole(const char* key, int fallback) const
    {
        const double value = wide(key, fallback);
        // The bounds sit one outside int because truncation comes afterwards: 2147483647.5 still
        // passes and becomes 2147483647. Written as a negated test so that NaN, which fails every
        // comparison, is refused as well.
        if (!(value > double(std::numeric_limits<int>::min()) - 1.0 && value < double(std::numeric_limits<int>::max()) + 1.0))
            return std::nullopt;
        return static_cast<int>(value);
    }
    // The value as written, for log lines.
    std::string text(const char* key) const
    {
        auto it = _dictionary.find(key);
        return it == _dictionary.end() ? std::string("(none)") : it->second.asString();
    }
    double wide(const char* key, double fallback) const
    {
        auto it = _dictionary.find(key);
        return it == _dictionary.end() ? fallback : it->second.asDouble();
    }
    // The first key that was not a finite float; empty when all were.
    const std::string& bad() const { return _bad; }

private:
    const ValueMap& _dictionary;
    std::string _bad;
};

// GL_SRC_ALPHA_SATURATE is accepted only on the source side; anything unlisted is refused before
// it can reach GL.
bool isBlendFactor(int factor, bool source)
{
    switch (factor) {
    case GL_ZERO: case GL_ONE: case GL_SRC_COLOR: case GL_ONE_MINUS_SRC_COLOR: case GL_SRC_ALPHA:
    case GL_ONE_MINUS_SRC_ALPHA: case GL_DST_ALPHA: case GL_ONE_MINUS_DST_ALPHA: case GL_DST_COLOR:
    case GL_ONE_MINUS_DST_COLOR:
        return true;
    case GL_SRC_ALPHA_SATURATE:
        return source;
    default:
        return false;
    }
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// value + variance x a draw from [-1, 1)
float vary(float value, float variance) { return value + variance * random::nextMinus1To1(); }

// Each channel gets its own draw, so the hue can shift as well as the brightness. Named locals fix
// the order of the draws. A red of 0.9 with variance 0.3 spans 0.6 to 1.2 and is cut to 1 at the
// top.
Color4F varyColour(const Color4F& value, const Color4F& variance)
{
    const float r = clamp01(vary(value.r, variance.r));
    const float g = clamp01(vary(value.g, variance.g));
    const float b = clamp01(vary(value.b, variance.b));
    const float a = clamp01(vary(value.a, variance.a));
    return {r, g, b, a};
}

} // namespace

bool ParticleSystem::initWithTotalParticles(int numberOfParticles)
{
    if (!Node::init()) return false;
    _particleCount = 0;
    _totalParticles = 0;
    // Both counts are zeroed first, so this call starts from an empty live range even when the
    // system is initialised again.
    setTotalParticles(numberOfParticles);
    _isActive = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    _positionType = PositionType::FREE;
    _emitterMode = Mode::GRAVITY;
    _duration = DURATION_INFINITY;
    return true;
}

void ParticleSystem::setTotalParticles(int total)
{
    if (total > kMaxTotalParticles) {
        logLevel(LogLevel::Warning, "ParticleSystem: %d particles asked for; limited to %d", total, kMaxTotalParticles);
        total = kMaxTotalParticles;
    }
    _totalParticles = std::max(0, total);
    // Resizing keeps the particles at the front, so a larger pool leaves the live ones in place. A
    // smaller one drops those past the new end, and the live count must shrink with it to stay
    // within the storage.
    _particles.resize(static_cast<std::size_t>(_totalParticles));
    _particleCount = std::min(_particleCount, _totalParticles);
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(plistFile)) {
        logLevel(LogLevel::Error, "ParticleSystem: cannot find %s", plistFile.c_str());
        return false;
    }
    const std::string fullPath = files->fullPathForFilename(plistFile);
    Value root;
    std::string error;
    // A list that parses but whose root is not a dictionary leaves the error empty, which is why
    // the log line below has its own wording for that case.
    if (!plist::tryParse(files->getStringFromFile(fullPath), root, error) || root.getType() != Value::Type::MAP) {
        logLevel(LogLevel::Error, "ParticleSystem: %s is not a particle list (%s)", plistFile.c_str(),
                 error.empty() ? "not a dictionary" : error.c_str());
        return false;
    }
    // Must be set before the dictionary is read: log lines and the cache key of an embedded
    // picture are both built from it.
    _plistFile = fullPath;
    return initWithDictionary(root.asValueMap(), path::directoryOf(plistFile));
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& dirname)
{
    const std::string source = _plistFile.empty() ? std::string("particle dictionary") : _plistFile;
    ListNumbers numbers(dictionary);
    const std::optional<int> emitterType = numbers.whole("emitterType", 0);
    // An empty optional compares unequal to both numbers, so a value outside int is rejected here
    // along with unknown modes.
    if (emitterType != 0 && emitterType != 1) {
        logLevel(LogLevel::Error, "ParticleSystem: %s: unknown emitterType %s", source.c_str(),
                 numbers.text("emitterType").c_str());
        return false;
    }
    const std::optional<int> sourceFactor = numbers.whole("blendFuncSource", GL_ONE);
    const std::optional<int> destinationFactor = numbers.whole("blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA);
    if (!sourceFactor || !destinationFactor || !isBlendFactor(*sourceFactor, true) ||
        !isBlendFactor(*destinationFactor, false)) {
        logLevel(LogLevel::Error, "ParticleSystem: %s: bad blend factors %s, %s", source.c_str(),
                 numbers.text("blendFuncSource").c_str(), numbers.text("blendFuncDestination").c_str());
        return false;
    }
    // Any count is taken: none below 0, at most kMaxTotalParticles (logged).
    const double asked = numbers.wide("maxParticles", 0.0);
    // Tested on its own because std::clamp passes NaN through, and converting NaN to int is
    // undefined.
    if (std::isnan(asked)) {
        logLevel(LogLevel::Error, "ParticleSystem: %s: maxParticles is not a number", source.c_str());
        return false;
    }
    if (asked > kMaxTotalParticles)
        logLevel(LogLevel::Warning, "ParticleSystem: %s: %g particles asked for; limited to %d", source.c_str(), asked,
                 kMaxTotalParticles);
    // Clamping happens while the count is still a double, so the cast cannot overflow: -5 gives 0,
    // 12.7 gives 12, and infinity gives the limit. The call resets duration, blend function and
    // mode, so it has to come before the assignments below.
    if (!initWithTotalParticles(static_cast<int>(std::clamp(asked, 0.0, double(kMaxTotalParticles))))) return false;

    _duration = numbers.number("duration", DURATION_INFINITY);
    _blendFunc = BlendFunc{static_cast<GLenum>(*sourceFactor), static_cast<GLenum>(*destinationFactor)};

    _startColor = numbers.colour("startColor");
    _startColorVar = numbers.colour("startColorVariance");
    _endColor = numbers.colour("finishColor");
    _endColorVar = numbers.colour("finishColorVariance");

    _startSize = numbers.number("startParticleSize");
    _startSizeVar = numbers.number("startParticleSizeVariance");
    _endSize = numbers.number("finishParticleSize");
    _endSizeVar = numbers.number("finishParticleSizeVariance");

    // The list's source position places the emitter.
    setPosition(numbers.number("sourcePositionx"), numbers.number("sourcePositiony"));
    _posVar = Vec2(numbers.number("sourcePositionVariancex"), numbers.number("sourcePositionVariancey"));

    _startSpin = numbers.number("rotationStart");
    _startSpinVar = numbers.number("rotationStartVariance");
    _endSpin = numbers.number("rotationEnd");
    _endSpinVar = numbers.number("rotationEndVariance");

    _angle = numbers.number("angle");
    _angleVar = numbers.number("angleVariance");
    _life = numbers.number("particleLifespan");
    _lifeVar = numbers.number("particleLifespanVariance");
    // Spreads the whole pool over one mean lifespan: 100 particles living 2 seconds give 50 a
    // second, so the pool refills about as fast as it empties. A lifespan of zero or less gives
    // rate 0, and update then emits nothing.
    _emissionRate = _life > 0.0f ? static_cast<float>(_totalParticles) / _life : 0.0f;

    _emitterMode = *emitterType == 0 ? Mode::GRAVITY : Mode::RADIUS;
    _gravity = Vec2(numbers.number("gravityx"), numbers.number("gravityy"));
    _speed = numbers.number("speed");
    _speedVar = numbers.number("speedVariance");
    _radialAccel = numbers.number("radialAcceleration");
    _radialAccelVar = numbers.number("radialAccelVariance");
    _tangentialAccel = numbers.number("tangentialAcceleration");
    _tangentialAccelVar = numbers.number("tangentialAccelVariance");
    // In radius mode particles travel from the list's maximum radius to its minimum, so the
    // maximum is the starting value.
    _startRadius = numbers.number("maxRadius");
    _startRadiusVar = numbers.number("maxRadiusVariance");
    _endRadius = numbers.number("minRadius");
    _endRadiusVar = numbers.number("minRadiusVariance");
    _rotatePerSecond = numbers.number("rotatePerSecond");
    _rotatePerSecondVar = numbers.number("rotatePerSecondVariance");

    // One check covers every number read above. By now the members have already been changed, so a
    // false return leaves a partly loaded system.
    if (!numbers.bad().empty()) {
        logLevel(LogLevel::Error, "ParticleSystem: %s: %s is not a finite number (%s)", source.c_str(),
                 numbers.bad().c_str(), numbers.text(numbers.bad().c_str()).c_str());
        return false;
    }

    // The texture: the file beside the list, the file as named, then the picture embedded in the list.
    auto text = [&](const char* key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? std::string() : it->second.asString();
    };
    const std::string textureName = text("textureFileName");
    const std::string embedded = text("textureImageData");
    FileUtils* files = FileUtils::getInstance();
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const bool hasDirectory = !dirname.empty() && !textureName.empty() && !files->isAbsolutePath(textureName);
    // The two parts are joined with no separator added, so dirname must already end in one.
    const std::string besideList = hasDirectory ? dirname + textureName : textureName;
    Texture2D* texture = nullptr;
    // The file beside the list wins over one found by the plain name, and a file that exists but
    // yields no texture falls through to the next choice.
    for (const std::string& candidate : {besideList, textureName}) {
        if (candidate.empty() || !files->isFileExist(candidate)) continue;
        texture = cache->addImage(candidate); // an undecodable file is logged by the cache
        if (texture) break;
    }
    if (!texture && !embedded.empty()) {
        // Kept under the full path the file would have beside the list (full paths are looked up as given).
        const std::string listDirectory = path::directoryOf(_plistFile);
        std::string key = textureName;
        // A picture without a file name still needs a key of its own, so one is made from the
        // list's path.
        if (textureName.empty()) key = source + "#textureImageData";
        else if (!files->isAbsolutePath(textureName) && !listDirectory.empty()) key = listDirectory + textureName;
        // Asking the cache first means a second system using the same list shares the texture and
        // skips decoding the picture again.
        texture = cache->getTextureForKey(key);
        if (!texture) {
            std::string bytes, error;
            if (!decodeEmbeddedPicture(embedded, bytes, error)) {
                logLevel(LogLevel::Error, "ParticleSystem: %s: embedded picture unusable (%s)", source.c_str(),
                         error.c_str());
                return false;
            }
            Image* image = Image::createWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            if (!image) return false; // logged by the decoder
            texture = cache->addImage(image, key);
        }
    }
    if (!texture) {
        logLevel(LogLevel::Error, "ParticleSystem: %s: texture \"%s\" not found and no embedded picture", source.c_str(),
                 textureName.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

// ---- running ----

void ParticleSystem::resetSystem()
{
    _isActive = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    // Live particles are dropped by count alone; their slots stay allocated and initParticle
    // overwrites them when they are used again.
    _particleCount = 0;
}

// Ends emission only. Particles already alive keep moving in update until their time runs out,
// whereas resetSystem drops them at once.
void ParticleSystem::stopSystem()
{
    _isActive = false;
    _elapsed = _duration;
    _emitCounter = 0.0f;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

// The emitter's place, in the space where emitted particles should stay put: world space for FREE,
// the parent's space for RELATIVE. GROUPED particles move with the node, so they need no origin.
// The result is stored per particle, and drawing must map it back from that same space.
Vec2 ParticleSystem::emitterOrigin() const
{
    switch (_positionType) {
    case PositionType::FREE: return convertToWorldSpace(Vec2::ZERO);
    case PositionType::RELATIVE: return _position;
    case PositionType::GROUPED: break;
    }
    return Vec2::ZERO;
}

bool ParticleSystem::addParticle()
{
    return addParticle(emitterOrigin());
}

// Takes the origin from the caller so that a burst within one update can share a single
// computation. The new particle goes into the slot just past the live range, which then grows by
// one; a full pool returns false and changes nothing.
bool ParticleSystem::addParticle(const Vec2& origin)
{
    if (isFull()) return false;
    initParticle(_particles[static_cast<std::size_t>(_particleCount)], origin);
    ++_particleCount;
    return true;
}

// Slots are reused, so fields still hold a dead particle's values until written here. Only the
// fields of the current emitter mode are filled, and update reads them by the mode in force at
// that time.
void ParticleSystem::initParticle(Particle& p, const Vec2& origin)
{
    p.timeToLive = std::max(0.0f, vary(_life, _lifeVar));
    // Turns a total change into a rate per second. With a life of 2 seconds this is 0.5, so red
    // going from 1 to 0 changes by -0.5 a second. A zero life gets rate 0 instead of a division by
    // zero.
    const float perSecond = p.timeToLive > 0.0f ? 1.0f / p.timeToLive : 0.0f;

    const float x = vary(_sourcePosition.x, _posVar.x);
    const float y = vary(_sourcePosition.y, _posVar.y);
    p.position = Vec2(x, y);
    p.startPosition = origin;

    const Color4F start = varyColour(_startColor, _startColorVar);
    const Color4F end = varyColour(_endColor, _endColorVar);
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                           (end.a - start.a) * perSecond);

    const float startSize = std::max(0.0f, vary(_startSize, _startSizeVar));
    p.size = startSize;
    // The marker is compared with the configured end size before variance is applied, so a
    // particle that keeps its size makes no draw for an end size.
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, vary(_endSize, _endSizeVar));
        p.deltaSize = (endSize - startSize) * perSecond;
    }

    const float startSpin = vary(_startSpin, _startSpinVar);
    const float endSpin = vary(_endSpin, _endSpinVar);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    const float angle = degreesToRadians(vary(_angle, _angleVar));
    if (_emitterMode == Mode::GRAVITY) {
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * vary(_speed, _speedVar);
        p.radialAccel = vary(_radialAccel, _radialAccelVar);
        p.tangentialAccel = vary(_tangentialAccel, _tangentialAccelVar);
    } else {
        const float startRadius = vary(_startRadius, _startRadiusVar);
        const float endRadius = vary(_endRadius, _endRadiusVar);
        p.radius = startRadius;
        p.deltaRadius = _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS ? 0.0f : (endRadius - startRadius) * perSecond;
        p.angle = angle;
        // Holds radians per second despite the field's name, because update adds it to an angle in
        // radians: 90 degrees becomes about 1.571.
        p.degreesPerSecond = degreesToRadians(vary(_rotatePerSecond, _rotatePerSecondVar));
        // Replaces the position drawn earlier, so the position variance has no effect in radius
        // mode.
        p.position = _sourcePosition + Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
}

void ParticleSystem::update(float dt)
{
    if (_isActive) {
        if (_emissionRate > 0.0f) {
            // Seconds between two emissions, the inverse of the emission rate.
            const float rate = 1.0f / _emissionRate;
            // Time is saved up only while there is room. Otherwise a pool that stayed full would
            // build a backlog and release it in a burst as soon as slots came free.
            if (_particleCount < _totalParticles) _emitCounter += dt;
            const Vec2 origin = emitterOrigin();
            // The unused remainder carries over to the next update, which keeps the average rate
            // independent of frame length. At 50 a second the interval is 0.02, so a step of 0.05
            // emits two and leaves about 0.01.
            while (_particleCount < _totalParticles && _emitCounter >= rate) {
                addParticle(origin);
                _emitCounter -= rate;
            }
        }
        _elapsed += dt;
        // A negative duration never ends. The tolerance absorbs rounding, since sixty steps of
        // 1/60 may add up to slightly less than 1 second.
        if (_duration >= 0.0f && _elapsed + kTimeTolerance >= _duration) stopSystem();
    }

    // Particles emitted just above are aged in this same pass. The index moves on only past
    // survivors.
    for (int i = 0; i < _particleCount;) {
        Particle& p = _particles[static_cast<std::size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last live particle takes the dead one's place.
            p = _particles[static_cast<std::size_t>(_particleCount - 1)];
            --_particleCount;
            // The index stays put because this slot now holds a different particle that has not
            // been aged yet. If the dead one was itself the last, the smaller count ends the loop.
            continue;
        }
        if (_emitterMode == Mode::GRAVITY) {
            // In gravity mode the position is an offset from the emission origin, so its direction
            // points away from the emitter. At exactly zero there is no direction to normalise,
            // and only gravity acts.
            Vec2 radial = p.position.isZero() ? Vec2::ZERO : p.position.getNormalized();
            // Taken before radial is scaled on the next line, so the tangential pull depends on
            // its own acceleration alone.
            const Vec2 tangential = radial.getPerp() * p.tangentialAccel;
            radial *= p.radialAccel;
            // Direction is really the velocity. It is updated before the position, so this step's
            // acceleration already affects this step's movement.
            p.direction += (radial + tangential + _gravity) * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = _sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        // Colour channels may drift slightly outside 0 to 1 here; the quad builder clamps them
        // when it converts to bytes.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Removal waits until emission has stopped and the last particle is gone. It stays the final
    // step because leaving the parent may release this object, after which no member may be
    // touched.
    if (_particleCount == 0 && !_isActive && _autoRemoveOnFinish && _parent) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

} // namespace engine
