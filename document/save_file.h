// Saving a file whole with QSaveFile, so that a failure of its last write
// is seen: QSaveFile::commit misses a failure of the final buffered write
// and would put a cut file in place.
#pragma once

#include <QString>

class QSaveFile;

namespace tavrel::document {

// Writes out what `file` still buffers and, when all of it went, puts the
// file in place. False with the system's reason in `error` otherwise; the
// new file is then dropped and the old one (if any) stays as it was.
bool CommitWhole(QSaveFile& file, QString& error);

}  // namespace tavrel::document
