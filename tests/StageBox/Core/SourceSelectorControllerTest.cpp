// The source selector controllers: their stored settings and parameters, the
// 288-byte status, the selection with its fades stepped on every fourth tick,
// the two-way links to the mixers' send levels for each kind of output and
// source, and the removal of right-hand stereo inputs from the list. Small
// net objects under the mixers' names receive the links.
#include "StageBox/Core/SourceSelectorController.h"

#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputToMatrixProxy.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/StageBox/Core/IdentificationTestSupport.h"
#include "tests/StageBox/Core/MixerTestSupport.h"
#include "tests/Support/RecordedMessages.h"

#include <QFile>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace nMixerTest;

namespace
{
typedef cSourceSelectorController cController;

// A source or output as the messages carry it.
struct sKey
{
    int mType;
    int mNumber;
};

// Builds the payload of the SOURCES parameter: 20 entries of two bytes each, type then number.
// Entries not given are padded with zeros, which count as no source, so three keys give a number
// of sources of 3.
QByteArray Sources(std::initializer_list<sKey> keys)
{
    QByteArray data;
    for (const sKey& key : keys)
    {
        data += Bytes({key.mType, key.mNumber});
    }
    return data.leftJustified(40, '\0');
}

// A name as its parameter carries it: the text, NUL-padded to 9 bytes.
QByteArray Name(const char* text)
{
    return QByteArray(text).leftJustified(9, '\0');
}

// The raw bytes of the whole record, for checks that nothing at all was changed: one comparison
// covers every setting.
QByteArray SettingsBytes(const sSourceSelectorControllerSettings& settings)
{
    return QByteArray(reinterpret_cast<const char*>(&settings), sizeof(settings));
}

// A parameter message to the controller, for tables of cases.
struct sParameterCase
{
    const char* mName;
    UWORD mMethod;
    QByteArray mData;
};

// A link as the controller's informs travel it: source index, far end, parameter.
typedef std::tuple<int, std::string, UWORD> tLink;

// Recorders under the mixers' names stand at the far ends of the controller's links, the sender
// plays a remote control and the listener a subscriber. SetUp() makes no controller; each test
// calls Build() when its surroundings are ready.
class SourceSelectorControllerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mInputMixer = std::make_unique<cRecordingObject>("Input Mixer", cInputMixer::kNumberOfParameters);
        mMatrixProxy =
            std::make_unique<cRecordingObject>("Input to Matrix Proxy", cInputToMatrixProxy::kNumberOfParameters);
        // 0x7000 parameters leave room for the highest Mix Mixer send that the tests use, 0x67F0 +
        // 56 * 22 + 30 = 0x6CDE.
        mMixMixer = std::make_unique<cRecordingObject>("Mix Mixer", 0x7000);
        mListener = MakeRecorder("Controller Listener");
        mSender = MakeRecorder("Controller Sender");
        StartEngine();
        // The bus order has to be known before a controller works out its links, so it is set
        // before any Build().
        SetEngineConfiguration(LRConfiguration().mConfiguration);
    }

    void TearDown() override
    {
        // The controller goes first, since it was built on *mStorage and is linked with the
        // recorders. The storage can only be dropped after it, in StopEngine().
        mController.reset();
        mInputMixer.reset();
        mMatrixProxy.reset();
        mMixMixer.reset();
        mListener.reset();
        mSender.reset();
        StopEngine();
        cRegistryWithBuilderFixture::TearDown();
    }

    // ---- the engine

    QString StoragePath() const { return mFolder.filePath("EngineNV.dat"); }

    // The engine's identification takes the first blocks of the storage, the controller the next.
    void StartEngine()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), 0x10000, false, true);
        mIdentification =
            std::make_unique<cVXIdentification>(nullptr, *mStorage, mFolder.filePath("OstrandUnitName.dat"));
        // Code that looks the engine up through the global pointer finds this identification until
        // StopEngine() clears it.
        gVXIdentification = mIdentification.get();
    }

    void StopEngine()
    {
        // The identification was built on the storage and has to go before it.
        mIdentification.reset();
        gVXIdentification = nullptr;
        mStorage.reset();
    }

    void Build()
    {
        mController = std::make_unique<cController>("Source Select Controller 01", *mStorage);
        // Construction can leave messages waiting. They are delivered here so that a test starts
        // with an empty queue.
        DeliverAll();
    }

    void Restart()
    {
        // The order matters: the controller lets go of the storage, the engine stops, and messages
        // still waiting are delivered before the new engine exists. The same file is then opened
        // again, so the new controller reads what the old one stored.
        mController.reset();
        StopEngine();
        DeliverAll();
        StartEngine();
        Build();
    }

    void SetEngineConfiguration(const sMixerConfigurationSettings& configuration)
    {
        cJVNetMessage message(cVXIdentification::kMixerConfigurationMessageLength);
        // Packing runs first, as the argument, and fills the message; its result is then put into
        // byte 0.
        message.SetDataBufferUBYTE(0, configuration.PackJVNetMessage(message, 0));
        ASSERT_TRUE(mIdentification->SetMixerConfiguration(message, false));
        // A controller that already exists is told by the tests themselves, through
        // NewMixerConfiguration().
        DeliverAll();
    }

    // The numbers count pairs and not inputs, from 0: pair 0 is inputs 0 and 1, pair 1 is inputs 2
    // and 3. The tests tell the controller afterwards with NewInputStereoConfiguration().
    void SetEngineStereoPairs(std::initializer_list<int> pairs)
    {
        ASSERT_TRUE(SetStereoPairs(*mIdentification, pairs));
        DeliverAll();
    }

    // ---- messages

    // Sends to the controller from the sender; what the sender got back.
    std::vector<sReceivedMessage> Send(UWORD method, const QByteArray& data = QByteArray())
    {
        // The sender is cleared before and after, so the result holds only what came back for this
        // one message and nothing is left over for the next.
        mSender->mReceived.clear();
        Deliver(kLocalConnection, mSender->GetHandle(), mController->GetHandle(), method, data);
        std::vector<sReceivedMessage> back = mSender->mReceived;
        mSender->mReceived.clear();
        return back;
    }

    // The listener, and the sender to show that nothing goes back to where it came from, hear every parameter.
    void ListenToAll()
    {
        for (cRecordingObject* object : {mListener.get(), mSender.get()})
        {
            for (UWORD method = cController::SOURCES; method < cController::END_OF_PARAMETERS; ++method)
            {
                // Each parameter is subscribed singly and under its own number, so an inform can
                // be matched by the same method number that was sent.
                mController->AddObjectToInformList(kLocalConnection, object->GetHandle(), method, method, 0, 0, false);
            }
        }
    }

    std::vector<sReceivedMessage> TakeInforms() { return TakeParameters(*mListener); }

    QByteArray GetStatus()
    {
        for (const sReceivedMessage& message : Send(M_ALL_GET_CURRENT_STORE))
        {
            if (message.mMethod == M_REPLY_OK)
            {
                return message.mData;
            }
        }
        // Without an OK reply the test is marked as failed and goes on with an empty status.
        ADD_FAILURE() << "no status reply";
        return QByteArray();
    }

    // What a subscriber that links now is sent for a parameter.
    QByteArray NewSubscriberGets(UWORD method)
    {
        cRecordingObject late("Late Subscriber");
        late.mPassToBase = false;
        Subscribe(*mController, kLocalConnection, late.GetHandle(), 0x1234, method, true);
        const std::vector<sReceivedMessage> updates = Parameters(late);
        EXPECT_EQ(updates.size(), 1u);
        // The recorder lives only as long as this call, so its entry is taken off the controller's
        // list before it goes. The removal has to name the same pair, 0x1234 and method, as the
        // subscription.
        mController->RemoveObjectFromInformList(kLocalConnection, late.GetHandle(), 0x1234, method, false);
        return updates.empty() ? QByteArray() : updates[0].mData;
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }

    // ---- links

    std::vector<cRecordingObject*> Mixers() { return {mInputMixer.get(), mMatrixProxy.get(), mMixMixer.get()}; }

    void ForgetMixers()
    {
        // Messages still on their way are delivered first; otherwise they would arrive after the
        // clearing and be taken for new ones.
        DeliverAll();
        for (cRecordingObject* mixer : Mixers())
        {
            mixer->mReceived.clear();
        }
    }

    // Where each source's present send travels, found by sending every one; each far end must link back.
    std::vector<tLink> Links()
    {
        ForgetMixers();
        std::vector<tLink> links;
        // A source without a link reaches no mixer and adds nothing, so the result lists the
        // linked sources only, in source order.
        for (UBYTE i = 0; i < cController::kNumberOfSources; ++i)
        {
            mController->SendLevel(i);
            DeliverAll();
            for (cRecordingObject* mixer : Mixers())
            {
                for (const sReceivedMessage& message : Parameters(*mixer))
                {
                    links.emplace_back(i, mixer->GetName(), message.mMethod);
                    // Exactly one entry: none would mean that the mixer's own changes are not told
                    // to the controller, two that a link was made again without removing the
                    // earlier one.
                    EXPECT_EQ(mixer->GetNumberOfInformListItems(message.mMethod), 1) << int(i);
                }
                // Cleared after each source, so that the next one is not credited with this
                // message.
                mixer->mReceived.clear();
            }
        }
        return links;
    }

    // How many parameters of the mixers tell the controller anything.
    int LinksBack()
    {
        int count = 0;
        for (cRecordingObject* mixer : Mixers())
        {
            for (UWORD p = 0; p < mixer->GetNumberOfParameters(); ++p)
            {
                count += mixer->GetNumberOfInformListItems(UWORD(PARAMETER_BASE + p));
            }
        }
        return count;
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cVXIdentification> mIdentification;
    std::unique_ptr<cRecordingObject> mInputMixer;
    std::unique_ptr<cRecordingObject> mMatrixProxy;
    std::unique_ptr<cRecordingObject> mMixMixer;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<cRecordingObject> mSender;
    std::unique_ptr<cController> mController;
};

