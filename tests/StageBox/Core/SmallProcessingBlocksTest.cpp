// The blocks beside the filters: the PEQ attributes, the preamp option
// manager, the processing order select, the output polarity and the FX
// channel's EQ.
#include "Common/StageBox/EngineSceneSafeRecallFilters.h"
#include "StageBox/Core/FXChannel.h"
#include "StageBox/Core/OutputPolarity.h"
#include "StageBox/Core/PEQAttributesNetObject.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/ParametricEQUnit.h"
#include "StageBox/Core/PreAmpOptionManager.h"
#include "StageBox/Core/ProcessingOrderingSelect.h"
#include "StageBox/Core/ProcessingOrderingSelectDriver.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using tSmallBlocksTest = cProcessingBlockFixture;

// ---------------------------------------------------------------- PEQ attributes

TEST_F(tSmallBlocksTest, PEQAttributesPassOnWhatTheyAreGivenAndAlwaysTellTheirDefault)
{
    // Method 0x1000 is the one parameter these tests use on the object. The recorder subscribed
    // here and the watch below hear it separately, so passing on and telling can be checked apart.
    auto& attributes = Make<cPEQAttributesNetObject>("Mix Type PEQ Attributes", *mStorage, false);
    std::unique_ptr<cRecordingObject> other = MakeRecorder("Other Control", 0x10);
    Subscribe(attributes, kLocalConnection, other->GetHandle(), 0x1000, 0x1000);
    Watch(attributes, 0x1000);
    Send(attributes, 0x1000, Bytes({2}));
    EXPECT_TRUE(attributes.GetAllowFullFreqRange());
    // The byte travels to the other control as it came, 2, while the object keeps only whether it
    // was zero.
    EXPECT_EQ(DataOf(TakeParameters(*other), 0x1000), std::vector<QByteArray>{Bytes({2})});
    // The status is the version byte 1 followed by the flag. The flag went in as 2 and reads back
    // as 1.
    EXPECT_EQ(Ask(attributes, M_ALL_GET_CURRENT_STORE).mData, Bytes({1, 1}));
    Send(attributes, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    Send(attributes, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    // The second default changes nothing and is told all the same, hence two zeros.
    EXPECT_EQ(DataOf(Received(), 0x1000), (std::vector<QByteArray>{Bytes({0}), Bytes({0})}));
    // A recall that changes it tells it; one of another version is traced.
    Send(attributes, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({1, 1}));
    EXPECT_EQ(DataOf(Received(), 0x1000), std::vector<QByteArray>{Bytes({1})});
    // The refused status carries a 0 behind its version 2, so a flag that is still true afterwards
    // shows that none of it was taken.
    EXPECT_TRUE(Contains(CaptureErrors([&] { Send(attributes, M_ALL_SET_CURRENT_STORE, Bytes({2, 0})); }),
                         "PEQ - Mismatch version numbers"));
    EXPECT_TRUE(attributes.GetAllowFullFreqRange());
    // No tracking: the message system's own answers.
    EXPECT_TRUE(Contains(CaptureErrors([&] { Send(attributes, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1})); }),
                         "Unknown Method: 18"));
    EXPECT_EQ(Ask(attributes, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_FAIL);
    // A lone version byte has the right version but no flag behind it. It leaves an error trace
    // and the flag stands.
    EXPECT_TRUE(CaptureErrors([&] { Send(attributes, M_ALL_SET_CURRENT_STORE, Bytes({1})); }).size() > 0);
    EXPECT_TRUE(attributes.GetAllowFullFreqRange());
    Restart();
    // The flag was last set by a recall and not by the parameter, so reading it back here shows
    // that recalls reach the storage too.
    EXPECT_TRUE(Make<cPEQAttributesNetObject>("Mix Type PEQ Attributes", *mStorage, false).GetAllowFullFreqRange());
}

TEST_F(tSmallBlocksTest, PEQAttributesTakeAnyByteButZeroAsAllowedWithoutATrace)
{
    auto& attributes = Make<cPEQAttributesNetObject>("Input Type PEQ Attributes", *mStorage, false);
    // 0x80 is taken silently here, whereas the processing order select traces a byte other than 0
    // or 1 before taking it as true.
    EXPECT_EQ(CaptureErrors([&] { Send(attributes, 0x1000, Bytes({0x80})); }), "");
    EXPECT_TRUE(attributes.GetAllowFullFreqRange());
}

// ---------------------------------------------------------------- preamp option manager

TEST_F(tSmallBlocksTest, EnablingEveryInputTellsOnlyThoseThatWereNotSet)
{
    auto& manager = Make<cPreAmpOptionManager>(*mStorage);
    // One parameter per input, 0x1000 + input, so the 96 inputs end at 0x105F, which is input 95.
    for (UWORD input = 0; input < 96; ++input)
    {
        Watch(manager, UWORD(0x1000 + input));
    }
    Send(manager, 0x1003, Bytes({1}));
    Send(manager, 0x1007, Bytes({1}));
    // Drops what the two single settings told, so that the count below belongs to M_ENABLE_ALL
    // alone.
    Received();
    Send(manager, cPreAmpOptionManager::M_ENABLE_ALL, Bytes({1}));
    const std::vector<sReceivedMessage> told = Received();
    // 96 inputs less the two already set, 3 and 7, leaves 94.
    EXPECT_EQ(told.size(), 94u);
    EXPECT_TRUE(DataOf(told, 0x1003).empty());
    EXPECT_TRUE(DataOf(told, 0x1007).empty());
    EXPECT_EQ(DataOf(told, 0x105F), std::vector<QByteArray>{Bytes({1})});
    // A zero byte does nothing.
    Send(manager, cPreAmpOptionManager::M_DISABLE_ALL, Bytes({0}));
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(manager.GetInputPreAmpTrimOnSurface(95));
    Send(manager, cPreAmpOptionManager::M_DISABLE_ALL, Bytes({1}));
    // Every input was enabled by now, so disabling changes and tells all 96.
    EXPECT_EQ(Received().size(), 96u);
    EXPECT_FALSE(manager.GetInputPreAmpTrimOnSurface(3));
    // An input number past 95 is answered with false.
    EXPECT_FALSE(manager.GetInputPreAmpTrimOnSurface(200));
}

TEST_F(tSmallBlocksTest, PreampOptionsAreKeptPassedOnAndResetByPair)
{
    {
        // The inner block ends the lives of this reference and of the recorder before Restart();
        // the rest of the test works with a newly made manager.
        auto& manager = Make<cPreAmpOptionManager>(*mStorage);
        std::unique_ptr<cRecordingObject> other = MakeRecorder("Other Control", 0x100);
        Subscribe(manager, kLocalConnection, other->GetHandle(), 0x1010, 0x1010);
        Send(manager, 0x1010, Bytes({1}));
        Send(manager, 0x1010, Bytes({1}));
        // The second message repeats the stored value and is still passed on. Only the enable-all
        // and disable-all methods were seen to hold back.
        EXPECT_EQ(DataOf(TakeParameters(*other), 0x1010).size(), 2u);
        Send(manager, 0x1011, Bytes({1}));
        Send(manager, 0x105F, Bytes({1}));
    }
    Restart();
    auto& manager = Make<cPreAmpOptionManager>(*mStorage);
    EXPECT_TRUE(manager.GetInputPreAmpTrimOnSurface(0x10));
    // With the last argument true the watcher is sent the present value at once, so the kept
    // setting of input 95 arrives without any change being made.
    Watch(manager, 0x105F, true);
    EXPECT_EQ(DataOf(Received(), 0x105F), std::vector<QByteArray>{Bytes({1})});
    Watch(manager, 0x1010);
    Watch(manager, 0x1011);
    // Takes the left-hand input and resets it together with the next one, 0x10 and 0x11. Input
    // 0x5F is watched as well, so two messages in all show that it was left alone.
    manager.ResetStereoPair(0x10);
    EXPECT_EQ(Received().size(), 2u);
    EXPECT_FALSE(manager.GetInputPreAmpTrimOnSurface(0x11));
    // No status methods.
    EXPECT_TRUE(Contains(CaptureErrors([&] { Send(manager, M_ALL_GET_CURRENT_STORE); }), "Unknown Method: 11"));
}

// ---------------------------------------------------------------- processing order select

class cProcessingOrderTest : public cProcessingBlockFixture
{
protected:
    // The select is reached through its driver. The name counts channels from 1 and the last
    // argument from 0, so channel 08 is index 7, the same index that OrderBit() reads.
    cProcessingOrderingSelect& MakeSelect()
    {
        auto& driver = Make<cProcessingOrderingSelectDriver>("Processing Ordering Select, Input Channel 08",
                                                             *mStorage, mInputProcessor.get(),
                                                             mInputProcessor->GetInputFlagAddressList(), 7);
        return *driver.GetProcessingOrderingSelect();
    }
    // Looks at the order as the DSP side has it and not at the stored setting, so the tests can
    // check that the two agree. A set bit means that the PEQ runs before the compressor.
    bool OrderBit() const
    {
        const UWORD bit = mInputProcessor->GetInputFlagAddressList()->mAddress[2];
        // The flag number is reduced to a position within a 32-bit word: a flag number of 37 would
        // test bit 5, mask 0x20.
        return (mInputProcessor->GetFlagShadow(7) & (1u << (bit % 32))) != 0;
    }
};

TEST_F(cProcessingOrderTest, AFreshImageRunsTheEQFirstAndTheStoredOrderComesBack)
{
    {
        cProcessingOrderingSelect& select = MakeSelect();
        EXPECT_TRUE(select.IsPEQBeforeCompressor());
        EXPECT_TRUE(OrderBit());
        Send(select, 0x1000, Bytes({0}));
        EXPECT_FALSE(OrderBit());
    }
    Restart();
    EXPECT_FALSE(MakeSelect().IsPEQBeforeCompressor());
    // The rebuild writes the stored order to the DSP once.
    EXPECT_EQ(mDSP.GetWriteCount(), 1u);
}

TEST_F(cProcessingOrderTest, AnOrderByteOtherThanZeroOrOneIsTracedAndTakenAsEQFirst)
{
    cProcessingOrderingSelect& select = MakeSelect();
    // The order is first moved away from EQ first. Otherwise the fallback to true for the byte 2
    // could not be told from a message that was ignored.
    Send(select, 0x1000, Bytes({0}));
    EXPECT_TRUE(Contains(CaptureErrors([&] { Send(select, 0x1000, Bytes({2})); }), "Bad conversion to boolean"));
    EXPECT_TRUE(select.IsPEQBeforeCompressor());
    EXPECT_TRUE(OrderBit());
}

TEST_F(cProcessingOrderTest, TheStoredOrderAgainIsPassedOnButNotWritten)
{
    cProcessingOrderingSelect& select = MakeSelect();
    std::unique_ptr<cRecordingObject> other = MakeRecorder("Other Control", 0x10);
    Subscribe(select, kLocalConnection, other->GetHandle(), 0x1000, 0x1000);
    // Making the select has already written to the DSP, so the count starts again from here.
    mDSP.Clear();
    Send(select, 0x1000, Bytes({1}));
    EXPECT_EQ(mDSP.GetWriteCount(), 0u);
    EXPECT_EQ(DataOf(TakeParameters(*other), 0x1000), std::vector<QByteArray>{Bytes({1})});
}

TEST_F(cProcessingOrderTest, RecallsTellAChangeFilteredOnesWaitAndOtherVersionsAreRefused)
{
    cProcessingOrderingSelect& select = MakeSelect();
    Watch(select, 0x1000);
    EXPECT_EQ(Ask(select, M_ALL_GET_CURRENT_STORE).mData, Bytes({1, 1}));
    // The filter holds back only the IF_NOT_SAFED form. The plain form two steps further down
    // carries the same bytes and gets through.
    select.GetDriver()->SetRecallFilter(true);
    Send(select, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({1, 0}));
    EXPECT_TRUE(select.IsPEQBeforeCompressor());
    Send(select, M_ALL_SET_CURRENT_STORE, Bytes({1, 0}));
    EXPECT_FALSE(select.IsPEQBeforeCompressor());
    EXPECT_FALSE(OrderBit());
    EXPECT_EQ(DataOf(Received(), 0x1000), std::vector<QByteArray>{Bytes({0})});
    // A wrong version, a status without its order byte and an empty one. The first would switch
    // the order back to 1 if it were taken, so the order staying false shows the refusal.
    for (const QByteArray& bad : {Bytes({2, 1}), Bytes({1}), QByteArray()})
    {
        const std::string errors = CaptureErrors([&] { Send(select, M_ALL_SET_CURRENT_STORE, bad); });
        EXPECT_FALSE(errors.empty());
        EXPECT_FALSE(select.IsPEQBeforeCompressor());
    }
    EXPECT_TRUE(Contains(CaptureErrors([&] { Send(select, M_ALL_SET_CURRENT_STORE, Bytes({2, 1})); }),
                         "Processing Order Select Version Mismatch"));
    // Defaults always tell; store updates are the message system's.
    Send(select, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    // The order is already at its default when this second message arrives, and is told again.
    Send(select, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(DataOf(Received(), 0x1000), (std::vector<QByteArray>{Bytes({1}), Bytes({1})}));
    EXPECT_TRUE(Contains(CaptureErrors([&] { Ask(select, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE); }),
                         "NYI - M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE"));
}

// ---------------------------------------------------------------- output polarity

// Keeps what the polarity told it.
class cPolarityListener : public cOutputPolarityListener
{
public:
    void NewLocalOutputPolarity(UBYTE output) override { mTold.emplace_back(0, output); }
    void NewPZPolarity(UBYTE output) override { mTold.emplace_back(1, output); }
    // The first number of each pair tells which call came: 0 for local, 1 for PZ, 2 for Port B
    // slot 0 and 3 for Port B slot 1.
    void NewKessrinPortBPolarity(UBYTE slot, UBYTE output) override { mTold.emplace_back(2 + slot, output); }
    std::vector<std::pair<int, int>> mTold;
};

class cOutputPolarityTest : public cProcessingBlockFixture
{
protected:
    cOutputPolarity& MakePolarity() { return Make<cOutputPolarity>(*mStorage, &mListener); }
    void WatchAll(const cOutputPolarity& polarity)
    {
        for (UWORD item = 0; item < cOutputPolarity::kNumberOfItems; ++item)
        {
            Watch(polarity, UWORD(0x1000 + item));
        }
    }
    // Builds a status with version 1 and one byte per item. Item n sits at byte 1 + n, so {272, 1}
    // sets byte 273; items not listed are 0, not inverted.
    static QByteArray Status(std::initializer_list<std::pair<int, int>> inverted)
    {
        QByteArray status = Bytes({1}) + QByteArray(cOutputPolarity::kNumberOfItems, '\0');
        for (const auto& item : inverted)
        {
            status[1 + item.first] = char(item.second);
        }
        return status;
    }
    cPolarityListener mListener;
};

TEST_F(cOutputPolarityTest, ARecallChangesWhatDiffersUnlessFilteredAndTellsTheMapper)
{
    cOutputPolarity& polarity = MakePolarity();
    WatchAll(polarity);
    // Items run through the local outputs from 0, the PZ outputs from 16 and the Port B outputs
    // from 144, 128 to a slot. 144 + 127 = 271 is therefore the last output of slot 0, and 272 the
    // first of slot 1.
    const QByteArray status = Status({{3, 1}, {16 + 5, 2}, {144 + 127, 1}, {272 + 0, 1}});
    polarity.SetRecallFilter(true);
    Send(polarity, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(mListener.mTold.empty());
    Send(polarity, M_ALL_SET_CURRENT_STORE, status);
    // The mapper hears of the changes in item order, and with the output's number within its own
    // group: item 21 comes as PZ output 5.
    EXPECT_EQ(mListener.mTold, (std::vector<std::pair<int, int>>{{0, 3}, {1, 5}, {2, 127}, {3, 0}}));
    const std::vector<sReceivedMessage> told = Received();
    ASSERT_EQ(told.size(), 4u);
    // Told with the byte as it came.
    EXPECT_EQ(DataOf(told, 0x1000 + 16 + 5), std::vector<QByteArray>{Bytes({2})});
    EXPECT_TRUE(polarity.GetPZPolarity(5));
    EXPECT_TRUE(polarity.GetKessrinPortBPolarity(1, 0));
    // There are two slots, 0 and 1, so slot 2 answers false.
    EXPECT_FALSE(polarity.GetKessrinPortBPolarity(2, 0));
    // The 2 that was sent for item 21 reads back as 1, because the polarity is kept as a boolean.
    EXPECT_EQ(Ask(polarity, M_ALL_GET_CURRENT_STORE).mData, Status({{3, 1}, {21, 1}, {271, 1}, {272, 1}}));
}

TEST_F(cOutputPolarityTest, DefaultsTellEveryPortBOutputAndOnlyTheInvertedOthers)
{
    cOutputPolarity& polarity = MakePolarity();
    Send(polarity, 0x1000 + 16 + 9, Bytes({1}));
    WatchAll(polarity);
    // The single message above has already reached the listener, so its call is dropped before the
    // defaults are counted.
    mListener.mTold.clear();
    Send(polarity, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    const std::vector<sReceivedMessage> told = Received();
    // The two Port B slots give 2 x 128 = 256, and PZ output 9, the one inverted item outside Port
    // B, makes 257.
    EXPECT_EQ(told.size(), 257u);
    EXPECT_EQ(DataOf(told, 0x1000 + 16 + 9), std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(mListener.mTold.size(), 257u);
    EXPECT_FALSE(polarity.GetPZPolarity(9));
}

TEST_F(cOutputPolarityTest, AStoreUpdateWhileTrackingKeepsOnlyTheChangedOutputsCurrentValue)
{
    cOutputPolarity& polarity = MakePolarity();
    // With tracking off the update succeeds without any change and answers with the current
    // polarities.
    EXPECT_EQ(Ask(polarity, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mData, Status({}));
    Send(polarity, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // With tracking on and nothing changed yet there is nothing to merge, and the request fails.
    EXPECT_EQ(Ask(polarity, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_FAIL);
    Send(polarity, 0x1000 + 16 + 40, Bytes({1}));
    EXPECT_TRUE(polarity.GetDirty());
    const sReceivedMessage reply =
        Ask(polarity, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Status({{0, 1}, {16 + 40, 0}, {399, 1}}));
    EXPECT_EQ(reply.mMethod, M_REPLY_OK);
    // Item 56 was changed while tracking, so its current 1 wins over the 0 in the request. Items 0
    // and 399 were not changed and keep the request's values.
    EXPECT_EQ(reply.mData, Status({{0, 1}, {16 + 40, 1}, {399, 1}}));
    // The copy, not the outputs, took the request's values.
    EXPECT_FALSE(polarity.GetLocalOutputPolarity(0));
}

TEST_F(cOutputPolarityTest, AParameterWithTheStoredValueStillReachesTheMapperAndIsKept)
{
    {
        cOutputPolarity& polarity = MakePolarity();
        std::unique_ptr<cRecordingObject> other = MakeRecorder("Other Control", 0x200);
        Subscribe(polarity, kLocalConnection, other->GetHandle(), 0x1000 + 150, 0x1000 + 150);
        Send(polarity, 0x1000 + 150, Bytes({0}));
        // Item 150 is 150 - 144 = 6 in Port B slot 0. The stored value was 0 already, yet the
        // mapper is called.
        EXPECT_EQ(mListener.mTold, (std::vector<std::pair<int, int>>{{2, 6}}));
        EXPECT_EQ(DataOf(TakeParameters(*other), 0x1000 + 150).size(), 1u);
        Send(polarity, 0x1000 + 150, Bytes({1}));
        // The first has the wrong version and no items; the second is one byte short of the full
        // length. Neither may disturb the 1 just stored, which is read back after the restart.
        for (const QByteArray& bad : {Bytes({2}), Status({}).left(400)})
        {
            EXPECT_FALSE(CaptureErrors([&] { Send(polarity, M_ALL_SET_CURRENT_STORE, bad); }).empty());
        }
    }
    Restart();
    EXPECT_TRUE(MakePolarity().GetKessrinPortBPolarity(0, 6));
}

// ---------------------------------------------------------------- the FX channel

TEST_F(tSmallBlocksTest, AnFXChannelMakesItsEQOverTheFXChannelProcessor)
{
    // Made before the channel and under the very name that the channel's EQ carries as its
    // attribute set.
    Make<cPEQAttributesNetObject>("FX Channel type PEQ Attributes", *mStorage, false);
    auto& channel = Make<cFXChannel>(UBYTE(2), *mStorage, mFXChannelProcessor.get());
    cParametricEQUnit& unit = *channel.GetParametricEQDriver()->GetParametricEQUnit();
    EXPECT_STREQ(unit.GetName(), "Parametric EQ, FX Channel 03");
    EXPECT_EQ(unit.GetNumberOfParameters(), 35);
    EXPECT_EQ(unit.GetConstruction().mAttributeSetName, "FX Channel type PEQ Attributes");
    // Channels lie 128 apart, so channel index 2 starts its EQ at 2 x 128 + 39 = 295, and the
    // words checked below are at 300.
    const UWORD base = UWORD(2 * 128 + 39);
    EXPECT_EQ(Written(FPGA_FX_CHANNEL_PROCESSOR, UWORD(base + 5)),
              AsWritten(nReference::Words(nReference::Bell(0, nReference::Hz(26007), 2.41))));
    // Moves the gain away from 0 first, or finding 0 after Reset() would show nothing.
    Send(unit, 0x1007, Word(0x8000 + 512));
    channel.Reset();
    EXPECT_EQ(unit.GetGain(0), 0);
    channel.SetAudioObjectsAllowInformOtherObjects(false);
    EXPECT_FALSE(unit.mInformOthersEnabled);

    // Only the FX PEQ flag of the FX scene-safe record reaches the EQ.
    sFXSceneSafeRecallFilter filter;
    filter.mFlags[sFXSceneSafeRecallFilter::FX_UNIT] = true;
    channel.RecallFilterChanged(filter);
    EXPECT_FALSE(unit.mRecallFilter);
    filter.mFlags[sFXSceneSafeRecallFilter::FX_PEQ] = true;
    channel.RecallFilterChanged(filter);
    EXPECT_TRUE(unit.mRecallFilter);
    // Clearing has to reach the EQ as well as setting. FX_UNIT stays set throughout and makes no
    // difference.
    filter.mFlags[sFXSceneSafeRecallFilter::FX_PEQ] = false;
    channel.RecallFilterChanged(filter);
    EXPECT_FALSE(unit.mRecallFilter);
}
} // namespace
