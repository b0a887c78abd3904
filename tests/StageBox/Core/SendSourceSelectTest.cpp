// The send source selects of the mix buses: the pick-off points they keep in
// non-volatile storage, answer and tell, and drive through the real input
// mixer driver into the mixing matrix's coefficients.
#include "tests/StageBox/Core/InputMixerTestFixture.h"

#include "StageBox/Core/SendSourceSelect.h"
#include "StageBox/Core/SendSourceSelectDriver.h"

#include <QFile>

#include <memory>
#include <string>
#include <vector>

using namespace nInputMixerTest;

namespace
{
class SendSourceSelectTest : public cInputMixerFixture
{
protected:
    void SetUp() override
    {
        cInputMixerFixture::SetUp();
        // Input 5 is under the automatic mic mixer, so the PAFL buses take its point.
        mHeldAMMAssignments[5] = true;
        // The assignment has to be in place before the build, and the buses and the mixer driver
        // must exist before the selects are made on them.
        Build();
        mAux = FirstBus(MIX_TYPE_MONO_AUX);
        mPAFL = FirstBus(MIX_TYPE_PAFL_LEFT);
        // The bus numbers are cast to UBYTE from here on, where a -1 would turn into 255 and pass
        // for a bus.
        ASSERT_GE(mAux, 0);
        ASSERT_GE(mPAFL, 0);
        MakeSelects();
        // Drops what building the selects left in the recorders, so each test sees only its own
        // traffic.
        Forget();
    }

    void TearDown() override
    {
        // The selects hold on to the storage and the input mixer driver, so they go first, then
        // the storage, then the base with the driver.
        mSelects.clear();
        mSelectStorage.reset();
        cInputMixerFixture::TearDown();
    }

    QString SelectStoragePath() const { return mFolder.filePath("SelectNV.dat"); }

    // A select for the aux, one for the PAFL bus and an idle one for bus 50, in that order.
    void MakeSelects()
    {
        // Opens the same file on each call. The selects must then be made in the same order, as
        // the indexes given to Select and the file offsets in the guard test depend on it.
        mSelectStorage = std::make_unique<cNonVolatileStorageManager>(SelectStoragePath(), 0x1000, false, true);
        MakeSelect("Send Source Select, Mono Aux 01 ", UBYTE(mAux), false);
        MakeSelect("Send Source Select, PAFL 01 Left", UBYTE(mPAFL), false);
        // Buses count from 0 and names from 1, so bus 50 is called 51. The blank at the end of the
        // name is where a side would stand.
        MakeSelect("Send Source Select, Unused 51 ", 50, true);
    }

    cSendSourceSelectDriver& MakeSelect(const char* name, UBYTE mix, bool idle)
    {
        // Each driver is held by pointer, so a reference to it stays good when the vector grows.
        mSelects.push_back(std::make_unique<cSendSourceSelectDriver>(name, mix, *mSelectStorage, mDriver.get(), idle));
        return *mSelects.back();
    }

    // Goes through a power cycle: everything is destroyed and built again, but the storage file
    // stays, so the new selects start from what the old ones stored. References from Select taken
    // before this call are dead afterwards.
    void RestartAll()
    {
        mSelects.clear();
        mSelectStorage.reset();
        Restart();
        MakeSelects();
    }

    cSendSourceSelect& Select(size_t i) { return *mSelects[i]->GetSendSourceSelect(); }

    // Sends to a select from the sender; what the sender got back.
    std::vector<sReceivedMessage> SendTo(cSendSourceSelect& select, UWORD method, const QByteArray& data)
    {
        // Cleared before and after, so the result holds what this one message brought back and the
        // next call starts empty.
        mSender->mReceived.clear();
        Send(method, data, &select);
        std::vector<sReceivedMessage> received = mSender->mReceived;
        mSender->mReceived.clear();
        return received;
    }

    void ListenToSelect(cSendSourceSelect& select)
    {
        for (UWORD method : {cSendSourceSelect::SEND_SOURCE_POINT, cSendSourceSelect::AMM_PAFL_SOURCE_POINT})
        {
            ListenTo(method, &select);
            // The sender too, to show that a change is not told back to where it came from.
            select.AddObjectToInformList(kLocalConnection, mSender->GetHandle(), method, method, 0, 0, false);
        }
    }

