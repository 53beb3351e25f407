// The command line's formats come from the registry: every row's names are accepted, listed
// in the help and nothing else is; each format's own options go with it alone.
#include "cli/CommandLine.h"
#include "targets/FormatRegistry.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace veldar;
using veldar::cli::CommandLine;

namespace {

std::optional<CommandLine> parse(const QStringList& args, QString& error)
{
    return CommandLine::parse(QStringList{QStringLiteral("in.pdf")} + args, error);
}

} // namespace

// Names are collected in registry order, row by row, so the comparison with commandNames below
// checks order as well as content.
TEST(CommandLineFormats, EveryNameOfEveryRowChoosesItsRowAndTheHelpListsThem)
{
    QStringList listed;
    for (const OutputFormat& format : FormatRegistry::formats()) {
        for (const OutputFormat::CommandName& name : format.commandNames) {
            const QString given = QString::fromLatin1(name.name);
            listed << given;
            // Each name is also tried upper-cased, so matching a format name must ignore case.
            for (const QString& spelling : {given, given.toUpper()}) {
                QString error;
                const auto cl = parse({QStringLiteral("--to"), spelling}, error);
                ASSERT_TRUE(cl) << spelling.toStdString() << ": " << error.toStdString();
                EXPECT_EQ(cl->format, &format) << spelling.toStdString();
                // The picture extension comes from the name's pictureType, or "jpg" when that is
                // null; for example, a name with no picture type gives "jpg".
                EXPECT_EQ(cl->imageExtension,
                          QLatin1String(name.pictureType ? name.pictureType : "jpg"))
                    << spelling.toStdString();
            }
        }
    }
    EXPECT_EQ(listed, FormatRegistry::commandNames());
    EXPECT_TRUE(CommandLine::helpText().contains(
        QStringLiteral("Formats: ") + listed.join(QStringLiteral(", ")) + QLatin1Char('\n')));

    // Each of these, including an empty name and "pdf", must fail with an error that starts by
    // quoting the name and goes on to list the known formats, here checked by "docx" appearing in
    // it.
    for (const char* unknown : {"doc", "images", "", "pdf"}) {
        QString error;
        EXPECT_FALSE(parse({QStringLiteral("--to"), QLatin1String(unknown)}, error)) << unknown;
        EXPECT_TRUE(error.startsWith(QStringLiteral("unknown format '%1'").arg(unknown)))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("docx"))) << "the error names the formats";
    }
}

TEST(CommandLineFormats, AFormatsOwnOptionsGoWithItAlone)
{
    const QStringList everyName = FormatRegistry::commandNames();
    for (const OutputFormat& owner : FormatRegistry::formats()) {
        for (const char* flag : owner.options.commandFlags) {
            // The second slot holds the format name and is filled in for each format in the inner
            // loop; --epub-cover takes a value, so a file name follows it.
            QStringList args{QStringLiteral("--to"), QString(), QLatin1String(flag)};
            if (QLatin1String(flag) == QLatin1String("--epub-cover")) args << "cover.png";
            for (const OutputFormat& format : FormatRegistry::formats()) {
                args[1] = QString::fromLatin1(format.commandNames.front().name);
                QString error;
                const bool accepted = parse(args, error).has_value();
                // "Only tables" needs the one sheet besides.
                if (&format == &owner && flag != std::string_view("--excel-only-tables")) {
                    // The owning format accepts each of its own flags, except --excel-only-tables,
                    // which is refused without --excel-one-sheet, so for that flag neither outcome
                    // is checked.
                    EXPECT_TRUE(accepted) << flag << " " << error.toStdString();
                } else if (&format != &owner) {
                    // Any other format refuses the flag, and the error begins with the flag's own
                    // text.
                    EXPECT_FALSE(accepted) << flag << " with " << format.key.toStdString();
                    EXPECT_TRUE(error.startsWith(QLatin1String(flag))) << error.toStdString();
                }
            }
        }
    }
    // The standard output takes only the formats that can write there.
    for (const OutputFormat& format : FormatRegistry::formats()) {
        QString error;
        const auto cl =
            parse({QStringLiteral("--to"), QString::fromLatin1(format.commandNames.front().name),
                   QStringLiteral("-o"), QStringLiteral("-")},
                  error);
        // "-o -" parses exactly when the format's options allow writing to the standard output.
        EXPECT_EQ(cl.has_value(), format.options.standardOutput) << format.key.toStdString();
    }
}
