#pragma once

// The engine's audio clock source in a show: "AudioClockSource/AudioClockSource.dat", the target's
// whole status as a status file of version 1. Made by the show file manager
// with the engine's name prefix; syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cAudioClockSourceArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "Audio Clock Source Archiver Restorer";
    static constexpr const char* kTargetName = "Audio Clock Source";
    static constexpr const char* AUDIO_CLOCK_SOURCE_SUBDIRECTORY = "AudioClockSource";
    static constexpr const char* AUDIO_CLOCK_SOURCE_FILE_NAME = "AudioClockSource.dat";
    static constexpr UBYTE kFileVersion = 1;

    // prefix: the engine's name prefix, empty when it runs in this process.
    explicit cAudioClockSourceArchiverRestorer(const char* prefix)
        : cStatusArchiverRestorer(kName, QString(prefix) + kTargetName,
                                  sFile{"cAudioClockSourceArchiverRestorer", AUDIO_CLOCK_SOURCE_SUBDIRECTORY, AUDIO_CLOCK_SOURCE_FILE_NAME, kFileVersion})
    {
    }
};
