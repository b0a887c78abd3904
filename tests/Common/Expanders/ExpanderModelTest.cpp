// The expander model: product and card tables, the status managers' receipt of device statuses and their
// questions, the display names, and the port-B socket types.
#include "Common/KessrinStatusManager.h"
#include "Common/KessrinStatusManagerParent.h"
#include "Common/PortBSocketType.h"
#include "Common/TouchScreen/KessrinUtils.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using eType = cKessrinStatusManager::eAudioRackProductType;
using cManager = cKessrinStatusManager;

struct sClassCase
{
    int mType;
    bool mKessrin, mQuarvel, mHub, mCascadable, mLocalIO, mDualMaster, mKessrinPack, mPZPack;
    int mCards, mInputsPerCard, mOutputsPerCard;
};

// One row per product type: every classification and the counts of its representative row.
constexpr sClassCase kClassCases[] = {
    {0, true, false, false, false, true, false, true, false, 4, 8, 8},
    {1, true, false, false, true, true, false, true, false, 2, 8, 4},
    {2, true, false, false, true, true, false, true, false, 2, 8, 2},
    {3, true, false, true, false, false, false, true, false, 0, 0, 0},
    {4, false, true, false, false, true, false, false, false, 3, 8, 4},
    {5, false, true, false, true, true, false, false, false, 1, 8, 4},
    {6, false, true, false, true, true, false, false, false, 2, 8, 4},
    {7, true, false, true, false, true, false, false, true, 4, 12, 4},
    {8, true, false, false, true, true, false, true, false, 1, 0, 16},
    {9, true, false, false, true, true, false, true, false, 2, 8, 8},
    {10, false, false, false, false, true, true, false, false, 4, 32, 32},
    {11, false, false, false, false, true, true, false, false, 4, 8, 8},
    {12, false, false, false, false, true, true, false, false, 4, 16, 16},
    {13, false, false, false, false, false, false, false, false, 0, 0, 0},
};

TEST(ExpanderModelTest, EachProductTypeIsClassifiedAndCountedFromItsRepresentativeRow)
{
    for (const sClassCase& c : kClassCases)
    {
        const eType type = eType(c.mType);
        SCOPED_TRACE("product type " + std::to_string(c.mType));
        EXPECT_EQ(cManager::IsKessrinDevice(type), c.mKessrin);
        EXPECT_EQ(cManager::IsQuarvelDevice(type), c.mQuarvel);
        EXPECT_EQ(cManager::IsHubDevice(type), c.mHub);
        EXPECT_EQ(cManager::IsCascadableDevice(type), c.mCascadable);
        EXPECT_EQ(cManager::HasLocalIO(type), c.mLocalIO);
        EXPECT_EQ(cManager::IsDualMasterDevice(type), c.mDualMaster);
        EXPECT_EQ(cManager::DeviceUsesKessrinMicPrePack(type), c.mKessrinPack);
        EXPECT_EQ(cManager::DeviceUsesPZMicPrePack(type), c.mPZPack);
        EXPECT_EQ(cManager::GetNumberOfCards(type), c.mCards);
        EXPECT_EQ(cManager::GetNumberOfInputsPerCard(type), c.mInputsPerCard);
        EXPECT_EQ(cManager::GetNumberOfOutputsPerCard(type), c.mOutputsPerCard);
    }
    EXPECT_EQ(cManager::GetAudioRackDevice(eType(13)), nullptr);
    EXPECT_STREQ(cManager::GetAudioRackDevice(eType(8))->mName, "KQ-012");
    EXPECT_STREQ(cManager::GetAudioRackDevice(eType(12))->mName, "Quarvel-DualMaster");
}

class cExpanderModelTraceTest : public cErrorRecorderFixture
{
};

TEST_F(cExpanderModelTraceTest, AnUnknownProductTypeIsTracedAndCountsNothing)
{
    EXPECT_EQ(cManager::GetNumberOfCards(eType(14)), 0);
    EXPECT_EQ(mRecorder.Count("Unhandled eAudioRackProductType 14"), 1);
    EXPECT_EQ(cManager::GetNumberOfCards(eType(13)), 0);
    EXPECT_EQ(mRecorder.Count("Unhandled eAudioRackProductType 13"), 0);
}

struct sCardCase
{
    int mID;
    const char* mEngine;
    const char* mDisplay;
    bool mAnalogue, mDigital, mAssisted;
};

