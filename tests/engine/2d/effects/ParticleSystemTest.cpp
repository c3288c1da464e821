// Particle systems: property lists (both emitter modes, textures beside the list or embedded), the
// simulation over time (determinism, duration, auto-remove, position types), drawing, and bad input.
#include "engine/2d/effects/EffectsTestSupport.h"

#include <zlib.h>

#include <fstream>
#include <limits>

#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/Scene.h"
#include "engine/base/Base64.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/render/Image.h"

namespace {
using namespace engine;

// Compresses in a single deflate call. That works because the output buffer is sized for the worst
// case up front, so Z_FINISH never has to stop for more room.
std::string gzip(const std::string& bytes)
{
    z_stream s{};
    // Window bits of 15 plus 16 make zlib write a gzip header and trailer in place of its own zlib
    // wrapper.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it can only be asked for after deflateInit2.
    std::string out(deflateBound(&s, bytes.size()) + 32, '\0');
    // zlib declares next_in without const by default, hence the cast; deflate only reads from it.
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    s.avail_in = static_cast<uInt>(bytes.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // Cuts the worst-case buffer down to the bytes written. total_out belongs to the stream, so it
    // is read before deflateEnd.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the PNG
// bytes unchanged on platforms that translate line ends.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A gravity-mode list: 20 particles living 1 s, shot upwards, red to transparent blue, 8 -> 4 points.
ValueMap gravityList()
{
    ValueMap m;
    // Stores each number as a double, even whole ones such as emitterType and the blend factors,
    // so the loader has to convert them itself. Keys left out here, such as startColorGreen, are
    // expected to read as 0.
    auto set = [&](const char* key, double v) { m[key] = Value(v); };
    set("maxParticles", 20);
    set("duration", -1);
    set("emitterType", 0);
    set("angle", 90);
    set("angleVariance", 10);
    set("speed", 100);
    set("speedVariance", 20);
    set("gravityx", 0);
    set("gravityy", -50);
    set("radialAcceleration", 0);
    set("tangentialAcceleration", 0);
    set("particleLifespan", 1.0);
    set("particleLifespanVariance", 0);
    set("startParticleSize", 8);
    set("startParticleSizeVariance", 0);
    set("finishParticleSize", 4);
    set("startColorRed", 1);
    set("startColorAlpha", 1);
    set("finishColorBlue", 1);
    set("finishColorAlpha", 0);
    set("sourcePositionx", 30);
    set("sourcePositiony", 20);
    set("sourcePositionVariancex", 2);
    set("sourcePositionVariancey", 0);
    set("blendFuncSource", GL_SRC_ALPHA);
    set("blendFuncDestination", GL_ONE);
    // A bare name: the picture lies in the same folder as the list, not at the resource root.
    m["textureFileName"] = Value("spark.png");
    return m;
}

// The tests share a `particle/` folder holding spark.png, with the writable directory as resource
// root. A test typically takes gravityList, changes some keys, saves the result with writeList and
// hands the returned name to create, so parsing and texture lookup run on real files.
class ParticleSystemTest : public effectstest::EffectsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the next line already uses the harness.
        EffectsTest::SetUp();
        dir = harness->writableDirectory();
        // A 4 x 4 opaque green picture beside the lists, in a folder of their own.
        std::vector<std::uint8_t> green(4 * 4 * 4);
        // Steps one RGBA pixel at a time and fills bytes 1 and 3, so each pixel becomes (0, 255,
        // 0, 255).
        for (std::size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
        Image* picture = Image::createWithRawData(green.data(), green.size(), 4, 4, false);
        ASSERT_TRUE(FileUtils::getInstance()->createDirectory(dir + "particle"));
        ASSERT_TRUE(picture->saveToFile(dir + "particle/spark.png"));
        // Kept as encoded PNG bytes so that tests can embed the same picture in a list.
        pngBytes = readFile(dir + "particle/spark.png");
        // From here on names relative to `dir` resolve, which is why writeList can return the bare
        // name.
        FileUtils::getInstance()->setDefaultResourceRootPath(dir);
    }
    // Writes under `dir` but returns the relative name, ready for create. It uses EXPECT because
    // gtest's ASSERT macros need a function returning void.
    std::string writeList(const std::string& name, const ValueMap& list)
    {
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(plist::serialize(Value(list)), dir + name));
        return name;
    }
    // Calls update directly, so a system needs no running scene or parent. Each frame is 1/60 s:
    // 30 frames make 0.5 s.
    static void run(ParticleSystem* system, int frames)
    {
        for (int i = 0; i < frames; ++i) system->update(1.0f / 60);
    }

    std::string dir;
    std::string pngBytes;
};

TEST_F(ParticleSystemTest, AGravityListSetsUpTheEmitterAndItsTextureBesideTheList)
{
    ParticleSystemQuad* system = ParticleSystemQuad::create(writeList("particle/fountain.plist", gravityList()));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(system->getTotalParticles(), 20);
    // The rate is not in the list; it follows from maxParticles / particleLifespan = 20 / 1.0.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20.0f);
    EXPECT_FLOAT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(system->getPosition(), Vec2(30, 20)) << "the source position places the emitter";
    EXPECT_EQ(system->getPosVar(), Vec2(2, 0));
    EXPECT_EQ(system->getGravity(), Vec2(0, -50));
    EXPECT_EQ(system->getStartColor(), Color4F(1, 0, 0, 1));
    EXPECT_EQ(system->getEndColor(), Color4F(0, 0, 1, 0));
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ADDITIVE);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
    EXPECT_TRUE(system->isActive());