    // The coefficients written for one bus since the recorder was cleared.
    std::vector<sCoefficientWrite> WritesFor(int bus)
    {
        // Keeps the writes of one bus and drops those of the others, which are taken from the
        // recorder as well.
        std::vector<sCoefficientWrite> writes;
        for (const sCoefficientWrite& write : TakeCoefficients())
        {
            if (write.mBus == bus)
            {
                writes.push_back(write);
            }
        }
        return writes;
    }

    int mAux = -1;
    int mPAFL = -1;
    // Declared before the selects: members are destroyed in reverse order, so the selects would go
    // first even without TearDown.
    std::unique_ptr<cNonVolatileStorageManager> mSelectStorage;
    std::vector<std::unique_ptr<cSendSourceSelectDriver>> mSelects;
};

// One point as sent, the tap that the mixer driver must end up with, and a piece of the error text
// expected on the way.
struct sTranslationCase
{
    int mPoint;
    eInputMixSendSourceIndex mIndex;
    const char* mTrace; // null: none
};

// Points 0, 3, 4 and 7 have taps of their own. 1 and 2 fall back to the tap of point 0, 5 and 6 to
// that of point 4, and anything above 7 is traced and gets the last tap.
const sTranslationCase kTranslationCases[] = {
    {0, INPUT_MIX_SEND_SOURCE_0, nullptr},
    {1, INPUT_MIX_SEND_SOURCE_0, "Invalid Mix Send Source - Source: 1. Setting to PostPreamp"},
    {2, INPUT_MIX_SEND_SOURCE_0, "Invalid Mix Send Source - Source: 2. Setting to PostPreamp"},
    {3, INPUT_MIX_SEND_SOURCE_1, nullptr},
    {4, INPUT_MIX_SEND_SOURCE_2, nullptr},
    {5, INPUT_MIX_SEND_SOURCE_2, "Invalid Mix Send Source - Source: 5. Setting to PostPEQ"},
    {6, INPUT_MIX_SEND_SOURCE_2, "Invalid Mix Send Source - Source: 6. Setting to PostPEQ"},
    {7, INPUT_MIX_SEND_SOURCE_3, nullptr},
    {8, INPUT_MIX_SEND_SOURCE_3, "Unhandled Mix Send Source - Source: 8"},
    {200, INPUT_MIX_SEND_SOURCE_3, "Unhandled Mix Send Source - Source: 200"},
};
} // namespace

TEST_F(SendSourceSelectTest, EveryPointReachesTheInputMixerAsItsTapAndIsStoredAsSent)
{
    for (const sTranslationCase& c : kTranslationCases)
    {
        SCOPED_TRACE(c.mPoint);
        // Both parameters share the translation but drive separate taps, so each is tested with
        // its own getters.
        for (bool amm : {false, true})
        {
            SCOPED_TRACE(amm ? "automatic mic mixer PAFL" : "send");
            cSendSourceSelect& select = Select(0);
            // Away from the case's tap first, so that the change shows.
            const int away = c.mIndex == INPUT_MIX_SEND_SOURCE_0 ? INPUT_SOURCE_POST_DELAY : INPUT_SOURCE_POST_PREAMP;
            const UWORD method = amm ? cSendSourceSelect::AMM_PAFL_SOURCE_POINT : cSendSourceSelect::SEND_SOURCE_POINT;
            // For the cases on tap 0 this sends point 7, for the others point 0. Neither leaves a
            // trace, and both are outside the captured part anyway.
            SendTo(select, method, Bytes({away}));
            const std::string errors = CaptureErrors([&] { SendTo(select, method, Bytes({c.mPoint})); });
            // The select keeps the number as sent, even where the tap is a fallback: 5 reads back
            // as 5 while the driver runs on tap 2.
            EXPECT_EQ(amm ? select.GetAMMPAFLSourcePoint() : select.GetSendSourcePoint(), c.mPoint);
            EXPECT_EQ(amm ? mDriver->GetAMMSendSourcePoint(UBYTE(mAux)) : mDriver->GetSendSourcePoint(UBYTE(mAux)),
                      c.mIndex);
            if (c.mTrace != nullptr)
            {
                EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
            }
            else
            {
                EXPECT_EQ(errors, "");
            }
        }
    }
}

