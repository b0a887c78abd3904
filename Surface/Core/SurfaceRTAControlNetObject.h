#pragma once

// "Surface RTA Control": the surface side of the real-time analyser. It keeps
// the touch screen's RTA display settings in the surface's non-volatile
// storage, follows the channel selectors (follow left, follow right, lock) and
// reports the chosen channel to the engine's "RTA Control Manager", and
// mirrors the engine's source data, current channel and smoothing settings
// for the touch screen. Created and linked by its owner (the surface, or the
// editor's online completion) under the message-poll lock; everything else
// runs on the syscall thread. No lock of its own.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/RTASourceData.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <string>

class cNonVolatileStorageManager;

namespace nRTA
{
enum eVisualisationMode : UBYTE
{
    LINE_GRAPH = 0,
    BAR_GRAPH = 1,
    SONOGRAM = 2,
};
} // namespace nRTA

class cSurfaceRTAControlNetObject : public cNetObject
{
public:
    static constexpr const char* kName = "Surface RTA Control";
    static constexpr UWORD kNumberOfParameters = 33;
    static constexpr UWORD SENTINEL_BEGINNING = 0x5868;
    static constexpr UWORD SENTINEL_END = 0x2885;
    static constexpr UBYTE SURFACE_RTA_CONTROL_VERSION_1 = 1;
    static constexpr UBYTE SURFACE_RTA_CONTROL_VERSION_2 = 2;
    static constexpr UBYTE CURRENT_SURFACE_RTA_CONTROL_VERSION = SURFACE_RTA_CONTROL_VERSION_2;
    static constexpr UWORD kFullStatusLength = 23;
    static constexpr UWORD kFilteredStatusLength = 11;

    static constexpr UWORD SOURCE_DATA = PARAMETER_BASE + 0x01;
    static constexpr UWORD M_RTA_LAST_CHANNEL = PARAMETER_BASE + 0x02;
    static constexpr UWORD ACTIVE_CHANNEL = PARAMETER_BASE + 0x03;
    static constexpr UWORD PEAK_ALPHA = PARAMETER_BASE + 0x04;
    static constexpr UWORD RMS_ATTACK_ALPHA = PARAMETER_BASE + 0x05;
    static constexpr UWORD RMS_DECAY_ALPHA = PARAMETER_BASE + 0x06;
    static constexpr UWORD NOT_CONNECTED = PARAMETER_BASE + 0x07;
    static constexpr UWORD FOLLOW_LEFT = PARAMETER_BASE + 0x0D;
    static constexpr UWORD FOLLOW_RIGHT = PARAMETER_BASE + 0x0E;
    static constexpr UWORD VISUALISATION_MODE = PARAMETER_BASE + 0x0F;
    static constexpr UWORD SONOGRAM_DB_MIN = PARAMETER_BASE + 0x10;
    static constexpr UWORD SONOGRAM_DB_MAX = PARAMETER_BASE + 0x11;
    static constexpr UWORD PEQ_DB_MIN = PARAMETER_BASE + 0x12;
    static constexpr UWORD PEQ_DB_MAX = PARAMETER_BASE + 0x13;
    static constexpr UWORD PEQ_OPACITY = PARAMETER_BASE + 0x14;
    static constexpr UWORD PEQ_TYPE = PARAMETER_BASE + 0x15;
    static constexpr UWORD PEQ_SHOWN = PARAMETER_BASE + 0x16;
    static constexpr UWORD PEQ_TOP_Y = PARAMETER_BASE + 0x17;
    static constexpr UWORD PEQ_BOTTOM_Y = PARAMETER_BASE + 0x18;
    static constexpr UWORD SHOW_RMS = PARAMETER_BASE + 0x19;
    static constexpr UWORD SHOW_PEAK = PARAMETER_BASE + 0x1A;
    static constexpr UWORD SHOW_MAX = PARAMETER_BASE + 0x1B;
    static constexpr UWORD LEFT_SELECTION = PARAMETER_BASE + 0x1C;
    static constexpr UWORD RIGHT_SELECTION = PARAMETER_BASE + 0x1D;
    static constexpr UWORD PAUSE = PARAMETER_BASE + 0x1F;
    static constexpr UWORD PAUSE_SECOND = PARAMETER_BASE + 0x20;
    // The channel selectors' selected channel, type byte then number byte.
    static constexpr UWORD kSelectorSelection = 0x10DA;
    static constexpr const char* kSelectorNameFormat = "%sControl Surface Channel Selector %02d";
    static constexpr const char* kEngineName = "RTA Control Manager";
    // The stored settings: follow left, follow right, then 0x100F to 0x101B.
    static constexpr UBYTE kNumberOfSettings = 15;