// A full status of version 1 with every field set, in which nothing needs to move.
QByteArray FullStatus()
{
    // The layout in bytes: version at 0, output at 1, sources at 3, levels at 43, fade in at 83,
    // fade out at 85, selection at 87, names at 88 and colours at 268, which makes 288 in all.
    QByteArray status = Bytes({1, MONO_AUX_CHANNEL, 1});
    status += Sources({{INPUT_CHANNEL, 3}, {MONO_GROUP_CHANNEL, 1}, {STEREO_GROUP_CHANNEL, 0}, {INPUT_CHANNEL, 1}});
    for (int i = 0; i < 20; ++i)
    {
        // 256 units are 1 dB, so source i stands at -i dB. Levels travel here as signed words:
        // source 2 is -512, or 0xFE00.
        status += Word(UWORD(SWORD(-256 * i)));
    }
    status += Word(0x0102) + Word(0x0304) + Bytes({2});
    const char* const names[] = {"Kick", "Snare", "Overhead", "Vox"};
    for (int i = 0; i < 20; ++i)
    {
        // Each name takes 9 bytes, also the empty ones, so the 20 names fill 180 bytes.
        status += Name(i < 4 ? names[i] : "");
    }
    for (int i = 0; i < 20; ++i)
    {
        status += char(i + 1);
    }
    return status;
}
} // namespace

// ---------------------------------------------------------------- storage and parameters

