#pragma once
// Runs a check the way an ordinary user would meet it. The superuser ignores permission
// bits, so a test of a read-only folder runs its check in a child process that has
// given up the superuser's rights; anyone else runs it in place.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace tarblaze::test {

// What check returned; empty when the superuser's rights could not be given up.
inline std::optional<bool> runWithoutSuperuser(const std::function<bool()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    const pid_t child = fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (setgid(nobody) != 0 || setuid(nobody) != 0) {
            _exit(2);
        }
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 0;
}

}  // namespace tarblaze::test
