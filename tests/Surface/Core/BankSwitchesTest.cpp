// The bank switches on the real registry, inside a surface's bank switchers:
// presses reach the strip shown at their position with their value, the
// user's permissions stop mix and assignment presses (and put a refused mix
// switch back), the PAFL link rules select the channel or the mix, the
// assign, copy, paste and reset keys change what a mix press does, new
// subscribers are told each position's state, the links to the surface's
// switch objects are made by name, and bad presses change nothing.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/MethodNumbers.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripGroupChannel.h"
#include "tests/Surface/Core/MixerCountsTestSupport.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using nPermissions::eUserPermissions;

// Answers permission questions from a set the test edits, and counts the refusals the switches
// report. The fixture hands it to the manager by pointer, so an edit to mAllowed counts from the
// very next press.
class cPermissions : public cStripPermissionsInterface
{
public:
    bool GetCurrentUserPermission(eUserPermissions permission) const override
    {
        // A permission is granted only while it is in the set, so clear() refuses everything at
        // once.
        return mAllowed.count(permission) != 0;
    }
    void NotifyPermissionBlocked() override { ++mBlocked; }
    // All three permissions start granted, so a test that does not touch the set expects mBlocked
    // to stay 0.
    std::set<eUserPermissions> mAllowed{nPermissions::CHANNEL_SELECT, nPermissions::CHANNEL_MIX,
                                        nPermissions::CHANNEL_ASSIGNMENTS};
    // It only counts up and is not reset between presses, so tests compare it with an earlier
    // value or with the running total.
    int mBlocked = 0;
};

// A strip as the switches see it: it keeps what the presses did and shows it back.
class cFakeSwitchStrip : public cStripListenerSwitchesInterface,
                         public cStripListenerChannelInterface,
                         public cStripListenerFaderInterface
{
public:
    explicit cFakeSwitchStrip(sChannelStripKey key) : mKey(key) {}

    bool IsMuted() const override { return mMuted; }
    bool IsPAFLd() const override { return mPAFLd; }
    bool IsMutedByDCA() const override { return mMutedByDCA; }
    bool GetMixLEDOn() const override { return mMixLED; }
    bool IsStereo() const override { return false; }
    bool GetOnIcon() const override { return mOnIcon; }
    bool GetPreIcon() const override { return false; }
    bool GetInDCAGroup() const override { return mInDCAGroup; }
    bool GetAMMInputActive() const override { return false; }
    bool GetSafeIcon() const override { return false; }
    // The new state is stored first and then told to the listeners through UpdateMuted. That
    // second step stands for a real strip's answer: the press test waits for this state to come
    // back as a published value.
    void SurfaceMute(bool on, cStripListenerSwitches*) override
    {
        mMuted = on;
        UpdateMuted(on);
    }
    void SurfacePAFL(bool on, cStripListenerSwitches*) override
    {
        mPAFLd = on;
        UpdatePAFLd(on);
    }
    // A mix press is only recorded. mMixLED stays as the test set it, so a published mix state
    // cannot be mistaken for the effect of the press.
    void SurfaceMix(bool on, cStripListenerSwitches*) override { mMixPresses.push_back(on); }
    void SurfaceMixAssign(cStripListenerSwitches*) override { ++mAssigns; }

    sChannelStripKey GetChannelStrip() const override { return mKey; }
    // This key is left at its default, so when a PAFL link selects the strip's mix, the expected
    // key can only have come from GetChannelStrip.
    sChannelStripKey GetMixChannelStrip() const override { return {}; }
    bool IsPeakingLeft() const override { return false; }
    bool IsPeakingRight() const override { return false; }
    bool IsPeaking() const override { return false; }
    void SelectMixChannel(sChannelStripKey, UBYTE) override {}

    tFaderState GetFaderState(eFaderType) const override { return sFaderState{}; }
    // Only the raw position is kept; the fader type and the other value are dropped. The fader
    // tests compare the last entry with the position they expect, such as 196 after a reset.
    void SurfaceFader(eFaderType, UWORD, UWORD raw, cStripListenerFader*) override { mFaderRaw.push_back(raw); }
    void NoSendsOnFadersChanged(eFaderType) override {}
    // 196 is far from the positions the reset test sends (100, 120 and 150), so a jump to it
    // cannot be confused with a passed-on move.
    tResetValues ResetValues() const override { return sResetValues{196, 0}; }

    sChannelStripKey mKey;
    bool mMuted = false;
    bool mPAFLd = false;
    bool mMutedByDCA = false;
    bool mMixLED = false;
    bool mOnIcon = false;
    bool mInDCAGroup = false;
    std::vector<bool> mMixPresses;
    int mAssigns = 0;
    std::vector<UWORD> mFaderRaw;
};

// A surface object that publishes a parameter, standing in for a switch the bank links from.
class cPublisher : public cRecordingObject
{
public:
    using cRecordingObject::cRecordingObject;
    using cNetObject::InformParameterUBYTE;
};

// Two keys are the same when both type and number agree; input 4 and mono group 4 differ.
bool Same(sChannelStripKey a, sChannelStripKey b)
{
    return a.mChannelStripType == b.mChannelStripType && a.mChannelStripTypeNumber == b.mChannelStripTypeNumber;
}

