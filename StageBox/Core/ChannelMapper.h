#pragma once

// "Channel Mapper", the engine's patch bay: keeps the user's patch as lists of
// sources in storage, turns each patched source into an entry of the router's
// channel map (with its input-gain coefficient index) and keeps the router's
// fixed wiring in the same map. The channel map and the input-gain table are
// what the hardware driver cycle takes; only cChannelMapperUSBDriver creates
// the mapper, under the message-poll lock, and deletes it.
//
// Threads and locks: messages, ticks and every configure routine run on the
// syscall thread; the driver cycle (TakeDirtyEntries) runs on the USB
// manager's context. mMapMutex guards the channel map and its map-wide flag,
// mGainMutex the gain table and its table-wide flag. Lock order: mGainMutex
// first, then mMapMutex (an expander change reconfigures outputs while it
// holds the gain mutex); nothing takes them the other way round. A writer
// compares without a lock and locks only around the store of a changed entry;
// no lock is held across a wait or a message send.
#include "Common/KessrinStatusManager.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/ChannelMapperBase.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ChannelMapperTables.h"
#include "StageBox/Core/OutputPolarity.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class cAudioCoreDM;
class cJVNetMessage;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;

// The mapper's own scene-safe recall filter, four families.
struct sChannelMapperSceneSafeRecallFilter
{
    bool mInputPatchbay = false;
    bool mInsertPatchbay = false;
    bool mOutputPatchbay = false;
    bool mVirtualSoundCheck = false;

    void Reset() { *this = sChannelMapperSceneSafeRecallFilter(); }
    bool AreAllFiltersSet() const { return mInputPatchbay && mInsertPatchbay && mOutputPatchbay && mVirtualSoundCheck; }
};

class cChannelMapper : public cChannelMapperBase, public cOutputPolarityListener
{
public:
    static constexpr const char* kName = "Channel Mapper";
    static constexpr UWORD kNumberOfParameters = 281;
    static constexpr UWORD SENTINEL_BEGINNING = 15547;
    static constexpr UWORD SENTINEL_END = 47615;
    static constexpr UWORD kChannelMapSize = nChannelMapperTables::kChannelMapSize;
    static constexpr UWORD kNumberOfGainEntries = nChannelMapperTables::kNumberOfGainEntries;
    static constexpr UBYTE kNumberOfFXUnits = 16;
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr SLONG kUnityCoefficient = 0x08000000;
    static constexpr UWORD kNumberOfSectionEntries = 1797;
    static constexpr UBYTE CHANNEL_MAPPER_VERSION = 1;
    static constexpr UWORD kStatusLength = 5491;

    // The patch lists, in storage order.
    enum eSection : UBYTE
    {
        SEC_INPUT_CHANNELS,
        SEC_VIRTUAL_INPUTS,
        SEC_INSERT_RETURN_1,
        SEC_INSERT_RETURN_2,
        SEC_EXT_MONO_GROUP,
        SEC_EXT_STEREO_GROUP,
        SEC_EXT_MONO_AUX,
        SEC_EXT_STEREO_AUX,
        SEC_EXT_MAIN,
        SEC_EXT_MONO_MATRIX,
        SEC_EXT_STEREO_MATRIX,
        SEC_INS_MONO_GROUP,
        SEC_INS_STEREO_GROUP,
        SEC_INS_MONO_AUX,
        SEC_INS_STEREO_AUX,
        SEC_INS_MAIN,
        SEC_INS_MONO_MATRIX,
        SEC_INS_STEREO_MATRIX,
        SEC_LOCAL_OUTPUTS,
        SEC_TALKBACK,
        SEC_RACK,
        SEC_EXTERNAL_TALK,
        SEC_IO_MODULE_1,
        SEC_IO_MODULE_2,
        SEC_PZ_OUTPUTS,
        SEC_ZY_OUTPUTS,
        SEC_VIRTUAL_OUTPUTS,
        SEC_DYNAMICS,
        SEC_USB,
        SEC_MOD_MINI,
        NUMBER_OF_SECTIONS,
    };

