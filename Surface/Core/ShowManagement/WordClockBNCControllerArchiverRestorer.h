#pragma once

// The engine's word clock BNC controller in a show:
// "WordClockBNCController/StageBoxWordClockBNCController.dat", its whole
// status as a status file of version 1. Takes the engine's name prefix from
// the stage-box discovery object when it is made. Syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cWordClockBNCControllerArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "StageBox Word Clock BNC Controller Archiver Restorer";
    static constexpr const char* kTargetName = "StageBox Word Clock BNC controller";
    static constexpr const char* WORD_CLOCK_BNC_CONTROLLER_SUBDIRECTORY = "WordClockBNCController";
    static constexpr const char* STAGEBOX_WORD_CLOCK_BNC_CONTROLLER_FILE_NAME = "StageBoxWordClockBNCController.dat";
    static constexpr UBYTE kFileVersion = 1;

    cWordClockBNCControllerArchiverRestorer();
};
