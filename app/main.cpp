#include "app/startup.h"
#include "platform/standarddescriptors.h"

int main(int argc, char **argv)
{
    output::openClosedStandardDescriptors(); // before anything else is opened
    return runVolutra(argc, argv);
}
