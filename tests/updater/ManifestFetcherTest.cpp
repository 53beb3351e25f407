/*
 * Tests ManifestFetcher against a local TestServer: a fetch returns 0 and stores the manifest in
 * the staging folder, or returns 1 and leaves what was there. One test follows how staging is kept
 * or emptied over repeated fetches of the same URL. Another checks signature verification with an
 * ed25519 key made by openssl, and the last checks the size bound. Files under serverRoot() are
 * written or rewritten between fetches, and each fetch is expected to see the folder as it stands
 * at that moment.
 */
#include "updater/core/ManifestFetcher.h"
#include "updater/core/HTTPDownloader.h"
#include "updater/core/UpdateManifest.h"

#include "OpensslTool.h"
#include "TestServer.h"
#include "UpdateFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace veldar;

class ManifestFetcherTest : public UpdateFixture
{
protected:
    // Where the fetcher is expected to store the manifest, taken from the fixture's folders.
    QString manifest() const { return folders().manifestFile(); }
    // A file an earlier download could leave in staging; its name keeps the [APP_DIR] macro as
    // written.
    QString leftOverZip() const { return folders().staging() + "/[APP_DIR]a.dll.zip"; }
};

TEST_F(ManifestFetcherTest, KeepsStagingForAnUnchangedManifestAndEmptiesItForANewOne)
{
    writeFile(serverRoot() + "/updateInfo.xml", "<OSTRA_ROOT>first</OSTRA_ROOT>");
    TestServer server(serverRoot());
    ManifestFetcher fetcher;
    const QString url = server.url("/updateInfo.xml");

    // The first fetch goes into an empty staging folder; on failure the fetcher's error string is
    // printed.
    ASSERT_EQ(fetcher.fetch(folders().staging(), url), 0) << fetcher.errorString().toStdString();
    EXPECT_EQ(readFile(manifest()), "<OSTRA_ROOT>first</OSTRA_ROOT>");
    EXPECT_TRUE(privateToOwner(folders().staging()));

    // Leftovers from an earlier round; the server still serves the same bytes, so the next fetch
    // is expected to keep them.
    writeFile(leftOverZip(), "zip of the first version");
    writeFile(folders().staging() + "/sub/x.bin", "unpacked");
    ASSERT_EQ(fetcher.fetch(folders().staging(), url), 0);
    EXPECT_TRUE(QFileInfo::exists(leftOverZip()));
    EXPECT_TRUE(QFileInfo::exists(folders().staging() + "/sub/x.bin"));
    // No updateInfo_c.xml is left behind after a fetch.
    EXPECT_FALSE(QFileInfo::exists(folders().staging() + "/updateInfo_c.xml"));

    writeFile(serverRoot() + "/updateInfo.xml", "<OSTRA_ROOT>second</OSTRA_ROOT>");
    ASSERT_EQ(fetcher.fetch(folders().staging(), url), 0);
    EXPECT_EQ(readFile(manifest()), "<OSTRA_ROOT>second</OSTRA_ROOT>");
    // A changed manifest empties staging of everything else, hidden entries included, and leaves
    // only the new manifest.
    EXPECT_EQ(
        QDir(folders().staging()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"updateInfo.xml"});

    // With this status file beside the manifest, the fetch is expected to fail with 1 and keep the
    // stored second manifest.
    writeFile(serverRoot() + "/updateInfo.xml.status", "404");
    EXPECT_EQ(fetcher.fetch(folders().staging(), url), 1);
    EXPECT_EQ(readFile(manifest()), "<OSTRA_ROOT>second</OSTRA_ROOT>")
        << "a failed fetch changes nothing";
    // An empty URL fails the same way.
    EXPECT_EQ(fetcher.fetch(folders().staging(), QString()), 1);
}

TEST_F(ManifestFetcherTest, SignedManifestMustVerifyBeforeItIsKept)
{
    // A fresh key pair for each run; -rawin below signs the bytes themselves, as Ed25519 signs the
    // whole message rather than a digest.
    const QString keys = scratch("keys");
    QDir().mkpath(keys);
    ASSERT_TRUE(runOpenssl({"genpkey", "-algorithm", "ed25519", "-out", keys + "/private.pem"}));
    ASSERT_TRUE(runOpenssl(
        {"pkey", "-in", keys + "/private.pem", "-pubout", "-out", keys + "/public.pem"}));
    // Writes the bytes to a scratch file first because pkeyutl reads its input from a file;
    // returns whether openssl succeeded.
    const auto sign = [&](const QByteArray& data, const QString& signature) {
        writeFile(keys + "/data", data);
        return runOpenssl({"pkeyutl", "-sign", "-inkey", keys + "/private.pem", "-rawin", "-in",
                           keys + "/data", "-out", signature});
    };
    const QByteArray published = "<OSTRA_ROOT>signed</OSTRA_ROOT>";
    writeFile(serverRoot() + "/updateInfo.xml", published);
    TestServer server(serverRoot());
    const QString sigOnServer = serverRoot() + "/updateInfo.xml.sig";

    struct Case
    {
        const char* name;
        QByteArray signedBytes; ///< empty: no signature on the server
        bool withKey;
        int result;
    };
    // Without a key, any manifest is kept; once a key is set, the signature beside the manifest
    // must exist and match the served bytes, or the fetch returns 1.
    const Case cases[] = {
        {"no key, no signature", {}, false, 0},
        {"good signature", published, true, 0},
        {"signature of other bytes", "<OSTRA_ROOT>tampered</OSTRA_ROOT>", true, 1},
        {"missing signature", {}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty staging folder and no signature on the server, so nothing
        // from the previous case affects the result.
        QDir(folders().staging()).removeRecursively();
        QFile::remove(sigOnServer);
        if (!c.signedBytes.isEmpty()) {
            ASSERT_TRUE(sign(c.signedBytes, sigOnServer));
        }
        ManifestFetcher fetcher;
        if (c.withKey) fetcher.setPublicKey(readFile(keys + "/public.pem"));
        EXPECT_EQ(fetcher.fetch(folders().staging(), server.url("/updateInfo.xml")), c.result);
        // The manifest is kept exactly when the fetch succeeds.
        EXPECT_EQ(QFileInfo::exists(manifest()), c.result == 0);
        EXPECT_FALSE(QFileInfo::exists(folders().staging() + "/updateInfo_c.xml"));
    }
}

// A manifest past its bound is refused while it streams: a 100 MB one costs no 100 MB.
TEST_F(ManifestFetcherTest, AManifestPastItsBoundIsNotFetched)
{
    // One byte over kMaxBytes and not XML at all, so a "larger than" message shows that the size
    // bound, not the parser, refused it.
    writeFile(serverRoot() + "/updateInfo.xml",
              QByteArray(int(UpdateManifest::kMaxBytes) + 1, 'x'));
    TestServer server(serverRoot());
    ManifestFetcher fetcher;
    EXPECT_EQ(fetcher.fetch(folders().staging(), server.url("/updateInfo.xml")), 1);
    EXPECT_TRUE(fetcher.errorString().contains("larger than"))
        << fetcher.errorString().toStdString();
    EXPECT_FALSE(QFileInfo::exists(manifest()));
    EXPECT_FALSE(QFileInfo::exists(folders().staging() + "/updateInfo_c.xml"));
}
