// The socket model beside the real objects it reads and links to: the UI
// manager holder's patching model and option-card manager, switch drivers
// linked through the real system builder to recording stand-ins named as the
// engine's objects, and the expander card table. Tables of sockets and of
// cards; messages compared byte for byte; the patch made with real tasks.
// Messages are delivered on the test's thread; queued signals by its loop.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketBuildTexts.h"
#include "Common/TouchScreen/UIManagers/SocketNameWriter.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
class cSocketTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("SocketTest");
        cRegistryWithBuilderFixture::SetUp();
        // The patching model links to the engine's mapper at once: a stand-in answers it.
        mMapper = MakeRecorder(cAudioSendReceivePointManager::kMapperName, 0x100);
        mMapper->mPassToBase = true;
        {
            cSyscallMessagesPollLocker pollLock;
            cUIManagerHolder::CreateInstance();
        }
        mPoints = cUIManagerHolder::Instance()->GetAudioSendReceivePointManager();
        ASSERT_NE(mPoints, nullptr);
        MakeLinks();
        mErrors.Take();
    }
    void TearDown() override
    {
        mSockets.clear();
        {
            cSyscallMessagesPollLocker pollLock;
            cUIManagerHolder::DeleteInstance();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DeliverAll();
        mMapper.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    static void MakeLinks()
    {
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
        QCoreApplication::processEvents();
    }
    static void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
            QCoreApplication::processEvents();
        }
    }
    cSocket* Input(eAudioSourceType type, UWORD number, cSocket::eSocketLocation location, UWORD index,
                   cSocket::eSocketType socketType = cSocket::SOCKET_XLR)
    {
        mSockets.push_back(std::make_unique<cSocket>(nullptr, type, number, location, index, socketType));
        return mSockets.back().get();
    }
    cSocket* Output(eAudioTargetType type, int number, cSocket::eSocketLocation location, int index,
                    cSocket::eSocketType socketType = cSocket::SOCKET_XLR)
    {
        mSockets.push_back(std::make_unique<cSocket>(nullptr, type, number, location, index, socketType));
        return mSockets.back().get();
    }

    std::unique_ptr<cRecordingObject> mMapper;
    cAudioSendReceivePointManager* mPoints = nullptr;
    std::vector<std::unique_ptr<cSocket>> mSockets;
};

// ---------------------------------------------------------------- names and capabilities

// Sockets of every kind, with the texts and engine objects they are given.
struct sNameRow
{
    bool mInput;
    UBYTE mType;
    UWORD mNumber;
    cSocket::eSocketLocation mLocation;
    UWORD mIndex;
    const char* mName;
    const char* mPreamp;
    const char* mDigitalIn;
    const char* mDigitalOut;
};
const sNameRow kNameRows[] = {
    {true, SOURCE_LOCAL_INPUT, 0, cSocket::LOC_LOCAL, 0, "Local Input 1", "StageBox Analogue Input, Number 01", "",
     ""},
    {true, SOURCE_LOCAL_INPUT, 12, cSocket::LOC_LOCAL, 12, "Local Input 13", "", "StageBox Digital Input", ""},
    {true, SOURCE_SERIAL_IO, 2, cSocket::LOC_USB, 0, "USB Play L", "", "", ""},
    {true, SOURCE_SERIAL_IO, 3, cSocket::LOC_USB, 1, "USB Play R", "", "", ""},
    {true, SOURCE_PZ_INPUT, 4, cSocket::LOC_PZ, 4, "Ulvrin Input 5", "StageBox PZ Analogue Input, Number 05",
     "StageBox PZ Digital Input, Number 03", ""},
    {true, SOURCE_IO_MODULE_1_INPUT, 9, cSocket::LOC_IO_PORT_1, 9, "I/O Port 1 Input 10",
     "StageBox Port B Analogue Input, Slot 1, Number 10", "StageBox Port B Digital Input, Slot 1, Number 05", ""},
    {true, SOURCE_IO_MODULE_1_INPUT, 127, cSocket::LOC_IO_PORT_1, 127, "I/O Port 1 Input 128",
     "StageBox Port B Analogue Input, Slot 1, Number 128", "StageBox Port B Digital Input, Slot 1, Number 64", ""},
    {true, SOURCE_IO_MODULE_2_INPUT, 0, cSocket::LOC_IO_PORT_2, 0, "I/O Port 2 Input 1",
     "StageBox Port B Analogue Input, Slot 2 Number 01", "StageBox Port B Digital Input, Slot 2, Number 01", ""},
    {true, SOURCE_VIRTUAL_SOUND_CHECK, 7, cSocket::LOC_VIRTUAL_SOUND_CHECK, 7, "Virtual SoundCheck 8", "", "", ""},
    {false, TARGET_SERIAL_IO_OUTPUT, 0, cSocket::LOC_USB, 0, "USB Rec L", "", "", ""},
    {false, TARGET_SERIAL_IO_OUTPUT, 1, cSocket::LOC_USB, 1, "USB Rec R", "", "", ""},
    {false, UBYTE(33), 3, cSocket::LOC_ZY, 3, "Unknown 4", "", "", ""},
    {false, TARGET_IO_MODULE_2_OUTPUT, 16, cSocket::LOC_IO_PORT_2, 16, "I/O Port 2 Output 17", "", "",
     "StageBox port B Digital Output, Slot 2, Number 09"},
    {false, TARGET_PZ_OUTPUT, 1, cSocket::LOC_PZ, 1, "Ulvrin Output 2", "", "", "StageBox PZ Digital Output, Number 01"},
    {false, TARGET_LOCAL_OUTPUT, 13, cSocket::LOC_LOCAL, 13, "Local Output 14", "", "", ""},
};

