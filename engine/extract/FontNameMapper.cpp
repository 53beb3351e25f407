/*
 * Turns a PDF font name into a family name plus bold and italic flags. The static clean-up strips
 * the subset prefix, "Adobe", "MT", style suffixes and "PS". A mapper then looks the cleaned name
 * up among the families it holds, either ones given to it or the installed ones read from
 * fontconfig on first search. Results are cached per PDF name under a mutex. The upright-face test
 * reuses the same clean-up and compares the family with a fixed list.
 */
#include "engine/extract/FontNameMapper.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <unordered_set>

namespace veldar {

namespace {

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string lower(std::string s)
{
    // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative
    // values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool containsAny(const std::string& s, std::initializer_list<const char*> parts)
{
    for (const char* part : parts)
        if (s.find(part) != std::string::npos) return true;
    return false;
}

// Style suffixes as producers abbreviate them ("-Medi", "-Demi", "-Blk", "-BdIt",
// "-ReguItal", "-Obli"), lower case.
bool namesBold(const std::string& style)
{
    // A style that starts with "bd" also counts, so "bdit" is both bold and italic.
    return containsAny(style, {"bold", "black", "heavy", "demi", "semi", "medi", "blk"}) ||
           style.rfind("bd", 0) == 0;
}

bool namesItalic(const std::string& style)
{
    // A short suffix ending in "it" ("-It", "-BdIt", "-MediIt") abbreviates italic.
    constexpr size_t kShortSuffix = 6;
    // The length limit keeps longer words that happen to end in "it" from counting as italic.
    return containsAny(style, {"italic", "ital", "obli", "slant", "kursiv"}) ||
           (style.size() <= kShortSuffix && endsWith(style, "it"));
}

std::string withoutSpaces(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// Families whose regular face is upright, by their names without spaces, lower case: the
// standard fonts of PDF and the faces that stand in for them or come with every desktop.
bool knownUprightFamily(const std::string& family)
{
    static const char* const kFamilies[] = {
        "helvetica",       "arial",          "times",       "timesnewroman", "timesroman",
        "courier",         "couriernew",     "verdana",     "tahoma",        "georgia",
        "calibri",         "cambria",        "candara",     "consolas",      "segoeui",
        "trebuchetms",     "garamond",       "bookantiqua", "centurygothic", "liberationsans",
        "liberationserif", "liberationmono", "dejavusans",  "dejavuserif",   "nimbussans",
        "nimbusroman",     "nimbusmono",     "nimbussansl", "nimbusromno9l", "arialnarrow"};
    // Spaces and case are dropped before comparing, so "Times New Roman" and "TIMESNEWROMAN" both
    // match "timesnewroman".
    const std::string key = lower(withoutSpaces(family));
    for (const char* known : kFamilies)
        if (key == known) return true;
    return false;
}

} // namespace

bool FontNameMapper::namesUprightFace(const std::string& pdfName)
{
    bool unused = false;
    // Only the family and the italic flag are used here; whether a search is still due does not
    // matter.
    const MappedFont clean = cleanName(pdfName, unused);
    const auto plus = pdfName.find('+');
    const std::string name = lower(plus == std::string::npos ? pdfName : pdfName.substr(plus + 1));
    // The slant words are looked for anywhere in the name after the subset prefix, not only in its
    // last suffix as cleanName does. A face is upright only when neither test finds a slant and
    // its family is on the known list.
    return !clean.italic && !containsAny(name, {"italic", "obli", "slant", "kursiv"}) &&
           knownUprightFamily(clean.family);
}

// Reading the font database costs a few milliseconds, a good part of a small text
// conversion, which never looks at family names: it waits for the first search.
FontNameMapper::FontNameMapper() : installed_(true) {}

FontNameMapper::FontNameMapper(std::vector<std::string> families) : families_(std::move(families))
{
}

const std::vector<std::string>& FontNameMapper::families()
{
    // std::call_once reads the database exactly once, even when several threads search at the same
    // time. A mapper built with its own list never reads it.
    if (installed_) std::call_once(loaded_, [this] { families_ = installedFamilies(); });
    return families_;
}

FontNameMapper& FontNameMapper::shared()
{
    static FontNameMapper mapper;
    return mapper;
}

std::vector<std::string> FontNameMapper::installedFamilies()
{
    std::vector<std::string> families;
    // A null config leaves the list empty, so every search keeps the cleaned name.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // The empty pattern matches every font, and the object set asks only for the family names.
    FcFontSet* set = FcFontList(config, pattern, objects);
    std::unordered_set<std::string> seen;
    // The seen set drops repeats across fonts while keeping the order in which each family first
    // appears.
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        // A font may list several family names (localised ones after the first).
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch;
             ++n)
            if (seen.insert(reinterpret_cast<const char*>(family)).second)
                families.emplace_back(reinterpret_cast<const char*>(family));
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return families;
}

MappedFont FontNameMapper::cleanName(const std::string& pdfName, bool& searchFamilies)
{
    MappedFont result;
    std::string name = pdfName;
    searchFamilies = false;
    // Fonts embedded by some producers carry this marker instead of a style suffix.
    static const std::string kEmbeddedMarker = "+FPEF";
    // The family is the whole name before the marker, subset prefix included, and it is not
    // searched for among installed families.
    if (endsWith(name, kEmbeddedMarker)) {
        result.family = name.substr(0, name.size() - kEmbeddedMarker.size());
        return result;
    }
    if (const auto plus = name.find('+'); plus != std::string::npos)
        name = name.substr(plus + 1); // subset prefix
    // The prefix is dropped only at the start of the name; its five characters are removed.
    if (name.rfind("Adobe", 0) == 0) name = name.substr(5);
    if (endsWith(name, "MT")) name.resize(name.size() - 2);
    if (name == "Times-Roman") {
        result.family = "Times New Roman";
        return result;
    }
    // Each separator cuts once, from its last occurrence, in this order. Example:
    // "ABCDEE+Arial-BoldMT" becomes "Arial-Bold" after the prefix and "MT" go. Then "-" cuts off
    // "bold", which sets bold, leaving "Arial".
    for (const char* separator : {"-", ",", " "}) {
        const auto at = name.rfind(separator);
        if (at == std::string::npos) continue;
        const std::string style = lower(name.substr(at + 1));
        if (namesBold(style)) result.bold = true;
        if (namesItalic(style)) result.italic = true;
        name.resize(at);
    }
    if (endsWith(name, "PS")) name.resize(name.size() - 2);
    result.family = name;
    searchFamilies = true;
    return result;
}

MappedFont FontNameMapper::map(const std::string& pdfName, const std::atomic<unsigned char>* cancel,
                               bool searchInstalled)
{
    if (!searchInstalled) {
        bool unused = false;
        return cleanName(pdfName, unused);
    }
    {
        std::lock_guard lock(mutex_);
        // The lock covers only the look-up. Two threads can miss together and both search; emplace
        // keeps whichever result came first.
        if (auto it = cache_.find(pdfName); it != cache_.end()) return it->second;
    }
    bool search = false;
    MappedFont result = cleanName(pdfName, search);
    if (search) {
        for (const std::string& family : families()) {
            // A cancelled search returns before the cache is filled, so the name is searched again
            // next time.
            if (cancel && cancel->load(std::memory_order_relaxed)) return result;
            // Installed names may contain spaces that the PDF name lacks. "TimesNewRoman,Bold"
            // cleans to "TimesNewRoman", which then matches "Times New Roman".
            if (family == result.family || withoutSpaces(family) == result.family) {
                result.family = family;
                break;
            }
        }
    }
    std::lock_guard lock(mutex_);
    cache_.emplace(pdfName, result);
    return result;
}

} // namespace veldar
