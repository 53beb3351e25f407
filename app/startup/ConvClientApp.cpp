/*
 * Builds the application object around the single-instance guard and manages the settings'
 * lifetime: they are created and loaded before the window, then saved and deleted after the event
 * loop or on an early end. A static pointer makes the object reachable while it lives.
 */
#include "app/startup/ConvClientApp.h"

#include "app/settings/EnvConfig.h"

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
    // load()'s result is ignored: without store names the defaults stay, and start-up still goes
    // on.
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
    // Saving before the reset leaves settings() null afterwards, so a second call does nothing.
    if (settings_) settings_->save();
    settings_.reset();
}

int ConvClientApp::run()
{
    const int result = exec();
    discardSettings();
    return result;
}

void ConvClientApp::onMessageReceived(const QString& message)
{
    // A second start only tells us it happened; the window stays as the user left it.
    qInfo("message from a second start: %s", qPrintable(message));
}

} // namespace veldar