    // 20 a second: one every third frame. They rise, slow down, shrink and fade.
    run(system, 30);
    // 30 frames are 0.5 s, and 0.5 x 20 a second gives 10. None has reached its 1 s life yet.
    EXPECT_EQ(system->getParticleCount(), 10);
    const ParticleSystem::Particle& first = system->getParticle(0);
    EXPECT_GT(first.position.y, 20.0f);
    // 120 is the fastest possible launch, speed 100 plus variance 20, so the check holds whatever
    // random speed was drawn.
    EXPECT_LT(first.direction.y, 120.0f);
    EXPECT_LT(first.size, 8.0f);
    EXPECT_LT(first.color.a, 1.0f);
    run(system, 60);
    // After 90 frames, 1.5 s, the first particles have expired and the count hovers at the limit
    // of 20. The tolerance of 1 covers a frame in which a death and a birth do not coincide.
    EXPECT_NEAR(system->getParticleCount(), 20, 1) << "the oldest die about as fast as new ones come";
}

TEST_F(ParticleSystemTest, ARadiusListTurnsParticlesAboutTheSourceFromTheStartToTheEndRadius)
{
    ValueMap list = gravityList();
    list["emitterType"] = Value(1);
    list["maxRadius"] = Value(20.0);
    list["maxRadiusVariance"] = Value(0.0);
    list["minRadius"] = Value(10.0);
    list["rotatePerSecond"] = Value(90.0);
    // With no spread in angle or radius the path is exact and can be compared with fixed numbers.
    list["angleVariance"] = Value(0.0);
    ParticleSystemQuad* system = ParticleSystemQuad::create(writeList("particle/ring.plist", list));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::RADIUS);
    EXPECT_FLOAT_EQ(system->getStartRadius(), 20.0f);
    EXPECT_FLOAT_EQ(system->getEndRadius(), 10.0f);

    // At 20 a second a particle is due every 0.05 s, which is 3 frames.
    run(system, 3); // one particle, moved once in the frame it was emitted in
    ASSERT_EQ(system->getParticleCount(), 1);
    // 1 + 29 moves make 30 frames, or 0.5 s of a 1 s life. The radius is then 20 + (10 - 20) x 0.5
    // = 15 and the angle 90 + 90 x 0.5 = 135 degrees.
    run(system, 29); // 0.5 s old: half way in, 45 degrees on from 90
    const ParticleSystem::Particle& p = system->getParticle(0);
    EXPECT_NEAR(p.radius, 15.0f, 0.01f);
    // Positions are relative to the emitter, so the length equals the radius even though the
    // source lies at (30, 20).
    EXPECT_NEAR(p.position.length(), 15.0f, 0.01f);
    EXPECT_NEAR(radiansToDegrees(p.position.getAngle()), 135.0f, 0.1f);
}

