#pragma once

#include <QFile>
#include <QString>

namespace veldar {

/// Removes a temporary file that a builder did not consume, whatever way the scope is left.
class FileGuard
{
public:
    explicit FileGuard(const QString& path) : path_(path) {}
    ~FileGuard()
    {
        if (!path_.isEmpty() && QFile::exists(path_)) QFile::remove(path_);
    }
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;

private:
    QString path_;
};

} // namespace veldar