TEST_F(cSocketTest, NamesDescriptionsAndEngineObjectsFollowLocationAndIndex)
{
    for (const sNameRow& row : kNameRows)
    {
        cSocket* const socket =
            row.mInput ? Input(eAudioSourceType(row.mType), row.mNumber, row.mLocation, row.mIndex)
                       : Output(eAudioTargetType(row.mType), row.mNumber, row.mLocation, row.mIndex);
        EXPECT_EQ(socket->GetName(), QLatin1String(row.mName));
        EXPECT_EQ(socket->property("Name").toString(), QLatin1String(row.mName));
        EXPECT_STREQ(socket->GetPreampName(), row.mPreamp) << row.mName;
        EXPECT_STREQ(socket->GetDigitalInputName(), row.mDigitalIn) << row.mName;
        EXPECT_STREQ(socket->GetDigitalOutputName(), row.mDigitalOut) << row.mName;
        EXPECT_EQ(socket->GetReallyShortNameMono(), QString::number(row.mIndex + 1));
        EXPECT_EQ(socket->GetReallyShortNameStereo(), QStringLiteral("%1/%2").arg(row.mIndex + 1).arg(row.mIndex + 2));
    }
    EXPECT_EQ(cSocket::GetLocationName(cSocket::LOC_HEADPHONES), QStringLiteral("Unknown Socket Location"));
    EXPECT_EQ(cSocket::GetShortLocationName(cSocket::LOC_PZ), QStringLiteral("Ulvrin"));
    EXPECT_EQ(cSocket::GetLocationName(cSocket::eSocketLocation(42)), QStringLiteral("Unknown Socket Location"));
    EXPECT_EQ(cSocket::GenerateDescription(cSocket::LOC_USB, false), QStringLiteral("USB Rec"));
    EXPECT_EQ(cSocket::GenerateDescription(cSocket::NUMBER_OF_SOCKET_LOCATIONS, true), QStringLiteral("Unknown"));
}

// The engine names come out as snprintf would write them, whatever the prefix and room.
TEST(cSocketNameWriterTest, WritesAsSnprintfWould)
{
    struct sFormat
    {
        const char* mFormat;
        int mFirst;
        int mSecond;
    };
    const sFormat formats[] = {
        {"%sStageBox Analogue Input, Number %02d", 7, 0},
        {"%sStageBox Port B Analogue Input, Slot 1, Number %02d", 128, 0},
        {"%sStageBox Port B Digital Input, Slot %d, Number %02d", 2, 64},
        {"%sStageBox PZ Digital Output, Number %02d", -3, 0},
        {"%sPort B Plus AES Option Card, %02d", 0, 0},
        {"%sScene safe manager", 0, 0},
        {"100%% %s%d", 2147483647, 0},
        {"%s%d", -2147483647 - 1, 0},
    };
    const char* const prefixes[] = {"", "Box 7 ",
                                    ("A prefix long enough to fill most of the room a socket keeps for its "
                                     "engine names, and then some more to spill over it")};
    const size_t sizes[] = {cSocket::kNameLength, 24, 2, 1};
    for (const sFormat& format : formats)
    {
        for (const char* prefix : prefixes)
        {
            for (size_t size : sizes)
            {
                char expected[cSocket::kNameLength];
                char written[cSocket::kNameLength];
                std::memset(written, '#', sizeof(written));
                const int length = std::snprintf(expected, size, format.mFormat, prefix, format.mFirst, format.mSecond);
                EXPECT_EQ(nSocketNameWriter::Write(written, size, format.mFormat, prefix, {format.mFirst, format.mSecond}),
                          size_t(length))
                    << format.mFormat << " " << size;
                EXPECT_STREQ(written, expected) << format.mFormat << " " << prefix << " " << size;
            }
        }
    }
    char untouched[4] = {'#', '#', '#', '\0'};
    EXPECT_EQ(nSocketNameWriter::Write(untouched, 0, "%sName", "Box ", {}), size_t(8));
    EXPECT_STREQ(untouched, "###");
}

