#pragma once

// The engine's mixer configuration in a show: "MixConfig/MixConfig.dat", its
// 13-byte file form, written from what the stage-box discovery object holds.
// Held apart from the other components: a recall reads it first and the show
// file manager sends it to the engine itself, so Restore does nothing. A
// missing or unreadable file keeps the engine's configuration. Syscall thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

class cMixConfigurationArchiverRestorer : public cArchiverRestorerBase
{
public:
    static constexpr const char* kSubFolder = "MixConfig";
    static constexpr const char* kFileName = "MixConfig.dat";

    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

    // The show's configuration; false, traced, when the file is missing, cannot be opened, has another
    // version, is short, or holds a configuration the engine cannot mix: the engine's should then stay.
    // A wrong sentinel alone is traced and its values kept.
    static bool ReadMixerConfigurationSettings(QDir showFolder, sMixerConfigurationSettings& settings);
    // The show's configuration, or, where the file gives none, the engine's current one (every count 0
    // when there is no engine), so that sending it changes nothing.
    static sMixerConfigurationSettings ExtractMixerConfigurationSettings(QDir showFolder);
    // The file's bytes as ReadMixerConfigurationSettings takes them.
    static bool ParseMixerConfigurationSettings(const QByteArray& bytes, sMixerConfigurationSettings& settings);
};
