#pragma once

// The engine's word clock output selection in a show: "WordClockOut/WordClockOut.dat", the target's
// whole status as a status file of version 1. Made by the show file manager
// with the engine's name prefix; syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cWordClockOutArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "Word Clock Out Archiver Restorer";
    static constexpr const char* kTargetName = "Word Clock Out";
    static constexpr const char* WORD_CLOCK_OUT_SUBDIRECTORY = "WordClockOut";
    static constexpr const char* WORD_CLOCK_OUT_FILE_NAME = "WordClockOut.dat";
    static constexpr UBYTE kFileVersion = 1;

    // prefix: the engine's name prefix, empty when it runs in this process.
    explicit cWordClockOutArchiverRestorer(const char* prefix)
        : cStatusArchiverRestorer(kName, QString(prefix) + kTargetName,
                                  sFile{"cWordClockOutArchiverRestorer", WORD_CLOCK_OUT_SUBDIRECTORY, WORD_CLOCK_OUT_FILE_NAME, kFileVersion})
    {
    }
};
