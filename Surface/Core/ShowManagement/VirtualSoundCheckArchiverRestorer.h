#pragma once

// "Virtual Sound Check Archiver Restorer Name": the virtual sound-check mode
// of the engine's "Channel Mapper" (its parameter 4198), linked both ways and
// kept as "VirtualSoundCheck/VirtualSoundCheck.dat". A show without the file
// switches virtual sound check off. Made by the show file manager under the
// message-poll lock; syscall thread.
#include "Surface/Core/ShowManagement/LinkedArchiverRestorer.h"

class cVirtualSoundCheckArchiverRestorer : public cLinkedArchiverRestorer
{
public:
    static constexpr const char* kName = "Virtual Sound Check Archiver Restorer Name";
    static constexpr const char* kEngineObjectName = "Channel Mapper";
    static constexpr const char* VIRTUAL_SOUNDCHECK_SUBDIRECTORY = "VirtualSoundCheck";
    static constexpr const char* VIRTUAL_SOUNDCHECK_FILE_NAME = "VirtualSoundCheck.dat";
    static constexpr UWORD kEngineMethod = 4198;
    static constexpr UWORD kModeMethod = 4096;

    explicit cVirtualSoundCheckArchiverRestorer(const QString& enginePrefix);

    void EntrypointMessage(cJVNetMessage& message) override;
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

    // The file's text after its opening: false, traced, for a version other than 1.
    static bool ReadFile(QTextStream& stream, SLONG& mode);
    SLONG GetMode() const { return mMode; }

private:
    void CreateAssignments(const QString& enginePrefix);
    void InformOtherObjectsOfNewState();

    // A VirtualSoundCheckModes value; one byte on the wire.
    SLONG mMode = 0;
};
