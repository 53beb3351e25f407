#include "ocr/TesseractModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace veldar {

namespace {

// The program's real folder, links resolved: /usr/bin holds only a link into the program
// folder, and the test programs lie in the build's program folder too.
QString programFolder()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace

TesseractModule::TesseractModule(const QString& folder)
{
    // dlopen rather than QLibrary: its message names the one file tried, where QLibrary's
    // names the last of the variants it guessed. Never closed: Tesseract's globals stay valid.
    const QByteArray path =
        QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(kFileName)));
    void* handle = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle)
        create_ = reinterpret_cast<CreateTesseractEngine>(::dlsym(handle, kCreateTesseractEngine));
    if (!create_) {
        const char* reason = ::dlerror();
        loadError_ = reason ? reason : "cannot load " + path.toStdString();
    }
}

const TesseractModule& TesseractModule::besideProgram()
{
    static const TesseractModule module(programFolder());
    return module;
}

std::unique_ptr<TesseractEngine> TesseractModule::create(std::string& error) const
{
    std::unique_ptr<TesseractEngine> engine(create_ ? create_() : nullptr);
    if (!engine)
        error = "text recognition is not available: " +
                (create_ ? std::string("Tesseract could not be started") : loadError_);
    return engine;
}

} // namespace veldar
