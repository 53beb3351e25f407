#include "startup/ConvClientApp.h"
#include "startup/StartUp.h"

int main(int argc, char** argv)
{
    ConvClientApp app(argc, argv);
    return StartUp::run(app);
}
