// The virtual sound-check back end on a real registry beside the in-process engine's channel mapper
// and the holder's card manager and sockets: the links, following and setting the mode, port and
// range, the port's validity, the record-send marks, the override lines and the reasons a virtual
// sound-check socket is missing, as tables.
#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "StageBox/Core/ChannelMapper.h"
#include "TouchScreen/Forms/IO/VirtualSoundCheckBackend.h"
#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"
#include "tests/TouchScreen/Forms/IO/IOBackendFixture.h"

#include <QSignalSpy>

#include <memory>

namespace
{
using nMode = VirtualSoundCheckModes::eVirtualSoundCheckMode;

// The expected reasons are compared with the back end's text in full, so a change of wording there
// has to be made here too.
const char* const kOutsideRange = "it is outside the range selected for Virtual SoundCheck.";
const char* const kNoCard = "there is no card fitted in the I/O Port selected for Virtual SoundCheck.";
const char* const kTooMany =
    "the card fitted in the I/O Port selected for Virtual SoundCheck does not support this many channels.";

// Two back ends stand for the left and right screens on one channel mapper. The helpers change a
// setting on the left one only, then wait until the mapper and the right one agree, so a true
// result means that the value went all the way round.
class cVirtualSoundCheckBackendTest : public cIOBackendFixture
{
protected:
    void SetUp() override
    {
        cIOBackendFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        // Counted before either back end exists. The tests check how many subscribers were added,
        // so those that other objects hold on the mapper do not matter.
        mBefore = MapperSubscribers();
        // Until the mapper's values arrive a back end reports an end of 0, which no 1-based range
        // can have; that is why SetUp waits for both ends to leave 0 before any test runs.
        mLeft = std::make_unique<cVirtualSoundCheckBackend>(mControlData, nullptr);
        mRight = std::make_unique<cVirtualSoundCheckBackend>(mRightControlData, nullptr);
        ASSERT_TRUE(Linked());
        // The mapper's current values have arrived.
        ASSERT_TRUE(WaitUntil([&] { return mLeft->GetEnd() != 0 && mRight->GetEnd() != 0; }));
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp gave up early, and then either pointer may still be null.
        // Both back ends let go of their drivers before either is deleted.
        for (auto* backend : {mLeft.get(), mRight.get()})
        {
            if (backend != nullptr)
            {
                backend->DestroyDrivers();
            }
        }
        mLeft.reset();
        mRight.reset();
        cIOBackendFixture::TearDown();
    }

