#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

namespace veldar {

/// The identifier of a book made from the file `path`: a name-based UUID (version 5) whose
/// name is the file's content, so that converting the same file again gives the same book.
/// The file is read in pieces. A null UUID when it cannot be read.
QUuid bookUuidFromFile(const QString& path);

/// The same for a name given in memory.
QUuid bookUuidFromName(const QByteArray& name);

} // namespace veldar
