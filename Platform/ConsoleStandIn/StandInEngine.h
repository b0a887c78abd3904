#pragma once

// Stands in for a console's engine box and its audio core device manager,
// as far as this system's engine has been built: it opens the engine's
// non-volatile storage and board host as the engine box does, creates the
// engine identification and the engine objects that exist so far (the names
// and colours of every strip type), and answers the identification's
// questions as the editor's box does without hardware. It grows as the
// engine's subsystems land. Created and deleted by the console stand-in on
// its main thread under the message-poll lock; its answers run on the
// syscall thread.
#include "StageBox/Core/VXIdentification.h"

#include <QString>

#include <memory>
#include <vector>

class cNameColourManager;
class cNonVolatileStorageManager;
class cUSBManager;

class cStandInEngine : public cVXIdentificationEngineBox, public cVXIdentificationAudioCore
{
public:
    static constexpr qint64 kStorageSize = 0x200000;

    // The storage file lies at "SRAM/Audio Core SRAM" in the data folder, the unit-name file beside it.
    explicit cStandInEngine(const QString& dataFolder);
    ~cStandInEngine() override;

    cStandInEngine(const cStandInEngine&) = delete;
    cStandInEngine& operator=(const cStandInEngine&) = delete;

    cVXIdentification& GetIdentification() { return *mIdentification; }

    // The engine box: came up in full, and no board answers on this machine.
    UBYTE GetBootStatus() override { return 0; }
    UBYTE GetInputAudioBoardID() override { return 0; }
    UBYTE GetMainBoardID() override { return 0; }
    // No scene manager yet.
    void SceneManagerNewMixerConfiguration(bool) override {}
    void SceneManagerNewInputStereoConfiguration() override {}

    // The audio core: no engine object built so far depends on either configuration.
    void NewMixerConfiguration(const sMixerConfigurationSettings&) override {}
    void NewInputStereoConfiguration(const sInputConfigurationSettings&) override {}
    // There are no expanders yet: traced.
    void LoadOfflineKessrinDevice(UBYTE device) override;

private:
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cUSBManager> mUSBManager;
    std::unique_ptr<cVXIdentification> mIdentification;
    std::vector<std::unique_ptr<cNameColourManager>> mNameColourManagers;
};