    // Subscribers to the mapper's mode, port, start, end and their two ranges.
    static std::vector<int> MapperSubscribers()
    {
        // The order of the parameters fixes the indexes, so two results can be compared entry by
        // entry.
        std::vector<int> counts;
        for (UWORD parameter : {cVirtualSoundCheckBackend::kModeParameter, cVirtualSoundCheckBackend::kPortParameter,
                                cVirtualSoundCheckBackend::kStartParameter, cVirtualSoundCheckBackend::kEndParameter,
                                cVirtualSoundCheckBackend::kStartRangeParameter,
                                cVirtualSoundCheckBackend::kEndRangeParameter})
        {
            counts.push_back(Subscribers(cChannelMapper::kName, parameter));
        }
        return counts;
    }
    // The engine's own mode, port and 1-based range.
    struct sMapper
    {
        int mMode;
        int mPort;
        int mStart;
        int mEnd;
    };
    static sMapper Mapper()
    {
        // Held until the function returns, so that all four values are read under the same lock.
        cSyscallMessagesPollLocker pollLock;
        const auto* const mapper = dynamic_cast<const cChannelMapper*>(nVXBoxTest::FindLocal(cChannelMapper::kName));
        if (mapper == nullptr)
        {
            // No test asks for -1, so without a mapper the waits below run out and fail instead of
            // matching by chance.
            return {-1, -1, -1, -1};
        }
        // The mapper keeps a start counted from 0 and an end one past the last channel. Adding 1
        // to the start alone gives the range as the screens show it: 8 and 16 become 9-16.
        return {mapper->GetVirtualSoundCheckMode(), mapper->GetVirtualSoundCheckPort(),
                mapper->GetVirtualSoundCheckRangeStart() + 1, mapper->GetVirtualSoundCheckRangeEnd()};
    }
    static bool Follows(const cVirtualSoundCheckBackend& backend, int mode, int port, int start, int end)
    {
        return backend.GetModeDriver()->GetIntegerValue() == mode && backend.GetPort() == port &&
               backend.GetStart() == start && backend.GetEnd() == end;
    }
    // Sets the range from the left screen; true once the mapper and both screens hold it. One bound
    // at a time, in the order the mapper's limits allow (it keeps the start not above the end), and
    // again while an echo of the mapper's older value overtakes it.
    bool Range(int start, int end)
    {
        // Going from 1-8 to 33-64, the new start is above the old end, so the end moves to 64
        // first and the start follows. Going from 33-64 to 1-32, the start moves to 1 first and
        // then the end comes down to 32. In the other order the start would pass the end for a
        // moment.
        const bool endFirst = start > mLeft->GetEnd();
        // The second bound is tried only once the mapper holds the first, and the screens are
        // compared only once it holds both.
        const bool held = Bound(endFirst, endFirst ? end : start) && Bound(!endFirst, endFirst ? start : end) &&
                          WaitUntil([&] {
                              return mRight->GetStart() == start && mRight->GetEnd() == end &&
                                     mLeft->GetStart() == start && mLeft->GetEnd() == end && Mapper().mStart == start &&
                                     Mapper().mEnd == end;
                          });
        if (!held)
        {
            const sMapper mapper = Mapper();
            // Prints what each side holds, as a bare false would not tell whether the mapper or
            // one of the screens lagged behind.
            ADD_FAILURE() << "range " << start << "-" << end << ": mapper " << mapper.mStart << "-" << mapper.mEnd
                          << ", left " << mLeft->GetStart() << "-" << mLeft->GetEnd() << ", right "
                          << mRight->GetStart() << "-" << mRight->GetEnd();
        }
        return held;
    }
    // Moves one bound and waits for the mapper to hold it. The condition runs again and again, so
    // it acts as well as tests.
    bool Bound(bool end, int value)
    {
        cQtSignalSlotContinuousControllerDriver* const driver =
            end ? mLeft->GetEndSocketBackend() : mLeft->GetStartSocketBackend();
        return WaitUntil([&] {
            const sMapper mapper = Mapper();
            // The mapper's value decides, not the driver's, which shows the new value as soon as
            // it is set here.
            if ((end ? mapper.mEnd : mapper.mStart) == value)
            {
                return true;
            }
            // While the driver still holds the wanted value, the request is on its way and is not
            // repeated. If an older value from the mapper has replaced it, the driver differs
            // again and the value is sent once more.
            if (driver->GetNetworkValue() != value)
            {
                driver->setNetworkValue(value);
            }
            return false;
        });
    }
    bool Port(int port)
    {
        // The index is the port number counted from 0, so 0 selects "I/O Port 1".
        mLeft->GetPortSelectBackend()->setCurrentIndex(port);
        return WaitUntil([&] { return Mapper().mPort == port && mRight->GetPort() == port; });
    }
    bool Mode(nMode mode)
    {
        mLeft->GetModeDriver()->setValue(int(mode));
        // The driver on the left screen is not asked, since it was set directly; the mapper and
        // the right screen can only have the mode from the network.
        return WaitUntil([&] {
            return Mapper().mMode == int(mode) && mRight->GetModeDriver()->GetIntegerValue() == int(mode);
        });
    }
    // A card reported in a port as the engine reports it; true once the card manager has it.
    bool Card(UBYTE port, UBYTE cardID, nOptionCard::eType type)
    {
        // Three bytes, each set with its value first and its position second: the port goes in
        // byte 1 and the card ID in byte 2.
        cJVNetMessage message(3);
        message.SetDataBufferUBYTE(1, 0);
        message.SetDataBufferUBYTE(port, 1);
        message.SetDataBufferUBYTE(cardID, 2);
        if (!SendFromNowhere(cUIOptionCardManager::kName, cUIOptionCardManager::kReportParameter, message))
        {
            return false;
        }
        cUIOptionCardManager* const cards = mHolder->GetOptionCardManager();
        return WaitUntil([&] {
            const cOptionCard* const card = cards->GetOptionCard(port);
            // An empty port may show either as no card object or as one of type NO_OPTION_CARD,
            // and both count. For any other type the card has to exist and match.
            return type == nOptionCard::NO_OPTION_CARD ? card == nullptr || card->GetType() == type
                                                       : card != nullptr && card->GetType() == type;
        });
    }
    // Makes the back ends look at the port again, as a change of the port or range does.
    bool Recheck(int port)
    {
        // Selecting the port already in use would be no change, so the other one is selected
        // first: for port 0 the selection goes to 1 and back to 0. This works for ports 0 and 1
        // only, and it ends on the port that was asked for.
        return Port(1 - port) && Port(port);
    }

