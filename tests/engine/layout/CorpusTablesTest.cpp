// How well the ruled cells found on the corpus's table files match the tables those files are
// known to hold (the expected CSV files beside them). Prints the figures of every file and
// holds the files whose tables are fully ruled to what they reach today.

#include "tests/engine/layout/LayoutTestSupport.h"

#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/TableBands.h"

#include "tests/support/PdfBuilder.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace veldar::test {
namespace {

using Matrix = std::vector<std::vector<std::string>>;

// Cell texts compare without white space and case: line breaks inside cells differ between
// the sources of the expected tables and a PDF's lines.
std::string normalize(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        if (!std::isspace(c)) out += static_cast<char>(std::tolower(c));
    return out;
}

Matrix readCsv(const std::string& text)
{
    Matrix rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                rows.back().back() += text[++i];
            else if (c == '"')
                quoted = false;
            else
                rows.back().back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\n') {
            rows.emplace_back(1);
        } else if (c != '\r') {
            rows.back().back() += c;
        }
    }
    for (auto& row : rows)
        for (auto& cell : row)
            cell = normalize(cell);
    while (!rows.empty() && rows.back().size() == 1 && rows.back()[0].empty())
        rows.pop_back();
    return rows;
}

// The text of each ruled cell of a table band, laid out by the cells' distinct left and top
// edges; a spanning cell's text sits in its top-left position.
Matrix tableText(const BandLayout& band)
{
    const std::vector<RuledCell>& cells = band.band.table.cells;
    std::vector<int> lefts, tops;
    for (const RuledCell& c : cells) {
        lefts.push_back(c.left);
        tops.push_back(c.top);
    }
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    Matrix m(tops.size(), std::vector<std::string>(lefts.size()));
    for (const TextLine& line : band.band.lines) {
        const int x = (line.rect.left + line.rect.right) / 2,
                  y = (line.rect.top + line.rect.bottom) / 2;
        const RuledCell* owner = nullptr;
        for (const RuledCell& c : cells)
            if (insideRect({x, y, x, y}, cellRect(c)) &&
                (!owner || insideRect(cellRect(c), cellRect(*owner))))
                owner = &c;
        if (!owner) continue;
        const size_t r = std::lower_bound(tops.begin(), tops.end(), owner->top) - tops.begin();
        const size_t k = std::lower_bound(lefts.begin(), lefts.end(), owner->left) - lefts.begin();
        for (const TextSpan& s : line.spans)
            m[r][k] += normalize(QString::fromStdU16String(s.text).toStdString());
    }
    return m;
}

// Non-empty expected cells found at the same place in `ours`, at the best offset.
int matchedCells(const Matrix& expected, const Matrix& ours)
{
    std::map<std::pair<int, int>, int> votes;
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t c = 0; c < expected[r].size(); ++c)
            if (!expected[r][c].empty())
                for (size_t R = 0; R < ours.size(); ++R)
                    for (size_t C = 0; C < ours[R].size(); ++C)
                        if (ours[R][C] == expected[r][c])
                            ++votes[{int(R) - int(r), int(C) - int(c)}];
    int best = 0;
    for (const auto& [offset, count] : votes)
        best = std::max(best, count);
    return best;
}

int nonEmpty(const Matrix& m)
{
    int n = 0;
    for (const auto& row : m)
        n += static_cast<int>(
            std::count_if(row.begin(), row.end(), [](const std::string& s) { return !s.empty(); }));
    return n;
}

struct Figure
{
    int matched = 0, expected = 0;
    size_t rows = 0, columns = 0;       // of the expected table
    size_t ourRows = 0, ourColumns = 0; // of the best-matching table found
};

// "name.tN-pP.expected.csv" -> the page P (1 when not given).
int pageOf(const QString& csv)
{
    const auto m = QRegularExpression(QStringLiteral("-p(\\d+)[.-]")).match(csv);
    return m.hasMatch() ? m.captured(1).toInt() : 1;
}

class CorpusTablesTest : public ::testing::Test
{
protected:
    std::map<std::string, ProbedPage> pages_; // "file#page"

    const ProbedPage& page(const QString& pdf, int n)
    {
        const std::string key = pdf.toStdString() + "#" + std::to_string(n);
        auto it = pages_.find(key);
        if (it == pages_.end()) it = pages_.emplace(key, LayoutProbe(pdf).probe(n)).first;
        return it->second;
    }

    Figure measure(const QString& folder, const QString& csv)
    {
        const QString pdf = folder + "/" + csv.section('.', 0, 0) + ".pdf";
        Figure f;
        const Matrix expected = readCsv(readFile((folder + "/" + csv).toStdString()));
        f.expected = nonEmpty(expected);
        f.rows = expected.size();
        for (const auto& row : expected)
            f.columns = std::max(f.columns, row.size());
        for (const BandLayout& band : page(pdf, pageOf(csv)).layout.bands) {
            if (!band.band.isTable) continue;
            const Matrix ours = tableText(band);
            const int m = matchedCells(expected, ours);
            if (m > f.matched || (f.ourRows == 0)) {
                f.matched = std::max(f.matched, m);
                f.ourRows = ours.size();
                f.ourColumns = ours.empty() ? 0 : ours[0].size();
            }
        }
        return f;
    }
};

TEST_F(CorpusTablesTest, RuledCellsMatchTheExpectedTables)
{
    const QString folder = QString::fromStdString(corpusPath("tables"));
    const QStringList csvs = QDir(folder).entryList({"*.expected.csv"}, QDir::Files, QDir::Name);
    if (csvs.isEmpty()) GTEST_SKIP() << "no corpus at " << folder.toStdString();
    // Files whose tables are ruled line by line, with the share of cells they reach.
    const std::map<QString, double> floors = {
        {"camelot__split_text_lattice.expected.csv", 0.9},
        {"tabula__frx_2012_disclosure.expected.csv", 0.9},
        {"pdf2docx__demo-table.last-table-p1.expected.csv", 0.9},
    };
    int matched = 0, expected = 0;
    std::printf("%-52s %9s %9s %9s\n", "expected table", "cells", "shape", "found");
    for (const QString& csv : csvs) {
        const Figure f = measure(folder, csv);
        matched += f.matched;
        expected += f.expected;
        std::printf("%-52s %4d/%-4d %4zux%-4zu %4zux%-4zu\n", qPrintable(csv), f.matched,
                    f.expected, f.rows, f.columns, f.ourRows, f.ourColumns);
        const auto floor = floors.find(csv);
        if (floor != floors.end()) {
            EXPECT_GE(f.matched, f.expected * floor->second) << csv.toStdString();
        }
    }
    std::printf("total %d of %d expected cells matched\n", matched, expected);
}

} // namespace
} // namespace veldar::test
