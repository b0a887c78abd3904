// The Audio tab's "Audio Sync" and "PAFL" back ends against the console stand-in over TCP 51321:
// this process is a second unit on 127.0.0.1 whose stage-box and surface discovery objects find the
// stand-in, so that the pages' drivers link to its clock objects, its PAFL objects and its surface's
// bank switcher manager behind "127.0.0.1/". A peer here subscribed to those objects sees, byte for
// byte, what each driver sends, and values the stand-in takes elsewhere reach the drivers. The PAFL
// page relinks its bus's drivers when the surface moves to the second bus, and moves its delay link
// to the new intermediate, removed from the old one, when a mixer configuration moves the buses.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Setup/Audio/AudioSync/AudioSyncForm.h"
#include "TouchScreen/Forms/Setup/Audio/PAFL/PAFLForm.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"
#include "tests/Platform/ProbePermission.h"
#include "tests/Platform/QuietStageBoxReports.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{
// The cast gives null when the discovery object is of another type. Reconfigure and the tests use
// the result without a check, so this is for use after SetUp has seen the stage box's enquiry
// complete.
cStageBoxDiscoveryObjectBase* StageBox()
{
    return dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
}

std::string DelayName(int index)
{
    char name[80];
    snprintf(name, sizeof(name), "127.0.0.1/Delay, Mix Channel %02d - Intermediate", index + 1);
    return name;
}

