/*
 * Keeps one Java object bound between init and destroy and calls its single method on request.
 */
#include "framework/BulletinJNI.h"

#include "framework/JniLog.h"

namespace {
enum Method : std::size_t { kDoBulletinAlways };

const std::vector<JavaObjectBridge::JavaMethod> kMethods = {{"doBulletin_always", "()V"}};
} // namespace

BulletinJNI::BulletinJNI() : JavaObjectBridge(kMethods) {}

BulletinJNI* BulletinJNI::getInstance()
{
    static BulletinJNI* const instance = new BulletinJNI();
    return instance;
}

void BulletinJNI::destroy() { getInstance()->unregisterObject(); }

bool BulletinJNI::init(JNIEnv* env, jobject object)
{
    if (registerObject(env, object)) return true;
    // Clears whatever the failed registration may have left, so a later doBulletin finds no
    // binding and only logs.
    unregisterObject();
    return false;
}

void BulletinJNI::doBulletin()
{
    const Call call = callFor(kDoBulletinAlways);
    if (!call) {
        jniLog("BulletinJNI::doBulletin() failed!");
        return;
    }
    call.env->CallVoidMethod(call.object, call.method);
    callSucceeded(call.env, "BulletinJNI::doBulletin()");
}