TEST_F(SendSourceSelectTest, ANewPointRewritesEveryCoefficientOfItsBusOnly)
{
    SendTo(Select(0), cSendSourceSelect::SEND_SOURCE_POINT, Bytes({INPUT_SOURCE_POST_INS_A_RET}));
    std::vector<sCoefficientWrite> writes = Coefficients();
    // One write for each of the 96 inputs, all on the aux bus, with the tap of point 3.
    ASSERT_EQ(writes.size(), 96u);
    for (const sCoefficientWrite& write : writes)
    {
        EXPECT_EQ(write.mBus, mAux);
        EXPECT_EQ(write.mSourcePoint, 1);
    }

    // The PAFL tap of the automatic mic mixer applies to its inputs on the PAFL buses only.
    mDSP.Clear();
    SendTo(Select(1), cSendSourceSelect::AMM_PAFL_SOURCE_POINT, Bytes({INPUT_SOURCE_POST_PEQ}));
    writes = WritesFor(mPAFL);
    // All inputs of the bus are written again, though the tap changes for input 5 alone: it gets
    // tap 2 from the new point 4, while the other 95 keep tap 3 from the bus's normal send point.
    ASSERT_EQ(writes.size(), 96u);
    for (const sCoefficientWrite& write : writes)
    {
        EXPECT_EQ(write.mSourcePoint, write.mInput == 5 ? 2 : 3) << write.mInput;
    }
}

TEST_F(SendSourceSelectTest, FreshStorageStoresAndDrivesTheDefaultsButAnIdleSelectNeverDrives)
{
    // Built over fresh storage in SetUp: post delay (tap 3) and post preamp (tap 0).
    EXPECT_EQ(Select(0).GetSendSourcePoint(), INPUT_SOURCE_POST_DELAY);
    EXPECT_EQ(Select(0).GetAMMPAFLSourcePoint(), INPUT_SOURCE_POST_PREAMP);
    EXPECT_EQ(mDriver->GetSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_3);
    EXPECT_EQ(mDriver->GetAMMSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_0);
    // Storing the defaults into fresh storage does not count as a change.
    EXPECT_FALSE(Select(0).HasChanged());
    EXPECT_FALSE(Select(0).GetRecallFilter());

    cSendSourceSelect& idle = Select(2);
    EXPECT_TRUE(idle.IsIdle());
    // The idle select holds point 0 as the others do. Had it driven that, the mixer driver would
    // be on tap 0 and not on the tap 3 checked next.
    EXPECT_EQ(idle.GetAMMPAFLSourcePoint(), INPUT_SOURCE_POST_PREAMP);
    // The input mixer driver's own starting tap, untouched.
    EXPECT_EQ(mDriver->GetAMMSendSourcePoint(50), INPUT_MIX_SEND_SOURCE_3);

    // It stores, tells and answers like any other...
    ListenToSelect(idle);
    SendTo(idle, cSendSourceSelect::SEND_SOURCE_POINT, Bytes({INPUT_SOURCE_POST_PREAMP}));
    SendTo(idle, M_ALL_SET_CURRENT_STORE, Bytes({1, INPUT_SOURCE_POST_PEQ, INPUT_SOURCE_POST_INS_A_RET}));
    Send(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, QByteArray(), &idle);
    idle.SetSource(INPUT_SOURCE_POST_PEQ);
    idle.Reset();
    // Three informs for five calls: 0 from the parameter, 4 from the status and 7 from the
    // defaults. SetSource and Reset tell nobody.
    EXPECT_EQ(DataOf(TakeInforms(), cSendSourceSelect::SEND_SOURCE_POINT),
              (std::vector<QByteArray>{Bytes({0}), Bytes({4}), Bytes({7})}));
    // Version 1, then the send point and the automatic mic mixer's PAFL point, both back at their
    // defaults after the Reset.
    EXPECT_EQ(SendTo(idle, M_ALL_GET_CURRENT_STORE, QByteArray())[0].mData, Bytes({1, 7, 0}));
    // ...but nothing reached the hardware.
    EXPECT_EQ(mDriver->GetSendSourcePoint(50), INPUT_MIX_SEND_SOURCE_3);
    EXPECT_EQ(mDriver->GetAMMSendSourcePoint(50), INPUT_MIX_SEND_SOURCE_3);
    EXPECT_TRUE(WritesFor(50).empty());
}

