#pragma once

// What the wireless-receiver side knows of one receiver: its identity, its
// family and the last value of every property it reads from it. Values that
// stand for "no reading yet" are the ones the engine's device slots show
// before a reading arrives. A plain value, copied whole when handed on; the
// receiver side keeps it under its network stack's lock, a copy needs none.
#include "JVNet/Core/Types.h"

#include <array>
#include <string>

enum DevCategory_t : SLONG
{
    DEV_CATEGORY_NONE = 0,
    DEV_CATEGORY_AXT = 1,
    DEV_CATEGORY_PSM1000 = 2,
    DEV_CATEGORY_ULXD = 3,
    DEV_CATEGORY_QLXD = 4,
    DEV_CATEGORY_AD = 5,
};

struct sShureDeviceSimpleDataModel
{
    static constexpr int kChannels = 4;
    static constexpr int kAntennas = 4;
    static constexpr UBYTE kNoBatteryValue = 255;
    static constexpr UWORD kNoBatteryMinutes = 65535;
    static constexpr UBYTE kNoPowerSource = 255;
    static constexpr ULONG kNoFrequency = 0xFFFFFFFFu;
    static constexpr SBYTE kNoGain = -18;
    static constexpr SWORD kNoRFLevel = -120;
    static constexpr SLONG kNoAudioLevel = -90;

    template <typename tValue>
    using tPerChannel = std::array<tValue, kChannels>;

    // Copies both identifiers and the category, then resets everything else.
    void Initialise(const unsigned char* cid, const unsigned char* dcid, DevCategory_t category);
    // What describes the device itself; survives a lost connection. Also resets the transient data.
    void ResetAssociatedData();
    // Live readings, back to "no reading" when a session ends.
    void ResetTransientData();
    void DiagnoseData() const {}

    std::array<UBYTE, 16> mCid{};
    std::array<UBYTE, 16> mDcid{};
    DevCategory_t mCategory = DEV_CATEGORY_NONE;
    std::string mModelName;
    std::string mDeviceName;
    UBYTE mChannelCount = 0;
    UBYTE mQuadversityMode = 0;
    tPerChannel<std::string> mChannelName;
    tPerChannel<std::string> mGroupChannel;
    tPerChannel<SBYTE> mGain{};
    tPerChannel<UBYTE> mMute{};
    tPerChannel<ULONG> mFrequency{};
    tPerChannel<std::array<SWORD, kAntennas>> mAntennaLevel{};
    tPerChannel<SLONG> mRMSLevel{};
    tPerChannel<SLONG> mPeakLevel{};
    tPerChannel<UBYTE> mBatteryBars{};
    tPerChannel<UBYTE> mBatteryType{};
    tPerChannel<UWORD> mBatteryMins{};
    tPerChannel<UBYTE> mPowerSource{};
    tPerChannel<UBYTE> mActiveAntennas{};
};
