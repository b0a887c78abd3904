// The FX return strip on a real registry and system builder, with recording
// objects standing for the FX return mixer and its neighbours: its links by
// the mixer configuration's numbering, what arrives from the mixer, the
// switches and their permissions, follow-pan refusals, the rows it has no
// function for and the checks on what arrives.
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripFXReturn.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using tStrip = cStripFXReturnChannel;

// Permissions a test can steer: mRefused refuses single ones, mRefuseAll refuses them all, and
// mBlocked counts how often a refusal was reported. With nothing set, everything is allowed.
class cPermissions : public cStripPermissionsInterface
{
public:
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return !mRefuseAll && mRefused.count(permission) == 0;
    }
    void NotifyPermissionBlocked() override { ++mBlocked; }
    std::set<nPermissions::eUserPermissions> mRefused;
    bool mRefuseAll = false;
    int mBlocked = 0;
};

// Two mono groups and a stereo one, a mono and a stereo aux, mains LR, one PAFL, a mono and a
// stereo matrix.
sMixerConfigurationSettings Configuration()
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 2;
    c.mNumberOfStereoGroups = 1;
    c.mNumberOfMonoAuxes = 1;
    c.mNumberOfStereoAuxes = 1;
    c.mNumberOfMonoMatrices = 1;
    c.mNumberOfStereoMatrices = 1;
    c.mNumberOfPAFLs = 1;
    c.mMainMixMode = nMixerConfig::LR;
    // Comes after all the counts and the main mix mode are set, so that the cache is brought up to
    // date with the finished configuration.
    c.UpdateCache();
    return c;
}

// The mix number of the first mix of a type, worked out from the configuration instead of written
// down. A stereo mix takes two numbers, and this is the left one.
UBYTE Bus(eChannelStripType type)
{
    return Configuration().GetNumberOfMixChannel(sChannelStripKey{type, 0});
}

class cFXReturnStripTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        // The recorders and the configured manager exist before any strip is made, so that a
        // strip's links find their targets and use the right mix numbers.
        mMixer = std::make_unique<cRecordingObject>("FX Return Mixer", 0x5000);
        mRepeater = std::make_unique<cRecordingObject>("Metering Repeater", 0xA00);
        mColours = std::make_unique<cRecordingObject>("FX Return Channel Name Colour Manager", 0x20);
        mSafes = std::make_unique<cRecordingObject>("Scene safe manager", 0x100);
        mManager = std::make_unique<cBankSwitcherManager>();
        mManager->SetMixerConfiguration(Configuration());
        mManager->SetPermissions(&mPermissions);
        mDisplay = std::make_unique<cDisplayADriver>("Test Display");
        mDisplays[0] = mDisplay.get();
        mRotaries = std::make_unique<cBankRotaries>("Test Bank Rotaries", mDisplays, 1, 0, 6, nullptr, &mDummyRotary);
        mRecorder = MakeRecorder("Test Strip Listener", 2000);
    }
    // Users go before what they use: the rotaries are bound to strips, and the strips were given a
    // pointer to the manager.
    void TearDown() override
    {
        mRotaries.reset();
        mStrips.clear();
        mManager.reset();
        mRecorder.reset();
        mMixer.reset();
        mRepeater.reset();
        mColours.reset();
        mSafes.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The number of strips so far makes each name different. The strips sit behind unique_ptr, so
    // a returned reference stays valid when the vector grows, until TearDown clears it.
    tStrip& Make(UBYTE n)
    {
        const std::string name = "Surface Strip, Test " + std::to_string(mStrips.size());
        mStrips.push_back(std::make_unique<tStrip>(name.c_str(), sChannelStripKey{FX_RETURN_CHANNEL, n},
                                                   mManager.get(),
                                                   sStripEngine("", Configuration(), sInputConfigurationSettings())));
        Drain();
        return *mStrips.back();
    }
    // Delivers until the system builder has neither work in hand nor anything queued. The bound of
    // 1000 passes keeps a link that cannot complete from hanging the test, and the last delivery
    // passes on what the final pass left.
    void Drain()
    {
        for (int i = 0; i < 1000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }
    // The strip tells messages apart by its own method number, so the recorder can send in the
    // mixer's place.
    void FromEngine(const tStrip& strip, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mRecorder->GetHandle(), strip.GetHandle(), method, data);
    }
    // Empties the recorder after linking, so that a test reads just what comes later.
    void Listen(const tStrip& strip, UWORD method)
    {
        Subscribe(strip, kLocalConnection, mRecorder->GetHandle(), method, method);
        TakeParameters(*mRecorder);
    }
    // Sets what the row does, binds rotary 0 to the strip and makes the row the active one. The
    // target names the mix for a send row; other modes can leave it out.
    void ShowRow(tStrip& strip, UBYTE row, nRotaryMode::eRotaryMode mode, sChannelStripKey target = {})
    {
        mManager->SetRotaryRow(row, mode, target);
        mRotaries->SetController(0, &strip);
        mRotaries->ActiveRotaryChange(row);
    }

    cPermissions mPermissions;
    std::unique_ptr<cRecordingObject> mMixer;
    std::unique_ptr<cRecordingObject> mRepeater;
    std::unique_ptr<cRecordingObject> mColours;
    std::unique_ptr<cRecordingObject> mSafes;
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cDisplayADriver> mDisplay;
    cDisplayADriver* mDisplays[1] = {};
    cDummyRotaryController mDummyRotary;
    std::unique_ptr<cBankRotaries> mRotaries;
    std::unique_ptr<cRecordingObject> mRecorder;
    std::vector<std::unique_ptr<tStrip>> mStrips;
};