TEST_F(SendSourceSelectTest, StoredPointsAreDrivenAgainAfterARestartAndBrokenGuardsGiveTheDefaults)
{
    SendTo(Select(0), cSendSourceSelect::SEND_SOURCE_POINT, Bytes({INPUT_SOURCE_POST_COMP}));
    SendTo(Select(0), cSendSourceSelect::AMM_PAFL_SOURCE_POINT, Bytes({INPUT_SOURCE_POST_INS_A_RET}));
    RestartAll();
    // The stored number comes back unchanged, while the tap below is the fallback for it, worked
    // out again on start.
    EXPECT_EQ(Select(0).GetSendSourcePoint(), INPUT_SOURCE_POST_COMP);
    EXPECT_EQ(Select(0).GetAMMPAFLSourcePoint(), INPUT_SOURCE_POST_INS_A_RET);
    EXPECT_EQ(mDriver->GetSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_2);
    EXPECT_EQ(mDriver->GetAMMSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_1);
    // The second select kept its own defaults.
    EXPECT_EQ(Select(1).GetSendSourcePoint(), INPUT_SOURCE_POST_DELAY);

    // The first select's blocks lie first: begin guard at 0, points at 8, end guard at 16.
    mSelects.clear();
    // The storage is closed before the file is altered by hand, so that the two do not work on it
    // at the same time.
    mSelectStorage.reset();
    QFile file(SelectStoragePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(16));
    // The length is given because a NUL byte would otherwise end the text before anything is
    // written. A single wrong byte in the end guard is enough.
    ASSERT_EQ(file.write("\x00", 1), 1);
    file.close();
    RestartAll();
    // The points themselves were not touched, but with one guard broken neither is believed, and
    // the defaults are driven too.
    EXPECT_EQ(Select(0).GetSendSourcePoint(), INPUT_SOURCE_POST_DELAY);
    EXPECT_EQ(Select(0).GetAMMPAFLSourcePoint(), INPUT_SOURCE_POST_PREAMP);
    EXPECT_EQ(mDriver->GetSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_3);
    EXPECT_EQ(mDriver->GetAMMSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_0);
}

TEST_F(SendSourceSelectTest, AParameterChangeIsStoredDrivenAndPassedOnButNotBackToItsSender)
{
    cSendSourceSelect& select = Select(0);
    ListenToSelect(select);
    const std::vector<sReceivedMessage> back =
        SendTo(select, cSendSourceSelect::SEND_SOURCE_POINT, Bytes({INPUT_SOURCE_POST_PEQ}));
    // The sender subscribed as well, so its silence is due to the select leaving it out and not to
    // a missing subscription.
    EXPECT_TRUE(Parameters(back).empty());
    EXPECT_TRUE(select.HasChanged());
    EXPECT_EQ(DataOf(TakeInforms(), cSendSourceSelect::SEND_SOURCE_POINT), std::vector<QByteArray>{Bytes({4})});

    // An empty message is refused whole.
    const std::string errors =
        CaptureErrors([&] { SendTo(select, cSendSourceSelect::AMM_PAFL_SOURCE_POINT, QByteArray()); });
    EXPECT_TRUE(Contains(errors, "Short message")) << errors;
    // With no byte to read there is no point to take; the old one stays and nobody is told.
    EXPECT_EQ(select.GetAMMPAFLSourcePoint(), INPUT_SOURCE_POST_PREAMP);
    EXPECT_TRUE(TakeInforms().empty());

    // A new subscriber is sent the present point of either parameter.
    cRecordingObject late("Late Subscriber");
    // The subscriber picks the number under which it wants to be told, here 0x1005 and 0x1006, and
    // the updates arrive under those and not under the select's own parameters.
    Subscribe(select, kLocalConnection, late.GetHandle(), 0x1005, cSendSourceSelect::SEND_SOURCE_POINT, true);
    Subscribe(select, kLocalConnection, late.GetHandle(), 0x1006, cSendSourceSelect::AMM_PAFL_SOURCE_POINT, true);
    const std::vector<sReceivedMessage> updates = Parameters(late);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].mMethod, 0x1005);
    EXPECT_EQ(updates[0].mData, Bytes({4}));
    EXPECT_EQ(updates[1].mMethod, 0x1006);
    EXPECT_EQ(updates[1].mData, Bytes({0}));
}