// Gives a key as type and number for failure messages, with a slash between them, so a failed row
// of a case table can be told from its neighbours.
std::string KeyText(sChannelStripKey key)
{
    return std::to_string(int(key.mChannelStripType)) + "/" + std::to_string(int(key.mChannelStripTypeNumber));
}

// Two mono groups and a stereo group (mixes 0, 1, 2-3), one of each FX send and aux, LR mains.
sMixerConfigurationSettings Configuration()
{
    return nMixerCountsTest::Mixer({2, 1, 1, 1, 1, 1, 1, 1}, nMixerConfig::LR);
}

constexpr sChannelStripKey kInput{INPUT_CHANNEL, 4};
// The key that stands for nothing selected. The PAFL cases set both banks and the mix to it before
// each press, and expect it back wherever a link must not act.
constexpr sChannelStripKey kNone{NO_CHANNEL, 0};

// Builds a real bank switcher manager with two banks over a temporary storage file, and one
// recorder that both sends the presses and receives what is published. The tests put fake strips
// on positions, send presses as messages, and read the strips, the banks and the recorder
// afterwards.
class cBankSwitchesTest : public cRegistryWithBuilderFixture
{
protected:
    // The order matters: the registry comes first, the storage and hardware objects exist before
    // the manager that is given them, and the configuration and permissions are set before queued
    // messages run.
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // The surface drivers most links go to are not here: those links give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        {
            // The poll lock covers only the making of the objects. Its block ends before
            // DeliverAll, which runs the messages that the making queued.
            cSyscallMessagesPollLocker pollLock;
            mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SurfaceNV.bin"), 0x10000, false,
                                                                    true);
            mHardware = std::make_unique<cSurfaceHardwareDiscoveryBase>();
            // The unit type is set before the manager is built on this hardware object, so the
            // manager never sees it without one. The check at the end of SetUp expects two banks
            // from it.
            mHardware->SetUnitType(TRELON_FULL);
            mManager = std::make_unique<cBankSwitcherManager>(nullptr, nullptr, nullptr, nullptr, nullptr, *mStorage,
                                                              mHardware.get(), "");
            mManager->SetMixerConfiguration(Configuration());
            mManager->SetPermissions(&mPermissions);
            mListener = MakeRecorder("Control Surface Switch Listener", 200);
        }
        DeliverAll();
        // Helpers and tests index banks 0 and 1 without checking, and Bank() dereferences what it
        // gets, so any other count must stop the test here.
        ASSERT_EQ(mManager->GetNumberOfBankSwitchers(), 2);
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // Every position back on its placeholder before a strip it shows goes.
            Bank(0).SetGEQPage(0);
            Bank(1).SetGEQPage(0);
            // The groups were built with a pointer to the manager, so they go before it.
            mGroups.clear();
            // The manager goes before the hardware object and the storage, since it was built on
            // both.
            mManager.reset();
            mListener.reset();
            mHardware.reset();
        }
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    cBankSwitcher& Bank(int bank) { return *mManager->GetBankSwitcher(UBYTE(bank)); }
    cBankSwitches& Switches(int bank = 0) { return *Bank(bank).GetSwitches(); }
    // The bank switcher gives every position its controller again on some changes: show the strip anew.
    void Show(cStripListenerSwitchesInterface& strip, UBYTE position = 0, int bank = 0)
    {
        Switches(bank).SetController(position, &strip);
    }
    // The message carries the recorder's own handle as sender. The recorder is also the
    // subscriber, so a state that comes back shows that the sender is told as well.
    void Send(cNetObject& target, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mListener->GetHandle(), target.GetHandle(), method, data);
    }
    // Whatever the subscription itself brought is thrown away, together with anything else waiting
    // in the recorder. What Published returns later therefore came after this call.
    void Listen(cNetObject& object, UWORD method)
    {
        Subscribe(object, kLocalConnection, mListener->GetHandle(), method, method);
        TakeParameters(*mListener);
    }
    // Taking empties the recorder for all methods, not only the one asked for. A test that needs
    // two methods or two senders from one press must call TakeParameters once and filter the
    // result.
    std::vector<QByteArray> Published(UWORD method) { return DataOf(TakeParameters(*mListener), method); }
    // Each bank holds its own link rules, so both are set alike; a test that presses on one bank
    // then cannot depend on old rules in the other.
    void SetPAFLLinks(bool toSelect, bool inputToMix, bool mixToMix)
    {
        Bank(0).SetPAFLLinks(toSelect, inputToMix, mixToMix);
        Bank(1).SetPAFLLinks(toSelect, inputToMix, mixToMix);
    }
    // The mode is set through a status round trip: the present status is filled in, byte 40 alone
    // is overwritten, and the whole is given back, so the other settings keep their values. A
    // failed ASSERT here leaves only this helper, not the calling test.
    void SetSingleChannelSelect(bool on)
    {
        cJVNetMessage status;
        mManager->FillStatus(status);
        status.SetDataBufferUBYTE(on ? 1 : 0, 40);
        ASSERT_TRUE(mManager->SetStatus(status));
        ASSERT_EQ(mManager->GetSingleChannelSelectMode(), on);
    }
    // Makes a real group strip instead of the fake, for the test that needs a true mix number and
    // a mix LED that follows the manager's selection.
    cStripGroupChannel& MakeStereoGroup()
    {
        const sStripEngine engine("", Configuration(), sInputConfigurationSettings());
        mGroups.push_back(std::make_unique<cStripGroupChannel>("Surface Strip, Test Stereo Group",
                                                               sChannelStripKey{STEREO_GROUP_CHANNEL, 0},
                                                               mManager.get(), engine, nullptr, nullptr, nullptr));
        return *mGroups.back();
    }

    // Kept past the manager: the bindings let go of their strips as the banks go.
    cFakeSwitchStrip& Strip(sChannelStripKey key)
    {
        mStrips.push_back(std::make_unique<cFakeSwitchStrip>(key));
        return *mStrips.back();
    }

    // Strips are held by pointer so that references from Strip() stay valid while the vector
    // grows. The link rule test alone adds 19 of them.
    std::vector<std::unique_ptr<cFakeSwitchStrip>> mStrips;
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cSurfaceHardwareDiscoveryBase> mHardware;
    cPermissions mPermissions;
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cRecordingObject> mListener;
    std::vector<std::unique_ptr<cStripGroupChannel>> mGroups;
};

