/*
 * Tests the older system bridge, where VYSystemFunction and FileUtility hand their work to the
 * SystemFunctionManager singleton, which calls Java. The cases go through a working binding, none
 * at all, a class that lacks a method, and Java exceptions; without a usable answer from Java,
 * queries return an empty string, false or zero. Album saves are checked with real files in a
 * temporary folder, and the separate VY_JNI_Helper is checked for keeping its own VM. Each test
 * starts bound and with an empty log.
 */
#include "platform/BridgeFixture.h"

#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"
#include "framework/FileUtility.h"
#include "framework/JavaEntries.h"
#include "framework/SystemFunctionManager.h"
#include "framework/VYSystemFunction.h"
#include "framework/VY_JNI_Helper.h"
#include "platform/JavaSide.h"
#include "platform/JvmHost.h"

using platform::JavaSide;
using testing_support::BridgeTest;
using Calls = std::vector<std::string>;

namespace fs = std::filesystem;

namespace {
class OlderSystemFunctionTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_TRUE(JavaSide::start(JavaSide::Service::OlderSystemFunction));
        // Binding this service writes trace lines of its own, which would otherwise come first in
        // every jniLines() comparison.
        log.clear();
    }
    void TearDown() override
    {
        unbind();
        engine::AutoreleasePool::getInstance()->clear();
        BridgeTest::TearDown();
    }

    // The Java side calls the destroy entry.
    static void unbind() { Java_com_common_android_jni_VYSystemFunction_nativeDestroy(platform::hostEnv(), nullptr); }

    // Its calls go through the manager singleton, so binding or unbinding the manager changes what
    // this object answers, though the object itself is not touched.
    VYSystemFunction system;
};
} // namespace

TEST_F(OlderSystemFunctionTest, ServicesPassTheirTextsInOrder)
{
    // The text holds a multi-byte UTF-8 character, so it must survive the way into a Java string
    // and back byte for byte.
    const std::string utf8 = "Pizza \xEF\xBC\x8C yum";
    system.sendEmail("subject", utf8.c_str());
    system.sendEmailAndFilePic("s", "b", "/sd/shot.png");
    system.popAlertDialog("alert");
    system.showMoreGame();
    system.rating();
    // rateUs() ends in the same Java method as rating(), which is why that entry stands twice in
    // the expected list.
    system.rateUs();
    system.go2MarketDetail("com.example.pizza");
    system.contactUs();
    system.showBulletin(BulletinMode::Default);
    system.refreshDCIM("/sd/Album/1.jpg");
    // On this class makeToast() calls no Java method, and neither does showPrivacy(), so both are
    // absent from the list below. The toast that does arrive comes from the manager's own
    // makeToast().
    system.makeToast("not shown");
    system.showPrivacy();
    // A null text reaches Java as an empty string, seen as "popAlertDialog()" in the expected
    // calls.
    system.popAlertDialog(nullptr);
    SystemFunctionManager::getInstance()->makeToast("toast");
    SystemFunctionManager::getInstance()->sendEmailAndAssetPic("s", "b", "pic.png");
    EXPECT_EQ(JavaSide::otherCalls(), (Calls{
        "VYSystemFunction.sendMailByIntent(subject, " + utf8 + ")",
        "VYSystemFunction.sendEmailAndFilePic(s, b, /sd/shot.png)",
        "VYSystemFunction.popAlertDialog(alert)",
        "VYSystemFunction.showMoreGame()",
        "VYSystemFunction.rating()",
        "VYSystemFunction.rating()",
        "VYSystemFunction.go2MarketDetail(com.example.pizza)",
        "VYSystemFunction.contactUs()",
        "VYSystemFunction.bulletin()",
        "VYSystemFunction.refreshDCIM(/sd/Album/1.jpg)",
        "VYSystemFunction.popAlertDialog()",
        "VYSystemFunction.makeToast(toast)",
        "VYSystemFunction.sendEmailAndAssetPic(s, b, pic.png)",
    }));
    EXPECT_EQ(JavaSide::refreshedPaths(), Calls{"/sd/Album/1.jpg"});
    // Of all these calls only showBulletin() and refreshDCIM() leave a trace line, in the order
    // they were made; a failed call would add another.
    EXPECT_EQ(jniLines(), (Calls{"SystemFunctionManager.cpp doBulletin", "SystemFunctionManager.cpp refreshDCIM"}));
}

