// The automatic mic mixer's settings, status, stored block, links and processor words, through the
// real registry and system builder on the test's thread.
#include "tests/StageBox/Core/AutoMicMixerFixture.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/SystemBuilder.h"

#include <QFile>

namespace
{
// Sends parameter messages to a real mixer and checks what comes out on four sides: the values
// told to a second control, the packed status, the members shared with the gain code, and the last
// words written to the processor. WatchAMM has to come before the message under test, because
// Heard returns what arrived since it was last called and then empties the record. Restarting
// keeps the storage file, while a fresh mixer begins with a new one. Values set directly in the
// configurations must be in place before the step that reads them.
class cAutoMicMixerTest : public cAutoMicMixerFixture
{
protected:
    void MakeLinks()
    {
        // The builder makes its links step by step through messages, so delivery repeats until it
        // is idle. The cap turns a link that never completes into a failed check instead of a
        // hang, and the last delivery takes what the final step queued.
        for (int i = 0; i < 100000 && gSystemBuilder->IsBusy(); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }
};

// ---------------------------------------------------------------- construction and storage

TEST_F(cAutoMicMixerTest, AFreshImageTakesTheDefaultsAndWritesTheProcessor)
{
    const cAMM& amm = MakeAMM();
    const sAMMCrossThreadMembers& shared = amm.GetShared();
    EXPECT_STREQ(amm.GetName(), "AutoMicMixer");
    EXPECT_EQ(amm.GetNumberOfParameters(), 886);
    EXPECT_EQ(*shared.mNumberOfAMMs, 2);
    EXPECT_EQ(shared.mChannelsPerAMM, 32);
    for (int slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
    {
        EXPECT_EQ(shared.mAMMChannels[slot], 0xFFFF) << slot;
    }
    EXPECT_EQ(*shared.mMode, 1);
    EXPECT_EQ(*shared.mFollowFaderMode, 1);
    for (int a = 0; a < 4; ++a)
    {
        EXPECT_EQ(shared.mBMO[a], 1) << a;
        EXPECT_EQ(shared.mBypass[a], 0) << a;
    }
    // The threshold is held twice: as an index, which is the setting, and as the level that
    // detection compares with. Index 5 stands for -10240, or -40 dB.
    EXPECT_EQ(*shared.mChairThreshold, 5);
    EXPECT_EQ(shared.mChairThresholdLevel, -10240);
    EXPECT_EQ(amm.GetHPFFrequency(), 10699);
    EXPECT_EQ(amm.GetLPFFrequency(), 56622);
    EXPECT_FALSE(amm.IsTrackingChanges());
    EXPECT_FALSE(amm.HasChanged());
    EXPECT_FALSE(amm.GetRecallFilter());
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        // No input has a slot yet, so the output gain is the unity word and the input gain is the
        // coefficient for 0 dB.
        EXPECT_EQ(OutputGainWord(input), 0x10000000u) << int(input);
        EXPECT_EQ(InputGainWord(input), Coefficient(0)) << int(input);
    }
    // The two side-chain filters at 20 Hz and 20 kHz, in the processor's word order.
    const nReference::sWords high = nReference::Words(nReference::HPF(0.707106781187, nReference::Hz(10699)));
    const nReference::sWords low = nReference::Words(nReference::LPF(0.707106781187, nReference::Hz(56622)));
    // The processor takes the five filter words in another order than the reference gives them:
    // its first word is w[2], then w[1], w[0], w[4] and w[3]. The high pass fills offsets 25 to 29
    // and the low pass 30 to 34.
    const int order[5] = {2, 1, 0, 4, 3};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(mDSP.GetLastValueOr(Processor(), UWORD(0xE000 + 25 + i), 0), ULONG(high.w[order[i]])) << i;
        EXPECT_EQ(mDSP.GetLastValueOr(Processor(), UWORD(0xE000 + 30 + i), 0), ULONG(low.w[order[i]])) << i;
    }
    sUSBDriverEntry entry;
    for (UBYTE i = 0; i < mManager.GetDriverCount(); ++i)
    {
        // The mixer has more than one base class, so it is cast to the driver base before its
        // address is compared with the registered one.
        if (mManager.GetDriverEntry(i).mDriver == static_cast<const cUSBDriverBase*>(&amm))
        {
            entry = mManager.GetDriverEntry(i);
        }
    }
    EXPECT_EQ(entry.mIdentifier, USB_DRIVER_AUTO_MIC_MIXER);
    EXPECT_EQ(entry.mPriority, 16);
    EXPECT_EQ(entry.mKickPeriod, 1);
}

TEST_F(cAutoMicMixerTest, ItsSettingsAndGuardsAreKeptAcrossARestart)
{
    MakeAMM();
    // With 32 slots to an AMM, slot 33 belongs to the second one. After the restart the lookups by
    // input and the count of active inputs must agree with the stored table.
    AssignTable({{0, 3}, {33, 7}});
    SendAMM(cAMM::GATE_DEPTH, GainWord(-5120));
    SendAMM(cAMM::SC_LPF_FREQUENCY, Word(40000));
    SendAMM(cAMM::PAFL_SOURCE, Bytes({4}));
    SendAMM(cAMM::CHAIR + 3, Bool(true));
    const QByteArray before = Status();

    const cAMM& amm = RestartAMM();
    EXPECT_EQ(Status(), before);
    // The PAFL source has no place in the status, so the comparison above cannot cover it.
    EXPECT_EQ(amm.GetPAFLSource(), 4);
    EXPECT_EQ(amm.GetShared().mAMMChannelSlot[7], 33);
    EXPECT_EQ(amm.GetShared().mAMMNumber[7], AMM_2);
    EXPECT_EQ(amm.GetShared().mNumberOfActiveInputs[1], 1);
    // The block's first guard lies at its start, in the machine's own byte order.
    mStorage.reset();
    QFile file(StoragePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), Bytes({0x62, 0x4A}));
}

