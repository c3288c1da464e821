#pragma once

#include <string>

namespace engine::testing {

// A fresh directory under the system's temporary directory, removed with everything in it on destruction.
class TemporaryDirectory {
public:
    // `prefix` starts the directory's name. path() is empty (and one line logged) when it cannot be made.
    explicit TemporaryDirectory(const std::string& prefix);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Ends in '/'.
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

} // namespace engine::testing