TEST_F(SendSourceSelectTest, AStatusAppliesAndTellsOnlyThePointsThatDiffer)
{
    cSendSourceSelect& select = Select(0);
    ListenToSelect(select);
    const std::vector<sReceivedMessage> reply = SendTo(select, M_ALL_GET_CURRENT_STORE, QByteArray());
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].mMethod, M_REPLY_OK);
    EXPECT_EQ(reply[0].mData, Bytes({1, 7, 0}));

    // The send point 7 equals the present one, so only the second point is applied and told. Point
    // 6 drives tap 2 but is kept and answered as 6.
    SendTo(select, M_ALL_SET_CURRENT_STORE, Bytes({1, 7, INPUT_SOURCE_POST_INS_B_RET}));
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_TRUE(DataOf(informs, cSendSourceSelect::SEND_SOURCE_POINT).empty());
    EXPECT_EQ(DataOf(informs, cSendSourceSelect::AMM_PAFL_SOURCE_POINT), std::vector<QByteArray>{Bytes({6})});
    EXPECT_EQ(mDriver->GetAMMSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_2);
    EXPECT_TRUE(select.HasChanged());
    EXPECT_EQ(SendTo(select, M_ALL_GET_CURRENT_STORE, QByteArray())[0].mData, Bytes({1, 7, 6}));
}

TEST_F(SendSourceSelectTest, RefusedStatusesChangeNothing)
{
    struct sCase
    {
        const char* mName;
        UWORD mMethod;
        QByteArray mStatus;
        const char* mTrace;
    };
    // The first three are refused for their version or length and leave a trace. The last is well
    // formed and is held back silently by the recall filter.
    const sCase cases[] = {
        {"version 2", M_ALL_SET_CURRENT_STORE, Bytes({2, 0, 4}), "Mismatched version numbers: 2"},
        {"short", M_ALL_SET_CURRENT_STORE, Bytes({1, 0}), "2 bytes"},
        {"empty", M_ALL_SET_CURRENT_STORE, QByteArray(), "0 bytes"},
        {"filtered", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({1, 0, 4}), nullptr},
    };
    cSendSourceSelect& select = Select(0);
    // Applies to all cases, but only the last uses the method that asks for it.
    select.SetRecallFilter(true);
    ListenToSelect(select);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const std::string errors = CaptureErrors([&] { SendTo(select, c.mMethod, c.mStatus); });
        if (c.mTrace != nullptr)
        {
            EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        }
        // The refused statuses carry points 0 and 4, which differ from the defaults 7 and 0, so
        // applying one would show in each check here.
        EXPECT_EQ(select.GetSendSourcePoint(), INPUT_SOURCE_POST_DELAY);
        EXPECT_EQ(select.GetAMMPAFLSourcePoint(), INPUT_SOURCE_POST_PREAMP);
        EXPECT_FALSE(select.HasChanged());
        EXPECT_TRUE(TakeInforms().empty());
        EXPECT_TRUE(TakeCoefficients().empty());
    }
    // Without the recall filter, method 14 applies.
    select.SetRecallFilter(false);
    // The same bytes as in the filtered case, so the recall filter alone made the difference.
    SendTo(select, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({1, 0, 4}));
    EXPECT_EQ(select.GetSendSourcePoint(), INPUT_SOURCE_POST_PREAMP);
    EXPECT_EQ(select.GetAMMPAFLSourcePoint(), INPUT_SOURCE_POST_PEQ);
    EXPECT_EQ(mDriver->GetSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_0);
}

TEST_F(SendSourceSelectTest, DefaultsAreDrivenAndToldOnlyWhenAsked)
{
    cSendSourceSelect& select = Select(0);
    // Moves both points off their defaults before anyone listens, so the reset has something to
    // undo and these changes are not among the informs.
    SendTo(select, cSendSourceSelect::SEND_SOURCE_POINT, Bytes({INPUT_SOURCE_POST_PEQ}));
    SendTo(select, cSendSourceSelect::AMM_PAFL_SOURCE_POINT, Bytes({INPUT_SOURCE_POST_PEQ}));
    ListenToSelect(select);

    // The audio core's reset is silent.
    mSelects[0]->Reset();
    EXPECT_EQ(select.GetSendSourcePoint(), INPUT_SOURCE_POST_DELAY);
    EXPECT_EQ(mDriver->GetSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_3);
    EXPECT_EQ(mDriver->GetAMMSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_0);
    EXPECT_TRUE(TakeInforms().empty());

    // Method 12 tells both parameters.
    SendTo(select, cSendSourceSelect::SEND_SOURCE_POINT, Bytes({INPUT_SOURCE_POST_PEQ}));
    // Drops the inform of the change just made, leaving only what the defaults bring.
    TakeInforms();
    Send(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, QByteArray(), &select);
    EXPECT_EQ(mDriver->GetSendSourcePoint(UBYTE(mAux)), INPUT_MIX_SEND_SOURCE_3);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ(DataOf(informs, cSendSourceSelect::SEND_SOURCE_POINT), std::vector<QByteArray>{Bytes({7})});
    // This point was already 0 since the reset, yet it is told: the method reports both parameters
    // whether they moved or not.
    EXPECT_EQ(DataOf(informs, cSendSourceSelect::AMM_PAFL_SOURCE_POINT), std::vector<QByteArray>{Bytes({0})});
}

