// The copy/paste/reset overlay's back end on the UI manager holder's real
// copy/paste/reset manager, channels and user profiles beside the in-process
// engine: the texts, validity, permissions and matching of the targets, what
// each pending task shows, the highlight after a touch, and that a touch acts
// only on a shown overlay, for a user who still holds the right.
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/qml/TargetHighlightBackEnd.h"
#include "tests/QtGUIComponents/qml/HighlightFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include <QSignalSpy>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
using tBackEnd = cTargetHighlightBackEnd;
using tManager = cUICopyPasteResetManager;
using namespace nCopyPasteReset;

// What the manager names as acted on: it tells it on the message thread, so this keeps it under a
// lock of its own for the test's thread to read. Connected for the life of its context.
class cActiveTargets
{
public:
    explicit cActiveTargets(cUICopyPasteResetManager* manager)
    {
        // The connection is direct, so the lambda runs on whichever thread emits the signal and
        // the count rises without the test's event loop turning. With a queued connection, the
        // count could only move after events had been delivered to mContext, and a test could no
        // longer tell the manager's act from its delivery.
        QObject::connect(manager, &cUICopyPasteResetManager::CurrentActiveTarget, &mContext,
                         [this](eTarget target, sChannelStripKey key) {
                             std::lock_guard<std::mutex> guard(mLock);
                             mSeen.emplace_back(target, key);
                         },
                         Qt::DirectConnection);
    }
    int count()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return int(mSeen.size());
    }
    // Returns a copy, so the pair stays good once the lock is released and more targets arrive.
    // vector::at throws for an index that has not been recorded yet, so a test waits on count()
    // before it reads here.
    std::pair<eTarget, sChannelStripKey> at(int index)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mSeen.at(size_t(index));
    }

private:
    QObject mContext;
    std::mutex mLock;
    std::vector<std::pair<eTarget, sChannelStripKey>> mSeen;
};

// Overlays are made by Overlay(), then the manager is driven with the same messages the surface
// would send it. Pending() says which task the user has armed and Done() says what was acted on;
// Copied() is the Done() that a paste needs beforehand. Results are read from the overlay itself
// and, through Entry(), from its three task entries.
class cTargetHighlightBackEndTest : public cHighlightFixture<tBackEnd>
{
protected:
    // The ASSERT_NO_FATAL_FAILURE wrappers matter because a failed ASSERT inside a helper returns
    // from that helper only. Without them set-up would run on with strips or rights missing. The
    // rights are granted last, so a test starts with the user allowed everything and takes away
    // the one right it is about.
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // Two of each mix, so that every kind of strip is there.
        ASSERT_NO_FATAL_FAILURE(SetUpHighlights(false));
        mManager = mHolder->copyPasteResetManager();
        ASSERT_NE(mManager, nullptr);
        ASSERT_NO_FATAL_FAILURE(GrantEveryPermission());
    }
    // An overlay as a page makes one: bound, then connected.
    tBackEnd* Overlay(cChannel* channel, eTarget target)
    {
        tBackEnd* const backEnd = NewBackEnd();
        backEnd->setChannel(channel);
        backEnd->setTarget(target);
        backEnd->connectToUICopyPasteResetManager();
        return backEnd;
    }
    // As the surface's switch interpreter and copy/paste/reset manager report them.
    void Report(UWORD method, std::initializer_list<int> bytes)
    {
        {
            // The inner braces release the poll lock before Settle() runs, so the lock covers no
            // more than building the message and handing it to the manager.
            cSyscallMessagesPollLocker pollLock;
            cJVNetMessage message;
            message.mConnectionId = kLocalConnection;
            message.mSource = mManager->GetHandle();
            message.mDestination = mManager->GetHandle();
            message.mMethod = method;
            message.SetLength(UWORD(bytes.size()));
            int i = 0;
            // The payload is one byte for each value, in the order listed, so values must fit 0 to
            // 255. Done(COPY_TASK, GATE_TARGET, key) sends four bytes: the task, the target, the
            // strip type and the strip number.
            for (int byte : bytes)
            {
                message.SetDataBufferUBYTE(UBYTE(byte), i++);
            }
            mManager->EntrypointMessage(message);
        }
        // The overlays hear the manager through queued calls, so an overlay read straight after
        // the message could still show the state of the task before.
        Settle();
    }
    void Pending(eTask task) { Report(tManager::PENDING_TASK_PARAMETER, {task}); }
    void Done(eTask task, eTarget target, sChannelStripKey key)
    {
        Report(tManager::ACTION_DONE_PARAMETER, {task, target, key.mChannelStripType, key.mChannelStripTypeNumber});
    }
    // The copy is reported as taken from input strip 0, whatever strip the test's overlays stand
    // on. A paste test with overlays on strip 5 therefore pastes onto a strip other than the
    // source.
    void Copied(eTarget target) { Done(COPY_TASK, target, Channel(INPUT_CHANNEL, 0)->GetKey()); }
    // The model's index is the task's value less one, so this is meant for copy, paste and reset
    // only. The pointer belongs to the overlay's model and is good no longer than the overlay.
    static cTargetInfo* Entry(const tBackEnd& backEnd, eTask task) { return backEnd.infoModel()->at(task - 1); }

    tManager* mManager = nullptr;
};

