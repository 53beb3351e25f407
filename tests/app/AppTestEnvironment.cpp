/*
 * Registers a gtest global environment that runs before any test. It creates a temporary sandbox
 * and points XDG_CONFIG_HOME and TMPDIR into it. It picks the offscreen Qt platform unless one is
 * already set, then creates the QApplication with fixed organisation and application names.
 * Teardown destroys the application before the sandbox.
 */
#include "tests/app/AppTestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace veldar::test {
namespace {

std::unique_ptr<QTemporaryDir> gSandbox;

// Sets the environment before anything reads it: QSettings keeps the configuration folder
// it sees first.
class AppTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gSandbox = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(gSandbox->isValid());
        const QString root = gSandbox->path();
        QDir().mkpath(root + QStringLiteral("/config"));
        QDir().mkpath(root + QStringLiteral("/tmp"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
        qputenv("TMPDIR", QFile::encodeName(root + QStringLiteral("/tmp")));
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // argc_ and argv_ are members because QApplication keeps references to them for as long as
        // it lives.
        app_ = std::make_unique<QApplication>(argc_, argv_);
        QCoreApplication::setOrganizationName(QStringLiteral("Ostra Laboratory"));
        QCoreApplication::setApplicationName(QStringLiteral("Veldar"));
    }

    void TearDown() override
    {
        // The application goes first, while the sandbox folders it may use still exist.
        app_.reset();
        gSandbox.reset();
    }

private:
    int argc_ = 1;
    char name_[16] = "app_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new AppTestEnvironment);

} // namespace

QString sandboxPath()
{
    // Empty before SetUp and after TearDown.
    return gSandbox ? gSandbox->path() : QString();
}

} // namespace veldar::test
