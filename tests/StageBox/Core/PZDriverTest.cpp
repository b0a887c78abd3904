// The expansion port's driver on a stand-in board: the link's headers, its
// status polls and protocol changes byte for byte, the link status by speed,
// and the 256 socket objects with their range checks and output modes.
#include "Common/AnalogueInput.h"
#include "Common/DigitalInput.h"
#include "Common/DigitalOutput.h"
#include "Common/KessrinStatusManager.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "StageBox/Core/PZDriver.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace
{
using cDM = cKessrinDeviceManager;
// The six bytes all differ, so a swapped or reordered byte shows up in the header requests.
constexpr ULONGLONG kSourceMAC = 0x112233445566ull;

bool IsRegistered(const char* name)
{
    return gRegistryRouter->GetHandle(name) != kNoHandle;
}

// Holds one driver at a time over a fake board. A test calls Build itself, so it can choose the
// USB manager and the hardware byte before the driver's constructor runs.
class cPZDriverTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // The recording logger goes in before any driver is built, so that messages logged during
        // construction can be counted too.
        cEventLoggerInterface::SetInstance(&mLog);
        ASSERT_TRUE(mFolder.isValid());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
    }
    void TearDown() override
    {
        // The driver goes first because it was given a reference to the storage. The logger is
        // then switched back to the base fixture's one, since mLog dies with this fixture and must
        // not stay installed.
        mDriver.reset();
        mStorage.reset();
        cEventLoggerInterface::SetInstance(&mErrors);
        cRegistryWithBuilderFixture::TearDown();
    }
    void Build(cUSBManager* usb, UBYTE hardware = 0x30)
    {
        // The hardware byte has to be waiting before the constructor runs, because the driver
        // picks its default output mode while it is being built. ClearWritten then drops whatever
        // construction sent, so tests see only later requests.
        mBoard.QueueReply({hardware});
        mDriver = std::make_unique<cPZDriver>(usb, cPZDriver::kName, nullptr, *mStorage, nullptr, kSourceMAC,
                                              cPZDriver::kBusDevice, cPZDriver::kAnalogueInputFormat,
                                              cPZDriver::kDigitalInputFormat, cPZDriver::kDigitalOutputFormat);
        mBoard.ClearWritten();
    }
    // One transaction as the start cycle runs it; the reply (if any) is queued first.
    bool Transact(const tBytes& reply = {})
    {
        mBoard.QueueReply(reply);
        const bool wrote = mDriver->USBSetup();
        // USBReturn is run only when USBSetup sent something. If it returns false, a reply queued
        // here stays unread and would be taken by a later transaction.
        if (wrote)
        {
            mDriver->USBReturn();
        }
        return wrote;
    }
    tBytes LastRequest() const
    {
        // With nothing written this gives an empty request, so a comparison fails cleanly instead
        // of calling back() on an empty vector.
        const std::vector<tBytes> requests = mBoard.Requests();
        return requests.empty() ? tBytes() : requests.back();
    }
    void WriteHeaders()
    {
        for (int header = 0; header < 3; ++header)
        {
            // Start-up takes exactly three transactions, none of which needs a reply. A fatal
            // assertion in a helper leaves only the helper, so the calling test carries on after a
            // failure here.
            ASSERT_TRUE(Transact());
        }
        ASSERT_EQ(mDriver->GetSetupMode(), cPZDriverBase::SETUP_NORMAL);
    }
    // From normal operation into a status poll; with no link the device manager has no traffic, so the
    // poll's first request (the PHY read) goes at once.
    void StartStatusPoll()
    {
        // The trigger itself is not the request: the following Transact sends it and moves the
        // driver on to section 1, where it waits for a ready reply.
        mDriver->TriggerGetLocalStatus();
        mBoard.ClearWritten();
        ASSERT_TRUE(Transact());
        ASSERT_EQ(mDriver->GetSetupMode(), cPZDriverBase::SETUP_STATUS_POLL);
        ASSERT_EQ(mDriver->GetStatusSection(), 1);
    }

    QTemporaryDir mFolder;
    cRecordingEventLogger mLog;
    cFakeDeviceStream mBoard;
    // Uses mBoard.File() in its initialiser, so mBoard must stay declared above it.
    cUSBManager mUSB{"/dev/jv_mix_rack", "Version 1.2", mBoard.File()};
    // Built without a stream, so a driver on it never reaches mBoard and its hardware identifier
    // reads 0. Tests that only need the driver's own logic use this one.
    cUSBManager mNoDevice{"/dev/jv_mix_rack", "Version 1.2"};
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cPZDriver> mDriver;
};

