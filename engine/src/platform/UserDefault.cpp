/*
 * Keeps settings as key-value pairs in memory and stores them as a property list in the writable
 * directory. getInstance loads the file once, the getters and setters then work on _values alone,
 * and flush writes the whole map back. The writable path must be set before the first getInstance
 * call, since the file path is fixed at that moment. Nothing here takes a lock, so callers must
 * not use it from several threads at once.
 */
#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FilePath.h"
#include "engine/platform/Plist.h"
#include "platform/WriterTemporaries.h"

namespace engine {

namespace {
std::unique_ptr<UserDefault> g_instance;
}

UserDefault* UserDefault::getInstance()
{
    if (!g_instance) {
        // getWritablePath ends its directory with a slash, so the file name can be appended
        // directly.
        g_instance.reset(new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName));
        g_instance->load();
    }
    return g_instance.get();
}

void UserDefault::destroyInstance() { g_instance.reset(); }

UserDefault::UserDefault(std::string path) : _path(std::move(path)) {}

void UserDefault::load()
{
    // Clears leftovers of interrupted writes before anything is read.
    writer_temporaries::removeStale(path::directoryOf(_path));
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(_path)) return; // a fresh install
    long size = files->getFileSize(_path);
    std::string text = files->getStringFromFile(_path);
    // An empty text with a non-zero size, or with the size -1, means that reading failed. A file
    // of zero bytes goes on and is treated as corrupt below.
    if (text.empty() && size != 0) return; // unreadable (logged by FileUtils): leave the file alone
    Value root;
    std::string error;
    // A null root is an empty property list and counts as valid, with no settings.
    if (plist::tryParse(text, root, error) && (root.isNull() || root.getType() == Value::Type::MAP)) {
        _values = std::move(root.asValueMap());
        return;
    }
    // error is still empty when the text parsed but its root has the wrong type.
    if (error.empty()) error = std::string("root is a ") + root.getTypeName() + ", not a dictionary";
    std::string aside = _path + ".corrupt";
    // Moving the file keeps the next flush from overwriting it. An earlier ".corrupt" file is
    // replaced.
    if (std::rename(_path.c_str(), aside.c_str()) == 0) {
        logLevel(LogLevel::Error, "UserDefault: settings file '%s' is corrupt (%s); kept as '%s', starting empty",
                 _path.c_str(), error.c_str(), aside.c_str());
    } else {
        logLevel(LogLevel::Error, "UserDefault: settings file '%s' is corrupt (%s) and cannot be moved aside (%s); "
                 "starting empty", _path.c_str(), error.c_str(), std::strerror(errno));
    }
}

// Nulls and containers count as absent, so the getters return their default for them. The pointer
// leads into _values and must be used before the entry is removed.
const Value* UserDefault::find(const std::string& key) const
{
    auto it = _values.find(key);
    if (it == _values.end()) return nullptr;
    switch (it->second.getType()) {
    case Value::Type::NONE:
    case Value::Type::VECTOR:
    case Value::Type::MAP:
    case Value::Type::INT_KEY_MAP: return nullptr;
    default: return &it->second;
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asBool() : defaultValue;
}

// A stored scalar of another type is not treated as missing; asInt is asked to convert it.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asString() : defaultValue;
}

// The setters replace a previous value, whatever its type, and change memory only until flush is
// called.
void UserDefault::setBoolForKey(const std::string& key, bool value) { _values[key] = Value(value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { _values[key] = Value(value); }
void UserDefault::setFloatForKey(const std::string& key, float value) { _values[key] = Value(value); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { _values[key] = Value(value); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { _values[key] = Value(value); }

void UserDefault::deleteValueForKey(const std::string& key) { _values.erase(key); }

// Writes the complete map, not just the changes. On failure it returns false and _values is
// untouched, so the call can be repeated.
bool UserDefault::flush()
{
    return FileUtils::getInstance()->writeStringToFile(plist::serialize(Value(_values)), _path);
}

} // namespace engine