TEST_F(SourceSelectorControllerTest, FreshStorageGivesTheDefaultsAndSettingsSurviveARestart)
{
    Build();
    const sSourceSelectorControllerSettings& defaults = mController->GetSettings();
    EXPECT_EQ(defaults.mOutputChannel.mChannelStripType, NO_CHANNEL);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(defaults.mSources[i].mChannelStripType, NO_CHANNEL);
        EXPECT_EQ(defaults.mSourceLevels[i], 0);
        EXPECT_STREQ(defaults.mLabels[i].mName, ("Source" + std::to_string(i)).c_str());
        EXPECT_EQ(defaults.mLabels[i].mColour, 0);
    }
    EXPECT_EQ(mController->GetNumberOfSources(), 0);
    EXPECT_EQ(mController->GetRampStepCount(), 4);
    EXPECT_FALSE(mController->IsRampRunning());
    // The selected source's send stands at its level, every other at off.
    EXPECT_EQ(mController->GetSendGain(0).mCurrentGain, 0);
    EXPECT_EQ(mController->GetSendGain(1).mCurrentGain, kOff);

    // Every field gets a value other than its default, so a field that was not stored would show
    // after the restart.
    Send(M_ALL_SET_CURRENT_STORE, FullStatus());
    const QByteArray kept = SettingsBytes(mController->GetSettings());
    Restart();
    EXPECT_EQ(SettingsBytes(mController->GetSettings()), kept);
    EXPECT_EQ(GetStatus(), FullStatus());
    EXPECT_EQ(mController->GetNumberOfSources(), 4);
    // Source 2 is selected: only its send stands at its level (-2 dB).
    EXPECT_EQ(mController->GetSendGain(2).mCurrentGain, dB(-2));
    EXPECT_EQ(mController->GetSendGain(0).mCurrentGain, kOff);

    // A broken begin guard: the controller's record follows it at the next 8-byte boundary.
    const qint64 record = mStorage->OffsetOf(&mController->GetSettings());
    // The guard lies in the 8 bytes before the record, so the seek below needs a record that
    // starts no earlier than byte 8.
    ASSERT_GE(record, 8);
    // The file is altered only while neither controller nor storage manager is open on it, so that
    // neither can write over the damaged byte.
    mController.reset();
    StopEngine();
    QFile file(StoragePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(record - 8));
    ASSERT_EQ(file.write("\x00", 1), 1);
    file.close();
    StartEngine();
    Build();
    EXPECT_EQ(mController->GetSettings().mOutputChannel.mChannelStripType, NO_CHANNEL);
    // The defaults come back for the whole record: the first name was "Kick" and the fade in time
    // 0x0102 before the guard was broken.
    EXPECT_STREQ(mController->GetSettings().mLabels[0].mName, "Source0");
    EXPECT_EQ(mController->GetSettings().mFadeInTime, 0);
}

TEST_F(SourceSelectorControllerTest, EveryStoredParameterIsKeptPassedOnAndSentToANewSubscriber)
{
    const sParameterCase cases[] = {
        {"sources", cController::SOURCES, Sources({{INPUT_CHANNEL, 7}, {MAIN_CHANNEL, 0}, {STEREO_AUX_CHANNEL, 1}})},
        {"output", cController::OUTPUT_CHANNEL, Bytes({STEREO_MATRIX_CHANNEL, 1})},
        {"level", UWORD(cController::SOURCE_LEVEL + 4), Level(dB(-6))},
        {"last level", UWORD(cController::SOURCE_LEVEL + 19), Level(kOff)},
        {"name", UWORD(cController::SOURCE_NAME + 7), Name("Vox")},
        {"full name", UWORD(cController::SOURCE_NAME + 19), Name("Overhead")},
        {"colour", UWORD(cController::SOURCE_COLOUR + 19), Bytes({5})},
        {"fade in", cController::FADE_IN_TIME, Word(300)},
        {"fade out", cController::FADE_OUT_TIME, Word(7)},
    };
    Build();
    ListenToAll();
    for (const sParameterCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Tracking is switched off before each parameter, so HasChanged() below shows that a
        // change is noted without tracking too.
        Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
        // The sender subscribes to the parameter as well, but its own change is not sent back to
        // it; the listener gets it.
        EXPECT_TRUE(DataOf(Send(c.mMethod, c.mData), c.mMethod).empty());
        EXPECT_TRUE(mController->HasChanged());
        EXPECT_EQ(DataOf(TakeInforms(), c.mMethod), std::vector<QByteArray>{c.mData});
        EXPECT_EQ(NewSubscriberGets(c.mMethod), c.mData);
    }
    EXPECT_EQ(mController->GetSettings().mSourceLevels[4], dB(-6));
    EXPECT_STREQ(mController->GetSettings().mLabels[19].mName, "Overhead");
    // Three sources came with the first case. The selection has not been touched, so source 0 is
    // still selected and the send of source 1 is still off.
    EXPECT_EQ(NewSubscriberGets(cController::NUMBER_OF_SOURCES), Bytes({3}));
    EXPECT_EQ(NewSubscriberGets(cController::SELECTED_SOURCE), Bytes({0}));
    EXPECT_EQ(NewSubscriberGets(UWORD(cController::SEND_GAIN + 1)), Level(kOff));
}

TEST_F(SourceSelectorControllerTest, NamesAreCutToEightCharactersAndReadOnlyWithinTheMessage)
{
    Build();
    struct sCase
    {
        QByteArray mData;
        const char* mStored;
    };
    // A name takes 9 bytes with its NUL, so 8 characters are kept. The first case sends 15
    // characters and a NUL; the second ends without one, and reading must stop at the end of the
    // message.
    const sCase cases[] = {
        {QByteArray("LongerThanEight", 16), "LongerTh"},
        {QByteArray("Ab", 2), "Ab"}, // no NUL in the message
        {QByteArray("\0", 1), ""},
    };
    for (const sCase& c : cases)
    {
        Send(cController::SOURCE_NAME + 3, c.mData);
        EXPECT_STREQ(mController->GetSettings().mLabels[3].mName, c.mStored);
        EXPECT_EQ(NewSubscriberGets(cController::SOURCE_NAME + 3), Name(c.mStored));
    }
    // There are 20 labels, so index 20 is the first to be refused and 19 the last to be taken.
    EXPECT_FALSE(mController->StoreChannelName(20, "Nope"));
    EXPECT_FALSE(mController->StoreChannelColour(20, 1));
    EXPECT_TRUE(mController->StoreChannelName(19, "Direct"));
    EXPECT_STREQ(mController->GetSettings().mLabels[19].mName, "Direct");
}