TEST_F(cAutoMicMixerTest, AStoredBlockWithABrokenGuardGivesTheDefaults)
{
    MakeAMM();
    AssignTable({{0, 3}});
    {
        // The mixer goes before its storage is closed, because its settings live in the mapped
        // file. The mAMM pointer must not be used again until MakeAMM has set it.
        cSyscallMessagesPollLocker pollLock;
        mObjects.clear();
    }
    mStorage.reset();
    // Two zero bytes overwrite the guard at the start of the block, while the stored table with
    // input 3 in slot 0 stays as it was. The empty slot below therefore shows that the defaults
    // replaced it.
    PlantBytes(0, Bytes({0, 0}));
    OpenAlignedStorage();
    const cAMM& amm = MakeAMM();
    EXPECT_EQ(amm.GetShared().mAMMChannels[0], 0xFFFF);
    EXPECT_EQ(amm.GetShared().mAMMChannelSlot[3], nAMM::kNoSlot);
}

// ---------------------------------------------------------------- single values

TEST_F(cAutoMicMixerTest, EachSingleValueIsStoredAsItsMessageSaysAndInformed)
{
    // mValue is what is sent and also what is informed, while mInStatus is what the status holds
    // afterwards at mStatusOffset; rounding can make the two differ. A hold time of 401 is
    // informed as 401 but kept halved as 200, so the status says 400. In the same way 301 comes
    // back as the default 300 and counts as no change.
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mValue;
        int mStatusOffset;
        QByteArray mInStatus;
        bool mChanges;
    };
    // Values equal to the defaults are informed all the same, but change nothing.
    const sCase kCases[] = {
        {"gate depth", cAMM::GATE_DEPTH, GainWord(-7680), 239, GainWord(-7680), true},
        {"hold time x 2", cAMM::HOLD_TIME, Word(401), 241, Word(400), true},
        {"hold time as it was", cAMM::HOLD_TIME, Word(301), 241, Word(300), false},
        {"attenuation", cAMM::ATTEN_PER_OPEN_MIC, Bytes({2}), 243, Bytes({2}), true},
        {"priority snapped", cAMM::PRIORITY_LEVEL + 4, Word(0x8020), 244 + 8, Word(0x8000), false},
        {"priority kept", cAMM::PRIORITY_LEVEL + 4, Word(0x8040), 244 + 8, Word(0x8040), true},
        {"mode", cAMM::MODE, Bool(false), 234, Bool(false), true},
        {"HPF", cAMM::SC_HPF_FREQUENCY, Word(20000), 235, Word(20000), true},
        {"chair override", cAMM::CHAIR_OVERRIDE_GAIN, GainWord(-1280), 532, GainWord(-1280), true},
        {"chair threshold 5", cAMM::CHAIR_THRESHOLD, Word(0x8050), 538, Word(0x8050), false},
        {"chair threshold 7", cAMM::CHAIR_THRESHOLD, Word(0x8070), 538, Word(0x8070), true},
        {"follow fader", cAMM::FOLLOW_FADER_MODE, Bool(false), 544, Bool(false), true},
    };
    for (const sCase& c : kCases)
    {
        // HasChanged has to start out false for each case, hence a new mixer every time. The
        // subscription went with the old mixer, so watching is set up again.
        FreshAMM();
        WatchAMM({c.mMethod});
        SendAMM(c.mMethod, c.mValue);
        EXPECT_EQ(On(Heard(), c.mMethod), std::vector<QByteArray>{c.mValue}) << c.mWhat;
        EXPECT_EQ(Status().mid(c.mStatusOffset, c.mInStatus.size()), c.mInStatus) << c.mWhat;
        EXPECT_EQ(mAMM->HasChanged(), c.mChanges) << c.mWhat;
    }
    SendAMM(cAMM::CHAIR_THRESHOLD, Word(0x8050));
    EXPECT_EQ(mAMM->GetShared().mChairThresholdLevel, -10240);
}

