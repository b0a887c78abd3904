#pragma once

// The parametric-EQ attributes of one engine channel kind in a show:
// "PEQAttributes/<target base name>.dat", the target's whole status as a
// status file of version 1. The show file manager makes three, for input,
// mix and FX channels, whose files lie side by side. Syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cPEQAttributesArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* PEQ_ATTRIBUTES_SUBDIRECTORY = "PEQAttributes";
    static constexpr UBYTE kFileVersion = 1;

    // targetBaseName: the target's name without the engine's prefix; it names the file too.
    cPEQAttributesArchiverRestorer(const char* prefix, const char* ownName, const char* targetBaseName);

protected:
    QString OpenFailureText() const override { return QStringLiteral("Could not read from file %1"); }
};
