#pragma once

#include "app/startup/SingleInstance.h"
#include "app/startup/UiTranslation.h"

#include <QApplication>

#include <memory>

namespace veldar {

class EnvConfig;

/// The converter's application object: one per process, reachable through instance(). Owns
/// the settings, the installed translation and the single-instance guard.
///
/// Window thread only.
class ConvClientApp : public QApplication
{
    Q_OBJECT

public:
    /// `applicationId` names the program for the single-instance test; empty takes the
    /// executable's path, so two copies of the program in different folders do not meet.
    ConvClientApp(int& argc, char** argv, const QString& applicationId = QString());
    ~ConvClientApp() override;

    static ConvClientApp* instance() { return instance_; }

    /// Creates the settings with their defaults, loads them from the store, remembers the
    /// program language and loads its translation. False only when the settings object
    /// cannot be created.
    bool initSettings();
    /// Loads the translation of the settings' program language.
    bool loadTranslation();
    /// Saves and deletes the settings without running the event loop (an early end).
    void discardSettings();
    /// Runs the event loop, then saves and deletes the settings; returns the loop's result.
    int run();

    /// Null before initSettings() and after run() or discardSettings().
    EnvConfig* settings() const { return settings_.get(); }
    UiTranslation& translation() { return translation_; }
    const QString& programFolder() const { return programFolder_; }
    int startLanguage() const { return startLanguage_; }

    bool isRunning() const { return singleInstance_.isRunning(); }
    bool sendMessage(const QString& message, int timeoutMs)
    {
        return singleInstance_.sendMessage(message, timeoutMs);
    }

private slots:
    void onMessageReceived(const QString& message);

private:
    static ConvClientApp* instance_;

    UiTranslation translation_;
    QString programFolder_;
    std::unique_ptr<EnvConfig> settings_;
    int startLanguage_ = 0;
    SingleInstance singleInstance_;
};

} // namespace veldar
