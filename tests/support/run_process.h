// Runs a program as a child process: its exit status and what it wrote on
// standard output and standard error, through files in a test's folder.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace tavrel::testing {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Standard output goes to `stdoutPath` when given (and `out` stays empty),
// else to a file in `folder`.
inline Outcome RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& folder,
                          const std::filesystem::path& stdoutPath = {}) {
    const std::filesystem::path outPath = stdoutPath.empty() ? folder / "stdout" : stdoutPath;
    const std::filesystem::path errPath = folder / "stderr";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "could not run " << program;
        return outcome;
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (stdoutPath.empty()) outcome.out = ReadBytes(outPath);
    outcome.err = ReadBytes(errPath);
    return outcome;
}

}  // namespace tavrel::testing
