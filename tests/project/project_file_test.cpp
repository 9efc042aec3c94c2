#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include "file_size_limit.h"
#include "project_file.h"
#include "project_test_files.h"
#include "temp_folder.h"

namespace tavrel::project {
namespace {

namespace fs = std::filesystem;
using tavrel::testing::kThreeMarks;
using tavrel::testing::ReadBytes;

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ProjectFileTest : public tavrel::testing::TempFolderTest {};

TEST_F(ProjectFileTest, ThreeMarksRoundTripWithTheirUnknownKeys) {
    const Project project = ProjectFromText(kThreeMarks);
    ASSERT_EQ(project.marks.size(), 3u);
    EXPECT_EQ(project.title.project, "滨江花园 3 号楼");
    EXPECT_EQ(project.title.office, "某设计院");
    const Mark& j3 = project.marks[2];
    EXPECT_EQ(j3.name, "J-3");
    EXPECT_EQ(j3.length, 8.25);
    EXPECT_EQ(j3.width, 900);
    EXPECT_EQ(j3.Text(InputBox::Wall), "370");
    EXPECT_EQ(j3.grade, BarGrade::I);
    EXPECT_EQ(j3.mainBars, MainBars::Layout2);
    EXPECT_EQ(j3.notes, "楼梯间");
    // Keys without them take the defaults.
    EXPECT_EQ(project.marks[0].grade, BarGrade::II);
    EXPECT_EQ(project.marks[0].mainBars, MainBars::Suggestion);
    EXPECT_EQ(project.checks, CheckSettings{});

    const fs::path path = Folder() / "building.json";
    SaveProject(project, path);
    const Project reread = LoadProject(path);
    EXPECT_EQ(reread, project);
    const std::string saved = ReadBytes(path);
    // A later version's keys survive at every level.
    for (const char* kept : {R"("stamp": "甲级")", R"("bore": 7)",
                             R"("comment": "from the old case")", R"("revision": "B")"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    // Whole numbers as a person writes them; saving again changes nothing.
    EXPECT_NE(saved.find(R"("width": 1300,)"), std::string::npos);
    EXPECT_NE(saved.find(R"("length": 36.5,)"), std::string::npos);
    EXPECT_EQ(ProjectText(reread), saved);
}

// Each damaged or foreign file names where and what, and is not taken.
TEST_F(ProjectFileTest, DamagedAndForeignFilesAreRefusedSayingWhereAndWhat) {
    std::string invalidUtf8 = kThreeMarks;
    invalidUtf8.replace(invalidUtf8.find("王工"), 3, "\xE7\x8E");  // a character cut short
    std::string tenMegabytes = kThreeMarks;
    tenMegabytes.replace(tenMegabytes.find("楼梯间"), 9,
                         std::string(std::size_t{10} * 1024 * 1024, 'x'));
    std::string noRow = kThreeMarks;
    noRow.replace(noRow.find("\"width\": 900"), 12, "\"width\": 950");
    std::string wrongType = kThreeMarks;
    wrongType.replace(wrongType.find("\"length\": 12"), 12, "\"length\": \"12\"");
    std::string twice = kThreeMarks;
    twice.replace(twice.find("\"J-2\""), 5, "\"J-1\"");
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"truncated", kThreeMarks.substr(0, 200),
         // Columns count bytes: the title's Chinese takes three each.
         "line 5, column 62: syntax error while parsing object key - invalid string: missing "
         "closing quote"},
        {"wrong type", wrongType, "marks[1].length: expected a number, found a text"},
        {"foreign format", R"({"format": "other", "version": 1, "marks": []})",
         R"(format: not a Tavrel project ("format" is not "tavrel-project"))"},
        {"not an object", "[1, 2]",
         R"(format: not a Tavrel project ("format" is not "tavrel-project"))"},
        {"newer version", R"({"format": "tavrel-project", "version": 3, "marks": []})",
         "version: version 3 is newer than this program reads (2)"},
        {"10 MB string", tenMegabytes,
         "marks[2].notes at line 16, column 15: a text of 10485760 bytes, longer than 4096"},
        {"invalid UTF-8", invalidUtf8,
         "line 4, column 64: syntax error while parsing value - "
         "invalid string: ill-formed UTF-8 byte"},
        {"width not a row", noRow,
         "marks[2].width: 950 mm is no row of the mark's run (600 to 4000 mm, every 100 mm)"},
        {"missing input", R"({"format": "tavrel-project", "version": 1, "marks": [
            {"mark": "J-1", "length": 1, "width": 1300, "inputs": {"pressure": "100"}}]})",
         "marks[0].inputs.wall: missing"},
        {"mark named twice", twice, R"(marks[1].mark: "J-1" is named twice)"},
        // Walking it would overflow the stack.
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'),
         "the file: nested deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = Folder() / "damaged.json";
        WriteBytes(path, c.text);
        try {
            LoadProject(path);
            ADD_FAILURE() << "taken";
        } catch (const ProjectFileError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message, path.string() + ": " + c.message);
        }
        EXPECT_EQ(ReadBytes(path), c.text);
    }
}

