#pragma once

#include <string>
#include <vector>

namespace veldar::test {

/// What a reader of an Office package would stumble over: an XML part that does not parse, a
/// relationship whose target is not in the package, a part without a content type, a content
/// type for a part that is missing. Empty when the package is sound.
std::vector<std::string> packageProblems(const std::string& zipPath);

/// Expects that `path` was saved as a sound package (packageProblems) and that the staging
/// folder `staging` is empty again.
void expectSoundPackage(bool saved, const std::string& path, const std::string& staging);

} // namespace veldar::test
