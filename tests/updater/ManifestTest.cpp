/*
 * Unit tests for the manifest parser, the [APP_DIR] macro expansion, version comparison and the
 * loader's path checks, all using a macro set whose program folder is /opt/veldar. parsed() wraps
 * a body in a root element and expects the parse to succeed, so each test writes only the elements
 * it cares about. The path test goes through ManifestLoader, which reads the manifest the fixture
 * stages and reports Loaded, PathRefused or Corrupt.
 */
#include "updater/core/ManifestLoader.h"
#include "updater/core/ManifestMacros.h"
#include "updater/core/UpdateManifest.h"
#include "updater/core/UpdateVersion.h"

#include "UpdateFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

// The folder that [APP_DIR] expands to in every expectation below, e.g. "[APP_DIR]a.dll" becomes
// "/opt/veldar/a.dll".
const ManifestMacros kMacros(QStringLiteral("/opt/veldar"));

// A failed parse records a non-fatal failure and the manifest is still returned, so the caller's
// later expectations still run.
UpdateManifest parsed(const QString& body)
{
    UpdateManifest manifest;
    EXPECT_TRUE(manifest.parse(("<OSTRA_ROOT>" + body + "</OSTRA_ROOT>").toUtf8(), kMacros));
    return manifest;
}

// A single file entry whose fileinfo holds the given children, for tests about one file's fields.
QString fileEntry(const QString& children)
{
    return "<UpdateFileList><fileinfo>" + children + "</fileinfo></UpdateFileList>";
}

} // namespace

TEST(UpdateManifest, ReadsEveryField)
{
    // Unknown elements (Unknown, other) sit among the known ones; the parse still succeeds, and
    // none of the fields checked below picks them up.
    const UpdateManifest m = parsed(
        "<ProductName>Veldar</ProductName><ProductVersion>1_2_20240101.168</ProductVersion>"
        "<CanIgnore>true</CanIgnore><platform>x64</platform><state>release</state>"
        "<minUpdatorVersion>20140407</minUpdatorVersion><totalZipFileSize>3145728</"
        "totalZipFileSize>"
        "<totalFileSize>9</totalFileSize><Unknown>x</Unknown>"
        "<UpdateInfo><en><![CDATA[Faster <b>tables</b>]]></en><de>Schneller</de></UpdateInfo>"
        "<UpdateFileList><fileinfo><md5>ab</md5><fileSize>1048576</fileSize><zipMd5>cd</zipMd5>"
        "<zipFileSize>10</zipFileSize><LocalOriginalPath>[APP_DIR]a.dll</LocalOriginalPath>"
        "<LocalNewPath>[APP_DIR]b.dll</LocalNewPath><ServerPath>https://u/a.zip</ServerPath>"
        "<ignoreUpdate>true</ignoreUpdate><preCMD>[APP_DIR]pre</preCMD></fileinfo>"
        "<other/></UpdateFileList>"
        "<BeforeInstallRun><app><LocalAppPath>[APP_DIR]tool</LocalAppPath>"
        "<parameters>-a -b</parameters><platform>mix</platform></app></BeforeInstallRun>"
        "<AfterInstallRun><app><LocalAppPath>[APP_DIR]post</LocalAppPath></app></AfterInstallRun>"
        "<RegKeyOperations><regkey rootLib=\"2147483650\" path=\"Software\\V\" "
        "accessFlag=\"983103\" "
        "operation=\"create\" objType=\"REG_SZ\"><value_name>Dir</value_name>"
        "<new_value>[APP_DIR]</new_value></regkey></RegKeyOperations>");
    EXPECT_EQ(m.productName, "Veldar");
    EXPECT_TRUE(m.canIgnore);
    EXPECT_TRUE(m.isRelease);
    EXPECT_EQ(m.platform, "x64");
    EXPECT_EQ(m.totalZipSize, 3145728u);
    // CDATA content comes back as written, markup included; a language with no entry gives an
    // empty string.
    EXPECT_EQ(m.releaseNotesFor("en"), "Faster <b>tables</b>");
    EXPECT_EQ(m.releaseNotesFor("fr"), "");
    ASSERT_EQ(m.files.size(), 1);
    const UpdateFileEntry& f = m.files[0];
    // Path fields are expanded against the program folder, while installedPathAsWritten keeps the
    // manifest's own text.
    EXPECT_EQ(f.installedPath, "/opt/veldar/a.dll");
    EXPECT_EQ(f.installedPathAsWritten, "[APP_DIR]a.dll");
    EXPECT_EQ(f.newPath, "/opt/veldar/b.dll");
    EXPECT_EQ(f.preCommand, "/opt/veldar/pre");
    EXPECT_EQ(f.fileSize, 1048576);
    EXPECT_TRUE(f.ignore);
    EXPECT_TRUE(f.selected);
    // The fileSize of the entry marked ignoreUpdate, 1048576, not its zipFileSize of 10.
    EXPECT_EQ(m.ignoredSize, 1048576u);
    // (3145728 - 1048576) / 1048576 = 2, the zip total less the ignored size, in MiB.
    EXPECT_EQ(m.downloadSizeMB(), 2u);
    ASSERT_EQ(m.beforeInstall.size(), 1);
    EXPECT_EQ(m.beforeInstall[0].path, "/opt/veldar/tool");
    EXPECT_EQ(m.beforeInstall[0].parameters, "-a -b");
    ASSERT_EQ(m.afterInstall.size(), 1);
    ASSERT_EQ(m.registryOperations.size(), 1);
    const UpdateRegistryEntry& r = m.registryOperations[0];
    // rootLib and accessFlag are read as unsigned; 2147483650 would not fit in a signed 32-bit
    // int.
    EXPECT_EQ(r.root, 2147483650u);
    EXPECT_EQ(r.access, 983103u);
    EXPECT_EQ(r.keyPath, "Software\\V");
    EXPECT_EQ(r.valueName, "Dir");
    EXPECT_EQ(r.newValue, "[APP_DIR]"); // new_value is not a path field
}

