// A new empty folder in the system's temporary folder for a test's files, removed with all it
// holds when the test ends: the same on every system.
#pragma once

#include <filesystem>
#include <random>
#include <string>

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            path_ = base / ("volutra-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(path_))
                break;
        }
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // A name in the folder, as the output layer takes it.
    std::string file(const std::string &name) const
    {
        const std::u8string utf8 = (path_ / name).u8string();
        return std::string(utf8.begin(), utf8.end());
    }

private:
    std::filesystem::path path_;
};