// The static text function is tried first, against a table and without an overlay; afterwards two
// overlays show how their entries put the task's word in front of that text.
TEST_F(cTargetHighlightBackEndTest, TargetTextsByTargetTaskAndChannel)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 4);
    ASSERT_NE(input, nullptr);
    // The type name and the number are joined by a no-break space (0x00A0). It looks like an
    // ordinary blank in a failure message, but an ordinary blank here would make the comparison
    // fail.
    const QString processing =
        input->GetChannelTypeName() + QChar(0x00A0) + input->GetChannelNumberString() + " Processing";
    struct sCase
    {
        eTarget mTarget;
        eTask mTask;
        // Says whether the text is asked for with the input strip or with a null channel. The
        // MIX_CHANNEL_PROCESSING_TARGET row uses null and expects the bare word "Channel" in place
        // of a strip's name.
        bool mChannel;
        QString mText;
    };
    // The text does not depend on whether the target fits the strip: MIDI_STRIP_PROCESSING_TARGET
    // on an input still reads as that input's processing. The task matters for the combined
    // filter, which gives "LPF or HPF" for a reset, "LPF & HPF" for a copy or a paste and nothing
    // without a task. Targets without a text, and a value such as 51 cast to the enum, give an
    // empty string.
    const sCase cases[] = {
        {INPUT_CHANNEL_PROCESSING_TARGET, COPY_TASK, true, processing},
        {MIDI_STRIP_PROCESSING_TARGET, RESET_TASK, true, processing},
        {MIX_CHANNEL_PROCESSING_TARGET, PASTE_TASK, false, "Channel"},
        {INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, COPY_TASK, true, "Mix Levels"},
        {MATRIX_MIX_ASSIGNMENTS_TARGET, COPY_TASK, true, "Mix Levels"},
        {DCA_MIX_ASSIGNMENTS_TARGET, COPY_TASK, true, "DCA Members"},
        {INPUT_DIRECT_OUT_TARGET, COPY_TASK, true, "Direct Out"},
        {PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, COPY_TASK, true, "Preamp/Trim"},
        {PREAMP_TARGET, COPY_TASK, true, "Preamp"},
        {DIGITAL_ATTENUATOR_TARGET, COPY_TASK, true, "Trim"},
        {STEREO_IMAGE_TARGET, COPY_TASK, true, "Stereo Image"},
        {PREAMP_MODEL_TARGET, COPY_TASK, true, "Preamp Model"},
        {HPF_LPF_TARGET, RESET_TASK, true, "LPF or HPF"},
        {HPF_LPF_TARGET, COPY_TASK, true, "LPF & HPF"},
        {HPF_LPF_TARGET, PASTE_TASK, true, "LPF & HPF"},
        {HPF_LPF_TARGET, NO_TASK, true, ""},
        {HPF_TARGET, COPY_TASK, true, "HPF"},
        {LPF_TARGET, COPY_TASK, true, "LPF"},
        {GATE_TARGET, COPY_TASK, true, "Gate"},
        {GATE_SC_TARGET, COPY_TASK, true, "Gate SC"},
        {CHANNEL_PEQ_TARGET, COPY_TASK, true, "PEQ"},
        {CHANNEL_PEQ_LF_GAIN_TARGET, RESET_TASK, true, "LF"},
        {CHANNEL_PEQ_HF_GAIN_TARGET, RESET_TASK, true, "HF"},
        {GEQ_TARGET, COPY_TASK, true, "NEQ"},
        {COMPRESSOR_TARGET, COPY_TASK, true, "Comp"},
        {FX_UNIT_PEQ_TARGET, COPY_TASK, true, "FX PEQ"},
        {FX_UNIT_PEQ_LM_GAIN_TARGET, RESET_TASK, true, "LM"},
        {FX_UNIT_PEQ_HM_GAIN_TARGET, RESET_TASK, true, "HM"},
        {NEQ12_BAND_1_GAIN_TARGET, RESET_TASK, true, "Band 1"},
        {NEQ12_BAND_12_GAIN_TARGET, RESET_TASK, true, "Band 12"},
        {NO_TARGET, COPY_TASK, true, ""},
        {METERING_BALLISTICS_TARGET, RESET_TASK, true, ""},
        {DYNAMICS_INSERT_A_TARGET, COPY_TASK, true, ""},
        {AMM_PRIORITY_TARGET, COPY_TASK, true, ""},
        {eTarget(51), COPY_TASK, true, ""},
    };
    for (const sCase& c : cases)
    {
        // The channel pointer is swapped for null where the row asks for it, so that one table
        // covers both forms of the call.
        EXPECT_EQ(tBackEnd::GetTargetText(c.mTarget, c.mChannel ? input : nullptr, c.mTask), c.mText)
            << int(c.mTarget) << " task " << int(c.mTask);
    }
    // An entry is the task's word and the target's text, a blank between even when the text is empty.
    tBackEnd* const gate = Overlay(input, GATE_TARGET);
    EXPECT_EQ(Entry(*gate, COPY_TASK)->targetText(), "Copy Gate");
    EXPECT_EQ(Entry(*gate, PASTE_TASK)->targetText(), "Paste Gate");
    EXPECT_EQ(Entry(*gate, RESET_TASK)->targetText(), "Reset Gate");
    tBackEnd* const ballistics = Overlay(input, METERING_BALLISTICS_TARGET);
    EXPECT_EQ(Entry(*ballistics, RESET_TASK)->targetText(), "Reset ");
    // Colours, icons and border as the manager gives them; the border drawn opaque.
    for (eTask task : {COPY_TASK, PASTE_TASK, RESET_TASK})
    {
        const cTargetInfo* const entry = Entry(*gate, task);
        EXPECT_EQ(entry->task(), task);
        EXPECT_EQ(entry->colour(), tManager::GetColourForTask(task));
        // The manager's colour is taken afresh and only its alpha is changed, so the check still
        // holds if the manager's palette changes or if its colours are translucent.
        QColor border = tManager::GetColourForTask(task);
        border.setAlpha(255);
        EXPECT_EQ(entry->borderColour(), border);
        EXPECT_EQ(entry->borderWidth(), 0.0f);
        EXPECT_EQ(entry->targetIconSource(), "image://graphicsfactory/" + tManager::GetIconStyleForTask(task));
    }
}

