#include "platform/outputtarget.h"

#include "platform/replacesteps.h"
#include "platform/windows/temporaryfiles.h"
#include "platform/windows/widepath.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace output {

namespace {

using platform::widen;

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The folder part of a path and its last name, separated by '/' or '\': "a\b" and "c" for
// "a\b\c", "." and "c" for "c", "C:\" and "c" for "C:\c", "C:" and "c" for "C:c".
std::string folderOf(const std::string &path)
{
    std::size_t end = path.size();
    while (end > 0 && !isSeparator(path[end - 1]) && !(end == 2 && path[1] == ':'))
        --end;
    if (end == 0)
        return ".";
    std::size_t folderEnd = end;
    while (folderEnd > 1 && isSeparator(path[folderEnd - 1]) && path[folderEnd - 2] != ':'
           && !isSeparator(path[folderEnd - 2]))
        --folderEnd;
    return path.substr(0, folderEnd);
}

std::string baseNameOf(const std::string &path)
{
    std::size_t start = path.size();
    while (start > 0 && !isSeparator(path[start - 1]) && !(start == 2 && path[1] == ':'))
        --start;
    return path.substr(start);
}

std::string inFolder(const std::string &folder, const std::string &reason)
{
    return "folder \"" + folder + "\": " + reason;
}

// A file as the system knows it, whatever its names.
struct FileIdentity {
    DWORD volume = 0, high = 0, low = 0;
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

std::optional<FileIdentity> identityOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info))
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The identity of the file a path names now, without opening it for anything but a look.
std::optional<FileIdentity> identityNamed(const std::wstring &path, bool *isFolder = nullptr)
{
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    std::optional<FileIdentity> identity;
    if (GetFileInformationByHandle(file, &info)) {
        identity = FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
        if (isFolder)
            *isFolder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    }
    CloseHandle(file);
    return identity;
}

std::optional<FileIdentity> standardOutputIdentity()
{
    return identityOf(GetStdHandle(STD_OUTPUT_HANDLE));
}

// Why a folder cannot take a file: missing, or no folder; 0 when it can.
DWORD folderProblem(const std::string &folder)
{
    const DWORD attributes = GetFileAttributesW(widen(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError();
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : ERROR_DIRECTORY;
}

// A file the output of a target written in place is made in before it is copied over: in the
// temporary folder, gone with its handle whatever ends the process.
HANDLE unnamedTemporaryFile()
{
    wchar_t folder[MAX_PATH + 1] = {}, path[MAX_PATH + 1] = {};
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"vol", 0, path))
        return INVALID_HANDLE_VALUE;
    const HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        DeleteFileW(path);
    return file;
}

// The full path of an open file, where any links end, and so its folder and name there.
bool finalPathOf(HANDLE file, std::wstring &folder, std::wstring &name)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, path.data(), DWORD(path.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return false;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length + 1);
    }
    const std::size_t last = path.find_last_of(L'\\');
    if (last == std::wstring::npos)
        return false;
    folder = path.substr(0, last + 1);
    name = path.substr(last + 1);
    return true;
}

// An output file with the Windows API:
// - A new or an existing regular file is written under a temporary name in the folder where
//   it ends (links followed) and put in place once written and flushed: MoveFileExW for a new
//   file, which fails should another take the name meanwhile, and ReplaceFileW for an existing
//   one, which keeps its attributes, security descriptor and creation time. A file the user
//   may not write (read-only, say) is refused.
// - A regular file in a folder the user may not write to is written in place: the output is
//   made in full in a temporary file and copied over the file's bytes at the end.
// - A device (NUL, CON) or a pipe is written into directly and never replaced.
// - Standard output, whichever name leads to the file it is open on, is written through its
//   handle.
class WindowsTarget final : public OutputTarget {
public:
    WindowsTarget(std::string name, bool waitForReader);
    // Standard output.
    WindowsTarget();
    ~WindowsTarget() override { discard(); }

