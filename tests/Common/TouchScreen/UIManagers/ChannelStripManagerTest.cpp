// The overview strips' back ends on the holder's channels beside the in-process engine: the class
// each strip type gets, the counted handle, one back end per key shared by every strip, the empty
// back ends, a key moved to another channel, what getStripForChannel hands QML, and teardowns held
// back, without a wait on the GUI thread, while the system builder is busy.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelStripManager.h"
#include "Common/TouchScreen/UIManagers/MultiChannelEmptyStripBackend.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/VXIdentification.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelDCAStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelFXStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelInputStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMixOutputStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMonitorStripBackEnd.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace
{
using nMixerConfig::LR;
using eStripType = cMultiChannelStripBackEnd::eStripType;

sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

// The link state of the five kinds of back end; -1 for an empty one, which links nothing.
int TimesLinked(const cMultiChannelStripBackEnd* backEnd)
{
    if (const auto* input = dynamic_cast<const cMultiChannelInputStripBackEnd*>(backEnd))
    {
        return input->GetTimesAssignmentsMade();
    }
    if (const auto* mix = dynamic_cast<const cMultiChannelMixOutputStripBackEnd*>(backEnd))
    {
        return mix->GetTimesAssignmentsMade();
    }
    if (const auto* fx = dynamic_cast<const cMultiChannelFXStripBackEnd*>(backEnd))
    {
        return fx->GetTimesAssignmentsMade();
    }
    if (const auto* dca = dynamic_cast<const cMultiChannelDCAStripBackEnd*>(backEnd))
    {
        return dca->GetTimesAssignmentsMade();
    }
    if (const auto* monitor = dynamic_cast<const cMultiChannelMonitorStripBackEnd*>(backEnd))
    {
        return monitor->GetTimesAssignmentsMade();
    }
    return -1;
}

class cChannelStripManagerTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mRack = mHolder->GetFXRack();
        ASSERT_NE(mRack, nullptr);
        mStrips = std::make_unique<cChannelStripManager>(*mChannels, *mRack);
    }
    void TearDown() override
    {
        mStrips.reset();
        Settle();
        cHolderChannelsFixture::TearDown();
    }

    void MakeInputPairStereo(UBYTE pair)
    {
        cJVNetMessage message;
        for (int i = 0; i < sIPStereoConfigurationData::kNumberOfInputPairs; ++i)
        {
            message.AppendDataBufferUBYTE(i == pair ? 1 : 0);
        }
        message.AppendDataBufferUBYTE(0);
        {
            cSyscallMessagesPollLocker pollLock;
            auto* const identification =
                dynamic_cast<cVXIdentification*>(nVXBoxTest::FindLocal(cVXIdentification::kName));
            ASSERT_NE(identification, nullptr);
            identification->SetInputStereoConfiguration(message, false);
        }
        ASSERT_TRUE(WaitUntil([&] { return mChannels->IsInputPairStereo(pair); }));
    }

    cFXRack* mRack = nullptr;
    std::unique_ptr<cChannelStripManager> mStrips;
};

