// The channel proxies beside the in-process engine, on the holder's channel manager: the lists of
// every strip type, their renewal across configuration changes (kept, new and retired proxies,
// the retired ones deleted only once the safes grids have rebuilt), what a proxy announces when
// its channel changes, the names that do not follow the user, and bad configurations.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <string>
#include <thread>
#include <vector>

namespace
{
using nMixerConfig::LR;

// Copies the list's pointers into a vector, so a test can index them and still hold the old ones
// after a renewal has changed the list. The vector owns nothing: once retired proxies are deleted
// its entries for them dangle, which is why the tests watch such proxies through QPointer.
std::vector<cChannelProxy*> Proxies(const cChannelProxyList& list)
{
    std::vector<cChannelProxy*> proxies;
    for (auto it = list.constBegin(); it != list.constEnd(); ++it)
    {
        proxies.push_back(*it);
    }
    return proxies;
}

// The tests that depend on a proxy's channel first bring the channels to a configuration with
// ChannelsTake or ChannelsFollow, then renew mProxies on it. A proxy takes up or drops its channel
// in that renewal, so the reverse order would leave it on the old one.
class cChannelProxyManagerTest : public cHolderChannelsFixture
{
protected:
    // Hands out the manager's own list by reference, not a copy, so a test can also compare the
    // addresses of two lists.
    const cChannelProxyList& List(eChannelStripType type) { return mProxies->GetProxies(type); }
    // Gives null for a number past the end of the list. Only the upper bound is checked, so number
    // must not be negative.
    cChannelProxy* Proxy(eChannelStripType type, int number)
    {
        const std::vector<cChannelProxy*> proxies = Proxies(List(type));
        return number < int(proxies.size()) ? proxies[size_t(number)] : nullptr;
    }
    // Sends a whole stereo configuration, so every other pair becomes mono. Pair numbers start at
    // 0 and pair p covers inputs 2p and 2p + 1: pair 2 makes inputs 4 and 5 stereo.
    void MakeInputPairStereo(UBYTE pair)
    {
        cJVNetMessage message;
        // One byte per input pair, 1 for stereo and 0 for mono, followed by a single closing 0
        // byte.
        for (int i = 0; i < sIPStereoConfigurationData::kNumberOfInputPairs; ++i)
        {
            message.AppendDataBufferUBYTE(i == pair ? 1 : 0);
        }
        message.AppendDataBufferUBYTE(0);
        {
            // The lock covers the lookup and the call only. The block ends before the wait below,
            // which therefore runs without it.
            cSyscallMessagesPollLocker pollLock;
            auto* const identification =
                dynamic_cast<cVXIdentification*>(nVXBoxTest::FindLocal(cVXIdentification::kName));
            // Catches both an object that was not found and one of another class, as the
            // dynamic_cast gives null for either.
            ASSERT_NE(identification, nullptr);
            identification->SetInputStereoConfiguration(message, false);
        }
        ASSERT_TRUE(WaitUntil([&] { return mChannels->IsInputPairStereo(pair); }));
    }
};

TEST_F(cChannelProxyManagerTest, EveryListHoldsTheStripsOfItsTypeInNumberOrder)
{
    // The eight counts are, in order, mono and stereo groups, mono and stereo auxes, mono and
    // stereo FX sends, mono and stereo matrices. The table below repeats them; its counts for
    // inputs, FX returns, DCAs and MIDI strips do not come from these arguments, and LR gives the
    // two mains.
    const sMixerConfigurationSettings configuration = Configuration(2, 1, 4, 2, 2, 1, 2, 1, LR);
    ASSERT_TRUE(configuration.IsValid());
    ChannelsFollow(configuration);
    mProxies->NewMixerConfiguration(configuration);
    struct sCase
    {
        eChannelStripType mType;
        int mCount;
        // Whether a channel carries these strips.
        bool mCarried;
    };
    const sCase cases[] = {
        {INPUT_CHANNEL, 64, true},          {FX_RETURN_CHANNEL, 12, true},     {MONO_GROUP_CHANNEL, 2, true},
        {STEREO_GROUP_CHANNEL, 1, true},    {MONO_AUX_CHANNEL, 4, true},       {STEREO_AUX_CHANNEL, 2, true},
        {MONO_FX_SEND_CHANNEL, 2, true},    {STEREO_FX_SEND_CHANNEL, 1, true}, {MAIN_CHANNEL, 2, true},
        {MONO_MATRIX_CHANNEL, 2, true},     {STEREO_MATRIX_CHANNEL, 1, true},  {DCA_CHANNEL, 16, true},
        {MIDI_CHANNEL, 32, true},           {NO_CHANNEL, 0, false},            {MONO_WEDGE_CHANNEL, 0, false},
        {STEREO_IEM_CHANNEL, 0, false},     {MONO_PAFL_CHANNEL, 0, false},     {STEREO_PAFL_CHANNEL, 0, false},
    };
    for (const sCase& c : cases)
    {
        const std::vector<cChannelProxy*> proxies = Proxies(List(c.mType));
        // Counted by walking the list, while the next check asks the list for its size, so the two
        // must agree. The count has to be fatal because the loop below indexes up to mCount.
        ASSERT_EQ(int(proxies.size()), c.mCount) << "strip type " << c.mType;
        EXPECT_EQ(List(c.mType).size(), c.mCount) << "strip type " << c.mType;
        for (int number = 0; number < c.mCount; ++number)
        {
            cChannelProxy* const proxy = proxies[size_t(number)];
            EXPECT_EQ(proxy->GetKey().mChannelStripType, c.mType);
            EXPECT_EQ(proxy->GetKey().mChannelStripTypeNumber, number);
            EXPECT_EQ(proxy->IsValid(), c.mCarried) << "strip type " << c.mType << " number " << number;
            EXPECT_TRUE(proxy->IsConsistent());
            EXPECT_EQ(proxy->thread(), QCoreApplication::instance()->thread());
        }
    }
    // Every type without a list of its own shares the one empty list.
    for (eChannelStripType type : {MONO_WEDGE_CHANNEL, STEREO_IEM_CHANNEL, MONO_PAFL_CHANNEL, STEREO_PAFL_CHANNEL})
    {
        // Compares addresses, not contents: two separate empty lists would fail here.
        EXPECT_EQ(&List(type), &List(NO_CHANNEL));
    }
}

TEST_F(cChannelProxyManagerTest, ARenewalKeepsTheFirstProxiesAddsTheNewOnesAndRetiresTheRest)
{
    const sMixerConfigurationSettings four = Configuration(0, 0, 4, 2, 0, 0, 0, 0, LR);
    const sMixerConfigurationSettings six = Configuration(0, 0, 6, 2, 0, 0, 0, 0, LR);
    const sMixerConfigurationSettings three = Configuration(0, 0, 3, 2, 0, 0, 0, 0, LR);
    mProxies->NewMixerConfiguration(four);
    // The proxies of the engine's own configuration go as the grids rebuild on this one.
    mProxies->DeleteRetiredProxies();
    const std::vector<cChannelProxy*> first = Proxies(List(MONO_AUX_CHANNEL));
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(List(STEREO_AUX_CHANNEL).size(), 2);

    mProxies->NewMixerConfiguration(six);
    // Growing from four to six retires nothing and appends numbers 4 and 5. The size check comes
    // before std::equal, which reads as many entries from grown as first holds.
    const std::vector<cChannelProxy*> grown = Proxies(List(MONO_AUX_CHANNEL));
    ASSERT_EQ(grown.size(), 6u);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), grown.begin())) << "the first four objects stay";
    EXPECT_EQ(grown[4]->GetKey().mChannelStripTypeNumber, 4);
    EXPECT_EQ(grown[5]->GetKey().mChannelStripTypeNumber, 5);

    // Going from six to three retires numbers 3, 4 and 5, the three counted below. That count is
    // exact only because the earlier retired proxies were deleted at the start.
    mProxies->NewMixerConfiguration(three);
    const std::vector<cChannelProxy*> shrunk = Proxies(List(MONO_AUX_CHANNEL));
    ASSERT_EQ(shrunk.size(), 3u);
    EXPECT_TRUE(std::equal(shrunk.begin(), shrunk.end(), first.begin()));
    // Proxy 3 is out of the list but alive and empty until the grids that listed it have rebuilt.
    QPointer<cChannelProxy> retired3 = first[3];
    QPointer<cChannelProxy> retired5 = grown[5];
    ASSERT_FALSE(retired3.isNull());
    EXPECT_EQ(retired3->GetChannel(), nullptr);
    EXPECT_FALSE(retired3->IsValid());
    EXPECT_TRUE(retired3->IsConsistent());
    // A proxy without a channel answers 0, which is also a real channel number, so only IsValid or
    // GetChannel can tell the two apart.
    EXPECT_EQ(retired3->GetChannelNumber(), 0);
    EXPECT_EQ(mProxies->GetNumberOfRetiredProxies(), 3);

    // A renewal before the deletion makes a new proxy 3, which the deletion leaves in place.
    mProxies->NewMixerConfiguration(four);
    // The old proxy 3 is still alive here, so its address cannot have been reused and a different
    // pointer proves a new object.
    cChannelProxy* const renewed3 = Proxy(MONO_AUX_CHANNEL, 3);
    ASSERT_NE(renewed3, nullptr);
    EXPECT_NE(renewed3, retired3.data());
    EXPECT_TRUE(renewed3->IsValid());
    mProxies->DeleteRetiredProxies();
    // A QPointer turns null when its object is destroyed, so this proves the deletion without
    // touching freed memory.
    EXPECT_TRUE(retired3.isNull());
    EXPECT_TRUE(retired5.isNull());
    EXPECT_EQ(mProxies->GetNumberOfRetiredProxies(), 0);
    EXPECT_EQ(Proxy(MONO_AUX_CHANNEL, 3), renewed3);
    EXPECT_EQ(renewed3->GetKey().mChannelStripTypeNumber, 3);
    // With nothing retired, another deletion must leave the listed proxies alone.
    mProxies->DeleteRetiredProxies();
    EXPECT_EQ(List(MONO_AUX_CHANNEL).size(), 4);
}