// In these requests the second byte is the whole length and the seventh is that length less 10:
// here 0x11 is 17 bytes and 0x07 is 7. The replies queued for them are as long as the seventh byte
// says, hence the seven bytes of kReady.
const tBytes kLinkStatusRead = {0x00, 0x11, 0x02, 0x00, 0x00, 0x00, 0x07, 0x1B, 0x1C, 0x00, 0x02, 0x02, 0x00, 0x08,
                                0x00, 0x00, 0x00};
// The fifth byte carries the answer: 0x08 set means ready, and clear means ask again. The other
// bytes are filler.
const tBytes kReady = {0, 0, 0, 0, 0x08, 0, 0};
const tBytes kNotReady = {0, 0, 0, 0, 0x00, 0, 0};

TEST_F(cPZDriverTest, TheLinkStartsByWritingItsEthernetHeaders)
{
    Build(&mUSB);
    WriteHeaders();
    // The addresses in the first two requests are sent in groups of four bytes, each reversed. FF
    // FF FF FF, 22 11 FF FF, 66 55 44 33 reads back as the broadcast address FF FF FF FF FF FF
    // followed by the source MAC 11 22 33 44 55 66.
    const std::vector<tBytes> expected = {
        {0x00, 0x1E, 0x02, 0x00, 0x00, 0x00, 0x14, 0x1B, 0x1D, 0x00, 0x03, 0x0F, 0x00, 0x13, 0xFF, 0xFF,
         0xFF, 0xFF, 0x22, 0x11, 0xFF, 0xFF, 0x66, 0x55, 0x44, 0x33, 0x00, 0x00, 0xDD, 0x00},
        {0x00, 0x20, 0x02, 0x00, 0x00, 0x00, 0x16, 0x1B, 0x1D, 0x00, 0x03, 0x11, 0x08, 0x03, 0xFF, 0xFF,
         0xFF, 0xFF, 0x22, 0x11, 0xFF, 0xFF, 0x66, 0x55, 0x44, 0x33, 0x00, 0x00, 0xEE, 0x04, 0x00, 0x00},
        {0x00, 0x0E, 0x02, 0x00, 0x00, 0x00, 0x04, 0x1B, 0x1D, 0x00, 0x01, 0x00, 0x19, 0x02},
    };
    EXPECT_EQ(mBoard.Requests(), expected);
    EXPECT_EQ(mDriver->GetSendAddress(), 0x1700);
    EXPECT_EQ(mDriver->GetReceiveAddress(), 0x1800);
    // A rewrite asked for in normal operation starts the header sequence over from its first
    // request, so section 1 and expected[0] come back.
    mDriver->RequestHeaderRewrite();
    mBoard.ClearWritten();
    ASSERT_TRUE(Transact());
    EXPECT_EQ(mDriver->GetSetupMode(), cPZDriverBase::SETUP_ETHERNET_HEADERS);
    EXPECT_EQ(mDriver->GetHeadersSection(), 1);
    EXPECT_EQ(LastRequest(), expected[0]);
}

