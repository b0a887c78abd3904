#pragma once

// One channel selector, "Control Surface Channel Selector %02d": stands between
// a surface's selected-channel controls (0x1000 to 0x10DF) and the processing
// objects of every channel, each linked to its own per-channel parameter
// (0x10E0 to 0x655F). It mirrors every per-channel value, routes a surface
// value to the selected channel and a channel's value to the surface while
// that channel is selected, and asks the system builder for all its links at
// construction. The parameter space is the table in ChannelSelectorMap.h.
// Owned by the channel selector manager; created and deleted under the
// message-poll lock, otherwise syscall thread only; no lock of its own.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/KessrinStatusManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/AudioChannelType.h"
#include "StageBox/Core/ChannelSelectorMap.h"
#include "StageBox/Core/UnityGraphBand.h"

#include <array>
#include <string>
#include <vector>

class cChannelMapperBase;
class cPortBPlusManager;
class cPreAmpOptionManager;
struct sParameterLinkingCommand;

// The engine-side objects a selector reads; any but the channel mapper may be null.
struct sChannelSelectorNeighbours
{
    const cChannelMapperBase* mChannelMapper = nullptr;
    cPreAmpOptionManager* mPreAmpOptionManager = nullptr;
    const cKessrinStatusManager* mKessrinStatusManager = nullptr;
    const cKessrinStatusManager* const* mKessrinStatusManagers = nullptr;
    const cPortBPlusManager* mPortBPlusManager = nullptr;
};

class cChannelSelector : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "Control Surface Channel Selector %02d";
    static constexpr UBYTE kNothingSelected = 4;
    // The gain compensation delta the preamps send, and the attenuator method it reaches.
    static constexpr UWORD kPreampCompensationParameter = 0x1005;
    static constexpr UWORD kAttenuatorCompensationMethod = 256;
    static constexpr UBYTE kNumberOfPAFLBuses = 2;

    // One mirror value: a byte or word in mFirst; a pair of bytes or a range in both.
    struct sMirror
    {
        UWORD mFirst = 0;
        UWORD mSecond = 0;
    };
    // A band that no graph-band message has reached yet has a gain of one.
    struct sGraphEntry
    {
        std::array<SLONG, 5> mWords = UNITY_GRAPH_BAND_COEFFICIENTS;
    };

    // Registers under name and queues every link (number counts from 1).
    cChannelSelector(const char* name, const std::string& namePrefix, const sChannelSelectorNeighbours& neighbours,
                     const sMixerConfigurationSettings& mixerConfiguration,
                     const sInputConfigurationSettings& inputConfiguration);
    // Unregisters; queues no link removals.
    ~cChannelSelector() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Changes that move the preamp, attenuator and mix links.
    void NewInputStereoConfiguration(const sInputConfigurationSettings& configuration);
    void NewMixerConfigurationPart1(const sMixerConfigurationSettings& configuration);
    void NewMixerConfigurationPart2();
    void LinkInputMicPre(UBYTE channel, UBYTE remove);
    void LinkExternalInput(UBYTE mix, UBYTE remove);
    void KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location);
    void KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location);

    UBYTE GetSelectedNumber() const { return mSelectedNumber; }
    eAudioChannelType GetSelectedChannelType() const { return mSelectedChannelType; }
    bool IsSelectedStereo() const { return mSelectedStereo; }
    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    bool IsPreAmpRelinkPending() const { return mPreAmpRelinkPending; }
    bool GetSurfaceFlag() const { return mSurfaceFlag; }
    // The mirror of a per-channel parameter (zeros outside the range).
    sMirror GetMirror(UWORD parameter) const;
    const sGraphEntry& GetGraphEntry(UBYTE mix, UBYTE band) const { return mGraph[mix % 56][band % 28]; }
    const std::string& GetNamePrefix() const { return mNamePrefix; }