TEST_F(cChannelProxyManagerTest, AMainWhoseMixCarriesAnotherNumberHasNoChannelAndAnswersNeutrally)
{
    // The last argument decides whether main 1 has a channel. Both configurations list two mains,
    // but with true only number 0 finds its channel, and with false number 1 finds one too.
    const sMixerConfigurationSettings paired = Configuration(0, 0, 0, 0, 0, 0, 0, 0, LR, true);
    const sMixerConfigurationSettings single = Configuration(0, 0, 0, 0, 0, 0, 0, 0, LR, false);
    ChannelsTake(paired);
    mProxies->NewMixerConfiguration(paired);
    ASSERT_EQ(List(MAIN_CHANNEL).size(), 2);
    // Both pointers stay good across the renewal below, since the two configurations list two
    // mains each and kept numbers keep their objects.
    cChannelProxy* const left = Proxy(MAIN_CHANNEL, 0);
    cChannelProxy* const right = Proxy(MAIN_CHANNEL, 1);
    EXPECT_TRUE(left->IsValid());
    EXPECT_EQ(right->GetChannel(), nullptr);
    EXPECT_FALSE(right->IsValid());
    EXPECT_FALSE(right->IsLeftHandSide());
    EXPECT_FALSE(right->IsStereo());
    EXPECT_EQ(right->GetPreampSocket(), nullptr);
    EXPECT_EQ(right->GetPairedChannel(), nullptr);
    EXPECT_EQ(right->GetChannelNumber(), 0);
    EXPECT_TRUE(right->IsConsistent());
    ChannelsTake(single);
    mProxies->NewMixerConfiguration(single);
    ASSERT_NE(right->GetChannel(), nullptr);
    EXPECT_EQ(right->GetChannel()->GetKey().mChannelStripTypeNumber, 1);
}