TEST_F(cPZDriverTest, AStatusPollFindsTheLinkSpeedAndChangesTheProtocol)
{
    struct sCase
    {
        const char* mWhat;
        // The top two bits give the speed and 0x08 says the link is up. 0x48 is speed 1 with link
        // (100 Mb/s), and 0x88 is speed 2 with link (1000 Mb/s).
        UBYTE mPHYHigh;
        UBYTE mProtocolCode;
        UWORD mSendAddress;
        UWORD mReceiveAddress;
        bool mGigabitStart;
        eSnakeProtocol mProtocol;
    };
    const sCase cases[] = {
        {"100 Mb/s", 0x48, 6, 0x1700, 0x1800, false, SNAKE_PROTOCOL_QUARVEL},
        {"1000 Mb/s", 0x88, 3, 0x0900, 0x0A00, true, SNAKE_PROTOCOL_GIGABIT_KESSRIN},
    };
    for (const sCase& test : cases)
    {
        Build(&mUSB);
        WriteHeaders();
        StartStatusPoll();
        EXPECT_EQ(LastRequest(), tBytes({0x00, 0x10, 0x02, 0x00, 0x00, 0x00, 0x06, 0x1B, 0x1D, 0x00, 0x03, 0x05,
                                         0x00, 0x04, 0x40, 0x11}))
            << test.mWhat;
        ASSERT_TRUE(Transact(kReady));
        EXPECT_EQ(LastRequest(), kLinkStatusRead) << test.mWhat;
        // The PHY byte is the sixth of this reply. The link counts as up as soon as it is read,
        // but the protocol changes only after the poll has sent its remaining requests and seen
        // ready once more.
        ASSERT_TRUE(Transact({0, 0, 0, 0, 0x00, test.mPHYHigh}));
        EXPECT_EQ(LastRequest(), tBytes({0x00, 0x10, 0x02, 0x00, 0x00, 0x00, 0x06, 0x1B, 0x1C, 0x00, 0x02, 0x01,
                                         0x04, 0x04, 0x00, 0x00}))
            << test.mWhat;
        EXPECT_TRUE(mDriver->IsAnyLinkUp(0)) << test.mWhat;
        ASSERT_TRUE(Transact());
        EXPECT_EQ(LastRequest(), tBytes({0x00, 0x0E, 0x02, 0x00, 0x00, 0x00, 0x04, 0x1B, 0x1D, 0x00, 0x01, 0x06,
                                         0x04, 0x01}))
            << test.mWhat;
        ASSERT_TRUE(Transact(kReady));
        EXPECT_EQ(mDriver->GetSetupMode(), cPZDriverBase::SETUP_PROTOCOL_CHANGE) << test.mWhat;
        ASSERT_TRUE(Transact());
        EXPECT_EQ(LastRequest(), tBytes({0x00, 0x0E, 0x02, 0x00, 0x00, 0x00, 0x04, 0x1B, 0x1D, 0x00, 0x01, 0x00,
                                         0x19, test.mProtocolCode}))
            << test.mWhat;
        // The 100 Mb/s addresses equal those set at start-up, so only the gigabit case shows the
        // addresses moving.
        EXPECT_EQ(mDriver->GetSendAddress(), test.mSendAddress) << test.mWhat;
        EXPECT_EQ(mDriver->GetReceiveAddress(), test.mReceiveAddress) << test.mWhat;
        EXPECT_FALSE(mDriver->GetProtocolChangePending()) << test.mWhat;
        // Gigabit needs one more request after the protocol code, so the driver is back in normal
        // mode one transaction later than at 100 Mb/s.
        if (test.mGigabitStart)
        {
            ASSERT_TRUE(Transact());
            EXPECT_EQ(LastRequest(), tBytes({0x00, 0x0E, 0x02, 0x00, 0x00, 0x00, 0x04, 0x1B, 0x1D, 0x00, 0x01, 0x02,
                                             0x02, 0x01}));
        }
        EXPECT_EQ(mDriver->GetSetupMode(), cPZDriverBase::SETUP_NORMAL) << test.mWhat;
        EXPECT_EQ(mDriver->GetProtocol(), test.mProtocol) << test.mWhat;
        EXPECT_EQ(mDriver->IsGigaRUVLinkUp(0), test.mGigabitStart) << test.mWhat;
        EXPECT_EQ(mDriver->IsFastLinkUp(0), !test.mGigabitStart) << test.mWhat;
        // Every queued byte was consumed, including the hardware byte from Build, so no reply was
        // left to shift the following ones.
        EXPECT_EQ(mBoard.UnreadReplyBytes(), 0u) << test.mWhat;
        mDriver.reset();
    }
}

TEST_F(cPZDriverTest, TheLinkStatusByteDecidesLinkAndProtocol)
{
    struct sCase
    {
        const char* mWhat;
        // The old link state matters as much as the byte: 0x48 asks for a protocol change when the
        // link was down, but does nothing when it was already up.
        bool mWasUp;
        UBYTE mPHYHigh;
        bool mUp;
        eSnakeProtocol mProtocol;
        bool mPending;
    };
    const sCase cases[] = {
        {"100 Mb/s comes up", false, 0x48, true, SNAKE_PROTOCOL_QUARVEL, true},
        {"1000 Mb/s comes up", false, 0x88, true, SNAKE_PROTOCOL_GIGABIT_KESSRIN, true},
        {"10 Mb/s is ignored", false, 0x08, false, SNAKE_PROTOCOL_UNKNOWN, false},
        {"10 Mb/s takes an up link down", true, 0x08, false, SNAKE_PROTOCOL_UNKNOWN, false},
        {"the link goes", true, 0x00, false, SNAKE_PROTOCOL_QUARVEL, true},
        {"no link stays no link", false, 0x00, false, SNAKE_PROTOCOL_UNKNOWN, false},
        {"an up link at the same speed", true, 0x48, true, SNAKE_PROTOCOL_UNKNOWN, false},
        {"speed 3 changes nothing", false, 0xC8, false, SNAKE_PROTOCOL_UNKNOWN, false},
    };
    Build(&mNoDevice);
    for (const sCase& test : cases)
    {
        // Without this reset, the assignment in Build would construct the new driver before
        // destroying the old one, and two drivers would use the same socket names at once.
        mDriver.reset();
        Build(&mNoDevice);
        mDriver->SetLinkUp(0, test.mWasUp);
        mLog.Clear();
        mDriver->TakeLinkStatus(test.mPHYHigh);
        EXPECT_EQ(mDriver->IsAnyLinkUp(0), test.mUp) << test.mWhat;
        EXPECT_EQ(mDriver->GetProtocol(), test.mProtocol) << test.mWhat;
        EXPECT_EQ(mDriver->GetProtocolChangePending(), test.mPending) << test.mWhat;
        // The message is expected only for speed 0 with the link bit set: 0x08 gives one, while
        // 0x00 is simply no link and gives none.
        EXPECT_EQ(mLog.Count("Ignoring 10Mbps Link"), (test.mPHYHigh >> 6) == 0 && (test.mPHYHigh & 0x08) ? 1u : 0u)
            << test.mWhat;
    }
}