// Validity is a question of strip kind and task alone. It is asked through a static function, so
// no overlay, pending task or user right plays a part in these results.
TEST_F(cTargetHighlightBackEndTest, TargetsAreValidOnTheChannelsThatHoldThem)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 0);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 1);
    cChannel* const fxSend = Channel(MONO_FX_SEND_CHANNEL, 0);
    cChannel* const main = Channel(MAIN_CHANNEL, 0);
    cChannel* const matrix = Channel(MONO_MATRIX_CHANNEL, 0);
    cChannel* const fxReturn = Channel(FX_RETURN_CHANNEL, 0);
    cChannel* const dca = Channel(DCA_CHANNEL, 3);
    cChannel* const midi = Channel(MIDI_CHANNEL, 0);
    // A strip that is missing from the configuration would be a null pointer in the table, and the
    // rows expecting false would then pass for the wrong reason, as the last row shows that null
    // is refused.
    ASSERT_TRUE(input && group && aux && fxSend && main && matrix && fxReturn && dca && midi);
    // The graphic equaliser rows and the band 1 reset expect true on this strip. This check tells
    // a configuration without that block apart from a wrong validity rule.
    ASSERT_TRUE(aux->HasGEQ()) << "the aux carries mix processing";
    struct sCase
    {
        eTarget mTarget;
        eTask mTask;
        cChannel* mChannel;
        bool mValid;
    };
    // Gates and filters are expected on inputs but not on the aux, while the channel equaliser and
    // compressor hold on mixes as well. The band gains need both the right strip and a reset:
    // NEQ12 band 1 with a reset on the aux is valid, band 12 with a copy on the aux is not, and
    // band 12 with a reset on the input is not either.
    const sCase cases[] = {
        {INPUT_CHANNEL_PROCESSING_TARGET, COPY_TASK, input, true},
        {INPUT_CHANNEL_PROCESSING_TARGET, COPY_TASK, group, false},
        {MIX_CHANNEL_PROCESSING_TARGET, COPY_TASK, group, true},
        {MIX_CHANNEL_PROCESSING_TARGET, COPY_TASK, matrix, true},
        {MIX_CHANNEL_PROCESSING_TARGET, COPY_TASK, input, false},
        {FX_RETURN_CHANNEL_PROCESSING_TARGET, PASTE_TASK, fxReturn, true},
        {MIDI_STRIP_PROCESSING_TARGET, RESET_TASK, midi, true},
        {MIDI_STRIP_PROCESSING_TARGET, RESET_TASK, dca, false},
        {INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, COPY_TASK, input, true},
        {INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, COPY_TASK, fxReturn, true},
        {INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, COPY_TASK, aux, false},
        {GROUP_MIX_ASSIGNMENTS_TARGET, COPY_TASK, group, true},
        {AUX_MIX_ASSIGNMENTS_TARGET, COPY_TASK, aux, true},
        {AUX_MIX_ASSIGNMENTS_TARGET, COPY_TASK, group, false},
        {FX_SEND_MIX_ASSIGNMENTS_TARGET, COPY_TASK, fxSend, true},
        {MAIN_MIX_ASSIGNMENTS_TARGET, COPY_TASK, main, true},
        {MATRIX_MIX_ASSIGNMENTS_TARGET, COPY_TASK, matrix, true},
        {DCA_MIX_ASSIGNMENTS_TARGET, COPY_TASK, dca, true},
        {DCA_MIX_ASSIGNMENTS_TARGET, COPY_TASK, input, false},
        {INPUT_DIRECT_OUT_TARGET, COPY_TASK, input, true},
        {AMM_PRIORITY_TARGET, COPY_TASK, aux, false},
        {DIGITAL_ATTENUATOR_TARGET, COPY_TASK, aux, true},
        {DIGITAL_ATTENUATOR_TARGET, COPY_TASK, fxReturn, false},
        {PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, COPY_TASK, group, true},
        {PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, COPY_TASK, dca, false},
        {PREAMP_MODEL_TARGET, COPY_TASK, input, true},
        {HPF_LPF_TARGET, COPY_TASK, input, true},
        {HPF_TARGET, COPY_TASK, aux, false},
        {GATE_TARGET, COPY_TASK, input, true},
        {GATE_TARGET, COPY_TASK, aux, false},
        {GATE_SC_TARGET, RESET_TASK, input, true},
        {CHANNEL_PEQ_TARGET, COPY_TASK, aux, true},
        {CHANNEL_PEQ_TARGET, COPY_TASK, fxReturn, false},
        {GEQ_TARGET, COPY_TASK, aux, true},
        {GEQ_TARGET, COPY_TASK, input, false},
        {COMPRESSOR_TARGET, PASTE_TASK, aux, true},
        {FX_UNIT_PEQ_TARGET, COPY_TASK, fxReturn, true},
        {FX_UNIT_PEQ_TARGET, COPY_TASK, input, false},
        // The band gains only with a reset.
        {CHANNEL_PEQ_LF_GAIN_TARGET, RESET_TASK, input, true},
        {CHANNEL_PEQ_HF_GAIN_TARGET, COPY_TASK, input, false},
        {CHANNEL_PEQ_LM_GAIN_TARGET, PASTE_TASK, input, false},
        {FX_UNIT_PEQ_HF_GAIN_TARGET, RESET_TASK, fxReturn, true},
        {FX_UNIT_PEQ_LF_GAIN_TARGET, PASTE_TASK, fxReturn, false},
        {NEQ12_BAND_1_GAIN_TARGET, RESET_TASK, aux, true},
        {NEQ12_BAND_12_GAIN_TARGET, COPY_TASK, aux, false},
        {NEQ12_BAND_12_GAIN_TARGET, RESET_TASK, input, false},
        {NO_TARGET, RESET_TASK, input, false},
        {METERING_BALLISTICS_TARGET, RESET_TASK, input, false},
        {eTarget(51), RESET_TASK, input, false},
        {GATE_TARGET, COPY_TASK, nullptr, false},
    };
    for (const sCase& c : cases)
    {
        // The failure text prints NO_CHANNEL for the null row, which has no strip to ask for its
        // type.
        EXPECT_EQ(tBackEnd::IsTargetValidOnChannel(c.mTarget, c.mTask, c.mChannel), c.mValid)
            << int(c.mTarget) << " task " << int(c.mTask) << " on "
            << (c.mChannel ? c.mChannel->GetChannelStripType() : NO_CHANNEL);
    }
}