TEST_F(cChannelProxyManagerTest, ANewChannelIsAnnouncedOnceItsSignalsForwardedAndALostOneSilently)
{
    const sMixerConfigurationSettings paired = Configuration(0, 0, 0, 0, 0, 0, 0, 0, LR, true);
    const sMixerConfigurationSettings single = Configuration(0, 0, 0, 0, 0, 0, 0, 0, LR, false);
    ChannelsTake(paired);
    mProxies->NewMixerConfiguration(paired);
    // Main 1 starts without a channel, so the next renewal is a change from none to one and must
    // announce it.
    cChannelProxy* const proxy = Proxy(MAIN_CHANNEL, 1);
    ASSERT_NE(proxy, nullptr);
    std::vector<std::string> heard;
    QObject::connect(proxy, &cChannelProxy::nameChanged, [&](QString name) { heard.push_back("name " + name.toStdString()); });
    QObject::connect(proxy, &cChannelProxy::ReceivePointUpdated, [&] { heard.push_back("receive point"); });
    QObject::connect(proxy, &cChannelProxy::HasPreampChanged, [&] { heard.push_back("preamp"); });

    ChannelsTake(single);
    mProxies->NewMixerConfiguration(single);
    cChannel* const channel = proxy->GetChannel();
    ASSERT_NE(channel, nullptr);
    // Comparing the whole vector checks the order as well as that each signal came exactly once.
    const std::vector<std::string> announced = {"name " + channel->GetName().toStdString(), "receive point", "preamp"};
    EXPECT_EQ(heard, announced);
    EXPECT_EQ(proxy->name(), channel->GetName());

    heard.clear();
    mProxies->NewMixerConfiguration(single);
    EXPECT_TRUE(heard.empty()) << "the same channel again announces nothing";

    // Emitted on the channel itself, so these reach the listeners only through the proxy's
    // forwarding. Doubled connections after the repeated renewal would show up as extra entries.
    emit channel->NameChanged(QStringLiteral("Wedges"));
    emit channel->ReceivePointUpdated(channel);
    emit channel->HasPreampChanged();
    EXPECT_EQ(heard, (std::vector<std::string>{"name Wedges", "receive point", "preamp"}));

    // The channels change first and the proxy still forwards what its channel says of that.
    ChannelsTake(paired);
    // Cleared after the channels have changed, so that only what the renewal itself causes is
    // counted.
    heard.clear();
    mProxies->NewMixerConfiguration(paired);
    EXPECT_EQ(proxy->GetChannel(), nullptr);
    EXPECT_TRUE(heard.empty()) << "a lost channel goes silently";
    // The channel object outlives the loss of its strip, so it can still emit; nothing may arrive,
    // as the renewal has cut the connections.
    emit channel->NameChanged(QStringLiteral("Gone"));
    emit channel->ReceivePointUpdated(channel);
    emit channel->HasPreampChanged();
    EXPECT_TRUE(heard.empty()) << "a proxy that lost its channel neither announces it nor hears it";
}

