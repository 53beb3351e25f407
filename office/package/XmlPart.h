#pragma once

#include "office/package/COOXPackage.h"
#include "office/xml/CBrXmlDocument.h"

#include <string>

namespace veldar {

/// Adds the part `name` to `package` and writes the tree that `build` makes on the part's
/// document. False when the part cannot be created or written.
template <class Build>
bool writeXmlPart(COOXPackage& package, const std::string& name, Build&& build,
                  bool inMemory = true)
{
    QIODevice* stream = package.AddPart(name, inMemory);
    if (!stream) return false;
    CBrXmlDocument doc(stream);
    build(doc);
    return doc.finish();
}

} // namespace veldar