// What the parser itself would take, but no project may hold: each is
// refused with its key path, line and column, in a message of a line.
TEST(ProjectText, WhatNoProjectHoldsIsRefusedWithLineAndColumn) {
    // kThreeMarks with its first `from` replaced by `to`.
    const auto changed = [](std::string_view from, std::string_view to) {
        std::string text = kThreeMarks;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    std::string manyKeys;  // past the point where keys are looked up in a table
    for (int i = 0; i < 40; ++i) manyKeys += "\"k" + std::to_string(i) + "\": 0, ";
    std::string longTitle;
    for (int i = 0; i < 201; ++i) longTitle += "楼";
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"number too large", changed("36.5", "1e400"),
         "marks[0].length at line 7, column 31: the number 1e400 is out of range"},
        {"negative number too large, in a list",
         changed("\"revision\": \"B\"", "\"r\": [1, -1e999]"),
         "r[1] at line 21, column 12: the number -1e999 is out of range"},
        // Quoted no further than a glance takes in.
        {"100000 digits", changed("36.5", "1" + std::string(100000, '0')),
         "marks[0].length at line 7, column 31: the number 100000000000000000000000... is out "
         "of range"},
        {"key given twice", changed("\"checker\"", "\"designer\""),
         "title.designer at line 4, column 71: a key given twice"},
        {"key given twice among many",
         changed("\"revision\": \"B\"", "\"extra\": {" + manyKeys + "\"k7\": 1}"),
         "extra.k7 at line 21, column " + std::to_string(13 + manyKeys.size()) +
             ": a key given twice"},
        {"key given twice at the top", changed("\"revision\"", "\"marks\""),
         "marks at line 21, column 3: a key given twice"},
        {"escape sequence in a name", changed("\"J-2\"", R"("J-\u001b[31m2")"),
         "marks[1].mark at line 11, column 14: holds the control character U+001B"},
        {"DEL in a name", changed("\"J-3\"", "\"J-\x7f\""),
         "marks[2].mark at line 15, column 14: holds the control character U+007F"},
        {"NUL in a title", changed("\"王工\"", R"("王\u0000工")"),
         "title.designer at line 4, column 61: holds the control character U+0000"},
        {"next line in a title", changed("\"李工\"", "\"李\xc2\x85工\""),
         "title.checker at line 4, column 82: holds the control character U+0085"},
        {"right-to-left override in a title", changed("\"滨江", "\"\xe2\x80\xae滨江"),
         "title.project at line 4, column 24: holds the bidirectional control character "
         "U+202E"},
        {"isolate in a name", changed("\"J-1\"", R"("J-\u20661")"),
         "marks[0].mark at line 7, column 14: holds the bidirectional control character "
         "U+2066"},
        {"title too long", changed("\"某设计院\"", "\"" + longTitle + "\""),
         "title.office at line 5, column 45: a text of 201 characters, longer than 200"},
        {"name too long", changed("\"J-1\"", "\"" + std::string(201, 'J') + "\""),
         "marks[0].mark at line 7, column 14: a text of 201 characters, longer than 200"},
        {"key too long", changed("\"revision\"", "\"" + std::string(5000, 'r') + "\""),
         "line 21, column 3: a key of 5000 bytes, longer than 4096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ProjectFromText(c.text);
            ADD_FAILURE() << "taken";
        } catch (const ProjectError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // Up to the limits, and with a control character where nothing shows it, is a project.
    std::string longest = changed("\"某设计院\"", "\"" + longTitle.substr(3) + "\"");
    longest.replace(longest.find("\"楼梯间\""), 11, R"("楼梯\t间")");
    EXPECT_EQ(ProjectFromText(longest).title.office.size(), 600u);
}

// A FIFO would wait for a writer, and a window reopening it as its last
// project would never show: anything but a regular file is refused at once.
TEST_F(ProjectFileTest, AnythingButARegularFileIsRefusedWithoutWaiting) {
    const fs::path fifo = Folder() / "fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::string message;
    };
    std::vector<Case> cases = {
        {fifo, "a FIFO, not a regular file"},
        {Folder(), "a folder, not a regular file"},
        {"/dev/null", "a character device, not a regular file"},
    };
    // A socket bound in the folder, and a block device where the test may
    // make one (as root).
    const fs::path socketPath = Folder() / "socket.json";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    cases.push_back({socketPath, "a socket, not a regular file"});
    const fs::path block = Folder() / "block.json";
    if (::mknod(block.c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0)
        cases.push_back({block, "a block device, not a regular file"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        auto loaded = std::async(std::launch::async, [&] { return LoadProject(c.path); });
        if (loaded.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "waited";
            // A writer lets a reader that waits on the FIFO go on.
            close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
        }
        try {
            loaded.get();
            ADD_FAILURE() << "taken";
        } catch (const ProjectFileError& error) {
            EXPECT_EQ(std::string(error.what()), c.path.string() + ": " + c.message);
        }
    }
    ::close(listening);
}

// The old file stays whole when the new one cannot be written: the folder
// takes no new file, or the disk fills up half way.
TEST_F(ProjectFileTest, AFailedSaveKeepsTheOldFile) {
    const Project project = ProjectFromText(kThreeMarks);
    const fs::path path = Folder() / "building.json";
    const std::string old = "the old file\n";
    WriteBytes(path, old);
    Project bigger = project;
    bigger.title.project = std::string(4000, 'x');

    // A file size limit stands in for a full disk: the write stops short.
    {
        const tavrel::testing::FileSizeLimit limit(1000);
        EXPECT_THROW(SaveProject(bigger, path), ProjectFileError);
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1)
        << "the half-written file is left behind";

    fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
    if (access(Folder().c_str(), W_OK) != 0) {
        try {
            SaveProject(project, path);
            ADD_FAILURE() << "saved into a read-only folder";
        } catch (const ProjectFileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      path.string() + ": the folder " + Folder().string() +
                          " is not writable; the project is written beside the file and renamed "
                          "over it, so a writable file alone is not enough");
        }
        EXPECT_EQ(ReadBytes(path), old);
    }  // else: run as root, who writes into any folder
    fs::permissions(Folder(), fs::perms::owner_all);
}

TEST_F(ProjectFileTest, ASymbolicLinkKeepsPointingWhereItPointed) {
    const Project project = ProjectFromText(kThreeMarks);
    fs::create_directory(Folder() / "real");
    const fs::path target = Folder() / "real" / "building.json";
    WriteBytes(target, "old");
    fs::create_symlink("real/building.json", Folder() / "link.json");
    SaveProject(project, Folder() / "link.json");
    EXPECT_TRUE(fs::is_symlink(Folder() / "link.json"));
    EXPECT_EQ(fs::read_symlink(Folder() / "link.json"), "real/building.json");
    EXPECT_EQ(LoadProject(target), project);
}

// The window saves: a FIFO or a device put in the file's place is refused
// at once, where opening a FIFO would wait for a reader and freeze it.
TEST_F(ProjectFileTest, AFifoOrDeviceInTheFilesPlaceIsRefusedAtOnce) {
    const fs::path fifo = Folder() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Project project = ProjectFromText(kThreeMarks);
    ::alarm(20);  // a wait on the FIFO ends the test instead of hanging it
    for (const fs::path& path : {fifo, fs::path("/dev/full")}) {
        try {
            SaveProject(project, path);
            ADD_FAILURE() << "saved into " << path;
        } catch (const ProjectFileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      path.string() + (path == fifo ? ": is a FIFO" : ": is a character device") +
                          ", not a regular file; it is left as it was");
        }
    }
    ::alarm(0);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
}  // namespace tavrel::project