TEST_F(SourceSelectorControllerTest, MessagesTooShortAreRefusedWhole)
{
    // The sources, level, fade and full status cases are one byte short of what they need: 39 of
    // 40, 1 of 2 and 287 of 288.
    const sParameterCase cases[] = {
        {"sources", cController::SOURCES, Sources({{INPUT_CHANNEL, 1}}).left(39)},
        {"output", cController::OUTPUT_CHANNEL, Bytes({MONO_AUX_CHANNEL})},
        {"level", cController::SOURCE_LEVEL, Bytes({0x80})},
        {"name", cController::SOURCE_NAME, QByteArray()},
        {"colour", cController::SOURCE_COLOUR, QByteArray()},
        {"fade in", cController::FADE_IN_TIME, Bytes({1})},
        {"fade out", cController::FADE_OUT_TIME, Bytes({1})},
        {"selection", cController::SELECTED_SOURCE, QByteArray()},
        {"present send", cController::SEND_GAIN, Bytes({0x80})},
        {"tracking", M_CURRENT_STORE_TRACKING_CHANGES, QByteArray()},
        {"status", M_ALL_SET_CURRENT_STORE, FullStatus().left(287)},
        {"empty status", M_ALL_SET_CURRENT_STORE, QByteArray()},
        {"unsafed status", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, FullStatus().left(100)},
    };
    Build();
    // The controller gets sources and an output first, so that a message taken in part would show
    // up as a change.
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 1}, {INPUT_CHANNEL, 2}}));
    Send(cController::OUTPUT_CHANNEL, Bytes({MONO_AUX_CHANNEL, 0}));
    ListenToAll();
    TakeInforms();
    const QByteArray settings = SettingsBytes(mController->GetSettings());
    // The builder's request count is part of the check: a refused message must not set off any
    // request.
    const ULONG requested = gSystemBuilder->GetRequested();
    for (const sParameterCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const std::string errors = CaptureErrors([&] { Send(c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, "bytes")) << errors;
        EXPECT_EQ(SettingsBytes(mController->GetSettings()), settings);
        // Source 0 is selected at 0 dB, so the refused one-byte present send would show here if it
        // had been noted.
        EXPECT_EQ(mController->GetSendGain(0).mCurrentGain, 0);
        EXPECT_TRUE(TakeInforms().empty());
        EXPECT_EQ(gSystemBuilder->GetRequested(), requested);
    }
}

// ---------------------------------------------------------------- selection

TEST_F(SourceSelectorControllerTest, SelectingASourceSendsItsLevelAndEveryOtherOffAtOnceWithoutFades)
{
    Build();
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 1}, {INPUT_CHANNEL, 2}, {INPUT_CHANNEL, 3}}));
    Send(cController::SOURCE_LEVEL + 1, Level(dB(-3)));
    ListenToAll();

    EXPECT_TRUE(DataOf(Send(cController::SELECTED_SOURCE, Bytes({1})), cController::SELECTED_SOURCE).empty());
    std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ(DataOf(informs, cController::SELECTED_SOURCE), std::vector<QByteArray>{Bytes({1})});
    for (int i = 0; i < 20; ++i)
    {
        // All 20 sends are told once, also those that were off already. Source 0 was the selected
        // one and goes from 0 dB to off in the same step.
        EXPECT_EQ(DataOf(informs, UWORD(cController::SEND_GAIN + i)),
                  std::vector<QByteArray>{Level(i == 1 ? dB(-3) : kOff)})
            << i;
    }
    EXPECT_EQ(mController->GetSettings().mSelectedSource, 1);
    EXPECT_FALSE(mController->IsRampRunning());

    // The selection itself, or a source past the last one, does nothing.
    for (int source : {1, 3, 200})
    {
        SCOPED_TRACE(source);
        Send(cController::SELECTED_SOURCE, Bytes({source}));
        EXPECT_TRUE(TakeInforms().empty());
        EXPECT_EQ(mController->GetSettings().mSelectedSource, 1);
    }
}

TEST_F(SourceSelectorControllerTest, ASelectionPastTheSourcesLeftGoesBackToTheFirst)
{
    Build();
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 1}, {INPUT_CHANNEL, 2}, {INPUT_CHANNEL, 3}}));
    Send(cController::SELECTED_SOURCE, Bytes({2}));
    ListenToAll();

    // The list shrinks from three sources to two while source 2 is selected, so the selection no
    // longer points at a source.
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 1}, {MONO_GROUP_CHANNEL, 0}}));
    std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ(DataOf(informs, cController::NUMBER_OF_SOURCES), std::vector<QByteArray>{Bytes({2})});
    EXPECT_EQ(DataOf(informs, cController::SELECTED_SOURCE), std::vector<QByteArray>{Bytes({0})});
    // Going back to source 0 also moves its send, here at once since both fade times are still 0.
    EXPECT_EQ(DataOf(informs, cController::SEND_GAIN), std::vector<QByteArray>{Level(0)});
    EXPECT_EQ(mController->GetSettings().mSelectedSource, 0);

    // With no sources left the selection stands.
    Send(cController::SELECTED_SOURCE, Bytes({1}));
    TakeInforms();
    Send(cController::SOURCES, Sources({}));
    informs = TakeInforms();
    EXPECT_EQ(DataOf(informs, cController::NUMBER_OF_SOURCES), std::vector<QByteArray>{Bytes({0})});
    EXPECT_TRUE(DataOf(informs, cController::SELECTED_SOURCE).empty());
    // Compare the case above: a selection past the end is corrected only while there is a source
    // to go back to.
    EXPECT_EQ(mController->GetSettings().mSelectedSource, 1);
}

