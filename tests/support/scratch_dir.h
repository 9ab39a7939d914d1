// A fresh folder for the files of the running test, removed again at its end. The test's
// name and the process id keep it apart from other tests and from the same test run by
// several builds at once.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(getpid()));
        clear();
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Empty again, as at the start.
    void clear() {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }

    const std::filesystem::path& path() const { return path_; }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
