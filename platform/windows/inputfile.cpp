#include "platform/inputfile.h"

#include "platform/windows/widepath.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

namespace output {

namespace {

InputFile failed(InputFile::Outcome outcome, DWORD error)
{
    return {outcome, {}, platform::reasonOf(error)};
}

struct Handle {
    HANDLE handle;
    ~Handle() { CloseHandle(handle); }
};

} // namespace

InputFile readInputFile(const std::string &name, std::size_t limit, InputKinds kinds)
{
    const std::wstring path = platform::widen(name);
    // A folder opens only with backup semantics; it says what it is, as on POSIX.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {InputFile::Outcome::CannotRead, {}, std::strerror(EISDIR)};
    // Others may go on writing, renaming and deleting the file meanwhile, as on POSIX.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failed(InputFile::Outcome::CannotOpen, GetLastError());
    const Handle closer{handle};
    const bool regular = GetFileType(handle) == FILE_TYPE_DISK;
    if (kinds == InputKinds::RegularOnly && !regular)
        return {InputFile::Outcome::NotRegular, {}, {}};
    if (regular) {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle, &size))
            return failed(InputFile::Outcome::CannotRead, GetLastError());
        if (std::uint64_t(size.QuadPart) > limit)
            return {InputFile::Outcome::TooLarge, {}, {}};
    }
    InputFile file;
    char buffer[16384];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
                return file; // a pipe's writer closed it: its end
            return failed(InputFile::Outcome::CannotRead, error);
        }
        if (got == 0)
            return file;
        file.bytes.append(buffer, got);
        // A device or a pipe has no size to look at first: what it gives is.
        if (file.bytes.size() > limit)
            return {InputFile::Outcome::TooLarge, {}, {}};
    }
}

} // namespace output