constexpr sCardCase kCardCases[] = {
    {0, "Not Fitted", "Not Fitted", false, false, false},
    {1, "Mic In", "Y-AIN", true, false, true},
    {3, "Digital In", "Y-DIN", false, true, false},
    {5, "Mic In DLX -Old", "Card not recognised", false, false, false},
    {7, "Mic In DLX", "Vendral Mic Pre", true, false, false},
    {10, "KQ1604 IO", "KQ164 IO", true, false, false},
    {13, "KQ1608 Type2 IO", "KQ168 IO", true, false, true},
    {15, "KQ012 Type2", "KQ012 Out", false, false, false},
    {19, "KQ88 Line Out", "KQ88 Output", false, false, false},
    {20, "KQ88 Mic/Line", "KQ88 Input + Output", true, false, true},
    {21, "Invalid", "Card not recognised", false, false, false},
    {22, "Invalid Card ID", "Card not recognised", false, false, false},
    {254, "Invalid Card ID", "Quarvel IO", true, false, true},
};

TEST(ExpanderModelTest, EachCardIDHasItsDescriptionsAndClasses)
{
    for (const sCardCase& c : kCardCases)
    {
        SCOPED_TRACE("card " + std::to_string(c.mID));
        EXPECT_STREQ(cManager::GetCardDescription(UBYTE(c.mID)), c.mEngine);
        EXPECT_EQ(KessrinUtils::GetKessrinCardDescription(UBYTE(c.mID)).toStdString(), c.mDisplay);
        EXPECT_EQ(cManager::IsAnalogueInputCard(UBYTE(c.mID)), c.mAnalogue);
        EXPECT_EQ(cManager::IsDigitalInputCard(UBYTE(c.mID)), c.mDigital);
        EXPECT_EQ(cManager::CardHasDigitalAssistance(UBYTE(c.mID)), c.mAssisted);
    }
}

TEST_F(cExpanderModelTraceTest, DisplayNamesOfUnitsLocationsAndPositionsAndTheirFallbacks)
{
    EXPECT_EQ(KessrinUtils::GetKQUnitTypeString(eType(3)), "KQ Hub");
    EXPECT_EQ(KessrinUtils::GetKQUnitTypeString(eType(10)), "Ulvrin");
    EXPECT_EQ(KessrinUtils::GetKQUnitTypeString(eType(11)), "Unknown");
    EXPECT_EQ(KessrinUtils::GetKessrinPortDescription(cManager::KESSRIN_LOCATION_IO_PORT_2, cManager::SECONDARY_HUB),
              "I/O Port 2 Secondary Hub");
    EXPECT_EQ(KessrinUtils::GetKessrinDeviceString(cManager::eKessrinDevice(3)), "KQ 2 Secondary");
    EXPECT_EQ(KessrinUtils::GetKessrinDeviceString(cManager::eKessrinDevice(10)), "Unknown");
    EXPECT_EQ(mRecorder.Count("Invalid Kessrin Port"), 1);
    EXPECT_EQ(KessrinUtils::GetKessrinLocationString(cManager::eKessrinLocation(3)), "Unknown");
    EXPECT_EQ(mRecorder.Count("Invalid Kessrin Location"), 1);
    EXPECT_EQ(KessrinUtils::GetIOPortNumberForKessrinLocation(cManager::KESSRIN_LOCATION_IO_PORT_2), 1);
    EXPECT_EQ(KessrinUtils::GetIOPortNumberForKessrinLocation(cManager::KESSRIN_LOCATION_ULVRIN_PORT), 0);
    EXPECT_EQ(mRecorder.Count("KQ Port is not on an I/O Port"), 1);
}

// ---------------------------------------------------------------- the status manager

class cCountingParent : public cKessrinStatusManagerParent
{
public:
    void KessrinDeviceStatusChanging(cManager::eKessrinLocation, cManager::sKessrinDeviceStatus& status) override
    {
        mCalls.push_back(std::string("changing ") + (status.mPresent ? "present" : "absent"));
    }
    void KessrinDeviceStatusChanged(cManager::eKessrinLocation, cManager::sKessrinDeviceStatus& status) override
    {
        mCalls.push_back(std::string("changed ") + (status.mPresent ? "present" : "absent"));
    }
    std::vector<std::string> mCalls;
};