TEST_F(cChannelStripManagerTest, EachStripTypeGetsItsKindOfBackEndLinkedOnce)
{
    ChannelsTake(Configuration(2, 1, 2, 1, 2, 1, 2, 1, LR));
    struct sCase
    {
        eChannelStripType mType;
        eStripType mKind;
    };
    const sCase cases[] = {
        {INPUT_CHANNEL, cMultiChannelStripBackEnd::Input},
        {MONO_GROUP_CHANNEL, cMultiChannelStripBackEnd::MixOutput},
        {STEREO_GROUP_CHANNEL, cMultiChannelStripBackEnd::MixOutput},
        {MONO_AUX_CHANNEL, cMultiChannelStripBackEnd::MixOutput},
        {STEREO_AUX_CHANNEL, cMultiChannelStripBackEnd::MixOutput},
        {MONO_FX_SEND_CHANNEL, cMultiChannelStripBackEnd::FX},
        {STEREO_FX_SEND_CHANNEL, cMultiChannelStripBackEnd::FX},
        {MAIN_CHANNEL, cMultiChannelStripBackEnd::MixOutput},
        {MONO_MATRIX_CHANNEL, cMultiChannelStripBackEnd::MixOutput},
        {STEREO_MATRIX_CHANNEL, cMultiChannelStripBackEnd::MixOutput},
        {FX_RETURN_CHANNEL, cMultiChannelStripBackEnd::FX},
        {DCA_CHANNEL, cMultiChannelStripBackEnd::DCA},
        {MIDI_CHANNEL, cMultiChannelStripBackEnd::Empty},
    };
    for (const sCase& c : cases)
    {
        cChannel* const channel = mChannels->GetChannel(c.mType, 0);
        ASSERT_NE(channel, nullptr) << "strip type " << c.mType;
        const cMultiChannelStripBackEndPtr handle(channel, *mRack);
        EXPECT_EQ(handle->GetStripType(), c.mKind) << "strip type " << c.mType;
        EXPECT_EQ(handle->property("stripType").toInt(), int(c.mKind)) << "strip type " << c.mType;
        EXPECT_EQ(handle->GetConnectionCount(), 1);
        EXPECT_EQ(TimesLinked(handle.Get()), c.mKind == cMultiChannelStripBackEnd::Empty ? -1 : 1)
            << "strip type " << c.mType;
        EXPECT_EQ(handle->GetChannel(), c.mKind == cMultiChannelStripBackEnd::Empty ? nullptr : channel);
        EXPECT_FALSE(handle->IsUsingNEQ12());
    }
    // The monitors, which no configuration here carries, and what lies beyond the types.
    EXPECT_EQ(cMultiChannelStripBackEndPtr::StripTypeFor(MONO_WEDGE_CHANNEL), cMultiChannelStripBackEnd::Monitor);
    EXPECT_EQ(cMultiChannelStripBackEndPtr::StripTypeFor(STEREO_IEM_CHANNEL), cMultiChannelStripBackEnd::Monitor);
    for (eChannelStripType type : {NO_CHANNEL, MONO_PAFL_CHANNEL, STEREO_PAFL_CHANNEL, eChannelStripType(-1)})
    {
        EXPECT_EQ(cMultiChannelStripBackEndPtr::StripTypeFor(type), cMultiChannelStripBackEnd::Empty) << type;
    }
    const cMultiChannelStripBackEndPtr none(nullptr, *mRack);
    EXPECT_EQ(none->GetStripType(), cMultiChannelStripBackEnd::Empty);
    EXPECT_EQ(none->GetChannel(), nullptr);
}

TEST_F(cChannelStripManagerTest, HandlesCountTheirBackEndAndTheLastOneDeletesIt)
{
    cChannel* const input = mChannels->GetChannel(INPUT_CHANNEL, 3);
    ASSERT_NE(input, nullptr);
    auto first = std::make_unique<cMultiChannelStripBackEndPtr>(input, *mRack);
    QPointer<cMultiChannelStripBackEnd> backEnd = first->Get();
    auto* const strip = dynamic_cast<cMultiChannelInputStripBackEnd*>(backEnd.data());
    ASSERT_NE(strip, nullptr);
    QSignalSpy unused(backEnd.data(), &cMultiChannelStripBackEnd::unused);

    cMultiChannelStripBackEndPtr copy(*first);
    EXPECT_EQ(backEnd->GetConnectionCount(), 2);
    cMultiChannelStripBackEndPtr moved(std::move(copy));
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(moved.Get(), backEnd.data());
    EXPECT_EQ(backEnd->GetConnectionCount(), 2);

    // Move assignment exchanges: the other handle ends with the empty back end this one held.
    cMultiChannelStripBackEndPtr other;
    cMultiChannelEmptyStripBackend* const empty = dynamic_cast<cMultiChannelEmptyStripBackend*>(other.Get());
    ASSERT_NE(empty, nullptr);
    other = std::move(moved);
    EXPECT_EQ(other.Get(), backEnd.data());
    EXPECT_EQ(moved.Get(), empty);
    // Copy assignment of a handle's own back end keeps it.
    const cMultiChannelStripBackEndPtr& self = other;
    other = self;
    EXPECT_EQ(backEnd->GetConnectionCount(), 2);

    first.reset();
    Settle();
    ASSERT_FALSE(backEnd.isNull());
    EXPECT_EQ(unused.count(), 0);
    EXPECT_EQ(strip->GetTimesAssignmentsMade(), 1);
    EXPECT_FALSE(strip->AreDriversDestroyed());

    other = cMultiChannelStripBackEndPtr();
    EXPECT_EQ(unused.count(), 1);
    EXPECT_TRUE(strip->AreDriversDestroyed());
    EXPECT_FALSE(strip->AreAssignmentsMade());
    // Deleted from the event loop, not at once.
    ASSERT_FALSE(backEnd.isNull());
    // Its teardown waits for its drivers' turn on the message thread.
    EXPECT_TRUE(WaitUntil([&] {
        Settle();
        return backEnd.isNull();
    }));
}