TEST_F(cBankSwitchesTest, EachBankHasItsSwitchesNamedAfterIt)
{
    for (int bank = 0; bank < 2; ++bank)
    {
        // The name is the bank's name with " Switches" added, so the two banks' switches get
        // different names in the registry whenever the banks' names differ.
        EXPECT_EQ(std::string(Switches(bank).GetName()), std::string(Bank(bank).GetName()) + " Switches");
        EXPECT_EQ(Switches(bank).GetBank(), Bank(bank).GetBank());
        EXPECT_EQ(Switches(bank).GetFirstPosition(), Bank(bank).GetFirstStrip());
        EXPECT_EQ(Switches(bank).GetNumberOfLayers(), 6);
    }
}

TEST_F(cBankSwitchesTest, PressesReachTheShownStripWithTheirValueAndItsStateIsPublished)
{
    cFakeSwitchStrip& strip = Strip(kInput);
    // A position other than 0 shows that the offset is used: method FIRST_MUTE_PARAMETER + 3 must
    // reach the strip at position 3.
    const UBYTE p = 3;
    Show(strip, p);
    struct sCase
    {
        UWORD mFirst;
        int mValue;
        bool* mState;
        bool mExpected;
    };
    // The rows depend on their order. Each off row follows its on row, so it has a true state to
    // clear; alone it would pass against the initial false.
    const sCase cases[] = {
        {cBankSwitches::FIRST_MUTE_PARAMETER, 1, &strip.mMuted, true},
        {cBankSwitches::FIRST_MUTE_PARAMETER, 0, &strip.mMuted, false},
        {cBankSwitches::FIRST_PAFL_PARAMETER, 1, &strip.mPAFLd, true},
        {cBankSwitches::FIRST_PAFL_PARAMETER, 0, &strip.mPAFLd, false},
    };
    for (const sCase& c : cases)
    {
        const UWORD method = UWORD(c.mFirst + p);
        // Subscribing anew in each row also empties the recorder, so the single value expected
        // below belongs to this press.
        Listen(Switches(), method);
        Send(Switches(), method, Bytes({c.mValue}));
        EXPECT_EQ(*c.mState, c.mExpected) << "method 0x" << std::hex << method << " value " << c.mValue;
        EXPECT_EQ(Published(method), std::vector<QByteArray>{Bytes({c.mValue})}) << "the strip's state comes back";
    }

    // A mix switch latches: both of its values are presses, passed on as they came.
    Send(Switches(), cBankSwitches::FIRST_MIX_PARAMETER + p, Bytes({1}));
    Send(Switches(), cBankSwitches::FIRST_MIX_PARAMETER + p, Bytes({0}));
    // Both values arrive in order, unlike the mix-assign switch below, where only the value 1
    // counts.
    EXPECT_EQ(strip.mMixPresses, (std::vector<bool>{true, false}));
    Send(Switches(), cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER + p, Bytes({1}));
    Send(Switches(), cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER + p, Bytes({0}));
    EXPECT_EQ(strip.mAssigns, 1) << "a mix-assign release does nothing";
    EXPECT_EQ(mPermissions.mBlocked, 0);
}

