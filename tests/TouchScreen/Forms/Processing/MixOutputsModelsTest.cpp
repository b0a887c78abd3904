// The holder's mix output models beside the in-process engine: the fixed items of each kind, the
// channels they take from the mixer configuration and give up when it shrinks (each item telling
// its change once), the legs' names, PAFL validity, the models under QAbstractItemModelTester; and
// the pre/post switch manager following a stand-in of the surface's pre/post switch.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Forms/Processing/Overview/MixOutputsModelsWrapper.h"
#include "TouchScreen/Forms/Processing/Overview/PrePostSwitchManager.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace
{
// Each test starts with the holder's channels from the base fixture and reads the mix output
// models through one wrapper taken from that holder.
class cMixOutputsTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because mHolder is dereferenced right after it.
        cHolderChannelsFixture::SetUp();
        mWrapper = qobject_cast<cMixOutputsModelsWrapper*>(mHolder->mixOutputsModels());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use mWrapper
        // without checking it again.
        ASSERT_NE(mWrapper, nullptr);
    }
    static cMixOutput* Item(cMixOutputsModel* model, int row) { return model->GetMixOutputs()->at(row); }

    // Borrowed from the holder; the fixture never deletes it.
    cMixOutputsModelsWrapper* mWrapper = nullptr;
};