TEST_F(cChannelStripManagerTest, StripsOfOneKeyShareOneBackEndUntilTheLastLetsGo)
{
    const sChannelStripKey key = Key(INPUT_CHANNEL, 5);
    auto first = std::make_unique<cMultiChannelStripBackEndPtr>(mStrips->GetChannelStripBackend(key));
    auto second = std::make_unique<cMultiChannelStripBackEndPtr>(mStrips->GetChannelStripBackend(key));
    QPointer<cMultiChannelStripBackEnd> shared = first->Get();
    ASSERT_EQ(second->Get(), shared.data());
    EXPECT_EQ(shared->GetConnectionCount(), 2);
    EXPECT_EQ(TimesLinked(shared), 1);
    EXPECT_EQ(mStrips->GetCachedBackEnd(key), shared.data());

    // One strip shows another channel: the back end stays for the other.
    *first = mStrips->GetChannelStripBackend(Key(INPUT_CHANNEL, 6));
    Settle();
    ASSERT_FALSE(shared.isNull());
    EXPECT_EQ(shared->GetConnectionCount(), 1);
    EXPECT_EQ(mStrips->GetCachedBackEnd(key), shared.data());

    *second = mStrips->GetChannelStripBackend(Key(INPUT_CHANNEL, 6));
    EXPECT_EQ(mStrips->GetCachedBackEnd(key), nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        Settle();
        return shared.isNull();
    }));
    EXPECT_EQ(first->Get(), second->Get());
    EXPECT_EQ(mStrips->GetNumberOfCachedBackEnds(), 1);
    // A fresh back end for the key is made again, and linked again.
    const cMultiChannelStripBackEndPtr again = mStrips->GetChannelStripBackend(key);
    EXPECT_EQ(TimesLinked(again.Get()), 1);
    EXPECT_EQ(mStrips->GetNumberOfCachedBackEnds(), 2);
}

TEST_F(cChannelStripManagerTest, KeysWithoutAVisibleChannelGetAnEmptyBackEnd)
{
    ChannelsFollow(Configuration(2, 0, 0, 0, 0, 0, 0, 0, LR));
    MakeInputPairStereo(2);
    struct sCase
    {
        const char* mWhat;
        sChannelStripKey mKey;
        // The shared one, or one of the key's own that the cache keeps.
        bool mShared;
    };
    const sCase cases[] = {
        {"the right leg of a stereo input", Key(INPUT_CHANNEL, 5), true},
        {"a group the configuration does not have", Key(MONO_GROUP_CHANNEL, 4), true},
        {"no strip", Key(NO_CHANNEL, 0), true},
        {"a type beyond the strips", Key(eChannelStripType(40), 0), true},
        {"a MIDI strip", Key(MIDI_CHANNEL, 3), false},
    };
    const std::string traces = CaptureJVNetTraces([&] {
        for (const sCase& c : cases)
        {
            const cMultiChannelStripBackEndPtr handle = mStrips->GetChannelStripBackend(c.mKey);
            EXPECT_EQ(handle->GetStripType(), cMultiChannelStripBackEnd::Empty) << c.mWhat;
            EXPECT_EQ(handle->GetChannel(), nullptr) << c.mWhat;
            EXPECT_EQ(handle.Get() == mStrips->GetEmptyBackEnd(), c.mShared) << c.mWhat;
            EXPECT_EQ(mStrips->GetCachedBackEnd(c.mKey) == handle.Get(), !c.mShared) << c.mWhat;
        }
    });
    EXPECT_EQ(traces.find("wrong thread"), std::string::npos) << traces;
    // The left leg still has its own input strip.
    EXPECT_EQ(mStrips->GetChannelStripBackend(Key(INPUT_CHANNEL, 4))->GetStripType(), cMultiChannelStripBackEnd::Input);
    // Once let go, the MIDI strip's own empty back end leaves the cache; the shared one stays.
    EXPECT_EQ(mStrips->GetCachedBackEnd(Key(MIDI_CHANNEL, 3)), nullptr);
    EXPECT_EQ(mStrips->GetEmptyBackEnd()->GetConnectionCount(), 1);
}