    OutputMethod method() const override { return method_; }
    void write(std::string_view bytes) override;
    void finish(std::uint64_t length) override;
    void publish(std::uint64_t length) override;

private:
    void useStandardOutput();
    void prepareNewFile(const std::string &folder, const std::string &base);
    void prepareReplacement(HANDLE target);
    void writeInPlace(HANDLE target);
    bool targetUnchanged() const;
    void replace();
    void copyInPlace(std::uint64_t length);
    [[noreturn]] void fail(DWORD error);
    [[noreturn]] void failErrno(int error);
    [[noreturn]] void failBecause(const std::string &reason, int error = 0);
    void discard() noexcept;

    std::string name_; // as the user gave it, for messages; empty: standard output
    OutputMethod method_ = OutputMethod::Stream;
    HANDLE out_ = INVALID_HANDLE_VALUE; // where the output goes: the target, or a temporary file
    bool ownsHandle_ = true;
    // Replace: the target's full path, the file that was there when it was opened (none: a new
    // file), held open meanwhile, and the temporary file's path while it exists.
    std::wstring folder_, target_;
    std::optional<FileIdentity> replaced_;
    DWORD replacedAttributes_ = 0; // those a replacement takes over
    HANDLE replacedHandle_ = INVALID_HANDLE_VALUE;
    std::wstring temporary_;
    // InPlace with a temporary file: the target, written at publish.
    HANDLE inPlaceTarget_ = INVALID_HANDLE_VALUE;
};

WindowsTarget::WindowsTarget()
{
    useStandardOutput();
}

WindowsTarget::WindowsTarget(std::string name, bool waitForReader) : name_(std::move(name))
{
    const std::wstring path = widen(name_);
    const std::string base = baseNameOf(name_), folder = folderOf(name_);
    if (const DWORD problem = folderProblem(folder))
        failBecause(inFolder(folder, platform::reasonOf(problem)), platform::errnoOf(problem));
    replaceStep(ReplaceStep::FolderOpened);
    bool isFolder = false;
    if (base.empty() || base == "." || base == ".." || (identityNamed(path, &isFolder) && isFolder))
        failErrno(EISDIR);
    // Opening for writing is what the shell's > asks: a read-only file is refused. Others may
    // go on reading, writing, renaming and deleting it meanwhile, as on POSIX.
    HANDLE target = INVALID_HANDLE_VALUE;
    for (;;) {
        target = CreateFileW(path.c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (target != INVALID_HANDLE_VALUE || GetLastError() != ERROR_PIPE_BUSY || !waitForReader
            || !WaitNamedPipeW(path.c_str(), NMPWAIT_WAIT_FOREVER))
            break;
    }
    if (target == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            fail(error);
        replaceStep(ReplaceStep::TargetOpened);
        prepareNewFile(folder, base);
        return;
    }
    replaceStep(ReplaceStep::TargetOpened);
    const auto identity = identityOf(target);
    if (identity && identity == standardOutputIdentity()) {
        CloseHandle(target);
        useStandardOutput();
    } else if (GetFileType(target) != FILE_TYPE_DISK) {
        out_ = target; // a device or a pipe
    } else {
        prepareReplacement(target);
    }
}

void WindowsTarget::useStandardOutput()
{
    out_ = GetStdHandle(STD_OUTPUT_HANDLE);
    ownsHandle_ = false;
    if (out_ == nullptr || out_ == INVALID_HANDLE_VALUE)
        failErrno(EBADF);
}

void WindowsTarget::prepareNewFile(const std::string &folder, const std::string &base)
{
    const std::wstring wideFolder = widen(folder);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(wideFolder.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0)
            fail(GetLastError());
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length + 1);
    }
    if (full.empty() || (full.back() != L'\\' && full.back() != L'/'))
        full += L'\\';
    const std::wstring name = widen(base);
    out_ = createTemporaryFile(full, name, temporary_);
    if (out_ == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        failBecause(inFolder(folder, platform::reasonOf(error)), platform::errnoOf(error));
    }
    method_ = OutputMethod::Replace;
    folder_ = full;
    target_ = name;
    replaceStep(ReplaceStep::TemporaryMade);
}

