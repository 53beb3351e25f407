#pragma once

#include "ocr/TesseractEngine.h"

#include <QString>

#include <memory>
#include <string>

namespace veldar {

/// The veldar_tesseract module, loaded from one folder and kept loaded for the process's life
/// (Tesseract keeps global state that must not be unloaded under it).
class TesseractModule
{
public:
    /// The module's file name, as the build and the installation lay it out.
    static constexpr const char* kFileName = "libveldar_tesseract.so";

    /// Loads the module from `folder`; a failure is kept and reported by create().
    explicit TesseractModule(const QString& folder);

    /// The module beside the running program, loaded on the first call. Thread-safe.
    static const TesseractModule& besideProgram();

    /// A new engine; null, with the reason in `error`, when the module did not load.
    std::unique_ptr<TesseractEngine> create(std::string& error) const;

private:
    CreateTesseractEngine create_ = nullptr;
    std::string loadError_;
};

} // namespace veldar
