#include "app/startup/ConvClientApp.h"

#include "app/settings/EnvConfig.h"

#include <QFileInfo>

namespace veldar {

ConvClientApp* ConvClientApp::instance_ = nullptr;

ConvClientApp::ConvClientApp(int& argc, char** argv, const QString& applicationId)
    : QApplication(argc, argv), programFolder_(QCoreApplication::applicationDirPath()),
      singleInstance_(applicationId.isEmpty() ? QCoreApplication::applicationFilePath()
                                              : applicationId)
{
    connect(&singleInstance_, &SingleInstance::messageReceived, this,
            &ConvClientApp::onMessageReceived);
    instance_ = this;
}

ConvClientApp::~ConvClientApp()
{
    instance_ = nullptr;
}

bool ConvClientApp::initSettings()
{
    settings_ = std::make_unique<EnvConfig>();
    settings_->load();
    startLanguage_ = settings_->iProgramLanguage;
    loadTranslation();
    return true;
}

bool ConvClientApp::loadTranslation()
{
    return settings_ && translation_.load(settings_->iProgramLanguage);
}

void ConvClientApp::discardSettings()
{
    if (settings_) settings_->save();
    settings_.reset();
}

int ConvClientApp::run()
{
    const int result = exec();
    discardSettings();
    return result;
}

namespace {

// Names the message of a second start with files; the paths follow, one per line.
constexpr char kOpenFilesHeader[] = "veldar-open-files";

} // namespace

QStringList ConvClientApp::filesToOpen() const
{
    QStringList files;
    for (const QString& argument : arguments().mid(1)) {
        const QFileInfo info(argument);
        if (info.isFile()) files << info.absoluteFilePath();
    }
    return files;
}

QString ConvClientApp::openFilesMessage(const QStringList& files)
{
    return (QStringList(QLatin1String(kOpenFilesHeader)) + files).join(QLatin1Char('\n'));
}

QStringList ConvClientApp::filesOfMessage(const QString& message)
{
    QStringList lines = message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.takeFirst() != QLatin1String(kOpenFilesHeader)) return {};
    return lines;
}

void ConvClientApp::onMessageReceived(const QString& message)
{
    const QStringList files = filesOfMessage(message);
    if (!files.isEmpty()) {
        qInfo("opening %lld file(s) handed over by a second start", qint64(files.size()));
        emit filesOpened(files);
        return;
    }
    // A second start without files only tells us it happened; the window stays as it is.
    qInfo("message from a second start: %s", qPrintable(message));
}

} // namespace veldar