// Permission is judged apart from validity. The gate side chain on an FX return stays allowed
// without INPUT_DYNAMICS, because that right does not apply to the strip, although a return has no
// such block to show. An overlay needs both answers, so a change to one rule must not lean on the
// other. The last value of a row is the answer expected once the named right is gone.
TEST_F(cTargetHighlightBackEndTest, PermissionsOfARestrictedUserByTargetAndChannelKind)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 0);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    cChannel* const fxReturn = Channel(FX_RETURN_CHANNEL, 0);
    cChannel* const dca = Channel(DCA_CHANNEL, 0);
    cChannel* const midi = Channel(MIDI_CHANNEL, 0);
    // A null strip is refused for nearly any target, so with one missing the rows that expect a
    // refusal would say nothing about rights.
    ASSERT_TRUE(input && group && aux && fxReturn && dca && midi);
    using namespace nPermissions;
    // Each case: with every right the target is allowed; without the one named it is refused, or
    // still allowed where the right does not apply.
    ExpectPermissions<eTarget>({
        {PREAMP_TARGET, input, INPUT_PREAMP, false},
        {PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, aux, MIX_EXT_IN, false},
        {PREAMP_TARGET, fxReturn, INPUT_PREAMP, true},
        {DIGITAL_ATTENUATOR_TARGET, input, INPUT_DIGITAL_ATTENUATOR, false},
        {PREAMP_MODEL_TARGET, input, INPUT_DIGITAL_ATTENUATOR, false},
        {DIGITAL_ATTENUATOR_TARGET, aux, INPUT_DIGITAL_ATTENUATOR, true},
        {STEREO_IMAGE_TARGET, input, INPUT_PREAMP, false},
        {HPF_LPF_TARGET, input, INPUT_FILTERING, false},
        {LPF_TARGET, aux, INPUT_FILTERING, true},
        {GATE_TARGET, input, INPUT_DYNAMICS, false},
        {COMPRESSOR_TARGET, aux, MIX_COMPRESSOR, false},
        {GATE_SC_TARGET, fxReturn, INPUT_DYNAMICS, true},
        {CHANNEL_PEQ_TARGET, input, INPUT_FILTERING, false},
        {CHANNEL_PEQ_HM_GAIN_TARGET, aux, MIX_PEQ, false},
        {FX_UNIT_PEQ_TARGET, fxReturn, RACK_FX_PARAMETERS, false},
        {FX_UNIT_PEQ_LF_GAIN_TARGET, dca, RACK_FX_PARAMETERS, true},
        {GEQ_TARGET, aux, MIX_GEQ, false},
        {eTarget(NEQ12_BAND_1_GAIN_TARGET + 4), aux, MIX_GEQ, false},
        {GEQ_TARGET, input, MIX_GEQ, true},
        {AMM_PRIORITY_TARGET, dca, AMM_CONTROLS, false},
        // A whole channel's processing needs every block's right, as the surface maps them.
        {INPUT_CHANNEL_PROCESSING_TARGET, input, INPUT_DELAY, false},
        {INPUT_CHANNEL_PROCESSING_TARGET, input, INPUT_DYNAMICS, false},
        {INPUT_CHANNEL_PROCESSING_TARGET, input, MIX_GEQ, true},
        {MIX_CHANNEL_PROCESSING_TARGET, aux, MIX_DELAY, false},
        {MIX_CHANNEL_PROCESSING_TARGET, aux, MIX_GEQ, false},
        {MIX_CHANNEL_PROCESSING_TARGET, group, INPUT_FILTERING, false},
        {FX_RETURN_CHANNEL_PROCESSING_TARGET, fxReturn, RACK_FX_PARAMETERS, false},
        {MIDI_STRIP_PROCESSING_TARGET, midi, MIDISTRIP_MIDI, false},
        // Mix levels and DCA members need the assignment rights.
        {INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, input, CHANNEL_ASSIGNMENTS, false},
        {GROUP_MIX_ASSIGNMENTS_TARGET, group, CHANNEL_ASSIGNMENTS, false},
        {DCA_MIX_ASSIGNMENTS_TARGET, dca, DCA_ASSIGNMENTS, false},
        {DCA_MIX_ASSIGNMENTS_TARGET, dca, CHANNEL_ASSIGNMENTS, true},
        {INPUT_DIRECT_OUT_TARGET, input, CHANNEL_ASSIGNMENTS, true},
        {DYNAMICS_INSERT_A_TARGET, input, INPUT_DYNAMICS, true},
    },
        [](cChannel* channel, eTarget target) { return tBackEnd::UserHasPermissionForTarget(channel, target); });
    // The ballistics need nothing, not even a channel; every other target needs a channel.
    EXPECT_TRUE(tBackEnd::UserHasPermissionForTarget(nullptr, METERING_BALLISTICS_TARGET));
    EXPECT_FALSE(tBackEnd::UserHasPermissionForTarget(nullptr, GATE_TARGET));
    EXPECT_FALSE(tBackEnd::UserHasPermissionForTarget(input, NO_TARGET));
    // Emptying the log here ties the count of 1 below to the single call with the unknown target,
    // whatever the table above may have logged.
    mLog.Clear();
    EXPECT_FALSE(tBackEnd::UserHasPermissionForTarget(input, eTarget(51)));
    // The expected text has to follow the logged wording letter for letter, including its
    // spelling, and it carries the raw number of the target.
    EXPECT_EQ(mLog.CountErrors("Unkown nCopyPasteReset::eTarget type: 51"), 1);
}

