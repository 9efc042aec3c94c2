// The DXF and XLSX libraries write only to a file name they open
// themselves. They write into a scratch folder of their own; the bytes then
// go to the chosen file whole (WriteWholeFile), so an existing file is never
// left half replaced.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tavrel::exports {

// Calls `write` with a file name in a new private folder and returns what it
// wrote there; the folder is gone afterwards. `write` returns an empty text
// when it succeeded, or why it failed; a failure throws
// FileWriteError(`target`, "cannot write", that reason).
std::string BytesWrittenBy(const std::filesystem::path& target,
                           const std::function<std::string(const std::string& file)>& write);

}  // namespace tavrel::exports
