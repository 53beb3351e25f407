/*
 * Builds the on-disk world for updater tests: a temporary folder holding the program folder "app"
 * and a "server" folder that stands in for the update server. publish() zips each TestFile into
 * server/<name>.zip, then has manifestFor() describe those zips in an updateInfo.xml and signs it.
 * The signature comes from a key pair made once per test process by scripts/sign-manifest.sh, and
 * publicKey() hands its public half to the code under test. stage() copies a manifest to where the
 * staged manifest is read. snapshot() turns a folder tree into a sorted map so two trees can be
 * compared as values.
 */
#include "UpdateFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <sys/stat.h>

// dir_ is declared before folders_ in the class, so the temporary folder exists before folders_ is
// built from its path.
UpdateFixture::UpdateFixture() : folders_(dir_.filePath(QStringLiteral("app")))
{
    // Both folders are created up front, so tests and helpers can write into them without creating
    // them first.
    QDir().mkpath(appDir());
    QDir().mkpath(serverRoot());
}

QString UpdateFixture::md5(const QByteArray& data)
{
    // QByteArray::toHex gives lowercase hex, so the manifest's md5 values are lowercase.
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

void UpdateFixture::writeFile(const QString& path, const QByteArray& data)
{
    // Parent folders are created first, so a nested path such as server/bin/x.dll.zip can be
    // written in one call. A failed ASSERT_TRUE records a fatal failure but returns only from this
    // helper, not from the test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(data);
}

QByteArray UpdateFixture::readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields the same empty QByteArray as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool UpdateFixture::privateToOwner(const QString& path)
{
    struct stat info = {};
    // 077 masks the group and other permission bits, so a mode of 0600 passes and 0640 does not; a
    // path that cannot be stat'ed counts as not private.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & 077) == 0;
}

void UpdateFixture::writeZip(const QString& path, const QMap<QString, QByteArray>& entries,
                             quint32 unixMode)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        QuaZipNewInfo info(it.key());
        // Zip keeps a Unix mode in the upper 16 bits of an entry's external attributes, so the
        // mode is shifted there for unpackers that restore permissions.
        info.externalAttr = unixMode << 16;
        QuaZipFile out(&zip);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly, info));
        out.write(it.value());
        out.close();
    }
    zip.close();
}

QByteArray UpdateFixture::manifestFor(const QList<TestFile>& files, const QString& baseUrl,
                                      const QString& extra) const
{
    // publishVersion() in UpdaterFlowTest replaces this ProductVersion text in the returned bytes,
    // so the header must keep it written exactly like this.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OSTRA_ROOT>\n"
                                 "<ProductName>Veldar</ProductName>\n"
                                 "<ProductVersion>1_0_20240101.200</ProductVersion>\n"
                                 "<CanIgnore>true</CanIgnore><state>release</state>\n"
                                 "<UpdateFileList>\n");
    for (const TestFile& file : files) {
        // "[APP_DIR]\" makes the macro a folder of its own in the staging folder, where each
        // zip unpacks beside itself.
        const QString written =
            QStringLiteral("[APP_DIR]\\") + QString(file.name).replace('/', '\\');
        // The zip is read back to fill zipMd5 and zipFileSize, so it must already be under
        // serverRoot(). Otherwise readFile() returns empty bytes and the manifest states the MD5
        // of nothing and a size of 0.
        const QByteArray zip = readFile(serverRoot() + '/' + file.name + QStringLiteral(".zip"));
        xml +=
            QStringLiteral("<fileinfo><LocalOriginalPath>%1</LocalOriginalPath>"
                           "<LocalNewPath>%1</LocalNewPath><ServerPath>%2</ServerPath>"
                           "<md5>%3</md5><fileSize>%4</fileSize><zipMd5>%5</zipMd5>"
                           "<zipFileSize>%6</zipFileSize><ignoreUpdate>%7</ignoreUpdate>"
                           "</fileinfo>\n")
                .arg(written, baseUrl + '/' + file.name + QStringLiteral(".zip"), md5(file.content))
                .arg(file.content.size())
                .arg(md5(zip))
                .arg(zip.size())
                .arg(file.ignore ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // Extra elements go after the file list, so a test can add elements such as a second CanIgnore
    // or BeforeInstallRun without touching the fixed header.
    xml += QStringLiteral("</UpdateFileList>\n") + extra + QStringLiteral("</OSTRA_ROOT>\n");
    return xml.toUtf8();
}

QByteArray UpdateFixture::publish(const QList<TestFile>& files, const QString& baseUrl,
                                  const QString& extra)
{
    // Each zip holds a single entry named only by the file's last path part, so "bin/x.dll" goes
    // into server/bin/x.dll.zip as "x.dll".
    for (const TestFile& file : files)
        writeZip(serverRoot() + '/' + file.name + QStringLiteral(".zip"),
                 {{QFileInfo(file.name).fileName(), file.content}});
    // The manifest is built only after every zip is written, because manifestFor() reads the zips
    // for their hashes and sizes; signing comes last so the signature covers the final bytes.
    const QByteArray manifest = manifestFor(files, baseUrl, extra);
    writeFile(serverRoot() + QStringLiteral("/updateInfo.xml"), manifest);
    sign(serverRoot() + QStringLiteral("/updateInfo.xml"));
    return manifest;
}

namespace {

// The script path is found relative to the test-data folder given at build time.
const QString kSignScript =
    QStringLiteral(VELDAR_UPDATER_TEST_DATA "/../../../scripts/sign-manifest.sh");

bool runSignScript(const QStringList& args)
{
    QProcess script;
    script.start(QStringLiteral("bash"), QStringList{kSignScript} + args);
    // The run counts as a success only if it ends on its own within 30 seconds with exit code 0; a
    // crash or a timeout is a failure.
    return script.waitForFinished(30000) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

const QTemporaryDir& keyFolder()
{
    // Function-local statics make the key pair once per process, on first use, and keep the folder
    // until the process exits. Every test in the run therefore signs and verifies with the same
    // pair.
    static const QTemporaryDir folder;
    static const bool made =
        runSignScript({QStringLiteral("--new-key"), folder.filePath(QStringLiteral("private.pem")),
                       folder.filePath(QStringLiteral("public.pem"))});
    // This check is not static, so a failed key generation is reported again on every call instead
    // of only the first.
    EXPECT_TRUE(made) << "scripts/sign-manifest.sh --new-key";
    return folder;
}

} // namespace

QByteArray UpdateFixture::publicKey()
{
    return readFile(keyFolder().filePath(QStringLiteral("public.pem")));
}

void UpdateFixture::sign(const QString& manifestPath)
{
    EXPECT_TRUE(runSignScript({keyFolder().filePath(QStringLiteral("private.pem")), manifestPath}))
        << manifestPath.toStdString();
}

void UpdateFixture::stage(const QByteArray& manifest)
{
    // folders_.manifestFile() gives the path, and writeFile() creates its folder if needed.
    writeFile(folders_.manifestFile(), manifest);
}

QMap<QString, QByteArray> UpdateFixture::snapshot(const QString& root)
{
    QMap<QString, QByteArray> result;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        // Top-level entries whose name starts with ".ostra_" are left out, along with everything
        // under them, because their relative paths share that prefix.
        if (relative.startsWith(QLatin1String(".ostra_"))) continue;
        // Keys are paths relative to root and QMap keeps them sorted, so two snapshots compare
        // equal exactly when the trees hold the same names and bytes.
        result.insert(relative, it.fileInfo().isDir() ? QByteArray("<dir>") : readFile(path));
    }
    return result;
}
