// A configuration CSV file against the engine the editor runs offline: the
// touch screen's channel and patching models follow the engine's name and
// colour managers, input configuration and channel mapper through the system
// builder's links, an import reaches those engine objects through them, and
// an export writes what they hold.
#include "Common/CSVImport/CSVDataLines.h"
#include "Common/CSVImport/ConfigCSVFile.h"
#include "Common/CSVImport/ImportDataManager.h"
#include "Common/StageBox/NameColourManager.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/VXIdentification.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

using namespace nCSVImportDefines;
using nVXBoxTest::cOfflineEngineApplication;
using nVXBoxTest::FindLocal;
using nVXBoxTest::WaitForLinks;

namespace
{
// Strip numbers count from zero here, while the file's rows count from one: the row "Input,1"
// belongs to Key(INPUT_CHANNEL, 0).
sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

// Each test gets its own engine, user-interface holder and import manager, built in that order and
// taken down in reverse. Tests act on one side and poll the other, because a change reaches the
// far side only through messages.
class cImportToEngineTest : public ::testing::Test
{
protected:
    // The engine has to run and be linked before the holder is made, and the channel model has to
    // know the engine's configuration before the import manager is built on top of it. A failed
    // ASSERT ends SetUp at once, so the later steps never run on a null pointer.
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        ASSERT_TRUE(mFolder.isValid());
        mApplication = std::make_unique<cOfflineEngineApplication>(mFolder.filePath("Engine"));
        mApplication->Start();
        ASSERT_TRUE(WaitForLinks());
        cUIManagerHolder::CreateInstance();
        // The channels the import reads come with the holder's login; no surface runs here, so
        // the links to its objects give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        nHolderPhases::LogIn();
        mChannels = cUIManagerHolder::Instance()->GetChannelManager();
        ASSERT_NE(mChannels, nullptr);
        mPatching = cUIManagerHolder::Instance()->GetAudioSendReceivePointManager();
        FollowTheEngine();
        {
            // The lock covers the construction only; the block ends before the wait that follows,
            // so the wait runs without it.
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<cImportDataManager>(cImportDataManager::kName);
        }
        ASSERT_TRUE(WaitForLinks());
    }
    // mFile was given a raw pointer to the manager, so it goes first. The manager is destroyed
    // under the same lock it was made under, then the holder with the channel and patching models,
    // and the engine last.
    void TearDown() override
    {
        mFile.reset();
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
        }
        cUIManagerHolder::DeleteInstance();
        mApplication.reset();
    }

    // Runs f on the engine's object of that name under the message-poll lock.
    template <typename T>
    void OnEngine(const char* name, const std::function<void(T&)>& f)
    {
        // The lock is held for both the lookup and the call of f, and the pointer does not leave
        // this function. Callers copy out what they need and compare it after the lock is
        // released.
        cSyscallMessagesPollLocker pollLock;
        T* const object = dynamic_cast<T*>(FindLocal(name));
        // Null means either that no object has this name or that it is of another type. The ASSERT
        // leaves only this function, not the test that called it: f is not run, and the caller
        // goes on with whatever its variables held before.
        ASSERT_NE(object, nullptr) << name;
        f(*object);
    }
    // Returns a copy of one mapper entry. If the mapper is not found, the failure is recorded and
    // a default sAudioSource comes back.
    sAudioSource Patched(cChannelMapper::eSection section, int entry)
    {
        sAudioSource source;
        OnEngine<cChannelMapper>("Channel Mapper",
                                 [&](cChannelMapper& mapper) { source = mapper.GetSection(section)[entry]; });
        return source;
    }
    // Every poll goes through Patched and so takes the lock anew, which leaves it free between
    // polls for the messages that bring the change. The boolean result lets a caller add the name
    // of its table row to the failure.
    bool WaitPatched(cChannelMapper::eSection section, int entry, UBYTE type, UWORD number)
    {
        return WaitUntil([&] { return Patched(section, entry) == MakeAudioSource(type, number); });
    }
    // Pairs count from zero and cover channels 2 * pair and 2 * pair + 1: pair 1 is channels 2 and
    // 3, pair 2 is channels 4 and 5. On return the engine and the channel model both hold the new
    // configuration.
    void MakeInputPairStereo(UBYTE pair)
    {
        OnEngine<cVXIdentification>(cVXIdentification::kName, [&](cVXIdentification& identification) {
            cJVNetMessage message;
            for (int i = 0; i < sIPStereoConfigurationData::kNumberOfInputPairs; ++i)
            {
                // One byte goes out for every pair, not just for the one asked for. With pair 1
                // the bytes begin 0, 1, 0, so all other pairs are sent as mono.
                message.AppendDataBufferUBYTE(i == pair ? 1 : 0);
            }
            message.AppendDataBufferUBYTE(0);
            identification.SetInputStereoConfiguration(message, false);
        });
        const cAudioCoreDM& core = *mApplication->GetBox()->GetAudioCore();
        // FollowTheEngine copies what the audio core holds at that moment. Without this wait it
        // could copy the configuration from before the change, and the channel model would stay
        // mono.
        ASSERT_TRUE(WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            return core.GetInputStereoConfiguration().mIsStereo[pair];
        }));
        FollowTheEngine();
        ASSERT_TRUE(mChannels->IsInputPairStereo(pair));
        ASSERT_TRUE(WaitForLinks());
    }
    // The engine's configurations passed on as the holder passes on a stage box's.
    void FollowTheEngine()
    {
        sMixerConfigurationSettings mixer;
        sInputConfigurationSettings inputs;
        {
            // Both configurations are copied under one lock, so they belong to the same moment.
            // The models are then given the copies, with the lock already released.
            cSyscallMessagesPollLocker pollLock;
            const cAudioCoreDM& core = *mApplication->GetBox()->GetAudioCore();
            mixer = core.GetMixerConfiguration();
            inputs = core.GetInputStereoConfiguration();
        }
        cUIManagerHolder::Instance()->GetUINameColourManager()->SetInputConfiguration(inputs);
        mChannels->NewMixerConfiguration(mixer, inputs, false);
        mChannels->NewInputConfiguration(mixer, inputs);
    }
    QString Write(const QByteArray& content)
    {
        const QString path = mFolder.filePath("in.csv");
        QFile file(path);
        // EXPECT is used because ASSERT cannot return from a function that has a return value. The
        // file is closed when the local QFile goes out of scope, so the content is on disk before
        // a caller opens the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Declared first and therefore destroyed last: the folder with the engine's files is removed
    // only after everything that uses it has gone.
    QTemporaryDir mFolder;
    std::unique_ptr<cOfflineEngineApplication> mApplication;
    // This pointer and mPatching are borrowed from the holder. They are valid from SetUp until
    // DeleteInstance in TearDown.
    cChannelManager* mChannels = nullptr;
    cAudioSendReceivePointManager* mPatching = nullptr;
    std::unique_ptr<cImportDataManager> mManager;
    std::unique_ptr<cConfigCSVFile> mFile;
};

