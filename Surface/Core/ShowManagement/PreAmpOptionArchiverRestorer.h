#pragma once

// "PreAmp Option Archiver Restorer": the preamp option flag of each of the 96
// inputs, linked to the engine's "PreAmp Option Manager" (its parameter 4096 +
// input), kept as "PreAmpOption/PreAmpOption.dat". Made by the show file
// manager under the message-poll lock; syscall thread.
#include "Surface/Core/ShowManagement/InputFlagsArchiverRestorer.h"

class cPreAmpOptionArchiverRestorer : public cInputFlagsArchiverRestorer
{
public:
    static constexpr const char* PREAMP_OPTION_SUBDIRECTORY = "PreAmpOption";
    static constexpr const char* PREAMP_OPTION_FILE_NAME = "PreAmpOption.dat";
    static constexpr sMember kMember{"PreAmp Option Archiver Restorer", "PreAmp Option Manager", false,
                                     PREAMP_OPTION_SUBDIRECTORY, PREAMP_OPTION_FILE_NAME,
                                     "Invalid PreampOption Version"};

    explicit cPreAmpOptionArchiverRestorer(const QString& enginePrefix)
        : cInputFlagsArchiverRestorer(kMember, enginePrefix)
    {
    }

    void InformOtherObjectsOfNewPreAmpOptionSetting(UBYTE value, UWORD method) { InformOtherObjectsOfNewFlag(value, method); }
};