TEST_F(cChannelStripManagerTest, AKeyMovedToAnotherChannelGetsANewBackEndAndTheOldOneGoesWithItsLastHandle)
{
    ChannelsTake(Configuration(0, 0, 4, 0, 0, 0, 0, 0, LR));
    const sChannelStripKey key = Key(MONO_AUX_CHANNEL, 0);
    cChannel* const before = mChannels->GetChannel(key);
    ASSERT_NE(before, nullptr);
    auto held = std::make_unique<cMultiChannelStripBackEndPtr>(mStrips->GetChannelStripBackend(key));
    QPointer<cMultiChannelStripBackEnd> old = held->Get();
    ASSERT_EQ(old->GetChannel(), before);

    // Two groups come first now: aux 0 is another mix channel. Asked once the builder is idle (the
    // busy case has a test of its own).
    ChannelsTake(Configuration(2, 0, 4, 0, 0, 0, 0, 0, LR));
    cChannel* const after = mChannels->GetChannel(key);
    ASSERT_NE(after, nullptr);
    ASSERT_NE(after, before);
    ASSERT_TRUE(BuilderSettled());
    const cMultiChannelStripBackEndPtr renewed = mStrips->GetChannelStripBackend(key);
    EXPECT_NE(renewed.Get(), old.data());
    EXPECT_EQ(renewed->GetChannel(), after);
    EXPECT_EQ(renewed->GetStripType(), cMultiChannelStripBackEnd::MixOutput);
    EXPECT_EQ(mStrips->GetCachedBackEnd(key), renewed.Get());
    auto* const stale = dynamic_cast<cMultiChannelMixOutputStripBackEnd*>(old.data());
    ASSERT_NE(stale, nullptr);
    // Its drivers went before the new ones took their names.
    EXPECT_TRUE(stale->AreDriversDestroyed());
    EXPECT_FALSE(mLog.HasErrorContaining("not unique"));
    Settle();
    ASSERT_FALSE(old.isNull()) << "its handle still holds it";

    // Its last handle going finds the newer back end under the key and leaves it.
    held.reset();
    Settle();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(mStrips->GetCachedBackEnd(key), renewed.Get());
    EXPECT_EQ(renewed->GetConnectionCount(), 1);
}

TEST_F(cChannelStripManagerTest, GetStripForChannelKeepsWhatItGivesQmlAlive)
{
    cMultiChannelStripBackEnd* const none = mStrips->getStripForChannel(nullptr);
    ASSERT_EQ(none, mStrips->GetEmptyBackEnd());
    EXPECT_EQ(none->property("stripType").toInt(), int(cMultiChannelStripBackEnd::Empty));
    EXPECT_EQ(none->property("channel").value<cChannel*>(), nullptr);

    // A channel no strip shows: its back end outlives the call and the event loop.
    cChannel* const dca = mChannels->GetChannel(DCA_CHANNEL, 2);
    ASSERT_NE(dca, nullptr);
    QPointer<cMultiChannelStripBackEnd> given = mStrips->getStripForChannel(dca);
    ASSERT_FALSE(given.isNull());
    Settle();
    ASSERT_FALSE(given.isNull());
    EXPECT_EQ(given->GetStripType(), cMultiChannelStripBackEnd::DCA);
    EXPECT_EQ(given->property("channel").value<cChannel*>(), dca);
    // Asked again, the same one, counted once for QML.
    EXPECT_EQ(mStrips->getStripForChannel(dca), given.data());
    EXPECT_EQ(given->GetConnectionCount(), 1);
    // A strip showing it shares it.
    {
        const cMultiChannelStripBackEndPtr strip = mStrips->GetChannelStripBackend(dca->GetKey());
        EXPECT_EQ(strip.Get(), given.data());
    }
    Settle();
    ASSERT_FALSE(given.isNull());
    // The drivers going ends QML's hold as well.
    mStrips->DestroyDrivers();
    Settle();
    EXPECT_TRUE(given.isNull());
    EXPECT_EQ(mStrips->GetNumberOfCachedBackEnds(), 0);
}