TEST_F(cSocketTest, ANameConversionTheSocketsDoNotWriteEndsTheTextAndIsTraced)
{
    mErrors.Take();
    char written[32];
    EXPECT_EQ(nSocketNameWriter::Write(written, sizeof(written), "%sPort %x end", "Box ", {12}), size_t(9));
    EXPECT_STREQ(written, "Box Port ");
    EXPECT_EQ(nSocketNameWriter::Write(written, sizeof(written), "Number %d and %d", "", {4}), size_t(13));
    EXPECT_STREQ(written, "Number 4 and ");
    EXPECT_EQ(nSocketNameWriter::Write(written, sizeof(written), "Trailing %", "", {}), size_t(9));
    EXPECT_STREQ(written, "Trailing ");
    EXPECT_EQ(mErrors.Count("is not one the sockets write"), 3);
}

TEST_F(cSocketTest, SocketsMadeTogetherAreNamedAsSocketsMadeAlone)
{
    struct sTexts
    {
        QString mName;
        QString mDescription;
        std::string mPreamp;
        std::string mDigitalIn;
        std::string mDigitalOut;
        std::string mSceneSafe;
        bool operator==(const sTexts& other) const
        {
            return mName == other.mName && mDescription == other.mDescription && mPreamp == other.mPreamp &&
                   mDigitalIn == other.mDigitalIn && mDigitalOut == other.mDigitalOut && mSceneSafe == other.mSceneSafe;
        }
    };
    // Each socket goes before the next is made: two would claim one point.
    const auto texts = [this](const sNameRow& row)
    {
        cSocket* const socket =
            row.mInput ? Input(eAudioSourceType(row.mType), row.mNumber, row.mLocation, row.mIndex)
                       : Output(eAudioTargetType(row.mType), row.mNumber, row.mLocation, row.mIndex);
        const sTexts made = {socket->GetName(),          socket->GetDescription(),
                             socket->GetPreampName(),    socket->GetDigitalInputName(),
                             socket->GetDigitalOutputName(), socket->GetSceneSafeManagerName()};
        mSockets.pop_back();
        return made;
    };
    ASSERT_EQ(cSocketBuildTexts::Current(), nullptr);
    for (const sNameRow& row : kNameRows)
    {
        const sTexts alone = texts(row);
        cSocketBuildTexts together;
        ASSERT_EQ(cSocketBuildTexts::Current(), &together);
        const sTexts first = texts(row);
        const sTexts second = texts(row);
        EXPECT_TRUE(first == alone) << row.mName << ": " << qPrintable(first.mName);
        EXPECT_TRUE(second == alone) << row.mName << ": made again from the shared texts";
        {
            cSocketBuildTexts inner;
            EXPECT_EQ(cSocketBuildTexts::Current(), &together) << "the first one stays current";
            EXPECT_TRUE(texts(row) == alone) << row.mName;
        }
        EXPECT_EQ(cSocketBuildTexts::Current(), &together) << "an inner one leaves the first current";
    }
    EXPECT_EQ(cSocketBuildTexts::Current(), nullptr);
    // A location outside the table reads as the table's last row, as GenerateDescription has it.
    cSocketBuildTexts shared;
    for (const bool input : {true, false})
    {
        for (const int location : {0, 5, 7, 8, 42, -1})
        {
            EXPECT_EQ(shared.Description(cSocket::eSocketLocation(location), input),
                      cSocket::GenerateDescription(cSocket::eSocketLocation(location), input))
                << location << " " << input;
        }
    }
}

TEST_F(cSocketTest, IOPortsAndLocationsConvertBothWays)
{
    const std::pair<int, cSocket::eSocketLocation> ports[] = {{0, cSocket::LOC_IO_PORT_1},
                                                              {1, cSocket::LOC_IO_PORT_2},
                                                              {2, cSocket::LOC_VIRTUAL_SOUND_CHECK},
                                                              {3, cSocket::NUMBER_OF_SOCKET_LOCATIONS},
                                                              {-1, cSocket::NUMBER_OF_SOCKET_LOCATIONS}};
    for (const auto& port : ports)
    {
        EXPECT_EQ(cSocket::IOPortToLocation(port.first), port.second) << port.first;
    }
    EXPECT_EQ(cSocket::LocationToIOPort(cSocket::LOC_VIRTUAL_SOUND_CHECK), 2);
    EXPECT_EQ(cSocket::LocationToIOPort(cSocket::LOC_IO_PORT_2), 1);
    EXPECT_EQ(cSocket::LocationToIOPort(cSocket::LOC_PZ), 0);
}