TEST_F(SourceSelectorControllerTest, FadesStepOnEveryFourthTickUntilEachSendReachesItsTarget)
{
    Build();
    // Four sources, of which 1 and 2 take no part in the change from 0 to 3. They show what
    // happens to a send that is off and stays off.
    Send(cController::SOURCES,
         Sources({{INPUT_CHANNEL, 0}, {INPUT_CHANNEL, 1}, {INPUT_CHANNEL, 2}, {INPUT_CHANNEL, 4}}));
    // One second in (50 frames), half a second out (25 frames).
    Send(cController::FADE_IN_TIME, Word(256));
    Send(cController::FADE_OUT_TIME, Word(128));
    ListenToAll();
    Send(cController::SELECTED_SOURCE, Bytes({3}));
    // Nothing moves at once: every send fades, the ones already off in no steps.
    EXPECT_TRUE(DataOf(TakeInforms(), UWORD(cController::SEND_GAIN + 3)).empty());
    EXPECT_TRUE(mController->IsRampRunning());

    std::vector<QByteArray> in;
    std::vector<QByteArray> out;
    std::vector<int> ticksWithSteps;
    // The last step falls on tick 52. The ticks up to 60 show that the ramp then stops and that
    // nothing more is told.
    for (int tick = 1; tick <= 60; ++tick)
    {
        Tick();
        const std::vector<sReceivedMessage> informs = TakeInforms();
        const std::vector<QByteArray> stepIn = DataOf(informs, UWORD(cController::SEND_GAIN + 3));
        const std::vector<QByteArray> stepOut = DataOf(informs, cController::SEND_GAIN);
        // Every inform belongs to source 3 or source 0, so the sends of sources 1 and 2 are silent
        // during the fade.
        EXPECT_EQ(informs.size(), stepIn.size() + stepOut.size()) << tick;
        if (!informs.empty())
        {
            ticksWithSteps.push_back(tick);
        }
        in.insert(in.end(), stepIn.begin(), stepIn.end());
        out.insert(out.end(), stepOut.begin(), stepOut.end());
        // The ramp still counts as running after the last step on tick 52; it is found finished at
        // the next step, on tick 56.
        EXPECT_EQ(mController->IsRampRunning(), tick < 56) << tick;
    }
    // In from -72 dB in steps of 4 x 368, 13 of them; out from 0 dB in steps of 4 x -737, then off.
    std::vector<QByteArray> expectedIn;
    // 72 dB is 18432 units; over 50 frames that is 368 a frame, cut to a whole number, and 4 x 368
    // = 1472 a step. Twelve steps reach -18432 + 17664 = -768.
    for (int k = 1; k <= 12; ++k)
    {
        expectedIn.push_back(Level(SWORD(-18432 + 1472 * k)));
    }
    // A thirteenth full step would end at +704, so the send is held at its target of 0.
    expectedIn.push_back(Level(0));
    std::vector<QByteArray> expectedOut;
    // Over 25 frames it is 737 a frame and 2948 a step. Six steps reach -17688; the seventh would
    // pass -18432 and becomes off. The fade out thus ends on tick 28, well before the fade in.
    for (int k = 1; k <= 6; ++k)
    {
        expectedOut.push_back(Level(SWORD(-2948 * k)));
    }
    expectedOut.push_back(Level(kOff));
    EXPECT_EQ(in, expectedIn);
    EXPECT_EQ(out, expectedOut);
    std::vector<int> everyFourth;
    // Thirteen steps of the longer fade, on ticks 4 to 52.
    for (int tick = 4; tick <= 52; tick += 4)
    {
        everyFourth.push_back(tick);
    }
    EXPECT_EQ(ticksWithSteps, everyFourth);
}

TEST_F(SourceSelectorControllerTest, AFadeTooShortForOneFrameMovesTheSendAtOnce)
{
    struct sCase
    {
        UWORD mFadeIn;
        bool mAtOnce;
    };
    // 256 units are 50 frames, so a time t gives t x 50 / 256 frames, rounded down. 5 gives 0.98
    // and so no frame at all, 6 gives 1.17 and so one frame.
    const sCase cases[] = {{0, true}, {1, true}, {5, true}, {6, false}};
    Build();
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 0}, {INPUT_CHANNEL, 1}}));
    ListenToAll();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mFadeIn);
        Send(cController::SELECTED_SOURCE, Bytes({0}));
        // Eight ticks hold two steps, enough to end the move back to source 0 before the case
        // begins.
        Ticks(8);
        Send(cController::FADE_IN_TIME, Word(c.mFadeIn));
        TakeInforms();
        Send(cController::SELECTED_SOURCE, Bytes({1}));
        const std::vector<QByteArray> atOnce = DataOf(TakeInforms(), UWORD(cController::SEND_GAIN + 1));
        EXPECT_EQ(atOnce, c.mAtOnce ? std::vector<QByteArray>{Level(0)} : std::vector<QByteArray>{});
        EXPECT_EQ(mController->IsRampRunning(), !c.mAtOnce);
        // Any four ticks in a row hold one step, and a fade of one frame is complete after it, so
        // all cases end at the target.
        Ticks(4);
        EXPECT_EQ(mController->GetSendGain(1).mCurrentGain, 0);
    }
}

TEST_F(SourceSelectorControllerTest, ANewLevelOfTheSelectedSourceTakesEffectAtOnceAndStaysThroughAFade)
{
    Build();
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 0}, {INPUT_CHANNEL, 1}, {INPUT_CHANNEL, 2}}));
    Send(cController::FADE_IN_TIME, Word(256));
    Send(cController::FADE_OUT_TIME, Word(256));
    ListenToAll();
    Send(cController::SELECTED_SOURCE, Bytes({1}));
    // Two steps of a fade of 50 frames: source 1 is still on its way in and source 0 on its way
    // out when the levels change.
    Ticks(8);
    TakeInforms();

    // A level of a source not selected is only stored.
    Send(cController::SOURCE_LEVEL + 2, Level(dB(-20)));
    EXPECT_TRUE(DataOf(TakeInforms(), UWORD(cController::SEND_GAIN + 2)).empty());

    Send(cController::SOURCE_LEVEL + 1, Level(dB(-10)));
    // The send jumps straight to the new level, although its fade in had not reached the old one.
    EXPECT_EQ(DataOf(TakeInforms(), UWORD(cController::SEND_GAIN + 1)), std::vector<QByteArray>{Level(dB(-10))});
    // Source 0 is still fading out; source 1 must not be carried back to its old level meanwhile.
    Ticks(200);
    EXPECT_EQ(mController->GetSendGain(1).mCurrentGain, dB(-10));
    EXPECT_EQ(mController->GetSendGain(0).mCurrentGain, kOff);
    EXPECT_FALSE(mController->IsRampRunning());
}

TEST_F(SourceSelectorControllerTest, ASendLevelComingBackFromTheMixerIsOnlyNoted)
{
    Build();
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 0}, {INPUT_CHANNEL, 1}}));
    ListenToAll();
    Send(cController::SEND_GAIN + 1, Level(dB(-12)));
    EXPECT_EQ(mController->GetSendGain(1).mCurrentGain, dB(-12));
    // Only the current gain follows the mixer; the target stays at off. Nothing is told either,
    // since the value came from the far end of the link and would otherwise travel round again.
    EXPECT_EQ(mController->GetSendGain(1).mTargetGain, kOff);
    EXPECT_TRUE(TakeInforms().empty());
    EXPECT_EQ(NewSubscriberGets(UWORD(cController::SEND_GAIN + 1)), Level(dB(-12)));
    // The number of sources is only told.
    Send(cController::NUMBER_OF_SOURCES, Bytes({9}));
    // A message that tries to set it to 9 has no effect: the number follows from the list of
    // sources.
    EXPECT_EQ(mController->GetNumberOfSources(), 2);
}