// Names are set on the engine's side and read from the channel model, the opposite direction to an
// import. The counts come first, then names and colours, then the stereo pairing.
TEST_F(cImportToEngineTest, TheChannelModelListsWhatTheMixerConfigurationHasAndFollowsTheNames)
{
    // The engine's first configuration: ten mono groups and auxes, no stereo buses, LR mains.
    struct sCase
    {
        eChannelStripType mType;
        int mCount;
    };
    const sCase cases[] = {{INPUT_CHANNEL, 64},    {MONO_GROUP_CHANNEL, 10}, {STEREO_GROUP_CHANNEL, 0},
                           {MONO_AUX_CHANNEL, 10}, {STEREO_MATRIX_CHANNEL, 0}, {FX_RETURN_CHANNEL, 12},
                           {DCA_CHANNEL, 16},      {MONO_WEDGE_CHANNEL, 1}, {STEREO_IEM_CHANNEL, 1}};
    // The wait is for one strip type only; the loop below then checks each row once, without
    // waiting.
    ASSERT_TRUE(WaitUntil([&] { return mChannels->GetNumberOfChannels(MONO_GROUP_CHANNEL) == 10; }));
    for (const sCase& row : cases)
    {
        EXPECT_EQ(mChannels->GetNumberOfChannels(row.mType), row.mCount) << int(row.mType);
        // The mute groups follow the DCAs in their strip type, and carry no names of their own.
        const int past = row.mType == DCA_CHANNEL ? row.mCount + cChannelManager::kNumberOfMuteGroups : row.mCount;
        // Asks for the strip one past the end, which must be null. For the ten mono groups that is
        // number 10, and for a type with a count of 0 it is number 0.
        EXPECT_EQ(mChannels->GetChannel(row.mType, UBYTE(past)), nullptr) << int(row.mType);
    }
    OnEngine<cNameColourManager>("Input Channel Name Colour Manager", [](cNameColourManager& names) {
        names.SetChannelName(3, "Kick");
        names.SetChannelColour(3, RGB_LED_YELLOW);
    });
    // The monitor manager numbers wedges and in-ear strips in one run: with one wedge at entry 0,
    // entry 1 is the first stereo in-ear strip. That is why the name set at 1 is looked for at
    // STEREO_IEM_CHANNEL 0.
    OnEngine<cNameColourManager>("Monitor Channel Name Colour Manager",
                                 [](cNameColourManager& names) { names.SetChannelName(1, "Ears"); });
    cChannel* const kick = mChannels->GetChannel(INPUT_CHANNEL, 3);
    ASSERT_NE(kick, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return kick->GetName() == QLatin1String("Kick"); }));
    ASSERT_TRUE(WaitUntil([&] { return kick->GetColour() == RGB_LED_YELLOW; }));
    ASSERT_TRUE(WaitUntil([&] { return mChannels->GetChannel(STEREO_IEM_CHANNEL, 0)->GetName() == "Ears"; }));
    // The wedge at entry 0 must not have picked up the name given to its neighbour.
    EXPECT_EQ(mChannels->GetChannel(MONO_WEDGE_CHANNEL, 0)->GetName(), QLatin1String("Wedge"));
    // Every input is mono until a pair is made stereo.
    EXPECT_TRUE(kick->LeftHandSide());
    EXPECT_EQ(kick->GetPairedChannel(), nullptr);
    MakeInputPairStereo(1);
    // Channel 3 is the odd half of pair 1, so it becomes the right-hand leg and its partner is
    // channel 2.
    EXPECT_FALSE(kick->LeftHandSide());
    EXPECT_EQ(kick->GetPairedChannel(), mChannels->GetChannel(INPUT_CHANNEL, 2));
}

