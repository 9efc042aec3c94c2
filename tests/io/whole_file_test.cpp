// The one writer of whole files: what it refuses to replace and that it
// refuses without waiting, what the new file keeps of the old one, what a
// signal halfway leaves behind, and how each failure is worded.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "file_size_limit.h"
#include "scratch_file.h"
#include "temp_folder.h"
#include "temporary_paths.h"
#include "whole_file.h"
#include "write_interrupted.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t KindOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A test that would wait forever on a FIFO ends instead, failing.
class NoWaiting {
public:
    NoWaiting() { ::alarm(20); }
    ~NoWaiting() { ::alarm(0); }
};

class WholeFileTest : public testing::TempFolderTest {
protected:
    // Makes a node of `kind` at `path`; false when this machine does not
    // let the test (a device node needs root).
    static bool Make(mode_t kind, const fs::path& path) {
        switch (kind) {
            case S_IFIFO: return ::mkfifo(path.c_str(), 0644) == 0;
            case S_IFCHR: return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            case S_IFBLK: return ::mknod(path.c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0;
            case S_IFSOCK: {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                if (path.string().size() >= sizeof address.sun_path) return false;
                std::strcpy(address.sun_path, path.c_str());
                const bool bound =
                    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
                ::close(fd);
                return bound;
            }
        }
        return false;
    }
};

struct NodeCase {
    const char* name;
    mode_t kind;
    bool writtenInPlace;  // by a batch tool (StreamTargets::WriteInPlace)
};

const NodeCase kNodes[] = {
    {"FIFO", S_IFIFO, true},
    {"character device", S_IFCHR, true},
    {"block device", S_IFBLK, false},
    {"socket", S_IFSOCK, false},
};

// Nothing but a regular file is replaced, and the refusal comes at once:
// the window must not wait on a FIFO that has no reader. A batch tool
// writes into a FIFO or a character device, never into a disk or a socket.
TEST_F(WholeFileTest, RefusesEveryNodeItWouldReplaceWithoutWaiting) {
    const NoWaiting noWaiting;
    for (const NodeCase& c : kNodes) {
        SCOPED_TRACE(c.name);
        const fs::path path = Folder() / c.name;
        if (!Make(c.kind, path)) {
            std::printf("skipped the %s: cannot make one here\n", c.name);
            continue;
        }
        // Through a symlink too: it is the node that counts.
        const fs::path link = Folder() / (std::string(c.name) + " link");
        fs::create_symlink(path, link);
        for (const fs::path& target : {path, link}) {
            try {
                WriteWholeFile(target, "new", {"PDF", StreamTargets::Refuse});
                ADD_FAILURE() << "wrote to " << target;
            } catch (const FileWriteError& error) {
                EXPECT_EQ(error.Reason(), std::string("is a ") + c.name +
                                              ", not a regular file; it is left as it was");
            }
        }
        if (!c.writtenInPlace) {
            EXPECT_THROW(WriteWholeFile(path, "new", {"PDF", StreamTargets::WriteInPlace}),
                         FileWriteError);
        }
        EXPECT_EQ(KindOf(path), c.kind);
        EXPECT_TRUE(fs::is_symlink(link));
    }
    for (const std::string& name : Names(Folder()))
        EXPECT_NE(name.front(), '.') << "a new file left beside the nodes";
}

TEST_F(WholeFileTest, ABatchToolWritesIntoAFifoAndADevice) {
    const fs::path fifo = Folder() / "pipe";
    ASSERT_TRUE(Make(S_IFIFO, fifo));
    std::string read;
    std::thread reader([&] { read = ReadBytes(fifo); });
    WriteWholeFile(fifo, "through the pipe", {"PDF", StreamTargets::WriteInPlace});
    reader.join();
    EXPECT_EQ(read, "through the pipe");
    EXPECT_EQ(KindOf(fifo), mode_t(S_IFIFO));

    WriteWholeFile("/dev/null", "gone", {"PDF", StreamTargets::WriteInPlace});
    try {
        WriteWholeFile("/dev/full", "no room", {"PDF", StreamTargets::WriteInPlace});
        ADD_FAILURE() << "wrote to /dev/full";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.Reason(), "No space left on device");
    }
}