TEST_F(cChannelProxyManagerTest, AStereoMixsPartnerIsForwardedUntilTheProxyMovesEvenOnceThePairHasSplit)
{
    // The stereo aux on mixes 0 and 1, then on 2 and 3 behind two mono groups: mixes 0 and 1
    // become mono groups, a pair no longer.
    const sMixerConfigurationSettings first = Configuration(0, 0, 0, 1, 0, 0, 0, 0, LR);
    const sMixerConfigurationSettings moved = Configuration(2, 0, 0, 1, 0, 0, 0, 0, LR);
    ChannelsFollow(first);
    mProxies->NewMixerConfiguration(first);
    cChannelProxy* const aux = Proxy(STEREO_AUX_CHANNEL, 0);
    ASSERT_NE(aux, nullptr);
    ASSERT_TRUE(aux->IsStereo());
    ASSERT_EQ(aux->GetChannel()->GetChannelType(), cChannel::MIX_CHANNEL);
    cChannel* const partner = aux->GetPairedChannel();
    ASSERT_NE(partner, nullptr);
    int heard = 0;
    QObject::connect(aux, &cChannelProxy::ReceivePointUpdated, [&] { ++heard; });
    // The proxy also listens to the other leg of its stereo mix. One receive point update must be
    // heard once, and the partner's preamp signal must not count as another.
    emit partner->ReceivePointUpdated(partner);
    emit partner->HasPreampChanged();
    EXPECT_EQ(heard, 1);

    ChannelsFollow(moved);
    mProxies->NewMixerConfiguration(moved);
    ASSERT_NE(aux->GetChannel(), nullptr);
    // Both configurations have one stereo aux, so aux is the same object, now with the other leg
    // of its new pair as partner.
    EXPECT_NE(aux->GetPairedChannel(), partner);
    heard = 0;
    emit partner->ReceivePointUpdated(partner);
    EXPECT_EQ(heard, 0) << "the old partner is cut though it is no longer a stereo leg";
    // Shows that the renewal connected the new partner as well as cutting the old one.
    emit aux->GetPairedChannel()->ReceivePointUpdated(aux->GetPairedChannel());
    EXPECT_EQ(heard, 1);
}