    cSurfaceRTAControlNetObject(const char* name, cNonVolatileStorageManager& storage, eUnitType unitType);
    ~cSurfaceRTAControlNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void ResetBBSRAM();
    void Reset();
    // The links to the engine and the channel selectors, with the prefixes of this system's
    // discovery objects.
    void CreateAssignments(eUnitType unitType);
    // The same with the prefixes given: E's name prefix and the selectors'.
    void CreateAssignments(eUnitType unitType, const std::string& stageBoxPrefix, const std::string& selectorPrefix);
    void SendSelectedChannel();
    void SetCurrentChannelSource(eChannelStripType type, UBYTE number);
    void IOOOfRTAControlBools(UWORD connectionId, UWORD source);

    // A stored setting by its parameter (0x100D to 0x101B) as it travels: a byte or a word.
    UWORD GetSetting(UWORD method) const;
    const sRTASourceData& GetSourceData() const { return mSourceData; }
    sChannelStripKey GetSelectedChannel() const { return mSelectedChannel; }
    sChannelStripKey GetCurrentChannel() const { return mCurrentChannel; }
    bool GetPause() const { return mPause; }
    bool GetPauseSecond() const { return mPauseSecond; }
    bool HasChangedSinceStore() const { return mChangedSinceStore; }

private:
    enum eKind : UBYTE
    {
        KIND_BYTE,
        KIND_WORD,
        KIND_LONG, // kept in four bytes, one on the wire
    };
    struct sSetting
    {
        UWORD mMethod;
        eKind mKind;
        UWORD mDefault;
        bool mInFilteredStatus;
        // Informed only when the value changes; the others are stored and informed whatever they carry.
        bool mOnlyWhenChanged;
    };
    static const sSetting kSettings[kNumberOfSettings];
    static int SettingIndex(UWORD method);
    static UBYTE WireSize(const sSetting& setting) { return setting.mKind == KIND_WORD ? 2 : 1; }
    static UWORD WireValue(const sSetting& setting, const cJVNetMessage& message, int position);

    using tStored = cGuardedStorageBlock<UBYTE, UBYTE, sUnalignedValue<ULONG>, sUnalignedValue<UWORD>,
                                         sUnalignedValue<UWORD>, sUnalignedValue<UWORD>, sUnalignedValue<UWORD>,
                                         sUnalignedValue<UWORD>, UBYTE, UBYTE, sUnalignedValue<UWORD>,
                                         sUnalignedValue<UWORD>, UBYTE, UBYTE, UBYTE>;
    template <size_t... tIndices>
    void PointAtSettings(std::index_sequence<tIndices...>);
    void StoreSetting(int index, UWORD value);
    UWORD Setting(int index) const;
    bool FollowLeft() const { return Setting(0) != 0; }
    bool FollowRight() const { return Setting(1) != 0; }
    void InformSetting(int index);
    void InformBytes(UWORD method, UBYTE first, int count, UBYTE second = 0);
    void InformKey(UWORD method, sChannelStripKey key);

    void TakeSetting(const cJVNetMessage& message, int index);
    void TakeSourceData(const cJVNetMessage& message);
    void TakeFollow(const cJVNetMessage& message, bool left);
    void ChannelSel(const cJVNetMessage& message, bool left);
    void TakePause(const cJVNetMessage& message, bool second);
    void ReportCandidate(sChannelStripKey candidate);

    void FillGetStatus(cJVNetMessage& message);
    void Reply(const cJVNetMessage& request, UWORD method, bool withStatus);
    void SetStatus(const cJVNetMessage& message, int position);
    void SetTrackingChanges(const cJVNetMessage& message);
    bool HandleSceneMethod(cJVNetMessage& message);
    void QueueLink(const std::string& source, UWORD sourceParameter, const std::string& destination,
                   UWORD destinationParameter, bool sync, bool twoWay);

    tStored mStored;
    void* mSettingBytes[kNumberOfSettings] = {};
    eUnitType mUnitType;
    sRTASourceData mSourceData;
    UWORD mPeakAlpha = 320;
    UWORD mRMSAttackAlpha = 256;
    UWORD mRMSDecayAlpha = 256;
    sChannelStripKey mCurrentChannel = RTAKey(NO_CHANNEL, 0);
    sChannelStripKey mSelectedChannel = RTAKey(NO_CHANNEL, 0);
    sChannelStripKey mLeftSelection = RTAKey(NO_CHANNEL, 0);
    sChannelStripKey mRightSelection = RTAKey(NO_CHANNEL, 0);
    bool mPause = false;
    bool mPauseSecond = false;
    bool mFilteredStatus = false;
    bool mTrackingChanges = false;
    bool mChangedSinceStore = false;
};