TEST_F(cTargetHighlightBackEndTest, PasteMatchesTheCopiedTarget)
{
    struct sCase
    {
        eTarget mTarget;
        eTarget mCopied;
        bool mMatches;
    };
    // The first target is the overlay's, the second the one copied. The whole-strip targets match
    // even when something smaller or nothing was copied, so such an overlay can take a single
    // block. The combined filter matches HPF or LPF copied alone but not its own value; the gate
    // matches only itself here, and NO_TARGET does not match even itself.
    const sCase cases[] = {
        {INPUT_CHANNEL_PROCESSING_TARGET, GATE_TARGET, true},
        {MIDI_STRIP_PROCESSING_TARGET, NO_TARGET, true},
        {NO_TARGET, NO_TARGET, false},
        {HPF_LPF_TARGET, HPF_TARGET, true},
        {HPF_LPF_TARGET, LPF_TARGET, true},
        {HPF_LPF_TARGET, HPF_LPF_TARGET, false},
        {GATE_TARGET, GATE_TARGET, true},
        {GATE_TARGET, COMPRESSOR_TARGET, false},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(tBackEnd::TargetMatches(c.mTarget, c.mCopied), c.mMatches) << int(c.mTarget) << " " << int(c.mCopied);
    }
    sChannelStripKey key;
    // The loop steps through strip types by number and expects the mix types to lie together
    // between MONO_GROUP_CHANNEL and STEREO_MATRIX_CHANNEL. A type added inside that span would be
    // taken for a mix with processing. Only the key's type is set, as the answer does not hang on
    // its number.
    for (int type = NO_CHANNEL; type <= MIDI_CHANNEL; ++type)
    {
        key.mChannelStripType = eChannelStripType(type);
        EXPECT_EQ(tBackEnd::HasMixProcessing(key), type >= MONO_GROUP_CHANNEL && type <= STEREO_MATRIX_CHANNEL) << type;
    }
}