// ---------------------------------------------------------------- status

TEST_F(SourceSelectorControllerTest, AStatusComesBackAsItWentInAndTellsWhatChanged)
{
    Build();
    ListenToAll();
    Send(M_ALL_SET_CURRENT_STORE, FullStatus());
    EXPECT_EQ(GetStatus(), FullStatus());
    std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ(DataOf(informs, cController::OUTPUT_CHANNEL), std::vector<QByteArray>{Bytes({MONO_AUX_CHANNEL, 1})});
    // Bytes 3 to 42 of the status are the same 40 bytes that the SOURCES parameter carries.
    EXPECT_EQ(DataOf(informs, cController::SOURCES), std::vector<QByteArray>{FullStatus().mid(3, 40)});
    EXPECT_EQ(CountIn(informs, cController::SOURCE_LEVEL, 20), 20u);
    EXPECT_EQ(DataOf(informs, cController::SOURCE_LEVEL + 3), std::vector<QByteArray>{Level(dB(-3))});
    EXPECT_EQ(DataOf(informs, cController::FADE_IN_TIME), std::vector<QByteArray>{Word(0x0102)});
    EXPECT_EQ(DataOf(informs, cController::FADE_OUT_TIME), std::vector<QByteArray>{Word(0x0304)});
    EXPECT_EQ(DataOf(informs, cController::SELECTED_SOURCE), std::vector<QByteArray>{Bytes({2})});
    EXPECT_EQ(DataOf(informs, cController::NUMBER_OF_SOURCES), std::vector<QByteArray>{Bytes({4})});
    EXPECT_EQ(CountIn(informs, cController::SOURCE_NAME, 20), 20u);
    EXPECT_EQ(DataOf(informs, cController::SOURCE_NAME + 2), std::vector<QByteArray>{Name("Overhead")});
    EXPECT_EQ(CountIn(informs, cController::SOURCE_COLOUR, 20), 20u);
    // The stored selection leaves the present sends as they were.
    EXPECT_TRUE(DataOf(informs, cController::SEND_GAIN).empty());
    EXPECT_EQ(mController->GetSendGain(0).mCurrentGain, 0);
    // Source 2 is now the selected one, yet its send stays off. Only when the controller is built
    // again is it put at its level, as the restart test shows.
    EXPECT_EQ(mController->GetSendGain(2).mCurrentGain, kOff);

    // The same status again: the output, sources, names and colours are not told again.
    Send(M_ALL_SET_CURRENT_STORE, FullStatus());
    informs = TakeInforms();
    EXPECT_EQ(CountIn(informs, cController::SOURCES, 2), 0u);
    EXPECT_EQ(CountIn(informs, cController::SOURCE_NAME, 40), 0u);
    // Levels and selection are told again even though they are the same, unlike the output,
    // sources, names and colours.
    EXPECT_EQ(CountIn(informs, cController::SOURCE_LEVEL, 20), 20u);
    EXPECT_EQ(DataOf(informs, cController::SELECTED_SOURCE).size(), 1u);
}

TEST_F(SourceSelectorControllerTest, AStatusOfAnotherVersionLeavesTheControllerAndItsLinksAlone)
{
    Build();
    // The controller gets a working output first, so that there are links which a refused status
    // could damage.
    Send(M_ALL_SET_CURRENT_STORE, FullStatus());
    ListenToAll();
    const QByteArray settings = SettingsBytes(mController->GetSettings());
    const std::vector<tLink> links = Links();
    ASSERT_FALSE(links.empty());
    // Links() makes the controller send all its levels, which are told to the listener as well;
    // those informs are dropped before the check.
    TakeInforms();
    const ULONG requested = gSystemBuilder->GetRequested();

    QByteArray other = FullStatus();
    other[0] = 2;
    // Apart from the version the output differs too, so a status taken in spite of its version
    // would move the links to a matrix.
    other[1] = MONO_MATRIX_CHANNEL;
    const std::string errors = CaptureErrors([&] { Send(M_ALL_SET_CURRENT_STORE, other); });
    EXPECT_TRUE(Contains(errors, "Mismatch version numbers")) << errors;
    EXPECT_EQ(SettingsBytes(mController->GetSettings()), settings);
    EXPECT_TRUE(TakeInforms().empty());
    EXPECT_EQ(gSystemBuilder->GetRequested(), requested);
    EXPECT_EQ(Links(), links);
}

TEST_F(SourceSelectorControllerTest, TheRecallFilterAndChangeTrackingGuardTheStatus)
{
    Build();
    mController->SetRecallFilter(true);
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, FullStatus());
    EXPECT_EQ(mController->GetSettings().mOutputChannel.mChannelStripType, NO_CHANNEL);
    mController->SetRecallFilter(false);
    // The same message as before: with the filter off it goes through, so the filter alone held it
    // back.
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, FullStatus());
    EXPECT_EQ(GetStatus(), FullStatus());

    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_TRUE(mController->IsTrackingChanges());
    std::vector<sReceivedMessage> reply = Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    ASSERT_EQ(reply.size(), 1u);
    // Tracking is on and nothing has changed since, so the update fails and its reply is empty.
    EXPECT_EQ(reply[0].mMethod, M_REPLY_FAIL);
    EXPECT_TRUE(reply[0].mData.isEmpty());

    Send(cController::SOURCE_COLOUR + 4, Bytes({9}));
    // No status comes with the request, and the reply is still a full one with the changed colour
    // in it.
    reply = Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].mMethod, M_REPLY_OK);
    EXPECT_EQ(reply[0].mData.size(), 288);
    // The colours start at byte 268, behind 88 bytes of other fields and 20 names of 9 bytes, so
    // colour 4 is at byte 272.
    EXPECT_EQ(char(reply[0].mData.at(268 + 4)), 9);

    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    EXPECT_FALSE(mController->IsTrackingChanges());
    // Without tracking no change is needed for an OK.
    EXPECT_EQ(Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE)[0].mMethod, M_REPLY_OK);
}

// ---------------------------------------------------------------- links