    // portBStatus points at the two port-B slots' status managers; any status
    // manager may be null (no expander there). audioCore may be null (tests):
    // the mapper then starts with an empty mixer configuration.
    cChannelMapper(cNonVolatileStorageManager& storage, cAudioCoreDM* audioCore, cKessrinStatusManager* pzStatus,
                   cKessrinStatusManager** portBStatus, const cStageBoxSceneSafesOrRecallFilter& sceneFilter);
    ~cChannelMapper() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Steps every requested change of a mix's external input: mute, switch, unmute.
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void SetChannelSelectorManager(cChannelSelectorManager* manager) override { mChannelSelectorManager = manager; }
    void SetRecallFilter(const sChannelMapperSceneSafeRecallFilter& filter) { mRecallFilter = filter; }
    // "Output Socket Polarity", which the mapper creates and owns.
    cOutputPolarity* GetOutputPolarity() const { return mOutputPolarity.get(); }

    // ---- the channel map
    // First map index of a port's section; the table's end, with a trace, for a port it lacks.
    static UWORD GetChannelMapIndex(UBYTE port);
    UWORD GetRouterAddress(UWORD mapIndex) const;
    void SetChannelMap(UWORD index, const RouterStructures::sChannelMap& entry);
    // Translates a source and stores it at a map index if it changed.
    void ConfigurePatchBay(const sAudioSource& source, UWORD mapIndex, UBYTE legOffset, bool invert);
    void ConfigurePatchBay(const sAudioSource* list, UWORD count, UWORD firstIndex, const bool* invertFlags);
    // A copy of one entry, taken under the map mutex.
    RouterStructures::sChannelMap GetChannelMap(UWORD index) const;
    // The whole map, for comparisons; read on the syscall thread.
    const RouterStructures::sChannelMap* GetChannelMapData() const { return mChannelMap.data(); }
    bool IsChannelMapDirty() const { return mChannelMapDirty.load(); }
    bool IsGainTableDirty() const { return mGainTableDirty.load(); }
    SLONG GetGainCoefficient(UWORD entry) const;
    bool IsGainEntryDirty(UWORD entry) const;
    UWORD CountDirtyMapEntries() const;

    // ---- the patch lists
    const sAudioSource* GetSection(eSection section) const { return mSections[section].mList; }
    static UWORD GetSectionSize(eSection section);
    bool IsSectionEntryDirty(eSection section, UWORD entry) const;
    UBYTE GetVirtualSoundCheckPort() const { return mStore.Get<kPieceVirtualPort>(); }
    bool GetLongReturn(UBYTE unit) const { return unit < kNumberOfFXUnits && mLongReturn[unit]; }
    bool GetLongSend(UBYTE unit) const { return unit < kNumberOfFXUnits && mLongSend[unit]; }
    bool GetInsertedFX(UBYTE unit) const { return unit < kNumberOfFXUnits && mInsertedFX[unit]; }

    // ---- the routing configuration, each rewriting only what changes
    void ConfigureInputPatchBay();
    void ConfigureInputInsertReturn1PatchBay();
    void ConfigureInputInsertReturn2PatchBay();
    void ConfigureStageBoxOutputPatchBay();
    void ConfigureIOModule1OutputPatchBay();
    void ConfigureIOModule2OutputPatchBay();
    void ConfigurePZOutputPatchBay();
    void ConfigureMixExternalInputPatchBay();
    void ConfigureMixInsertReturnPatchBay();
    void ConfigureModMiniIOPortOutputPatchBay();
    void ConfigureRackInputPatchBay();
    void ConfigurePatchBayForUSBSources();
    void ConfigureDynamicsInputs();
    void ConfigureMonitorProcessorInputs();
    void ConfigureExternalTalkToPAFLPatchBay();
    void ConfigureHeadphoneOutput(UBYTE paflNumber);
    void ConfigureFixedRouting();
    void ConfigureMixerInputs();
    void ConfigureMixChannelInputs();
    void ConfigureDelays();
    void ConfigureRTAInputs(UBYTE first, const sAudioSource& left, const sAudioSource& right);