TEST_F(cTargetHighlightBackEndTest, ACopyShowsWhereTheUserMayCopy)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 1);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    ASSERT_TRUE(input && aux);
    tBackEnd* const gate = Overlay(input, GATE_TARGET);
    tBackEnd* const mixGate = Overlay(aux, GATE_TARGET);
    // Starts from a known state with nothing pending, so that the change to COPY_TASK below is a
    // real one from hidden to shown.
    Pending(NO_TASK);
    EXPECT_FALSE(gate->visible());
    for (eTask task : {COPY_TASK, PASTE_TASK, RESET_TASK})
    {
        EXPECT_FALSE(Entry(*gate, task)->targetVisible()) << int(task);
    }

    // The spy is attached after the first report, so its count of 1 covers the step to shown alone
    // and would reveal a signal sent twice for the same change.
    QSignalSpy shown(gate, &tBackEnd::visibleChanged);
    Pending(COPY_TASK);
    EXPECT_EQ(gate->pendingTask(), COPY_TASK);
    EXPECT_TRUE(gate->visible());
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(Entry(*gate, COPY_TASK)->targetVisible());
    // The overlay as a whole is shown, but of its entries only the pending task's is. Both levels
    // have to be right for the page to draw one label.
    EXPECT_FALSE(Entry(*gate, PASTE_TASK)->targetVisible());
    EXPECT_FALSE(mixGate->visible()) << "a mix has no gate";

    // A user without the dynamics right sees no gate overlay.
    Pending(NO_TASK);
    // The right is taken away between two tasks, so the next COPY_TASK is decided with the new
    // rights from the start. A right lost while the overlay is already up is a different path,
    // which the touch test below follows.
    mUsers->SetCurrentUserPermission(nPermissions::INPUT_DYNAMICS, false);
    Pending(COPY_TASK);
    EXPECT_FALSE(gate->visible());

    Pending(NO_TASK);
    EXPECT_FALSE(gate->visible());
    EXPECT_FALSE(Entry(*gate, COPY_TASK)->targetVisible());
}

