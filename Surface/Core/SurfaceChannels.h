#pragma once

// The surface's strips: one strip object for every channel of the engine's
// current mixer and input configuration, by strip type and number, rebuilt
// whenever either configuration changes. Owned by the bank switcher manager;
// built, rebuilt and called on the syscall thread or under the message-poll
// lock (construction during the surface's initial enquiry). No lock of its own.
#include "Common/KessrinStatusManager.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Strips/ChannelStripControl.h"

#include <array>
#include <memory>
#include <vector>

class cBankSwitcherManager;
class cChannelMapperBase;
class cNonVolatileStorageManager;
class cStripMIDIController;
class cSurfaceSceneSafesOrRecallFilter;
class cKessrinStatusManager;
class cMixStrip;
class cPortBSocketType;
class cStageBoxDiscoveryObjectBase;

class cSurfaceChannelsInterface
{
public:
    virtual std::vector<cChannelStripControl*> GetAllChannelStrips() const = 0;
    virtual ~cSurfaceChannelsInterface() = default;
};

// What the channel list asks of an input strip when an input's preamp source moves: drop or make
// its preamp link, and rebuild its preamp assignments when virtual sound check switches.
class cInputPreAmpLinksInterface
{
public:
    virtual ~cInputPreAmpLinksInterface() = default;
    virtual void LinkInputPreAmp(UBYTE remove) = 0;
    virtual void VirtualSoundCheckActiveChanged() = 0;
};

class cSurfaceChannels : public cSurfaceChannelsInterface
{
public:
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfFXReturns = 16;
    static constexpr UBYTE kNumberOfDCAs = 16;
    static constexpr UBYTE kNumberOfFXSends = 16;
    static constexpr UBYTE kNumberOfMonoMixes = 56;
    static constexpr UBYTE kNumberOfStereoMixes = 28;
    static constexpr UBYTE kNumberOfMains = 6;

    // The engine's discovery object supplies the configurations and the name prefix; with none, the
    // configurations are those last given to UseEngine. Expanders and port-B socket types may be null.
    cSurfaceChannels(cBankSwitcherManager* manager, const cStageBoxDiscoveryObjectBase* discovery, UBYTE paflNumber,
                     const cKessrinStatusManager* expanders, cPortBSocketType* const* portBSocketTypes);
    ~cSurfaceChannels() override;
    cSurfaceChannels(const cSurfaceChannels&) = delete;
    cSurfaceChannels& operator=(const cSurfaceChannels&) = delete;

    std::vector<cChannelStripControl*> GetAllChannelStrips() const override { return mAllStrips; }
    const std::vector<cMixStrip*>& GetMixStrips() const { return mMixStrips; }
    cChannelStripControl* GetUnusedChannel() const { return mUnused.get(); }

    // The 32 MIDI strips, once: they keep their settings in storage and survive every rebuild. Offline
    // their MIDI also goes to the surface MIDI manager's own parser. A second call is traced.
    void CreateMIDIStrips(cNonVolatileStorageManager& storage, const char* prefix, bool offline = false);
    cStripMIDIController* GetMIDIStrip(UBYTE number) const;
    // Each MIDI strip's recall flag from the first flag of its pair.
    void SetRecallFilters(const cSurfaceSceneSafesOrRecallFilter& filters);

    // The configurations to build from when there is no discovery object.
    void UseEngine(const sStripEngine& engine) { mEngine = engine; }

    void InitialEnquiryComplete(const cChannelMapperBase* channelMapper);
    // A recall's mixer configuration removes the strips and waits for its input configuration.
    void NewMixerConfiguration(bool showRecall);
    void NewInputConfiguration();
    void ShowRecalling() { mConfigurationPending = true; }
    bool IsConfigurationPending() const { return mConfigurationPending; }

    // Null for a number out of range or a channel the configuration lacks.
    cChannelStripControl* GetChannel(eChannelStripType type, UBYTE number) const;
    cChannelStripControl* GetChannel(sChannelStripKey key) const;
    cMixStrip* GetFXSendChannelForFXReturn(UBYTE index) const;