TEST_F(cAutoMicMixerTest, AChairThresholdIndexOutsideTheTenLevelsIsClamped)
{
    struct sCase
    {
        UWORD mWord;
        SWORD mIndex;
        SWORD mLevel;
    };
    // The index is the word less 0x8000, without its low four bits: 0x80A0 gives 10. 0x8000 gives
    // 0 and 0x7FF0 gives -1, both raised to 1, and 0x80F0 gives 15, lowered to 10. An index out of
    // range is traced but still stored in its clamped form.
    const sCase kCases[] = {{0x8010, 1, -5120}, {0x80A0, 10, -18432}, {0x8000, 1, -5120}, {0x80F0, 10, -18432},
                            {0x7FF0, 1, -5120}};
    MakeAMM();
    for (const sCase& c : kCases)
    {
        const std::string errors = CaptureErrors([&] { SendAMM(cAMM::CHAIR_THRESHOLD, Word(c.mWord)); });
        EXPECT_EQ(*mAMM->GetShared().mChairThreshold, c.mIndex) << std::hex << c.mWord;
        EXPECT_EQ(mAMM->GetShared().mChairThresholdLevel, c.mLevel) << std::hex << c.mWord;
        // The upper limit is 0x80AF because the low four bits are dropped, so words from 0x80A0 up
        // to there still mean index 10.
        const bool outside = c.mWord < 0x8010 || c.mWord > 0x80AF;
        EXPECT_EQ(Contains(errors, "chair threshold index"), outside) << errors;
    }
}

TEST_F(cAutoMicMixerTest, ThePAFLSourceTakesOnlyItsFourPoints)
{
    MakeAMM();
    WatchAMM({cAMM::PAFL_SOURCE});
    SendAMM(cAMM::PAFL_SOURCE, Bytes({3}));
    EXPECT_EQ(On(Heard(), cAMM::PAFL_SOURCE), std::vector<QByteArray>{Bytes({3})});
    EXPECT_EQ(mAMM->GetPAFLSource(), 3);
    EXPECT_TRUE(Contains(CaptureErrors([&] { SendAMM(cAMM::PAFL_SOURCE, Bytes({5})); }),
                         "Unhandled PAFL Source Point 5"));
    // This repeats the point already in force, so nothing is informed, and the refused 5 before it
    // must not have replaced the 3.
    SendAMM(cAMM::PAFL_SOURCE, Bytes({3}));
    EXPECT_TRUE(Heard().empty()) << "neither the refused nor the repeated point is informed";
    EXPECT_EQ(mAMM->GetPAFLSource(), 3);
    // The PAFL source is kept in storage but does not count as a change to the settings.
    EXPECT_FALSE(mAMM->HasChanged());
}

TEST_F(cAutoMicMixerTest, ABMOForAnAMMBeyondTheNumberIsRefusedWithTheStoredValue)
{
    MakeAMM();
    // The flag starts at 1 for all four AMMs. Going up to four and back to two leaves a stored 0
    // for the last one, which differs from the true sent next and so shows which value is
    // informed.
    SendAMM(cAMM::NUMBER_OF_AMMS, Bytes({4}));
    SendAMM(cAMM::NUMBER_OF_AMMS, Bytes({2}));
    WatchAMM({cAMM::BMO + 3});
    SendAMM(cAMM::BMO + 3, Bool(true));
    EXPECT_EQ(On(Heard(), cAMM::BMO + 3), std::vector<QByteArray>{Bool(false)});
    SendAMM(cAMM::BMO + 3, Bool(false));
    EXPECT_EQ(On(Heard(), cAMM::BMO + 3), std::vector<QByteArray>{Bool(false)}) << "the message itself";
    EXPECT_EQ(mAMM->GetShared().mBMO[3], 0);
    SendAMM(cAMM::BMO + 1, Bool(false));
    EXPECT_EQ(mAMM->GetShared().mBMO[1], 0);
}

// ---------------------------------------------------------------- the input mixer's values

