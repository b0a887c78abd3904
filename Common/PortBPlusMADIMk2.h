#pragma once

// The port-B MADI Mk2 card: eight MADI links in four pairs, a pair able to
// run redundant. The driver keeps the sync source, redundancy, receive
// configurations and the routing of four 32-channel input blocks and eight
// output links, refuses routings the redundancy rules forbid, builds the
// router's 896-entry channel map and writes its changed entries through the
// router driver. "Port B MADI Mk2 Status - Port %d" keeps the configuration
// in non-volatile storage and exchanges it on JVNet.
//
// Setters run on the syscall thread, the cycle under the USB manager's lock;
// the driver's own lock guards the configuration and the map and is never
// held while the router driver is called.
#include "Common/FPGARouterUSBDriver.h"
#include "Common/MADIOptionCard.h"
#include "Common/OptionCardDriverBase.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class cPortBPlusMADIMk2Status;

struct sMADIMk2ChannelMapEntry
{
    UBYTE mSourceDevice = 0;
    UWORD mSourceChannel = 0;
    UBYTE mDestinationDevice = 0;
    UWORD mDestinationChannel = 0;
    bool mOff = false;
    bool mInUse = false;
    bool mDirty = true;
};

class cPortBPlusMADIMk2Driver : public cOptionCardDriverBase
{
public:
    static constexpr const char* kStatusNameFormat = "Port B MADI Mk2 Status - Port %d";
    static constexpr UBYTE kUSBAddress = 21;
    static constexpr UBYTE kLinks = 8;
    static constexpr UBYTE kPairs = 4;
    static constexpr UBYTE kInputBlocks = 4;
    static constexpr UBYTE kOutputBlocks = 4;
    static constexpr UBYTE kChannelsPerBlock = 32;
    static constexpr UWORD kChannelMapSize = 896;
    static constexpr UBYTE kEngineDevice = 12;
    static constexpr UWORD kRouterBaseAddress = 7168;
    static constexpr UBYTE kLinkStatusBlockLength = 24;

    cPortBPlusMADIMk2Driver(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice, UBYTE portIndex,
                            const char* statusName);
    ~cPortBPlusMADIMk2Driver() override;

    bool USBSetup() override;
    void USBReturn() override;
    void CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index) override;
    cNetObject* GetNetObject() override;
    void SetRecallFilter(bool filter) override;

    // Each answers false (traced) for a value it refuses, which changes nothing.
    bool SetSyncSourceLinkNumber(UBYTE link);
    bool SetEnableRedundant(UBYTE pair, bool on);
    bool UpdateConfigByte(UBYTE pair);
    bool SetMADIRxConfig(UBYTE link, const sMADIRxConfig& config);
    bool SetInputRouting(const UBYTE* sources, bool apply);
    bool SetOutputRouting(const UBYTE* blocks, bool apply);
    void SetupChannelMap();
    void SetControlReg(UBYTE);
    sMADIStatus GetMADIStatus(UBYTE link);

    UBYTE GetSyncSourceLinkNumber() const;
    bool GetEnableRedundant(UBYTE pair) const;
    UBYTE GetConfigByte(UBYTE pair) const;
    UBYTE GetRouterByte(UBYTE pair) const;
    // A link's receive configuration as the last cycle packed it for the card.
    UBYTE GetReceiveConfigByte(UBYTE link) const;
    UBYTE GetProgrammingDevice() const { return mProgrammingDevice; }
    UBYTE GetPortIndex() const { return mPortIndex; }
    bool GetInputPairUsed(UBYTE pair) const;
    sMADIRxConfig GetMADIRxConfig(UBYTE link) const;
    std::array<UBYTE, kInputBlocks> GetInputRouting() const;
    std::array<UBYTE, kLinks> GetOutputRouting() const;
    sMADIMk2ChannelMapEntry GetChannelMapEntry(UWORD index) const;
    bool IsConfigUpdatePending() const { return mConfigUpdatePending.load(); }
    cFPGARouterUSBDriver& GetRouter() { return mRouter; }