// Here the import manager is the sender, and the results are read from the engine's own managers
// and mapper. Three kinds of input are covered for names and colours: a valid one, a colour out of
// range and a strip that does not exist.
TEST_F(cImportToEngineTest, NamesColoursAndOutputPatchesReachTheEngine)
{
    mManager->SendNameColourData(Key(INPUT_CHANNEL, 5), QStringLiteral("Vox"), RGB_LED_BLUE);
    // Not a colour: the name is set, the colour kept.
    mManager->SendNameColourData(Key(DCA_CHANNEL, 2), QStringLiteral("Drums"), eRGBLEDColours(8));
    // A group the configuration does not have is passed over.
    mManager->SendNameColourData(Key(MONO_GROUP_CHANNEL, 20), QStringLiteral("None"), RGB_LED_RED);
    // Reads through OnEngine on each poll. A missing manager gives an empty text, which can match
    // none of the expected names.
    const auto name = [this](const char* manager, UBYTE channel) {
        std::string text;
        OnEngine<cNameColourManager>(manager, [&](cNameColourManager& names) { text = names.GetChannelName(channel); });
        return text;
    };
    ASSERT_TRUE(WaitUntil([&] { return name("Input Channel Name Colour Manager", 5) == "Vox"; }));
    ASSERT_TRUE(WaitUntil([&] { return name("DCA Channel Name Colour Manager", 2) == "Drums"; }));
    // The colour travels in a message of its own after the name's.
    const auto colour = [this](const char* manager, UBYTE channel) {
        eRGBLEDColours value = RGB_LED_OFF;
        OnEngine<cNameColourManager>(manager, [&](cNameColourManager& names) { value = names.GetChannelColour(channel); });
        return value;
    };
    EXPECT_TRUE(WaitUntil([&] { return colour("Input Channel Name Colour Manager", 5) == RGB_LED_BLUE; }))
        << int(colour("Input Channel Name Colour Manager", 5));
    // The name sent with the refused colour has arrived by now, and DCA 2 must still show the red
    // it had before.
    OnEngine<cNameColourManager>("DCA Channel Name Colour Manager", [](cNameColourManager& names) {
        EXPECT_EQ(names.GetChannelColour(2), RGB_LED_RED);
    });

    sAudioTarget target;
    target.mTargetType = TARGET_LOCAL_OUTPUT;
    target.mTargetNumber = 2;
    // The target's type picks the mapper section and its number is the entry in it: local output 2
    // is read back from SEC_LOCAL_OUTPUTS at 2, and the second patch from SEC_PZ_OUTPUTS at 7.
    mManager->SendOuputPatch(target, MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 41));
    target.mTargetType = TARGET_PZ_OUTPUT;
    target.mTargetNumber = 7;
    mManager->SendOuputPatch(target, MakeAudioSource(SOURCE_MONO_AUX, 3));
    EXPECT_TRUE(WaitPatched(cChannelMapper::SEC_LOCAL_OUTPUTS, 2, SOURCE_IO_MODULE_1_INPUT, 41));
    EXPECT_TRUE(WaitPatched(cChannelMapper::SEC_PZ_OUTPUTS, 7, SOURCE_MONO_AUX, 3));
    // The model hears the mapper's answer too, so the output reads back.
    ASSERT_TRUE(WaitUntil([&] {
        return mPatching->GetReceivePoint(TARGET_LOCAL_OUTPUT, 2)->GetPatchedSendPoint()->GetSource() ==
               MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 41);
    }));
}