    // ---- for other engine objects
    // Takes the configuration from the audio core's identification.
    void NewMixerConfiguration();
    void NewMixerConfiguration(const sMixerConfigurationSettings& configuration);
    void NewInputStereoConfiguration();
    void NewInputStereoConfiguration(const sInputConfigurationSettings& configuration);
    void SetInsertAssignments();
    void SetSideChainSelect(bool compressor, UBYTE targetType, UBYTE targetNumber, bool stereo, UBYTE sourceType,
                            UBYTE sourceNumber);
    void SetDynamicsSideChainSelect(UBYTE unit, bool stereo, UBYTE sourceType, UBYTE sourceNumber);
    // From the output polarity object: configure that output again with its new invert flag.
    void NewLocalOutputPolarity(UBYTE output) override;
    void NewPZPolarity(UBYTE output) override;
    void NewKessrinPortBPolarity(UBYTE slot, UBYTE output) override;
    void CheckForLongReturnsSendsAndInsertedFX();
    void UnassignNonExistentInputs();

    // ---- status and scene store
    // The version-1 block of the live lists.
    void AppendStatus(cJVNetMessage& message) const;
    // A recall; override (method 10) applies the families the recall filter keeps out.
    void SetStatus(cJVNetMessage& message, bool override);
    bool GetDirty() const;
    static bool IsArrayDirty(const bool* flags, int count);
    void ResetSceneUpdateDirty();
    bool IsTrackingChanges() const { return mTrackingChanges; }

    // ---- the stereo rules
    static bool AreStereoAlignmentRulesBroken(const sAudioSource* list, UWORD left);
    // Each sets the flags of what it changed and never clears one.
    void ValidateInputsForStereoRules(UBYTE left, bool& inputs, bool& virtualInputs, bool& insert1, bool& insert2,
                                      bool& rack, bool& dynamics);
    void ValidateMainsForStereoRules(UBYTE mainLeft, UBYTE mixNumber, bool& externalInputs, bool& insertReturns,
                                     bool& rack, bool& dynamics);
    bool RemoveInsertAndRevertToNonDualFX(eSection returns, UBYTE sendType, UWORD left);
    bool RemoveInsertAndRevertToNonDynamics(eSection returns, UBYTE sendType, UWORD left);
    void TakeActionAfterInputStereoValidation(bool inputs, bool virtualInputs, bool insert1, bool insert2, bool rack,
                                              bool dynamics);
    void TakeActionAfterMainsStereoValidation(bool externalInputs, bool insertReturns, bool rack, bool dynamics);

    // ---- talkback and the signal generator on the mixes' external inputs
    void SetTalkbackAssignState(UBYTE mix, bool on);
    void SetSignalGeneratorAssignState(UBYTE mix, bool on);
    void TalkbackAssignClear();
    void TalkbackReset();
    bool GetTalkbackActive() const;
    void SendTalkbackActive();
    void ClearTalkback(UBYTE mix);
    void SlateTalkback(UBYTE mix);
    void SlateSignalGenerator(UBYTE mix);
    void ClearSignalGenerator(UBYTE mix);
    void ResetExternalInput(UBYTE mix);
    // Routes what now feeds the mix's external input: talkback, the signal generator or its own source.
    void ChangeExternalInputSource(UBYTE mix);
    bool GetTalkbackAssignState(UBYTE mix) const { return mix < kNumberOfMixes && mStore.Get<kPieceTalkbackAssigns>()[mix]; }
    bool GetSignalGeneratorAssignState(UBYTE mix) const
    {
        return mix < kNumberOfMixes && mStore.Get<kPieceSignalGeneratorAssigns>()[mix];
    }
    bool IsTalkActive() const { return mTalkActive; }
    // 0 idle, 1 change requested, 2 source changed.
    UBYTE GetExternalInputChangeState(UBYTE mix) const { return mix < kNumberOfMixes ? mExternalInputState[mix] : 0; }

    // ---- virtual sound check
    void SetVirtualSoundCheckMode(UBYTE mode);
    bool SetVirtualInputActiveState(UBYTE input, bool on);
    UBYTE GetVirtualSoundCheckMode() const override { return UBYTE(mStore.Get<kPieceMode>().Read()); }
    UBYTE GetVirtualSoundCheckRangeStart() const override { return mStore.Get<kPieceRangeStart>(); }
    UBYTE GetVirtualSoundCheckRangeEnd() const override { return mStore.Get<kPieceRangeEnd>(); }
    void InformObjectsOfVirtualSoundCheckPatch();

