/*
 * Runs the converter's start in a fixed order. It names the application, loads settings and
 * translation, and turns a second start into a notice. It then sets up the crash hooks and run
 * counter, runs the update check, and finally shows the window and runs the event loop. Later
 * steps rely on earlier ones; the settings store, for one, needs the application names.
 */
#include "app/startup/StartUp.h"

#include "app/startup/ConvClientApp.h"
#include "app/startup/RunCounter.h"
#include "app/startup/StartUpHooks.h"
#include "common/BuildInfo.h"

#include "app/AppResources.h"
#include "app/log/OSTRA_Log.h"
#include "app/settings/EnvConfig.h"
#include "app/window/ConvClientDlg.h"
#include "platform/Registry.h"

#include <QIcon>
#include <QImageReader>
#include <QMessageBox>

namespace veldar {

namespace {

void nameTheApplication(ConvClientApp& app)
{
    // Loads the image-format plug-ins from the program folder before any file is opened.
    QCoreApplication::addLibraryPath(app.programFolder());
    (void)QImageReader::supportedImageFormats();
    // These two names place the settings store.
    QCoreApplication::setOrganizationName(QStringLiteral("Ostra Laboratory"));
    QCoreApplication::setApplicationName(QStringLiteral("Veldar"));
    AppResources::ensureLoaded();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/icon.png")));
}

int tellTheRunningInstance(ConvClientApp& app)
{
    QMessageBox::information(
        nullptr, QCoreApplication::translate("Main", "Veldar"),
        QCoreApplication::translate(
            "Main", "Veldar already running, please find it on Taskbar or Notify below."));
    // The send's result is ignored, and the second start ends with 0 either way.
    app.sendMessage(QCoreApplication::translate("Main", "Duplicated Application Notification"),
                    StartUp::kMessageTimeoutMs);
    return 0;
}

void countTheStart()
{
    const std::unique_ptr<veldar::Registry> registry = veldar::Registry::createForPlatform();
    if (registry) RunCounter::update(*registry);
}

} // namespace

int StartUp::run(ConvClientApp& app)
{
    // Naming comes first because initSettings() reads the store that those names locate.
    nameTheApplication(app);
    if (!app.initSettings()) {
        app.discardSettings();
        return 0;
    }
    // Checked after the settings load, so the notice appears in the user's translated language.
    if (app.isRunning()) return tellTheRunningInstance(app);

    StartUpHooks::installCrashHandler(OSTRA_Log::instance()->fileName());
    StartUpHooks::setReportBuild(BuildInfo::kBuildIdentifier, false);
    StartUpHooks::offerPendingCrashReport();
    countTheStart();

    const int update = StartUpHooks::runUpdateCheck(true);
    if (update == kUpdateRefused) return 0;
    // The unsigned cast counts negative codes as failures too: -1 becomes 4294967295, which is
    // above 100, so the process returns -1.
    if (static_cast<unsigned>(update) > kUpdateFailureAbove) return -1;

    auto window = std::make_unique<ConvClientDlg>(*app.settings(), &app.translation());
    window->setWindowTitle(QLatin1String(BuildInfo::kProductTitle));
    window->show();
    window->raise();
    window->setAcceptDrops(true);
    const int result = app.run();
    window.reset();
    return result;
}

} // namespace veldar