TEST_F(cSocketTest, CapabilitiesAndParametersByKindOfSocket)
{
    cSocket* const analogue = Input(SOURCE_LOCAL_INPUT, 11, cSocket::LOC_LOCAL, 11);
    EXPECT_TRUE(analogue->HasPreamp());
    EXPECT_TRUE(analogue->CouldHavePreamp());
    EXPECT_EQ(analogue->GetSceneSafeParam(), 0x10F3);
    EXPECT_STREQ(analogue->GetSceneSafeManagerName(), "Scene safe manager");
    EXPECT_TRUE(analogue->GetExists());
    EXPECT_TRUE(analogue->IsPendrixLocalAnalogueSocket());

    cSocket* const digital = Input(SOURCE_LOCAL_INPUT, 12, cSocket::LOC_LOCAL, 12, cSocket::SOCKET_AES);
    EXPECT_FALSE(digital->HasPreamp());
    EXPECT_FALSE(digital->CouldHavePreamp());
    EXPECT_TRUE(digital->HasSRCBypass());
    EXPECT_FALSE(digital->HasSRC());
    mErrors.Take();
    EXPECT_EQ(digital->GetSceneSafeParam(), 0);
    EXPECT_EQ(mErrors.Count("Can't GetSceneSafeParam for unhandled socket location"), 1u);

    cSocket* const pz = Output(TARGET_PZ_OUTPUT, 5, cSocket::LOC_PZ, 5);
    cSocket* const port1 = Output(TARGET_IO_MODULE_1_OUTPUT, 3, cSocket::LOC_IO_PORT_1, 3);
    cSocket* const port2 = Output(TARGET_IO_MODULE_2_OUTPUT, 3, cSocket::LOC_IO_PORT_2, 3);
    cSocket* const local = Output(TARGET_LOCAL_OUTPUT, 2, cSocket::LOC_LOCAL, 2);
    const std::pair<cSocket*, UWORD> polarity[] = {{pz, 0x1015}, {port1, 0x1093}, {port2, 0x1113}, {local, 0x1002}};
    for (const auto& row : polarity)
    {
        EXPECT_EQ(row.first->GetPolarityParam(), row.second) << qPrintable(row.first->GetName());
    }
    EXPECT_FALSE(pz->GetExists()) << "expander and I/O port sockets wait for their hardware";
    EXPECT_FALSE(port1->GetExists());
    EXPECT_TRUE(local->GetExists());
    EXPECT_TRUE(local->GetHasPolarity());
    EXPECT_FALSE(pz->GetHasPolarity());
    EXPECT_EQ(Input(SOURCE_LOCAL_INPUT, 0, cSocket::LOC_LOCAL, 0)->GetPolarityParam(), 0);
    mErrors.Take();
    EXPECT_EQ(local->GetSceneSafeParam(), 0);
    EXPECT_EQ(mErrors.Count("Can't GetSceneSafeParam for output socket"), 1u);
    // Without a card the I/O port counts as an expander snake.
    EXPECT_TRUE(port1->IsKessrinSocket());
    EXPECT_EQ(port1->GetDigitalOutputModeParameter(), 0x1004);
    EXPECT_EQ(port1->GetDigitalOutputSampleRateParameter(), 0x1000);
    EXPECT_FALSE(Output(eAudioTargetType(33), 0, cSocket::LOC_ZY, 0)->IsKessrinSocket());
}

