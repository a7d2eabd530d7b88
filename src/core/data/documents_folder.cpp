/*
 * Returns the system's writable documents location when it names an existing folder, otherwise the
 * home folder.
 */
#include "core/data/documents_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantrel::data {

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace vantrel::data