// The four overlays stand on one strip and differ only in target, so whatever separates them after
// a paste comes from matching with the copied target. Three rounds change what was copied: a gate,
// one filter, then both filters together.
TEST_F(cTargetHighlightBackEndTest, APasteShowsWhereTheCopiedTargetGoes)
{
    cChannel* const other = Channel(INPUT_CHANNEL, 5);
    ASSERT_NE(other, nullptr);
    tBackEnd* const gate = Overlay(other, GATE_TARGET);
    tBackEnd* const comp = Overlay(other, COMPRESSOR_TARGET);
    tBackEnd* const processing = Overlay(other, INPUT_CHANNEL_PROCESSING_TARGET);
    tBackEnd* const filters = Overlay(other, HPF_LPF_TARGET);

    Pending(COPY_TASK);
    // The order counts: the copy task is pending, the copy is reported done, and then the paste is
    // armed. By then the manager knows the copied target, which the overlays compare with their
    // own.
    Copied(GATE_TARGET);
    Pending(PASTE_TASK);
    EXPECT_TRUE(gate->visible());
    EXPECT_FALSE(comp->visible());
    EXPECT_TRUE(processing->visible());
    // The target acted on is the copied one and not the overlay's own. With a gate copied, the
    // whole-strip overlay therefore reads "Paste Gate" and not the strip's name with "Processing".
    EXPECT_EQ(processing->GetTaskTarget(), GATE_TARGET);
    EXPECT_EQ(Entry(*processing, PASTE_TASK)->targetText(), "Paste Gate");
    EXPECT_FALSE(filters->visible());

    Pending(COPY_TASK);
    Copied(HPF_TARGET);
    Pending(PASTE_TASK);
    EXPECT_TRUE(filters->visible());
    // The same replacement seen on the combined filter: its own text would be "LPF & HPF", but the
    // entry names the one filter that was copied.
    EXPECT_EQ(Entry(*filters, PASTE_TASK)->targetText(), "Paste HPF");
    EXPECT_FALSE(gate->visible());

    Pending(COPY_TASK);
    Copied(HPF_LPF_TARGET);
    Pending(PASTE_TASK);
    EXPECT_FALSE(filters->visible()) << "the combined filters match only one filter copied";
}

TEST_F(cTargetHighlightBackEndTest, OnlyAResetShowsTheBandGains)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 1);
    cChannel* const fxReturn = Channel(FX_RETURN_CHANNEL, 1);
    ASSERT_TRUE(input && aux && fxReturn);
    // The NEQ12 bands are reached by adding to band 1, which relies on the band targets being
    // numbered one after another; adding 6 gives band 7. The four overlays cover a band of the
    // channel equaliser on an input and on a mix, one of an FX unit, and one of the NEQ12.
    tBackEnd* const bands[] = {Overlay(input, CHANNEL_PEQ_LF_GAIN_TARGET), Overlay(aux, CHANNEL_PEQ_HF_GAIN_TARGET),
                               Overlay(fxReturn, FX_UNIT_PEQ_LM_GAIN_TARGET),
                               Overlay(aux, eTarget(NEQ12_BAND_1_GAIN_TARGET + 6))};
    Pending(RESET_TASK);
    for (tBackEnd* band : bands)
    {
        EXPECT_TRUE(band->visible()) << int(band->target());
    }
    for (eTask task : {COPY_TASK, PASTE_TASK})
    {
        Pending(COPY_TASK);
        // The copied target is exactly that of the first overlay, so in the paste round nothing
        // but the reset-only rule can keep that overlay hidden. In the copy round this report is
        // followed by a second COPY_TASK, the state that is checked.
        Copied(bands[0]->target());
        Pending(task);
        for (tBackEnd* band : bands)
        {
            EXPECT_FALSE(band->visible()) << int(band->target()) << " task " << int(task);
        }
    }
}

// The permission check lets the ballistics through even without a channel, but the validity check
// finds them on no strip. This test shows that being allowed is not enough to bring an overlay up.
TEST_F(cTargetHighlightBackEndTest, TheBallisticsAreAllowedButNeverShown)
{
    tBackEnd* const ballistics = Overlay(Channel(INPUT_CHANNEL, 0), METERING_BALLISTICS_TARGET);
    for (eTask task : {COPY_TASK, PASTE_TASK, RESET_TASK})
    {
        Pending(task);
        EXPECT_FALSE(ballistics->visible()) << int(task);
    }
}

// Follows one overlay through a touched copy and then a touched paste. The copy's highlight goes
// out as soon as a copy from another strip is reported, whereas the paste keeps its highlight
// through a similar report and loses it only when no task is pending.
TEST_F(cTargetHighlightBackEndTest, ATouchedPasteStaysLitAndATouchedCopyDoesNot)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    cChannel* const other = Channel(INPUT_CHANNEL, 6);
    ASSERT_TRUE(input && other);
    tBackEnd* const gate = Overlay(input, GATE_TARGET);
    cActiveTargets active(mManager);

    Pending(COPY_TASK);
    gate->mousePressed();
    EXPECT_TRUE(gate->IsPressed());
    // The manager sends the request on its next tick and names the target it acted on.
    // The manager tells of it from its tick's thread: the probe hears at once, the back end queued.
    ASSERT_TRUE(WaitUntil([&] { return active.count() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return Entry(*gate, COPY_TASK)->highlight(); }));
    // The target is the same gate, and only the strip differs, so the overlay must compare the
    // strip's key as well as the target to put its highlight out.
    Done(COPY_TASK, GATE_TARGET, other->GetKey());
    EXPECT_FALSE(Entry(*gate, COPY_TASK)->highlight()) << "another channel's copy";

    Pending(PASTE_TASK);
    ASSERT_TRUE(gate->visible());
    gate->mousePressed();
    // The count runs on from the copy above and does not start again, so the wait is for a total
    // of 3. It is compared for equality, so the wait would miss its mark if more targets were
    // named than expected.
    ASSERT_TRUE(WaitUntil([&] { return active.count() == 3; }));
    EXPECT_TRUE(WaitUntil([&] { return Entry(*gate, PASTE_TASK)->highlight(); }));
    // Both the target and the strip differ from the overlay's, which would put out a copy's
    // highlight. The press still held by this overlay is what keeps it lit.
    Done(PASTE_TASK, COMPRESSOR_TARGET, other->GetKey());
    EXPECT_TRUE(Entry(*gate, PASTE_TASK)->highlight()) << "a touched paste stays lit";

    // The end of the task is what clears the press and the highlight together, leaving the overlay
    // ready for the next task.
    Pending(NO_TASK);
    EXPECT_FALSE(gate->IsPressed());
    EXPECT_FALSE(Entry(*gate, PASTE_TASK)->highlight());
}