    // ---- input gains, from the input drivers (syscall thread)
    void SetStageBoxInputGain(UBYTE input, SWORD gain);
    void SetPZInputGain(UWORD input, SWORD gain);
    void SetPortBKessrinInputGain(UWORD input, SWORD gain);
    void KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                    const cKessrinStatusManager::sKessrinDeviceStatus& status);
    // The gains of the cards without digital gain back to unity; k inputs per card, c cards.
    void ResetGainsOfCardsWithoutDigitalGain(cKessrinStatusManager::eKessrinLocation location,
                                             const cKessrinStatusManager::sKessrinDeviceStatus& status,
                                             UBYTE inputsPerCard, UBYTE cards);

    // ---- the driver cycle, on the USB manager's context
    // Consumes every dirty flag of the gain table, then of the channel map,
    // one mutex at a time; returns how many entries were dirty.
    UWORD TakeDirtyEntries();

private:
    // Storage pieces that are not patch lists.
    enum ePiece : size_t
    {
        kPieceTalkbackAssigns = 26,
        kPieceSignalGeneratorAssigns = 27,
        kPieceVirtualPort = 29,
        kPieceVirtualInputActive = 30,
        kPieceRangeStart = 31,
        kPieceRangeEnd = 32,
        kPieceMode = 33,
    };
    template <size_t N>
    using tList = std::array<sAudioSource, N>;
    using tStore = cGuardedStorageBlock<
        tList<96>, tList<96>, tList<96>, tList<96>, tList<56>, tList<28>, tList<56>, tList<28>, tList<6>, tList<56>,
        tList<28>, tList<56>, tList<28>, tList<56>, tList<28>, tList<6>, tList<56>, tList<28>, tList<16>, tList<1>,
        tList<32>, tList<4>, tList<128>, tList<128>, tList<128>, tList<40>, std::array<bool, 56>,
        std::array<bool, 56>, tList<128>, UBYTE, std::array<bool, 96>, UBYTE, UBYTE, sUnalignedValue<ULONG>,
        tList<32>, tList<4>, tList<256>>;

    struct sSection
    {
        sAudioSource* mList = nullptr;
        bool* mDirty = nullptr;
    };
    struct sGainEntry
    {
        bool mDirty = false;
        SLONG mCoefficient = 0;
    };
    // What a patch parameter does on receipt.
    enum eHandler : UBYTE;
    struct sParameter;
    static const sParameter* FindParameter(UWORD method);
    static const sParameter* FindParameterOfSection(eSection section);
    static const sParameter* Parameters(size_t& count);
    static UWORD MethodOf(const sParameter& parameter);

    void TakeStorage(cNonVolatileStorageManager& storage);
    void PointAtSections();
    void ConfigureDefaultMap();
    void ConfigureEverything();
    void CopyConfigurationFromAudioCore();
    void BuildAddressArray();

    // Translation: false, with the range trace, when the source lies beyond its range.
    bool TranslateSource(const sAudioSource& source, UBYTE legOffset, bool invert,
                         RouterStructures::sChannelMap& entry) const;
    // The number to route (leg included, wide) and the range it must lie below.
    UWORD SourceNumberAndRange(const sAudioSource& source, UBYTE legOffset, ULONG& n) const;
    void FillEntry(const nChannelMapperTables::sSourceRoute& route, UBYTE type, const sAudioSource& source, UWORD n,
                   UBYTE legOffset, bool invert, RouterStructures::sChannelMap& entry) const;
    bool TranslateMixSource(const sAudioSource& source, UWORD number, bool insertSend,
                            RouterStructures::sChannelMap& entry) const;
    void SetDirect(UWORD mapIndex, UBYTE port, UWORD element);
    void ConfigureFromInputSource(UWORD mapIndex, const RouterStructures::sInputSource& source, UWORD offset);
    void ConfigureIOModuleOutputs(UBYTE slot);
    // Mix lists: for each existing strip of each kind, call the routine with its mix number.
    template <typename tEach>
    void ForEachExistingMix(bool withPAFL, tEach&& each) const;
    void ConfigureMixList(UWORD firstElement, bool insertReturns);

    // Copies every invert flag from the output polarity object.
    void CopyOutputPolarity();
    cKessrinStatusManager* PortBStatus(UBYTE slot) const { return slot < 2 ? mPortBStatus[slot] : nullptr; }
    bool IsPZPresent(cKessrinStatusManager* manager) const { return manager != nullptr && manager->GetIsPZPresent(); }

    // ---- messages
    bool HasPayload(const cJVNetMessage& message, UWORD needed) const;
    static sAudioSource ReadSource(const cJVNetMessage& message, int& position);
    // Stores a source and marks it changed, when it differs, with the channel selectors told around it;
    // protectInsertSends keeps insert sends a filtered recall must not touch.
    bool StoreEntry(eSection section, UWORD entry, const sAudioSource& source, bool protectInsertSends);
    // Around a source change of an input channel or a mix external input (remove 1 before, 0 after).
    void TellSelectorsOfSourceChange(eSection section, UWORD entry, UBYTE remove);
    bool CanUpdateEvenIfInsertSend(const sAudioSource& oldSource, const sAudioSource& newSource) const;
    // Applies a patch read from position on; true when a stored entry changed.
    bool HandlePatchAt(const sParameter& parameter, cJVNetMessage& message, int& position);
    bool RouterOutputPatch(cJVNetMessage& message, int& position, eSection section, UWORD count, UWORD firstMapIndex,
                           const bool* invertFlags);
    bool InputChannelPatch(cJVNetMessage& message, int& position);
    bool InsertReturnPatch(cJVNetMessage& message, int& position, bool second);
    bool IOPortOutputPatch(cJVNetMessage& message, int& position, UBYTE slot);
    bool StoreWholeSection(cJVNetMessage& message, int& position, eSection section, bool protect);
    bool MixExternalInputPatch(cJVNetMessage& message, int& position, eSection section);
    bool MixInsertReturnPatch(cJVNetMessage& message, int& position, eSection section);
    bool VirtualSoundCheckPatch(cJVNetMessage& message, int& position);
    bool ExternalTalkToPAFLPatch(cJVNetMessage& message, int& position);
    bool TalkbackPatch(cJVNetMessage& message, int& position);
    void HandleOtherParameter(cJVNetMessage& message);
    // The one-byte state parameters: virtual sound check, talkback and signal generator.
    static bool IsByteParameter(UWORD method);
    void HandleByteParameter(UWORD method, UBYTE value);
    struct sRecallChanges
    {
        bool mInputs = false;
        bool mVirtual = false;
        bool mVirtualSettings = false;
        bool mInsert1 = false;
        bool mInsert2 = false;
        bool mMainExternalInputs = false;
        bool mMainInsertReturns = false;
        bool mRack = false;
        bool mDynamics = false;
    };
    void GetStatus(const cJVNetMessage& request) const;
    void UpdateCurrentStore(const cJVNetMessage& request);
    void SetTrackingChanges(const cJVNetMessage& message);
    // A whole version-1 block; otherwise traced (versionTrace takes the version) and false.
    bool AcceptsStatus(const cJVNetMessage& message, const char* versionTrace) const;
    bool IsFamilyFiltered(UBYTE family) const;
    bool IsStoreFamilySafe(UBYTE family) const;
    void RecallItem(UBYTE item, eSection section, cJVNetMessage& message, int& position, sRecallChanges& changes);
    void RecallSection(eSection section, cJVNetMessage& message, int& position, sRecallChanges& changes);
    void RecallVirtualSetting(UBYTE item, UBYTE value, sRecallChanges& changes);
    void ReconfigureVirtualSoundCheckByMode();
    void FinishRecall(const sRecallChanges& changes);
    const bool* ItemDirtyFlags(UBYTE item, eSection section) const;
    void MergeStoredItems(UBYTE* image, const UBYTE* stored) const;
    struct sStereoFlags
    {
        bool mInputs = false;
        bool mVirtualInputs = false;
        bool mInsert1 = false;
        bool mInsert2 = false;
        bool mExternalInputs = false;
        bool mInsertReturns = false;
        bool mRack = false;
        bool mDynamics = false;
    };
    bool ClearRackInputsOfUnit(UWORD fxReturn, const sAudioSource& send);
    bool MovePartnerInsertsToUnit(eSection returns, UBYTE sendType, UWORD left, UWORD fxReturn);
    bool ValidateInsertPair(eSection returns, UBYTE sendType, UWORD left, bool& rack, bool& dynamics);
    void ValidateMains(const sMixerConfigurationSettings& configuration, sStereoFlags& flags);
    void InformSection(UWORD method, eSection section);
    void TalkbackTalkChanged();
    void RequestExternalInputChange(UBYTE mix);
    // The left leg of a stereo mix, the right leg's number; else 0xFF (the right leg itself gives 0xFE).
    UBYTE StereoPartner(UBYTE mix) const;
    void SetAssignState(UWORD firstMethod, UBYTE mix, bool on, bool talkback);
    void StepExternalInput(UBYTE mix);
    void SetVirtualSoundCheckRange(UWORD method, UWORD value);
    void SetVirtualSoundCheckPort(UBYTE port);
    bool VirtualInputChannelPatch(cJVNetMessage& message, int& position);
    bool VirtualSoundCheckOutputPatch(cJVNetMessage& message, int& position);
    void ConfigureVirtualSoundCheckOutputs();
    void LinkMicPreToZerodB(const sAudioSource& source, bool remove);
    void PushZerodB(const sAudioSource& source);
    void AppendSection(cJVNetMessage& message, eSection section, UWORD count) const;
    bool AnswerInto(cJVNetMessage& message, UWORD sourceMethod) const;
    void InformBool(UWORD method, bool value);

    UBYTE MixStripCount(eSection section) const;
    // The strip kind of a mix list (external inputs or insert returns) and whether it is stereo.
    static eChannelStripType MixListKind(eSection section);
    static bool IsStereoMixList(eSection section);

    cAudioCoreDM* mAudioCore;
    cKessrinStatusManager* mPZStatus;
    cKessrinStatusManager* mPortBStatus[2] = {};
    const cStageBoxSceneSafesOrRecallFilter& mSceneFilter;
    cChannelSelectorManager* mChannelSelectorManager = nullptr;
    sChannelMapperSceneSafeRecallFilter mRecallFilter;
    std::unique_ptr<cOutputPolarity> mOutputPolarity;
    // The invert flags as the routing reads them, kept equal to the polarity object's.
    std::array<bool, cOutputPolarity::kNumberOfLocalOutputs> mLocalPolarity{};
    std::array<bool, cOutputPolarity::kNumberOfPZOutputs> mPZPolarity{};
    std::array<bool, cOutputPolarity::kNumberOfPortBOutputs> mIOModulePolarity[2]{};

    tStore mStore;
    std::array<sSection, NUMBER_OF_SECTIONS> mSections{};
    // Change tracking: one flag per entry of every list, in section order.
    std::array<bool, kNumberOfSectionEntries> mSectionDirty{};
    std::array<bool, 96> mVirtualInputActiveDirty{};
    bool mTrackingChanges = false;
    bool mRecallInProgress = false;
    bool mRecallOverride = false;

    std::array<RouterStructures::sChannelMap, kChannelMapSize> mChannelMap;
    std::array<UWORD, kChannelMapSize> mRouterAddresses{};
    std::atomic<bool> mChannelMapDirty{false};
    mutable std::recursive_mutex mMapMutex;

    std::array<sGainEntry, kNumberOfGainEntries> mGainTable{};
    std::atomic<bool> mGainTableDirty{false};
    mutable std::recursive_mutex mGainMutex;

    std::array<bool, kNumberOfFXUnits> mLongReturn{};
    std::array<bool, kNumberOfFXUnits> mLongSend{};
    std::array<bool, kNumberOfFXUnits> mInsertedFX{};
    bool mTalkFlagA = false;
    bool mTalkFlagB = false;
    bool mTalkActive = false;
    std::array<UBYTE, kNumberOfMixes> mExternalInputState{};
    std::array<UBYTE, kNumberOfMixes> mExternalInputCountdown{};
    bool mExternalInputPending = false;
    // Change tracking of the virtual sound-check port and of the range (one flag for both ends).
    bool mVirtualPortDirty = false;
    bool mVirtualRangeDirty = false;
    UBYTE mHeadphonePAFL = 0;
};
