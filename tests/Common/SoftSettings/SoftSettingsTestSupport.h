#pragma once

// Shared by the soft-setting tests: a fixture that records traces, and the
// message and slot forms of a setting as plain byte vectors.
#include "Common/SoftSettings/SoftSetting.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <cstring>
#include <typeindex>
#include <vector>

using tBytes = std::vector<UBYTE>;

// The class of a setting behind a pointer.
inline std::type_index TypeOf(const cSoftSetting& setting)
{
    return typeid(setting);
}

inline tBytes MessageBytes(const cSoftSetting& setting)
{
    cJVNetMessage message;
    EXPECT_TRUE(setting.SetLengthAndPackMessage(message));
    return tBytes(message.GetDataBuffer(), message.GetDataBuffer() + message.GetLength());
}

inline cJVNetMessage MessageOf(const tBytes& bytes)
{
    cJVNetMessage message;
    message.SetLength(UWORD(bytes.size()));
    if (!bytes.empty())
    {
        memcpy(message.GetDataBuffer(), bytes.data(), bytes.size());
    }
    return message;
}

// The slot after writing, up to and including its last non-zero byte.
inline tBytes ImageBytes(const cSoftSetting& setting, UBYTE fill = 0xEE)
{
    UBYTE slot[cSoftSetting::kSlotSize];
    memset(slot, fill, sizeof(slot));
    UWORD offset = 0;
    EXPECT_TRUE(setting.WriteToBBSRAM(slot, offset, sizeof(slot)));
    EXPECT_EQ(offset, setting.GetSizeofImage());
    for (size_t i = offset; i < sizeof(slot); ++i)
    {
        EXPECT_EQ(slot[i], 0) << "slot byte " << i << " is not cleared";
    }
    return tBytes(slot, slot + offset);
}

inline tBytes SlotOf(const tBytes& image)
{
    tBytes slot(cSoftSetting::kSlotSize, 0);
    std::copy(image.begin(), image.end(), slot.begin());
    return slot;
}

class cSoftSettingTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    cRecordingEventLogger mTraces;
};
