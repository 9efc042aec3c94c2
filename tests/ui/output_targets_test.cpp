// Every kind of place an output may be asked to go, for the report
// (tavrel-report -o), the PDF (tavrel-pdf --pdf) and the settings file:
// a regular file or a new name is replaced whole, a symlink keeps pointing
// where it pointed, a device or FIFO is written in place or refused and is
// never replaced by a regular file, and a failure says why.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <QFile>
#include <QSignalSpy>

#include "run_process.h"
#include "temp_folder.h"
#include "window_model.h"
#include "window_settings.h"

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

enum class Output { Report, Pdf, Settings };
const char* Name(Output output) {
    return output == Output::Report ? "report" : output == Output::Pdf ? "PDF" : "settings";
}

enum class Target {
    Regular,
    NewName,
    Symlink,
    Device,
    Fifo,
    ReadOnlyFolder,
    Unreadable,
    SizeLimit
};

// What must happen: the status of the tool (the settings: whether the
// window tells that they are not kept), and a part of the message.
struct Expected {
    bool fails;
    std::string message;  // part of standard error, or of the window's reason
};

struct Case {
    const char* name;
    Target target;
    Expected report, pdf, settings;
};

const Case kCases[] = {
    {"regular file", Target::Regular, {false, ""}, {false, ""}, {false, ""}},
    {"new name", Target::NewName, {false, ""}, {false, ""}, {false, ""}},
    {"symlink to a file", Target::Symlink, {false, ""}, {false, ""}, {false, ""}},
    // Written in place; the settings are never read from or written to one.
    {"character device", Target::Device, {false, ""}, {false, ""}, {true, "不是普通文件"}},
    {"FIFO", Target::Fifo, {false, ""}, {false, ""}, {true, "不是普通文件"}},
    // The report is written in place; the PDF and the settings are replaced
    // whole, which needs a new file in the folder.
    {"read-only folder, writable file",
     Target::ReadOnlyFolder,
     {false, ""},
     {true, "is not writable; the PDF is written beside the file and renamed over it"},
     {true, ""}},
    // Not read, so not written over: the user's names may be in it.
    {"a file no one may read or write",
     Target::Unreadable,
     {true, "Permission denied"},
     {true, ""},
     {true, ""}},
    {"file-size limit",
     Target::SizeLimit,
     {true, "File too large; the file holds the rows up to"},
     {true, "File too large"},
     {true, "File too large"}},
};

const std::string kOldBytes = "[titleBlock]\nproject=滨江花园, 3 号楼\n";