TEST_F(cBankSwitchesTest, ANewSubscriberIsToldThePositionsState)
{
    cFakeSwitchStrip& strip = Strip(kInput);
    // The states are written straight into the strip before it is shown, so no update is published
    // for them. The subscriber can only learn them by being told the present state.
    strip.mMuted = true;
    strip.mMixLED = true;
    strip.mInDCAGroup = true;
    const UBYTE p = 5;
    Show(strip, p);
    struct sCase
    {
        UWORD mFirst;
        int mExpected;
    };
    const sCase cases[] = {
        {cBankSwitches::FIRST_MUTE_PARAMETER, 1},     {cBankSwitches::FIRST_PAFL_PARAMETER, 0},
        {cBankSwitches::FIRST_MIX_PARAMETER, 1},      {cBankSwitches::FIRST_ON_ICON_PARAMETER, 0},
        {cBankSwitches::FIRST_DCA_MUTE_PARAMETER, 0}, {cBankSwitches::FIRST_IN_DCA_GROUP_PARAMETER, 1},
    };
    for (const sCase& c : cases)
    {
        const UWORD method = UWORD(c.mFirst + p);
        // With the last argument true, the subscription is expected to bring exactly one message
        // with the present state. Mute gives 1 and PAFL gives 0, as set above.
        Subscribe(Switches(), kLocalConnection, mListener->GetHandle(), method, method, true);
        EXPECT_EQ(Published(method), std::vector<QByteArray>{Bytes({c.mExpected})}) << "method 0x" << std::hex
                                                                                    << method;
        // Position 6 has no strip of the test's on it, so it must answer 0 for the same parameter
        // that gives 1 at position 5.
        const UWORD placeholder = UWORD(c.mFirst + p + 1);
        Subscribe(Switches(), kLocalConnection, mListener->GetHandle(), placeholder, placeholder, true);
        EXPECT_EQ(Published(placeholder), std::vector<QByteArray>{Bytes({0})}) << "a placeholder shows off";
    }
}

TEST_F(cBankSwitchesTest, PermissionsStopMixAndAssignmentPressesOnly)
{
    cFakeSwitchStrip& strip = Strip(kInput);
    const UBYTE p = 2;
    Show(strip, p);
    // With nothing allowed, the mix and assignment presses must be refused, while the mute further
    // down must still get through.
    mPermissions.mAllowed.clear();
    const UWORD mix = cBankSwitches::FIRST_MIX_PARAMETER + p;
    struct sCase
    {
        int mReceived;
        int mPutBack;
    };
    // The value put back is the opposite of the one received, not the strip's LED state. mMixLED
    // is false in both rows, yet a received 0 is answered with 1, since the latching switch has
    // just moved from 1 to 0.
    for (const sCase& c : {sCase{1, 0}, sCase{0, 1}})
    {
        Listen(Switches(), mix);
        // The count is read anew in each row because mBlocked keeps growing: the first row goes
        // from 0 to 1, the second from 1 to 2.
        const int blocked = mPermissions.mBlocked;
        Send(Switches(), mix, Bytes({c.mReceived}));
        EXPECT_TRUE(strip.mMixPresses.empty()) << "received " << c.mReceived;
        EXPECT_EQ(mPermissions.mBlocked, blocked + 1) << "the user is told";
        EXPECT_EQ(Published(mix), std::vector<QByteArray>{Bytes({c.mPutBack})}) << "the switch goes back";
    }

    Send(Switches(), cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER + p, Bytes({1}));
    EXPECT_EQ(strip.mAssigns, 0);
    // Two refused mix presses and one refused assign press make 3.
    EXPECT_EQ(mPermissions.mBlocked, 3);
    Send(Switches(), cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER + p, Bytes({0}));
    EXPECT_EQ(mPermissions.mBlocked, 3) << "a release is not a blocked action";

    Send(Switches(), cBankSwitches::FIRST_MUTE_PARAMETER + p, Bytes({1}));
    EXPECT_TRUE(strip.mMuted) << "a mute needs no permission";

    // Each permission is now granted alone, to show that an assign press asks only for
    // CHANNEL_ASSIGNMENTS and a mix press only for CHANNEL_MIX.
    mPermissions.mAllowed = {nPermissions::CHANNEL_ASSIGNMENTS};
    Send(Switches(), cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER + p, Bytes({1}));
    EXPECT_EQ(strip.mAssigns, 1);
    mPermissions.mAllowed = {nPermissions::CHANNEL_MIX};
    Send(Switches(), mix, Bytes({1}));
    EXPECT_EQ(strip.mMixPresses, std::vector<bool>{true});
}

TEST_F(cBankSwitchesTest, ModifierKeysTurnAMixPressIntoAnAssignmentOrAStripReport)
{
    cFakeSwitchStrip& strip = Strip({STEREO_AUX_CHANNEL, 0});
    const UBYTE p = 7;
    Show(strip, p);
    const UWORD mix = cBankSwitches::FIRST_MIX_PARAMETER + p;
    struct sCase
    {
        UWORD mKey;
        int mAssigns;
        size_t mReports;
    };
    // Each row gives the key held, the assignments expected and the reports expected. Copy, paste
    // and reset all report on COPY_HELD_PARAMETER, and that report names the strip, not the key.
    const sCase cases[] = {
        {cBankSwitches::ASSIGN_HELD_PARAMETER, 1, 0},
        {cBankSwitches::COPY_HELD_PARAMETER, 0, 1},
        {cBankSwitches::PASTE_HELD_PARAMETER, 0, 1},
        {cBankSwitches::RESET_HELD_PARAMETER, 0, 1},
    };
    for (const sCase& c : cases)
    {
        // The strip is shared by all rows, so its records are cleared before each one.
        strip.mAssigns = 0;
        strip.mMixPresses.clear();
        // The subscription is made before the key goes down. In the copy row exactly one message
        // is expected, so the key's own press must not be echoed on this parameter.
        Listen(Switches(), cBankSwitches::COPY_HELD_PARAMETER);
        Send(Switches(), c.mKey, Bytes({1}));
        Send(Switches(), mix, Bytes({1}));
        const std::vector<QByteArray> reports = Published(cBankSwitches::COPY_HELD_PARAMETER);
        EXPECT_EQ(strip.mAssigns, c.mAssigns) << "key 0x" << std::hex << c.mKey;
        EXPECT_TRUE(strip.mMixPresses.empty()) << "key 0x" << std::hex << c.mKey;
        ASSERT_EQ(reports.size(), c.mReports) << "key 0x" << std::hex << c.mKey;
        if (c.mReports != 0)
        {
            // The report is the strip's type and number, here stereo aux 0, so the receiver learns
            // which strip was pressed.
            EXPECT_EQ(reports[0], Bytes({STEREO_AUX_CHANNEL, 0}));
        }
        Send(Switches(), c.mKey, Bytes({0}));
        // The value is 0 this time because the switch latches: the press after a 1 sends a 0, and
        // it must reach the strip as a normal mix press.
        Send(Switches(), mix, Bytes({0}));
        EXPECT_EQ(strip.mMixPresses, std::vector<bool>{false}) << "released, the press mixes again";
    }
}

