// A folder opened once. Every later step on a file in it (looking, creating, renaming) works
// relative to the folder's descriptor, so that whatever happens to the folder's path meanwhile,
// each step works in the same folder.
#pragma once

#include <memory>
#include <string>

namespace output {

class Folder {
public:
    ~Folder();
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // The folder at path, relative to the working folder. While a file holds it, other files
    // naming the same path share it, so that a sweep of a thousand frames holds one descriptor
    // and all of them go where the first went. Returns nothing and sets error on failure.
    static std::shared_ptr<const Folder> open(const std::string &path, int &error);
    // A folder named relative to this one (from the root if path starts with '/').
    std::shared_ptr<const Folder> openWithin(const std::string &path, int &error) const;

    int descriptor() const { return fd_; }
    // The path it was opened by, for messages.
    const std::string &path() const { return path_; }

    Folder(int fd, std::string path);

private:
    int fd_;
    std::string path_;
};

// The folder part of a path and its last name: "a/b" and "c" for "a/b/c", "." and "c" for "c",
// "/" and "c" for "/c". A path ending in '/' has an empty last name.
std::string folderOf(const std::string &path);
std::string baseNameOf(const std::string &path);

} // namespace output