TEST_F(cChannelProxyManagerTest, InputsAndFXReturnsAreFixedAndNamedByTypeAndKeyNumberWhateverTheUserCalledThem)
{
    // Input 5 is the second input of pair 2. Its type name becomes "St Input", yet its consistent
    // name must still begin with "Input".
    MakeInputPairStereo(2);
    mProxies->NewMixerConfiguration(Configuration(1, 0, 0, 0, 0, 0, 0, 0, LR));
    ASSERT_EQ(List(INPUT_CHANNEL).size(), 64);
    cChannelProxy* const input5 = Proxy(INPUT_CHANNEL, 5);
    ASSERT_NE(input5, nullptr);
    EXPECT_TRUE(input5->IsStereo());
    EXPECT_EQ(input5->GetChannel()->GetChannelTypeName(), QStringLiteral("St Input"));
    EXPECT_EQ(input5->GetConsistentUniqueName(), QStringLiteral("Input 5"));
    input5->GetChannel()->SetName(QStringLiteral("Kick"));
    EXPECT_EQ(input5->GetConsistentUniqueName(), QStringLiteral("Input 5"));

    ASSERT_EQ(List(FX_RETURN_CHANNEL).size(), 12);
    for (int number = 0; number < 12; ++number)
    {
        cChannelProxy* const proxy = Proxy(FX_RETURN_CHANNEL, number);
        ASSERT_NE(proxy->GetChannel(), nullptr);
        EXPECT_TRUE(proxy->IsLeftHandSide());
        // FX returns are listed once per stereo pair, so proxy 3 stands on channel number 6 and
        // proxy 11 on 22.
        EXPECT_EQ(proxy->GetChannelNumber(), 2 * number) << "the left leg of its FX return";
    }
    EXPECT_EQ(Proxy(FX_RETURN_CHANNEL, 0)->GetConsistentUniqueName(), QStringLiteral("FX Return 0"));
    EXPECT_EQ(Proxy(MONO_GROUP_CHANNEL, 0)->GetConsistentUniqueName(), QStringLiteral("Mono Group 0"));
    EXPECT_EQ(Proxy(DCA_CHANNEL, 11)->GetConsistentUniqueName(), QStringLiteral("DCA 11"));
}

TEST_F(cChannelProxyManagerTest, ARenewalOnTheMessageThreadHandsItsProxiesAndSignalsToTheGuiThread)
{
    const sMixerConfigurationSettings paired = Configuration(0, 0, 0, 0, 0, 0, 0, 0, LR, true);
    // Two mono auxes are added so that the renewal on the other thread must create proxies, as
    // well as give main 1 its channel.
    const sMixerConfigurationSettings single = Configuration(0, 0, 2, 0, 0, 0, 0, 0, LR, false);
    ChannelsTake(paired);
    mProxies->NewMixerConfiguration(paired);
    cChannelProxy* const main1 = Proxy(MAIN_CHANNEL, 1);
    ASSERT_NE(main1, nullptr);
    ASSERT_EQ(main1->GetChannel(), nullptr);
    // As the context object, receiver makes Qt run the lambda on the thread receiver lives on,
    // here the GUI thread. Without it the lambda would run on the emitting thread.
    QObject receiver;
    QThread* heardOn = nullptr;
    QObject::connect(main1, &cChannelProxy::nameChanged, &receiver, [&] { heardOn = QThread::currentThread(); });
    ChannelsTake(single);
    std::thread message([&] {
        cSyscallMessagesPollLocker pollLock;
        mProxies->NewMixerConfiguration(single);
    });
    // Joined before the lists are read, so the renewal is complete and nothing else touches them.
    message.join();
    ASSERT_EQ(List(MONO_AUX_CHANNEL).size(), 2);
    for (cChannelProxy* proxy : Proxies(List(MONO_AUX_CHANNEL)))
    {
        // A QObject belongs to the thread that creates it, so proxies made on the message thread
        // must be moved before that thread ends, or their queued events would never be delivered.
        EXPECT_EQ(proxy->thread(), QCoreApplication::instance()->thread());
    }
    // The signal crosses threads and is queued, so it arrives only while this wait processes
    // events.
    EXPECT_TRUE(WaitUntil([&] { return heardOn != nullptr; }));
    EXPECT_EQ(heardOn, QCoreApplication::instance()->thread());
}

