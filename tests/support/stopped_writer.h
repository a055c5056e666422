#pragma once
// A writer killed in the middle of replacing a file, as by a crash, the user's kill or a
// power cut: the writing runs in a child process that is killed outright (SIGKILL) when
// replaceFile reaches a given step.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "native/user_files.h"

namespace tarblaze::test {

namespace stopped_writer_detail {
inline ReplaceStep killStep;
inline int stepsLeft;
inline void killAtStep(ReplaceStep step) {
    if (step == killStep && --stepsLeft == 0) {
        std::raise(SIGKILL);
    }
}
}  // namespace stopped_writer_detail

// True when the child running write was killed at the nth time it reached step; false
// when it got past it (the step came fewer times) or could not be started.
inline bool killWriterAt(ReplaceStep step, int nth, const std::function<void()>& write) {
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        stopped_writer_detail::killStep = step;
        stopped_writer_detail::stepsLeft = nth;
        setReplaceStepHook(stopped_writer_detail::killAtStep);
        write();
        _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

}  // namespace tarblaze::test