// A file replaced by root for someone else stays theirs, with its mode,
// setgid included.
TEST_F(WholeFileTest, TheNewFileKeepsTheOldOnesOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to someone else";
    const fs::path path = Folder() / "shared.json";
    WriteBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 65534, 100), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
    WriteWholeFile(path, "new");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 100u);
    EXPECT_EQ(status.st_mode & 07777, 02640u);
    EXPECT_EQ(ReadBytes(path), "new");

    // A new name gets the umask's permissions, not the private ones of a
    // file being written.
    const mode_t mask = ::umask(022);
    WriteWholeFile(Folder() / "new.json", "new");
    ::umask(mask);
    ASSERT_EQ(::stat((Folder() / "new.json").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

// Who may not give a file away keeps the new one, and setgid and setuid
// go with the group they named.
TEST_F(WholeFileTest, SomeoneElsesFileBecomesTheWritersWithoutSetgid) {
    if (::geteuid() != 0) GTEST_SKIP() << "root makes the other user here";
    fs::permissions(Folder(), fs::perms::all);
    const fs::path path = Folder() / "root's.json";
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 02666), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t none[] = {0};
        if (::setgroups(0, none) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            std::_Exit(2);
        try {
            WriteWholeFile(path, "new");
        } catch (...) {
            std::_Exit(3);
        }
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(ReadBytes(path), "new");
}

struct StopCase {
    const char* name;
    WriteStage stage;
    int signal;
};

const StopCase kStops[] = {
    {"SIGTERM with the new file written", WriteStage::TemporaryFileWritten, SIGTERM},
    {"SIGINT with the new file written", WriteStage::TemporaryFileWritten, SIGINT},
    {"SIGTERM with the scratch file written", WriteStage::ScratchFileWritten, SIGTERM},
    {"SIGHUP with the scratch file written", WriteStage::ScratchFileWritten, SIGHUP},
};

// A write that a signal ends halfway leaves the old file and nothing else:
// no hidden file beside it, no scratch folder in $TMPDIR.
TEST_F(WholeFileTest, ASignalHalfwayLeavesNothingBehind) {
    const fs::path folder = Folder() / "out";
    const fs::path scratch = Folder() / "tmp";
    fs::create_directories(folder);
    fs::create_directories(scratch);
    const fs::path path = folder / "t.dxf";
    WriteBytes(path, "old");
    for (const StopCase& c : kStops) {
        SCOPED_TRACE(c.name);
        const int status = testing::StatusOfWriteStoppedAt(c.stage, c.signal, [&] {
            ::setenv("TMPDIR", scratch.c_str(), 1);
            const std::string bytes = BytesWrittenBy(path, [](const std::string& file) {
                std::ofstream(file) << "new";
                return std::string();
            });
            WriteWholeFile(path, bytes);
        });
        EXPECT_TRUE(testing::EndedBy(status, c.signal)) << "wait status " << status;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"t.dxf"});
        EXPECT_EQ(ReadBytes(path), "old");
        EXPECT_TRUE(fs::is_empty(scratch)) << Names(scratch).front();
    }
}

// Every failure names what failed: the folder that takes no new file, the
// scratch folder, the file that the disk cut short.
TEST_F(WholeFileTest, FailuresNameTheFolder) {
    const fs::path path = Folder() / "schedule.xlsx";
    WriteBytes(path, "old");

    {
        const testing::FileSizeLimit limit(2);
        try {
            WriteWholeFile(path, "longer than the limit", {"workbook"});
            ADD_FAILURE() << "wrote past the limit";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.Reason(), "File too large");
        }
    }
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"schedule.xlsx"});

    try {
        WriteWholeFile(Folder() / "missing" / "x.pdf", "new", {"PDF"});
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.Reason(), "the folder " + (Folder() / "missing").string() +
                                      " takes no new file (No such file or directory)");
    }

    ::setenv("TMPDIR", (Folder() / "no such folder").c_str(), 1);
    try {
        BytesWrittenBy(path, [](const std::string&) { return std::string(); });
        ADD_FAILURE() << "made a scratch folder in a missing folder";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.Reason(), "no scratch folder can be made in " +
                                      (Folder() / "no such folder").string() +
                                      " (No such file or directory)");
    }
    ::setenv("TMPDIR", Folder().c_str(), 1);
    try {
        BytesWrittenBy(path, [](const std::string&) { return std::string("the library failed"); });
        ADD_FAILURE() << "a library's failure passed";
    } catch (const FileWriteError& error) {
        const std::string prefix =
            "the library failed in the scratch folder " + (Folder() / "tavrel-export.").string();
        EXPECT_EQ(error.Reason().substr(0, prefix.size()), prefix) << error.Reason();
        EXPECT_EQ(Names(Folder()), std::vector<std::string>{"schedule.xlsx"});
    }
    ::unsetenv("TMPDIR");
}

// A library that stops short in a full $TMPDIR is told as that, naming the
// scratch folder, not as a fault of the file asked for.
TEST_F(WholeFileTest, AFullScratchFolderIsSaidSo) {
    const fs::path small = Folder() / "small";
    fs::create_directories(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    struct Unmounted {
        fs::path at;
        ~Unmounted() {
            ::unsetenv("TMPDIR");
            ::umount(at.c_str());
        }
    } unmounted{small};
    ::setenv("TMPDIR", small.c_str(), 1);
    try {
        BytesWrittenBy(Folder() / "x.dxf", [](const std::string& file) {
            std::ofstream out(file, std::ios::binary);
            out << std::string(std::size_t{64} * 1024, 'x') << std::flush;
            return std::string(out ? "" : "the library wrote it only in part");
        });
        ADD_FAILURE() << "64 KB fitted into 16 KB";
    } catch (const FileWriteError& error) {
        const std::string prefix = "the library wrote it only in part in the scratch folder " +
                                   (small / "tavrel-export.").string();
        EXPECT_EQ(error.Reason().substr(0, prefix.size()), prefix) << error.Reason();
        EXPECT_TRUE(error.Reason().ends_with(" (its file system is full)")) << error.Reason();
    }
    EXPECT_TRUE(fs::is_empty(small));
}

// Root writes into any folder; nobody is refused, and told why a writable
// file is not enough.
TEST_F(WholeFileTest, AFolderWithoutWritePermissionIsNamed) {
    fs::permissions(Folder(), fs::perms::all);
    const fs::path folder = Folder() / "read-only";
    fs::create_directories(folder);
    const fs::path path = folder / "building.json";
    WriteBytes(path, "old");
    fs::permissions(path, fs::perms::all);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            const gid_t none[] = {0};
            if (::setgroups(0, none) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                std::_Exit(2);
        }
        try {
            WriteWholeFile(path, "new", {"project"});
        } catch (const FileWriteError& error) {
            const bool named =
                error.Reason() == "the folder " + folder.string() +
                                      " is not writable; the project is written beside the file "
                                      "and renamed over it, so a writable file alone is not enough";
            std::_Exit(named ? 0 : 4);
        }
        std::_Exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: written anyway, 4: worded otherwise";
    EXPECT_EQ(ReadBytes(path), "old");
}

}  // namespace
}  // namespace tavrel