    std::vector<int> mBefore;
    std::unique_ptr<cVirtualSoundCheckBackend> mLeft;
    std::unique_ptr<cVirtualSoundCheckBackend> mRight;
};

TEST_F(cVirtualSoundCheckBackendTest, EachBackEndLinksTheMappersModePortAndRangeAndLetsGoOfThem)
{
    const std::vector<int> linked = MapperSubscribers();
    for (size_t index = 0; index < linked.size(); ++index)
    {
        // A negative count means that the mapper was not found; comparing differences would then
        // be meaningless, so the test stops.
        ASSERT_GE(mBefore[index], 0) << "no channel mapper";
        // Each of the two back ends adds one subscriber to each parameter: 3 before gives 5 after.
        EXPECT_EQ(linked[index], mBefore[index] + 2) << index;
    }
    EXPECT_EQ(mLeft->GetPortSelectBackend()->GetDescriptions(), QStringList({"I/O Port 1", "I/O Port 2"}));
    // Drivers are registered under a name that begins with the screen's own prefix, "Le" or "Ri",
    // so the two back ends can share a registry.
    EXPECT_TRUE(nVXBoxTest::IsRegistered("Le Virtual SoundCheck Mode Switch"));
    EXPECT_TRUE(nVXBoxTest::IsRegistered("Ri Virtual SoundCheck Port Range Select End"));
    mRight->DestroyDrivers();
    mRight.reset();
    // The links have to settle again before the registry and the subscriber counts are read.
    ASSERT_TRUE(Linked());
    EXPECT_FALSE(nVXBoxTest::IsRegistered("Ri Virtual SoundCheck Port Range Select End"));
    const std::vector<int> left = MapperSubscribers();
    for (size_t index = 0; index < left.size(); ++index)
    {
        // One subscriber more than at the start: the right back end has taken its own away and
        // left the other's alone.
        EXPECT_EQ(left[index], mBefore[index] + 1) << index;
    }
}

TEST_F(cVirtualSoundCheckBackendTest, TheModePortAndRangeSetOnOneScreenReachTheMapperTheOtherScreenAndTheRange)
{
    cVirtualSoundCheckRangeNetObject* const range = mHolder->GetVirtualSoundCheckRange();
    ASSERT_NE(range, nullptr);
    ASSERT_TRUE(Linked());
    struct sRow
    {
        int mPort;
        int mStart;
        int mEnd;
        nMode mMode;
    };
    // Neighbouring rows differ in port and range, so a value left over from the row before cannot
    // satisfy the next one.
    const sRow rows[] = {
        {1, 9, 16, VirtualSoundCheckModes::VSOff},
        {0, 1, 128, VirtualSoundCheckModes::VSRecord},
        {1, 33, 64, VirtualSoundCheckModes::VSSoundCheck},
        {0, 1, 32, VirtualSoundCheckModes::VSOff},
    };
    for (const sRow& row : rows)
    {
        // Every row changes its port and range with the mode off, and the row's own mode comes
        // last.
        ASSERT_TRUE(Mode(VirtualSoundCheckModes::VSOff));
        ASSERT_TRUE(Port(row.mPort)) << row.mPort;
        ASSERT_TRUE(Range(row.mStart, row.mEnd)) << row.mStart << " " << row.mEnd;
        ASSERT_TRUE(Mode(row.mMode)) << int(row.mMode);
        EXPECT_TRUE(Follows(*mRight, int(row.mMode), row.mPort, row.mStart, row.mEnd));
        // The holder's range mirror hears the mapper too.
        ASSERT_TRUE(WaitUntil([&] { return range->GetStart() == row.mStart && range->GetEnd() == row.mEnd; }));
        // inRange counts channels from 0. For the range 9-16 it accepts 8 and 15 and refuses 16
        // and 7. For a start of 1 the last check asks about -1, which is refused as well.
        EXPECT_TRUE(range->inRange(row.mStart - 1));
        EXPECT_TRUE(range->inRange(row.mEnd - 1));
        EXPECT_FALSE(range->inRange(row.mEnd));
        EXPECT_FALSE(range->inRange(row.mStart - 2));
    }
}

TEST_F(cVirtualSoundCheckBackendTest, ThePortIsValidWithAUsableCardAndTheWindowFollowsItsChannels)
{
    struct sRow
    {
        UBYTE mPort;
        UBYTE mCardID;
        nOptionCard::eType mType;
        int mStart;
        int mEnd;
        bool mValid;
        cVirtualSoundCheckBackend::sSocketWindow mWindow;
    };
    // The window is where the range and the card's channels overlap, given as first channel from
    // 0, inputs and outputs. Card 3 has 64 each way, so 1-128 gives 0, 64, 64, while 9-16 gives 8,
    // 8, 8. The AES cards and the empty port are not usable here and give a window of zeros.
    const sRow rows[] = {
        {0, 3, nOptionCard::RUV, 1, 128, true, {0, 64, 64, false}},
        {0, 3, nOptionCard::RUV, 9, 16, true, {8, 8, 8, false}},
        {1, 17, nOptionCard::GIGA_RUV, 1, 128, true, {0, 128, 128, false}},
        {1, 28, nOptionCard::AES_XLR_ZERO_IN_FIVE_OUT, 1, 128, false, {0, 0, 0, false}},
        {0, 31, nOptionCard::AES_XLR_THREE_IN_TWO_OUT, 1, 8, false, {0, 0, 0, false}},
        {0, 0, nOptionCard::NO_OPTION_CARD, 1, 128, false, {0, 0, 0, false}},
    };
    for (const sRow& row : rows)
    {
        ASSERT_TRUE(Card(row.mPort, row.mCardID, row.mType)) << int(row.mCardID);
        ASSERT_TRUE(Range(row.mStart, row.mEnd));
        // Two rows in a row may share a range, and a new card alone is no change of port or range,
        // so the port is selected afresh before its validity is read.
        ASSERT_TRUE(Recheck(row.mPort));
        // The right screen hears the port from the mapper, announced on this thread.
        EXPECT_TRUE(WaitUntil([&] {
            return mLeft->IsCurrentPortValid() == row.mValid && mRight->IsCurrentPortValid() == row.mValid;
        })) << int(row.mCardID);
        EXPECT_TRUE(mLeft->GetSocketWindow() == row.mWindow) << int(row.mCardID) << ": " << mLeft->GetSocketWindow().mFirst
                                                             << " " << mLeft->GetSocketWindow().mInputs << " "
                                                             << mLeft->GetSocketWindow().mOutputs;
    }
    // The window sizes no socket: every virtual sound-check socket keeps its presence.
    for (cSocket* socket : mSockets->SocketList(cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Input))
    {
        // The last row left an empty window, so this would fail if the window decided which
        // sockets exist.
        EXPECT_TRUE(socket->GetExists()) << socket->GetName().toStdString();
    }
}

TEST_F(cVirtualSoundCheckBackendTest, ASocketsReasonFollowsTheRangeAndTheCardsChannels)
{
    struct sRow
    {
        UBYTE mCardID;
        nOptionCard::eType mType;
        int mStart;
        int mEnd;
        // The socket is counted from 0, while the start and end beside it count from 1.
        int mSocket;
        const char* mReason;
    };
    // The range 1-32 covers sockets 0 to 31, so 31 has no reason and 32 is outside; 9-32 begins at
    // socket 8, so 7 is outside. With 64 channels on card 3, socket 63 passes and 70 is too many.
    // The range comes before the card: in the last row the port is empty, yet socket 10 is
    // reported as outside 1-8.
    const sRow rows[] = {
        {3, nOptionCard::RUV, 1, 32, 31, ""},
        {3, nOptionCard::RUV, 1, 32, 32, kOutsideRange},
        {3, nOptionCard::RUV, 9, 32, 7, kOutsideRange},
        {3, nOptionCard::RUV, 1, 128, 70, kTooMany},
        {3, nOptionCard::RUV, 1, 128, 63, ""},
        {17, nOptionCard::GIGA_RUV, 1, 128, 127, ""},
        // An AES card leaves the port invalid, yet a socket in range and below its counts has no reason.
        {30, nOptionCard::AES_XLR_TWO_IN_THREE_OUT, 1, 8, 3, ""},
        {30, nOptionCard::AES_XLR_TWO_IN_THREE_OUT, 1, 8, 5, kTooMany},
        {0, nOptionCard::NO_OPTION_CARD, 1, 128, 10, kNoCard},
        {0, nOptionCard::NO_OPTION_CARD, 1, 8, 10, kOutsideRange},
    };
    ASSERT_TRUE(Port(0));
    for (const sRow& row : rows)
    {
        ASSERT_TRUE(Card(0, row.mCardID, row.mType)) << int(row.mCardID);
        ASSERT_TRUE(Range(row.mStart, row.mEnd));
        // The reason is read without selecting the port again, so it has to come from the card and
        // range as they now are.
        EXPECT_EQ(mLeft->socketUnavailableReason(row.mSocket), QString::fromLatin1(row.mReason))
            << int(row.mCardID) << " " << row.mStart << "-" << row.mEnd << " socket " << row.mSocket;
    }
    // The last row left port 0 empty; selecting it again makes the back end judge its validity on
    // that.
    ASSERT_TRUE(Recheck(0));
    EXPECT_FALSE(mLeft->IsCurrentPortValid());
}

TEST_F(cVirtualSoundCheckBackendTest, RecordSendsMarkTheRangeOfTheSelectedPortsOutputsOnly)
{
    const QList<cSocket*> port1 = mSockets->SocketList(cSocket::LOC_IO_PORT_1, cSocket::Output);
    const QList<cSocket*> port2 = mSockets->SocketList(cSocket::LOC_IO_PORT_2, cSocket::Output);
    // With 128 outputs in each list, a position in the list is the channel counted from 0, and the
    // rows below rely on it.
    ASSERT_EQ(port1.size(), 128);
    ASSERT_EQ(port2.size(), 128);
    // Gives positions instead of pointers, so that a whole port can be compared with a row in one
    // step; an unexpected mark fails just as a missing one does.
    auto marked = [](const QList<cSocket*>& sockets) {
        std::vector<int> indexes;
        for (int i = 0; i < sockets.size(); ++i)
        {
            if (sockets[i]->GetVirtualRecordSendActive())
            {
                indexes.push_back(i);
            }
        }
        return indexes;
    };
    // The end is not included: run(8, 16) holds 8 to 15, which are the channels of the range 9-16.
    auto run = [](int first, int end) {
        std::vector<int> indexes;
        for (int i = first; i < end; ++i)
        {
            indexes.push_back(i);
        }
        return indexes;
    };
    struct sRow
    {
        int mPort;
        int mStart;
        int mEnd;
        nMode mMode;
        std::vector<int> mPort1;
        std::vector<int> mPort2;
    };
    // Only recording marks sockets. The second row repeats the first with the mode off, so the
    // marks have to go again, and sound check on 1-4 leaves none. The range 120-128 marks
    // positions 119 to 127, up to the port's last output.
    const sRow rows[] = {
        {1, 9, 16, VirtualSoundCheckModes::VSRecord, {}, run(8, 16)},
        {1, 9, 16, VirtualSoundCheckModes::VSOff, {}, {}},
        {0, 1, 4, VirtualSoundCheckModes::VSRecord, run(0, 4), {}},
        {0, 1, 4, VirtualSoundCheckModes::VSSoundCheck, {}, {}},
        {0, 120, 128, VirtualSoundCheckModes::VSRecord, run(119, 128), {}},
    };
    for (const sRow& row : rows)
    {
        ASSERT_TRUE(Mode(VirtualSoundCheckModes::VSOff));
        ASSERT_TRUE(Port(row.mPort));
        ASSERT_TRUE(Range(row.mStart, row.mEnd));
        ASSERT_TRUE(Mode(row.mMode));
        // Both screens mark the same sockets; each follows the mode change it hears.
        ASSERT_TRUE(WaitUntil([&] { return marked(port1) == row.mPort1 && marked(port2) == row.mPort2; }))
            << row.mPort << " " << row.mStart << "-" << row.mEnd << " mode " << int(row.mMode);
    }
}

TEST_F(cVirtualSoundCheckBackendTest, OverrideLinesNameTheActivePatchesInTheRangeOneWayForEachMode)
{
    cAudioSendReceivePointManager* const points = mHolder->GetAudioSendReceivePointManager();
    ASSERT_NE(points, nullptr);
    ASSERT_TRUE(Port(0));
    ASSERT_TRUE(Range(1, 8));
    // Nothing is patched to the port's first eight outputs yet, so no mode has a line to show.
    EXPECT_EQ(mLeft->willOverrideActive(VirtualSoundCheckModes::VSOff), QString());
    EXPECT_EQ(mLeft->willOverrideActive(VirtualSoundCheckModes::VSRecord), QString());
    EXPECT_EQ(mLeft->willOverrideActive(VirtualSoundCheckModes::VSSoundCheck), QString());

    // Outputs 3 and 5 of I/O Port 1 fed by a local input; every virtual sound-check socket feeds its
    // channel's virtual input, so both rows are active. Output 4 stays unpatched.
    cSocket* const output = Socket(cSocket::LOC_IO_PORT_1, cSocket::Output, 2);
    // Socket indexes count from 0, so 4 is output 5.
    cSocket* const other = Socket(cSocket::LOC_IO_PORT_1, cSocket::Output, 4);
    cSocket* const source = Socket(cSocket::LOC_LOCAL, cSocket::Input, 0);
    ASSERT_TRUE(output && other && source);
    for (int index : {2, 3, 4})
    {
        // Sound check would have nothing to replace on a channel whose virtual socket is
        // unassigned. Index 3 is checked too, so that output 4 is left out of the lines only
        // because it is unpatched.
        ASSERT_TRUE(Socket(cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Input, index)->Assigned()) << index;
    }
    points->PerformTask(output->CreateSetOutputSourceTask(source->GetSendPoint()));
    points->PerformTask(other->CreateSetOutputSourceTask(source->GetSendPoint()));
    // The patches need not be in place when PerformTask returns, and the lines are built from the
    // sockets' assignments.
    ASSERT_TRUE(WaitUntil([&] { return output->Assigned() && other->Assigned(); }));
    const QString arrow = QString::fromUtf8(" \u2192 ");
    // The two modes write the same patch in opposite directions: the record line runs from the
    // output's source to the output, the sound-check line from the I/O port socket to what it is
    // assigned to.
    auto recordLine = [&](const cSocket* socket) { return socket->GetAssignmentsDescription() + arrow + socket->GetName(); };
    auto soundCheckLine = [&](const cSocket* socket) { return socket->GetName() + arrow + socket->GetAssignmentsDescription(); };
    // One line for each patch in socket order, with a line break between them and none at the end.
    const QString line = recordLine(output) + '\n' + recordLine(other);
    EXPECT_EQ(mLeft->willOverrideActive(VirtualSoundCheckModes::VSRecord).toStdString(), line.toStdString());
    EXPECT_EQ(mLeft->willOverrideActive(VirtualSoundCheckModes::VSSoundCheck).toStdString(),
              (soundCheckLine(output) + '\n' + soundCheckLine(other)).toStdString());
    // Turning the mode off replaces nothing, even with both patches in place.
    EXPECT_EQ(mLeft->willOverrideActive(VirtualSoundCheckModes::VSOff), QString());
    // Only the rows in the range count; the other port's outputs are not patched.
    ASSERT_TRUE(Range(4, 8));
    // The range 4-8 covers indexes 3 to 7: output 3, at index 2, drops out and output 5, at index
    // 4, stays.
    EXPECT_EQ(mLeft->willOverrideActive(VirtualSoundCheckModes::VSRecord).toStdString(), recordLine(other).toStdString());
    ASSERT_TRUE(Range(6, 8));
    // The range 6-8 begins at index 5, past both patched outputs.
    EXPECT_EQ(mLeft->willOverrideActive(VirtualSoundCheckModes::VSRecord), QString());
    ASSERT_TRUE(Range(1, 8));
    ASSERT_TRUE(Port(1));
    EXPECT_EQ(mLeft->willOverrideActive(VirtualSoundCheckModes::VSRecord), QString());
    ASSERT_TRUE(Port(0));
    // Back on the first port with the full range, the same two lines return: changing the range
    // and port hid the patches without removing them.
    EXPECT_EQ(mLeft->willOverrideActive(VirtualSoundCheckModes::VSRecord).toStdString(), line.toStdString());
}
} // namespace