private:
    using sControl = nChannelSelectorMap::sControl;

    // ---- messages (ChannelSelector.cpp)
    void SurfaceControlChanged(const sControl& control, cJVNetMessage& message);
    void StoreAndSend(const sControl& control, const sMirror& value, cJVNetMessage& message);
    void PreampControlChanged(const sControl& control, const sMirror& value, cJVNetMessage& message);
    void UpdatePreampMembers(const sControl& control, const sMirror& value);
    void SelectChannel(const cJVNetMessage& message);
    void PAFLNumberChanged(const cJVNetMessage& message);
    void StageBoxParameterChanged(cJVNetMessage& message);
    void GraphDataReceived(UBYTE mix, const cJVNetMessage& message);
    bool ReadValue(const sControl& control, const cJVNetMessage& message, sMirror& value) const;
    void RefreshSurface(UBYTE type, UBYTE number);
    void InformPreampBlock(UBYTE type, UBYTE number);
    void InformControls(const UWORD* controls, size_t count, UBYTE type, UBYTE number);
    void InformGraph(UBYTE mix);
    void InformControl(UWORD control, UBYTE type, UBYTE number);
    void AppendValue(cJVNetMessage& message, nChannelSelectorMap::ePayload payload, const sMirror& value) const;
    void AppendGraph(cJVNetMessage& message, UBYTE mix, UBYTE band) const;
    void SendToSubscribers(UWORD method);
    void AnswerSubscriber(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod);
    sMirror& Mirror(UWORD parameter);
    sAudioSource SourceOf(UBYTE type, UBYTE number) const;
    bool SelectionHasBase(const sControl& control) const;
    bool IsGuarded(const sControl& control) const;

    // ---- links (ChannelSelectorAssignments.cpp)
    void CreateStageBoxAssignments();
    void CreateInputAssignments(UBYTE remove);
    void CreateFXReturnAssignments();
    void CreateMixAssignments();
    bool MixHasProcessing(UBYTE mix) const;
    void CreateAssignmentsForMixType(UBYTE mix);
    void CreateExternalInAssignments(UBYTE remove);
    void CreateProcessingAssignments(UBYTE type, UBYTE channel);
    void CreateObjectAssignments(nChannelSelectorMap::eObject object, UBYTE type, UBYTE channel);
    void CreateStageBoxPreAmpAssignments(UBYTE type, UBYTE number, bool stereo, bool secondSide, UBYTE remove);
    void LinkSourcePreamp(const sAudioSource& source, UWORD sourceNumber, UBYTE type, UBYTE channel,
                          bool secondSide, UBYTE remove);
    void LinkAnalogueMicPre(const char* preamp, UBYTE type, UBYTE channel, bool secondSide, UBYTE remove);
    void LinkDigitalInput(const char* input, UBYTE type, UBYTE channel, UBYTE remove);
    void LinkIOPortDigitalInput(UBYTE slot, UBYTE cardID, UWORD sourceNumber, UBYTE type, UBYTE channel,
                                UBYTE remove);
    void LinkDigitalAttenuator(UBYTE remove, const char* preamp, UBYTE type, UBYTE channel);
    void CreateStageBoxDAttenAssignments(UBYTE channel, UBYTE type, UBYTE remove);
    bool AttenuatorName(UBYTE type, UBYTE channel, std::string& name, const char* badTypeTrace) const;
    void CreateDCALevelsAndMutesAssignments(UBYTE remove);
    void CreateKessrinAssignments(cKessrinStatusManager::eKessrinLocation location, UBYTE remove);
    bool InputPairIsStereo(UBYTE channel) const;
    // The right bus of a stereo mix, by its place in its block (a block may start on an odd bus).
    bool MixIsSecondSide(UBYTE mix) const;
    // Queues one link; the object is the source unless the selector is.
    void QueueLink(const std::string& object, UWORD objectParameter, UWORD selectorParameter, UBYTE flags,
                   UBYTE remove);
    void QueueCommand(sParameterLinkingCommand& command, bool bidirectional);
    std::string ObjectName(nChannelSelectorMap::eObject object, UBYTE type, UBYTE channel) const;

    std::string mNamePrefix;
    sChannelSelectorNeighbours mNeighbours;
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    UBYTE mSelectedStripType = 0;
    UBYTE mSelectBytes[2] = {0, 0};
    UBYTE mSelectedNumber = 0;
    eAudioChannelType mSelectedChannelType = eAudioChannelType(kNothingSelected);
    bool mSelectedStereo = false;
    UBYTE mPAFLNumber = 0;
    bool mPreAmpRelinkPending = false;
    bool mSurfaceFlag = false;
    std::vector<sMirror> mMirrors;
    std::array<std::array<sGraphEntry, 28>, 56> mGraph{};
    cJVNetMessage mMessage;
};