// Counts the informs a touch-screen subclass would hear.
class cCountingStatusManager : public cManager
{
public:
    using cManager::cManager;
    std::map<std::string, int> mInforms;

protected:
    void InformPresentChanged(UBYTE) override { ++mInforms["present"]; }
    void InformIOCardsChanged(UBYTE) override { ++mInforms["cards"]; }
    void InformLockedChanged(UBYTE) override { ++mInforms["locked"]; }
    void InformLinkBChanged(UBYTE) override { ++mInforms["link B"]; }
    void InformStatusChanging(UBYTE) override { ++mInforms["changing"]; }
    void InformStatusChanged(UBYTE) override { ++mInforms["changed"]; }
};

// A device status message as the expander status object sends it.
QByteArray DeviceStatus(UBYTE position, bool present, UBYTE type, std::array<UBYTE, 4> cards, UBYTE firstInput,
                        bool locked = true, bool linkB = false)
{
    QByteArray data(32, '\0');
    data[0] = char(position);
    data[9] = char(present ? 1 : 0);
    data[10] = char(present ? 0x01 : 0xFF);
    data[11] = char(position);
    data[15] = char(locked ? 1 : 0);
    data[18] = 1;
    data[19] = char(linkB ? 1 : 0);
    for (int card = 0; card < 4; ++card)
    {
        data[22 + card] = char(cards[size_t(card)]);
    }
    data[29] = char(firstInput);
    data[30] = char(firstInput);
    data[31] = char(type);
    return data;
}

class cStatusManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mManager = std::make_unique<cCountingStatusManager>(&mParent, cManager::KESSRIN_LOCATION_IO_PORT_1,
                                                            "Stagebox PortB Kessrin Status Manager, 1", 10);
    }
    void TearDown() override
    {
        mManager.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    void Receive(UBYTE position, const QByteArray& data)
    {
        Deliver(kLocalConnection, 0x4000, mManager->GetHandle(), UWORD(PARAMETER_BASE + position), data);
    }
    sAudioSource Port(UBYTE port) const
    {
        sAudioSource source;
        source.mSourceType = 1;
        source.mSourceNumber = port;
        return source;
    }

    cCountingParent mParent;
    std::unique_ptr<cCountingStatusManager> mManager;
};

TEST_F(cStatusManagerTest, ARelevantChangeIsToldToTheParentAroundTheStoreAndFourCardsInformOnce)
{
    Receive(2, DeviceStatus(2, true, 0, {1, 7, 3, 2}, 32));
    EXPECT_EQ(mParent.mCalls, (std::vector<std::string>{"changing absent", "changed present"}));
    EXPECT_EQ(mManager->mInforms["cards"], 1);
    EXPECT_EQ(mManager->mInforms["present"], 1);
    EXPECT_EQ(mManager->mInforms["changing"], 1);
    const cManager::sKessrinDeviceStatus& status = mManager->GetDeviceStatus(2);
    EXPECT_EQ(status.mFirstInputPortNumber, 32);
    EXPECT_EQ(status.mCardType[1], 7);

    // Only the lock and link B change: stored and told, but nothing for patching.
    mParent.mCalls.clear();
    Receive(2, DeviceStatus(2, true, 0, {1, 7, 3, 2}, 32, false, true));
    EXPECT_TRUE(mParent.mCalls.empty());
    EXPECT_EQ(mManager->mInforms["locked"], 2);
    EXPECT_EQ(mManager->mInforms["link B"], 1);
    EXPECT_FALSE(mManager->GetDeviceStatus(2).mLocked);
}

TEST_F(cStatusManagerTest, AShortStatusIsRefusedWithATraceAndStoresNothing)
{
    const std::string errors = CaptureErrors([&] { Receive(4, DeviceStatus(4, true, 0, {1, 1, 1, 1}, 64).left(31)); });
    EXPECT_FALSE(errors.empty());
    EXPECT_FALSE(mManager->GetDeviceStatus(4).mPresent);
    EXPECT_TRUE(mParent.mCalls.empty());
}