// Covers two things that one call does for a stereo pair: it patches the second leg, and it copies
// the left socket's preamp values to the socket of the right leg.
TEST_F(cImportToEngineTest, InputPatchesTakeBothLegsOfAStereoPairAndCopyThePreampValues)
{
    MakeInputPairStereo(1);
    struct sCase
    {
        const char* mWhat;
        UBYTE mChannel;
        sAudioSource mSource;
        sAudioSource mLeft;
        sAudioSource mRight;
    };
    // A stereo channel takes the even and odd socket of one pair, whichever of the two is named:
    // socket 5 is brought down to 4, giving 4 and 5. The signal generator goes to both legs
    // unchanged. A mono channel keeps an odd socket as given, so 9 stays 9. The generator must
    // stay the last row for channel 2, because the check after the loop relies on it.
    const sCase cases[] = {
        {"even socket", 2, MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 2), MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 2),
         MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 3)},
        {"odd socket", 2, MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 5), MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 4),
         MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 5)},
        {"signal generator on both legs", 2, MakeAudioSource(SOURCE_SIGNAL_GENERATOR, 0),
         MakeAudioSource(SOURCE_SIGNAL_GENERATOR, 0), MakeAudioSource(SOURCE_SIGNAL_GENERATOR, 0)},
        {"mono channel", 6, MakeAudioSource(SOURCE_LOCAL_INPUT, 9), MakeAudioSource(SOURCE_LOCAL_INPUT, 9),
         MakeAudioSource(SOURCE_LOCAL_INPUT, 7)},
    };
    for (const sCase& row : cases)
    {
        // Starts as true, so the expected false can only have been written by the call. No preamp
        // values have been put in yet, so there are none to replace.
        bool overwritten = true;
        mManager->SendChannelInputPatch(Key(INPUT_CHANNEL, row.mChannel), row.mSource, 0, overwritten);
        EXPECT_FALSE(overwritten) << row.mWhat;
        EXPECT_TRUE(WaitPatched(cChannelMapper::SEC_INPUT_CHANNELS, row.mChannel, row.mLeft.mSourceType,
                                row.mLeft.mSourceNumber))
            << row.mWhat;
        if (row.mChannel == 2)
        {
            EXPECT_TRUE(WaitPatched(cChannelMapper::SEC_INPUT_CHANNELS, 3, row.mRight.mSourceType,
                                    row.mRight.mSourceNumber))
                << row.mWhat;
        }
    }
    // The right-hand leg is passed over: channel 3 keeps the signal generator.
    bool overwritten = false;
    mManager->SendChannelInputPatch(Key(INPUT_CHANNEL, 3), MakeAudioSource(SOURCE_LOCAL_INPUT, 1), 0, overwritten);
    // No change is expected, so there is no condition to poll for; the entry is read once after
    // the links have settled.
    ASSERT_TRUE(WaitForLinks());
    EXPECT_EQ(Patched(cChannelMapper::SEC_INPUT_CHANNELS, 3), MakeAudioSource(SOURCE_SIGNAL_GENERATOR, 0));

    // Socket 3 of IO 1 (number 2) given, socket 4 given too: the partner's values are replaced.
    mManager->Reset();
    mManager->InsertSocketIntoMap(cSocket::IO_PORT_1, 2, 0x9000, TRI_ON, TRI_OFF);
    mManager->InsertSocketIntoMap(cSocket::IO_PORT_1, 3, 0x8400, TRI_OFF, TRI_OFF);
    mManager->SendChannelInputPatch(Key(INPUT_CHANNEL, 2), MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 2), 0,
                                    overwritten);
    // Socket 3 already had values of its own when those of socket 2 were copied over them, and the
    // flag reports that.
    EXPECT_TRUE(overwritten);
    QObject owner;
    QQmlObjectListModel<cCSVDataLineBase> lines(&owner);
    auto* const partner = new cChannelLine(&owner, OK, 0, Key(INPUT_CHANNEL, 3), QString(), RGB_LED_RED,
                                           MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 3));
    // Location and number say which socket's values the line is to receive. The line itself starts
    // without them, and AddPreampDataToChannelData fills them in.
    partner->Preamp().mLocation = cSocket::IO_PORT_1;
    partner->Preamp().mNumber = 3;
    lines.append(partner);
    mManager->AddPreampDataToChannelData(&lines, &owner);
    // Gain and pad show whose values these are. The left socket's 0x9000 lies 0x1000, or 16 * 256,
    // above 0x8000 and gives 16, and its pad is on where the partner's was off. Phantom power was
    // off for both sockets.
    EXPECT_EQ(partner->Preamp().mGain, 16);
    EXPECT_EQ(partner->Preamp().mPad, TRI_ON);
    EXPECT_EQ(partner->Preamp().mPhantom, TRI_OFF);
}