void WindowsTarget::prepareReplacement(HANDLE target)
{
    const auto refuse = [&](DWORD error) {
        CloseHandle(target);
        fail(error);
    };
    std::wstring folder, name;
    if (!finalPathOf(target, folder, name))
        refuse(GetLastError());
    replaced_ = identityOf(target);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!replaced_ || !GetFileInformationByHandle(target, &info))
        refuse(GetLastError());
    replacedAttributes_ = info.dwFileAttributes
                          & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
                             | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    out_ = createTemporaryFile(folder, name, temporary_);
    if (out_ == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT)
            return writeInPlace(target);
        refuse(error);
    }
    method_ = OutputMethod::Replace;
    folder_ = folder;
    target_ = name;
    replacedHandle_ = target;
    replaceStep(ReplaceStep::TemporaryMade);
}

void WindowsTarget::writeInPlace(HANDLE target)
{
    method_ = OutputMethod::InPlace;
    replaced_.reset();
    out_ = unnamedTemporaryFile();
    if (out_ != INVALID_HANDLE_VALUE)
        inPlaceTarget_ = target;
    else
        out_ = target; // written directly
}

void WindowsTarget::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD part = DWORD(std::min<std::size_t>(bytes.size(), 1 << 30));
        if (!WriteFile(out_, bytes.data(), part, &written, nullptr))
            fail(GetLastError());
        if (written == 0)
            fail(ERROR_WRITE_FAULT);
        bytes.remove_prefix(written);
    }
}

void WindowsTarget::finish(std::uint64_t length)
{
    if (out_ == INVALID_HANDLE_VALUE)
        return;
    if (method_ == OutputMethod::Stream) {
        if (!ownsHandle_)
            out_ = INVALID_HANDLE_VALUE;
        else if (!CloseHandle(std::exchange(out_, INVALID_HANDLE_VALUE)))
            fail(GetLastError());
        return;
    }
    if (method_ == OutputMethod::InPlace && inPlaceTarget_ != INVALID_HANDLE_VALUE)
        return; // the temporary file waits, open, to be copied
    // Written directly in place, the file ends where the output ends.
    LARGE_INTEGER end{};
    end.QuadPart = LONGLONG(length);
    if (method_ == OutputMethod::InPlace
        && (!SetFilePointerEx(out_, end, nullptr, FILE_BEGIN) || !SetEndOfFile(out_)))
        fail(GetLastError());
    // A full disk or an exceeded quota may show only here.
    if (!FlushFileBuffers(out_))
        fail(GetLastError());
    if (!CloseHandle(std::exchange(out_, INVALID_HANDLE_VALUE)))
        fail(GetLastError());
    // ReplaceFileW keeps the replaced file's attributes where the system's does; set here,
    // they are kept wherever it runs.
    if (method_ == OutputMethod::Replace && replaced_ && replacedAttributes_
        && !SetFileAttributesW(temporary_.c_str(), replacedAttributes_))
        fail(GetLastError());
}

void WindowsTarget::publish(std::uint64_t length)
{
    if (method_ == OutputMethod::Replace && !temporary_.empty())
        replace();
    else if (method_ == OutputMethod::InPlace && inPlaceTarget_ != INVALID_HANDLE_VALUE)
        copyInPlace(length);
}

bool WindowsTarget::targetUnchanged() const
{
    bool isFolder = false;
    const auto now = identityNamed(folder_ + target_, &isFolder);
    if (replaced_)
        return now && !isFolder && *now == *replaced_;
    const DWORD error = GetLastError();
    return !now && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
}