TEST_F(cStatusManagerTest, AnswersOnInputsCardsAndPositions)
{
    // A KQ32 at position 2 (ports 32..63): card 1 a deluxe mic pre, card 2 a digital input.
    Receive(2, DeviceStatus(2, true, 0, {1, 7, 3, 2}, 32));
    EXPECT_TRUE(mManager->IsAnalogueInputCard(Port(40)));
    EXPECT_FALSE(mManager->IsAnalogueInputCard(Port(48)));
    EXPECT_TRUE(mManager->IsDigitalInputCard(Port(48)));
    EXPECT_FALSE(mManager->IsDeviceConnected(Port(64)));
    EXPECT_TRUE(mManager->IsDeviceConnected(Port(63)));
    EXPECT_TRUE(mManager->AreAnyKessrinDevicesPresent());

    std::string errors = CaptureErrors([&] {
        EXPECT_EQ(mManager->GetAudioRackProductType(cManager::eKessrinDevice(12)),
                  mManager->GetAudioRackProductType(UBYTE(0)));
    });
    EXPECT_TRUE(Contains(errors, "Unknown Device 12"));
    errors = CaptureErrors([&] { EXPECT_EQ(cManager::GetKessrinDeviceFromDeviceID(10), cManager::INVALID_KESSRIN_DEVICE); });
    EXPECT_TRUE(Contains(errors, "Unknown Device ID 10"));
}

TEST_F(cStatusManagerTest, AHubAloneIsNoExpanderAndAPZAtAHubPositionIsSeen)
{
    Receive(8, DeviceStatus(8, true, 3, {0, 0, 0, 0}, 0));
    EXPECT_FALSE(mManager->AreAnyKessrinDevicesPresent());
    EXPECT_FALSE(mManager->GetIsPZPresent());
    Receive(9, DeviceStatus(9, true, 7, {11, 11, 11, 11}, 0));
    EXPECT_TRUE(mManager->GetIsPZPresent());
    Receive(0, DeviceStatus(0, true, 11, {253, 253, 253, 253}, 0));
    EXPECT_TRUE(mManager->IsDualMasterDevicePresent());
}

// ---------------------------------------------------------------- socket types

class cCountingSocketType : public cPortBSocketType
{
public:
    using cPortBSocketType::cPortBSocketType;
    int mChanging = 0;
    int mChanged = 0;

protected:
    void InputSocketTypeChanging(UBYTE) override { ++mChanging; }
    void InputSocketTypeChanged(UBYTE) override { ++mChanged; }
};

class cSocketTypeTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mSocketType = std::make_unique<cCountingSocketType>("Stagebox Port B Plus Socket Type, 01");
        mRecorder = MakeRecorder("socket type listener", 0);
    }
    void TearDown() override
    {
        mRecorder.reset();
        mSocketType.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    std::unique_ptr<cCountingSocketType> mSocketType;
    std::unique_ptr<cRecordingObject> mRecorder;
};

TEST_F(cSocketTypeTest, ASetTypeIsToldOnceAndAMessagePassesOnEvenUnchanged)
{
    Subscribe(*mSocketType, kLocalConnection, mRecorder->GetHandle(), 0x1005, 0x1005);
    Subscribe(*mSocketType, kLocalConnection, mRecorder->GetHandle(), 0x1007, 0x1007);
    TakeParameters(*mRecorder);
    mSocketType->SetInputSocketType(5, INPUT_SOCKET_REMOTE_PREAMP);
    mSocketType->SetInputSocketType(5, INPUT_SOCKET_REMOTE_PREAMP);
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1005), std::vector<QByteArray>{Bytes({2})});
    EXPECT_EQ(mSocketType->mChanging, 1);
    EXPECT_EQ(mSocketType->mChanged, 1);

    // From another object: parameter 7 to the value it has.
    Deliver(kLocalConnection, 0x4001, mSocketType->GetHandle(), 0x1007, Bytes({0}));
    EXPECT_EQ(mSocketType->mChanged, 2);
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1007), std::vector<QByteArray>{Bytes({0})});

    const std::string errors = CaptureErrors([&] { mSocketType->SetInputSocketType(128, INPUT_SOCKET_REMOTE_PREAMP); });
    EXPECT_TRUE(Contains(errors, "Out-of-range ChannelNumber = 128"));
    EXPECT_EQ(mSocketType->GetInputSocketType(5), INPUT_SOCKET_REMOTE_PREAMP);
}

TEST_F(cSocketTypeTest, AnEmptyMessageIsRefusedAndANewSubscriberHearsTheStoredType)
{
    mSocketType->SetInputSocketType(9, INPUT_SOCKET_DELUXE_MIC_PREAMP);
    const std::string errors = CaptureErrors([&] { Deliver(kLocalConnection, 0x4001, mSocketType->GetHandle(), 0x1009); });
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(mSocketType->GetInputSocketType(9), INPUT_SOCKET_DELUXE_MIC_PREAMP);
    Subscribe(*mSocketType, kLocalConnection, mRecorder->GetHandle(), 0x1009, 0x1009, true);
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1009), std::vector<QByteArray>{Bytes({3})});
}
} // namespace