TEST_F(ParticleSystemTest, AnEmbeddedPictureIsUsedWhenTheTextureFileIsMissing)
{
    ValueMap list = gravityList();
    list["textureFileName"] = Value("nowhere.png");
    // The layers are PNG, then gzip, then base64 text; the loader undoes them in reverse.
    list["textureImageData"] = Value(base64::encode(gzip(pngBytes)));
    list["blendFuncSource"] = Value(GL_ONE);
    list["blendFuncDestination"] = Value(GL_ONE_MINUS_SRC_ALPHA);
    list["startParticleSize"] = Value(16.0);
    list["finishParticleSize"] = Value(-1.0);
    // Together with the red already in the list this makes the start colour white, which leaves
    // the texture's green untouched when multiplied.
    list["startColorGreen"] = Value(1.0);
    list["startColorBlue"] = Value(1.0);
    list["finishColorRed"] = Value(1.0);
    list["finishColorGreen"] = Value(1.0);
    list["finishColorAlpha"] = Value(1.0);
    // Speed, gravity and source spread are all zeroed so the particle stays exactly on the
    // emitter, where the pixel checks look.
    list["speed"] = Value(0.0);
    list["speedVariance"] = Value(0.0);
    list["gravityy"] = Value(0.0);
    list["sourcePositionVariancex"] = Value(0.0);
    // Cleared just before create, so the empty log below shows that falling back to the embedded
    // picture is not reported as a problem.
    harness->clearLog();
    ParticleSystemQuad* system = ParticleSystemQuad::create(writeList("particle/embedded.plist", list));
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(harness->logLines().empty());
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);

    // One white, opaque 16-point particle at (30, 20) shows the green picture.
    run(system, 3);
    ASSERT_EQ(system->getParticleCount(), 1);
    drawOnScreen(system);
    EXPECT_EQ(pixelAt(30, 20), Color4B(0, 255, 0, 255));
    // A 16-point quad centred on x = 30 ends at 38, so x = 39 is just outside and stays clear.
    EXPECT_EQ(pixelAt(30 + 9, 20), Color4B(0, 0, 0, 0));
    // A second system of the same list shares the decoded texture.
    EXPECT_EQ(ParticleSystemQuad::create("particle/embedded.plist")->getTexture(), system->getTexture());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles)
{
    const std::string file = writeList("particle/fountain.plist", gravityList());
    auto positions = [&](std::uint32_t seed) {
        // Seeding comes before the system is created and run, so all its random draws start from
        // the same state.
        random::seed(seed);
        ParticleSystemQuad* system = ParticleSystemQuad::create(file);
        run(system, 45);
        std::vector<float> values;
        for (int i = 0; i < system->getParticleCount(); ++i) {
            values.push_back(system->getParticle(i).position.x);
            values.push_back(system->getParticle(i).position.y);
        }
        return values;
    };
    const std::vector<float> first = positions(7);
    // 45 frames are 0.75 s, giving 15 particles with two coordinates each; none is old enough to
    // have died.
    EXPECT_EQ(first.size(), 30u);
    // Exact float equality is intended: the same seed and the same time steps must repeat the same
    // arithmetic.
    EXPECT_EQ(positions(7), first);
    EXPECT_NE(positions(8), first);
}