TEST_F(cAutoMicMixerTest, TheChannelMuteFollowsMuteAndMutedByDCA)
{
    MakeAMM();
    // Unmuting before the watch starts keeps anything this message informs out of the record.
    SendAMM(cAMM::MUTE + 6, Bool(false));
    WatchAMM({cAMM::CHANNEL_MUTE + 6});
    struct sStep
    {
        UWORD mMethod;
        bool mValue;
        bool mChannelMute;
        bool mInformed;
    };
    // The channel mute is on while either source is on, and it is informed when the result
    // changes. Mute turns it on, the DCA mute changes nothing, releasing mute leaves the DCA
    // holding it, and releasing the DCA turns it off: two informs from four messages.
    const sStep kSteps[] = {
        {cAMM::MUTE, true, true, true},
        {cAMM::MUTED_BY_DCA, true, true, false},
        {cAMM::MUTE, false, true, false},
        {cAMM::MUTED_BY_DCA, false, false, true},
    };
    int step = 0;
    for (const sStep& s : kSteps)
    {
        SendAMM(UWORD(s.mMethod + 6), Bool(s.mValue));
        const std::vector<QByteArray> informed = On(Heard(), cAMM::CHANNEL_MUTE + 6);
        EXPECT_EQ(informed.size(), s.mInformed ? 1u : 0u) << step;
        if (s.mInformed && !informed.empty())
        {
            EXPECT_EQ(informed.front(), Bool(s.mChannelMute)) << step;
        }
        EXPECT_EQ(mAMM->GetShared().mChannelMute[6], s.mChannelMute ? 1 : 0) << step;
        // A muted input is written with the coefficient of the floor, -96 dB, and not with a zero
        // word.
        EXPECT_EQ(InputGainWord(6), s.mChannelMute ? Coefficient(nAMM::kFloor) : Coefficient(0)) << step;
        ++step;
    }
    EXPECT_FALSE(mAMM->HasChanged()) << "mutes are not settings";
    EXPECT_TRUE(Contains(CaptureErrors([&] { SendAMM(cAMM::CHANNEL_MUTE + 6, Bool(true)); }), "Unknown Method"))
        << "the channel mute is the mixer's to tell";
}

TEST_F(cAutoMicMixerTest, TheInputGainWordFollowsTheFaderOnlyInFollowFaderMode)
{
    MakeAMM();
    SendAMM(cAMM::MUTE + 1, Bool(false));
    SendAMM(cAMM::FADER_GAIN + 1, GainWord(-2560));
    EXPECT_EQ(InputGainWord(1), Coefficient(-2560));
    SendAMM(cAMM::FADER_GAIN + 1, Word(0));
    EXPECT_EQ(mAMM->GetShared().mAMMFaderGain[1], nAMM::kFloor) << "off is stored as -96 dB";
    EXPECT_EQ(InputGainWord(1), Coefficient(nAMM::kFloor));
    // -27000 is about -105.5 dB and lies below the floor that an off fader is stored as. This is
    // the one fader value in the test that yields a zero word.
    SendAMM(cAMM::FADER_GAIN + 1, GainWord(-27000));
    EXPECT_EQ(InputGainWord(1), 0u) << "below -103.9 dB the word is off";

    // Input 2 ends with its own mute off and the DCA mute on, so the combined channel mute has to
    // keep it down when the mode changes, not the last mute message.
    SendAMM(cAMM::MUTE + 2, Bool(true));
    SendAMM(cAMM::MUTE + 2, Bool(false));
    SendAMM(cAMM::MUTED_BY_DCA + 2, Bool(true));
    SendAMM(cAMM::FOLLOW_FADER_MODE, Bool(false));
    // The fader of input 1 still stands at -27000, yet the word goes back to 0 dB. Changing the
    // mode rewrites inputs that had no message of their own, up to input 95.
    EXPECT_EQ(InputGainWord(1), Coefficient(0));
    EXPECT_EQ(InputGainWord(2), Coefficient(nAMM::kFloor)) << "a muted input stays down";
    EXPECT_EQ(InputGainWord(95), Coefficient(0));
}

TEST_F(cAutoMicMixerTest, ALowPassBelowFortyHertzIsComputedAtForty)
{
    MakeAMM();
    // The words written at construction are cleared, so a missing write reads as 0 and cannot pass
    // for a new one.
    mDSP.Clear();
    SendAMM(cAMM::SC_LPF_FREQUENCY, Word(100));
    const nReference::sWords low = nReference::Words(nReference::LPF(0.707106781187, 40.0));
    const int order[5] = {2, 1, 0, 4, 3};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(mDSP.GetLastValueOr(Processor(), UWORD(0xE000 + 30 + i), 0), ULONG(low.w[order[i]])) << i;
    }
    // The limit of 40 Hz applies to the computed filter alone. The setting keeps the word that was
    // sent, so it reads back unchanged.
    EXPECT_EQ(mAMM->GetLPFFrequency(), 100);
}

// ---------------------------------------------------------------- links

