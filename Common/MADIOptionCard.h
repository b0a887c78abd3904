#pragma once

// The MADI slot card: its driver keeps the configuration byte (sync source,
// redundant link, aux BNC mode), the input routing byte and the receive
// configuration and status of its two links; its status net object "MADI
// Set-up Option Card, %02d" keeps the user's settings in non-volatile storage
// and carries them over JVNet. MADICommon packs the link structures. Setters
// on the syscall thread; the cycle (a pending flag only: this driver writes
// no transaction of its own) under the USB manager's lock.
#include "Common/OptionCardDriverBase.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <memory>

class cMADIOptionCardStatus;

enum eMADIAuxBNCMode : SLONG
{
    MADI_AUX_BNC_IN_1_THRU = 0,
    MADI_AUX_BNC_OUT_1_MIRROR = 1,
    MADI_AUX_BNC_WORD_CLOCK_OUT = 3,
};

enum eRateMode : SLONG
{
    RATE_MODE_48K = 0,
    RATE_MODE_96K_HIGH_SPEED = 1,
    RATE_MODE_96K_SMUX = 2,
};

struct sMADIRxConfig
{
    bool mIgnoreParity = false;
    bool mIgnoreValid = false;
    bool mIgnoreActive = false;
    bool mIgnoreSymbolErrors = false;
    SLONG mRateMode = RATE_MODE_48K;
};

struct sMADIStatus
{
    bool mSymbolError = false;
    bool mSignalOK = false;
    bool mClockOK = false;
    bool mStreamLock = false;
    bool mStreamOK = false;
    bool mParityError = false;
    bool mParityInverted = false;
    bool mParityStuckLow = false;
    bool mParityStuckHigh = false;
    bool mValidInverted = false;
    bool mActiveInverted = false;
    UBYTE mChannelCount = 0;
};

namespace MADICommon
{
UBYTE MADIRxConfigToUBYTE(const sMADIRxConfig& config);
sMADIStatus ULONGToMADIStatus(ULONG value);

// A link's receive configuration in a message: ignore parity, valid, active and symbol errors, then
// the rate mode, a byte each.
constexpr UWORD kRxConfigBytes = 5;
void AppendRxConfig(cJVNetMessage& message, const sMADIRxConfig& config);
// The configuration at data byte at; the caller has checked the length.
sMADIRxConfig ReadRxConfig(const cJVNetMessage& message, int at);
} // namespace MADICommon

class cMADIOptionCardDriver : public cOptionCardDriverBase
{
public:
    static constexpr UBYTE kUSBAddress = 21;

    cMADIOptionCardDriver(cUSBManager* usb, UBYTE slotNumber);
    ~cMADIOptionCardDriver() override;

    bool USBSetup() override;
    void USBReturn() override;
    void SetupCard() override;
    void CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index) override;
    cNetObject* GetNetObject() override;
    void SetRecallFilter(bool filter) override;

    void SetSyncSource(SLONG source);
    void SetEnableRedundant(bool on);
    // A 2 is not a mode: it is taken as 3.
    void SetAuxBNCMode(SLONG mode);
    void SetInputRoutingByte(UBYTE routing);
    void SetMADIRxConfig(UBYTE link, const sMADIRxConfig& config);

    UBYTE GetConfigByte() const { return mConfigByte; }
    UBYTE GetInputRoutingByte() const { return mInputRouting; }
    SLONG GetAuxBNCMode() const { return mAuxBNCMode; }
    sMADIRxConfig GetMADIRxConfig(UBYTE link) const { return mRxConfig[link < 2 ? link : 0]; }
    sMADIStatus GetMADIStatus(UBYTE link) const { return mLinkStatus[link < 2 ? link : 0]; }
    bool IsUpdatePending() const { return mUpdatePending.load(); }

private:
    void UpdateConfigByte();

    std::atomic<bool> mUpdatePending{true};
    SLONG mSyncSource = 0;
    bool mRedundant = true;
    SLONG mAuxBNCMode = MADI_AUX_BNC_WORD_CLOCK_OUT;
    UBYTE mConfigByte = 0x1C;
    sMADIStatus mLinkStatus[2];
    sMADIRxConfig mRxConfig[2];
    UBYTE mInputRouting = 0;
    std::unique_ptr<cMADIOptionCardStatus> mStatus;
};

class cMADIOptionCardStatus : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "MADI Set-up Option Card, %02d";
    static constexpr UWORD kNumberOfParameters = 6;
    static constexpr UWORD SENTINEL_BEGINNING = 0x6543;
    static constexpr UWORD SENTINEL_END = 0x8325;
    static constexpr UBYTE MADI_OPTION_CARD_STATUS_VERSION1 = 1;
    static constexpr UBYTE MADI_LINK_0 = 0;
    static constexpr UBYTE MADI_LINK_1 = 1;
    static constexpr UBYTE kStatusLength = 15;
    static constexpr UBYTE kRxConfigLength = 10;
    enum eParameter : UWORD
    {
        PARAM_LINK_STATUS = PARAMETER_BASE + 0,
        PARAM_SYNC_SOURCE = PARAMETER_BASE + 1,
        PARAM_REDUNDANT = PARAMETER_BASE + 2,
        PARAM_AUX_BNC_MODE = PARAMETER_BASE + 3,
        PARAM_INPUT_ROUTING = PARAMETER_BASE + 4,
        PARAM_RX_CONFIG = PARAMETER_BASE + 5,
    };

    cMADIOptionCardStatus(cNonVolatileStorageManager& storage, cMADIOptionCardDriver* driver, const char* name);
    ~cMADIOptionCardStatus() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // On the tick scan as the card needs, with nothing to do there.
    void ActionTick() override {}
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void SetRecallFilter(bool filter) { mRecallFilter = filter; }
    bool HasChangedSinceStore() const { return mChanged; }

    template <class tObject>
    friend bool TakeCardSceneMethod(tObject&, cJVNetMessage&, bool, bool&, bool&);

private:
    struct sStored
    {
        sUnalignedValue<SLONG> mSyncSource;
        UBYTE mRedundant;
        sUnalignedValue<SLONG> mAuxBNCMode;
        UBYTE mInputRouting;
        sUnalignedValue<sMADIRxConfig> mRxConfig[2];
    };

    void PushAllToDriver();
    void HandleParameter(cJVNetMessage& message);
    void AppendStatus(cJVNetMessage& message) const;
    void AppendRxConfig(cJVNetMessage& message) const;
    void ReadRxConfig(const cJVNetMessage& message, int offset);
    void AnswerStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    void InformAll();

    cJVNetMessage mOutgoing;
    cGuardedStorageBlock<sStored> mStored;
    cMADIOptionCardDriver* mDriver;
    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
};

// Slot cards that only mark that they are fitted: no transaction, no status object.
class cDanteOptionCardDriver : public cOptionCardDriverBase
{
public:
    using cOptionCardDriverBase::cOptionCardDriverBase;
};

class cEthersoundOptionCardDriver : public cOptionCardDriverBase
{
public:
    using cOptionCardDriverBase::cOptionCardDriverBase;
};

class cWavesOptionCardDriver : public cOptionCardDriverBase
{
public:
    using cOptionCardDriverBase::cOptionCardDriverBase;
};