TEST_F(OlderSystemFunctionTest, QueriesAnswerWhatTheJavaSideSays)
{
    JavaSide::setStorageDirectory("/sd/app");
    EXPECT_EQ(system.getSDCardPath(), "/sd/app");
    EXPECT_EQ(FileUtility::getStoragePath(), "/sd/app");
    EXPECT_TRUE(system.checkNetworkAvailable());
    EXPECT_TRUE(system.isTablet());
    EXPECT_FLOAT_EQ(system.densityScale(), 2.0f);
    EXPECT_EQ(system.listAssetFiles("content/make"), 3);
    EXPECT_EQ(FileUtility::getImgFileCount("content/dec"), 3);
    // FileUtility::getImgFileCount() is a front for listAssetFiles(): the last recorded call
    // carries its folder unchanged.
    EXPECT_EQ(JavaSide::otherCalls().back(), "VYSystemFunction.listAssetFiles(content/dec)");
    // Without a value the Java side returns null for the path, which must become an empty string
    // on the native side.
    JavaSide::setStorageDirectory(std::nullopt);
    EXPECT_EQ(system.getSDCardPath(), "") << "a null answer";
}

TEST_F(OlderSystemFunctionTest, UnboundServicesAnswerNeutrallyAndCallNothing)
{
    unbind();
    // Java has a real path to give, so the empty answer below proves that the unbound bridge did
    // not ask for it.
    JavaSide::setStorageDirectory("/sd/app");
    EXPECT_FALSE(SystemFunctionManager::getInstance()->isRegistered());
    EXPECT_EQ(system.getSDCardPath(), "");
    EXPECT_FALSE(system.checkNetworkAvailable());
    EXPECT_FALSE(system.isTablet());
    EXPECT_EQ(system.densityScale(), 0.0f);
    EXPECT_EQ(system.listAssetFiles("content"), 0);
    EXPECT_EQ(FileUtility::getImgFileCount("content"), 0);
    system.sendEmail("s", "b");
    system.go2MarketDetail("x");
    system.contactUs();
    EXPECT_TRUE(JavaSide::otherCalls().empty());
    const Calls lines = jniLines();
    // Each line is looked for anywhere in the log, so the order and any lines from the other
    // queries do not matter.
    for (const char* line : {"SystemFunctionManager::getSdCardPath() failed!",
                             "SystemFunctionManager::checkNetworkAvailable() failed!",
                             "SystemFunctionManager::sendEmail() failed!",
                             "SystemFunctionManager::Go2MarketDetail() failed!",
                             "SystemFunctionManager::ContactUs() failed!"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(OlderSystemFunctionTest, AClassLackingAMethodIsNotBound)
{
    unbind();
    // One missing method makes the whole binding fail, so even services whose methods exist, such
    // as the network check, give the neutral answer.
    EXPECT_EQ(JavaSide::startWithout(JavaSide::Service::OlderSystemFunction), "listAssetFiles");
    EXPECT_FALSE(SystemFunctionManager::getInstance()->isRegistered());
    EXPECT_FALSE(system.checkNetworkAvailable());
    system.popAlertDialog("never");
    EXPECT_EQ(system.listAssetFiles("content"), 0);
    EXPECT_TRUE(JavaSide::otherCalls().empty());
    const Calls lines = jniLines();
    // The first three lines are indexed below, so they must exist. More may follow, because the
    // calls on the unbound bridge can log too.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Java_com_common_android_jni_VYSystemFunction_nativeInit");
    EXPECT_EQ(lines[1], "bool SystemFunctionManager::init(JNIEnv*, jobject)");
    EXPECT_EQ(lines[2], "get Method listAssetFiles (Ljava/lang/String;)I id Failed!");

    // A failed binding leaves nothing behind that would block the next one.
    ASSERT_TRUE(JavaSide::start(JavaSide::Service::OlderSystemFunction));
    EXPECT_TRUE(system.checkNetworkAvailable()) << "a later binding of the whole class works";
}

TEST_F(OlderSystemFunctionTest, JavaExceptionsAreClearedAndGiveTheNeutralAnswer)
{
    // The path is set before the calls start to fail, so the empty answer comes from the exception
    // and not from a missing directory.
    JavaSide::setStorageDirectory("/sd/app");
    JavaSide::setFailingCalls(true);
    system.popAlertDialog("boom");
    EXPECT_FALSE(system.checkNetworkAvailable());
    EXPECT_EQ(system.getSDCardPath(), "");
    EXPECT_EQ(system.listAssetFiles("content"), 0);
    EXPECT_EQ(log.count("SystemFunctionManager::popAlertDialog(): java.lang.IllegalStateException"), 1);
    JavaSide::setFailingCalls(false);
    // The same binding is used again without a new start, which works only if no exception was
    // left pending in the JNI environment.
    EXPECT_TRUE(system.checkNetworkAvailable());
    EXPECT_EQ(system.getSDCardPath(), "/sd/app");
}

TEST_F(OlderSystemFunctionTest, AlbumSavesNeverReplaceAPictureAndRefreshOnlyWhenWritten)
{
    testing_support::TempDir dir;
    const std::string storage = dir.path().substr(0, dir.path().size() - 1);
    std::vector<std::uint8_t> rgba(4 * 3 * 2, 0x80);
    engine::Image* picture = engine::Image::createWithRawData(rgba.data(), rgba.size(), 3, 2, false);
    ASSERT_NE(picture, nullptr);
    int told = -1;
    auto save = [&](engine::Image* image) {
        // Going back to -1 before each save keeps an earlier answer from hiding a callback that
        // was not called.
        told = -1;
        system.saveToAlbum(image, [&](bool ok) { told = ok; }, "Album");
        return told;
    };

    JavaSide::setStorageDirectory("");
    EXPECT_EQ(save(picture), 0) << "no storage directory";
    // A file named "Album" already stands where the folder belongs, so the folder cannot be
    // created, although the storage directory itself exists.
    dir.write("blocked/Album", "a file where the folder should be");
    JavaSide::setStorageDirectory(storage + "/blocked");
    EXPECT_EQ(save(picture), 0) << "the album folder cannot be made";
    JavaSide::setStorageDirectory(storage);
    EXPECT_EQ(save(nullptr), 0) << "no picture";
    // None of the three refused saves hands a path to the gallery. KOBInternalLibManager differs
    // here: it refreshes the path even when its save fails.
    EXPECT_TRUE(JavaSide::refreshedPaths().empty());

    EXPECT_EQ(save(picture), 1);
    EXPECT_EQ(save(picture), 1);
    const Calls refreshed = JavaSide::refreshedPaths();
    ASSERT_EQ(refreshed.size(), 2u);
    // Two saves may fall in the same millisecond; the second must then take another name instead
    // of overwriting the first.
    EXPECT_NE(refreshed[0], refreshed[1]);
    for (const std::string& path : refreshed) {
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(storage + "/Album"));
        EXPECT_EQ(fs::path(path).extension(), ".jpg");
        // The file name without its extension is a millisecond count. A count cut to 32 bits could
        // not exceed 4,294,967,295 and would fail this check, and stoll() throws if the name does
        // not start with a number.
        EXPECT_GT(std::stoll(fs::path(path).stem().string()), 1'600'000'000'000LL) << "64-bit milliseconds";
        EXPECT_GT(fs::file_size(path), 0u);
    }
}

// The path function is static and needs only a folder and a time, so no bridge fixture is used.
TEST(OlderAlbumNames, TakenNamesMoveToTheNextMillisecond)
{
    testing_support::TempDir dir;
    const std::string folder = dir.path() + "Album";
    const std::int64_t when = 4'102'444'800'123LL; // past the 32-bit range
    // With no file of that name present, the time is used as it is. Once the names ending in 123
    // and 124 are taken, the search moves on one millisecond at a time and stops at 125.
    EXPECT_EQ(VYSystemFunction::albumPicturePath(folder, when), folder + "/4102444800123.jpg");
    dir.write("Album/4102444800123.jpg", "x");
    dir.write("Album/4102444800124.jpg", "x");
    EXPECT_EQ(VYSystemFunction::albumPicturePath(folder, when), folder + "/4102444800125.jpg");
}

TEST_F(OlderSystemFunctionTest, OlderJniHelperKeepsItsOwnVm)
{
    VY_JNI_Helper* helper = VY_JNI_Helper::getInstance();
    // Without an environment there is no way to reach the VM, so init() reports failure and writes
    // a line.
    EXPECT_FALSE(helper->init(nullptr));
    EXPECT_EQ(jniLines(), Calls{"get JavaVM Failed!"});
    ASSERT_TRUE(helper->init(platform::hostEnv()));
    JNIEnv* env = VY_JNI_Helper::getJNIEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(VY_JNI_Helper::makeGlobalRef(nullptr), nullptr);
    // FindClass() returns a local reference, valid only within the current native frame; the
    // helper must turn it into a global one that stays until it is deleted.
    jobject global = VY_JNI_Helper::makeGlobalRef(env->FindClass("java/lang/String"));
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(env->GetObjectRefType(global), JNIGlobalRefType);
    VY_JNI_Helper::deleteGlobalRef(global);
    // A null reference is accepted and ignored, matching makeGlobalRef(), which returns null for
    // null.
    VY_JNI_Helper::deleteGlobalRef(nullptr);

    // The instance goes away here, so the pointer above is not used again; the next step asks
    // getInstance() for a new one.
    helper->finalize();
    EXPECT_EQ(VY_JNI_Helper::getJNIEnv(), nullptr) << "the VM is forgotten with the instance";
    // A fresh instance can be initialized again, which also gives the helper its VM back for
    // whatever runs later in the process.
    EXPECT_TRUE(VY_JNI_Helper::getInstance()->init(platform::hostEnv()));
    EXPECT_TRUE(system.checkNetworkAvailable()) << "the bridges keep their own VM";
}