TEST_F(cAutoMicMixerTest, ItLinksToTheInputMixerAndThePAFLSendSourceSelects)
{
    // The number of PAFLs is set before the mixer is made, because the mixer asks for its links
    // while it is being built. The two send source selects are found by their names.
    mMixerConfiguration.mNumberOfPAFLs = 1;
    cRecordingObject* inputMixer = mInputMixer.get();
    auto left = MakeRecorder("Send Source Select, PAFL 01 Left", 4);
    auto right = MakeRecorder("Send Source Select, PAFL 01 Right", 4);
    // They keep inform lists, as the real ends do.
    for (cRecordingObject* end : {inputMixer, left.get(), right.get()})
    {
        end->mPassToBase = true;
    }
    MakeAMM();
    MakeLinks();
    EXPECT_FALSE(gSystemBuilder->IsBusy());
    // The first and last input stand for the whole range. Each input has three links from the
    // input mixer, one in each block of method numbers.
    for (UWORD input : {0, 95})
    {
        EXPECT_EQ(inputMixer->GetNumberOfInformListItems(UWORD(0x2620 + input)), 1) << input;
        EXPECT_EQ(inputMixer->GetNumberOfInformListItems(UWORD(0x9E08 + input)), 1) << input;
        EXPECT_EQ(inputMixer->GetNumberOfInformListItems(UWORD(0x9C40 + input)), 1) << input;
    }
    // One entry is for the left side and one for the right. The left link also runs back, so the
    // mixer stands on the left side's own list, while the right side only listens.
    EXPECT_EQ(mAMM->GetNumberOfInformListItems(cAMM::PAFL_SOURCE), 2);
    EXPECT_EQ(left->GetNumberOfInformListItems(0x1001), 1) << "two-way to the left side";
    EXPECT_EQ(right->GetNumberOfInformListItems(0x1001), 0) << "one-way to the right side";

    // Queued again after a configuration change: the lists keep one entry each.
    mAMM->CreatePAFLAssignments();
    MakeLinks();
    EXPECT_EQ(mAMM->GetNumberOfInformListItems(cAMM::PAFL_SOURCE), 2);

    // The input mixer's mute reaches the mixer through its link.
    cJVNetMessage mute = nBlockMessage::Inform(inputMixer->GetHandle(), UWORD(0x2620 + 9));
    // Mute goes off and then the DCA mute goes on, so the channel mute of input 9 has to come from
    // the second link.
    mute.AppendDataBufferUBYTE(0);
    inputMixer->InformOtherObjects(mute);
    DeliverAll();
    cJVNetMessage dca = nBlockMessage::Inform(inputMixer->GetHandle(), UWORD(0x9C40 + 9));
    dca.AppendDataBufferUBYTE(1);
    inputMixer->InformOtherObjects(dca);
    DeliverAll();
    EXPECT_EQ(mAMM->GetShared().mChannelMute[9], 1);
    {
        // The mixer is removed before the two ends it is linked to. Both ends are locals of this
        // test, so the fixture's teardown would not remove them under the poll lock.
        cSyscallMessagesPollLocker pollLock;
        mObjects.clear();
        left.reset();
        right.reset();
    }
}

// ---------------------------------------------------------------- status

TEST_F(cAutoMicMixerTest, TheStatusCarriesEveryFieldInItsPlace)
{
    MakeAMM();
    // Slots 0 and 1 lie in the first AMM and slot 32 in the second, so the per-AMM fields checked
    // below get different values.
    AssignTable({{0, 4}, {1, 5}, {32, 40}});
    SendAMM(cAMM::SOLO + 5, Bool(true));
    SendAMM(cAMM::CHAIR + 40, Bool(true));
    SendAMM(cAMM::PRIORITY_LEVEL + 4, GainWord(-512));
    SendAMM(cAMM::BYPASS + 1, Bool(true));
    const QByteArray status = Status();
    ASSERT_EQ(status.size(), 545);
    EXPECT_EQ(status.left(1), Bytes({1}));
    EXPECT_EQ(status.mid(1 + 4, 2), Bytes({1, 1}));
    EXPECT_EQ(status.mid(1 + 40, 1), Bytes({1}));
    // There is one solo word for each of the four AMMs, holding the input number or 0xFFFF for
    // none. A solo on input 5 therefore lands in the first word.
    EXPECT_EQ(status.mid(97, 8), Word(5) + Word(0xFFFF) + Word(0xFFFF) + Word(0xFFFF));
    EXPECT_EQ(status.mid(105, 1), Bytes({2}));
    EXPECT_EQ(status.mid(106, 128), Table({{0, 4}, {1, 5}, {32, 40}}));
    // Nine bytes in a row: the mode, the high-pass and low-pass words, the gate depth and the hold
    // time, which is given as 300 for a stored 150.
    EXPECT_EQ(status.mid(234, 9), Bytes({1}) + Word(10699) + Word(56622) + GainWord(-10240) + Word(300));
    EXPECT_EQ(status.mid(243, 1), Bytes({0}));
    EXPECT_EQ(status.mid(244 + 8, 2), GainWord(-512));
    EXPECT_EQ(status.mid(436 + 40, 1), Bytes({1}));
    EXPECT_EQ(status.mid(532, 2), GainWord(-2560));
    EXPECT_EQ(status.mid(534, 4), Bytes({1, 1, 1, 1}));
    EXPECT_EQ(status.mid(538, 2), Word(0x8050));
    // The four bypass bytes come first, with the second AMM bypassed, and the follow-fader flag is
    // byte 544, the last of the 545.
    EXPECT_EQ(status.mid(540, 5), Bytes({0, 1, 0, 0, 1}));
}

