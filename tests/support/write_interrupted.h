// A write ended by a signal at a chosen point, deterministically: a child
// process runs the write with a hook that sends the signal to itself when
// the write reaches that stage, and the parent sees how the child ended.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "temporary_paths.h"

namespace tavrel::testing {

inline int g_stopSignal = 0;
inline WriteStage g_stopStage = WriteStage::TemporaryFileWritten;

// What the child's exit status means when the write ran to its end, or
// threw, without the signal.
constexpr int kWriteFinished = 40;
constexpr int kWriteThrew = 41;

// Runs `write` in a child that `signal` ends at `stage`; the child's wait
// status. Nothing is left running.
inline int StatusOfWriteStoppedAt(WriteStage stage, int signal,
                                  const std::function<void()>& write) {
    g_stopSignal = signal;
    g_stopStage = stage;
    const pid_t child = ::fork();
    if (child == 0) {
        SetWriteStageHook([](WriteStage reached) {
            if (reached == g_stopStage) ::kill(::getpid(), g_stopSignal);
        });
        try {
            write();
        } catch (...) {
            std::_Exit(kWriteThrew);
        }
        std::_Exit(kWriteFinished);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

inline bool EndedBy(int status, int signal) {
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

}  // namespace tavrel::testing