void WindowsTarget::replace()
{
    bool taken = false;
    const std::wstring target = folder_ + target_;
    const DWORD error = publishTemporaryFile(temporary_, [&]() -> DWORD {
        replaceStep(ReplaceStep::BeforeCheck);
        if (!targetUnchanged()) {
            taken = true;
            return ERROR_ALREADY_EXISTS;
        }
        replaceStep(ReplaceStep::BeforeRename);
        if (!replaced_) {
            // Without MOVEFILE_REPLACE_EXISTING, a name taken meanwhile stays as it is.
            if (MoveFileExW(temporary_.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
                return ERROR_SUCCESS;
            const DWORD error = GetLastError();
            taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
            return error;
        }
        // The replaced file's own handle goes first: the replace opens it to take its place.
        CloseHandle(std::exchange(replacedHandle_, INVALID_HANDLE_VALUE));
        if (ReplaceFileW(target.c_str(), temporary_.c_str(), nullptr,
                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return ERROR_SUCCESS;
        return GetLastError();
    });
    constexpr const char *Taken =
        "another file took its name while the output was written; nothing was replaced";
    if (taken)
        failBecause(Taken);
    if (error && !targetUnchanged())
        failBecause(std::string(Taken) + " (" + platform::reasonOf(error) + ")",
                    platform::errnoOf(error));
    if (error)
        fail(error);
    temporary_.clear();
}

void WindowsTarget::copyInPlace(std::uint64_t length)
{
    const DWORD error = publishTemporaryFile({}, [this, length]() -> DWORD {
        const LARGE_INTEGER start{};
        if (!SetFilePointerEx(out_, start, nullptr, FILE_BEGIN)
            || !SetFilePointerEx(inPlaceTarget_, start, nullptr, FILE_BEGIN))
            return GetLastError();
        char buffer[1 << 16];
        for (std::uint64_t copied = 0; copied < length;) {
            DWORD got = 0, written = 0;
            const DWORD part = DWORD(std::min<std::uint64_t>(sizeof buffer, length - copied));
            if (!ReadFile(out_, buffer, part, &got, nullptr))
                return GetLastError();
            if (got == 0)
                return ERROR_HANDLE_EOF; // the temporary file is shorter than its output
            if (!WriteFile(inPlaceTarget_, buffer, got, &written, nullptr))
                return GetLastError();
            if (written != got)
                return ERROR_WRITE_FAULT;
            copied += got;
        }
        if (!SetEndOfFile(inPlaceTarget_) || !FlushFileBuffers(inPlaceTarget_))
            return GetLastError();
        return ERROR_SUCCESS;
    });
    if (error)
        fail(error);
    CloseHandle(std::exchange(out_, INVALID_HANDLE_VALUE));
    if (!CloseHandle(std::exchange(inPlaceTarget_, INVALID_HANDLE_VALUE)))
        fail(GetLastError());
}

void WindowsTarget::fail(DWORD error)
{
    failBecause(platform::reasonOf(error), platform::errnoOf(error));
}

void WindowsTarget::failErrno(int error)
{
    failBecause(std::strerror(error), error);
}

void WindowsTarget::failBecause(const std::string &reason, int error)
{
    discard();
    throw OutputError(name_, reason, error);
}

void WindowsTarget::discard() noexcept
{
    if (out_ != INVALID_HANDLE_VALUE && ownsHandle_)
        CloseHandle(out_);
    out_ = INVALID_HANDLE_VALUE;
    for (HANDLE *handle : {&inPlaceTarget_, &replacedHandle_}) {
        if (*handle != INVALID_HANDLE_VALUE)
            CloseHandle(std::exchange(*handle, INVALID_HANDLE_VALUE));
    }
    if (!temporary_.empty())
        removeTemporaryFile(std::exchange(temporary_, {}));
}

// The console's own names, whatever folder or extension they come with: CON, CONOUT$, CONIN$.
bool namesConsole(const std::string &name)
{
    std::string base = baseNameOf(name);
    base = base.substr(0, base.find_first_of(".:"));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char &c : base)
        c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return base == "CON" || base == "CONOUT$" || base == "CONIN$";
}

} // namespace

std::unique_ptr<OutputTarget> openOutputTarget(const std::string &name, bool waitForReader)
{
    return std::make_unique<WindowsTarget>(name, waitForReader);
}

std::unique_ptr<OutputTarget> standardOutputTarget()
{
    return std::make_unique<WindowsTarget>();
}

bool namesStandardOutput(const std::string &name)
{
    const auto named = identityNamed(widen(name));
    return named && named == standardOutputIdentity();
}

bool namesTerminal(const std::string &name)
{
    DWORD mode = 0;
    if (name == "-")
        return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
    return namesConsole(name);
}

void checkOutputFolder(const std::string &name)
{
    const std::string folder = folderOf(name);
    if (const DWORD problem = folderProblem(folder))
        throw OutputError(name, inFolder(folder, platform::reasonOf(problem)),
                          platform::errnoOf(problem));
}

} // namespace output