TEST(UpdateManifest, FlagsAndNumbersFollowTheirExactSpelling)
{
    struct Case
    {
        const char* body;
        bool canIgnore;
        bool release;
        int64_t fileSize;
        uint64_t totalZip;
    };
    // Flag text must match in lowercase exactly; a repeated CanIgnore whose later value is "no"
    // reads false. A total up to 4294967295, the largest 32-bit unsigned value, is kept, while one
    // more or any trailing text gives 0.
    const Case cases[] = {
        {"<CanIgnore>True</CanIgnore><state>Release</state>", false, false, 0, 0},
        {"<CanIgnore>true</CanIgnore><state>release</state>", true, true, 0, 0},
        {"<CanIgnore>true</CanIgnore><CanIgnore>no</CanIgnore>", false, false, 0, 0},
        {"<totalZipFileSize>4294967295</totalZipFileSize>", false, false, 0, 4294967295u},
        {"<totalZipFileSize>4294967296</totalZipFileSize>", false, false, 0, 0},
        {"<totalZipFileSize>12kB</totalZipFileSize>", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const UpdateManifest m = parsed(c.body);
        EXPECT_EQ(m.canIgnore, c.canIgnore) << c.body;
        EXPECT_EQ(m.isRelease, c.release) << c.body;
        EXPECT_EQ(m.totalZipSize, c.totalZip) << c.body;
    }
    const struct
    {
        const char* text;
        int64_t size;
    } sizes[] = {{"3000000000", 0}, {"2147483647", 2147483647}, {"", 0}, {"x", 0}};
    for (const auto& s : sizes)
        EXPECT_EQ(parsed(fileEntry(QStringLiteral("<fileSize>%1</fileSize>").arg(s.text)))
                      .files[0]
                      .fileSize,
                  s.size)
            << s.text;
}

TEST(UpdateManifest, RefusesWhatIsNotWellFormed)
{
    UpdateManifest manifest;
    // Mismatched tags fail the parse, and a file that does not exist fails load().
    EXPECT_FALSE(manifest.parse("<OSTRA_ROOT><ProductName>x</OSTRA_ROOT>", kMacros));
    EXPECT_FALSE(manifest.load("/nonexistent/updateInfo.xml", kMacros));
    EXPECT_TRUE(manifest.parse("<anything/>", kMacros)); // the root's name is not checked
}

// A manifest is held to 1 MiB in memory and on disk, however the file or the bytes came.
TEST(UpdateManifest, RefusesAManifestPastItsSizeBound)
{
    QTemporaryDir dir;
    const QByteArray head = "<OSTRA_ROOT><ProductName>Veldar</ProductName>";
    const QByteArray tail = "</OSTRA_ROOT>";
    const QByteArray element = "<UpdateInfo><en>notes</en></UpdateInfo>\n";
    // Sizes at the bound, one byte past it, and 8 MiB; the XML is well formed at each size, so
    // only its size can get it refused.
    for (const int64_t size : {UpdateManifest::kMaxBytes, UpdateManifest::kMaxBytes + 1,
                               int64_t(8) << 20}) {
        // With the 1 MiB bound, head is 45 bytes, tail 13 and element 40: room is 1048518, giving
        // 26212 elements (1048480 bytes) and 38 spaces of padding.
        const int64_t room = size - head.size() - tail.size();
        const QByteArray xml = head + element.repeated(int(room / element.size())) +
                               QByteArray(int(room % element.size()), ' ') + tail;
        ASSERT_EQ(xml.size(), size);
        const bool fits = size <= UpdateManifest::kMaxBytes;
        UpdateManifest manifest;
        EXPECT_EQ(manifest.parse(xml, kMacros), fits) << size;
        // The same bytes go through load(), which reads a file, and must meet the same bound as
        // parse().
        QFile file(dir.filePath("updateInfo.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
        file.close();
        EXPECT_EQ(manifest.load(file.fileName(), kMacros), fits) << size;
        // A refused manifest leaves productName empty; the object is fresh each round, so no
        // earlier name can satisfy this check.
        EXPECT_EQ(manifest.productName, fits ? "Veldar" : "");
    }
}

TEST(ManifestMacros, ExpandsTheProgramFolder)
{
    const struct
    {
        const char* written;
        const char* expanded;
    } cases[] = {
        {"[APP_DIR]bin\\x.dll", "/opt/veldar/bin/x.dll"},
        {"[APP_DIR]\\bin\\x.dll", "/opt/veldar/bin/x.dll"},
        {"[APP_DIR]bin\\\\\\x.dll", "/opt/veldar/bin/x.dll"},
        {"plain\\text", "plain\\text"},                         // no macro: unchanged
        {"[WS_DIR]system32\\x.dll", "[WS_DIR]system32\\x.dll"}, // no meaning here: left as written
        {"[APP_DIR][ETC_DIR]hosts", "[APP_DIR][ETC_DIR]hosts"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kMacros.expand(c.written), c.expanded) << c.written;
}

TEST(UpdateVersion, ComparesWholeVersionsOfTheSameProduct)
{
    const struct
    {
        const char* running;
        const char* candidate;
        bool newer;
    } cases[] = {
        {"1_2_20240101.99", "1_2_20240101.168", true},   // 168 after 99, not before
        {"1_2_20240101.99", "1_2_20230101.168", false},  // an older date is an older version
        {"1_0_20240101.100", "1_0_19990101.101", false}, // however its build number reads
        {"1_2_20240101.168", "1_2_20250101.99", true},   // builds numbered anew each date
        {"1_2_20240101.168", "1_2_20240101.168", false},
        {"1_2_20240101.168", "1_3_20200101.1", true},      // the first difference decides
        {"1_2_20240101.168", "1_02_20240101.0168", false}, // leading zeros change nothing
        {"1_2_20240101.9", "1_2_20240101.99999999999999999999", true},   // no wrap-around
        {"1_2_3_20240101.1", "1_2_20240101.168", false},                 // four parts against three
        {"1_2_20240101.1", "1_2_20240101.1.1", false},                   // fields against fields
        {"1__x.5", "1__x.6", true},                                      // empty parts count
        {"PDF_O_WINx86_20141022.45", "PDF_O_WINx64_20141022.46", false}, // another platform
        {"1_x.5", "1_x.notanumber", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateVersion::isNewer(c.running, c.candidate), c.newer)
            << c.running << " " << c.candidate;
    EXPECT_EQ(UpdateVersion::displayVersion("1_2_20240101.168"), "20240101.168");
    EXPECT_EQ(UpdateVersion::displayVersion("v20240101.168"), "240101.168");
    // 20140408 counts as too old and 20140407 does not, so the boundary lies between them; text
    // that is not a number never counts.
    EXPECT_TRUE(UpdateVersion::updaterTooOld("20140408"));
    EXPECT_FALSE(UpdateVersion::updaterTooOld("20140407"));
    EXPECT_FALSE(UpdateVersion::updaterTooOld("junk"));
}

// Uses the fixture so the loader reads a manifest staged in the test's own folders.
class ManifestPathTest : public UpdateFixture
{
};

TEST_F(ManifestPathTest, RefusesPathsLeavingTheProgramFolder)
{
    // A manifest with one file entry whose original and new paths are the given texts.
    const auto withFile = [](const QString& original, const QString& newPath) {
        return QStringLiteral("<OSTRA_ROOT><UpdateFileList><fileinfo><LocalOriginalPath>%1"
                              "</LocalOriginalPath><LocalNewPath>%2</LocalNewPath></fileinfo>"
                              "</UpdateFileList></OSTRA_ROOT>")
            .arg(original, newPath)
            .toUtf8();
    };
    const struct
    {
        QByteArray xml;
        ManifestLoader::Result result;
    } cases[] = {
        {withFile("[APP_DIR]bin\\x.dll", "[APP_DIR]bin\\x.dll"), ManifestLoader::Result::Loaded},
        {withFile("[APP_DIR]..\\..\\x.dll", "[APP_DIR]x.dll"), ManifestLoader::Result::PathRefused},
        {withFile("[APP_DIR]x.dll", "/etc/x.dll"), ManifestLoader::Result::PathRefused},
        {withFile("[WS_DIR]x.dll", "[APP_DIR]x.dll"), ManifestLoader::Result::PathRefused},
        {withFile("[ETC_DIR]hosts", "[APP_DIR]x.dll"), ManifestLoader::Result::PathRefused},
        {withFile("relative\\x.dll", "[APP_DIR]x.dll"), ManifestLoader::Result::PathRefused},
        {withFile("", "[APP_DIR]x.dll"), ManifestLoader::Result::PathRefused},
        // Expanded it stays inside, but as written it would leave the staging folder.
        {withFile("..\\..\\..\\x.dll", "[APP_DIR]x.dll"), ManifestLoader::Result::PathRefused},
        {"<OSTRA_ROOT><AfterInstallRun><app><LocalAppPath>/bin/sh</LocalAppPath></app>"
         "</AfterInstallRun></OSTRA_ROOT>",
         ManifestLoader::Result::PathRefused},
        {"<OSTRA_ROOT", ManifestLoader::Result::Corrupt},
    };
    for (const auto& c : cases) {
        // Each case's bytes are staged afresh before a new loader reads them.
        stage(c.xml);
        UpdateManifest manifest;
        ManifestLoader loader(folders());
        EXPECT_EQ(loader.load(manifest), c.result) << c.xml.toStdString();
        // After a refused or corrupt manifest, no file entries remain in the manifest object.
        if (c.result != ManifestLoader::Result::Loaded) {
            EXPECT_TRUE(manifest.files.isEmpty());
        }
    }
}
