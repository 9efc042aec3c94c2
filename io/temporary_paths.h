// The temporary files and scratch folders of writes in progress, removed
// when SIGTERM, SIGINT or SIGHUP ends the program halfway: a stopped export
// leaves neither a hidden file beside its target nor a folder in $TMPDIR.
#pragma once

#include <string>

namespace tavrel {

// Registers a path for the time it lives. Register before the path is
// made, so that no signal falls between making and registering it; a
// signal handler then removes what exists of it (files before folders, so
// a scratch folder's file goes before the folder) and ends the program as
// the signal would have. The first registration installs the handler for
// each of the signals still at its default action; one that the program
// ignores or handles itself stays as it is.
class TemporaryPath {
public:
    enum class Kind { File, Folder };
    TemporaryPath(const std::string& path, Kind kind);
    // Forgets the path; it is not removed here.
    ~TemporaryPath();
    TemporaryPath(const TemporaryPath&) = delete;
    TemporaryPath& operator=(const TemporaryPath&) = delete;

private:
    int m_slot;  // -1: not registered (a path too long, or too many at once)
};

// Six random letters and digits for a new name (".FILE.Ab12Cd").
std::string RandomSuffix();

// Where a write stands, for the tests: the bytes are in a temporary file
// or scratch folder that has not yet taken the target's place.
enum class WriteStage { TemporaryFileWritten, ScratchFileWritten };

// Called at each WriteStage; the tests end the program there with a
// signal, or check what lies around. Nothing sets it in the programs.
using WriteStageHook = void (*)(WriteStage stage);
void SetWriteStageHook(WriteStageHook hook);
void ReachWriteStage(WriteStage stage);

}  // namespace tavrel
