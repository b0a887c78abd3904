#pragma once

// The MIDI channel number in a show: "MIDI/MIDISettings.dat", version 1 and
// the channel the stage-box discovery object holds; restored through that
// object, which tells its subscribers. Syscall thread.
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

class QTextStream;

class cMIDISettingsArchiverRestorer : public cArchiverRestorerBase
{
public:
    static constexpr const char* MIDI_SETTINGS_SUBDIRECTORY = "MIDI";
    static constexpr const char* MIDI_SETTINGS_FILE_NAME = "MIDISettings.dat";

    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

    // The channel of a file's text; false for another version.
    static bool ReadMIDIChannel(QTextStream& stream, UBYTE& channel);
};
