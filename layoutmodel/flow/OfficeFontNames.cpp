#include "layoutmodel/flow/OfficeFontNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace veldar {

namespace {

constexpr const char* kSerif = "Times New Roman";
constexpr const char* kSans = "Arial";
constexpr const char* kMono = "Courier New";

struct StandIn
{
    std::string_view prefix; ///< the family starts with this (case-sensitive)
    const char* family;
};

// Monospaced and sans-serif TeX names come before the serif ones that share their prefix.
constexpr std::array kStandIns{
    StandIn{"NimbusRomNo9L", kSerif}, StandIn{"NimbusRoman", kSerif},
    StandIn{"Nimbus Roman", kSerif},  StandIn{"NimbusSanL", kSans},
    StandIn{"NimbusSans", kSans},     StandIn{"Nimbus Sans", kSans},
    StandIn{"NimbusMonL", kMono},     StandIn{"NimbusMono", kMono},
    StandIn{"Nimbus Mono", kMono},    StandIn{"TeXGyreTermes", kSerif},
    StandIn{"TeXGyreHeros", kSans},   StandIn{"TeXGyreCursor", kMono},
    StandIn{"Helvetica", kSans},      StandIn{"Times", kSerif},
    StandIn{"Courier", kMono},        StandIn{"LMMono", kMono},
    StandIn{"LMSans", kSans},         StandIn{"LMRoman", kSerif},
    StandIn{"CMTT", kMono},           StandIn{"CMSS", kSans},
    StandIn{"CMR", kSerif},           StandIn{"CMBX", kSerif},
    StandIn{"CMTI", kSerif},          StandIn{"CMSL", kSerif},
    StandIn{"CMCSC", kSerif},         StandIn{"CMMI", kSerif},
    StandIn{"CMSY", kSerif},          StandIn{"CMEX", kSerif},
    StandIn{"SFRM", kSerif},          StandIn{"SFBX", kSerif},
    StandIn{"SFTT", kMono},
};

// PDF font names drop the spaces of the family names that Office readers look fonts up by.
constexpr std::array<std::pair<std::string_view, const char*>, 27> kSpacedNames{{
    {"ArialNarrow", "Arial Narrow"},
    {"ArialBlack", "Arial Black"},
    {"ArialUnicodeMS", "Arial Unicode MS"},
    {"BookAntiqua", "Book Antiqua"},
    {"BookmanOldStyle", "Bookman Old Style"},
    {"CambriaMath", "Cambria Math"},
    {"CenturyGothic", "Century Gothic"},
    {"CenturySchoolbook", "Century Schoolbook"},
    {"ComicSansMS", "Comic Sans MS"},
    {"FranklinGothicMedium", "Franklin Gothic Medium"},
    {"GillSansMT", "Gill Sans MT"},
    {"LucidaConsole", "Lucida Console"},
    {"LucidaSans", "Lucida Sans"},
    {"LucidaSansUnicode", "Lucida Sans Unicode"},
    {"MalgunGothic", "Malgun Gothic"},
    {"MicrosoftSansSerif", "Microsoft Sans Serif"},
    {"MicrosoftYaHei", "Microsoft YaHei"},
    {"MicrosoftJhengHei", "Microsoft JhengHei"},
    {"MSGothic", "MS Gothic"},
    {"MSMincho", "MS Mincho"},
    {"MSPGothic", "MS PGothic"},
    {"MSPMincho", "MS PMincho"},
    {"PalatinoLinotype", "Palatino Linotype"},
    {"SegoeUI", "Segoe UI"},
    {"TrebuchetMS", "Trebuchet MS"},
    {"TwCenMT", "Tw Cen MT"},
    {"YuGothic", "Yu Gothic"},
}};

} // namespace

// Matches the whole name, case-sensitively; any family not listed gets no value. For example,
// Arial's 569/2048 is about 0.278 em, so a space at 10 pt is about 2.78 pt wide.
std::optional<float> officeSpaceWidth(const QString& family)
{
    // Advance of the space glyph over the em, from the fonts' horizontal metrics.
    static const std::array<std::pair<const char*, float>, 12> kSpaces{{
        {kSerif, 512 / 2048.0f},
        {kSans, 569 / 2048.0f},
        {kMono, 1229 / 2048.0f},
        {"Liberation Serif", 512 / 2048.0f},
        {"Liberation Sans", 569 / 2048.0f},
        {"Liberation Mono", 1229 / 2048.0f},
        {"Calibri", 463 / 2048.0f},
        {"Cambria", 450 / 2048.0f},
        {"Georgia", 494 / 2048.0f},
        {"Verdana", 720 / 2048.0f},
        {"Tahoma", 640 / 2048.0f},
        {"Trebuchet MS", 617 / 2048.0f},
    }};
    for (const auto& [name, width] : kSpaces)
        if (family == QLatin1String(name)) return width;
    return std::nullopt;
}

QString officeFontFamily(const std::string& family)
{
    // Names Office readers know already stay as they are ("Times New Roman", "Courier New").
    if (family == kSerif || family == kMono) return QString::fromLatin1(family.c_str());
    for (const auto& [name, spaced] : kSpacedNames)
        if (family == name) return QString::fromLatin1(spaced);
    // The first entry whose prefix starts the name wins: "CMTT10" becomes "Courier New" and
    // "NimbusSanL-Bold" becomes "Arial". A name shorter than a prefix never matches it, because
    // substr then yields the whole shorter name.
    for (const StandIn& s : kStandIns)
        if (std::string_view(family).substr(0, s.prefix.size()) == s.prefix)
            return QString::fromLatin1(s.family);
    // Every other name keeps its bytes, read as Latin-1; "Arial" itself is returned this way.
    return QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size()));
}

} // namespace veldar
