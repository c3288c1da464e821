#include "framework/JavaObjectBridge.h"

#include <utility>

#include "framework/JNIHelper.h"
#include "framework/JniLog.h"
#include "platform/JniUtil.h"

JavaObjectBridge::JavaObjectBridge(std::vector<JavaMethod> methods)
    : m_methods(std::move(methods)), m_methodIds(m_methods.size(), nullptr)
{
}

JavaObjectBridge::~JavaObjectBridge()
{
    release();
}

void JavaObjectBridge::release()
{
    JNIHelper::deleteGlobalRef(m_object);
    JNIHelper::deleteGlobalRef(m_class);
    m_object = nullptr;
    m_class = nullptr;
    m_methodIds.assign(m_methods.size(), nullptr);
}

bool JavaObjectBridge::registerObject(JNIEnv* env, jobject object)
{
    release();
    if (!env || !object) {
        jniLog("Cache Java Obj Failed!");
        return false;
    }
    m_class = static_cast<jclass>(JNIHelper::makeGlobalRef(env, env->GetObjectClass(object)));
    m_object = env->NewGlobalRef(object);
    if (!m_class || !m_object) {
        jniLog("Cache Java Obj Failed!");
        release();
        return false;
    }
    for (std::size_t i = 0; i < m_methods.size(); ++i) {
        jmethodID id = env->GetMethodID(m_class, m_methods[i].name, m_methods[i].signature);
        if (!id) {
            platform::takeJavaException(env);
            jniLog("get Method %s %s id Failed!", m_methods[i].name, m_methods[i].signature);
            return false;
        }
        m_methodIds[i] = id;
    }
    return true;
}

JNIEnv* JavaObjectBridge::envFor(std::size_t method) const
{
    if (!m_object || method >= m_methodIds.size() || !m_methodIds[method]) return nullptr;
    return JNIHelper::getJNIEnv();
}

bool JavaObjectBridge::callSucceeded(JNIEnv* env, const char* operation)
{
    auto error = platform::takeJavaException(env);
    if (!error) return true;
    jniLog("%s: %s", operation, error->c_str());
    return false;
}
