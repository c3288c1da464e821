#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// The persistent key-value settings store: a property list (a dictionary) in the writable directory, loaded when
// the instance is created and written back whole by flush(). Main thread only.
//
// Getters convert what is stored the way Value converts ("12" reads as integer 12, true as 1, 12.5 as "12.5");
// a missing key, or one holding a container, gives the default.
class UserDefault {
public:
    static constexpr const char* kFileName = "settings.plist";

    // Created on first use; reads FileUtils' writable path + kFileName at that moment. A file that is not a
    // readable dictionary is moved aside to "<file>.corrupt" with one log line, and the store starts empty.
    static UserDefault* getInstance();
    // Drops the instance without flushing (as a process exit would); the next getInstance() reads the file again.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    void deleteValueForKey(const std::string& key);

    // Writes the whole store atomically (temporary file, fsync, rename). False with one log line when the file
    // cannot be written; the store in memory is kept either way. Floats and doubles read back exactly.
    bool flush();

    const std::string& getFilePath() const { return _path; }

private:
    explicit UserDefault(std::string path);
    void load();
    const Value* find(const std::string& key) const;

    std::string _path;
    ValueMap _values;
};

} // namespace engine