private:
    void RecomputeConfigByte(UBYTE pair);
    void SetupChannelMapLocked();
    void WriteMapEntry(UWORD index, UBYTE sourceDevice, UWORD sourceChannel, UBYTE destinationDevice,
                       UWORD destinationChannel);
    bool CheckOutputLink(const UBYTE* blocks, UBYTE link) const;
    bool WriteDirtyEntries();

    std::atomic<bool> mConfigUpdatePending{true};
    bool mRouterSequenceUpdatePending = false;
    bool mChannelMapDirty = false;
    std::atomic<bool> mControlRegSet{false};
    bool mReceiveRateChanged = false;
    std::array<bool, kPairs> mInputPairUsed{{true, true, true, true}};
    std::unique_ptr<cPortBPlusMADIMk2Status> mStatus;
    cFPGARouterUSBDriver mRouter;
    UBYTE mProgrammingDevice;
    UBYTE mPortIndex;
    UBYTE mSyncSourceLink = 0;
    std::array<bool, kPairs> mRedundant{{false, false, false, false}};
    std::array<UBYTE, kPairs> mConfigBytes{{0x00, 0x60, 0x60, 0x00}};
    std::array<sMADIStatus, kLinks> mLinkStatus{};
    std::array<UBYTE, kPairs> mRouterBytes{{0, 0, 0, 0}};
    std::array<sMADIRxConfig, kLinks> mRxConfig{};
    std::array<UBYTE, kLinks> mReceiveConfigBytes{};
    std::array<UBYTE, kInputBlocks> mInputRouting{{0, 0, 2, 2}};
    std::array<UBYTE, kLinks> mOutputRouting{{0, 0, 0, 0, 0, 0, 0, 0}};
    std::array<sMADIMk2ChannelMapEntry, kChannelMapSize> mChannelMap{};
    std::string mStatusName;
    mutable std::recursive_mutex mLock;
};

class cPortBPlusMADIMk2Status : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD SENTINEL_BEGINNING = 0x5678;
    static constexpr UWORD SENTINEL_END = 0x8765;
    static constexpr UBYTE MADI_MK2_STATUS_VERSION1 = 1;
    static constexpr UWORD kStatusLength = 58;
    static constexpr UWORD kConfigMessageLength = 56;
    enum eParameter : UWORD
    {
        PARAM_NONE = PARAMETER_BASE + 0,
        PARAM_SYNC_SOURCE = PARAMETER_BASE + 1,
        PARAM_CONFIG = PARAMETER_BASE + 2,
    };

    cPortBPlusMADIMk2Status(cNonVolatileStorageManager& storage, const char* name, cPortBPlusMADIMk2Driver* driver);
    ~cPortBPlusMADIMk2Status() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // On the tick scan as the card needs, with nothing to do there.
    void ActionTick() override {}
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetRecallFilter(bool filter) { mRecallFilter = filter; }
    static constexpr UWORD ConfigMessageLength() { return kConfigMessageLength; }
    void GetStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    void PackConfigMessage(cJVNetMessage& message) const;
    // Stores and applies the configuration from data; false (traced) when it is too short.
    bool UnPackConfigMessage(const cJVNetMessage& message, UWORD offset);
    void SetTrackingChanges(const cJVNetMessage& message);
    void UpdateCurrentStore(const cJVNetMessage& request);

    UBYTE GetStoredSyncSource() const { return mStored.Get<0>(); }
    bool GetStoredRedundant(UBYTE pair) const { return mStored.Get<1>()[pair & 3] != 0; }
    std::array<UBYTE, 4> GetStoredInputRouting() const { return mStored.Get<3>(); }
    std::array<UBYTE, 8> GetStoredOutputRouting() const { return mStored.Get<4>(); }
    sMADIRxConfig GetStoredRxConfig(UBYTE link) const { return mStored.Get<2>().mLinks[link & 7].Read(); }
    bool HasChangedSinceTracking() const { return mChanged; }

private:
    struct sStoredRxConfigs
    {
        sUnalignedValue<sMADIRxConfig> mLinks[8];
    };

    void WriteDefaults();
    void ApplyStored();
    bool StoreSyncSource(UBYTE link);
    // The configuration from data byte offset on, in the order of a status message.
    void TakeConfiguration(const cJVNetMessage& message, UWORD offset);
    void AppendStatus(cJVNetMessage& message) const;
    void AppendConfiguration(cJVNetMessage& message) const;
    void InformConfiguration();

    cPortBPlusMADIMk2Driver* mDriver;
    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
    cGuardedStorageBlock<UBYTE, std::array<UBYTE, 4>, sStoredRxConfigs, std::array<UBYTE, 4>, std::array<UBYTE, 8>>
        mStored;
};
