#include "platform/windows/temporaryfiles.h"

#include <bcrypt.h>

#include <mutex>
#include <set>

namespace output {

namespace {

std::mutex &listLock()
{
    static std::mutex lock;
    return lock;
}

std::set<std::wstring> &listed()
{
    static std::set<std::wstring> paths;
    return paths;
}

// The system's longest name in a folder, in UTF-16 units.
constexpr std::size_t LongestName = 255;

std::wstring randomSuffix()
{
    constexpr wchar_t Letters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    std::wstring suffix;
    for (const unsigned char byte : bytes)
        suffix += Letters[byte % 62];
    return suffix;
}

} // namespace

HANDLE createTemporaryFile(const std::wstring &folder, const std::wstring &target,
                           std::wstring &path)
{
    // ".", the target, ".", six letters: the target shortened to fit the longest name.
    const std::wstring base = target.substr(0, LongestName - 8);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring candidate = folder + L"." + base + L"." + randomSuffix();
        const std::lock_guard lock(listLock());
        // DELETE: the file can be removed through another handle, or by name, while open.
        const HANDLE handle =
            CreateFileW(candidate.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            listed().insert(candidate);
            path = candidate;
            return handle;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

DWORD publishTemporaryFile(const std::wstring &path, const std::function<DWORD()> &publish)
{
    const std::lock_guard lock(listLock());
    const DWORD error = publish();
    if (error == ERROR_SUCCESS)
        listed().erase(path);
    return error;
}

void removeTemporaryFile(const std::wstring &path) noexcept
{
    const std::lock_guard lock(listLock());
    DeleteFileW(path.c_str());
    listed().erase(path);
}

void removeAllTemporaryFilesForGood() noexcept
{
    listLock().lock(); // and never unlocked: the process is ending
    for (const std::wstring &path : listed())
        DeleteFileW(path.c_str());
    listed().clear();
}

} // namespace output