TEST_F(cFXReturnStripTest, ItsLinksFollowTheConfigurationsMixNumbers)
{
    const UBYTE n = 3;
    tStrip& strip = Make(n);
    strip.CreatePAFLAssignments(0, 1);
    Drain();
    // A return is stereo and takes two mixer channels, so return 3 has its left side on channel 2
    // * 3 = 6 and its right side on 7.
    const UWORD f = 2 * n;
    EXPECT_EQ(strip.GetChannel(), f);
    EXPECT_TRUE(strip.IsStereo());
    const UBYTE monoAux = Bus(MONO_AUX_CHANNEL);
    const UBYTE stereoAux = Bus(STEREO_AUX_CHANNEL);
    const UBYTE monoMatrix = Bus(MONO_MATRIX_CHANNEL);
    const UBYTE stereoMatrix = Bus(STEREO_MATRIX_CHANNEL);
    struct sLink
    {
        const char* mLabel;
        const cRecordingObject* mObject;
        UWORD mMethod;
        int mSubscribers;
    };
    // The send blocks hold 56 entries per channel, so channel 6 starts at 56 * 6 = 336, and the
    // mix number is added to that.
    const UWORD b = UWORD(56 * f);
    // Rows with 0 subscribers are as much a part of the check: no links to the right channel or
    // right bus, and no pan for mono sends. DCAs use a stride of 24 per channel and PAFLs one of
    // 2, while colour and peak count by return (3) and not by channel (6).
    const sLink links[] = {
        {"fader", mMixer.get(), UWORD(0x1700 + f), 1},
        {"muted by DCA", mMixer.get(), UWORD(0x3EC0 + f), 1},
        {"the right channel's fader", mMixer.get(), UWORD(0x1700 + f + 1), 0},
        {"mono group 1", mMixer.get(), UWORD(0x18C0 + b + 1), 1},
        {"stereo group", mMixer.get(), UWORD(0x18C0 + b + Bus(STEREO_GROUP_CHANNEL)), 1},
        {"the stereo group's right bus", mMixer.get(), UWORD(0x18C0 + b + Bus(STEREO_GROUP_CHANNEL) + 1), 0},
        {"mono aux level", mMixer.get(), UWORD(0x2DC0 + b + monoAux), 1},
        {"mono aux on", mMixer.get(), UWORD(0x1FC0 + b + monoAux), 1},
        {"mono aux pre", mMixer.get(), UWORD(0x26C0 + b + monoAux), 1},
        {"no mono aux pan", mMixer.get(), UWORD(0x34C0 + b + monoAux), 0},
        {"stereo aux pan", mMixer.get(), UWORD(0x34C0 + b + stereoAux), 1},
        {"mono matrix level", mMixer.get(), UWORD(0x4DC8 + b + monoMatrix), 1},
        {"no mono matrix pan", mMixer.get(), UWORD(0x54C8 + b + monoMatrix), 0},
        {"stereo matrix on", mMixer.get(), UWORD(0x3FC8 + b + stereoMatrix), 1},
        {"stereo matrix pan", mMixer.get(), UWORD(0x54C8 + b + stereoMatrix), 1},
        {"DCA 16", mMixer.get(), UWORD(0x3BC0 + 24 * f + 15), 1},
        {"IEM", mMixer.get(), UWORD(0x3F00 + f), 1},
        {"PAFL 2", mMixer.get(), UWORD(0x1840 + 2 * f + 1), 1},
        {"scene safe", mSafes.get(), UWORD(0x10B0 + f), 1},
        {"colour", mColours.get(), UWORD(0x1010 + n), 1},
        {"peak", mRepeater.get(), UWORD(0x19B2 + n), 1},
        {"never a right peak", mRepeater.get(), UWORD(0x19B2 + n + 1), 0},
    };
    for (const sLink& link : links)
    {
        EXPECT_EQ(link.mObject->GetNumberOfInformListItems(link.mMethod), link.mSubscribers) << link.mLabel;
    }
    // The matrices come after the mains and the PAFL buses.
    EXPECT_EQ(monoMatrix, 2 + 1 + 2 + 2 * (1 + 1 + 1));
}

