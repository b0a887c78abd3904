#pragma once

// The engine's follow-pan settings, net object "Follow Pan Settings": one entry
// for each stereo aux, stereo FX send and stereo matrix bus of the mixer
// configuration, set by message 0x1000 and told to the mixers (its listeners),
// which set the following send pans again. This stand-in keeps its list in
// memory only; keeping it across restarts comes with the rest of the
// patching and mix-control objects. Created by the engine before the mixers;
// syscall thread only; no lock. Its owner unregisters it by deleting it.
#include "Common/StageBox/FollowPanSettingsBase.h"
#include "JVNet/Core/Types.h"

#include <vector>

class cFollowPanSettingsListener;
struct sMixerConfigurationSettings;

class cFollowPanSettings : public cFollowPanSettingsBase
{
public:
    static constexpr UWORD kSettingsParameter = 0x1000;

    explicit cFollowPanSettings(const sMixerConfigurationSettings& configuration);
    ~cFollowPanSettings() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // One entry per stereo aux, stereo FX send and stereo matrix, in that order;
    // entries of buses that still exist keep their flags.
    void RepopulateUsingMixerConfig(const sMixerConfigurationSettings& configuration);
    void RegisterListener(cFollowPanSettingsListener* listener);
    void InformListeners();
    // Takes the list of a 0x1000 message and tells the listeners.
    bool SetFromJVNetMessage(const cJVNetMessage& message);

    const containerType& GetSettings() const { return mSettings; }

private:
    void InformOtherObjectsOfSettingsChange(const cJVNetMessage& message);

    containerType mSettings;
    std::vector<cFollowPanSettingsListener*> mListeners;
};