class cAudioSetupPagesTest : public cConsoleStandInHarness
{
protected:
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        // The reports object is handed over by address, so it has to outlive the connection. It
        // does: TearDown deletes the discovery instance while the fixture's members still exist.
        cDiscovery::Instance()->Connect(DONT_FORCE_LOCAL_CONNECTION, "127.0.0.1", &mStageBoxReports, false,
                                        DISABLE_LOCAL_OBJECTS);
        ASSERT_TRUE(WaitUntil([&] { return mStageBoxReports.mComplete.load(); })) << mStandIn.Dump();
        {
            // The lock covers the Connect call alone. Its block ends before the wait below, so the
            // wait for the surface's reports does not run with the lock held.
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::Instance()->Connect("127.0.0.1", &mSurfaceReports, DISABLE_LOCAL_OBJECTS);
        }
        ASSERT_TRUE(WaitUntil([&] { return mSurfaceReports.mComplete.load(); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
        ASSERT_EQ(nDiscoveryPrefixes::Surface(), "127.0.0.1/");
    }
    void TearDown() override
    {
        // A page is null when the test did not build it. Where there is one, its drivers go before
        // the page itself, and both go before the discovery objects they were linked through.
        if (mSync)
        {
            mSync->DestroyDrivers();
            mSync.reset();
        }
        if (mPAFL)
        {
            mPAFL->DestroyDrivers();
            mPAFL.reset();
        }
        // Objects handed to deleteLater while the pages went are still waiting, as no event loop
        // is running here. Asking for DeferredDelete events by type deletes them now, before the
        // discovery instances go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::DeleteInstance();
        }
        cDiscovery::DeleteInstance();
        // Both pages were built from this control data, so it is released after they are gone.
        mData.DestroyControlData();
        cConsoleStandInHarness::TearDown();
    }

    // The number of messages recorded so far for a parameter is also the index of the next one to
    // come, which is how ExpectSent and the dialled bus test hand it to Next.
    size_t Heard(const sRemote& object, UWORD parameter) { return mRecorder->From(object.mHandle, parameter).size(); }
    // A driver's send, as the peer subscribed to the object's parameter sees it.
    template <typename tSet>
    void ExpectSent(const sRemote& object, UWORD parameter, const QByteArray& wanted, tSet set)
    {
        // Counted before set() runs. Counted afterwards, a message that had already come back
        // would be included, and Next would wait for a further one. With one value heard from the
        // subscription, the driver's message is the one at index 1.
        const size_t before = Heard(object, parameter);
        set();
        // Compared as hex text so that a failure prints readable bytes, "01" against "00" for a
        // switch, instead of raw characters.
        EXPECT_EQ(Next(object, parameter, before).toHex(' ').toStdString(), wanted.toHex(' ').toStdString())
            << "parameter 0x" << std::hex << parameter;
    }
    // The stand-in's mixer configuration, changed by edit, sent as the configuration page sends it.
    sMixerConfigurationSettings Reconfigure(const std::function<void(sMixerConfigurationSettings&)>& edit)
    {
        sMixerConfigurationSettings edited = StageBox()->GetMixerConfiguration();
        edit(edited);
        // The edit writes the counts directly, so the cache is refreshed before the copy is
        // validated, sent and used to work out delay names.
        edited.UpdateCache();
        EXPECT_TRUE(edited.IsValid());
        {
            cSyscallMessagesPollLocker pollLock;
            StageBox()->SendMixerConfigurationSetMessage(&edited, false);
        }
        // Waiting until the local copy equals the edited one means that a page built or told of
        // the change afterwards reads the new layout. A timeout is recorded as a failure but does
        // not stop the test; the edited settings are returned either way.
        EXPECT_TRUE(WaitUntil([&] { return StageBox()->GetMixerConfiguration() == edited; }, kAnswerTimeOutMilliseconds));
        return edited;
    }

    // The reports and the control data are declared ahead of the pages, so that even plain member
    // destruction would remove the pages first.
    cQuietStageBoxReports mStageBoxReports;
    cStandInSurfaceReports mSurfaceReports;
    cControlData mData{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cAudioSyncForm> mSync;
    std::unique_ptr<cPAFLForm> mPAFL;
};

// ---------------------------------------------------------------- the audio sync page

TEST_F(cAudioSetupPagesTest, EachClockListSendsItsValueAndShowsTheRowOfTheEngineValue)
{
    mSync = std::make_unique<cAudioSyncForm>(mData, nullptr);
    // The drivers are linked by the builder after the constructor returns, so they are not used
    // before it is idle.
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    EXPECT_EQ(mSync->objectName(), QStringLiteral("AudioSyncForm"));
    struct sListCase
    {
        const char* mObject;
        cQtListBoxBackendBase* mList;
        int mRow;
        // The byte the engine takes when mRow is chosen. Row and value are kept apart because the
        // list translates between them.
        UBYTE mValue;
    };
    const sListCase cases[] = {
        {"127.0.0.1/Audio Clock Source", mSync->GetAudioClockSourceBackEnd(), 1, CLOCK_SOURCE_BNC},
        {"127.0.0.1/Audio Clock Source", mSync->GetAudioClockSourceBackEnd(), 4, CLOCK_SOURCE_ULVRIN_PORT},
        {"127.0.0.1/Audio Clock Source", mSync->GetAudioClockSourceBackEnd(), 0, CLOCK_SOURCE_INTERNAL},
        {"127.0.0.1/Word Clock Out", mSync->GetBNCWordClockSourceBackEnd(), 0, WORD_CLOCK_OUT_44K1},
        {"127.0.0.1/Word Clock Out", mSync->GetBNCWordClockSourceBackEnd(), 2, WORD_CLOCK_OUT_96K},
        {"127.0.0.1/AES Configurator", mSync->GetAESSampleRateBackEnd(), 1, AES_SAMPLE_RATE_48K_SRC},
        {"127.0.0.1/AES Configurator", mSync->GetAESSampleRateBackEnd(), 2, AES_SAMPLE_RATE_96K_BYPASS},
    };
    // One subscription an object: the stand-in keeps one entry for this unit.
    std::map<std::string, sRemote> objects;
    for (const sListCase& list : cases)
    {
        SCOPED_TRACE(std::string(list.mObject) + " row " + std::to_string(list.mRow));
        // The first case of an object subscribes and waits until the list holds the value the
        // engine reported. Without that wait, the comparison of rows below could be made against a
        // list that has not yet heard from the engine.
        if (objects.count(list.mObject) == 0)
        {
            const sRemote object = Find(list.mObject);
            const QByteArray current = Subscribe(object, cAudioSyncForm::kParameter);
            ASSERT_EQ(current.size(), 1);
            ASSERT_TRUE(WaitUntil([&] { return list.mList->GetValue() == UBYTE(current[0]); }));
            objects[list.mObject] = object;
        }
        const sRemote object = objects[list.mObject];
        // Choosing the row already shown is not expected to send anything, so that case goes
        // straight to the check below. It can arise just for a list's first case: the clock source
        // goes through rows 1, 4 and 0, so its second and third cases are sure to be changes.
        if (list.mList->GetCurrentIndex() != list.mRow)
        {
            ExpectSent(object, cAudioSyncForm::kParameter, Bytes({list.mValue}),
                       [&] { list.mList->setCurrentIndex(list.mRow); });
        }
        EXPECT_TRUE(WaitUntil([&] { return list.mList->GetCurrentIndex() == list.mRow; }));
    }
    // Taken elsewhere: the row holding the value; the word clock's "Off" holds no row.
    const sRemote clock = objects["127.0.0.1/Audio Clock Source"];
    // The last clock source case left the list on row 0, so arriving at row 1 here can only come
    // from the value the peer sent.
    Send(clock, cAudioSyncForm::kParameter, Bytes({CLOCK_SOURCE_BNC}));
    EXPECT_TRUE(WaitUntil([&] { return mSync->GetAudioClockSourceBackEnd()->GetCurrentIndex() == 1; }));
    const sRemote wordClock = objects["127.0.0.1/Word Clock Out"];
    Send(wordClock, cAudioSyncForm::kParameter, Bytes({WORD_CLOCK_OUT_OFF}));
    EXPECT_TRUE(WaitUntil([&] { return mSync->GetBNCWordClockSourceBackEnd()->GetValue() == 0; }));
    // The value is waited for first, then the row is read: the list holds 0 as its value while
    // having no current row, and the two are not the same thing.
    EXPECT_EQ(mSync->GetBNCWordClockSourceBackEnd()->GetCurrentIndex(), -1);

    // The switches: a press reaches the engine, the engine's value comes back.
    const std::pair<const char*, cQtBooleanSwitchDriver*> switches[] = {
        {"127.0.0.1/StageBox Digital Input", mSync->GetAESInSrcBypassDriver()},
        {"127.0.0.1/StageBox Word Clock BNC controller", mSync->GetBNCWordClockInDriver()},
    };
    for (const auto& entry : switches)
    {
        SCOPED_TRACE(entry.first);
        const sRemote object = Find(entry.first);
        const QByteArray current = Subscribe(object, cAudioSyncForm::kParameter);
        ASSERT_EQ(current.size(), 1);
        ASSERT_TRUE(WaitUntil([&] { return entry.second->GetValue() == (current[0] != 0); }));
        // The opposite of the engine's value is sent so that the press is a real change whatever
        // the starting state. From 0, the driver sends 1; the peer then sends 0 back, which both
        // restores the engine and tests the other direction.
        ExpectSent(object, cAudioSyncForm::kParameter, Bytes({current[0] != 0 ? 0 : 1}),
                   [&] { entry.second->setValue(current[0] == 0); });
        Send(object, cAudioSyncForm::kParameter, current);
        EXPECT_TRUE(WaitUntil([&] { return entry.second->GetValue() == (current[0] != 0); }));
    }
    // The lock indicator is just compared with the engine's value; nothing is set on it here.
    const QByteArray locked = Subscribe(Find("127.0.0.1/PLL Locked Source"), cAudioSyncForm::kParameter);
    ASSERT_EQ(locked.size(), 1);
    EXPECT_TRUE(WaitUntil([&] { return mSync->GetAudioSyncLockInDriver()->GetValue() == (locked[0] != 0); }));
}

// ---------------------------------------------------------------- the PAFL page

TEST_F(cAudioSetupPagesTest, BothPagesFollowTheUsersAudioPermission)
{
    mSync = std::make_unique<cAudioSyncForm>(mData, nullptr);
    mPAFL = std::make_unique<cPAFLForm>(mData, nullptr);
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    cProbePermission permission(nPermissions::AUDIO);
    int syncChanges = 0;
    int paflChanges = 0;
    // Connected after the builder is idle, so signals given while the pages were being linked are
    // not counted.
    QObject::connect(mSync.get(), &cAudioSyncForm::havePermissionChanged, [&] { ++syncChanges; });
    QObject::connect(mPAFL.get(), &cPAFLForm::havePermissionChanged, [&] { ++paflChanges; });
    EXPECT_TRUE(mSync->HavePermission());
    EXPECT_TRUE(mPAFL->HavePermission());
    // The permission is held at this point, so false comes first and both steps are changes. The
    // loop ends with it granted again, which the check with the other permission relies on.
    for (const bool allowed : {false, true})
    {
        SCOPED_TRACE(allowed);
        const int sync = syncChanges;
        const int pafl = paflChanges;
        permission.Set(allowed);
        EXPECT_EQ(mSync->HavePermission(), allowed);
        EXPECT_EQ(mPAFL->HavePermission(), allowed);
        // At least one signal is required for a change, not exactly one.
        EXPECT_GT(syncChanges, sync);
        EXPECT_GT(paflChanges, pafl);
    }
    // Another permission leaves them as they are.
    cProbePermission other(nPermissions::CONTROL);
    other.Set(false);
    EXPECT_TRUE(mSync->HavePermission());
    EXPECT_TRUE(mPAFL->HavePermission());
}

TEST_F(cAudioSetupPagesTest, TheBusDriversReachTheirEngineParametersByteForByte)
{
    mPAFL = std::make_unique<cPAFLForm>(mData, nullptr);
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    const sMixerConfigurationSettings configuration = StageBox()->GetMixerConfiguration();
    ASSERT_GE(configuration.mNumberOfPAFLs, 1);
    ASSERT_EQ(mPAFL->GetCurrentPAFLNumber(), 0);
    ASSERT_TRUE(mPAFL->ArePAFLNumberLinksMade());

    const sRemote dca = Find("127.0.0.1/DCA Levels and Mutes");
    // These are the first bus's parameters. The additive mode, for example, is at 0x1090 here and
    // at 0x1091 for the second bus, as the relinking test uses it.
    const std::pair<cQtBooleanSwitchDriver*, UWORD> switches[] = {
        {mPAFL->GetAdditiveModeDriver(), 0x1090},
        {mPAFL->GetOutputAFLDriver(), 0x1098},
        {mPAFL->GetInputAFLDriver(), 0x1096},
    };
    for (const auto& entry : switches)
    {
        SCOPED_TRACE(entry.second);
        const QByteArray current = Subscribe(dca, entry.second);
        ASSERT_EQ(current.size(), 1);
        ASSERT_TRUE(WaitUntil([&] { return entry.first->GetValue() == (current[0] != 0); }));
        // toggle returns true when the driver is one of the page's switches. A failed ASSERT_TRUE
        // leaves just the lambda, so ExpectSent still goes on to look for the message.
        ExpectSent(dca, entry.second, Bytes({current[0] != 0 ? 0 : 1}), [&] { ASSERT_TRUE(mPAFL->toggle(entry.first)); });
    }
    const sRemote monitor = Find("127.0.0.1/Monitor Mixer");
    Subscribe(monitor, 0x1004);
    ExpectSent(monitor, 0x1004, Word(0x7A00), [&] { mPAFL->GetPFLTrimDriver()->setNetworkValue(0x7A00); });

    const sRemote gains = Find("127.0.0.1/Main PAFL Gains");
    for (int index = 0; index < cPAFLForm::kNumberOfGains; ++index)
    {
        const UWORD parameter = cPAFLForm::kGains[size_t(index)].mParameter;
        Subscribe(gains, parameter);
        // A different value for each gain, 0x6000 for index 0 and 0x6100 for index 1, so that a
        // driver linked to its neighbour's parameter cannot pass by sending the same bytes.
        const UWORD value = UWORD(0x6000 + 0x100 * index);
        ExpectSent(gains, parameter, Word(value), [&] { mPAFL->GetGainDriver(index)->setNetworkValue(value); });
    }

    // The delay belongs to a mix channel, and which one depends on how the configuration lays out
    // the mixes. The name is therefore worked out from the configuration and compared before the
    // page's own answer is used to find the object.
    EXPECT_EQ(mPAFL->GetLinkedDelayName(), DelayName(cPAFLForm::DelayMixChannelIndex(configuration, 0)));
    const sRemote delay = Find(mPAFL->GetLinkedDelayName().c_str());
    Subscribe(delay, 0x1000);
    ExpectSent(delay, 0x1000, Word(480), [&] { mPAFL->GetDelayDriver()->setNetworkValue(480); });

    const sRemote attenuator = Find("127.0.0.1/External Talk To PAFL Digital Attenuator 01");
    const QByteArray talk = Subscribe(attenuator, 0x1002);
    ASSERT_EQ(talk.size(), 1);
    ASSERT_TRUE(WaitUntil([&] { return mPAFL->GetExtIpTalkToPAFLDriver()->GetValue() == (talk[0] != 0); }));
    ExpectSent(attenuator, 0x1002, Bytes({talk[0] != 0 ? 0 : 1}),
               [&] { mPAFL->toggle(mPAFL->GetExtIpTalkToPAFLDriver()); });
    Subscribe(attenuator, 0x1000);
    ExpectSent(attenuator, 0x1000, Word(0x8400), [&] { mPAFL->GetExtIpTrimDriver()->setNetworkValue(0x8400); });

    // The surface's follow switches.
    const sRemote bank = Find("127.0.0.1/Bank Switcher Manager");
    // The UWORD casts give the pairs one common type, which a braced list in a range-based for
    // needs.
    for (const auto& entry : {std::make_pair(mPAFL->GetSelFollowsPAFLDriver(), UWORD(0x1001)),
                              std::make_pair(mPAFL->GetMixFollowsInputPAFLDriver(), UWORD(0x1002)),
                              std::make_pair(mPAFL->GetMixFollowsMixPAFLDriver(), UWORD(0x1003))})
    {
        SCOPED_TRACE(entry.second);
        const QByteArray current = Subscribe(bank, entry.second);
        ASSERT_EQ(current.size(), 1);
        ASSERT_TRUE(WaitUntil([&] { return entry.first->GetValue() == (current[0] != 0); }));
        ExpectSent(bank, entry.second, Bytes({current[0] != 0 ? 0 : 1}), [&] { mPAFL->toggle(entry.first); });
    }
    // Not a switch of the page: refused.
    EXPECT_FALSE(mPAFL->toggle(mPAFL->GetPFLTrimDriver()));
}

TEST_F(cAudioSetupPagesTest, TheSecondBusRelinksAndAMovedBusLeavesItsOldDelayIntermediate)
{
    // Done before the page is built, so that it starts with two buses and bus number 1 is in range
    // when the surface asks for it.
    const sMixerConfigurationSettings twoBuses =
        Reconfigure([](sMixerConfigurationSettings& settings) { settings.mNumberOfPAFLs = 2; });
    mPAFL = std::make_unique<cPAFLForm>(mData, nullptr);
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();

    // The surface moves to the second bus: the bus's drivers follow its parameters.
    const sRemote bank = Find("127.0.0.1/Bank Switcher Manager");
    Subscribe(bank, cPAFLForm::kPAFLNumberParameter);
    // Buses count from zero, so 1 is the second bus.
    Send(bank, cPAFLForm::kPAFLNumberParameter, Bytes({1}));
    ASSERT_TRUE(WaitUntil([&] { return mPAFL->GetCurrentPAFLNumber() == 1; }));
    EXPECT_EQ(mPAFL->GetPAFLNumberDriver()->GetNetworkValue(), 1);
    ASSERT_TRUE(mPAFL->ArePAFLNumberLinksMade());
    // The number has changed and the links have been asked for, but the builder still has to
    // complete them. Sending from a driver before that would not test the second bus's link.
    ASSERT_TRUE(BuilderIdle());
    const sRemote dca = Find("127.0.0.1/DCA Levels and Mutes");
    const QByteArray additive = Subscribe(dca, 0x1091);
    ASSERT_EQ(additive.size(), 1);
    ExpectSent(dca, 0x1091, Bytes({additive[0] != 0 ? 0 : 1}), [&] { mPAFL->toggle(mPAFL->GetAdditiveModeDriver()); });
    const sRemote gains = Find("127.0.0.1/Main PAFL Gains");
    Subscribe(gains, 0x1003);
    ExpectSent(gains, 0x1003, Word(0x7000), [&] { mPAFL->GetGainDriver(0)->setNetworkValue(0x7000); });
    // Kept for later: it must differ from the name after the move, and the peer sends to this old
    // object to show that its link is gone.
    const std::string oldDelay = DelayName(cPAFLForm::DelayMixChannelIndex(twoBuses, 1));
    ASSERT_EQ(mPAFL->GetLinkedDelayName(), oldDelay);

    // Two mono groups more (or fewer; the mono buses stay even) move the PAFL buses: the delay
    // follows the new intermediate once the engine has laid it out.
    const sMixerConfigurationSettings moved = Reconfigure([](sMixerConfigurationSettings& settings) {
        // Adds two mono groups where the mixes have room and otherwise takes two away, since
        // either shifts the PAFL buses. With one mix fewer than the maximum, adding two would
        // exceed it by one, so the groups are reduced.
        if (settings.GetNumberOfMixes() + 2 <= sMixerConfigurationSettings::kMaximumNumberOfMixes)
        {
            settings.mNumberOfMonoGroups = UBYTE(settings.mNumberOfMonoGroups + 2);
        }
        else
        {
            settings.mNumberOfMonoGroups = UBYTE(settings.mNumberOfMonoGroups - 2);
        }
    });
    const std::string newDelay = DelayName(cPAFLForm::DelayMixChannelIndex(moved, 1));
    ASSERT_NE(newDelay, oldDelay);
    // Found before the page is told of the move, so the object the page is about to link to is
    // known to be there.
    const sRemote newIntermediate = Find(newDelay.c_str());
    // The test makes this call itself. The linked name changes within the call, which is why it is
    // checked without a wait, while the link needs the builder to become idle.
    mPAFL->MixerConfigurationChanged();
    EXPECT_EQ(mPAFL->GetLinkedDelayName(), newDelay);
    ASSERT_TRUE(BuilderIdle());
    std::vector<int> heard;
    // The values are recorded as they arrive because the final one proves nothing: 222 would
    // replace 111 in the driver whether or not the old link was still there.
    QObject::connect(mPAFL->GetDelayDriver(), qOverload<int>(&cQtSignalSlotContinuousControllerDriver::ValueChanged),
            [&](int value) { heard.push_back(value); });
    // The stand-in takes both in order and tells its subscribers in that order: were the old link
    // still there, 111 would come before 222.
    Send(Find(oldDelay.c_str()), 0x1000, Word(111));
    Send(newIntermediate, 0x1000, Word(222));
    ASSERT_TRUE(WaitUntil([&] { return mPAFL->GetDelayDriver()->GetNetworkValue() == 222; }));
    for (const int value : heard)
    {
        EXPECT_NE(value, 111) << "the old intermediate still drives the delay";
    }

    // A bus the configuration lacks: nothing linked, nothing sent.
    Reconfigure([](sMixerConfigurationSettings& settings) { settings.mNumberOfPAFLs = 1; });
    // The page stays on bus number 1 while the configuration now has a single bus, number 0. The
    // number is out of range, and the page has to drop its links rather than keep those of a bus
    // that no longer exists.
    mPAFL->MixerConfigurationChanged();
    EXPECT_FALSE(mPAFL->GetPAFLNumberInRange());
    EXPECT_FALSE(mPAFL->ArePAFLNumberLinksMade());
    EXPECT_TRUE(mPAFL->GetLinkedDelayName().empty());
}

TEST_F(cAudioSetupPagesTest, ADialledBusIsSentToTheSurfaceOnlyOnceTheTwoSecondsPass)
{
    mPAFL = std::make_unique<cPAFLForm>(mData, nullptr);
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    const sRemote bank = Find("127.0.0.1/Bank Switcher Manager");
    const QByteArray current = Subscribe(bank, cPAFLForm::kPAFLNumberParameter);
    // The surface must start on bus 0, or dialling 1 below would not be a change.
    ASSERT_EQ(current, Bytes({0}));
    const size_t before = Heard(bank, cPAFLForm::kPAFLNumberParameter);
    mPAFL->GetPAFLNumberDriver()->setNetworkValue(1);
    // Setting the number starts the waiting time instead of sending. The pending flag and the
    // unchanged message count are read straight away, well inside the two seconds.
    ASSERT_TRUE(mPAFL->IsPAFLNumberApplyPending());
    EXPECT_EQ(Heard(bank, cPAFLForm::kPAFLNumberParameter), before);
    // This call sits out the delay, so its time limit has to be longer than the two seconds. The
    // pending flag is looked at after the message has been heard.
    EXPECT_EQ(Next(bank, cPAFLForm::kPAFLNumberParameter, before), Bytes({1}));
    EXPECT_FALSE(mPAFL->IsPAFLNumberApplyPending());
    EXPECT_TRUE(WaitUntil([&] { return mPAFL->GetCurrentPAFLNumber() == 1; }));
}
} // namespace

int main(int argc, char** argv)
{
    // Made before the tests run and alive until they have finished, because the drivers' signals
    // and the posted events in TearDown depend on the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