TEST_F(cSocketTest, SettersSignalOnlyRealChanges)
{
    cSocket* const input = Input(SOURCE_LOCAL_INPUT, 0, cSocket::LOC_LOCAL, 0);
    QSignalSpy polarity(input, &cSocket::PolarityChanged);
    input->setPolarity(true);
    EXPECT_EQ(polarity.count(), 0) << "an input has no polarity driver";
    EXPECT_FALSE(input->GetPolarity());

    QSignalSpy type(input, &cSocket::SocketTypeChanged);
    input->SetSocketType(cSocket::SOCKET_XLR);
    EXPECT_EQ(type.count(), 0);
    QSignalSpy exists(input, &cSocket::ExistsChanged);
    input->setExists(true);
    EXPECT_EQ(exists.count(), 0);
    input->setExists(false);
    ASSERT_EQ(exists.count(), 1);
    EXPECT_FALSE(exists[0][0].toBool());
    EXPECT_FALSE(input->HasPreamp());

    QSignalSpy record(input, &cSocket::virtualRecordSendActiveChanged);
    input->setVirtualRecordSendActive(true);
    input->setVirtualRecordSendActive(true);
    EXPECT_EQ(record.count(), 1);

    cSocket* const output = Output(TARGET_LOCAL_OUTPUT, 1, cSocket::LOC_LOCAL, 1);
    QSignalSpy outputPolarity(output, &cSocket::PolarityChanged);
    output->setPolarity(true);
    output->setPolarity(true);
    ASSERT_EQ(outputPolarity.count(), 1);
    EXPECT_TRUE(output->GetPolarity());
}

TEST_F(cSocketTest, DriverValuesAndTheMixerConfigurationReachTheSocketsSignals)
{
    cSocket* const input = Input(SOURCE_LOCAL_INPUT, 3, cSocket::LOC_LOCAL, 3);
    cSocket* const zy = Output(eAudioTargetType(33), 6, cSocket::LOC_ZY, 6);
    QSignalSpy phantom(input, &cSocket::PhantomPowerChanged);
    QSignalSpy link(zy, &cSocket::ZYStereoLinkChanged);
    input->setPhantomPower(true);
    zy->setZYStereoLink(true);
    ASSERT_EQ(phantom.count(), 1);
    EXPECT_TRUE(phantom[0][0].toBool());
    ASSERT_EQ(link.count(), 1);
    EXPECT_TRUE(link[0][0].toBool());
    EXPECT_TRUE(input->GetPhantomPower());
    EXPECT_TRUE(zy->GetZYStereoLink());

    // A new mixer configuration makes every socket's assignment text again.
    QSignalSpy inputText(input, &cSocket::AssignmentsDescriptionChanged);
    QSignalSpy zyText(zy, &cSocket::AssignmentsDescriptionChanged);
    emit cUIManagerHolder::Instance()->mixerConfigurationChanged(false);
    EXPECT_EQ(inputText.count(), 1);
    EXPECT_EQ(zyText.count(), 1);
    EXPECT_EQ(inputText[0][0].toString(), input->GetAssignmentsDescription());
}

// ---------------------------------------------------------------- links to the engine's objects

// What an engine object is asked by a link: the subscription (method 6) or its removal (7), each
// naming the subscriber's connection, handle and parameter, the object's parameter and the sync flag.
std::vector<QByteArray> Subscriptions(cRecordingObject& object, UWORD method)
{
    std::vector<QByteArray> asked;
    for (const sReceivedMessage& message : object.mReceived)
    {
        if (message.mMethod == method)
        {
            // The subscriber's handle changes from run to run: the rest is compared.
            asked.push_back(message.mData.mid(0, 2) + message.mData.mid(4));
        }
    }
    object.mReceived.clear();
    return asked;
}

TEST_F(cSocketTest, PhantomPowerAndPolarityLinkToTheEnginesObjectsByteForByte)
{
    auto preamp = MakeRecorder("StageBox Analogue Input, Number 03", 8);
    preamp->mPassToBase = true;
    auto polarity = MakeRecorder("Output Socket Polarity", 0x200);
    polarity->mPassToBase = true;
    cSocket* const input = Input(SOURCE_LOCAL_INPUT, 2, cSocket::LOC_LOCAL, 2);
    cSocket* const output = Output(TARGET_LOCAL_OUTPUT, 4, cSocket::LOC_LOCAL, 4);
    MakeLinks();
    // The driver's state (0x1000) follows the preamp's phantom power (0x1003), current value at once.
    EXPECT_EQ(Subscriptions(*preamp, 6), (std::vector<QByteArray>{QByteArray::fromHex("0000100010030001")}));
    EXPECT_EQ(Subscriptions(*polarity, 6), (std::vector<QByteArray>{QByteArray::fromHex("0000100010040001")}));

    // Absent, the socket lets both go; present again, it links again.
    input->setExists(false);
    output->setExists(false);
    MakeLinks();
    EXPECT_EQ(Subscriptions(*preamp, 7).size(), 1u);
    EXPECT_EQ(Subscriptions(*polarity, 7).size(), 1u);
    input->setExists(true);
    output->setExists(true);
    MakeLinks();
    EXPECT_EQ(Subscriptions(*preamp, 6).size(), 1u);
    EXPECT_EQ(Subscriptions(*polarity, 6).size(), 1u);
}