TEST_F(cBankSwitchesTest, TheResetKeyReachesTheBanksFadersSoAMovedFaderJumps)
{
    cFakeSwitchStrip& strip = Strip(kInput);
    cBankFader& fader = *Bank(0).GetFader();
    // The strip is put on the fader only, not on the switches. The key is sent to the switches, so
    // the jump below proves that they pass the key's state on to the fader of their bank.
    fader.SetController(0, &strip);
    Listen(fader, cBankFader::FIRST_POSITION_PARAMETER);
    // This gives the fader a first position, so the 120 sent under the key is a movement and not
    // the first value seen.
    Send(fader, cBankFader::FIRST_POSITION_PARAMETER, Word(100));
    Send(Switches(), cBankSwitches::RESET_HELD_PARAMETER, Bytes({1}));
    Send(fader, cBankFader::FIRST_POSITION_PARAMETER, Word(120));
    // The 120 is replaced, not passed on: the surface is told 196 and the strip receives 196. The
    // earlier 100 brought no message back, or there would be two here.
    EXPECT_EQ(Published(cBankFader::FIRST_POSITION_PARAMETER), std::vector<QByteArray>{Word(196)});
    EXPECT_EQ(strip.mFaderRaw.back(), 196);
    Send(Switches(), cBankSwitches::RESET_HELD_PARAMETER, Bytes({0}));
    Send(fader, cBankFader::FIRST_POSITION_PARAMETER, Word(150));
    // With the key up, the move to 150 goes to the strip and nothing is sent back to the surface.
    EXPECT_TRUE(Published(cBankFader::FIRST_POSITION_PARAMETER).empty());
    EXPECT_EQ(strip.mFaderRaw.back(), 150);
}

TEST_F(cBankSwitchesTest, ABankResetsAGEQFaderToItsDownPosition)
{
    cFakeSwitchStrip& strip = Strip(kInput);
    cBankFader& fader = *Bank(1).GetFader();
    fader.SetController(2, &strip);
    // The fader is moved up first so that the reset to 0 is a real change. This happens before
    // Listen, which clears the recorder.
    Send(fader, cBankFader::FIRST_POSITION_PARAMETER + 2, Word(180));
    Listen(fader, cBankFader::FIRST_POSITION_PARAMETER + 2);
    // The request goes to the bank, not to the fader, and carries no data. The position is in the
    // method number: offset 2 for the fader at position 2.
    Send(Bank(1), cBankSwitcher::FIRST_RESET_GEQ_FADER_PARAMETER + 2, QByteArray());
    // The result is 0, not the 196 that the reset key gives the same kind of strip.
    EXPECT_EQ(Published(cBankFader::FIRST_POSITION_PARAMETER + 2), std::vector<QByteArray>{Word(0)});
    EXPECT_EQ(strip.mFaderRaw.back(), 0);
}

