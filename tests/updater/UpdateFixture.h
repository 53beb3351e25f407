#pragma once

#include "updater/core/UpdateFolders.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// One file of a test update: its name in the program folder, its new bytes, and how the
/// manifest describes it.
struct TestFile
{
    QString name; ///< e.g. "bin/x.dll"; written in the manifest as [APP_DIR]\bin\x.dll
    QByteArray content;
    bool ignore = false;
};

/// A program folder with its staging and backup folders, and a server root holding an
/// update's zips and manifest.
class UpdateFixture : public ::testing::Test
{
protected:
    UpdateFixture();

    QString appDir() const { return dir_.filePath(QStringLiteral("app")); }
    QString serverRoot() const { return dir_.filePath(QStringLiteral("server")); }
    QString scratch(const QString& name) const { return dir_.filePath(name); }
    const veldar::UpdateFolders& folders() const { return folders_; }

    static QString md5(const QByteArray& data);
    static void writeFile(const QString& path, const QByteArray& data);
    static QByteArray readFile(const QString& path);
    /// True when neither the group nor others may use `path`.
    static bool privateToOwner(const QString& path);
    /// Stores `entries` (name → bytes) in a zip at `path`.
    static void writeZip(const QString& path, const QMap<QString, QByteArray>& entries,
                         quint32 unixMode = 0100644);

    /// The manifest XML for `files`, each zipped as server/<name>.zip with `baseUrl` in front.
    QByteArray manifestFor(const QList<TestFile>& files, const QString& baseUrl,
                           const QString& extra = QString()) const;
    /// Zips every file under serverRoot() and writes the manifest there as updateInfo.xml,
    /// signed; returns the manifest's bytes.
    QByteArray publish(const QList<TestFile>& files, const QString& baseUrl,
                       const QString& extra = QString());
    /// The publisher's public key of this test run (PEM); its private half signs what
    /// publish() publishes. Made once per run with scripts/sign-manifest.sh.
    static QByteArray publicKey();
    /// Signs `manifestPath` with that key into `manifestPath` + ".sig", as a release is.
    static void sign(const QString& manifestPath);

    /// The manifest into the staging folder, as the fetch leaves it.
    void stage(const QByteArray& manifest);

    /// Every file and folder under `root` with its bytes (folders map to "<dir>").
    static QMap<QString, QByteArray> snapshot(const QString& root);

private:
    QTemporaryDir dir_;
    veldar::UpdateFolders folders_;
};