TEST_F(cChannelStripManagerTest, PrintNetObjectNameNamesTheStripTypeAndNumber)
{
    ChannelsTake(Configuration(4, 0, 0, 0, 0, 0, 0, 0, LR));
    cChannel* const group = mChannels->GetChannel(MONO_GROUP_CHANNEL, 3);
    ASSERT_NE(group, nullptr);
    char name[cMultiChannelStripBackEnd::kNetObjectNameLength];
    cMultiChannelStripBackEnd::PrintNetObjectName(name, group, "Fader");
    EXPECT_STREQ(name, "MultiChannel 2,3 Fader");
    cMultiChannelStripBackEnd::PrintNetObjectName(name, mChannels->GetChannel(INPUT_CHANNEL, 63), "Preamp");
    EXPECT_STREQ(name, "MultiChannel 1,63 Preamp");
    cMultiChannelStripBackEnd::PrintNetObjectName(name, nullptr, nullptr);
    EXPECT_STREQ(name, "MultiChannel 0,0 ");
}

TEST_F(cChannelStripManagerTest, ABusyBuilderHoldsTeardownsBackWithoutBlockingTheGuiThread)
{
    ASSERT_NE(gSystemBuilder, nullptr);
    const sChannelStripKey key = Key(INPUT_CHANNEL, 9);
    auto handle = std::make_unique<cMultiChannelStripBackEndPtr>(mStrips->GetChannelStripBackend(key));
    QPointer<cMultiChannelStripBackEnd> backEnd = handle->Get();
    auto* const strip = dynamic_cast<cMultiChannelInputStripBackEnd*>(backEnd.data());
    ASSERT_NE(strip, nullptr);

    // The builder's own end of a batch clears the busy state: the login's links must be made first.
    ASSERT_TRUE(BuilderSettled());
    gSystemBuilder->EnterBusy();
    QElapsedTimer released;
    released.start();
    handle.reset();
    EXPECT_LT(released.elapsed(), 1000) << "the release waited for the builder";
    EXPECT_EQ(mStrips->GetCachedBackEnd(key), nullptr);
    EXPECT_EQ(mStrips->GetNumberOfHeldTeardowns(), 1);
    EXPECT_FALSE(strip->AreDriversDestroyed());
    // The event loop goes on while the builder stays busy; the teardown keeps waiting.
    for (int i = 0; i < 20; ++i)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(backEnd.isNull());
    EXPECT_FALSE(strip->AreDriversDestroyed());
    // A new handle for the key meanwhile gets the empty back end: the held one's drivers still have
    // the names a new one's would take.
    QSignalSpy freed(mStrips.get(), &cChannelStripManager::keysFreed);
    EXPECT_EQ(mStrips->GetChannelStripBackend(key).Get(), mStrips->GetEmptyBackEnd());
    EXPECT_EQ(mStrips->GetCachedBackEnd(key), nullptr);

    gSystemBuilder->ExitBusy();
    EXPECT_TRUE(WaitUntil([&] { return backEnd.isNull(); }));
    EXPECT_EQ(mStrips->GetNumberOfHeldTeardowns(), 0);
    ASSERT_EQ(freed.count(), 1);
    // Asked again, the key has a back end of its own, whose drivers took their names.
    const cMultiChannelStripBackEndPtr fresh = mStrips->GetChannelStripBackend(key);
    EXPECT_NE(fresh.Get(), mStrips->GetEmptyBackEnd());
    EXPECT_EQ(mStrips->GetCachedBackEnd(key), fresh.Get());
    EXPECT_FALSE(mLog.HasErrorContaining("not unique"));
}