// Each row sets the links, the permissions, the page and the select mode, presses PAFL once on
// bank 0, and then checks the strip, both banks' selected channel and the mix.
TEST_F(cBankSwitchesTest, PAFLPressesFollowTheLinkRules)
{
    struct sCase
    {
        const char* mLabel;
        bool mToSelect, mInputToMix, mMixToMix;
        sChannelStripKey mStrip;
        bool mSelectAllowed, mMixAllowed;
        UBYTE mGEQPage;
        bool mSingleSelect;
        // One expected selection for each bank. The press is always on bank 0, so the second entry
        // differs from kNone only in the single-select row.
        sChannelStripKey mSelected[2];
        sChannelStripKey mMix;
    };
    const sChannelStripKey group{STEREO_GROUP_CHANNEL, 1};
    const sChannelStripKey midi{MIDI_CHANNEL, 0};
    // A refusal or a link that does not apply must leave the selections at kNone. The input link
    // moves the mix for a group but not for an aux; the mix link leaves it alone for an input, an
    // FX return and a DCA.
    const sCase cases[] = {
        {"no links", false, false, false, kInput, true, true, 0, false, {kNone, kNone}, kNone},
        {"select", true, false, false, kInput, true, true, 0, false, {kInput, kNone}, kNone},
        {"select everywhere", true, false, false, kInput, true, true, 0, true, {kInput, kInput}, kNone},
        {"select refused", true, false, false, kInput, false, true, 0, false, {kNone, kNone}, kNone},
        {"select a MIDI strip", true, false, false, midi, true, true, 0, false, {kNone, kNone}, kNone},
        {"select on GEQ", true, false, false, kInput, true, true, 1, false, {kNone, kNone}, kNone},
        {"input to mix", false, true, false, group, true, true, 0, false, {kNone, kNone}, group},
        {"input to mix refused", false, true, false, group, true, false, 0, false, {kNone, kNone}, kNone},
        {"input link, aux", false, true, false, {STEREO_AUX_CHANNEL, 0}, true, true, 0, false, {kNone, kNone}, kNone},
        {"mix link, input", false, false, true, kInput, true, true, 0, false, {kNone, kNone}, kNone},
        {"mix link, FX return", false, false, true, {FX_RETURN_CHANNEL, 2}, true, true, 0, false, {kNone, kNone}, kNone},
        {"DCA on either link", false, true, true, {DCA_CHANNEL, 1}, true, true, 0, false, {kNone, kNone}, kNone},
    };
    const sChannelStripKey mixes[] = {{MONO_AUX_CHANNEL, 0},      {STEREO_AUX_CHANNEL, 0}, {MONO_FX_SEND_CHANNEL, 0},
                                      {STEREO_FX_SEND_CHANNEL, 0}, {MAIN_CHANNEL, 0},       {MONO_MATRIX_CHANNEL, 0},
                                      {STEREO_MATRIX_CHANNEL, 0}};
    std::vector<sCase> all(std::begin(cases), std::end(cases));
    for (const sChannelStripKey& mix : mixes)
    {
        // These rows differ only in the strip, and each expects its own key as the selected mix.
        all.push_back({"mix to mix", false, false, true, mix, true, true, 0, false, {kNone, kNone}, mix});
    }
    const UBYTE p = 4;
    for (const sCase& c : all)
    {
        const std::string label = std::string(c.mLabel) + " " + KeyText(c.mStrip);
        // The selections of the last row are cleared before the new links and permissions apply,
        // so a leftover cannot pass for a result.
        Bank(0).SelectChannel(kNone, 0);
        Bank(1).SelectChannel(kNone, 0);
        mManager->SelectMixChannel(kNone, 0);
        SetPAFLLinks(c.mToSelect, c.mInputToMix, c.mMixToMix);
        SetSingleChannelSelect(c.mSingleSelect);
        // Only the pressed bank leaves page 0. In the GEQ row this alone stops the selection,
        // although link and permission are both there.
        Bank(0).SetGEQPage(c.mGEQPage);
        mPermissions.mAllowed.clear();
        if (c.mSelectAllowed)
        {
            mPermissions.mAllowed.insert(nPermissions::CHANNEL_SELECT);
        }
        if (c.mMixAllowed)
        {
            mPermissions.mAllowed.insert(nPermissions::CHANNEL_MIX);
        }
        cFakeSwitchStrip& strip = Strip(c.mStrip);
        // This comes last before the press, after the changes above that may have given the
        // position another controller.
        Show(strip, p);
        Send(Switches(), cBankSwitches::FIRST_PAFL_PARAMETER + p, Bytes({1}));
        EXPECT_TRUE(strip.mPAFLd) << label << ": the press always reaches the strip";
        for (int bank = 0; bank < 2; ++bank)
        {
            EXPECT_TRUE(Same(Bank(bank).GetSelectedChannel(), c.mSelected[bank]))
                << label << ": bank " << bank << " selects " << KeyText(Bank(bank).GetSelectedChannel());
        }
        EXPECT_TRUE(Same(mManager->GetSelectedMixChannel(), c.mMix))
            << label << ": the mix is " << KeyText(mManager->GetSelectedMixChannel());
        // Back to page 0, so the next row starts with channels on the faders again.
        Bank(0).SetGEQPage(0);
    }
}

TEST_F(cBankSwitchesTest, APAFLSelectionIsPublishedByEachBankAndReleasedOnlyWhereItStands)
{
    SetPAFLLinks(true, false, false);
    SetSingleChannelSelect(true);
    for (int bank = 0; bank < 2; ++bank)
    {
        // Both banks publish on the same method number to one recorder, so the messages are told
        // apart below by their sender.
        Listen(Bank(bank), cBankSwitcher::SELECTED_CHANNEL_PARAMETER);
    }
    cFakeSwitchStrip& strip = Strip(kInput);
    const UBYTE p = 1;
    Show(strip, p);
    Send(Switches(), cBankSwitches::FIRST_PAFL_PARAMETER + p, Bytes({1}));
    // The messages are taken once and kept, since a second take would find the recorder empty for
    // the other bank.
    const std::vector<sReceivedMessage> told = TakeParameters(*mListener);
    for (int bank = 0; bank < 2; ++bank)
    {
        EXPECT_EQ(DataOf(From(told, Bank(bank)), cBankSwitcher::SELECTED_CHANNEL_PARAMETER),
                  std::vector<QByteArray>{Bytes({INPUT_CHANNEL, 4, 0})})
            << "bank " << bank;
    }

    // The right bank moves on to another strip; the release leaves it there.
    const sChannelStripKey other{MONO_GROUP_CHANNEL, 1};
    Bank(1).SelectChannel(other, 1);
    Show(strip, p);
    Send(Switches(), cBankSwitches::FIRST_PAFL_PARAMETER + p, Bytes({0}));
    EXPECT_TRUE(Same(Bank(0).GetSelectedChannel(), kNone));
    // Bank 0 had this strip selected and is cleared; bank 1 has moved on to mono group 1 and keeps
    // it, even in single-select mode.
    EXPECT_TRUE(Same(Bank(1).GetSelectedChannel(), other));

    // A release where this bank shows something else selected changes no bank.
    Bank(0).SelectChannel(other, 1);
    // The selections are now the other way round: the pressed bank shows the group and the other
    // bank shows the released strip. What the pressed bank has selected decides, so even bank 1
    // keeps the strip.
    Bank(1).SelectChannel(kInput, 0);
    Show(strip, p);
    Send(Switches(), cBankSwitches::FIRST_PAFL_PARAMETER + p, Bytes({0}));
    EXPECT_TRUE(Same(Bank(0).GetSelectedChannel(), other));
    EXPECT_TRUE(Same(Bank(1).GetSelectedChannel(), kInput));
}

