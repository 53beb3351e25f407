/*
 * Checks an Office Open XML package saved to disk and lists in words what is wrong, for test
 * failure messages. packageProblems reads the entry names once and parses every .xml and .rels
 * entry. For each relationship part it resolves each internal Target against the folder of the
 * part that the rels file describes. It then checks the [Content_Types].xml overrides and defaults
 * against the entries. expectSoundPackage turns each problem into a gtest failure and also
 * requires the staging folder to be empty.
 */
#include "tests/office/PackageCheck.h"

#include "tests/office/OfficeTestSupport.h"

#include <QDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

namespace veldar::test {

namespace {

bool isXml(const std::string& name)
{
    // The length test comes first, so a name shorter than the suffix is never compared.
    const auto endsWith = [&](const std::string& s) {
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".xml") || endsWith(".rels");
}

// "ppt/slides/_rels/slide1.xml.rels" relates "ppt/slides/slide1.xml": targets are relative to
// "ppt/slides/".
std::string sourceFolder(const std::string& relsPart)
{
    // The cut falls at the last "_rels/" and keeps the trailing slash. The root "_rels/.rels"
    // gives "", so its targets resolve from the package root.
    const size_t rels = relsPart.rfind("_rels/");
    return rels == std::string::npos ? std::string() : relsPart.substr(0, rels);
}

std::string resolve(const std::string& folder, const std::string& target)
{
    // A leading '/' marks a package-absolute target; the slash is stripped because entry names
    // have none.
    if (!target.empty() && target.front() == '/') return target.substr(1);
    // cleanPath folds "..": "ppt/slides/" + "../media/fImage1.jpeg" becomes
    // "ppt/media/fImage1.jpeg".
    return QDir::cleanPath(QString::fromStdString(folder + target)).toStdString();
}

// The attributes `attributes` of every element `element` of a part.
std::vector<std::vector<std::string>> elements(const std::string& xml, const char* element,
                                               std::vector<const char*> attributes)
{
    std::vector<std::vector<std::string>> found;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    // reader.name() is the local name, so any namespace prefix is ignored. An absent attribute
    // comes back as "".
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != element)
            continue;
        std::vector<std::string> values;
        for (const char* a : attributes)
            values.push_back(reader.attributes().value(a).toString().toStdString());
        found.push_back(values);
    }
    return found;
}

} // namespace

std::vector<std::string> packageProblems(const std::string& zipPath)
{
    std::vector<std::string> problems;
    const std::vector<std::string> names = zipNames(zipPath);
    const std::set<std::string> parts(names.begin(), names.end());
    // An archive that cannot be opened, or one with no entries, is reported alone and checked no
    // further.
    if (parts.empty()) return {"not a ZIP package"};
    for (const std::string& name : names) {
        if (!isXml(name)) continue;
        std::string error;
        if (!wellFormed(zipEntry(zipPath, name), &error))
            problems.push_back(name + " does not parse: " + error);
        if (name.find("_rels/") == std::string::npos) continue;
        for (const auto& rel :
             elements(zipEntry(zipPath, name), "Relationship", {"Id", "Target", "TargetMode"})) {
            // rel[2] is TargetMode; external targets are not package parts, so they are not looked
            // up.
            if (rel[2] == "External") continue;
            const std::string target = resolve(sourceFolder(name), rel[1]);
            if (!parts.count(target))
                problems.push_back(name + " " + rel[0] + " points at missing " + target);
        }
    }

    const std::string types = zipEntry(zipPath, "[Content_Types].xml");
    std::set<std::string> typed, extensions;
    for (const auto& o : elements(types, "Override", {"PartName"})) {
        // PartName values begin with '/', and dropping it makes them comparable with the entry
        // names.
        typed.insert(o[0].substr(1));
        if (!parts.count(o[0].substr(1))) problems.push_back("content type for missing " + o[0]);
    }
    for (const auto& d : elements(types, "Default", {"Extension"}))
        extensions.insert(d[0]);
    for (const std::string& name : names) {
        // The extension is whatever follows the last '.'. A name without a dot gives rfind npos,
        // npos + 1 is 0, and the whole name serves as the extension: "mimetype" stays "mimetype".
        const std::string extension = name.substr(name.rfind('.') + 1);
        // The content-types part itself needs no content type.
        if (name != "[Content_Types].xml" && !typed.count(name) && !extensions.count(extension))
            problems.push_back(name + " has no content type");
    }
    return problems;
}

void expectSoundPackage(bool saved, const std::string& path, const std::string& staging)
{
    // The package is still checked when saving failed, and each problem becomes a separate
    // failure.
    EXPECT_TRUE(saved) << path;
    for (const std::string& problem : packageProblems(path))
        ADD_FAILURE() << problem;
    // After a save, with or without success, the staging folder must have been emptied.
    EXPECT_TRUE(QDir(QString::fromStdString(staging)).isEmpty());
}

} // namespace veldar::test
