#pragma once

#include <functional>
#include <string>
#include <vector>

namespace veldar {
class CEpubWriter;
}

namespace veldar::test {

/// A book the tests write: what goes in, built through the writer's public operations.
struct BookScenario
{
    std::string name;
    int pageCount = 1;
    bool cover = false;
    /// Adds the pages; `staging` is a folder for the picture files it hands over.
    std::function<void(CEpubWriter&, const std::string& staging)> build;
};

/// Every book the writer tests look at, by name; the interop test validates each of them.
const std::vector<BookScenario>& bookScenarios();
const BookScenario& bookScenario(const std::string& name);

/// Writes `scenario` as `folder`/NAME.epub (the writer's scratch files in `folder` too) and
/// returns SaveBook's result; `bookPath` receives the output path.
int writeBook(const BookScenario& scenario, const std::string& folder, std::string* bookPath);

constexpr int kPageWidth = 2550, kPageHeight = 3300; ///< Letter at 300 dpi

} // namespace veldar::test
