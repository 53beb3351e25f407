#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace veldar {

/// What every harness needs around the code it feeds: a private folder of its own process for
/// the input file and the outputs, and quiet Qt messages (the engine logs every failure, and
/// the fuzzer makes millions). One per harness process; not thread-safe.
class FuzzScratch
{
public:
    FuzzScratch();

    /// Writes `data` to `name` in the folder, replacing it; returns its path.
    QString write(const uint8_t* data, size_t size, const QString& name) const;
    /// A path in the folder.
    QString path(const QString& name) const;

private:
    QTemporaryDir folder_;
};

} // namespace veldar