TEST_F(cFXReturnStripTest, WhatArrivesIsStoredAndShownForTheSelectedMix)
{
    tStrip& strip = Make(0);
    const UBYTE matrix = Bus(STEREO_MATRIX_CHANNEL);
    const UBYTE aux = Bus(STEREO_AUX_CHANNEL);
    // The icons, the pan value and the send fader show the selected mix, so the matrix is selected
    // before its values arrive.
    mManager->SelectMixChannel({STEREO_MATRIX_CHANNEL, 0}, matrix);
    struct sCase
    {
        tStrip::eSendBlock mBlock;
        UBYTE mMix;
        QByteArray mData;
    };
    const sCase cases[] = {
        {tStrip::MATRIX_ON, matrix, Bytes({1})},       {tStrip::MATRIX_PRE, matrix, Bytes({1})},
        {tStrip::MATRIX_LEVEL, matrix, Word(0x7600)}, {tStrip::MATRIX_PAN, matrix, Word(30)},
        {tStrip::AUX_ON, aux, Bytes({1})},             {tStrip::AUX_LEVEL, aux, Word(0x7000)},
        {tStrip::GROUP_ASSIGN, 1, Bytes({1})},
    };
    for (const sCase& c : cases)
    {
        // SendMethod gives the strip's own method for a block and a mix, so one loop can feed all
        // the blocks.
        FromEngine(strip, strip.SendMethod(c.mBlock, c.mMix), c.mData);
    }
    EXPECT_EQ(strip.SendMethod(tStrip::MATRIX_ON, 0), 4417) << "the matrix block starts at 4417";
    EXPECT_TRUE(strip.GetMatrixAssign(matrix));
    EXPECT_TRUE(strip.GetMatrixPre(matrix));
    EXPECT_EQ(strip.GetMatrixGain(matrix), 0x7600);
    EXPECT_EQ(strip.GetMatrixPan(matrix), 30);
    EXPECT_TRUE(strip.GetAuxAssign(aux));
    EXPECT_EQ(strip.GetAuxGain(aux), 0x7000);
    // Group 1 and the aux are not selected, yet their values are kept: the selection decides what
    // is shown, not what is stored.
    EXPECT_TRUE(strip.GetGroupAssign(1));
    EXPECT_TRUE(strip.GetOnIcon());
    EXPECT_TRUE(strip.GetPreIcon());
    EXPECT_EQ(strip.GetPanValue(), 30);
    ASSERT_TRUE(strip.GetFaderState(SENDS_ON_FADER));
    EXPECT_EQ(strip.GetFaderState(SENDS_ON_FADER)->mValue, 0x7600);
    // No new message is needed: changing the selection moves the send fader from the matrix's
    // 0x7600 to the aux's stored 0x7000. The pre icon goes out because no pre value has arrived
    // for the aux.
    mManager->SelectMixChannel({STEREO_AUX_CHANNEL, 0}, aux);
    EXPECT_EQ(strip.GetFaderState(SENDS_ON_FADER)->mValue, 0x7000);
    EXPECT_FALSE(strip.GetPreIcon());
    // A mono group selected: no send fader, no pan; a stereo group: the main pan.
    mManager->SelectMixChannel({MONO_GROUP_CHANNEL, 1}, 1);
    EXPECT_FALSE(strip.GetFaderState(SENDS_ON_FADER));
    ShowRow(strip, 0, nRotaryMode::PAN_BALANCE);
    EXPECT_FALSE(strip.GetRotaryState(0));
    mManager->SelectMixChannel({STEREO_GROUP_CHANNEL, 0}, Bus(STEREO_GROUP_CHANNEL));
    // The row is still PAN_BALANCE from before. With a stereo group selected it shows the strip's
    // main pan, so the 50 arrives as IMAGE_CONTROL_1 and not through a send block.
    FromEngine(strip, cChannelStripControl::IMAGE_CONTROL_1, Word(50));
    ASSERT_TRUE(strip.GetRotaryState(0));
    EXPECT_EQ(strip.GetRotaryState(0)->mValue, 50);
    EXPECT_EQ(strip.GetRotaryState(0)->mDisplayType, nChannelLCD::ROTARY_TYPE_BALANCE);
}

