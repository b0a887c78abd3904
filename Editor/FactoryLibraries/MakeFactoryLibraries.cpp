// The build's generator of the factory FX libraries: writes "Library.dat" and "Version.txt" into the
// folder its one argument names.
#include "Editor/FactoryLibraries/FXFactoryLibraryMaker.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <factory library folder>\n", argv[0]);
        return 2;
    }
    return cFXFactoryLibraryMaker::WriteFolder(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
