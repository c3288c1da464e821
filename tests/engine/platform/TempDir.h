#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/TemporaryDirectory.h"

namespace testing_support {

// A temporary directory with helpers to write and read the files under it. path() ends in '/'.
class TempDir : public engine::testing::TemporaryDirectory {
public:
    TempDir() : TemporaryDirectory("engine-test") {}

    // Writes a file below the directory (making its folders); returns its full path.
    std::string write(const std::string& relative, const std::string& contents) const
    {
        std::filesystem::path full = path() + relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << contents;
        return full.string();
    }

    static std::string read(const std::string& fullPath)
    {
        std::ifstream in(fullPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

} // namespace testing_support
