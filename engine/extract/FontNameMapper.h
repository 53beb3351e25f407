#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace veldar {

/// The family name, bold and italic that a PDF font name stands for.
struct MappedFont
{
    std::string family;
    bool bold = false;
    bool italic = false;
    bool operator==(const MappedFont&) const = default;
};

/// Maps PDF font names ("ABCDEE+Arial-BoldMT") to installed font families ("Arial", bold).
/// The installed families are read once from the platform's font database (fontconfig) unless
/// given; results are cached per name, so repeated spans cost one hash look-up.
/// Thread-safe.
class FontNameMapper
{
public:
    /// Uses the installed families, in the font database's order.
    FontNameMapper();
    /// Uses `families` instead of the installed ones (tests, other platforms).
    explicit FontNameMapper(std::vector<std::string> families);

    /// Maps `pdfName`. When `cancel` is set during the family search the name is left as the
    /// clean-up made it (and not cached). Without `searchInstalled` only the clean-up is done,
    /// for outputs that show no fonts.
    MappedFont map(const std::string& pdfName, const std::atomic<unsigned char>* cancel = nullptr,
                   bool searchInstalled = true);

    /// The clean-up steps before the family search (subset prefix, "Adobe", "MT", style
    /// suffixes, "PS"); `matched` tells whether the search is still to be done.
    static MappedFont cleanName(const std::string& pdfName, bool& searchFamilies);

    /// Whether `pdfName` names the upright face of a family that every reader knows
    /// ("ABCDEF+Helvetica", "TimesNewRoman,Bold", "ArialMT"): no slant in its name. Such a font
    /// is upright whatever its descriptor says; producers copy flags and angles carelessly.
    static bool namesUprightFace(const std::string& pdfName);

    /// The families read from fontconfig, in its order, without duplicates.
    static std::vector<std::string> installedFamilies();

    /// The process's mapper over the installed families.
    static FontNameMapper& shared();

private:
    /// The families searched: read from the font database on first use when `installed_`.
    const std::vector<std::string>& families();

    bool installed_ = false;
    std::once_flag loaded_;
    std::vector<std::string> families_;
    std::mutex mutex_;
    std::unordered_map<std::string, MappedFont> cache_;
};

} // namespace veldar
