#pragma once

#include <jni.h>

#include "framework/JavaObjectBridge.h"

// Native half of the bulletin pop-up bridge: the bound Java object (com.common.android.bulletin.Bulletin) and its
// doBulletin_always.
class BulletinJNI : public JavaObjectBridge {
public:
    static BulletinJNI* getInstance();
    // The destroy entry: the Java object is let go of; the bridge is unbound until the next init.
    static void destroy();

    // Binds the object, replacing an earlier binding; false (with a line) leaves the bridge unbound, also when
    // the object lacks doBulletin_always.
    bool init(JNIEnv* env, jobject object);
    // Asks the Java side for the pop-up; only a line while unbound. A Java exception is cleared and logged.
    void doBulletin();

private:
    BulletinJNI();
    ~BulletinJNI() = default;
};