TEST_F(cSocketTest, ASocketThatGoesAbsentRemovesItsLinksAndOneThatComesBackRemakesThem)
{
    auto polarity = MakeRecorder("Output Socket Polarity", 0x200);
    polarity->mPassToBase = true;
    cSocket* const output = Output(TARGET_LOCAL_OUTPUT, 4, cSocket::LOC_LOCAL, 4);
    MakeLinks();
    QSignalSpy hasPolarity(output, &cSocket::HasPolarityChanged);
    output->setExists(false);
    MakeLinks();
    ASSERT_EQ(hasPolarity.count(), 1);
    EXPECT_FALSE(hasPolarity[0][0].toBool());
    output->setExists(true);
    MakeLinks();
    ASSERT_EQ(hasPolarity.count(), 2);
    EXPECT_TRUE(hasPolarity[1][0].toBool());
}

// ---------------------------------------------------------------- expander cards

TEST_F(cSocketTest, ExpanderCardsFitTheirSocketsByTable)
{
    struct sRow
    {
        int mCard;
        bool mInput;
        UWORD mIndex;
        bool mPresent;
        bool mExists;
        bool mOtherFitted;
        cSocket::eKessrinSlotType mSlot;
        cSocket::eSocketType mType;
    };
    const sRow rows[] = {
        {1, true, 0, true, true, false, cSocket::KessrinInputSlot, cSocket::SOCKET_XLR},
        {1, false, 0, true, false, true, cSocket::KessrinEmptySlot, cSocket::SOCKET_XLR},
        {2, false, 3, true, true, false, cSocket::KessrinOutputSlot, cSocket::SOCKET_XLR},
        {3, true, 0, true, true, false, cSocket::KessrinInputSlot, cSocket::SOCKET_AES},
        {4, false, 0, false, false, false, cSocket::KessrinOutputSlot, cSocket::SOCKET_AES},
        {9, false, 8, true, false, true, cSocket::KessrinEmptySlot, cSocket::SOCKET_XLR},
        {9, false, 16, true, true, false, cSocket::Kessrin1608Slot, cSocket::SOCKET_XLR},
        {10, false, 4, true, false, true, cSocket::KessrinEmptySlot, cSocket::SOCKET_XLR},
        {10, false, 16, true, true, false, cSocket::Kessrin1604Slot, cSocket::SOCKET_XLR},
        {11, false, 16, true, false, true, cSocket::KessrinEmptySlot, cSocket::SOCKET_XLR},
        {11, true, 40, true, true, false, cSocket::KessrinPZ4816Slot, cSocket::SOCKET_XLR},
        {12, true, 0, true, false, true, cSocket::KessrinEmptySlot, cSocket::SOCKET_XLR},
        {20, false, 0, true, true, false, cSocket::KessrinOutputSlot, cSocket::SOCKET_XLR},
        {253, true, 0, true, true, false, cSocket::DualMasterSlot, cSocket::SOCKET_REMOTE},
        {254, false, 0, true, true, false, cSocket::QuarvelSlot, cSocket::SOCKET_XLR},
        {0, true, 0, false, false, false, cSocket::KessrinEmptySlot, cSocket::SOCKET_XLR},
    };
    for (const sRow& row : rows)
    {
        cSocket* const socket = row.mInput ? Input(SOURCE_PZ_INPUT, row.mIndex, cSocket::LOC_PZ, row.mIndex)
                                           : Output(TARGET_PZ_OUTPUT, row.mIndex, cSocket::LOC_PZ, row.mIndex);
        socket->KessrinDeviceChanged(row.mPresent, row.mCard);
        const std::string which = std::to_string(row.mCard) + (row.mInput ? " in " : " out ") +
                                  std::to_string(row.mIndex);
        EXPECT_EQ(socket->GetExists(), row.mExists) << which;
        EXPECT_EQ(socket->GetOtherTypeFitted(), row.mOtherFitted) << which;
        EXPECT_EQ(socket->GetSlotType(), row.mSlot) << which;
        EXPECT_EQ(socket->GetSocketType(), row.mType) << which;
    }
}

