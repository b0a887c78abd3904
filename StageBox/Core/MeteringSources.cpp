/*
 * Converts the driver's linear levels to 1/256 dB and sends them out as frames. After storing a
 * bank, the driver calls the matching Post method, which has PostFrame walk a constant layout.
 * Each frame is addressed to this object itself, so EntrypointMessage decides on arrival, by the
 * forwarding switch, whether it is passed on. The monitor bank also yields an RTA record, which
 * goes to a separate handle and skips that switch. One frame message and one RTA message are
 * reused for every post.
 */
#include "StageBox/Core/MeteringSources.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"
#include "StageBox/Core/MeteringDriver.h"
#include "StageBox/Core/RTAMeterDataRaw.h"

namespace
{
constexpr ULONG kLargest21 = 0x1FFFFF;
constexpr ULONG kLargest23 = 0x7FFFFF;

using D = cMeteringDriver;

// The first test bounds the last value read: input frame 2 ends at 480 + 96 x 3 + 96 = 864. The
// second counts two bytes per level, 1008 for the mix frame.
constexpr bool FitsTheTable(const cMeteringSources::sFrameLayout& layout)
{
    return layout.mFirst + layout.mPositionStride * (layout.mPositions - 1) + layout.mRecords <=
               D::kNumberOfValues &&
           2 * layout.mRecords * layout.mPositions <= cMeteringSources::kLargestFrame;
}

// Monitor bank: block b, value k is table index 2200 + 8 x b + k.
constexpr UWORD MonitorValue(int block, int value)
{
    return UWORD(D::kMonitorValues + 8 * block + value);
}
} // namespace

namespace
{
using tLayout = cMeteringSources::sFrameLayout;
// In the last field, bit p marks position p as a 23-bit level: 0x000C in input frame 2 means
// positions 2 and 3.
constexpr tLayout kInputFrame1 = {cMeteringSources::INPUT_FRAME_1, 96, 5, D::kInputValues, 96, 0x0000};
constexpr tLayout kInputFrame2 = {cMeteringSources::INPUT_FRAME_2, 96, 4, 96 * 5, 96, 0x000C};
constexpr tLayout kMixFrame = {cMeteringSources::MIX_FRAME, 56, 9, D::kMixValues, 56, 0x0100};
constexpr tLayout kDynamicsFrame1 = {cMeteringSources::DYNAMICS_FRAME_1, 32, 10, D::kDynamicsValues, 32, 0x00F0};
constexpr tLayout kDynamicsFrame2 = {cMeteringSources::DYNAMICS_FRAME_2, 32, 8, D::kDynamicsValues + 32 * 10, 32,
                                     0x003C};
// Monitor blocks 17 to 24 go into this frame; blocks 0 to 16 feed the RTA record.
constexpr tLayout kMonitorFrame = {cMeteringSources::MONITOR_FRAME, 8, 8, MonitorValue(17, 0), 8, 0x0001};
constexpr tLayout kFXChannelFrame = {cMeteringSources::FX_CHANNEL_FRAME, 16, 7, D::kFXChannelValues, 16, 0x0060};
constexpr tLayout kFXUnitFrame = {cMeteringSources::FX_UNIT_FRAME, 256, 1, D::kFXUnitValues, 0, 0x0000};
static_assert(FitsTheTable(kInputFrame1) && FitsTheTable(kInputFrame2) && FitsTheTable(kMixFrame) &&
                  FitsTheTable(kDynamicsFrame1) && FitsTheTable(kDynamicsFrame2) && FitsTheTable(kMonitorFrame) &&
                  FitsTheTable(kFXChannelFrame) && FitsTheTable(kFXUnitFrame),
              "every frame reads inside the value table and fits the frame message");
} // namespace

cMeteringSources::cMeteringSources(const char* name, cMeteringDriver* driver, UWORD rtaMeterDataProcessor)
    : cNetObject(name, kNumberOfParameters), mDriver(driver), mFrame(kLargestFrame),
      mRTA(sRTAMeterDataRaw::GetSizeofData())
{
    mFrame.mConnectionId = 0;
    mFrame.mDestination = GetHandle();
    mFrame.mSource = GetHandle();
    mRTA.mConnectionId = 0;
    mRTA.mDestination = rtaMeterDataProcessor;
    mRTA.mSource = GetHandle();
    mRTA.mMethod = kRTAMethod;
}

