#pragma once

// The engine's input stereo configuration in a show: "InputConfig/
// InputConfig.dat", version 1 and one stereo flag (0 or 1) a line for the 48
// input pairs. A recall restores it second, after the mixer configuration,
// and the show file manager waits for the engine's report of it; a show
// without the file sends the engine's current one again so that the report
// still comes. Syscall thread.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

class QTextStream;

class cInputConfigurationArchiverRestorer : public cArchiverRestorerBase
{
public:
    static constexpr const char* kSubFolder = "InputConfig";
    static constexpr const char* kFileName = "InputConfig.dat";

    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

    // The file's text as a configuration, every pair mono when the version is not 1.
    static sInputConfigurationSettings ReadInputConfiguration(QTextStream& stream);
};