TEST_F(cMixOutputsTest, EachModelHoldsTheFixedLegsOfItsKind)
{
    // One model with what each of its items must report. mCount counts legs, not pairs: 42 stereo
    // rows are 21 pairs.
    struct sCase
    {
        const char* mKind;
        cMixOutputsModel* mModel;
        UBYTE mType;
        int mCount;
        bool mStereo;
    };
    const sCase cases[] = {
        {"mono group", mWrapper->GetMonoGroupModel(), SOURCE_MONO_GROUP, 42, false},
        {"stereo group", mWrapper->GetStereoGroupModel(), SOURCE_STEREO_GROUP, 42, true},
        {"mono aux", mWrapper->GetMonoAuxModel(), SOURCE_MONO_AUX, 42, false},
        {"stereo aux", mWrapper->GetStereoAuxModel(), SOURCE_STEREO_AUX, 42, true},
        {"mono matrix", mWrapper->GetMonoMatrixModel(), SOURCE_MONO_MATRIX, 42, false},
        {"stereo matrix", mWrapper->GetStereoMatrixModel(), SOURCE_STEREO_MATRIX, 42, true},
        {"main", mWrapper->GetMainModel(), SOURCE_MAIN, 3, true},
        {"pafl", mWrapper->GetPAFLModel(), SOURCE_PAFL, 4, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mKind);
        // The tester checks the model as soon as it is made and aborts on a broken rule; a new one
        // is made for each model and goes at the end of the pass.
        QAbstractItemModelTester tester(c.mModel->GetMixOutputs(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(c.mModel->GetType(), c.mType);
        // Fatal, since the loop below indexes rows up to mCount.
        ASSERT_EQ(c.mModel->GetMixOutputs()->count(), c.mCount);
        for (int row = 0; row < c.mCount; ++row)
        {
            cMixOutput* const item = Item(c.mModel, row);
            EXPECT_EQ(item->IsStereo(), c.mStereo);
            EXPECT_EQ(item->GetType(), c.mType);
            // Paired kinds put two rows on one number: stereo row 5 is number 2, side 1, and PAFL
            // row 3 is number 1, side 1. Main is stereo but unpaired, so row 2 is number 2 and
            // also side 2. Mono row 6 is number 6, side 0.
            const bool pairs = c.mStereo && c.mType != SOURCE_MAIN;
            EXPECT_EQ(item->GetNumber(), pairs ? row / 2 : row) << row;
            EXPECT_EQ(item->GetSide(), pairs ? row % 2 : (c.mType == SOURCE_MAIN ? row : 0)) << row;
            // Only the PAFL buses answer for their PAFL object.
            if (c.mType != SOURCE_PAFL)
            {
                EXPECT_FALSE(item->isPAFLValid()) << row;
            }
        }
    }
    // The legs' names.
    EXPECT_EQ(Item(mWrapper->GetStereoAuxModel(), 0)->GetReallyShortNameMono(), QStringLiteral("1 L"));
    EXPECT_EQ(Item(mWrapper->GetStereoAuxModel(), 1)->GetReallyShortNameMono(), QStringLiteral("1 R"));
    // Names count from one: row 3 is number 3 / 2 = 1, shown as 2, and the stereo form drops the
    // side letter.
    EXPECT_EQ(Item(mWrapper->GetStereoAuxModel(), 3)->GetReallyShortNameStereo(), QStringLiteral("2"));
    EXPECT_EQ(Item(mWrapper->GetMonoGroupModel(), 6)->GetReallyShortNameMono(), QStringLiteral("7"));
    EXPECT_EQ(Item(mWrapper->GetMainModel(), 0)->GetReallyShortNameStereo(), QStringLiteral("1 LR"));
    EXPECT_EQ(Item(mWrapper->GetMainModel(), 2)->GetReallyShortNameStereo(), QStringLiteral("3 LR"));
    // The mono form of a main row names its side, and row 2 has side 2, the centre.
    EXPECT_EQ(Item(mWrapper->GetMainModel(), 2)->GetReallyShortNameMono(), QStringLiteral("3 C"));
    // Each leg's send point: mono by number, stereo by pair.
    const sAudioSource& right = Item(mWrapper->GetStereoMatrixModel(), 5)->GetAudioSendPoint()->GetSource();
    EXPECT_EQ(right.mSourceType, SOURCE_STEREO_MATRIX);
    // The source number is the leg's row, 5, while GetNumber gives 2 for the same item.
    EXPECT_EQ(right.mSourceNumber, 5);
    EXPECT_EQ(Item(mWrapper->GetMonoAuxModel(), 9)->GetAudioSendPoint()->GetSource().mSourceNumber, 9);
}

TEST_F(cMixOutputsTest, TheItemsFollowTheMixerConfiguration)
{
    cMixOutputsModel* const groups = mWrapper->GetMonoGroupModel();
    // Lives through both configurations below, so it also watches the model while channels come
    // and go.
    QAbstractItemModelTester tester(groups->GetMixOutputs(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Eight mono groups and two stereo auxes, the latter filling aux rows 0 to 3.
    ChannelsFollow(Configuration(8, 0, 0, 2, 0, 0, 0, 0, nMixerConfig::LR));
    for (int row = 0; row < 42; ++row)
    {
        EXPECT_EQ(Item(groups, row)->GetChannel() != nullptr, row < 8) << row;
    }
    // Held by pointer because a QSignalSpy can't be copied or moved. They are made after the first
    // configuration, so only the shrink is counted.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int row = 0; row < 42; ++row)
    {
        spies.push_back(std::make_unique<QSignalSpy>(Item(groups, row), &cMixOutput::channelChanged));
    }
    // Kept to show at the end that a surviving row holds the very same channel object, not an
    // equal one.
    cChannel* const kept = Item(groups, 2)->GetChannel();
    // A stereo aux pair: two items, one number, both sides, each with its own leg.
    cMixOutputsModel* const auxes = mWrapper->GetStereoAuxModel();
    ASSERT_NE(Item(auxes, 0)->GetChannel(), nullptr);
    ASSERT_NE(Item(auxes, 1)->GetChannel(), nullptr);
    EXPECT_NE(Item(auxes, 0)->GetChannel(), Item(auxes, 1)->GetChannel());
    // Two pairs take rows 0 to 3, so row 4 is the first without a channel.
    EXPECT_EQ(Item(auxes, 4)->GetChannel(), nullptr);

    ChannelsFollow(Configuration(4, 0, 0, 2, 0, 0, 0, 0, nMixerConfig::LR));
    for (int row = 0; row < 42; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(Item(groups, row)->GetChannel() != nullptr, row < 4);
        // Rows 4 to 7 lose their channel and must signal exactly once.
        if (row >= 4 && row < 8)
        {
            EXPECT_EQ(spies[row]->count(), 1);
        }
        // These rows had no channel before or after, so a signal here would be a false change.
        if (row >= 8)
        {
            EXPECT_EQ(spies[row]->count(), 0);
        }
    }
    EXPECT_EQ(Item(groups, 2)->GetChannel(), kept);
}

// The surface's pre/post switch as far as the manager sees it.
class cSwitchStandIn : public cNetObject
{
public:
    explicit cSwitchStandIn(const char* name) : cNetObject(name, 1) {}
    // Unregisters while the object is still whole, before the base destructor runs. The test
    // destroys it under the poll lock.
    ~cSwitchStandIn() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
    // Stores a written value without telling the subscribers. An empty 0x1000 message fails the
    // length check and goes to the base like any other method.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == 0x1000 && message.GetLength() >= 1)
        {
            mValue = message.GetDataBufferUBYTE(0);
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    // Answers a new subscriber with the current value. Going through Press turns any nonzero
    // value, say 5, into 1.
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override { Press(mValue != 0); }
    // Tells the subscribers, as the surface does when the key is pressed.
    void Press(bool on)
    {
        mValue = on ? 1 : 0;
        cJVNetMessage message(1);
        message.SetDataBufferUBYTE(mValue, 0);
        message.mMethod = 0x1000;
        message.mConnectionId = kNoConnection;
        message.mDestination = kNoHandle;
        InformOtherObjects(message);
    }
    UBYTE mValue = 0;
};

TEST_F(cMixOutputsTest, ThePrePostManagerFollowsTheSurfacesSwitch)
{
    // The holder's own, linked before the stand-in was there, gives its driver's name up to this test's.
    auto* const held = qobject_cast<cPrePostSwitchManager*>(mHolder->prePostSwitchManager());
    ASSERT_NE(held, nullptr);
    held->DestroyDrivers();
    ASSERT_TRUE(BuilderSettled());
    std::unique_ptr<cSwitchStandIn> standIn;
    {
        cSyscallMessagesPollLocker pollLock;
        // Registered under the name the manager looks for, and before the manager is made, so that
        // its driver finds the switch when it links.
        standIn = std::make_unique<cSwitchStandIn>(cPrePostSwitchManager::kSwitchName);
    }
    auto manager = std::make_unique<cPrePostSwitchManager>(nullptr);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_STREQ(manager->GetDriver()->netObjectName().toLatin1().constData(), "Pre Switch Manager");
    // Made once the link has settled, so the count starts at zero for the presses below.
    QSignalSpy shown(manager.get(), &cPrePostSwitchManager::overlaysVisibleChanged);
    int changes = 0;
    // The switch starts at 0, so each press is a real change and should bring a signal of its own.
    for (bool on : {true, false, true})
    {
        {
            cSyscallMessagesPollLocker pollLock;
            standIn->Press(on);
        }
        // The value is read at once, its signal comes queued: wait for both.
        ++changes;
        // Events are processed on every pass, or the queued signal would not arrive. After the
        // second press this needs the value false and at least two signals.
        EXPECT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return manager->overlaysVisible() == on && shown.count() >= changes;
        })) << on;
    }
    // A page's choice reaches the switch.
    manager->GetDriver()->setValue(false);
    EXPECT_TRUE(WaitUntil([&] {
        // Taken afresh for each check and released between them.
        cSyscallMessagesPollLocker pollLock;
        return standIn->mValue == 0;
    }));
    // Taken down from the page's side first: drivers, manager, then the switch they were linked
    // to.
    manager->DestroyDrivers();
    manager.reset();
    Settle();
    cSyscallMessagesPollLocker pollLock;
    standIn.reset();
}
} // namespace