TEST_F(cPZDriverTest, AProtocolRequestForTheCurrentProtocolChangesNothing)
{
    Build(&mNoDevice);
    EXPECT_TRUE(mDriver->RequestSnakeProtocolChange(SNAKE_PROTOCOL_QUARVEL));
    // The protocol already matches here, but the change has not been sent yet, so the answer is
    // still true. Below, SetProtocol makes it current with nothing pending, and the same request
    // returns false.
    EXPECT_TRUE(mDriver->RequestSnakeProtocolChange(SNAKE_PROTOCOL_QUARVEL)) << "still pending";
    mDriver.reset();
    Build(&mNoDevice);
    mDriver->SetProtocol(SNAKE_PROTOCOL_QUARVEL);
    EXPECT_FALSE(mDriver->RequestSnakeProtocolChange(SNAKE_PROTOCOL_QUARVEL));
    EXPECT_FALSE(mDriver->GetProtocolChangePending());
}

TEST_F(cPZDriverTest, AStatusNeverReadyIsAskedOncePerKickAndThenGivenUp)
{
    Build(&mUSB);
    WriteHeaders();
    StartStatusPoll();
    for (UBYTE retry = 0; retry < cPZDriverBase::kStatusRetries; ++retry)
    {
        ASSERT_TRUE(Transact(kNotReady)) << int(retry);
        // Within the same cycle the driver waits for its next kick.
        EXPECT_FALSE(mDriver->USBSetup());
        mDriver->Kick();
    }
    // The loop used up the permitted retries, so this is not-ready reply number kStatusRetries +
    // 1, the one that ends the poll and logs the error.
    ASSERT_TRUE(Transact(kNotReady));
    EXPECT_EQ(mDriver->GetSetupMode(), cPZDriverBase::SETUP_NORMAL);
    EXPECT_EQ(mDriver->GetStatusSection(), 0);
    EXPECT_EQ(mLog.CountErrors("PZ link status not ready, poll given up in section 1"), 1);
    // A short status reply counts as not ready, not as a change of link.
    StartStatusPoll();
    // Two bytes do not reach the fifth, where the ready bit sits, so the poll stays in section 1.
    ASSERT_TRUE(Transact({0, 0}));
    EXPECT_EQ(mDriver->GetStatusSection(), 1);
    EXPECT_FALSE(mDriver->IsAnyLinkUp(0));
}

// ---------------------------------------------------------------- sockets

TEST_F(cPZDriverTest, WithoutADeviceAllSocketsAreBuiltWithOutputMode0)
{
    Build(&mNoDevice);
    EXPECT_FALSE(mDriver->GetDefaultOutputMode());
    EXPECT_EQ(mDriver->GetHardwareIdentifier(), 0);
    // Names count from 1 and indices from 0, so number 128 is analogue input 127. The first and
    // last names stand for each range.
    for (const char* name : {"StageBox PZ Analogue Input, Number 01", "StageBox PZ Analogue Input, Number 128",
                             "StageBox PZ Digital Input, Number 64", "StageBox PZ Digital Output, Number 01",
                             "StageBox PZ Digital Output, Number 64"})
    {
        EXPECT_TRUE(IsRegistered(name)) << name;
    }
    EXPECT_FALSE(IsRegistered("StageBox PZ Digital Output, Number 65"));
    EXPECT_EQ(mDriver->GetDigitalOutput(0)->GetMode(), DIGITAL_OUTPUT_MODE_0);
    EXPECT_TRUE(mBoard.Written().empty());
}

