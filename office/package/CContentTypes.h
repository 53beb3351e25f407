#pragma once

#include <string>
#include <utility>
#include <vector>

namespace veldar {

class COOXPackage;

/// The "[Content_Types].xml" part: Default entries by extension, then Override entries by
/// part name, each in the order added.
class CContentTypes
{
public:
    void AddDefault(std::string extension, std::string contentType);
    /// A Default entry for the media extension of every image kind (COOXImageKind) for which
    /// `used` is true.
    template <class Used> void AddImageDefaults(Used&& used)
    {
        for (int kind : imageKinds())
            if (used(kind)) addImageDefault(kind);
    }
    /// `partName` without the leading "/".
    void AddOverride(const std::string& partName, std::string contentType);
    bool Write(COOXPackage& package) const;

private:
    static const std::vector<int>& imageKinds();
    void addImageDefault(int kind);

    std::vector<std::pair<std::string, std::string>> defaults_;
    std::vector<std::pair<std::string, std::string>> overrides_;
};

} // namespace veldar