TEST_F(cSocketTest, ACardThatOnlyChangesTheTypeSignalsTheTypeAndAnUnknownCardIsTraced)
{
    cSocket* const socket = Input(SOURCE_PZ_INPUT, 0, cSocket::LOC_PZ, 0);
    socket->KessrinDeviceChanged(true, 1);
    ASSERT_EQ(socket->GetSlotType(), cSocket::KessrinInputSlot);
    QSignalSpy type(socket, &cSocket::SocketTypeChanged);
    QSignalSpy slot(socket, &cSocket::SlotTypeChanged);
    socket->KessrinDeviceChanged(true, 3);
    EXPECT_EQ(type.count(), 1);
    EXPECT_EQ(slot.count(), 0);
    EXPECT_EQ(socket->GetSocketType(), cSocket::SOCKET_AES);

    mErrors.Take();
    socket->KessrinDeviceChanged(true, 200);
    EXPECT_EQ(mErrors.Count("Unrecognised Kessrin card ID: 0xC8"), 1u);
    EXPECT_FALSE(socket->GetExists());
    EXPECT_EQ(socket->GetSlotType(), cSocket::KessrinEmptySlot);
}

// ---------------------------------------------------------------- patching

TEST_F(cSocketTest, AnUnpatchedSocketIsNotAssignedAndShowsTheNonePoint)
{
    cSocket* const input = Input(SOURCE_LOCAL_INPUT, 5, cSocket::LOC_LOCAL, 5);
    cSocket* const output = Output(TARGET_LOCAL_OUTPUT, 5, cSocket::LOC_LOCAL, 5);
    EXPECT_EQ(input->GetSendPoint(), mPoints->GetSendPoint(SOURCE_LOCAL_INPUT, 5));
    EXPECT_EQ(input->GetSendPoint()->GetParent(), input);
    EXPECT_EQ(input->GetReceivePoint(), mPoints->GetUnassignedReceivePoint());
    EXPECT_EQ(output->GetReceivePoint(), mPoints->GetReceivePoint(TARGET_LOCAL_OUTPUT, 5));
    EXPECT_EQ(output->GetSendPoint(), mPoints->GetMutedSendPoint());

    EXPECT_FALSE(input->Assigned());
    EXPECT_FALSE(input->GetAssignedInvalid());
    EXPECT_EQ(input->GetAssignmentsDescription(),
              mPoints->GetUnassignedReceivePoint()->GetDescription() + QLatin1Char('\n'));
    EXPECT_FALSE(output->Assigned());
    EXPECT_FALSE(output->GetAssignedInvalid());
    EXPECT_EQ(output->GetAssignmentsDescription(), mPoints->GetMutedSendPoint()->GetDescription());
    EXPECT_EQ(input->GetChannel(), nullptr);
    EXPECT_EQ(output->GetTieLineSocket(), nullptr);
    EXPECT_TRUE(input->VirtualAssignmentDescription().isEmpty());
}

TEST_F(cSocketTest, ATieLineIsSeenFromBothEndsAndItsTasksUnpatchIt)
{
    cSocket* const input = Input(SOURCE_LOCAL_INPUT, 1, cSocket::LOC_LOCAL, 1);
    cSocket* const output = Output(TARGET_LOCAL_OUTPUT, 7, cSocket::LOC_LOCAL, 7);
    QSignalSpy assigned(output, &cSocket::AssignedChanged);
    QSignalSpy description(output, &cSocket::AssignmentsDescriptionChanged);
    mPoints->PerformTask(output->CreateSetOutputSourceTask(input->GetSendPoint()));
    QCoreApplication::processEvents();

    ASSERT_GE(assigned.count(), 1);
    EXPECT_TRUE(assigned.last()[0].toBool());
    EXPECT_FALSE(description.isEmpty()) << "the description is made again before the others hear";
    EXPECT_TRUE(output->Assigned());
    EXPECT_TRUE(output->TieLineAssigned());
    EXPECT_EQ(output->GetTieLineSocket(), input);
    EXPECT_EQ(output->GetAudioPointParentType(), AUDIO_POINT_PARENT_SOCKET);
    EXPECT_TRUE(input->Assigned());
    EXPECT_TRUE(input->TieLineAssigned());
    EXPECT_EQ(input->GetTieLineSocket(), output);
    EXPECT_FALSE(input->HasMultiple());
    EXPECT_EQ(input->GetAssignmentsDescription(), output->GetReceivePoint()->GetDescription() + QLatin1Char('\n'));
    EXPECT_EQ(output->GetAssignmentsDescription(), input->GetSendPoint()->GetDescription());

    // Patching to a real target is one set task; to the none point the unassign tasks.
    const auto set = input->CreateSetInputTargetTask(output->GetReceivePoint());
    ASSERT_EQ(set.size(), 1);
    EXPECT_EQ(set[0].mKind, int(sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE));
    EXPECT_EQ(set[0].mSendPoint, input->GetSendPoint());
    const auto unpatch = input->CreateSetInputTargetTask(mPoints->GetUnassignedReceivePoint());
    ASSERT_EQ(unpatch.size(), 1);
    mPoints->PerformTasks(unpatch);
    QCoreApplication::processEvents();
    EXPECT_FALSE(output->Assigned());
    EXPECT_FALSE(input->Assigned());
}