TEST_F(cImportToEngineTest, VirtualSoundCheckPatchesAndTheExportReadThemBack)
{
    // Makes channels 4 and 5 a pair, while channel 0 stays mono.
    MakeInputPairStereo(2);
    mManager->SendVirtualSoundCheckPatch(0, 5);
    // The odd socket 7 is brought down to 6 for the left leg, and channel 5 takes 7. Mono channel
    // 0 above keeps its odd socket 5 as given.
    mManager->SendVirtualSoundCheckPatch(4, 7);
    EXPECT_TRUE(WaitPatched(cChannelMapper::SEC_VIRTUAL_INPUTS, 0, SOURCE_VIRTUAL_SOUND_CHECK, 5));
    EXPECT_TRUE(WaitPatched(cChannelMapper::SEC_VIRTUAL_INPUTS, 4, SOURCE_VIRTUAL_SOUND_CHECK, 6));
    EXPECT_TRUE(WaitPatched(cChannelMapper::SEC_VIRTUAL_INPUTS, 5, SOURCE_VIRTUAL_SOUND_CHECK, 7));
    // The mapper has the patch already, but the channel model hears of it later. The lines are
    // built only once the model shows it too.
    ASSERT_TRUE(WaitUntil([&] {
        return mChannels->GetChannel(INPUT_CHANNEL, 5)->GetVirtualInputSource()->GetSource().mSourceNumber == 7;
    }));
    QObject owner;
    QQmlObjectListModel<cCSVDataLineBase> lines(&owner);
    mManager->AddVirtualSoundCheckToDataToObjectModel(&lines, &owner);
    std::map<int, int> sockets;
    for (int row = 0; row < lines.size(); ++row)
    {
        const auto* line = qobject_cast<cVirtualSoundCheckLine*>(lines.at(row));
        ASSERT_NE(line, nullptr);
        // Keyed by channel, so the checks below do not depend on the order of the rows.
        sockets[line->Channel()] = line->Socket();
    }
    EXPECT_EQ(sockets[0], 5);
    EXPECT_EQ(sockets[4], 6);
    // Channel 5 is the right-hand leg of its pair: only the left one is written; every other
    // input keeps the engine's first patch, its own socket.
    EXPECT_EQ(sockets.count(5), 0u);
    // 64 inputs less the one right-hand leg. The entries read with operator[] after this line
    // cannot change the count, as that operator adds a missing key.
    EXPECT_EQ(sockets.size(), 63u);
    EXPECT_EQ(sockets[1], 1);
}

