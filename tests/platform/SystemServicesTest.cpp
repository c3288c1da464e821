/*
 * Checks the registered bridges end to end: arguments sent from C++ must arrive in JavaSide's
 * records unchanged, and Java's answers must come back. The later tests cover the JNI helper below
 * them, with its attaching of threads, its global references and its refusal of a null
 * environment. jniLines() is expected empty where a call is neither traced nor failing.
 */
#include "platform/BridgeFixture.h"

#include <thread>

#include "framework/Analytics.h"
#include "framework/JNIHelper.h"
#include "framework/KOBFileUtility.h"
#include "framework/KOBInternalLibManager.h"
#include "framework/SystemFunctionJNI.h"
#include "platform/JavaSide.h"
#include "platform/JniUtil.h"

using platform::JavaSide;
using testing_support::BridgeTest;

TEST_F(BridgeTest, EmailIsHandedOverWithItsThreeTexts)
{
    // The three escaped bytes are one non-ASCII character in UTF-8, so the comparison also covers
    // the conversion to a Java string and back.
    const std::string body = "Look at this pizza I just made. So yummy\xEF\xBC\x8C tons of flavors.";
    KOBInternalLibManager::getInstance()->sendEmailAndFilePic("Pizza!", body, "/storage/shotscreen.png");
    auto mails = JavaSide::emails();
    // An ASSERT, because the lines below index the first element.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].subject, "Pizza!");
    EXPECT_EQ(mails[0].body, body);
    EXPECT_EQ(mails[0].file, "/storage/shotscreen.png");
    EXPECT_TRUE(jniLines().empty());
}

TEST_F(BridgeTest, GalleryRefreshIsTracedAndRecorded)
{
    SystemFunctionJNI::getInstance()->refreshDCIM("/storage/Album/a.jpg");
    EXPECT_EQ(JavaSide::refreshedPaths(), std::vector<std::string>{"/storage/Album/a.jpg"});
    // This call traces its entry even when it succeeds, so one line is expected here and no
    // failure line after it.
    EXPECT_EQ(jniLines(), std::vector<std::string>{"SystemFunctionJNI.cpp refreshDCIM"});
}

TEST_F(BridgeTest, AnalyticsRecordsPropertiesSessionEndsAndAnswersTheDebugMode)
{
    Analytics::getInstance()->setUserProperty("level", "food0.0_pizza_home");
    Analytics::getInstance()->endSession();
    auto properties = JavaSide::userProperties();
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].key, "level");
    EXPECT_EQ(properties[0].value, "food0.0_pizza_home");
    EXPECT_EQ(JavaSide::endedSessions(), 1);
    // Checked before and after the switch, so a bridge answering with a constant would fail one of
    // the two.
    EXPECT_FALSE(Analytics::getInstance()->getDebugMode());
    JavaSide::setDebugMode(true);
    EXPECT_TRUE(Analytics::getInstance()->getDebugMode());
    EXPECT_TRUE(jniLines().empty());
}

TEST_F(BridgeTest, OtherThreadsAreAttachedAsNativeThread)
{
    JavaSide::setStorageDirectory("/storage");
    std::string name, storage;
    jint version = 0;
    // An ASSERT in the lambda leaves only the lambda. The name and storage then stay empty and the
    // version 0, so the checks after the join fail as well.
    std::thread worker([&] {
        // A new std::thread is unknown to the virtual machine, so getJNIEnv must attach it before
        // any JNI call can work.
        JNIEnv* env = JNIHelper::getJNIEnv();
        ASSERT_NE(env, nullptr);
        version = env->GetVersion();
        platform::LocalRef<jclass> threadClass(env, env->FindClass("java/lang/Thread"));
        jmethodID current = env->GetStaticMethodID(threadClass.get(), "currentThread", "()Ljava/lang/Thread;");
        jmethodID getName = env->GetMethodID(threadClass.get(), "getName", "()Ljava/lang/String;");
        // Asks Java itself for the current thread, so the name is the one the virtual machine
        // holds after attaching.
        platform::LocalRef<jobject> thread(env, env->CallStaticObjectMethod(threadClass.get(), current));
        platform::LocalRef<jstring> jName(env, static_cast<jstring>(env->CallObjectMethod(thread.get(), getName)));
        name = platform::toStdString(env, jName.get());
        storage = KOBFileUtility::getStoragePath();
    });
    // The results are plain locals written by the worker; only the join makes reading them here
    // free of a race.
    worker.join();
    EXPECT_EQ(name, "NativeThread");
    EXPECT_GE(version, JNI_VERSION_1_6);
    EXPECT_EQ(storage, "/storage");
}

TEST_F(BridgeTest, GlobalReferenceHelpersTakeNull)
{
    JNIEnv* env = JNIHelper::getJNIEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(JNIHelper::makeGlobalRef(env, nullptr), nullptr);
    JNIHelper::deleteGlobalRef(nullptr);
    jobject global = JNIHelper::makeGlobalRef(env, env->FindClass("java/lang/String"));
    ASSERT_NE(global, nullptr);
    // A local reference would also be non-null, so the type is checked to show that a global one
    // was made.
    ASSERT_EQ(env->GetObjectRefType(global), JNIGlobalRefType);
    JNIHelper::deleteGlobalRef(global);
    EXPECT_EQ(env->GetObjectRefType(global), JNIInvalidRefType) << "the global reference is gone";
}

TEST_F(BridgeTest, AnEnvironmentWithoutAVirtualMachineIsRefused)
{
    log.clear();
    // The refusal must show twice: in the return value and as exactly one log line.
    EXPECT_FALSE(JNIHelper::init(nullptr));
    EXPECT_EQ(jniLines(), std::vector<std::string>{"get JavaVM Failed!"});
}