// Three overlays are touched in turn: one that is hidden, one whose right has gone, and one that
// is shown and allowed. Only the last may reach the manager, and that is proved by looking at the
// first request it acts on.
TEST_F(cTargetHighlightBackEndTest, ATouchActsOnlyOnAShownOverlayForAUserWhoStillHoldsTheRight)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 7);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    ASSERT_TRUE(input && aux);
    tBackEnd* const gate = Overlay(input, GATE_TARGET);
    tBackEnd* const hidden = Overlay(aux, GATE_TARGET);
    tBackEnd* const comp = Overlay(input, COMPRESSOR_TARGET);
    cActiveTargets active(mManager);
    // The spy is set before any touch, so the single popup counted later also shows that touching
    // the hidden overlay said nothing to the user.
    QSignalSpy popups(mHolder->GetNotificationProxy(), &cNotificationPopupProxy::newTimedPopup);

    Pending(RESET_TASK);
    ASSERT_TRUE(gate->visible());
    ASSERT_FALSE(hidden->visible());
    hidden->mousePressed();
    EXPECT_FALSE(hidden->IsPressed());

    // The right goes while the overlay is up: the touch is refused and says so.
    mUsers->SetCurrentUserPermission(nPermissions::INPUT_DYNAMICS, false);
    gate->mousePressed();
    EXPECT_FALSE(gate->IsPressed());
    // A refused touch also takes the overlay down, so the user is not left with a target that can
    // no longer be used.
    EXPECT_FALSE(gate->visible());
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups.at(0).at(0).toString(), "Permission Denied.");
    EXPECT_EQ(popups.at(0).at(1).toInt(), 2000);
    EXPECT_EQ(popups.at(0).at(2).toInt(), 0);
    EXPECT_EQ(popups.at(0).at(3).toInt(), int(cNotificationPopupProxy::Both));

    // The first request the manager sends is the compressor's: neither touch above reached it.
    mUsers->SetCurrentUserPermission(nPermissions::INPUT_DYNAMICS, true);
    // RESET_TASK is still pending, so no new report comes to bring the overlay up to date.
    // Update() makes it work out its visibility again with the right restored.
    comp->Update();
    ASSERT_TRUE(comp->visible());
    comp->mousePressed();
    // Waits for at least one and not for exactly one. Had an earlier touch got through, the wait
    // would still end, and the check of the first target would then name the culprit.
    ASSERT_TRUE(WaitUntil([&] { return active.count() >= 1; }));
    EXPECT_EQ(active.at(0).first, COMPRESSOR_TARGET);
    EXPECT_TRUE(IsSameStripKey(active.at(0).second, input->GetKey()));
    EXPECT_EQ(active.count(), 1);
}

// Without a UI manager holder there is no manager to connect to. The calls a page would make must
// then do nothing but leave one trace.
TEST(cTargetHighlightBackEndWithoutHolderTest, StaysHiddenAndTracesTheMissingManager)
{
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    {
        // The back end lives in an inner block so that it is destroyed while the recorder is still
        // installed, and anything it logs on its way out is counted too.
        tBackEnd backEnd;
        backEnd.setTarget(GATE_TARGET);
        backEnd.connectToUICopyPasteResetManager();
        backEnd.Update();
        backEnd.mousePressed();
        EXPECT_FALSE(backEnd.visible());
        EXPECT_FALSE(backEnd.IsPressed());
        EXPECT_EQ(backEnd.pendingTask(), NO_TASK);
    }
    // The recorder is a local variable, so the global pointer to it is cleared before the test
    // returns and the recorder goes.
    cEventLoggerInterface::SetInstance(nullptr);
    // Connecting, updating and touching all ran without a manager, yet exactly one error is
    // expected, so the missing manager must not be traced again by the later calls.
    EXPECT_EQ(log.CountErrors("Could not get Copy Paste Reset Manager"), 1);
}
} // namespace