TEST_F(SendSourceSelectTest, ChangeTrackingAnswersAnUpdateOnlyAfterAChange)
{
    cSendSourceSelect& select = Select(0);
    // Tracking off: the status is always given.
    std::vector<sReceivedMessage> reply = SendTo(select, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, QByteArray());
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].mMethod, M_REPLY_OK);
    EXPECT_EQ(reply[0].mData, Bytes({1, 7, 0}));

    SendTo(select, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_TRUE(select.IsTrackingChanges());
    reply = SendTo(select, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, QByteArray());
    ASSERT_EQ(reply.size(), 1u);
    // With tracking on and nothing changed, the answer is a refusal without data, so the asker can
    // keep what it has.
    EXPECT_EQ(reply[0].mMethod, M_REPLY_FAIL);
    EXPECT_TRUE(reply[0].mData.isEmpty());

    // Moves only one of the two points, but the update below carries the whole status.
    SendTo(select, cSendSourceSelect::AMM_PAFL_SOURCE_POINT, Bytes({INPUT_SOURCE_POST_DELAY}));
    reply = SendTo(select, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, QByteArray());
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].mMethod, M_REPLY_OK);
    EXPECT_EQ(reply[0].mData, Bytes({1, 7, 7}));

    // Switching tracking clears the change record; an empty switch is refused.
    SendTo(select, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_FALSE(select.HasChanged());
    // A change made by a direct call counts as well, though it tells no subscribers.
    select.SetSource(INPUT_SOURCE_POST_PEQ);
    // Refused whole: tracking is not switched, and the record of the change survives, as the next
    // check shows.
    EXPECT_TRUE(CaptureErrors([&] { SendTo(select, M_CURRENT_STORE_TRACKING_CHANGES, QByteArray()); }) != "");
    EXPECT_TRUE(select.HasChanged());
    SendTo(select, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    EXPECT_FALSE(select.IsTrackingChanges());
    // The switch has just cleared the change record, and still the status is given, as it is
    // whenever tracking is off.
    EXPECT_EQ(SendTo(select, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, QByteArray())[0].mMethod, M_REPLY_OK);
}

TEST_F(SendSourceSelectTest, AMixNumberOutOfRangeIsReportedAndKept)
{
    std::string errors;
    // The select is built all the same and keeps the number, so the error text is the sign that
    // something is wrong.
    errors = CaptureErrors([&] { MakeSelect("Send Source Select, Stray 61 ", 60, false); });
    EXPECT_TRUE(Contains(errors, "MixNumber out of range: 60")) << errors;
    EXPECT_EQ(mSelects.back()->GetMixNumber(), 60);
    // The input mixer driver refuses the bus; nothing is written.
    EXPECT_TRUE(Contains(errors, "refused")) << errors;
    EXPECT_TRUE(TakeCoefficients().empty());
}

TEST_F(SendSourceSelectTest, NamesFollowTheAudioCoresFormat)
{
    struct sCase
    {
        const char* mType;
        int mNumber;
        const char* mSide;
        const char* mName;
    };
    // The number is padded to two digits, 2 becoming 02. An empty side and a null one both leave
    // the name ending in a blank.
    const sCase cases[] = {
        {"Stereo Aux", 2, "Right", "Send Source Select, Stereo Aux 02 Right"},
        {"Mono Group", 10, "", "Send Source Select, Mono Group 10 "},
        {cSendSourceSelectDriver::kUnusedTypeName, 43, nullptr, "Send Source Select, Unused 43 "},
    };
    for (const sCase& c : cases)
    {
        char name[64];
        // The name array is declared right here, so sizeof gives its full 64 bytes and not the
        // size of a pointer.
        cSendSourceSelectDriver::FormatName(name, sizeof(name), c.mType, c.mNumber, c.mSide);
        EXPECT_STREQ(name, c.mName);
    }
    // The select registers under the name it was given.
    EXPECT_STREQ(Select(0).GetName(), "Send Source Select, Mono Aux 01 ");
}