// Runs the whole way round: text to engine, engine to models, models to text. Input 1 becomes
// channel 0 fed from local input 2, group 2 becomes mono group 1, and surface output 4 becomes
// local output 3 fed from aux 0.
TEST_F(cImportToEngineTest, AFileImportedIsWhatTheExportWritesBack)
{
    mFile = std::make_unique<cConfigCSVFile>(nullptr,
                                             Write("[Version],V1.0\n"
                                                   "[Channels]\n"
                                                   "Input,1,Vox,Red,Surface,3\n"
                                                   "Group,2,Subs,Blue\n"
                                                   "[Outputs]\n"
                                                   "Surface,4,Aux,1\n"),
                                             mManager.get(), true);
    // The spy must exist before ApplyChanges, or a completion signalled early would be missed.
    QSignalSpy applied(mFile.get(), &cConfigCSVFile::fileComplete);
    mFile->ApplyChanges();
    ASSERT_TRUE(WaitUntil([&] { return applied.count() == 1; }));
    EXPECT_TRUE(WaitPatched(cChannelMapper::SEC_INPUT_CHANNELS, 0, SOURCE_LOCAL_INPUT, 2));
    EXPECT_TRUE(WaitPatched(cChannelMapper::SEC_LOCAL_OUTPUTS, 3, SOURCE_MONO_AUX, 0));
    ASSERT_TRUE(WaitUntil([&] { return mChannels->GetChannel(MONO_GROUP_CHANNEL, 1)->GetName() == "Subs"; }));
    // The export must not start before the patching model has heard the mapper's answer, or it
    // could write the earlier patch.
    ASSERT_TRUE(WaitUntil([&] {
        return mPatching->GetReceivePoint(TARGET_LOCAL_OUTPUT, 3)->GetPatchedSendPoint()->GetSource().mSourceType ==
               SOURCE_MONO_AUX;
    }));

    const QString out = mFolder.filePath("out.csv");
    // With false as the last argument the object exports, and it starts without a call to
    // ApplyChanges. The signal arrives from the event loop, so a spy made after the constructor
    // still catches it.
    mFile = std::make_unique<cConfigCSVFile>(nullptr, out, mManager.get(), false);
    QSignalSpy written(mFile.get(), &cConfigCSVFile::fileComplete);
    ASSERT_TRUE(WaitUntil([&] { return written.count() == 1; }));
    ASSERT_TRUE(written.at(0).at(0).toBool());
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The leading line break ties the match to the start of a row. The end is left open, so
    // further columns may follow the ones that were imported.
    EXPECT_TRUE(text.contains(QRegularExpression("\\nInput,1,Vox,Red,Surface,3")))
        << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("\\nGroup,2,Subs,Blue"))) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("\\nSurface,4,Aux,1"))) << text.toStdString();
}
} // namespace