TEST_F(SourceSelectorControllerTest, EachKindOfOutputLinksTheSendsOfTheSourcesItCanTake)
{
    // Bus order of the configuration: mono groups 0-3, stereo groups 4-7, mono FX 8-9, mono auxes
    // 10-13, stereo FX 14-17, stereo auxes 18-21, mains 22-23, PAFL 24-25, mono matrices 26-27,
    // stereo matrices 28-31.
    const std::string input = "Input Mixer";
    const std::string proxy = "Input to Matrix Proxy";
    const std::string mix = "Mix Mixer";
    struct sCase
    {
        const char* mName;
        sKey mOutput;
        std::vector<tLink> mLinks;
    };
    // A send's method is a base, plus 56 for each strip, plus the output's bus. For input 3 into
    // mono aux 1, bus 11, that is 0x6940 + 168 + 11 = 0x69F3. An aux takes inputs and groups but
    // no other aux and no main, so sources 3 to 5 have no link.
    const auto aux = [&](int m) {
        return std::vector<tLink>{{0, input, UWORD(0x6940 + 56 * 3 + m)},
                                  {1, mix, UWORD(0x36F0 + 56 * 1 + m)},
                                  {2, mix, UWORD(0x36F0 + 56 * 4 + m)},
                                  {8, input, UWORD(0x6940 + 56 * 1 + m)}};
    };
    // A matrix takes auxes and mains as well, and its inputs go through the proxy. Strips in the
    // Mix Mixer are numbered by bus, and a stereo bus takes two places: stereo aux 1 is 18 + 2 =
    // 20, and stereo matrix 1 as output is 28 + 2 = 30.
    const auto matrix = [&](int m) {
        return std::vector<tLink>{{0, proxy, UWORD(0x3A00 + 56 * 3 + m)},  {1, mix, UWORD(0x67F0 + 56 * 1 + m)},
                                  {2, mix, UWORD(0x67F0 + 56 * 4 + m)},    {3, mix, UWORD(0x67F0 + 56 * 12 + m)},
                                  {4, mix, UWORD(0x67F0 + 56 * 20 + m)},   {5, mix, UWORD(0x67F0 + 56 * 22 + m)},
                                  {8, proxy, UWORD(0x3A00 + 56 * 1 + m)}};
    };
    // The cases share one controller, so each output has to clear away the links of the one
    // before. The main, coming after a matrix with seven links, has to leave none.
    const sCase cases[] = {
        {"mono aux", {MONO_AUX_CHANNEL, 1}, aux(11)},
        {"stereo aux", {STEREO_AUX_CHANNEL, 0}, aux(18)},
        {"mono matrix", {MONO_MATRIX_CHANNEL, 0}, matrix(26)},
        {"stereo matrix", {STEREO_MATRIX_CHANNEL, 1}, matrix(30)},
        {"main", {MAIN_CHANNEL, 0}, {}},
        {"group", {MONO_GROUP_CHANNEL, 0}, {}},
        {"missing aux", {MONO_AUX_CHANNEL, 9}, {}},
        {"FX send", {MONO_FX_SEND_CHANNEL, 0}, {}},
        {"none", {NO_CHANNEL, 0}, {}},
    };
    Build();
    // 6: no input; 7: an FX send; 9: a group that does not exist; 10: an input past the last one.
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 3}, {MONO_GROUP_CHANNEL, 1}, {STEREO_GROUP_CHANNEL, 0},
                                        {MONO_AUX_CHANNEL, 2}, {STEREO_AUX_CHANNEL, 1}, {MAIN_CHANNEL, 0},
                                        {INPUT_CHANNEL, 255}, {MONO_FX_SEND_CHANNEL, 0}, {INPUT_CHANNEL, 1},
                                        {MONO_GROUP_CHANNEL, 7}, {INPUT_CHANNEL, 200}}));
    // There are sources but no output yet, and a link needs both.
    EXPECT_TRUE(Links().empty());
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Send(cController::OUTPUT_CHANNEL, Bytes({c.mOutput.mType, c.mOutput.mNumber}));
        EXPECT_EQ(Links(), c.mLinks);
        // The links of the output before are gone both ways.
        EXPECT_EQ(LinksBack(), int(c.mLinks.size()));
    }
}

TEST_F(SourceSelectorControllerTest, TheSelectionReachesTheMixersAndTheirSendsComeBack)
{
    Build();
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 3}, {MONO_GROUP_CHANNEL, 1}}));
    Send(cController::SOURCE_LEVEL + 1, Level(dB(-3)));
    Send(cController::OUTPUT_CHANNEL, Bytes({MONO_AUX_CHANNEL, 1}));
    // Setting up sources, level and output has sent levels already; they are dropped so that only
    // the selection is seen.
    ForgetMixers();
    Send(cController::SELECTED_SOURCE, Bytes({1}));
    // The source left behind is input 3 and goes off at the Input Mixer, while the new one is mono
    // group 1, strip 1 of the Mix Mixer, and gets its stored level.
    EXPECT_EQ(DataOf(Parameters(*mInputMixer), UWORD(0x6940 + 56 * 3 + 11)), std::vector<QByteArray>{Level(kOff)});
    EXPECT_EQ(DataOf(Parameters(*mMixMixer), UWORD(0x36F0 + 56 + 11)), std::vector<QByteArray>{Level(dB(-3))});

    // The mixer's own change of the send comes back and is noted.
    mMixMixer->InformOtherObjects(
        MakeMessage(kNoConnection, mMixMixer->GetHandle(), kNoHandle, UWORD(0x36F0 + 56 + 11), Level(dB(-9))));
    DeliverAll();
    EXPECT_EQ(mController->GetSendGain(1).mCurrentGain, dB(-9));

    // An output that is a main makes no links: a fade onto it moves nothing in any mixer.
    Send(cController::OUTPUT_CHANNEL, Bytes({MAIN_CHANNEL, 0}));
    Send(cController::FADE_IN_TIME, Word(256));
    ForgetMixers();
    Send(cController::SELECTED_SOURCE, Bytes({0}));
    // A fade of 50 frames is over after 56 ticks, so 80 cover every step of it.
    Ticks(80);
    for (cRecordingObject* mixer : Mixers())
    {
        EXPECT_TRUE(Parameters(*mixer).empty()) << mixer->GetName();
    }
}

