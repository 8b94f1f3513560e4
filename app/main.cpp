#include "startup.h"

int main(int argc, char **argv)
{
    return runVolutra(argc, argv);
}