TEST_F(cChannelProxyManagerTest, TheHolderRenewsAfterTheChannelsAndDeletesRetiredProxiesOnlyAfterTheGridsRebuild)
{
    // The engine runs a configuration without buses, so the holder's renewals have none.
    ChannelsFollow(Configuration(0, 0, 0, 0, 0, 0, 0, 0, LR));
    Settle();
    ASSERT_EQ(List(MONO_AUX_CHANNEL).size(), 0);
    ASSERT_EQ(mProxies->GetNumberOfRetiredProxies(), 0);
    ASSERT_EQ(List(INPUT_CHANNEL).size(), 64);
    const sMixerConfigurationSettings four = Configuration(0, 0, 4, 0, 0, 0, 0, 0, LR);
    struct sCase
    {
        const char* mLabel;
        bool mShowRestore;
        bool mInputChangeFollows;
    };
    const sCase cases[] = {
        {"a mixer change", false, false},
        {"a show restore, then an input change", true, true},
    };
    for (const sCase& c : cases)
    {
        // Puts four mono auxes straight into the proxies while the engine has none, so the
        // holder's renewal just after has something to retire. Each case needs this anew.
        mProxies->NewMixerConfiguration(four);
        QPointer<cChannelProxy> retired = Proxy(MONO_AUX_CHANNEL, 0);
        ASSERT_FALSE(retired.isNull()) << c.mLabel;
        mHolder->NewMixerConfiguration(c.mShowRestore);
        EXPECT_EQ(List(MONO_AUX_CHANNEL).size(), 0) << c.mLabel;
        ASSERT_FALSE(retired.isNull()) << c.mLabel << ": still listed until the queued deletion";
        Settle();
        // After a plain mixer change the queued deletion has run by now. After a show restore the
        // proxy must still be alive, and goes only with the input change that follows.
        EXPECT_EQ(retired.isNull(), !c.mShowRestore) << c.mLabel;
        if (c.mInputChangeFollows)
        {
            mHolder->NewInputConfiguration();
            Settle();
            EXPECT_TRUE(retired.isNull()) << c.mLabel;
        }
    }
    mHolder->UnloadAll();
    Settle();
    EXPECT_EQ(mHolder->GetChannelProxyManager(), nullptr);
}

TEST_F(cChannelProxyManagerTest, BadConfigurationsAndAMissingChannelManagerGiveBoundedEmptyLists)
{
    sMixerConfigurationSettings tooMany = Configuration(60, 0, 0, 0, 0, 0, 0, 0, LR);
    ASSERT_FALSE(tooMany.IsValid());
    mProxies->NewMixerConfiguration(tooMany);
    // The count is cut to 42 instead of the list being left empty, and the shortfall is logged
    // once.
    EXPECT_EQ(List(MONO_GROUP_CHANNEL).size(), 42);
    EXPECT_EQ(mLog.CountErrors("Channel proxies of strip type 2: 60 strips asked for, 42 held at most"), 1);
    // A main mix mode outside the enum's known values must give no mains. The same renewal also
    // takes the 42 mono groups back to none.
    sMixerConfigurationSettings unknownMode = Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::eMainMixMode(9));
    mProxies->NewMixerConfiguration(unknownMode);
    EXPECT_EQ(List(MAIN_CHANNEL).size(), 0);
    EXPECT_EQ(List(MONO_GROUP_CHANNEL).size(), 0);

    // With no channel manager the lists still get their proxies, but each is without a channel and
    // answers with empty names and no partner.
    cChannelProxyManager orphans(nullptr, Configuration(2, 0, 0, 0, 0, 0, 0, 0, LR));
    ASSERT_EQ(orphans.GetProxies(MONO_GROUP_CHANNEL).size(), 2);
    for (const cChannelProxyList* list : {&orphans.GetProxies(MONO_GROUP_CHANNEL), &orphans.GetProxies(INPUT_CHANNEL)})
    {
        for (cChannelProxy* proxy : Proxies(*list))
        {
            EXPECT_FALSE(proxy->IsValid());
            EXPECT_TRUE(proxy->IsConsistent());
            EXPECT_EQ(proxy->GetPairedChannel(), nullptr);
            EXPECT_TRUE(proxy->name().isEmpty());
            EXPECT_TRUE(proxy->GetConsistentUniqueName().isEmpty());
        }
    }
    // Renewal must also work without a channel manager: of the two mono groups one stays and one
    // is retired.
    orphans.NewMixerConfiguration(Configuration(1, 0, 0, 0, 0, 0, 0, 0, LR));
    EXPECT_EQ(orphans.GetProxies(MONO_GROUP_CHANNEL).size(), 1);
}

} // namespace
