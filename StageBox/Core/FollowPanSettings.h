#pragma once

// The engine's follow-pan settings, net object "Follow Pan Settings": one entry
// for each stereo aux, stereo FX send and stereo matrix bus of the mixer
// configuration, kept in 28 slots of non-volatile storage, set by message
// 0x1000 and told to the mixers (its listeners), which set the following send
// pans again. Rebuilt from the stored list and the configuration at start and
// at every mixer reconfiguration. Created by the engine before the mixers;
// syscall thread only; no lock. Its owner unregisters it by deleting it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/FollowPanSettingsBase.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <vector>

class cFollowPanSettingsListener;
class cNonVolatileStorageManager;
struct sMixerConfigurationSettings;

class cFollowPanSettings : public cFollowPanSettingsBase
{
public:
    static constexpr const char* kName = "Follow Pan Settings";
    static constexpr UWORD kSettingsParameter = 0x1000;
    static constexpr UWORD kNumberOfSlots = 28;
    static constexpr UWORD SENTINEL_BEGINNING = 23369;
    static constexpr UWORD SENTINEL_END = 4721;

    // One stored entry; type 0 is an empty slot.
    struct sSlot
    {
        sUnalignedValue<SLONG> mType; // host order
        UBYTE mNumber;
        UBYTE mZero[3];
        UBYTE mFollow;
        UBYTE mInvert;
        UBYTE mReserved[2];
    };
    static_assert(sizeof(sSlot) == 12, "a slot is 12 bytes");

    cFollowPanSettings(cNonVolatileStorageManager& storage, const sMixerConfigurationSettings& configuration);
    ~cFollowPanSettings() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // One entry per stereo aux, stereo FX send and stereo matrix, in that order;
    // entries of buses that still exist keep their flags. Then stored.
    void RepopulateUsingMixerConfig(const sMixerConfigurationSettings& configuration);
    // Repopulates (from the engine identification's configuration without an argument) and tells
    // the subscribers the whole list; the mixers handle the change themselves.
    void NewMixerConfiguration();
    void NewMixerConfiguration(const sMixerConfigurationSettings& configuration);
    void RegisterListener(cFollowPanSettingsListener* listener);
    void InformListeners();
    // Takes the list of a 0x1000 message, stores it and tells the listeners.
    bool SetFromJVNetMessage(const cJVNetMessage& message);
    // The list into the slots; with more entries than slots, a trace and the slots are left alone.
    void SyncToNV();

    const containerType& GetSettings() const { return mSettings; }

private:
    void SyncFromNV();
    void ClearSlots();
    void InformOtherObjectsOfSettingsChange(const cJVNetMessage& message);
    void InformWholeList();

    containerType mSettings;
    std::vector<cFollowPanSettingsListener*> mListeners;
    cGuardedStorageBlock<std::array<sSlot, kNumberOfSlots>> mStored;
};
