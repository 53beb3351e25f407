#pragma once

#include <functional>
#include <string>
#include <vector>

namespace veldar {
class COOXConverter;
}

namespace veldar::test {

/// A workbook that the writer tests check part by part and the interop tests hand to real
/// readers: built through the converter from measured tables and page pictures.
struct XlsxSample
{
    const char* name;
    int pages;
    bool oneSheetPerPage;
    /// Adds the pages to a converter that has begun the workbook; `staging` is a folder for
    /// the page pictures.
    std::function<void(COOXConverter&, const std::string& staging)> build;
};

/// "prices": a ruled table with merges, fills and numbers in their usual spellings;
/// "pages": three pages, a sheet each; "allpage": three pages in one sheet; "plain": a grid
/// of default widths without rules, one merged range and an empty cell.
const std::vector<XlsxSample>& xlsxSamples();
const XlsxSample& xlsxSample(const std::string& name);

/// Builds `sample` and saves it at `path`. False when a step failed.
bool writeXlsxSample(const XlsxSample& sample, const std::string& staging, const std::string& path);

} // namespace veldar::test
