#pragma once

#include "common/ScratchFolder.h"
#include "office/COOXConverter.h"
#include "tests/office/ReaderTools.h"
#include "tests/support/PdfBuilder.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace veldar::test {

/// A suite that writes its documents once, into a folder that the readers then work in and
/// that is kept for a look (see keepForALook) when the suite ends. `Suite` keeps each suite's
/// folder and results apart.
template <class Suite> class InteropSuite : public testing::Test
{
protected:
    /// Creates the folder and stages the packages' parts (and the suites' pictures) in its
    /// "staging" folder, which must exist before the first picture is written there.
    static void openFolder()
    {
        folder = new TempDir;
        const QString staging = QString::fromStdString(folder->file("staging"));
        QDir().mkpath(staging);
        ScratchFolder::redirect(staging);
    }
    static void TearDownTestSuite()
    {
        keepForALook(folder->path());
        delete folder;
        folder = nullptr;
    }
    /// The path of document `name` with `extension` (".docx") in the folder.
    static QString output(const std::string& name, const char* extension)
    {
        return QString::fromStdString(folder->file(name + extension));
    }

    inline static TempDir* folder = nullptr;
    inline static std::map<std::string, bool> saved; ///< whether each document was saved
};

} // namespace veldar::test