TEST_F(cPZDriverTest, OnARackWithTheLatticeHardwareOutputsStartInMode1)
{
    Build(&mUSB, 0x21);
    EXPECT_TRUE(mDriver->GetDefaultOutputMode());
    EXPECT_EQ(mDriver->GetDigitalOutput(63)->GetMode(), DIGITAL_OUTPUT_MODE_1);
    mDriver.reset();
    // 0x20 differs from 0x21 only in the lowest bit, yet the outputs default to mode 0 again.
    Build(&mUSB, 0x20);
    EXPECT_FALSE(mDriver->GetDefaultOutputMode());
}

TEST_F(cPZDriverTest, GettersCheckTheirRangeAndSettersIgnoreOthers)
{
    Build(&mNoDevice);
    ASSERT_NE(mDriver->GetAnalogueInput(127), nullptr);
    EXPECT_EQ(mDriver->GetAnalogueInput(127)->GetHandle(),
              gRegistryRouter->GetHandle("StageBox PZ Analogue Input, Number 128"));
    EXPECT_EQ(mDriver->GetDigitalOutput(64), nullptr);
    EXPECT_EQ(mDriver->GetDigitalInput(64), nullptr);
    EXPECT_EQ(mDriver->GetAnalogueInput(128), nullptr);
    // Two errors, because the digital output and digital input getters each refused 64.
    EXPECT_EQ(mLog.CountErrors("Invalid Port Number 64"), 2);
    EXPECT_EQ(mLog.CountErrors("Invalid Port Number 128"), 1);
    EXPECT_EQ(mDriver->GetMode(64), DIGITAL_OUTPUT_MODE_0);
    EXPECT_EQ(mLog.CountErrors("Stereo Port Out Of Range."), 1);
    mDriver->SetMode(70, DIGITAL_OUTPUT_MODE_1);
    mDriver->SetMode(5, DIGITAL_OUTPUT_MODE_1);
    // Checks every output, so that a write to 70 which wrapped round the 64 outputs would be
    // caught at output 6.
    for (UWORD output = 0; output < cPZDriver::kNumberOfDigitalOutputs; ++output)
    {
        EXPECT_EQ(mDriver->GetMode(output), output == 5 ? DIGITAL_OUTPUT_MODE_1 : DIGITAL_OUTPUT_MODE_0) << output;
    }
    mDriver->SetGain(200, 2560);
    mDriver->SetSRCBypass(64, true);
    // Index 64 wrapped round would land on 0, so that is the one checked.
    EXPECT_FALSE(mDriver->GetSRCBypass(0));
    mDriver->SetSRCBypass(63, true);
    EXPECT_TRUE(mDriver->GetSRCBypass(63));
}

TEST_F(cPZDriverTest, AModeForAnExpandersOutputReachesAllItsOutputs)
{
    Build(&mNoDevice);
    cDM& manager = *mDriver->GetDeviceManager();
    // The expander is entered in the device table by hand, so no link or discovery traffic is
    // needed.
    cDM::sDiscoveredSnakeDevice device;
    device.mDevice = &cKessrinStatusManager::kAudioRackDevices[1];
    device.mState = cDM::DEVICE_CONNECTED;
    device.mDeviceID = 0;
    device.mAssignedID = 0;
    manager.SetDeviceEntry(0, device);
    manager.SetInputPortNumberStart(0);
    manager.SetOutputPortNumberStart(0);
    ASSERT_TRUE(manager.AreAnyDevicesPresent());
    // Confirms that the outputs really map to the expander. Otherwise SetMode would change output
    // 5 alone, as it does with no device present.
    ASSERT_NE(manager.GetDeviceForOutputPortNumber(10), nullptr);
    mDriver->SetMode(5, DIGITAL_OUTPUT_MODE_1);
    for (UWORD output = 0; output < 20; ++output)
    {
        // Setting output 5 changes the whole block 0 to 15, while 16 to 19 lie outside the
        // expander and keep mode 0. The driver's own record and the socket object must agree.
        const eDigitalOutputMode mode = output < 16 ? DIGITAL_OUTPUT_MODE_1 : DIGITAL_OUTPUT_MODE_0;
        EXPECT_EQ(mDriver->GetMode(output), mode) << output;
        EXPECT_EQ(mDriver->GetDigitalOutput(output)->GetMode(), mode) << output;
    }
}
} // namespace
