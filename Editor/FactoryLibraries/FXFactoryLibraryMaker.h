#pragma once

// The factory FX libraries this project ships in place of the console's own: one library for each
// effect type (the empty rack and the twenty effects; not the memory test), named by the type,
// holding the status an engine FX manager has right after it loaded the type's first program from
// that program's starting values. Make runs an FX rack slot of its own (registry, system builder,
// storage in a temporary folder, an FX DSP without a board) on the calling thread: it is for the
// build's generator and the tests, in a process where nothing else uses the message system.
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

class cFXFactoryLibraryMaker
{
public:
    // The first line of the factory library folder's "Version.txt".
    static constexpr const char* kVersionText = "Tarquel Ostrand defaults 1";

    struct sEffect
    {
        eFXUnitType mType;
        UWORD mProgram;
        // The type's name, or its FX class's where the name is longer than a library name may be.
        QString mLibraryName;
    };

    // The effect types a factory library is made for, in type order.
    static std::vector<sEffect> Effects();
    // The first program of an effect type in the program table; 0 for the empty rack and for a type
    // no program has.
    static UWORD FirstProgramOf(eFXUnitType type);
    // The starting values of a program: its definition's value in every slot (0 where it gives none),
    // which the FX manager limits to each slot's range as it takes them.
    static std::vector<UWORD> StartingValues(UWORD program);

    // One factory library per effect, in Effects() order; false, with a trace and nothing in
    // libraries, when the slot could not be made or a load did not finish.
    static bool Make(QList<cLibraryData>& libraries);
    // Make, then the library file and its version file written into folder (made when missing);
    // false after a trace.
    static bool WriteFolder(const QString& folder);
};