TEST_F(ParticleSystemTest, TheDurationEndsEmissionAndAFinishedSystemStaysAndDrawsNothing)
{
    ValueMap list = gravityList();
    list["duration"] = Value(0.5);
    list["particleLifespan"] = Value(0.25);
    // Lowered along with the lifespan to keep the rate: 5 / 0.25 = 20 a second.
    list["maxParticles"] = Value(5); // 20 a second
    ParticleSystemQuad* system = ParticleSystemQuad::create(writeList("particle/burst.plist", list));
    ASSERT_NE(system, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(system);
    Director::getInstance()->runWithScene(scene);

    renderer.setScreenDrawEnabled(false);
    harness->step(1); // the scene enters; the system's update runs from the next frame
    // 29 updates are about 0.483 s, just short of the 0.5 s duration.
    harness->step(29);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0);
    system->visit(&renderer, Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer.getQueuedCommandCount(), 1u) << "every particle in one command";
    // Flushes the queued command, so the count taken after the particles are gone starts from an
    // empty queue.
    renderer.render();

    harness->step(1); // 0.5 s of updates
    EXPECT_FALSE(system->isActive());
    const int left = system->getParticleCount();
    harness->step(1);
    // At most, not fewer: no particle need die in this very frame.
    EXPECT_LE(system->getParticleCount(), left) << "no new particles";
    // With the step before, 16 frames or about 0.267 s have passed since emission ended, longer
    // than the 0.25 s life of the last particle.
    harness->step(15);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene) << "stays as a node";
    system->visit(&renderer, Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u) << "and draws nothing";

    // Reset starts it over.
    system->resetSystem();
    // Four frames are enough for one emission, which is due after three.
    harness->step(4);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, AutoRemoveTakesAFinishedSystemOffItsParent)
{
    ParticleSystemQuad* system = ParticleSystemQuad::create(writeList("particle/fountain.plist", gravityList()));
    ASSERT_NE(system, nullptr);
    // Overrides the list's endless duration after loading: 0.2 s is 12 frames, and the 0.1 s life
    // set next is 6.
    system->setDuration(0.2f);
    system->setLife(0.1f);
    system->setAutoRemoveOnFinish(true);
    Scene* scene = Scene::create();
    scene->addChild(system);
    Director::getInstance()->runWithScene(scene);
    harness->step(1);
    harness->step(12);
    EXPECT_EQ(system->getParent(), scene) << "stopped, but particles still live";
    // Another 12 frames are twice the life of a particle, so the last one is gone and the removal
    // has happened.
    harness->step(12);
    // Asks the scene and not the system, because the scene's reference may have been the last one
    // and the raw pointer must not be used after removal.
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // Stopped by hand, it goes too once its particles are gone.
    ParticleSystemQuad* stopped = ParticleSystemQuad::create("particle/fountain.plist");
    stopped->setAutoRemoveOnFinish(true);
    scene->addChild(stopped);
    harness->step(10);
    // This system still has the list's endless duration, so only the explicit stop can end it.
    stopped->stopSystem();
    // A life of 1 s is 60 frames; one more lets the youngest particle expire.
    harness->step(61);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhetherParticlesFollowTheEmitterOrItsParent)
{
    ValueMap list = gravityList();
    // Without motion of its own the particle shifts only when the emitter or the parent is moved.
    for (const char* key : {"speed", "speedVariance", "gravityy", "sourcePositionVariancex"}) list[key] = Value(0.0);
    const std::string file = writeList("particle/still.plist", list);
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 afterEmitterMoved; // the particle's centre in the emitter's space
        Vec2 afterParentMoved;
    };
    // The emitter moves 10 to the right, then the parent 5 up. A FREE particle stays put in the
    // world, so seen from the emitter it ends at (-10, -5). A RELATIVE one is carried by the
    // parent but not by the emitter: (-10, 0). A GROUPED one goes along with both and stays at (0,
    // 0).
    const Case cases[] = {
        {ParticleSystem::PositionType::FREE, Vec2(-10, 0), Vec2(-10, -5)},
        {ParticleSystem::PositionType::RELATIVE, Vec2(-10, 0), Vec2(-10, 0)},
        {ParticleSystem::PositionType::GROUPED, Vec2(0, 0), Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        ParticleSystemQuad* system = ParticleSystemQuad::create(file);
        system->setPositionType(c.type);
        parent->addChild(system);
        run(system, 3);
        ASSERT_EQ(system->getParticleCount(), 1);
        // Draws first so the quads reflect the current node positions, then takes the midpoint of
        // two opposite corners. No update runs between calls, so a changed centre comes from the
        // node moves alone.
        auto centre = [&] {
            system->visit(&renderer, Mat4::IDENTITY, 0);
            renderer.render();
            const Quad& q = system->getQuads().at(0);
            return Vec2((q.bl.position.x + q.tr.position.x) / 2, (q.bl.position.y + q.tr.position.y) / 2);
        };
        EXPECT_EQ(centre(), Vec2(0, 0));
        system->setPosition(system->getPosition() + Vec2(10, 0));
        EXPECT_EQ(centre(), c.afterEmitterMoved) << static_cast<int>(c.type);
        parent->setPosition(0, 5);
        EXPECT_EQ(centre(), c.afterParentMoved) << static_cast<int>(c.type);
    }
}