    void SelectMixChannel(sChannelStripKey key, UBYTE mixNumber);
    void NewRotaryMode(UBYTE row);
    void ChannelColoursChanged();
    void PAFLNumberChanged(UBYTE newNumber);
    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    // Which main strips a main mix mode has: a bit a main, bit 0 for Main 1.
    static UBYTE MainStripsOf(nMixerConfig::eMainMixMode mode, bool stereoLR);
    // FX sends take no external input.
    void LinkExternalInput(UBYTE mixNumber, UBYTE remove);
    void LinkInputPreAmp(UBYTE input, UBYTE remove);
    // Inputs whose virtual-input state moved get their preamp assignments rebuilt.
    void UpdateInputPreAmps();
    void UpdateInputPreAmp(UBYTE input);
    // Drop (remove 255, or 1) or make (0) the links of every input and external input sourced from
    // an expander location or a port-B socket.
    void CreateKessrinAssignments(cKessrinStatusManager::eKessrinLocation location, UBYTE remove);
    void CreatePortBAssignments(UBYTE slot, UBYTE socket, UBYTE remove);
    void KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location)
    {
        CreateKessrinAssignments(location, 255);
    }
    void KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location)
    {
        CreateKessrinAssignments(location, 0);
    }
    void PortBInputSocketTypeChanging(UBYTE slot, UBYTE socket) { CreatePortBAssignments(slot, socket, 1); }
    void PortBInputSocketTypeChanged(UBYTE slot, UBYTE socket) { CreatePortBAssignments(slot, socket, 0); }
    static bool IsAudioSourcedFromPortB(UBYTE slot, UBYTE socket, const sAudioSource& source);

private:
    void CreateChannels();
    void DestroyChannels();
    void ReadEngine();
    void CreateInputs();
    void CreateFXSends();
    template <typename tTest>
    void RelinkSources(tTest sourced, UBYTE remove);
    void CreateDCAsAndMonitors();
    void CreateGroupsAndAuxes();
    void CreateMains();
    void CreateMatrices();
    template <typename tStrip>
    cMixStrip* CreateMix(const char* kind, sChannelStripKey key);
    cMixStrip* CreateAux(const char* format, const char* kind, sChannelStripKey key, bool fxSend);
    cChannelStripControl* Keep(std::unique_ptr<cChannelStripControl> strip);
    cMixStrip* KeepMix(std::unique_ptr<cMixStrip> strip);
    template <typename tSlot, size_t N>
    static tSlot* At(const std::array<tSlot*, N>& entries, UBYTE number)
    {
        return number < N ? entries[number] : nullptr;
    }
    void RePopulateAllChannelStripsVector();
    cChannelStripControl* Slot(eChannelStripType type, UBYTE number) const;

    cBankSwitcherManager* mManager;
    const cStageBoxDiscoveryObjectBase* mDiscovery;
    const cChannelMapperBase* mChannelMapper = nullptr;
    const cKessrinStatusManager* mExpanders;
    cPortBSocketType* const* mPortBSocketTypes;
    sStripEngine mEngine;

    std::array<cChannelStripControl*, kNumberOfInputs> mInputs{};
    std::array<cChannelStripControl*, kNumberOfFXReturns> mFXReturns{};
    std::array<cMixStrip*, kNumberOfFXSends> mMonoFXSends{};
    std::array<cMixStrip*, kNumberOfFXSends> mStereoFXSends{};
    std::array<cChannelStripControl*, kNumberOfDCAs> mDCAs{};
    std::array<cMixStrip*, kNumberOfMonoMixes> mMonoGroups{};
    std::array<cMixStrip*, kNumberOfStereoMixes> mStereoGroups{};
    std::array<cMixStrip*, kNumberOfMonoMixes> mMonoAuxes{};
    std::array<cMixStrip*, kNumberOfStereoMixes> mStereoAuxes{};
    std::array<cMixStrip*, kNumberOfMains> mMains{};
    std::array<cMixStrip*, kNumberOfMonoMixes> mMonoMatrices{};
    std::array<cMixStrip*, kNumberOfStereoMixes> mStereoMatrices{};
    cChannelStripControl* mMonoWedge = nullptr;
    cChannelStripControl* mStereoIEM = nullptr;

    // Owns every configuration strip, in creation order; the arrays and lists only point.
    std::vector<std::unique_ptr<cChannelStripControl>> mOwned;
    std::vector<cChannelStripControl*> mAllStrips;
    std::vector<cMixStrip*> mMixStrips;
    std::unique_ptr<cChannelStripControl> mUnused;
    static constexpr UBYTE kNumberOfMIDIStrips = 32;
    std::array<std::unique_ptr<cStripMIDIController>, kNumberOfMIDIStrips> mMIDIStrips;

    sChannelStripKey mSelectedMix;
    UBYTE mSelectedMixNumber = 0;
    UBYTE mPAFLNumber;
    bool mConfigurationPending = false;
};
