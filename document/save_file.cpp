#include "save_file.h"

#include <QSaveFile>

namespace tavrel::document {

bool CommitWhole(QSaveFile& file, QString& error) {
    // A write that the system cuts short (past a file-size limit, on a full
    // disk) gives no reason; a second try at the rest fails with it.
    if (!file.flush() && (!file.flush() || file.bytesToWrite() > 0)) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (file.commit()) return true;
    error = file.errorString();
    return false;
}

}  // namespace tavrel::document