TEST_F(cBankSwitchesTest, APAFLLinkToTheMixSelectsTheStripsMixAndItsReleaseReturnsToTheDefault)
{
    SetPAFLLinks(false, true, false);
    cStripGroupChannel& group = MakeStereoGroup();
    Listen(*mManager, cBankSwitcherManager::SELECTED_MIX_PARAMETER);
    const UBYTE p = 0;
    Show(group, p);
    Send(Switches(), cBankSwitches::FIRST_PAFL_PARAMETER + p, Bytes({1}));
    // The message carries the type, the number and the group's mix number, which is why a real
    // group is needed here.
    EXPECT_EQ(DataOf(TakeParameters(*mListener), cBankSwitcherManager::SELECTED_MIX_PARAMETER),
              std::vector<QByteArray>{Bytes({STEREO_GROUP_CHANNEL, 0, group.GetMixNumber()})});
    EXPECT_EQ(mManager->GetSelectedMixNumber(), group.GetMixNumber());
    // The release below acts only on a strip whose mix LED is lit, so the test stops here if the
    // press did not light it.
    ASSERT_TRUE(group.GetMixLEDOn());

    Send(Switches(), cBankSwitches::FIRST_PAFL_PARAMETER + p, Bytes({0}));
    EXPECT_TRUE(Same(mManager->GetSelectedMixChannel(), kNone)) << "the default mix channel is back";

    // A strip whose mix LED is off keeps the mix where it is on release.
    cFakeSwitchStrip& input = Strip(kInput);
    const sChannelStripKey aux{STEREO_AUX_CHANNEL, 0};
    // The mix is put on an aux directly, without a press. The fake input's mix LED is off, so
    // releasing its PAFL must not send the mix back to the default.
    mManager->SelectMixChannel(aux, 5);
    Show(input, p);
    Send(Switches(), cBankSwitches::FIRST_PAFL_PARAMETER + p, Bytes({0}));
    EXPECT_TRUE(Same(mManager->GetSelectedMixChannel(), aux));
}

TEST_F(cBankSwitchesTest, LinksReachTheSurfacesSwitchesByName)
{
    cFakeSwitchStrip& strip = Strip(kInput);
    strip.mMuted = true;
    std::unique_ptr<cPublisher> switchManager;
    std::unique_ptr<cPublisher> assign;
    std::vector<std::unique_ptr<cRecordingObject>> controls;
    {
        cSyscallMessagesPollLocker pollLock;
        switchManager = std::make_unique<cPublisher>("Surface Switch Manager", 3);
        assign = std::make_unique<cPublisher>("Control Surface Assign Switch", 1);
        // Position 0 looks for "Channel 01", so names count from 1. The tests below refer to these
        // objects by index: 0 mute, 1 PAFL, 2 mix switch, 3 mix LED, 4 DCA mute LED.
        for (const char* name : {"Control Surface Channel 01 Mute Switch", "Control Surface Channel 01 PAFL Switch",
                                 "Control Surface Channel 01 Mix Switch", "Control Surface Channel 01 Mix Switch LED",
                                 "Control Surface Channel 01 DCA Mute LED"})
        {
            controls.push_back(MakeRecorder(name, 1));
        }
    }
    Show(strip, 0);
    // The named objects must exist before this call, because the fixture sets the retry limit to 0
    // and a link without its target is given up at once. DeliverAll then carries the links out.
    Switches().CreateAssignments();
    DeliverAll();
    struct sSent
    {
        size_t mControl;
        std::vector<QByteArray> mNow;
    };
    // Sent at once: the mute, PAFL and mix switches' and the DCA LED's state; the mix LED from both its sources.
    const sSent sent[] = {{0, {Bytes({1})}}, {1, {Bytes({0})}}, {2, {Bytes({0})}}, {3, {Bytes({0})}}, {4, {Bytes({0})}}};
    for (const sSent& s : sent)
    {
        // Only the mute is 1, since the strip was muted before the links were made; the other
        // objects start from the fake's false states.
        EXPECT_EQ(DataOf(TakeParameters(*controls[s.mControl]), 0x1000), s.mNow) << controls[s.mControl]->GetName();
    }

    Switches().UpdateMixLED(0, true);
    EXPECT_EQ(DataOf(TakeParameters(*controls[3]), 0x1000), std::vector<QByteArray>{Bytes({1})});
    // The strip itself is still muted here. The 0 that arrives is therefore the value handed to
    // the call, not one read back from the strip.
    Switches().UpdateMainMute(0, false);
    EXPECT_EQ(DataOf(TakeParameters(*controls[0]), 0x1000), std::vector<QByteArray>{Bytes({0})});

    assign->InformParameterUBYTE(0x1000, 1);
    DeliverAll();
    EXPECT_TRUE(Switches().IsAssignHeld());
    // The three parameters 0x1000 to 0x1002 of the switch manager are pressed together and must
    // turn on copy, paste and reset. Assign comes from an object of its own.
    for (UBYTE key = 0; key < 3; ++key)
    {
        switchManager->InformParameterUBYTE(UWORD(0x1000 + key), 1);
    }
    DeliverAll();
    EXPECT_TRUE(Switches().IsCopyHeld());
    EXPECT_TRUE(Switches().IsPasteHeld());
    EXPECT_TRUE(Switches().IsResetHeld());
    {
        // The linked objects go under the poll lock, and before TearDown takes the banks apart.
        cSyscallMessagesPollLocker pollLock;
        controls.clear();
        assign.reset();
        switchManager.reset();
    }
}