TEST_F(cChannelStripManagerTest, AKeyMovedWhileTheBuilderIsBusyGetsItsNewBackEndOnlyOnceTheOldDriversHaveGone)
{
    ChannelsTake(Configuration(0, 0, 4, 0, 0, 0, 0, 0, LR));
    const sChannelStripKey key = Key(MONO_AUX_CHANNEL, 0);
    const cMultiChannelStripBackEndPtr held = mStrips->GetChannelStripBackend(key);
    auto* const old = dynamic_cast<cMultiChannelMixOutputStripBackEnd*>(held.Get());
    ASSERT_NE(old, nullptr);

    // Four FX sends come first: aux 0 is another mix channel, asked for while links are under way.
    ChannelsTake(Configuration(0, 0, 4, 0, 4, 0, 0, 0, LR));
    cChannel* const after = mChannels->GetChannel(key);
    ASSERT_NE(after, nullptr);
    ASSERT_NE(after, old->GetChannel());
    ASSERT_TRUE(BuilderSettled());
    mLog.Clear();
    QSignalSpy freed(mStrips.get(), &cChannelStripManager::keysFreed);
    gSystemBuilder->EnterBusy();
    EXPECT_EQ(mStrips->GetChannelStripBackend(key).Get(), mStrips->GetEmptyBackEnd());
    EXPECT_FALSE(old->AreDriversDestroyed());
    EXPECT_EQ(mStrips->GetNumberOfHeldTeardowns(), 1);

    gSystemBuilder->ExitBusy();
    ASSERT_TRUE(WaitUntil([&] { return freed.count() == 1; }));
    EXPECT_TRUE(old->AreDriversDestroyed());
    const cMultiChannelStripBackEndPtr renewed = mStrips->GetChannelStripBackend(key);
    auto* const strip = dynamic_cast<cMultiChannelMixOutputStripBackEnd*>(renewed.Get());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetChannel(), after);
    ASSERT_TRUE(BuilderSettled());
    // Its drivers registered under the key's names, so none of its links went out with an empty one.
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(nVXBoxTest::FindLocal("MultiChannel 4,0 Pan"), nullptr);
    }
    EXPECT_FALSE(mLog.HasErrorContaining("not unique"));
    EXPECT_FALSE(mLog.HasErrorContaining("Link refused"));
    EXPECT_FALSE(mLog.HasErrorContaining("Can't find = \"\""));
}

TEST_F(cChannelStripManagerTest, AskingOnAnotherThreadIsTracedAndStillAnswered)
{
    // The engine thread is recorded by the first handle made on this one.
    const cMultiChannelStripBackEndPtr first(nullptr, *mRack);
    cMultiChannelStripBackEnd* answered = nullptr;
    const std::string traces = CaptureJVNetTraces([&] {
        std::thread other([&] {
            const cMultiChannelStripBackEndPtr handle = mStrips->GetChannelStripBackend(Key(NO_CHANNEL, 0));
            answered = handle.Get();
        });
        other.join();
    });
    EXPECT_NE(traces.find(cMultiChannelStripBackEndPtr::kWrongThreadTrace), std::string::npos) << traces;
    EXPECT_EQ(answered, mStrips->GetEmptyBackEnd());
}

TEST_F(cChannelStripManagerTest, TheHolderMakesTheStripManagerAtTheLoginAndDropsItWithTheConnection)
{
    cChannelStripManager* const strips = mHolder->channelStripManager();
    ASSERT_NE(strips, nullptr);
    EXPECT_EQ(mHolder->property("channelStripManager").value<cChannelStripManager*>(), strips);
    QPointer<cMultiChannelStripBackEnd> backEnd = strips->getStripForChannel(mChannels->GetChannel(INPUT_CHANNEL, 0));
    ASSERT_FALSE(backEnd.isNull());
    QPointer<cChannelStripManager> watched = strips;
    mHolder->UnloadAll();
    EXPECT_EQ(mHolder->channelStripManager(), nullptr);
    Settle();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(backEnd.isNull());
}
} // namespace
