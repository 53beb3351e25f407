#include <QCoreApplication>

#include <gtest/gtest.h>

// The download loop reports through queued signals: the tests need an application object
// for their event loops.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The servers are on this machine; a proxy of the environment must not stand between.
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        qunsetenv(name);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