mode_t Kind(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

class OutputTargetsTest : public TempFolderTest {
protected:
    void TearDown() override {
        for (const fs::path& folder : m_readOnly) fs::permissions(folder, fs::perms::owner_all);
        QFile::remove(ui::SettingsPath());
        TempFolderTest::TearDown();
    }

    // Makes `target` at `path`; false when this machine cannot (no root for
    // a device node).
    bool Make(Target target, const fs::path& path) {
        for (const fs::path& folder : m_readOnly) fs::permissions(folder, fs::perms::owner_all);
        m_readOnly.clear();
        fs::create_directories(path.parent_path());
        fs::remove(path);
        switch (target) {
            case Target::NewName: return true;
            case Target::Symlink:
                Write(path.parent_path() / "real", kOldBytes);
                fs::create_symlink("real", path);
                return true;
            case Target::Device: return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            case Target::Fifo: return ::mkfifo(path.c_str(), 0666) == 0;
            case Target::ReadOnlyFolder:
                Write(path, kOldBytes);
                fs::permissions(path, fs::perms::all);
                fs::permissions(path.parent_path(),
                                fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
                m_readOnly.push_back(path.parent_path());
                return true;
            case Target::Unreadable:
                Write(path, kOldBytes);
                fs::permissions(path, fs::perms::none);
                return true;
            case Target::Regular:
            case Target::SizeLimit: Write(path, kOldBytes); return true;
        }
        return false;
    }

    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A batch tool writing to `path`, limited as the target asks: root
    // ignores a folder's permissions, so the tool then runs as nobody.
    Outcome RunTool(Output output, Target target, const fs::path& path) {
        std::vector<std::string> command;
        if (target == Target::SizeLimit)
            command = {"sh", "-c", "ulimit -f 1 && exec \"$0\" \"$@\""};
        if (target == Target::ReadOnlyFolder && ::geteuid() == 0)
            command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        if (output == Output::Report) {
            command.insert(command.end(), {TAVREL_REPORT_BINARY, "-o", path.string()});
        } else {
            command.insert(command.end(),
                           {TAVREL_PDF_BINARY, "--pdf", path.string(), "--sheets", "none"});
        }
        // A FIFO is written as it is read.
        std::future<std::string> read;
        if (target == Target::Fifo)
            read = std::async(std::launch::async, [path] { return ReadBytes(path); });
        const std::string program = command.front();
        command.erase(command.begin());
        Outcome outcome = RunProcess(program, command, Folder());
        if (read.valid()) outcome.out = read.get();
        return outcome;
    }

    std::vector<fs::path> m_readOnly;
};

TEST_F(OutputTargetsTest, EachOutputToEachKindOfTarget) {
    // The tools' folder must be reachable for nobody (a read-only folder run).
    fs::permissions(Folder(), fs::perms::all);
    const bool root = ::geteuid() == 0;
    const std::string report = RunProcess(TAVREL_REPORT_BINARY, {}, Folder()).out;
    for (const Case& c : kCases) {
        for (const Output output : {Output::Report, Output::Pdf, Output::Settings}) {
            SCOPED_TRACE(std::string(c.name) + ", " + Name(output));
            const Expected& expected = output == Output::Report ? c.report
                                       : output == Output::Pdf  ? c.pdf
                                                                : c.settings;
            const fs::path path = output == Output::Settings
                                      ? fs::path(ui::SettingsPath().toStdString())
                                      : Folder() / Name(output) / "target";
            if (!Make(c.target, path)) {
                std::printf("skipped %s, %s: cannot make it here\n", c.name, Name(output));
                continue;
            }
            // Root reads and writes whatever the permissions say; CTest runs
            // this table as nobody as well (ui.output_targets_unprivileged).
            if (root && (c.target == Target::Unreadable ||
                         (output == Output::Settings && c.target == Target::ReadOnlyFolder))) {
                std::printf("skipped %s, %s: root may write anywhere\n", c.name, Name(output));
                continue;
            }
            const mode_t kindBefore = Kind(path);
            const std::string beforeBytes = Kind(path) == S_IFREG ? ReadBytes(path) : "";
            std::string written;  // what reached the target, where it can be read back

            if (output == Output::Settings) {
                // The window's own process: the limit is set here, briefly.
                rlimit saved{};
                ::getrlimit(RLIMIT_FSIZE, &saved);
                const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
                if (c.target == Target::SizeLimit) {
                    rlimit limited = saved;
                    limited.rlim_cur = 16;
                    ::setrlimit(RLIMIT_FSIZE, &limited);
                }
                ui::WindowModel model;
                QSignalSpy notKept(&model, &ui::WindowModel::SettingsNotKept);
                model.SetChecks({RuleSet::None, false});
                model.SetChecks({RuleSet::None, true});
                ::setrlimit(RLIMIT_FSIZE, &saved);
                std::signal(SIGXFSZ, oldHandler);
                EXPECT_EQ(notKept.count(), expected.fails ? 1 : 0) << "told once, if at all";
                if (!notKept.isEmpty()) {
                    const std::string reason = notKept.at(0).at(0).toString().toStdString();
                    EXPECT_NE(reason.find(expected.message), std::string::npos) << reason;
                }
                if (!expected.fails) {
                    written = ReadBytes(path);
                    EXPECT_NE(written.find("rules=none"), std::string::npos) << written;
                    // What the user did not change stays as it was written.
                    if (!beforeBytes.empty() || c.target == Target::Symlink) {
                        EXPECT_NE(written.find("project=滨江花园, 3 号楼\n"), std::string::npos)
                            << written;
                    }
                }
            } else {
                const Outcome outcome = RunTool(output, c.target, path);
                EXPECT_EQ(outcome.status, expected.fails ? 1 : 0) << outcome.err;
                EXPECT_NE(outcome.err.find(expected.message), std::string::npos) << outcome.err;
                written = c.target == Target::Fifo                         ? outcome.out
                          : Kind(path) == S_IFREG || Kind(path) == S_IFLNK ? ReadBytes(path)
                                                                           : "";
                if (!expected.fails && c.target != Target::Device) {
                    if (output == Output::Pdf) {
                        EXPECT_EQ(written.substr(0, 4), "%PDF");
                    } else {
                        EXPECT_EQ(written, report);
                    }
                }
            }

            // The target is the kind of node it was: nothing replaced a
            // device, a FIFO or a symlink by a regular file.
            if (c.target != Target::NewName) {
                EXPECT_EQ(Kind(path), kindBefore);
            }
            if (c.target == Target::Symlink) {
                EXPECT_EQ(fs::read_symlink(path), fs::path("real"));
            }
            if (expected.fails && output == Output::Pdf) {
                EXPECT_EQ(ReadBytes(path), beforeBytes) << "a failed PDF leaves the file alone";
            }
            if (expected.fails && output == Output::Settings && kindBefore == S_IFREG) {
                EXPECT_EQ(ReadBytes(path), beforeBytes) << "unsaved settings leave the file alone";
            }
            if (expected.fails && output == Output::Report && c.target == Target::SizeLimit) {
                const std::string cut = ReadBytes(path);
                EXPECT_EQ(cut, report.substr(0, cut.size()));
                EXPECT_TRUE(cut.ends_with("\r\n")) << "cut back to its last whole line";
            }
        }
    }
}

}  // namespace
}  // namespace tavrel::testing
