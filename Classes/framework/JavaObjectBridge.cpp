/*
 * Holds one Java object, its class and its method ids as a single registration that is swapped
 * under the exclusive lock. Each call handed out carries the shared lock with it, so a bridge
 * makes its Java call through the returned Call and then passes the outcome to callSucceeded.
 */
#include "framework/JavaObjectBridge.h"

#include <mutex>
#include <utility>

#include "framework/JNIHelper.h"
#include "framework/JniLog.h"
#include "platform/JniUtil.h"

JavaObjectBridge::JavaObjectBridge(std::vector<JavaMethod> methods)
    : m_methods(std::move(methods)), m_methodIds(m_methods.size(), nullptr)
{
}

void JavaObjectBridge::releaseLocked()
{
    JNIHelper::deleteGlobalRef(m_object);
    JNIHelper::deleteGlobalRef(m_class);
    m_object = nullptr;
    m_class = nullptr;
    // Ids belong to the released class, so they are nulled; the vector keeps the table's length
    // for callFor's index check.
    m_methodIds.assign(m_methods.size(), nullptr);
}

void JavaObjectBridge::unregisterObject()
{
    std::unique_lock lock(m_registration);
    releaseLocked();
}

bool JavaObjectBridge::isRegistered() const
{
    std::shared_lock lock(m_registration);
    return m_object != nullptr;
}

bool JavaObjectBridge::registerObject(JNIEnv* env, jobject object)
{
    std::unique_lock lock(m_registration);
    // Comes before the argument check, so a null object also ends the earlier registration.
    releaseLocked();
    if (!env || !object) {
        jniLog("Cache Java Obj Failed!");
        return false;
    }
    m_class = static_cast<jclass>(JNIHelper::makeGlobalRef(env, env->GetObjectClass(object)));
    m_object = env->NewGlobalRef(object);
    if (!m_class || !m_object) {
        jniLog("Cache Java Obj Failed!");
        releaseLocked();
        return false;
    }
    for (std::size_t i = 0; i < m_methods.size(); ++i) {
        jmethodID id = env->GetMethodID(m_class, m_methods[i].name, m_methods[i].signature);
        if (!id) {
            // A failed lookup leaves a Java exception pending, which must be cleared before
            // further JNI work.
            platform::takeJavaException(env);
            jniLog("get Method %s %s id Failed!", m_methods[i].name, m_methods[i].signature);
            return false;
        }
        m_methodIds[i] = id;
    }
    return true;
}

JavaObjectBridge::Call JavaObjectBridge::callFor(std::size_t method) const
{
    Call call;
    // Locked before the members are read; the lock leaves with the returned Call.
    call.m_registration = std::shared_lock(m_registration);
    if (!m_object || method >= m_methodIds.size() || !m_methodIds[method]) return call;
    call.env = JNIHelper::getJNIEnv();
    call.object = m_object;
    call.method = m_methodIds[method];
    return call;
}

bool JavaObjectBridge::callSucceeded(JNIEnv* env, const char* operation)
{
    auto error = platform::takeJavaException(env);
    if (!error) return true;
    jniLog("%s: %s", operation, error->c_str());
    return false;
}
