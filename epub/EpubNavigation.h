#pragma once

#include <string>

namespace veldar {

class CEpubDocInfo;
class COOXPackage;
struct EpubBookPlan;

/// Adds "OPS/fb.ncx", the navigation document: the book's identifier and title and one
/// navigation point per content page. False when the part cannot be written.
bool writeEpubNcx(COOXPackage& package, const EpubBookPlan& plan, const CEpubDocInfo& book);

/// Adds "OPS/fb.opf", the package document: metadata, manifest and spine. False when the part
/// cannot be written.
bool writeEpubOpf(COOXPackage& package, const EpubBookPlan& plan, const CEpubDocInfo& book);

/// "urn:uuid:" and the book's identifier, as both documents name it.
std::string epubIdentifier(const CEpubDocInfo& book);

} // namespace veldar
