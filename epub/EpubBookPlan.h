#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace veldar {

/// An image entry of the book: its name in the images folder, the file it comes from and
/// what kind of picture the file holds.
struct EpubBookImage
{
    std::string name;
    int id = 0; ///< the book's number of the picture
    QByteArray bytes;
    std::string mediaType;
};

/// A page that made it into the book: its number (0 for the title page), the file its XHTML
/// was staged in, and the images it shows, in their order on the page.
struct EpubBookPage
{
    int number = 0;
    bool titlePage = false;
    QString stagedFile;
    std::vector<EpubBookImage> images;
};

/// What the navigation and package documents list: the book's pages in reading order, the
/// title page, when there is one, last.
struct EpubBookPlan
{
    std::vector<EpubBookPage> pages;

    bool hasTitlePage() const { return !pages.empty() && pages.back().titlePage; }
};

} // namespace veldar
