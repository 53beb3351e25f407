/*
 * Turns the XML text of an update manifest into an UpdateManifest record. load reads at most one
 * byte past the size bound and hands the bytes to parse, which first resets the record, so every
 * failure leaves it empty. parse walks only the direct children of the root element and dispatches
 * by tag name; file, program and registry elements go to the helpers in the anonymous namespace.
 * Macros are applied to path, command and registry value-name fields only. Unknown tags are
 * skipped and missing ones leave the field's default.
 */
#include "updater/core/UpdateManifest.h"

#include "updater/core/ManifestMacros.h"
#include "updater/core/ManifestNumbers.h"

#include <QDomDocument>
#include <QFile>

namespace veldar {

namespace {

// Each recognised child overwrites its field, so when a tag repeats the last one wins; a missing
// tag leaves the default, such as fileSize 0.
UpdateFileEntry readFileEntry(const QDomElement& fileinfo, const ManifestMacros& macros)
{
    UpdateFileEntry entry;
    for (QDomElement child = fileinfo.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString text = child.text();
        if (tag == QLatin1String("LocalOriginalPath")) {
            // Both forms are kept: the raw text names the file inside the staging and backup
            // folders, the expanded one where it is installed.
            entry.installedPathAsWritten = text;
            entry.installedPath = macros.expand(text);
        } else if (tag == QLatin1String("ServerPath")) {
            entry.serverPath = text;
        } else if (tag == QLatin1String("md5")) {
            entry.md5 = text;
        } else if (tag == QLatin1String("fileSize")) {
            entry.fileSize = signedDecimal(text);
        } else if (tag == QLatin1String("zipMd5")) {
            entry.zipMd5 = text;
        } else if (tag == QLatin1String("zipFileSize")) {
            entry.zipSize = signedDecimal(text);
        } else if (tag == QLatin1String("operation")) {
            entry.operation = text;
        } else if (tag == QLatin1String("preCMD")) {
            entry.preCommand = macros.expand(text);
        } else if (tag == QLatin1String("postCMD")) {
            entry.postCommand = macros.expand(text);
        } else if (tag == QLatin1String("LocalNewPath")) {
            entry.newPathAsWritten = text;
            entry.newPath = macros.expand(text);
        } else if (tag == QLatin1String("ignoreUpdate")) {
            // Only the exact text "true" sets the flag; "True" or "1" leave it false.
            entry.ignore = text == QLatin1String("true");
        }
    }
    return entry;
}

QList<UpdateProgramEntry> readPrograms(const QDomElement& list, const ManifestMacros& macros)
{
    QList<UpdateProgramEntry> programs;
    for (QDomElement app = list.firstChildElement(QStringLiteral("app")); !app.isNull();
         app = app.nextSiblingElement(QStringLiteral("app"))) {
        UpdateProgramEntry program;
        // An absent child is a null element whose text is empty, so a missing LocalAppPath or
        // parameters gives an empty field; only the path goes through the macros.
        program.path = macros.expand(app.firstChildElement(QStringLiteral("LocalAppPath")).text());
        program.parameters = app.firstChildElement(QStringLiteral("parameters")).text();
        program.platform = app.firstChildElement(QStringLiteral("platform")).text();
        programs.append(program);
    }
    return programs;
}

UpdateRegistryEntry readRegistryEntry(const QDomElement& regkey, const ManifestMacros& macros)
{
    UpdateRegistryEntry entry;
    // An absent attribute reads as empty text before it reaches unsignedDecimal.
    entry.root = unsignedDecimal(regkey.attribute(QStringLiteral("rootLib")));
    entry.keyPath = regkey.attribute(QStringLiteral("path"));
    entry.access = unsignedDecimal(regkey.attribute(QStringLiteral("accessFlag")));
    entry.operation = regkey.attribute(QStringLiteral("operation"));
    entry.valueType = regkey.attribute(QStringLiteral("objType"));
    entry.valueName = macros.expand(regkey.firstChildElement(QStringLiteral("value_name")).text());
    // The new value is taken literally, while the value name above goes through the macros.
    entry.newValue = regkey.firstChildElement(QStringLiteral("new_value")).text();
    return entry;
}

} // namespace

bool UpdateManifest::load(const QString& path, const ManifestMacros& macros)
{
    QFile file(path);
    // Resetting here matches parse, so a missing file also leaves an empty record.
    if (!file.open(QIODevice::ReadOnly)) {
        *this = UpdateManifest();
        return false;
    }
    // One byte past the bound is enough to refuse, whatever the file's size.
    return parse(file.read(kMaxBytes + 1), macros);
}

bool UpdateManifest::parse(const QByteArray& xml, const ManifestMacros& macros)
{
    *this = UpdateManifest();
    // A file read by load that is larger than the bound yields kMaxBytes + 1 bytes and stops here.
    if (xml.size() > kMaxBytes) return false;
    QDomDocument document;
    // The bytes are decoded as UTF-8 before parsing; a document that is not well-formed returns
    // false with the record still empty.
    if (!document.setContent(QString::fromUtf8(xml))) return false;

    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString text = child.text();
        if (tag == QLatin1String("ProductName")) {
            productName = text;
        } else if (tag == QLatin1String("ProductVersion")) {
            productVersion = text;
        } else if (tag == QLatin1String("CanIgnore")) {
            canIgnore = text == QLatin1String("true");
        } else if (tag == QLatin1String("platform")) {
            platform = text;
        } else if (tag == QLatin1String("state")) {
            // Any state other than exactly "release" leaves isRelease false.
            isRelease = text == QLatin1String("release");
        } else if (tag == QLatin1String("minUpdatorVersion")) {
            minUpdaterVersion = text;
        } else if (tag == QLatin1String("totalZipFileSize")) {
            totalZipSize = unsignedDecimal(text);
        } else if (tag == QLatin1String("totalFileSize")) {
            totalFileSize = unsignedDecimal(text);
        } else if (tag == QLatin1String("UpdateInfo")) {
            // Each child's tag is the language code; QMap::insert replaces, so a repeated language
            // keeps its last text.
            for (QDomElement note = child.firstChildElement(); !note.isNull();
                 note = note.nextSiblingElement())
                releaseNotes.insert(note.tagName(), note.text());
        } else if (tag == QLatin1String("UpdateFileList")) {
            for (QDomElement info = child.firstChildElement(QStringLiteral("fileinfo"));
                 !info.isNull(); info = info.nextSiblingElement(QStringLiteral("fileinfo"))) {
                files.append(readFileEntry(info, macros));
                // Only positive sizes of ignored entries count, so an unknown size of 0 adds
                // nothing; the sum runs over every UpdateFileList element.
                if (files.last().ignore && files.last().fileSize > 0)
                    ignoredSize += uint64_t(files.last().fileSize);
            }
        } else if (tag == QLatin1String("BeforeInstallRun")) {
            // Appending lets several BeforeInstallRun blocks add up in document order.
            beforeInstall += readPrograms(child, macros);
        } else if (tag == QLatin1String("AfterInstallRun")) {
            afterInstall += readPrograms(child, macros);
        } else if (tag == QLatin1String("RegKeyOperations")) {
            for (QDomElement key = child.firstChildElement(QStringLiteral("regkey")); !key.isNull();
                 key = key.nextSiblingElement(QStringLiteral("regkey")))
                registryOperations.append(readRegistryEntry(key, macros));
        }
    }
    return true;
}

uint64_t UpdateManifest::downloadSizeMB() const
{
    // Ignored files can add up to more than a carelessly written total.
    const uint64_t bytes = totalZipSize > ignoredSize ? totalZipSize - ignoredSize : 0;
    // Integer division truncates: 5,767,168 bytes (5.5 MiB) show as 5, and a total of 3 MiB with 4
    // MiB ignored shows as 0 instead of wrapping.
    return bytes / 1024 / 1024;
}

QString UpdateManifest::releaseNotesFor(const QString& language) const
{
    // QMap::value gives an empty QString for a language with no notes.
    return releaseNotes.value(language);
}

} // namespace veldar
