#include "platform/inputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace output {

namespace {
InputFile failed(InputFile::Outcome outcome, int error)
{
    return {outcome, {}, std::strerror(error)};
}
} // namespace

InputFile readInputFile(const std::string &name, std::size_t limit, InputKinds kinds)
{
    // Not waiting, opening a FIFO cannot hang; Linux has no share modes: others may still
    // write the file meanwhile.
    const int flags = kinds == InputKinds::RegularOnly ? O_NONBLOCK : 0;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | flags);
    if (fd < 0)
        return failed(InputFile::Outcome::CannotOpen, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failed(InputFile::Outcome::CannotRead, errno);
    if (S_ISDIR(status.st_mode))
        return failed(InputFile::Outcome::CannotRead, EISDIR);
    if (kinds == InputKinds::RegularOnly && !S_ISREG(status.st_mode))
        return {InputFile::Outcome::NotRegular, {}, {}};
    if (S_ISREG(status.st_mode) && std::uint64_t(status.st_size) > limit)
        return {InputFile::Outcome::TooLarge, {}, {}};
    InputFile file;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(InputFile::Outcome::CannotRead, errno);
        if (got == 0)
            return file;
        file.bytes.append(buffer, std::size_t(got));
        // A device or a FIFO has no size to look at first: what it gives is.
        if (file.bytes.size() > limit)
            return {InputFile::Outcome::TooLarge, {}, {}};
    }
}

} // namespace output
