#pragma once

#include "common/LayoutRecords.h"
#include "common/PageRecords.h"
#include "engine/layout/PageLayoutAnalyser.h"

#include <QImage>
#include <QString>

#include <memory>

namespace veldar {

/// One page as the Word converter sees it: what the extraction found, the layout analysis
/// made of it, and what each step cost.
struct ProbedPage
{
    int pageNumber = 0;
    PixelRect box; ///< the page in pixels
    float dpi = 300;
    std::vector<TextLine> lines; ///< as extracted, before the analysis
    std::vector<RuledCell> cells;
    PageLayout layout;
    double extractSeconds = 0; ///< the extraction without the rule analysis
    double rulesSeconds = 0;   ///< the rule analysis
    double layoutSeconds = 0;  ///< text preparation, tables, bands, grids, floating text
};

/// Opens a PDF and runs single pages through the extraction and the layout analysis the way
/// the Word converter does, for tools that look at the analysis: the debug rendering, the
/// benchmarks, the corpus checks. Pictures go to a private temporary folder. Not
/// thread-safe; throws (a std::exception) when the document cannot be opened or a page not
/// read.
class LayoutProbe
{
public:
    explicit LayoutProbe(const QString& pdfPath, const QByteArray& password = {});
    ~LayoutProbe();
    LayoutProbe(const LayoutProbe&) = delete;
    LayoutProbe& operator=(const LayoutProbe&) = delete;

    int pageCount() const;
    /// Extracts page `pageNumber` (1-based) at `dpi` and analyses it.
    ProbedPage probe(int pageNumber, float dpi = 300);
    /// The page as a reader shows it, at `dpi`.
    QImage render(int pageNumber, float dpi);

private:
    // The PDF library's objects stay out of this header: the programs include it.
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace veldar
