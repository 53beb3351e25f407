#pragma once

#include "engine/ConvTypes.h"
#include "engine/OutputLocation.h"
#include "engine/OutputTarget.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace veldar {

class JobContext;

/// What a format converts: PDF files, or image files (OCR of pictures into text).
enum class FormatSource
{
    Pdf,
    Images,
};

/// The Office application whose presence the window checks after a queue made the format.
enum class OfficeApplication
{
    None,
    Word,
    Excel,
    PowerPoint,
};

/// One output format, all that the programs and the engine need to know of it: the command
/// line's names and options, the output's naming, the window's button and options page, the
/// value the settings store, and the factory of its target. The key travels with the job
/// (ConvFileInfo::format) from the user's choice to the factory.
struct OutputFormat
{
    /// Makes the format's target for the engine's job context. Every row's factory has this
    /// type, so that a change of the engine's factory is adapted to in one place.
    using Factory = std::unique_ptr<OutputTarget> (*)(JobContext& context);

    /// A name `--to` takes; the names of the pictures format choose the picture type too.
    struct CommandName
    {
        const char* name;
        const char* pictureType = nullptr;
    };

    /// The options that belong to the format alone.
    struct Options
    {
        bool ocr = false;                 ///< --ocr / the window's OCR check box applies
        bool standardOutput = false;      ///< `-o -` writes the output to the standard output
        const char* optionsTab = nullptr; ///< the options dialog's page; null: the general one
        std::vector<const char*> commandFlags = {}; ///< refused with any other format
    };

    /// The window's format button. Its tooltip's sentences are translated in the window's
    /// context ("ConvClientDlg"); `fileType` and `name` fill its "Convert PDF to ..." sentence,
    /// which a null `fileType` leaves out.
    struct Button
    {
        const char* objectName;
        const char* icon; ///< a resource; null: the button shows the format's key
        const char* fileType = nullptr;
        const char* name = nullptr;
        bool officeNote = false;               ///< what opens an Office file follows
        std::array<const char*, 3> notes = {}; ///< further sentences, after a break
    };

    FormatKey key;
    std::vector<CommandName> commandNames;
    OutputNaming naming;
    /// The file of an output folder that the job list opens ("index.html"); null: the folder.
    const char* folderEntry = nullptr;
    FormatSource source = FormatSource::Pdf;
    /// The value the settings stored for the format when it was last chosen (the historic
    /// one-bit format codes, 1 Word … 128 OCR of image files): kept, since stored settings
    /// must keep reading as they did.
    unsigned storedCode = 0;
    Options options;
    OfficeApplication office = OfficeApplication::None;
    Button button;
    Factory make = nullptr;
};

/// The formats this build writes, one row each, in the order of the window's buttons.
class FormatRegistry
{
public:
    static const std::vector<OutputFormat>& formats();

    /// The row of `key`; null for a key that is no format.
    static const OutputFormat* find(const FormatKey& key);
    /// Whether `key` is a format that reads image files rather than PDF files.
    static bool readsImages(const FormatKey& key);
    /// The row a `--to` name chooses (without regard to case), and the name's picture type
    /// when it chooses one; null for an unknown name.
    static const OutputFormat* forCommandName(const QString& name,
                                              const char** pictureType = nullptr);
    /// The row of a stored format setting; the first row for a value that names none.
    static const OutputFormat& forStoredCode(unsigned code);
    /// Every `--to` name, in the order of the rows.
    static QStringList commandNames();
};

/// The target of `format` for the engine (ConvEngine's TargetFactory); null for a key that
/// is no format of this build.
std::unique_ptr<OutputTarget> createOutputTarget(const FormatKey& format, JobContext& context);

} // namespace veldar
