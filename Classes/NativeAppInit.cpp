#include "NativeAppInit.h"

#include "GameApp.h"
#include "platform/AndroidLog.h"

void nativeAppInit(JNIEnv*)
{
    platform::androidLog(platform::kAndroidLogDebug, "main", "%s", __func__);
    new GameApp(); // the engine's application instance from now on; never deleted
}