TEST_F(cAutoMicMixerTest, AStatusIsAppliedWholeAndEveryParameterInformed)
{
    MakeAMM();
    AssignTable({{0, 4}, {32, 40}});
    SendAMM(cAMM::CHAIR + 40, Bool(true));
    const QByteArray stored = Status();
    // The whole table is replaced, so inputs 4 and 40 leave their slots. Applying the stored
    // status must bring both back and put input 8 out again.
    AssignTable({{2, 8}});
    SendAMM(cAMM::GATE_DEPTH, GainWord(-2560));
    // Tracking starts after the edits above, so the status set is the one thing that could be
    // reported as a change later on.
    SendAMM(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    WatchAMM({cAMM::ACTIVE_INPUT + 4, cAMM::ACTIVE_INPUT + 8, cAMM::AMM_CHANNELS, cAMM::FOLLOW_FADER_MODE,
              cAMM::STATUS, cAMM::CHAIR + 40});
    SendAMM(M_ALL_SET_CURRENT_STORE, stored);
    const std::vector<sReceivedMessage> received = Heard();
    EXPECT_EQ(Status(), stored);
    EXPECT_EQ(On(received, cAMM::STATUS), std::vector<QByteArray>{stored});
    EXPECT_EQ(On(received, cAMM::ACTIVE_INPUT + 4), std::vector<QByteArray>{Bool(true)});
    // Input 8 is not in the stored table, so its going inactive must be told as well, or a page
    // would go on showing it as active.
    EXPECT_EQ(On(received, cAMM::ACTIVE_INPUT + 8), std::vector<QByteArray>{Bool(false)});
    EXPECT_EQ(On(received, cAMM::AMM_CHANNELS), std::vector<QByteArray>{Table({{0, 4}, {32, 40}})});
    EXPECT_EQ(On(received, cAMM::CHAIR + 40), std::vector<QByteArray>{Bool(true)});
    EXPECT_EQ(On(received, cAMM::FOLLOW_FADER_MODE), std::vector<QByteArray>{Bool(true)});
    EXPECT_EQ(mAMM->GetShared().mNumberOfActiveInputs[0], 1);
    EXPECT_EQ(mAMM->GetShared().mNumberOfActiveInputs[1], 1);
    EXPECT_EQ(mAMM->GetShared().mAMMChannelSlot[8], nAMM::kNoSlot);

    // Tracking: a status is no change of the block's own.
    const sReceivedMessage update = Ask(*mAMM, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    EXPECT_EQ(update.mMethod, M_REPLY_FAIL);
    EXPECT_TRUE(update.mData.isEmpty());

    // The same status as a parameter is not informed back on the status parameter.
    WatchAMM({cAMM::STATUS, cAMM::NUMBER_OF_AMMS});
    SendAMM(cAMM::STATUS, stored);
    const std::vector<sReceivedMessage> again = Heard();
    EXPECT_TRUE(On(again, cAMM::STATUS).empty());
    // The number is 2 before and after. It is informed again because a status tells its parameters
    // whether or not they differ.
    EXPECT_EQ(On(again, cAMM::NUMBER_OF_AMMS), std::vector<QByteArray>{Bytes({2})}) << "applied though unchanged";
}

TEST_F(cAutoMicMixerTest, ARecallFilteredMixerIgnoresRecallsButNotStatusSets)
{
    MakeAMM();
    const QByteArray fresh = Status();
    AssignTable({{0, 4}});
    const QByteArray assigned = Status();
    mAMM->SetRecallFilter(true);
    // The filter stops this message, which is the recall form. The plain set below carries the
    // same data and goes through with the filter still on.
    SendAMM(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, fresh);
    EXPECT_EQ(Status(), assigned);
    SendAMM(M_ALL_SET_CURRENT_STORE, fresh);
    EXPECT_EQ(Status(), fresh);
    mAMM->SetRecallFilter(false);
    SendAMM(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, assigned);
    EXPECT_EQ(Status(), assigned);
}

TEST_F(cAutoMicMixerTest, ABadStatusIsRefusedWithATraceAndChangesNothing)
{
    MakeAMM();
    AssignTable({{0, 4}});
    const QByteArray good = Status();
    QByteArray mixerOf3 = good;
    mixerOf3[105] = 3;
    QByteArray entry200 = good;
    // The table starts at byte 106 with two bytes a slot, so this is slot 5. Input 200 is beyond
    // the last input, 95; the next case puts input 4 there although slot 0 already holds it.
    entry200.replace(106 + 2 * 5, 2, Word(200));
    QByteArray repeated = good;
    repeated.replace(106 + 2 * 5, 2, Word(4));
    QByteArray version2 = good;
    version2[0] = 2;
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mStatus;
        const char* mTrace;
    };
    const sCase kCases[] = {
        {"version", M_ALL_SET_CURRENT_STORE, version2, "AMM - Mismatch version numbers"},
        {"number of AMMs", M_ALL_SET_CURRENT_STORE, mixerOf3, "invalid number of AMMs: 3"},
        {"input beyond 95", M_ALL_SET_CURRENT_STORE, entry200, "invalid or repeated input 200"},
        {"input in two slots", cAMM::STATUS, repeated, "invalid or repeated input 4"},
        {"short", M_ALL_SET_CURRENT_STORE, good.left(300), "AutoMicMixer"},
        {"short parameter", cAMM::STATUS, good.left(544), "AutoMicMixer"},
        {"empty", M_ALL_SET_CURRENT_STORE, QByteArray(), "AutoMicMixer"},
    };
    WatchAMM({cAMM::NUMBER_OF_AMMS, cAMM::STATUS});
    for (const sCase& c : kCases)
    {
        const std::string errors = CaptureErrors([&] { SendAMM(c.mMethod, c.mStatus); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mWhat << ": " << errors;
        // The status has to be checked as a whole before any of it is applied. The later fields of
        // a bad block are valid, so applying as it goes would leave a mix of old and new settings.
        EXPECT_EQ(Status(), good) << c.mWhat;
        EXPECT_TRUE(Heard().empty()) << c.mWhat;
    }
}

TEST_F(cAutoMicMixerTest, AStatusChairThresholdOutsideItsLevelsIsClampedAndStereoInputsAreDropped)
{
    MakeAMM();
    AssignTable({{0, 4}, {1, 10}});
    QByteArray status = Status();
    status.replace(538, 2, Word(0x8000));
    // The pair is made stereo after the table was accepted, so the status still carries input 10.
    // An entry for a stereo input is dropped by itself, while input 4 keeps slot 0; an invalid
    // input number would have the status refused.
    mInputConfiguration.mIsStereo[5] = true; // inputs 10 and 11
    SendAMM(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(*mAMM->GetShared().mChairThreshold, 1);
    EXPECT_EQ(mAMM->GetShared().mChairThresholdLevel, -5120);
    EXPECT_EQ(mAMM->GetShared().mAMMChannelSlot[10], nAMM::kNoSlot);
    EXPECT_EQ(mAMM->GetShared().mActiveInputs[10], 0);
    EXPECT_EQ(mAMM->GetShared().mAMMChannelSlot[4], 0);
}

TEST_F(cAutoMicMixerTest, SubscribersGetTheCurrentValues)
{
    MakeAMM();
    AssignTable({{0, 4}});
    SendAMM(cAMM::SOLO + 4, Bool(true));
    SendAMM(cAMM::PAFL_SOURCE, Bytes({7}));
    struct sCase
    {
        UWORD mMethod;
        QByteArray mValue;
    };
    const sCase kCases[] = {
        {cAMM::ACTIVE_INPUT + 4, Bool(true)},    {cAMM::NUMBER_OF_AMMS, Bytes({2})},
        {cAMM::GATE_DEPTH, GainWord(-10240)},    {cAMM::HOLD_TIME, Word(300)},
        {cAMM::PRIORITY_LEVEL + 4, Word(0x8000)}, {cAMM::MODE, Bool(true)},
        {cAMM::SC_HPF_FREQUENCY, Word(10699)},    {cAMM::SOLO + 4, Bool(true)},
        {cAMM::SOLO + 5, Bool(false)},            {cAMM::BMO + 2, Bool(true)},
        {cAMM::SPARE_WORD + 7, Word(0x8000)},     {cAMM::CHAIR_THRESHOLD, Word(0x8050)},
        {cAMM::BYPASS + 3, Bool(false)},          {cAMM::CHANNEL_MUTE + 4, Bool(false)},
        {cAMM::PAFL_SOURCE, Bytes({7})},          {cAMM::CHAIR_OVERRIDE_GAIN, GainWord(-2560)},
    };
    for (const sCase& c : kCases)
    {
        // Earlier messages are delivered and discarded first, so what arrives next is the answer
        // to this subscription. The last argument asks for the current value at once.
        DeliverAll();
        mControl->mReceived.clear();
        Subscribe(*mAMM, kLocalConnection, mControl->GetHandle(), c.mMethod, c.mMethod, true);
        EXPECT_EQ(On(Received(), c.mMethod), std::vector<QByteArray>{c.mValue}) << std::hex << c.mMethod;
    }
    const QByteArray status = Status();
    mControl->mReceived.clear();
    Subscribe(*mAMM, kLocalConnection, mControl->GetHandle(), cAMM::STATUS, cAMM::STATUS, true);
    EXPECT_EQ(On(Received(), cAMM::STATUS), std::vector<QByteArray>{status});

    // An input active at construction waits at off until the gains are computed.
    RestartAMM();
    mControl->mReceived.clear();
    Subscribe(*mAMM, kLocalConnection, mControl->GetHandle(), cAMM::OUTPUT_GAINS, cAMM::OUTPUT_GAINS, true);
    const std::vector<QByteArray> gains = On(Received(), cAMM::OUTPUT_GAINS);
    ASSERT_EQ(gains.size(), 1u);
    // There is one word for each of the 96 inputs, so input 4 is found at byte 8.
    EXPECT_EQ(gains.front().size(), 192);
    EXPECT_EQ(gains.front().mid(8, 2), Word(0x8001)) << "an active input waits at off";
    EXPECT_EQ(gains.front().mid(0, 2), Word(0));
}

TEST_F(cAutoMicMixerTest, TheOutputGainsGoOutOnceATickWhenTheyChanged)
{
    MakeAMM();
    WatchAMM({cAMM::OUTPUT_GAINS});
    Tick();
    // The first tick sends the gains left marked by construction and clears the mark, so the
    // second has nothing to send.
    EXPECT_EQ(On(Heard(), cAMM::OUTPUT_GAINS).size(), 1u) << "the gains set at construction";
    Tick();
    EXPECT_TRUE(On(Heard(), cAMM::OUTPUT_GAINS).empty());
    cJVNetMessage message;
    // Without the flag, packing declines when nothing has changed. With it set, the 192 bytes are
    // packed regardless, as a new subscriber needs.
    EXPECT_FALSE(mAMM->PackOutputGainMessage(message, false));
    EXPECT_TRUE(mAMM->PackOutputGainMessage(message, true));
    EXPECT_EQ(message.GetLength(), 192);
}

TEST_F(cAutoMicMixerTest, ShortPayloadsAreTracedAndChangeNothing)
{
    MakeAMM();
    AssignTable({{0, 4}});
    const QByteArray before = Status();
    const UWORD kMethods[] = {cAMM::ACTIVE_INPUT + 4, cAMM::NUMBER_OF_AMMS, cAMM::AMM_CHANNELS,
                              cAMM::GATE_DEPTH,       cAMM::PRIORITY_LEVEL, cAMM::SOLO + 4,
                              cAMM::CHAIR_THRESHOLD,  cAMM::FADER_GAIN + 4, cAMM::OUTPUT_GAINS,
                              cAMM::MUTE + 4,         cAMM::PAFL_SOURCE,    M_CURRENT_STORE_TRACKING_CHANGES};
    for (UWORD method : kMethods)
    {
        // Each payload is one byte short of what its method needs: 127 of 128 for the table, 191
        // of 192 for the gains, 1 of 2 for a word and none for a single byte.
        const QByteArray shortData = method == cAMM::AMM_CHANNELS   ? QByteArray(127, 0)
                                     : method == cAMM::OUTPUT_GAINS ? QByteArray(191, 0)
                                     : method == cAMM::GATE_DEPTH || method == cAMM::CHAIR_THRESHOLD ||
                                             method == cAMM::FADER_GAIN + 4 || method == cAMM::PRIORITY_LEVEL
                                         ? QByteArray(1, 0)
                                         : QByteArray();
        const std::string errors = CaptureErrors([&] { SendAMM(method, shortData); });
        EXPECT_FALSE(errors.empty()) << std::hex << method;
        EXPECT_EQ(Status(), before) << std::hex << method;
    }
    // The tracking flag is not part of the status, so the comparison in the loop would miss a
    // short message that switched it on.
    EXPECT_FALSE(mAMM->IsTrackingChanges());
    EXPECT_TRUE(Contains(CaptureErrors([&] { SendAMM(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, QByteArray()); }),
                         "Unknown Method"));
    EXPECT_EQ(Status(), before) << "there is no load-defaults message";
}
} // namespace
