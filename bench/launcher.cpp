/*
 * Keeps a small helper process, forked early, that starts programs on the benchmark's behalf and
 * measures them. runProcess sends a length and a block of zero-terminated strings down one pipe,
 * then blocks until two longs, wait status and peak memory, come back on the other. Requests are
 * therefore served strictly one at a time, and startLauncher has to run before the first of them.
 */
#include "bench/launcher.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

namespace {

int launcherRequests = -1; // a pipe to the launcher, and one back
int launcherReplies = -1;

// A pipe may deliver fewer bytes than asked, hence the loop; end of file or an error gives false,
// which ends the launcher's loop.
bool readAll(int fd, void *data, std::size_t size)
{
    auto *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got <= 0)
            return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

void writeAll(int fd, const void *data, std::size_t size)
{
    const auto *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t put = write(fd, bytes, size);
        if (put <= 0)
            _exit(125);
        bytes += put;
        size -= std::size_t(put);
    }
}

// The launcher: runs each command line it is sent (its length, then the arguments each ended by
// a zero byte) and answers with the exit status and the peak memory in KiB.
[[noreturn]] void launch(int requests, int replies)
{
    std::size_t length = 0;
    while (readAll(requests, &length, sizeof length)) {
        std::string line(length, '\0');
        if (!readAll(requests, line.data(), length))
            break;
        std::vector<char *> argv;
        // For "ls\0-l\0" (6 bytes) at goes 0, 3, 6 and stops; the pointers lead into line, which
        // must stay unchanged until the exec.
        for (std::size_t at = 0; at < line.size(); at = line.find('\0', at) + 1)
            argv.push_back(line.data() + at);
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            if (!freopen("/dev/null", "w", stdout))
                _exit(126);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        // wait4 reports the usage of this one child, whereas RUSAGE_CHILDREN would give the
        // largest so far.
        wait4(child, &status, 0, &usage);
        const long answer[2] = {status, usage.ru_maxrss};
        writeAll(replies, answer, sizeof answer);
    }
    _exit(0);
}

} // namespace

void startLauncher()
{
    int requests[2], replies[2];
    if (pipe(requests) != 0 || pipe(replies) != 0)
        return;
    if (fork() == 0) {
        // While the launcher held this write end itself, it would never see end of file when the
        // benchmark exits.
        close(requests[1]);
        close(replies[0]);
        launch(requests[0], replies[1]);
    }
    close(requests[0]);
    close(replies[1]);
    launcherRequests = requests[1];
    launcherReplies = replies[0];
}

long runProcess(const std::string &program, const std::vector<std::string> &arguments)
{
    std::string line = program + '\0';
    for (const std::string &argument : arguments)
        line += argument + '\0';
    const std::size_t length = line.size();
    writeAll(launcherRequests, &length, sizeof length);
    writeAll(launcherRequests, line.data(), length);
    // Without a reply, status -1 does not count as a normal exit, so the failure is printed too
    // and 0 returned.
    long answer[2] = {-1, 0};
    if (!readAll(launcherReplies, answer, sizeof answer))
        std::printf("the launcher is gone\n");
    const int status = int(answer[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("%s failed (status %d)\n", program.c_str(), status);
    return answer[1];
}

} // namespace bench