TEST_F(cBankSwitchesTest, BadPressesAreTracedAndChangeNothing)
{
    // The strip and the dummy are declared before the switches, so they are destroyed after the
    // switches that point to them.
    cFakeSwitchStrip strip(kInput);
    cDummySwitchesController dummy;
    // This bank has only positions 0 and 1, so position 2 is the first one out of range.
    cBankSwitches switches("Test Short Bank Switches", mManager.get(), LEFT_BANK, &Bank(0), &dummy, nullptr, 2, 0, 6);
    switches.SetController(0, &strip);
    switches.SetController(1, &strip);
    SetPAFLLinks(true, true, true);
    // These switches are not one of the manager's two sets, so they need the links separately.
    // With all links on, a bad PAFL press that got through would show as a selection.
    switches.SetPAFLLinks(true, true, true);
    std::vector<UWORD> watched;
    // Every parameter of these switches is watched, so anything a bad press publishes is caught,
    // whichever parameter it appears on.
    for (UWORD method = 0x1000; method < 0x1000 + cBankSwitches::kNumberOfParameters; ++method)
    {
        Subscribe(switches, kLocalConnection, mListener->GetHandle(), method, method);
        watched.push_back(method);
    }
    Listen(*mManager, cBankSwitcherManager::SELECTED_MIX_PARAMETER);
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        bool mTraced;
    };
    std::vector<sCase> cases;
    for (UWORD first : {cBankSwitches::FIRST_MUTE_PARAMETER, cBankSwitches::FIRST_PAFL_PARAMETER,
                        cBankSwitches::FIRST_MIX_PARAMETER, cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER})
    {
        // Each kind of switch gets a press without data, one at position 2, just past the end, and
        // one well beyond it at 11.
        cases.push_back({first, QByteArray(), true});
        cases.push_back({UWORD(first + 2), Bytes({1}), true});
        cases.push_back({UWORD(first + 11), Bytes({1}), true});
    }
    for (UWORD key = cBankSwitches::ASSIGN_HELD_PARAMETER; key <= cBankSwitches::RESET_HELD_PARAMETER; ++key)
    {
        cases.push_back({key, QByteArray(), true});
    }
    for (UWORD ignored = cBankSwitches::FIRST_IGNORED_PARAMETER; ignored <= cBankSwitches::LAST_IGNORED_PARAMETER;
         ++ignored)
    {
        // These carry proper data and are expected to pass without a trace, unlike the bad ones
        // above.
        cases.push_back({ignored, Bytes({1}), false});
    }
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(switches, c.mMethod, c.mData); });
        // The trace is recognised by the object's name, so an error from some other object does
        // not count for this case.
        EXPECT_EQ(Contains(errors, "Test Short Bank Switches"), c.mTraced)
            << "method 0x" << std::hex << c.mMethod << ": " << errors;
        // The recorder is emptied after every case, so a stray message is blamed on the method
        // that caused it.
        EXPECT_TRUE(TakeParameters(*mListener).empty()) << "method 0x" << std::hex << c.mMethod;
    }
    EXPECT_FALSE(strip.mMuted);
    EXPECT_FALSE(strip.mPAFLd);
    EXPECT_TRUE(strip.mMixPresses.empty());
    EXPECT_EQ(strip.mAssigns, 0);
    // An empty key message must not be read as a press: a key held by mistake would change what
    // later mix presses do.
    EXPECT_FALSE(switches.IsAssignHeld() || switches.IsCopyHeld() || switches.IsPasteHeld() || switches.IsResetHeld());
    EXPECT_TRUE(Same(Bank(0).GetSelectedChannel(), kNone));
    EXPECT_EQ(mPermissions.mBlocked, 0);
    EXPECT_EQ(switches.GetBinding(2), nullptr);
}
} // namespace