TEST_F(cFXReturnStripTest, TheMixAssignKeyTogglesTheSelectedMixsAssignWithItsPermission)
{
    // The strip is new, so all its assigns start off. The table pairs each kind of selected mix
    // with the permission its assign needs and the getter that reads that assign back.
    tStrip& strip = Make(0);
    struct sCase
    {
        sChannelStripKey mSelected;
        UBYTE mMix;
        nPermissions::eUserPermissions mNeeds;
        bool (tStrip::*mGet)(UBYTE) const;
    };
    const sCase cases[] = {
        {{MONO_GROUP_CHANNEL, 0}, 0, nPermissions::CHANNEL_ASSIGNMENTS, &tStrip::GetGroupAssign},
        {{MONO_AUX_CHANNEL, 0}, Bus(MONO_AUX_CHANNEL), nPermissions::CHANNEL_ASSIGNMENTS, &tStrip::GetAuxAssign},
        {{MONO_MATRIX_CHANNEL, 0}, Bus(MONO_MATRIX_CHANNEL), nPermissions::CHANNEL_ASSIGNMENTS,
         &tStrip::GetMatrixAssign},
        {{DCA_CHANNEL, 4}, 4, nPermissions::DCA_ASSIGNMENTS, &tStrip::GetDCAAssign},
    };
    for (const sCase& c : cases)
    {
        mManager->SelectMixChannel(c.mSelected, c.mMix);
        // Refuses just the one permission the case names. A press that asked for a different one
        // would go through and turn the assign on.
        mPermissions.mRefused = {c.mNeeds};
        mPermissions.mBlocked = 0;
        strip.SurfaceMixAssign(nullptr);
        EXPECT_FALSE((strip.*c.mGet)(c.mMix)) << c.mSelected.mChannelStripType;
        EXPECT_EQ(mPermissions.mBlocked, 1);
        mPermissions.mRefused.clear();
        // The same press with nothing refused turns the assign on, so the first one was stopped by
        // the permission alone.
        strip.SurfaceMixAssign(nullptr);
        EXPECT_TRUE((strip.*c.mGet)(c.mMix)) << c.mSelected.mChannelStripType;
        EXPECT_TRUE(strip.GetOnIcon());
    }
    // The main assign for the input and FX return selections; the on key of its own does nothing.
    mManager->SelectMixChannel({FX_RETURN_CHANNEL, 2}, 4);
    strip.SurfaceMixAssign(nullptr);
    EXPECT_TRUE(strip.GetMainAssign());
    strip.ToggleOn();
    EXPECT_TRUE(strip.GetMainAssign());
}

TEST_F(cFXReturnStripTest, RowsAReturnHasNoFunctionForShowNothingAndDoNothing)
{
    tStrip& strip = Make(0);
    // With everything refused, a strip that asked for a permission would show up in mBlocked. The
    // count staying at 0 means that these rows do nothing before any permission is asked for.
    mPermissions.mRefuseAll = true;
    const nRotaryMode::eRotaryMode modes[] = {nRotaryMode::GAIN_TRIM, nRotaryMode::HPF, nRotaryMode::DIRECT_OUT,
                                              nRotaryMode::COMPRESSOR_THRESHOLD, nRotaryMode::AMM_PRIORITY,
                                              nRotaryMode::PEQ_CONTROLS};
    Listen(strip, cChannelStripControl::PREAMP_GAIN);
    for (nRotaryMode::eRotaryMode mode : modes)
    {
        ShowRow(strip, 0, mode);
        EXPECT_FALSE(strip.GetRotaryState(0)) << int(mode);
        strip.SurfaceRotaryValue(0, 0x7000, nullptr);
    }
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());
    EXPECT_EQ(mPermissions.mBlocked, 0);
    // Its send rotaries need no permission.
    const UBYTE aux = Bus(MONO_AUX_CHANNEL);
    // The row names its own target, so it reaches the mono aux without that mix being selected.
    // The level changes although all permissions are still refused.
    ShowRow(strip, 0, nRotaryMode::SEND_LEVEL, {MONO_AUX_CHANNEL, 0});
    ASSERT_TRUE(strip.GetRotaryState(0));
    EXPECT_EQ(strip.GetRotaryState(0)->mDisplayType, nChannelLCD::ROTARY_TYPE_SEND);
    strip.SurfaceRotaryValue(0, 0x7300, nullptr);
    EXPECT_EQ(strip.GetAuxGain(aux), 0x7300);
    EXPECT_EQ(mDisplay->GetShown().mRotaryValue, 0x7300);
    EXPECT_EQ(mPermissions.mBlocked, 0);
}

