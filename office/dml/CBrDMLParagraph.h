#pragma once

#include "office/dml/CBrDMLTextRun.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldar {

class CBrXmlElement;
struct CParaAtt;

/// A bullet: none, a character of a font, or automatic numbering.
struct CBrDMLBullet
{
    enum Kind
    {
        Unset, ///< not written: the level's bullet applies
        None,
        Char,
        AutoNum,
    };
    Kind kind = Unset;
    QString font;            ///< Char: the bullet's font
    QString character;       ///< Char
    std::string autoNumType; ///< AutoNum: "arabicPeriod" …
    int startAt = 1;         ///< AutoNum
};

/// Paragraph properties ("a:pPr", or a list level "a:lvl<n>pPr"). Lengths are EMU, spacing
/// in hundredths of a point or thousandths of a percent; unset fields are not written.
struct CBrDMLParagraphPro
{
    const char* algn = nullptr; ///< "l", "ctr", "r", "just", "dist"
    std::optional<long long> marL, indent, defTabSz;
    int level = -1; ///< "lvl", 0-based; -1 = not written
    std::optional<int> lineSpacingPercent, lineSpacingPoints;
    std::optional<int> spaceBeforePercent, spaceBeforePoints, spaceAfterPoints;
    bool levelDefaults = false; ///< rtl, eaLnBrk, latinLnBrk, hangingPunct as list levels give them
    CBrDMLBullet bullet;

    /// The properties of a paragraph of the layout model.
    static CBrDMLParagraphPro fromParaAtt(const CParaAtt& att);

    CBrXmlElement* write(CBrXmlElement* parent, std::string_view name = "a:pPr") const;
};

/// One list level's style: its paragraph properties and default run properties.
struct CBrDMLListLevelTextStyle
{
    int level = 1; ///< 1 … 9
    CBrDMLParagraphPro pro;
    CBrDMLTextRunPro defaults;

    void write(CBrXmlElement* parent) const;
};

/// A paragraph: properties, runs, an optional field after them, the end mark's properties.
struct CBrDMLParagraph
{
    CBrDMLParagraphPro pro;
    bool hasPro = true;
    std::vector<CBrDMLTextRun> runs;
    std::optional<CBrDMLField> field;
    std::optional<CBrDMLTextRunPro> end;

    void write(CBrXmlElement* parent) const;
};

/// The body properties and paragraphs of a shape's or a table cell's text.
struct CBrDMLTextBody
{
    const char* wrap = nullptr;      ///< "none", "square"
    const char* anchor = nullptr;    ///< "t", "ctr", "b"
    const char* vert = nullptr;      ///< "horz", "vert"
    std::optional<long long> insets; ///< all four insets, EMU
    bool normAutofit = false;
    std::vector<CBrDMLListLevelTextStyle> levels; ///< the body's own list styles
    std::vector<CBrDMLParagraph> paragraphs;      ///< an empty paragraph is written when none

    /// Appends `name` ("p:txBody", "a:txBody") holding the body.
    CBrXmlElement* write(CBrXmlElement* parent, std::string_view name) const;
};

} // namespace veldar
