// The DXF and XLSX libraries write only to a file name they open
// themselves. They write into a scratch folder of their own; the bytes then
// go to the chosen file whole (WriteWholeFile), so an existing file is never
// left half replaced.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tavrel {

// Calls `write` with a file name in a new private folder under $TMPDIR and
// returns what it wrote there; the folder is gone afterwards, also when a
// signal ends the program meanwhile (TemporaryPath). What the library
// prints on standard error during `write` goes nowhere: the failure below
// says what went wrong, once. `write` returns an empty text when it
// succeeded, or why it failed. A failure throws FileWriteError(`target`,
// "", reason), the reason naming the scratch folder and saying when its
// disk is full.
std::string BytesWrittenBy(const std::filesystem::path& target,
                           const std::function<std::string(const std::string& file)>& write);

}  // namespace tavrel