TEST_F(cFXReturnStripTest, AnAuxPanUnderFollowPanIsRefusedAndTheRotarySnapsBack)
{
    auto notices = MakeRecorder("Test Pan Notices", 0x23);
    Subscribe(*mManager, kLocalConnection, notices->GetHandle(), cBankSwitcherManager::PAN_INHIBITED_PARAMETER,
              cBankSwitcherManager::PAN_INHIBITED_PARAMETER);
    tStrip& strip = Make(0);
    const UBYTE aux = Bus(STEREO_AUX_CHANNEL);
    mManager->SelectMixChannel({STEREO_AUX_CHANNEL, 0}, aux);
    // Starts the pan at 20, so that a refused turn has a value other than 0 to return to.
    // Listening starts afterwards and does not hear this message.
    FromEngine(strip, strip.SendMethod(tStrip::AUX_PAN, aux), Word(20));
    ShowRow(strip, 0, nRotaryMode::PAN_BALANCE);
    Listen(strip, strip.SendMethod(tStrip::AUX_PAN, aux));
    // With follow-pan on, a turn from 20 to 29 is refused: the pan stays 20, the display and the
    // listener are given 20 again, and one notice goes out. With it off, the same turn stores and
    // sends 29 without a notice.
    for (bool followPan : {true, false})
    {
        Deliver(kLocalConnection, mRecorder->GetHandle(), mManager->GetFollowPanSettings().GetHandle(), 0x1000,
                Bytes({STEREO_AUX_CHANNEL, 0, followPan, 0}));
        ASSERT_EQ(mManager->IsMixNumberFollowPanOn(aux), followPan);
        // Drops notices from earlier steps, so that the count at the end of the pass belongs to
        // this turn.
        TakeParameters(*notices);
        const UWORD kept = strip.GetAuxPan(aux);
        // Passes the rotary's own binding as the source, so the check on the display covers the
        // control that was turned and not just other ones.
        strip.SurfaceRotaryValue(0, UWORD(kept + 9), mRotaries->GetBinding(0));
        const UWORD now = followPan ? kept : UWORD(kept + 9);
        EXPECT_EQ(strip.GetAuxPan(aux), now) << followPan;
        EXPECT_EQ(mDisplay->GetShown().mRotaryValue, now) << followPan << ": the turned rotary shows what holds";
        EXPECT_EQ(DataOf(TakeParameters(*mRecorder), strip.SendMethod(tStrip::AUX_PAN, aux)),
                  std::vector<QByteArray>{Word(now)});
        EXPECT_EQ(TakeParameters(*notices).size(), followPan ? 1u : 0u);
    }
}

TEST_F(cFXReturnStripTest, ShortMessagesAreTracedAndChangeNothing)
{
    tStrip& strip = Make(0);
    const UBYTE matrix = Bus(STEREO_MATRIX_CHANNEL);
    for (tStrip::eSendBlock block :
         {tStrip::GROUP_ASSIGN, tStrip::AUX_ON, tStrip::AUX_PRE, tStrip::AUX_LEVEL, tStrip::AUX_PAN, tStrip::MATRIX_ON,
          tStrip::MATRIX_PRE, tStrip::MATRIX_LEVEL, tStrip::MATRIX_PAN})
    {
        // Levels and pans are words and need 2 bytes, while assigns, ons and pres need 1. Each
        // block is sent one byte less than it needs: a single byte for a word, nothing for a flag.
        const bool word = block == tStrip::AUX_LEVEL || block == tStrip::AUX_PAN || block == tStrip::MATRIX_LEVEL ||
                          block == tStrip::MATRIX_PAN;
        const QByteArray shortData = word ? Bytes({1}) : QByteArray();
        const UWORD method = strip.SendMethod(block, matrix);
        const std::string errors = CaptureErrors([&] { FromEngine(strip, method, shortData); });
        EXPECT_TRUE(Contains(errors, word ? "needs 2 bytes, 1 came" : "needs 1 bytes, 0 came")) << block << errors;
    }
    // One mix number served all the blocks, so reading that number back shows that nothing was
    // stored, not even the single byte that came for a word.
    EXPECT_FALSE(strip.GetGroupAssign(matrix));
    EXPECT_FALSE(strip.GetMatrixAssign(matrix));
    EXPECT_EQ(strip.GetMatrixGain(matrix), 0);
    EXPECT_EQ(strip.GetMatrixPan(matrix), 0);
    EXPECT_EQ(strip.GetAuxGain(matrix), 0);
}
} // namespace