TEST_F(cSocketTest, AnUnknownPointIsTracedAndTheNonePointKeepsNoParent)
{
    mErrors.Take();
    cSocket* const input = Input(SOURCE_SERIAL_IO, 9, cSocket::LOC_USB, 0);
    cSocket* const output = Output(TARGET_SERIAL_IO_OUTPUT, 7, cSocket::LOC_USB, 0);
    EXPECT_EQ(mErrors.Count("has no send point 9"), 1u);
    EXPECT_EQ(mErrors.Count("has no receive point 7"), 1u);
    EXPECT_EQ(mPoints->GetMutedSendPoint()->GetParent(), nullptr);
    EXPECT_EQ(mPoints->GetUnassignedReceivePoint()->GetParent(), nullptr);
    EXPECT_EQ(input->GetSendPoint(), mPoints->GetMutedSendPoint());
    EXPECT_EQ(output->GetReceivePoint(), mPoints->GetUnassignedReceivePoint());
    EXPECT_FALSE(output->Assigned());
}

TEST_F(cSocketTest, ASocketOutlivingThePatchingModelReadsAsUnpatched)
{
    cSocket* const input = Input(SOURCE_LOCAL_INPUT, 3, cSocket::LOC_LOCAL, 3);
    cSocket* const output = Output(TARGET_LOCAL_OUTPUT, 3, cSocket::LOC_LOCAL, 3);
    {
        cSyscallMessagesPollLocker pollLock;
        cUIManagerHolder::DeleteInstance();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(input->GetSendPoint(), nullptr);
    EXPECT_FALSE(input->Assigned());
    EXPECT_FALSE(output->Assigned());
    EXPECT_FALSE(output->TieLineAssigned());
    EXPECT_EQ(output->GetChannel(), nullptr);
    EXPECT_TRUE(input->ShortDescription().isEmpty());
    EXPECT_TRUE(input->CreateSetInputTargetTask(nullptr).isEmpty() ||
                input->CreateSetInputTargetTask(nullptr).first().mSendPoint == nullptr);
    input->SetPairedSocket(output);
    output->SetPairedSocket(input);
    EXPECT_TRUE(output->VirtualSoundCheckValidation().isEmpty());
}

TEST_F(cSocketTest, TwoOutputsPairedWithEachOtherValidateToNothing)
{
    cSocket* const a = Output(TARGET_LOCAL_OUTPUT, 8, cSocket::LOC_LOCAL, 8);
    cSocket* const b = Output(TARGET_LOCAL_OUTPUT, 9, cSocket::LOC_LOCAL, 9);
    a->SetPairedSocket(b);
    b->SetPairedSocket(a);
    EXPECT_TRUE(a->VirtualSoundCheckValidation().isEmpty());
    cSocket* const input = Input(SOURCE_LOCAL_INPUT, 8, cSocket::LOC_LOCAL, 8);
    cSocket* const other = Input(SOURCE_LOCAL_INPUT, 9, cSocket::LOC_LOCAL, 9);
    input->SetPairedSocket(other);
    EXPECT_TRUE(input->VirtualSoundCheckValidation().isEmpty()) << "an input partner's none point is never patched";
    input->SetPairedSocket(b);
    const auto tasks = input->VirtualSoundCheckValidation();
    EXPECT_TRUE(tasks.isEmpty()) << "b is fed by the none point already";
}

TEST_F(cSocketTest, VirtualInputsFollowTheRange)
{
    cVirtualSoundCheckRangeNetObject* const range = cUIManagerHolder::Instance()->GetVirtualSoundCheckRange();
    ASSERT_NE(range, nullptr);
    cSocket* const inside = Input(SOURCE_VIRTUAL_SOUND_CHECK, 4, cSocket::LOC_VIRTUAL_SOUND_CHECK, 4);
    cSocket* const local = Input(SOURCE_LOCAL_INPUT, 4, cSocket::LOC_LOCAL, 4);
    QSignalSpy active(inside, &cSocket::virtualInputActiveChanged);
    range->setStart(0);
    range->setEnd(8);
    EXPECT_EQ(active.count(), 1);
    EXPECT_TRUE(inside->virtualInputActive());
    EXPECT_FALSE(local->virtualInputActive());
    range->setStart(5);
    EXPECT_FALSE(inside->virtualInputActive());
    range->setStart(5);
    range->setEnd(8);
    EXPECT_EQ(active.count(), 2);
}
} // namespace
