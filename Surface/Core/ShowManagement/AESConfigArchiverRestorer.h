#pragma once

// The engine's AES configuration in a show: "AESConfig/AESConfig.dat",
// written as version 2. Older shows hold only "AESSampleRate/
// AESSampleRate.dat" (version 1), which is restored when the newer file is
// missing; the status tells the engine which form it is. Syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cAESConfigArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "AES Config Archiver Restorer";
    static constexpr const char* kTargetName = "AES Configurator";
    static constexpr const char* AES_CONFIG_SUBDIRECTORY = "AESConfig";
    static constexpr const char* AES_CONFIG_FILE_NAME = "AESConfig.dat";
    static constexpr const char* AES_SAMPLE_RATE_SUBDIRECTORY = "AESSampleRate";
    static constexpr const char* AES_SAMPLE_RATE_FILE_NAME = "AESSampleRate.dat";
    static constexpr UBYTE kFileVersion = 2;

    // prefix: the engine's name prefix, empty when it runs in this process.
    explicit cAESConfigArchiverRestorer(const char* prefix);

protected:
    bool AcceptsVersion(UBYTE version) const override { return version == 1 || version == 2; }
    QString FindRestoreFile(const QDir& showFolder) const override;
    void RestoreFileMissing() override;
};
