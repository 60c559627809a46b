#pragma once

// Faults a test cannot make in its own process without root: a full disk, a read-only
// folder. A forked child sets them up for itself and reports by its exit code.

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

/// Runs `body` in a forked child and gives its exit code (-1 when it did not exit by itself).
/// The child ends with _exit, so nothing of the parent's (buffers, atexit, leak checks) runs
/// twice.
inline int inChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A disk that is full past `bytes`: no file of this process grows beyond that size; writes
/// fail with EFBIG as on a full disk (the signal that would end the process is ignored, and
/// an exec'd program inherits both).
inline bool fillDiskAt(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

/// Gives up root, so that file permissions hold (CI runs as root). A no-op for other users.
inline bool dropRoot() {
    if (geteuid() != 0) {
        return true;
    }
    constexpr uid_t kNobody = 65534;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

} // namespace testsupport
