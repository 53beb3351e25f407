/*
 * Builds the application object and hands it to StartUp::run.
 */
#include "app/startup/ConvClientApp.h"
#include "app/startup/StartUp.h"

using namespace veldar;

int main(int argc, char** argv)
{
    ConvClientApp app(argc, argv);
    return StartUp::run(app);
}