TEST_F(ParticleSystemTest, PremultipliedTexturesDrawSourceAlphaPairsWithPremultipliedColours)
{
    ParticleSystemQuad* system = ParticleSystemQuad::create(writeList("particle/fountain.plist", gravityList()));
    ASSERT_NE(system, nullptr);
    // Start and end colours are equal and their variances zero, so the particle's age has no
    // influence on the expected bytes.
    system->setStartColor(Color4F(1, 1, 1, 0.5f));
    system->setStartColorVar(Color4F());
    system->setEndColor(Color4F(1, 1, 1, 0.5f));
    system->setEndColorVar(Color4F());
    run(system, 3);
    system->visit(&renderer, Mat4::IDENTITY, 0);
    renderer.render();
    // The list's source-alpha pair is in force: 1 x 0.5 x 255 = 127.5, rounded to 128, in the
    // colour channels as well as in alpha.
    EXPECT_EQ(system->getQuads().at(0).tl.color, Color4B(128, 128, 128, 128));

    // Only the blend pair changes; with no update in between, the next draw must work out the
    // vertex colours anew.
    system->setBlendFunc(BlendFunc{GL_ONE, GL_ONE});
    system->visit(&renderer, Mat4::IDENTITY, 0);
    renderer.render();
    EXPECT_EQ(system->getQuads().at(0).tl.color, Color4B(255, 255, 255, 128)) << "other pairs draw colours as set";
}

TEST_F(ParticleSystemTest, BadFilesGiveNullAndOneLogLine)
{
    ValueMap noTexture = gravityList();
    noTexture["textureFileName"] = Value("nowhere.png");
    // Built on noTexture, since the embedded data only matters once the texture file cannot be
    // found.
    ValueMap badData = noTexture;
    badData["textureImageData"] = Value("not base64 !!");
    ValueMap badPicture = noTexture;
    // Valid base64 and valid gzip, so the failure comes from decoding the picture itself.
    badPicture["textureImageData"] = Value(base64::encode(gzip("not a picture")));
    ValueMap truncated = noTexture;
    // The cut is made before encoding: the base64 is sound, but the gzip stream inside stops after
    // 40 bytes.
    truncated["textureImageData"] = Value(base64::encode(gzip(pngBytes).substr(0, 40)));
    ValueMap badMode = gravityList();
    badMode["emitterType"] = Value(3);
    ValueMap badBlend = gravityList();
    badBlend["blendFuncSource"] = Value(12345);
    // Written as raw text because serializing a value would give well-formed XML.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("<plist><dict><key>a</key>", dir + "particle/torn.plist"));
    // Well-formed, but its root is an array where a particle list needs a dictionary.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(plist::serialize(Value(ValueVector{})),
                                                            dir + "particle/array.plist"));
    const std::pair<std::string, std::string> cases[] = {
        {"particle/missing.plist", "cannot find"},
        {"particle/torn.plist", "not a particle list"},
        {"particle/array.plist", "not a particle list"},
        {writeList("particle/no-texture.plist", noTexture), "not found and no embedded picture"},
        {writeList("particle/bad-data.plist", badData), "embedded picture unusable"},
        {writeList("particle/bad-picture.plist", badPicture), ""},
        {writeList("particle/truncated.plist", truncated), "embedded picture unusable"},
        {writeList("particle/bad-mode.plist", badMode), "unknown emitterType"},
        {writeList("particle/bad-blend.plist", badBlend), "bad blend factors"},
    };
    for (const auto& [file, reason] : cases) {
        harness->clearLog();
        EXPECT_EQ(ParticleSystemQuad::create(file), nullptr) << file;
        // Stops the test if the count is wrong, because the next line indexes the first log line.
        ASSERT_EQ(harness->logLines().size(), 1u) << file;
        EXPECT_NE(harness->logLines()[0].find(reason), std::string::npos) << harness->logLines()[0];
    }
    harness->clearLog();
    // A count that is too large is not a failure: 1 << 30 is cut to the maximum and reported with
    // one line, and a system still comes back.
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(1 << 30)->getTotalParticles(),
              ParticleSystem::kMaxTotalParticles);
    EXPECT_EQ(harness->logLines().size(), 1u);
}