TEST_F(SourceSelectorControllerTest, ANewMixerConfigurationMovesTheLinks)
{
    Build();
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 3}, {MONO_GROUP_CHANNEL, 3}}));
    Send(cController::OUTPUT_CHANNEL, Bytes({MONO_AUX_CHANNEL, 1}));
    ASSERT_EQ(Links().size(), 2u);

    // Two mono groups fewer: the aux moves down by two and group 3 is gone.
    SetEngineConfiguration(Configuration(2, 2, 2, 2, 4, 2, 2, 2, 1, nMixerConfig::LR));
    // The new bus order does not move the links until the controller is told of it.
    mController->NewMixerConfiguration();
    DeliverAll();
    // Mono aux 1 was bus 11 and is now bus 9. The link of source 1 is dropped, since only mono
    // groups 0 and 1 are left.
    EXPECT_EQ(Links(), (std::vector<tLink>{{0, "Input Mixer", UWORD(0x6940 + 56 * 3 + 9)}}));
    // A single entry is left at the mixers, so the subscriptions on bus 11 and on group 3 are gone
    // too.
    EXPECT_EQ(LinksBack(), 1);
}

TEST_F(SourceSelectorControllerTest, RightHandStereoInputsLeaveTheListAndLaterEntriesMoveUp)
{
    Build();
    // Entries 1 and 2 are inputs 1 and 3, which will both become right-hand inputs. Input 5 is a
    // right-hand input by number, but its pair stays mono.
    Send(cController::SOURCES, Sources({{INPUT_CHANNEL, 0}, {INPUT_CHANNEL, 1}, {INPUT_CHANNEL, 3},
                                        {INPUT_CHANNEL, 5}, {MONO_GROUP_CHANNEL, 0}}));
    const char* const names[] = {"In 1", "In 2", "In 4", "In 6", "Group 1"};
    for (int i = 0; i < 5; ++i)
    {
        Send(cController::SOURCE_NAME + i, Name(names[i]));
        Send(cController::SOURCE_COLOUR + i, Bytes({10 + i}));
    }
    Send(cController::SOURCE_LEVEL + 1, Level(dB(-6)));
    Send(cController::OUTPUT_CHANNEL, Bytes({MONO_AUX_CHANNEL, 1}));
    ListenToAll();

    // Nothing to remove: nothing told.
    mController->NewInputStereoConfiguration();
    EXPECT_TRUE(TakeInforms().empty());

    // Inputs 1 and 2 (0-based 0 and 1) become a pair, and so do 3 and 4: two right-hand inputs in a row.
    SetEngineStereoPairs({0, 1});
    mController->NewInputStereoConfiguration();
    const sSourceSelectorControllerSettings& settings = mController->GetSettings();
    const sKey expected[] = {{INPUT_CHANNEL, 0}, {INPUT_CHANNEL, 5}, {MONO_GROUP_CHANNEL, 0}, {NO_CHANNEL, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(settings.mSources[i].mChannelStripType, expected[i].mType) << i;
        EXPECT_EQ(settings.mSources[i].mChannelStripTypeNumber, expected[i].mNumber) << i;
    }
    EXPECT_STREQ(settings.mLabels[0].mName, "In 1");
    EXPECT_STREQ(settings.mLabels[1].mName, "In 6");
    EXPECT_STREQ(settings.mLabels[2].mName, "Group 1");
    // The colour moves together with the name: 13 was given to entry 3, input 5, which is entry 1
    // now.
    EXPECT_EQ(settings.mLabels[1].mColour, 13);
    EXPECT_EQ(settings.mLabels[2].mColour, 14);
    // The last entry keeps the last name; the levels stay where they were.
    EXPECT_STREQ(settings.mLabels[18].mName, "Source19");
    EXPECT_STREQ(settings.mLabels[19].mName, "Source19");
    // Levels belong to the place in the list and not to the source, so the -6 dB set for input 1
    // now applies to input 5.
    EXPECT_EQ(settings.mSourceLevels[1], dB(-6));

    const std::vector<sReceivedMessage> informs = TakeInforms();
    // The two removals are told together, as one new list and one new count.
    EXPECT_EQ(DataOf(informs, cController::SOURCES),
              std::vector<QByteArray>{Sources({{INPUT_CHANNEL, 0}, {INPUT_CHANNEL, 5}, {MONO_GROUP_CHANNEL, 0}})});
    EXPECT_EQ(DataOf(informs, cController::NUMBER_OF_SOURCES), std::vector<QByteArray>{Bytes({3})});
    // All 20 names are told, also those the removal did not change.
    EXPECT_EQ(CountIn(informs, cController::SOURCE_NAME, 20), 20u);
    EXPECT_EQ(CountIn(informs, cController::SOURCE_COLOUR, 20), 20u);
    // The links follow the shortened list: source 1 now leads to input 5, and mono group 0 has
    // become source 2.
    EXPECT_EQ(Links(), (std::vector<tLink>{{0, "Input Mixer", UWORD(0x6940 + 0 + 11)},
                                           {1, "Input Mixer", UWORD(0x6940 + 56 * 5 + 11)},
                                           {2, "Mix Mixer", UWORD(0x36F0 + 0 + 11)}}));

    // A status that brings right-hand inputs (3 and 1, 0-based) back has them removed as well.
    Send(M_ALL_SET_CURRENT_STORE, FullStatus());
    // Of the four sources in the status, inputs 3 and 1 go and the two groups move up to entries 0
    // and 1.
    EXPECT_EQ(mController->GetSettings().mSources[0].mChannelStripType, MONO_GROUP_CHANNEL);
    EXPECT_EQ(mController->GetSettings().mSources[1].mChannelStripType, STEREO_GROUP_CHANNEL);
    EXPECT_EQ(mController->GetSettings().mSources[2].mChannelStripType, NO_CHANNEL);
    EXPECT_EQ(mController->GetNumberOfSources(), 2);
    // The status selected source 2, which is past the end of the two sources left, so the
    // selection goes back to the first.
    EXPECT_EQ(mController->GetSettings().mSelectedSource, 0);
}

TEST_F(SourceSelectorControllerTest, NamesFollowTheAudioCoresFormat)
{
    char name[40];
    // The number is used as given, without adding 1, and is padded with a zero to two digits.
    cController::FormatName(name, sizeof(name), 7);
    EXPECT_STREQ(name, "Source Select Controller 07");
    cController::FormatName(name, sizeof(name), 20);
    EXPECT_STREQ(name, "Source Select Controller 20");
}