cMeteringSources::~cMeteringSources()
{
    Unregister();
}

void cMeteringSources::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == FORWARDING_SWITCH)
    {
        // A message without the byte leaves the switch as it was.
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mForwarding = message.GetDataBufferUBYTE(0) != 0;
        }
        return;
    }
    if (method >= INPUT_FRAME_1 && method <= FX_UNIT_FRAME && method != NO_FRAME)
    {
        // While forwarding is off a frame is dropped here, not handed to the base class.
        if (mForwarding)
        {
            InformOtherObjects(message);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

SWORD cMeteringSources::Convert21(ULONG value)
{
    // GetEntry has no bounds check, so this test keeps the index at 16383 or below. An oversized
    // level reads as 0, full scale, and so does every level while no table is set.
    if (value > kLargest21 || gMeterTodBLookup == nullptr)
    {
        return 0;
    }
    return gMeterTodBLookup->GetEntry(int(value / 128));
}

SWORD cMeteringSources::Convert23(ULONG value)
{
    if (value > kLargest23 || gMeterTodBLookup == nullptr)
    {
        return 0;
    }
    // Dividing by 512 maps 23 bits onto the same 16384 entries: 0x100000 gives index 2048 here but
    // 8192 in Convert21.
    return gMeterTodBLookup->GetEntry(int(value / 512));
}

void cMeteringSources::PostFrame(const sFrameLayout& layout)
{
    const auto& values = mDriver->GetValues();
    mFrame.SetLength(UWORD(2 * layout.mRecords * layout.mPositions));
    mFrame.mMethod = layout.mMethod;
    int at = 0;
    for (UWORD record = 0; record < layout.mRecords; ++record)
    {
        for (UWORD position = 0; position < layout.mPositions; ++position)
        {
            // Levels lie position by position in the table but go out record by record: mix record
            // 1, position 8 is value 864 + 56 x 8 + 1 = 1313, wide by rule 0x0100, at byte 2 x (9
            // + 8) = 34.
            const ULONG value = values[layout.mFirst + layout.mPositionStride * position + record];
            const bool wide = (layout.mWideRule >> position & 1) != 0;
            mFrame.SetDataBufferSWORD(wide ? Convert23(value) : Convert21(value), at);
            at += 2;
        }
    }
    // Meters go ahead of other traffic.
    gRegistryRouter->PrependLocalMessage(mFrame);
}

void cMeteringSources::PostInputProcessingMeters()
{
    PostFrame(kInputFrame1);
    PostFrame(kInputFrame2);
}

void cMeteringSources::PostMixProcessingMeters()
{
    PostFrame(kMixFrame);
}

void cMeteringSources::PostDynamicsProcessingMeters()
{
    PostFrame(kDynamicsFrame1);
    PostFrame(kDynamicsFrame2);
}

void cMeteringSources::PostMonitorProcessingMeters()
{
    PostFrame(kMonitorFrame);
    PostRTARecord();
}

void cMeteringSources::PostFXChannelProcessingMeters()
{
    PostFrame(kFXChannelFrame);
}

void cMeteringSources::PostFXUnitProcessingMeters()
{
    PostFrame(kFXUnitFrame);
}

void cMeteringSources::PostRTARecord()
{
    const auto& values = mDriver->GetValues();
    sRTAMeterDataRaw record;
    for (int level = 0; level < sRTAMeterDataRaw::kNumberOfLevels; ++level)
    {
        record.mLevels[level] = Convert21(values[MonitorValue(0, level)]);
    }
    for (int k = 0; k < 4; ++k)
    {
        // Bands 0 to 7 alternate between blocks 1 and 2: band 5 is value 2 of block 2.
        record.mBands[2 * k] = Convert21(values[MonitorValue(1, k)]);
        record.mBands[2 * k + 1] = Convert21(values[MonitorValue(2, k)]);
        // The last group stops at band 60.
        const int lastBlock = k == 3 ? 10 : 13;
        for (int j = 0; j <= lastBlock; ++j)
        {
            // Bands 8 to 60 run across the blocks, not along them: k = 1, j = 2 is band 24, from
            // block 5, value 1, table index 2241.
            record.mBands[8 + 14 * k + j] = Convert21(values[MonitorValue(3 + j, k)]);
        }
    }
    UWORD position = 0;
    record.PackMessage(mRTA, position);
    gRegistryRouter->PrependLocalMessage(mRTA);
}