TEST_F(ParticleSystemTest, NumbersBeyondWhatTheyConvertToAreRefusedOrClamped)
{
    // NaN compares false with everything, so a check that only asks whether a value is too small
    // or too large would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Converting a double outside int's range is undefined in C++, so such values must be caught
    // before the cast; -3e9 lies below the 32-bit minimum of -2147483648. 1e300 is finite as a
    // double but beyond float's limit of about 3.4e38, hence it counts as not finite.
    const std::tuple<const char*, double, const char*> refused[] = {
        {"emitterType", 1e30, "unknown emitterType 1e+30"},
        {"emitterType", nan, "unknown emitterType nan"},
        {"emitterType", -3e9, "unknown emitterType"},
        {"blendFuncSource", 1e30, "bad blend factors 1e+30"},
        {"blendFuncDestination", nan, "bad blend factors"},
        {"maxParticles", nan, "maxParticles is not a number"},
        {"speed", nan, "speed is not a finite number"},
        {"startColorRed", inf, "startColorRed is not a finite number"},
        {"angle", 1e300, "angle is not a finite number"},
    };
    for (const auto& [key, value, reason] : refused) {
        SCOPED_TRACE(key);
        ValueMap list = gravityList();
        list[key] = Value(value);
        // The same file name is rewritten each round, so this relies on create reading the list
        // from disk each time.
        const std::string file = writeList("particle/far.plist", list);
        harness->clearLog();
        EXPECT_EQ(ParticleSystemQuad::create(file), nullptr);
        ASSERT_EQ(harness->logLines().size(), 1u);
        EXPECT_NE(harness->logLines()[0].find(reason), std::string::npos) << harness->logLines()[0];
    }

    // Each row holds the requested count, the resulting total and the number of log lines. Too
    // large, infinity included, is clamped with a message; negative becomes 0 silently; 12.9 loses
    // its fraction and gives 12. Only NaN is refused for this key, in the table above.
    const std::tuple<double, int, std::size_t> counts[] = {
        {3e9, ParticleSystem::kMaxTotalParticles, 1}, {inf, ParticleSystem::kMaxTotalParticles, 1},
        {10000, 10000, 0}, {-1e30, 0, 0}, {12.9, 12, 0}};
    for (const auto& [asked, total, logLines] : counts) {
        SCOPED_TRACE(asked);
        ValueMap list = gravityList();
        list["maxParticles"] = Value(asked);
        const std::string file = writeList("particle/many.plist", list);
        harness->clearLog();
        ParticleSystemQuad* system = ParticleSystemQuad::create(file);
        // In contrast to the loop above, a system must be returned for each of these counts, even
        // the one that ends with a total of 0.
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTotalParticles(), total);
        EXPECT_EQ(harness->logLines().size(), logLines);
    }
}

} // namespace
