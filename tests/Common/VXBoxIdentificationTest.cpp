// The engine's and the surface's identification objects, asked and commanded
// as another unit's discovery objects do, on real storage and data files in a
// temporary folder. Messages are delivered on the test's own thread.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/VXBoxIdentificationBase.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/QT/NetworkConnection.h"
#include "StageBox/Core/VXIdentification.h"
#include "Surface/Core/SurfaceIdentification.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr qint64 kEngineStorageSize = 0x200000;

// Text as the wire carries it: the characters, NUL-padded (or cut) to size.
QByteArray Field(const std::string& text, int size, char pad = '\0')
{
    // Starts as size pad bytes and overwrites from the left, so Field("FOH", 17) is three letters
    // and 14 NULs. A text as long as the field leaves no room for a NUL at the end.
    QByteArray field(size, pad);
    for (int index = 0; index < size && index < int(text.size()); ++index)
    {
        field[index] = text[size_t(index)];
    }
    return field;
}

// A text and its NUL.
QByteArray Text(const std::string& text)
{
    // The length given is one more than the text, which takes in the NUL that c_str guarantees.
    return QByteArray(text.c_str(), int(text.size()) + 1);
}

std::string Printable(const QByteArray& data)
{
    // Spaced hex makes NULs and blanks visible when a comparison fails; as text, a field padded
    // with either would look alike.
    return data.toHex(' ').toStdString();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // The marker text keeps a file that cannot be opened apart from one that is there but empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    // Truncate drops older, longer contents, and the result is true only if every byte was
    // accepted. The file is closed when the local object goes.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

QByteArray Packed(const sMixerConfigurationSettings& configuration)
{
    // Uses the structure's own packing, so the tests follow its layout. The result is 11 bytes,
    // one short of a command, which also carries a flag byte.
    cJVNetMessage message(sMixerConfigurationSettings::kJVNetMessageLength);
    configuration.PackJVNetMessage(message, 0);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

QByteArray Packed(const sInputConfigurationSettings& configuration)
{
    // One byte for each of the 48 inputs. Commands append a flag byte, which makes 49.
    cJVNetMessage message(sInputConfigurationSettings::kJVNetMessageLength);
    configuration.PackJVNetMessage(message, 0);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

sMixerConfigurationSettings Configuration(UBYTE monoGroups, UBYTE stereoGroups, UBYTE monoFXSends, UBYTE monoAuxes,
                                          UBYTE monoMatrices, UBYTE pafls, nMixerConfig::eMainMixMode mode)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = monoGroups;
    configuration.mNumberOfStereoGroups = stereoGroups;
    configuration.mNumberOfMonoFXSends = monoFXSends;
    configuration.mNumberOfMonoAuxes = monoAuxes;
    configuration.mNumberOfMonoMatrices = monoMatrices;
    configuration.mNumberOfPAFLs = pafls;
    configuration.mMainMixMode = mode;
    configuration.mStereoLRChannels = true;
    // Called after all fields are set, so that what the structure caches matches them. The test
    // that edits a copy of a configuration calls it again for the same reason.
    configuration.UpdateCache();
    return configuration;
}

// The engine box as far as the identification asks it: fixed answers, and the scene manager's notices kept.
class cFakeEngineBox : public cVXIdentificationEngineBox
{
public:
    UBYTE GetBootStatus() override { return mBootStatus; }
    UBYTE GetInputAudioBoardID() override { return mInputAudioBoardID; }
    UBYTE GetMainBoardID() override { return mMainBoardID; }
    void SceneManagerNewMixerConfiguration(bool showRecall) override { mMixerNotices.push_back(showRecall); }
    void SceneManagerNewInputStereoConfiguration() override { ++mInputNotices; }

    UBYTE mBootStatus = 0;
    UBYTE mInputAudioBoardID = 0x21;
    UBYTE mMainBoardID = 0x30;
    // One entry for each notice, holding its showRecall flag, so a test can check both how often
    // and with what the scene manager was told.
    std::vector<bool> mMixerNotices;
    int mInputNotices = 0;
};

// Keeps what the identification hands the audio core: the configuration in force before each change.
class cFakeAudioCore : public cVXIdentificationAudioCore
{
public:
    void NewMixerConfiguration(const sMixerConfigurationSettings& previous) override
    {
        mPreviousMixerConfigurations.push_back(previous);
    }
    void NewInputStereoConfiguration(const sInputConfigurationSettings& previous) override
    {
        mPreviousInputConfigurations.push_back(previous);
    }
    void LoadOfflineKessrinDevice(UBYTE device) override { mLoadedDevices.push_back(device); }

    // Stored as copies, so a test can still compare them after the engine has moved on to a later
    // configuration.
    std::vector<sMixerConfigurationSettings> mPreviousMixerConfigurations;
    std::vector<sInputConfigurationSettings> mPreviousInputConfigurations;
    std::vector<UBYTE> mLoadedDevices;
};

// Notes each call from the surface identification with its argument and does nothing else, so
// requests to shut down, cancel or lock can be counted without an application running.
class cFakeSurfaceApplication : public cSurfaceIdentificationApplication
{
public:
    void ShutDownRequested(bool shutDown) override { mShutDowns.push_back(shutDown); }
    void StageboxConnectionCancelRequested() override { ++mCancels; }
    void SetSurfaceLock(bool locked) override { mLocks.push_back(locked); }

    std::vector<bool> mShutDowns;
    int mCancels = 0;
    std::vector<bool> mLocks;
};

// One question and the answer it must get.
struct sQueryCase
{
    UWORD mMethod;
    QByteArray mReply;
};

std::ostream& operator<<(std::ostream& stream, const sQueryCase& query)
{
    // Goes back to decimal at the end; the hex setting stays on a stream and would otherwise
    // change how later numbers in the same failure message read.
    return stream << "method 0x" << std::hex << query.mMethod << std::dec;
}

// A registry with the system builder, a temporary folder for the storage, the
// data files and the settings, an asker and a second subscriber.
class cIdentificationTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The base's set-up comes first because the recording objects made below take their place
        // in the registry it provides.
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // A QSettings made without arguments finds its store through these two names. Together
        // with the paths below they send both settings formats into the temporary folder, so the
        // tests neither read nor change the user's own settings.
        QCoreApplication::setOrganizationName("OstrandTest");
        QCoreApplication::setApplicationName("IdentificationTest");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        mAsker = std::make_unique<cRecordingObject>("Asker");
        // Keeps what arrives from going on to the base class; the tests look only at the recorded
        // messages.
        mAsker->mPassToBase = false;
        mSubscriber = std::make_unique<cRecordingObject>("Subscriber");
        mSubscriber->mPassToBase = false;
        OpenStorage();
    }
    void TearDown() override
    {
        // The order matters: the engine identification works on the storage and must go before it,
        // and everything that lives in the registry must go before the base takes that down.
        mSurface.reset();
        mEngine.reset();
        mStorage.reset();
        mSubscriber.reset();
        mAsker.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    QString StoragePath() const { return mFolder.filePath("SRAM/Audio Core SRAM"); }
    QString UnitNamePath() const { return mFolder.filePath("OstrandUnitName.dat"); }
    QString HostNamePath() const { return mFolder.filePath("OstrandStageBoxHostName.dat"); }
    QString OfflineModePath() const { return mFolder.filePath("OstrandStageBoxOfflineMode.dat"); }
    // The file once the file worker has written what was set.
    static QByteArray Written(const QString& path)
    {
        // Files are written by a worker, so reading straight after a command could still find the
        // old contents. This waits until nothing is pending for the path and then reads.
        EXPECT_TRUE(WaitUnderLock(
            [&] { return cJVNetPendingFiles::Pending(path) == cJVNetPendingFiles::NOTHING_PENDING; }));
        return ReadFile(path);
    }

    void OpenStorage()
    {
        // The storage is a real file in the temporary folder, so a second call opens what an
        // earlier one left there. That is how the restart tests find their stored configurations.
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), kEngineStorageSize, false, true);
        ASSERT_TRUE(mStorage->IsMapped());
    }
    // Each replaces the one before, which must go first: names are unique.
    cVXIdentification& CreateEngine()
    {
        // The assignment below would build the new object before letting go of the old one, and
        // two objects of the same name would exist for a moment. Any reference from an earlier
        // call is dead after this line.
        mEngine.reset();
        mEngine = std::make_unique<cVXIdentification>(&mEngineBox, *mStorage, UnitNamePath());
        return *mEngine;
    }
    // As the engine box stops and starts again: the identification goes, then its storage.
    cVXIdentification& RestartEngine()
    {
        // The identification must be gone before its storage is, and the old storage must be
        // closed before the same file is opened again. The engine box keeps its state, since only
        // these two are made anew.
        mEngine.reset();
        mStorage.reset();
        OpenStorage();
        return CreateEngine();
    }
    cSurfaceIdentification& CreateSurface(eUnitType unitType = TRELON_FULL)
    {
        // As with the engine, the old surface is dropped first, and references to it end here.
        mSurface.reset();
        mSurface = std::make_unique<cSurfaceIdentification>(&mApplication, unitType, UnitNamePath(),
                                                            HostNamePath(), OfflineModePath());
        return *mSurface;
    }

    // Sends from the asker and delivers everything.
    void Send(const cNetObject& to, UWORD method, const QByteArray& data = QByteArray())
    {
        // Deliver works the messages off on this thread, so replies and informs are already
        // recorded when the call returns.
        Deliver(kLocalConnection, mAsker->GetHandle(), to.GetHandle(), method, data);
    }
    // The data of every M_REPLY_OK the asker has had since the last call.
    std::vector<QByteArray> TakeReplies()
    {
        std::vector<QByteArray> replies;
        for (const sReceivedMessage& message : mAsker->mReceived)
        {
            if (message.mMethod == M_REPLY_OK)
            {
                // Checks the sender against the object last asked, so an answer from some other
                // object fails the test instead of passing as the expected one.
                EXPECT_EQ(message.mSource, mLastAsked);
                replies.push_back(message.mData);
            }
        }
        mAsker->mReceived.clear();
        return replies;
    }
    // The one reply to a question, or "<none>".
    QByteArray Ask(const cNetObject& to, UWORD method, const QByteArray& data = QByteArray())
    {
        // Earlier messages are dropped first, so that exactly one reply can be demanded. None or
        // several count as a failure, and the marker returned makes the caller's comparison fail
        // as well.
        mAsker->mReceived.clear();
        // Must be set before the replies are taken, because TakeReplies compares their source with
        // it.
        mLastAsked = to.GetHandle();
        Send(to, method, data);
        const std::vector<QByteArray> replies = TakeReplies();
        if (replies.size() != 1)
        {
            ADD_FAILURE() << replies.size() << " replies to method 0x" << std::hex << method;
            return QByteArray("<none>");
        }
        return replies.front();
    }
    // What a subscriber that has just asked for the parameter (as the method itself) is sent at once.
    static QByteArray NewSubscriberGets(const cNetObject& publisher, UWORD parameter)
    {
        // A fresh object is used each time, so that what it hears can only be the current value
        // sent on subscribing and not something told earlier.
        cRecordingObject subscriber("New Subscriber");
        subscriber.mPassToBase = false;
        Subscribe(publisher, kLocalConnection, subscriber.GetHandle(), parameter, parameter, true);
        const std::vector<sReceivedMessage> informs = Informs(subscriber, parameter);
        // Taken off the list before the local object is destroyed; otherwise the publisher would
        // keep the handle of an object that no longer exists. The informs were copied out above,
        // so this message cannot mix with them.
        Deliver(kLocalConnection, subscriber.GetHandle(), publisher.GetHandle(), M_OBJECT_REMOVE_FROM_INFORM_LIST,
                SubscribePayload(kLocalConnection, subscriber.GetHandle(), parameter, parameter));
        if (informs.size() != 1)
        {
            ADD_FAILURE() << informs.size() << " current values of parameter 0x" << std::hex << parameter;
            return QByteArray("<none>");
        }
        EXPECT_EQ(informs.front().mSource, publisher.GetHandle());
        return informs.front().mData;
    }
    static std::vector<sReceivedMessage> Informs(const cRecordingObject& recorder, UWORD method)
    {
        // Returns copies and leaves the recorder as it is, so the same recording can be searched
        // for another method.
        std::vector<sReceivedMessage> informs;
        for (const sReceivedMessage& message : recorder.mReceived)
        {
            if (message.mMethod == method)
            {
                informs.push_back(message);
            }
        }
        return informs;
    }
    // The data of what the recorder heard of that parameter, and forgets everything it heard.
    static std::vector<QByteArray> TakeInforms(cRecordingObject& recorder, UWORD method)
    {
        std::vector<QByteArray> data;
        for (const sReceivedMessage& message : Informs(recorder, method))
        {
            data.push_back(message.mData);
        }
        // Everything is cleared, not just the method asked for. A test that wants two parameters
        // from the same recording must use Informs first.
        recorder.mReceived.clear();
        return data;
    }

    static QByteArray MixerConfigurationMessage(const sMixerConfigurationSettings& configuration, UBYTE flag,
                                                int padTo = 0)
    {
        // Configuration and flag together are 12 bytes. With padTo 68, another 56 NULs follow;
        // with 0 nothing is added.
        QByteArray data = Packed(configuration) + char(flag);
        if (padTo > data.size())
        {
            data += QByteArray(padTo - data.size(), '\0');
        }
        return data;
    }

    // Declared first and therefore destroyed last, after every object that may have files in it.
    // The fakes likewise stand before the identifications that hold pointers to them.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cFakeEngineBox mEngineBox;
    cFakeAudioCore mAudioCore;
    cFakeSurfaceApplication mApplication;
    std::unique_ptr<cVXIdentification> mEngine;
    std::unique_ptr<cSurfaceIdentification> mSurface;
    std::unique_ptr<cRecordingObject> mAsker;
    std::unique_ptr<cRecordingObject> mSubscriber;
    UWORD mLastAsked = kNoHandle;
};

// The 18 characters alone, without a NUL at the end, unlike the box type text of 0x100.
const QByteArray kVersionReply("V1.30 - Rev. 80199");
// The name an identification starts with, before any has been set: 13 characters and three NULs.
const QByteArray kDefaultUnitNameReply = Field("Trelon Editor", 16);
const QByteArray kEmptySocketSettings(48, '\0');

// ---------------------------------------------------------------- the engine

TEST_F(cIdentificationTest, EngineAnswersEveryQueryAsTheDiscoveryExpects)
{
    cVXIdentification& engine = CreateEngine();
    engine.SetDSPVersion("No Device");
    EXPECT_STREQ(engine.GetName(), "VX Box Identification");
    EXPECT_EQ(engine.GetNumberOfParameters(), 7);

    // The network reply is one byte for DHCP and three fields of 16, 49 bytes in all. The DSP
    // version always fills 13 bytes, so the nine characters set above are followed by four NULs.
    const sQueryCase cases[] = {
        {0x100, Text("Trelon V1.30 - Rev. 80199")},
        {0x101, Bytes({0})},
        {0x102, kVersionReply},
        {0x103, kDefaultUnitNameReply},
        {0x105, Bytes({0}) + Field("192.168.1.80", 16) + Field("255.255.255.0", 16) + Field("192.168.1.254", 16)},
        {0x107, kEmptySocketSettings},
        {0x108, Field("No Device", 13)},
        {0x113, Bytes({0, 0, 0, 0})},
        {0x114, Bytes({0x21})},
        {0x115, Bytes({0x30})},
    };
    for (const sQueryCase& query : cases)
    {
        EXPECT_EQ(Printable(Ask(engine, query.mMethod)), Printable(query.mReply)) << query;
    }

    // The boot status is the engine box's.
    mEngineBox.mBootStatus = 8;
    // No setter was called on the identification, so the new value shows that the engine box is
    // asked anew for each query.
    EXPECT_EQ(Ask(engine, 0x101), Bytes({8}));
}

TEST_F(cIdentificationTest, BoxTypeNamesTheUnitTypeAndAnUnknownOneIsTraced)
{
    struct sCase
    {
        eUnitType mUnitType;
        const char* mText;
        bool mTraced;
    };
    // The editor type has its own enumerator, yet it is answered and traced just like the two
    // unknown ones.
    const sCase cases[] = {
        {TRELON_FULL, "Trelon V1.30 - Rev. 80199", false},
        {TRELON_HALF, "Tarquel Pocra V1.30 - Rev. 80199", false},
        {TRELON_EDITOR, "TrelonUnknown V1.30 - Rev. 80199", true},
        {TRELON_UNKNOWN, "TrelonUnknown V1.30 - Rev. 80199", true},
        {UNIT_TYPE_UNKNOWN, "TrelonUnknown V1.30 - Rev. 80199", true},
    };
    cVXIdentification& engine = CreateEngine();
    for (const sCase& c : cases)
    {
        // The engine takes the type from a setter and the surface from its constructor. Both are
        // then asked through their common base, so one set of checks covers the two.
        engine.SetUnitType(c.mUnitType);
        cSurfaceIdentification& surface = CreateSurface(c.mUnitType);
        for (const cNetObject* identification : {static_cast<const cNetObject*>(&engine),
                                                 static_cast<const cNetObject*>(&surface)})
        {
            QByteArray reply;
            // The error trace is written while the question is answered, so the question has to be
            // asked inside the capture.
            const std::string errors = CaptureErrors([&] { reply = Ask(*identification, 0x100); });
            EXPECT_EQ(reply, Text(c.mText)) << identification->GetName() << " type " << c.mUnitType;
            // Compares the presence of the trace with the expectation, so a known type that is
            // traced fails just as an unknown one that is not.
            EXPECT_EQ(Contains(errors, "Unknown UnitType: " + std::to_string(int(c.mUnitType))), c.mTraced)
                << errors;
        }
    }
}

TEST_F(cIdentificationTest, EngineUnitTypeComesFromTheConsoleIDSetting)
{
    struct sCase
    {
        const char* mStored; // null: no setting
        eUnitType mUnitType;
    };
    // An absent setting and one that is no number are different cases: the first gives the full
    // model, the second the unknown type.
    const sCase cases[] = {
        {nullptr, TRELON_FULL},
        {"3", TRELON_HALF},
        {"1", TRELON_FULL},
        {"not a number", UNIT_TYPE_UNKNOWN},
    };
    for (const sCase& c : cases)
    {
        {
            // The settings object lives only in this block, so its change is written out before
            // the engine is started and reads it.
            QSettings settings;
            if (c.mStored == nullptr)
            {
                settings.remove("Setup/ConsoleID");
            }
            else
            {
                settings.setValue("Setup/ConsoleID", QString(c.mStored));
            }
        }
        // A restart is needed in each round because the unit type is expected to come from the
        // setting when the identification is made.
        EXPECT_EQ(RestartEngine().GetUnitType(), c.mUnitType) << (c.mStored != nullptr ? c.mStored : "absent");
    }
}

TEST_F(cIdentificationTest, NewSubscribersGetTheCurrentValuesAndFreshStorageTheDefaultConfiguration)
{
    cVXIdentification& engine = CreateEngine();
    // 10 mono groups, 10 mono auxes, one PAFL bus, main mode LR, the stereo LR flag; then 255.
    EXPECT_EQ(Printable(NewSubscriberGets(engine, 0x1002)),
              Printable(Bytes({0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 1, 1, 1, 0xFF})));
    // 48 inputs, all mono, then 255. That last byte stands where a command carries 0 or 1, and it
    // is what a new subscriber gets with the current value.
    EXPECT_EQ(NewSubscriberGets(engine, 0x1003), QByteArray(48, '\0') + char(0xFF));
    EXPECT_EQ(NewSubscriberGets(engine, 0x1000), Bytes({0}));
    EXPECT_EQ(NewSubscriberGets(engine, 0x1001), Bytes({0}));
    // Zero as long as no audio core is attached; SetACDM below turns it into one.
    EXPECT_EQ(NewSubscriberGets(engine, 0x1004), Bytes({0}));

    // Attaching the audio core tells the subscribers of 0x1004; a later subscriber hears it at once.
    Subscribe(engine, kLocalConnection, mSubscriber->GetHandle(), 0x1004, 0x1004);
    mSubscriber->mReceived.clear();
    engine.SetACDM(&mAudioCore);
    // SetACDM only queues the inform, so it has to be delivered before the recorder can be read.
    DeliverAll();
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1004), (std::vector<QByteArray>{Bytes({1})}));
    EXPECT_EQ(NewSubscriberGets(engine, 0x1004), Bytes({1}));
}

TEST_F(cIdentificationTest, MixerConfigurationIsStoredAndToldOnlyWhenValidAndChanged)
{
    cVXIdentification& engine = CreateEngine();
    engine.SetACDM(&mAudioCore);
    // A copy taken before the first change, needed later as the previous configuration that the
    // audio core must be given.
    const sMixerConfigurationSettings fresh = engine.GetMixerConfiguration();
    // The first number is the method the inform arrives under, the second the parameter subscribed
    // to. Changes of 0x1002 are therefore looked for as 0x1001 throughout this test.
    Subscribe(engine, kLocalConnection, mSubscriber->GetHandle(), 0x1001, 0x1002);
    Subscribe(engine, kLocalConnection, mAsker->GetHandle(), 0x1001, 0x1002);
    // Subscribing may itself bring the current value, so both recorders are emptied before the
    // first change.
    mSubscriber->mReceived.clear();
    mAsker->mReceived.clear();

    // A command, padded as some senders pad it: stored, and heard by every subscriber, the sender too.
    const sMixerConfigurationSettings first = Configuration(8, 2, 4, 12, 2, 2, nMixerConfig::LRM);
    const QByteArray command = MixerConfigurationMessage(first, 0, 68);
    Send(engine, 0x109, command);
    EXPECT_EQ(engine.GetMixerConfiguration(), first);
    // The inform equals the whole command, its padding included, so the message is passed on as it
    // came and not packed again.
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1001), (std::vector<QByteArray>{command}));
    EXPECT_EQ(TakeInforms(*mAsker, 0x1001), (std::vector<QByteArray>{command}));
    // An assert, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(mAudioCore.mPreviousMixerConfigurations.size(), 1u);
    EXPECT_EQ(mAudioCore.mPreviousMixerConfigurations[0], fresh);
    EXPECT_EQ(mEngineBox.mMixerNotices, (std::vector<bool>{false}));

    // As the parameter: relayed unchanged, so the sender does not hear its own; a show recall says so.
    const sMixerConfigurationSettings second = Configuration(4, 0, 2, 6, 0, 1, nMixerConfig::LCR);
    Send(engine, 0x1002, MixerConfigurationMessage(second, 1));
    EXPECT_EQ(engine.GetMixerConfiguration(), second);
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1001), (std::vector<QByteArray>{MixerConfigurationMessage(second, 1)}));
    // The same change sent as a command did reach the asker above. This difference between command
    // 0x109 and parameter 0x1002 is what keeps a sender from reacting to its own change.
    EXPECT_TRUE(TakeInforms(*mAsker, 0x1001).empty());
    ASSERT_EQ(mAudioCore.mPreviousMixerConfigurations.size(), 2u);
    EXPECT_EQ(mAudioCore.mPreviousMixerConfigurations[1], first);
    EXPECT_EQ(mEngineBox.mMixerNotices, (std::vector<bool>{false, true}));

    // The same again, and one the engine cannot mix: told to the subscribers, nothing else changes.
    sMixerConfigurationSettings tooManyFXSends = second;
    // One value is changed in an otherwise valid configuration, so the refusal can only be due to
    // the 13 FX sends.
    tooManyFXSends.mNumberOfMonoFXSends = 13;
    tooManyFXSends.UpdateCache();
    const sMixerConfigurationSettings unchanged[] = {second, tooManyFXSends};
    for (const sMixerConfigurationSettings& configuration : unchanged)
    {
        const std::string errors =
            CaptureErrors([&] { Send(engine, 0x109, MixerConfigurationMessage(configuration, 0)); });
        // The addresses can be compared because the loop runs by reference. Only the second
        // configuration may be traced; the first equals the stored one and passes without a word.
        EXPECT_EQ(Contains(errors, "Not a valid mixer configuration"), &configuration == &unchanged[1]) << errors;
        EXPECT_EQ(engine.GetMixerConfiguration(), second);
        EXPECT_EQ(TakeInforms(*mSubscriber, 0x1001).size(), 1u);
    }
    // Still two each, from the changes above: neither the repeated nor the refused configuration
    // reached the audio core or the scene manager.
    EXPECT_EQ(mAudioCore.mPreviousMixerConfigurations.size(), 2u);
    EXPECT_EQ(mEngineBox.mMixerNotices.size(), 2u);

    // Too short to hold the configuration and its flag: refused before anything is read.
    for (const UWORD method : {UWORD(0x109), UWORD(0x1002)})
    {
        const std::string errors =
            CaptureErrors([&] { Send(engine, method, Packed(Configuration(2, 0, 0, 2, 0, 1, nMixerConfig::LR))); });
        EXPECT_TRUE(Contains(errors, "needs 12 bytes, has 11")) << errors;
        EXPECT_EQ(engine.GetMixerConfiguration(), second);
        EXPECT_TRUE(TakeInforms(*mSubscriber, 0x1001).empty());
    }
}

TEST_F(cIdentificationTest, InputStereoConfigurationIsStoredAsItComesAndTold)
{
    cVXIdentification& engine = CreateEngine();
    Subscribe(engine, kLocalConnection, mSubscriber->GetHandle(), 0x1002, 0x1003);
    Subscribe(engine, kLocalConnection, mAsker->GetHandle(), 0x1002, 0x1003);
    mSubscriber->mReceived.clear();
    mAsker->mReceived.clear();

    // Without an audio core the change is stored and told all the same.
    sInputConfigurationSettings stereo;
    // The first and the last input are marked, so a packing that is off by one at either end would
    // be noticed.
    stereo.mIsStereo[0] = true;
    stereo.mIsStereo[47] = true;
    Send(engine, 0x10A, Packed(stereo) + char(0));
    EXPECT_EQ(engine.GetInputStereoConfiguration(), stereo);
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1002), (std::vector<QByteArray>{Packed(stereo) + char(0)}));
    EXPECT_EQ(TakeInforms(*mAsker, 0x1002).size(), 1u);
    // The flag was 0, so the scene manager is told. It stays at one after the next change, whose
    // flag is 1.
    EXPECT_EQ(mEngineBox.mInputNotices, 1);

    // Each later one reaches the audio core with the one before; a show recall's not the scene manager.
    engine.SetACDM(&mAudioCore);
    sInputConfigurationSettings third = stereo;
    third.mIsStereo[1] = true;
    Send(engine, 0x1003, Packed(third) + char(1));
    EXPECT_EQ(engine.GetInputStereoConfiguration(), third);
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1002).size(), 1u);
    EXPECT_TRUE(TakeInforms(*mAsker, 0x1002).empty());
    // One entry and not two: the first change was made before the audio core was attached and is
    // not handed over later.
    ASSERT_EQ(mAudioCore.mPreviousInputConfigurations.size(), 1u);
    EXPECT_EQ(mAudioCore.mPreviousInputConfigurations[0], stereo);
    EXPECT_EQ(mEngineBox.mInputNotices, 1);

    // 48 bytes with the flag left out. The stored configuration and the subscribers must both be
    // left alone.
    const std::string errors = CaptureErrors([&] { Send(engine, 0x10A, Packed(stereo)); });
    EXPECT_TRUE(Contains(errors, "needs 49 bytes, has 48")) << errors;
    EXPECT_EQ(engine.GetInputStereoConfiguration(), third);
    EXPECT_TRUE(TakeInforms(*mSubscriber, 0x1002).empty());
}

TEST_F(cIdentificationTest, ConfigurationsSurviveARestartAndBrokenGuardsGiveTheDefaults)
{
    const sMixerConfigurationSettings configuration = Configuration(6, 1, 2, 8, 1, 2, nMixerConfig::LRM_SUM);
    sInputConfigurationSettings stereo;
    stereo.mIsStereo[3] = true;
    {
        cVXIdentification& engine = CreateEngine();
        // The global is pointed at this engine by hand, so that the check after the restart can
        // show the destructor resetting it.
        gVXIdentification = &engine;
        Send(engine, 0x109, MixerConfigurationMessage(configuration, 0));
        Send(engine, 0x10A, Packed(stereo) + char(0));
    }
    cVXIdentification& restarted = RestartEngine();
    // The old identification took its global with it.
    EXPECT_EQ(gVXIdentification, nullptr);
    EXPECT_EQ(restarted.GetMixerConfiguration(), configuration);
    EXPECT_EQ(restarted.GetInputStereoConfiguration(), stereo);
    EXPECT_EQ(NewSubscriberGets(restarted, 0x1002), Packed(configuration) + char(0xFF));

    // The identification takes the first block of the engine's storage: its start guard.
    mEngine.reset();
    mStorage.reset();
    QFile file(StoragePath());
    // ReadWrite keeps the rest of the file. Opening it for writing alone would cut it to nothing,
    // and the test would then be about an empty file instead of one damaged guard.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(0));
    // The length is given because a NUL ends a C string; without it nothing would be written.
    ASSERT_EQ(file.write("\x00", 1), 1);
    file.close();
    OpenStorage();
    cVXIdentification& broken = CreateEngine();
    EXPECT_EQ(Printable(Packed(broken.GetMixerConfiguration())),
              Printable(Bytes({0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 1, 1, 1})));
    EXPECT_EQ(broken.GetInputStereoConfiguration(), sInputConfigurationSettings());
    // The defaults were written with the guards: kept from now on. (The restart deletes broken.)
    const QByteArray defaults = Packed(broken.GetMixerConfiguration());
    EXPECT_EQ(Packed(RestartEngine().GetMixerConfiguration()), defaults);
}

TEST_F(cIdentificationTest, UnitNameIsCutToSixteenAndWrittenToItsFile)
{
    struct sCase
    {
        QByteArray mPayload;
        const char* mStored;
    };
    // The payloads are mostly 17 bytes, sixteen characters and a NUL. In the first case the
    // sixteenth character is a blank, so the tail is trimmed to eight letters; in the FOH case
    // with three blanks the sixteenth byte is a NUL, so the blanks stay.
    const sCase cases[] = {
        // Eight letters padded with blanks to the field: the blanks go.
        {Field("ABCDEFGH        ", 17), "ABCDEFGH"},
        {Field("ABCDEFGHIJKLMNOP", 17), "ABCDEFGHIJKLMNOP"},
        {Field("FOH", 17), "FOH"},
        // Blanks are cut only when the sixteenth character is one.
        {Field("FOH   ", 17), "FOH   "},
        {Field("                ", 17), ""},
        // The terminating NUL may be missing; nothing past sixteen characters is taken.
        {Field("ABCDEFGHIJKLMNOPQRS", 19), "ABCDEFGHIJKLMNOP"},
        {Field("Monitor", 16), "Monitor"},
    };
    cVXIdentification& engine = CreateEngine();
    for (const sCase& c : cases)
    {
        Send(engine, 0x104, c.mPayload);
        EXPECT_STREQ(engine.GetUnitName(), c.mStored) << c.mPayload.toStdString();
        // The reply is always 16 bytes, so a name of sixteen letters comes without a NUL. The file
        // checked next holds just the name, with no padding.
        EXPECT_EQ(Ask(engine, 0x103), Field(c.mStored, 16));
        EXPECT_EQ(Written(UnitNamePath()), QByteArray(c.mStored));
    }

    // Shorter than the field: the missing bytes count as NULs.
    const sCase shortCases[] = {
        {Field("Short", 15), "Short"},
        {QByteArray("FOH"), "FOH"},
        {QByteArray("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMNO"},
        {QByteArray("X"), "X"},
    };
    for (const sCase& c : shortCases)
    {
        // The whole send is captured because these short payloads are valid: the absence of a
        // trace is part of what is checked.
        const std::string errors = CaptureErrors([&] { Send(engine, 0x104, c.mPayload); });
        EXPECT_TRUE(errors.empty()) << errors;
        EXPECT_STREQ(engine.GetUnitName(), c.mStored) << c.mPayload.toStdString();
        EXPECT_EQ(Ask(engine, 0x103), Field(c.mStored, 16));
        EXPECT_EQ(Written(UnitNamePath()), QByteArray(c.mStored));
    }
    // An empty one carries no name: refused, the name and its file stay.
    Send(engine, 0x104, Field("Monitor", 17));
    const std::string emptyErrors = CaptureErrors([&] { Send(engine, 0x104); });
    EXPECT_TRUE(Contains(emptyErrors, "needs 1 bytes, has 0")) << emptyErrors;
    EXPECT_STREQ(engine.GetUnitName(), "Monitor");
    EXPECT_EQ(Written(UnitNamePath()), QByteArray("Monitor"));

    // A file that cannot be written: traced, the name in memory is still the new one.
    ASSERT_TRUE(QFile::remove(UnitNamePath()));
    // A folder of the same name stands in the way, so the final rename onto the path must fail
    // whatever the rights of the user running the test.
    ASSERT_TRUE(QDir(mFolder.path()).mkdir("OstrandUnitName.dat"));
    const std::string errors = CaptureErrors([&] {
        Send(engine, 0x104, Field("Stage Left", 17));
        // Called for its wait, not its result. The write fails on the worker, so without waiting
        // inside the capture the trace could come too late to be seen.
        Written(UnitNamePath());
    });
    EXPECT_TRUE(Contains(errors, "Could not rename " + UnitNamePath().toStdString() + ".saving")) << errors;
    // The half-way file with the .saving ending must not be left behind after the failed rename.
    EXPECT_TRUE(QDir(mFolder.path()).entryList({"*.saving"}).isEmpty());
    EXPECT_STREQ(engine.GetUnitName(), "Stage Left");
}

// A unit name and an offline mode set on a slow disk: the message thread does not wait for their
// files, ticks, answers and other deliveries go on while the worker is held, an identification made
// again (a restart) reads what was set, and the files, untouched meanwhile, end with it.
TEST_F(cIdentificationTest, UnitNameAndOfflineModeSetOnASlowDiskAreWrittenByTheWorkerWithoutHoldingDeliveries)
{
    cVXIdentification& engine = CreateEngine();
    cSurfaceIdentification& surface = CreateSurface();
    // A new surface writes "off" when its file is absent. Waiting for that here keeps this first
    // write from meeting the gate set up below.
    ASSERT_EQ(Written(OfflineModePath()), QByteArray("off"));
    ASSERT_TRUE(WriteFile(UnitNamePath(), "Old"));
    // Declared before the hooks that refer to it. It must stay until both writes have passed,
    // which the two Written calls at the end make sure of.
    cHoldGate disk;
    // The hook runs just before the file is written and waits in Pass until the gate is opened,
    // which plays the part of a disk that takes long.
    engine.SetBeforeUnitNameWrite([&disk] { disk.Pass(); });
    surface.SetBeforeOfflineModeWrite([&disk] { disk.Pass(); });
    Subscribe(surface, kLocalConnection, mSubscriber->GetHandle(), 0x1003, 0x1003);
    mSubscriber->mReceived.clear();
    cRecordingObject ticker("Slow Disk Ticker", 0, true);
    ticker.mPassToBase = false;

    Send(engine, 0x104, Field("Stage Left", 17));
    // Waits until the worker really stands at the gate; only then do the checks below prove
    // anything about deliveries during a held write.
    ASSERT_TRUE(disk.WaitForHeld(1)) << "written by the file worker";
    // 36 bytes: the shut-down flag, the offline flag and a name field of 34.
    const QByteArray offline = Bytes({0, 1}) + Field("10.1.2.3", 34);
    Send(surface, 0x1003, offline);
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1003), (std::vector<QByteArray>{offline})) << "told while the disk is held";
    EXPECT_EQ(Ask(engine, 0x103), Field("Stage Left", 16)) << "answered while the disk is held";
    // The count is taken before the tick, since the ticker may already have been ticked by earlier
    // steps.
    const int ticks = ticker.mTicks;
    Tick();
    EXPECT_GT(ticker.mTicks, ticks) << "ticks go on while the disk is held";
    EXPECT_EQ(ReadFile(UnitNamePath()), QByteArray("Old")) << "not written by the message thread";
    EXPECT_EQ(ReadFile(OfflineModePath()), QByteArray("off"));

    // The old engine is gone while its write is still held. The new one has to find the name among
    // the pending writes, since the file itself still says "Old". From here on only mEngine may be
    // used.
    EXPECT_TRUE(CreateEngine().ReadUnitNameFromFile());
    EXPECT_STREQ(mEngine->GetUnitName(), "Stage Left") << "read as it will be written";
    EXPECT_TRUE(CreateSurface().GetOfflineMode()) << "read as it will be written";
    EXPECT_EQ(ReadFile(OfflineModePath()), QByteArray("off"));
    // The gate must open before the files are waited for, or Written would wait for a worker that
    // cannot go on.
    disk.Open();
    EXPECT_EQ(Written(UnitNamePath()), QByteArray("Stage Left"));
    EXPECT_EQ(Written(OfflineModePath()), QByteArray("offline"));
}

TEST_F(cIdentificationTest, NetworkSettingsAreTakenOnlyWithoutDHCP)
{
    cVXIdentification& engine = CreateEngine();
    // As the discovery sends them: blank-padded fields without a NUL.
    const QByteArray fixed = Bytes({0}) + Field("10.0.0.2", 16, ' ') + Field("255.0.0.0", 16, ' ') +
                             Field("10.0.0.1", 16, ' ');
    Send(engine, 0x106, fixed);
    EXPECT_TRUE(TakeReplies().empty());
    // What must be read back: the same texts with NULs where the blanks were.
    const QByteArray stored =
        Bytes({0}) + Field("10.0.0.2", 16) + Field("255.0.0.0", 16) + Field("10.0.0.1", 16);
    EXPECT_EQ(Printable(Ask(engine, 0x105)), Printable(stored));

    // The sixteenth byte of a field is not part of its text.
    Send(engine, 0x106, Bytes({0}) + Field("123456789012345X", 16) + Field("255.255.255.255X", 16) +
                            Field("1", 16, ' '));
    EXPECT_STREQ(engine.GetNetworkSettingsValues().mAddress, "123456789012345");
    EXPECT_STREQ(engine.GetNetworkSettingsValues().mSubnetMask, "255.255.255.255");
    EXPECT_STREQ(engine.GetNetworkSettingsValues().mGateway, "1");

    // DHCP on keeps the addresses.
    Send(engine, 0x106, fixed);
    Send(engine, 0x106, Bytes({1}) + Field("192.168.9.9", 16, ' ') + Field("255.255.0.0", 16, ' ') +
                            Field("192.168.9.1", 16, ' '));
    const QByteArray reply = Ask(engine, 0x105);
    // Only the first byte has changed; the addresses sent along with DHCP on were dropped.
    EXPECT_EQ(Printable(reply), Printable(Bytes({1}) + stored.mid(1)));

    const std::string errors = CaptureErrors([&] { Send(engine, 0x106, fixed.left(48)); });
    EXPECT_TRUE(Contains(errors, "needs 49 bytes, has 48")) << errors;
    EXPECT_EQ(Ask(engine, 0x105), reply);
}

TEST_F(cIdentificationTest, MIDIChannelIsKeptAndRelayedToTheOtherSubscribers)
{
    cVXIdentification& engine = CreateEngine();
    Subscribe(engine, kLocalConnection, mSubscriber->GetHandle(), 0x1000, 0x1000);
    // The asker subscribes too, which is the only way to show that a sender does not hear its own
    // change.
    Subscribe(engine, kLocalConnection, mAsker->GetHandle(), 0x1000, 0x1000);
    mSubscriber->mReceived.clear();
    mAsker->mReceived.clear();

    Send(engine, 0x1000, Bytes({5}));
    EXPECT_EQ(engine.GetMIDIChannelNumber(), 5);
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1000), (std::vector<QByteArray>{Bytes({5})}));
    EXPECT_TRUE(TakeInforms(*mAsker, 0x1000).empty());
    // Someone who subscribes later must get the new channel and not the initial 0.
    EXPECT_EQ(NewSubscriberGets(engine, 0x1000), Bytes({5}));

    const std::string errors = CaptureErrors([&] { Send(engine, 0x1000); });
    EXPECT_TRUE(Contains(errors, "needs 1 bytes, has 0")) << errors;
    EXPECT_EQ(engine.GetMIDIChannelNumber(), 5);
    EXPECT_TRUE(TakeInforms(*mSubscriber, 0x1000).empty());
}

TEST_F(cIdentificationTest, ConnectionCountIsToldWhenItChanges)
{
    // The connection table needs a Qt application, and its single instance must be allowed before
    // Instance can hand one out.
    EnsureQtApplication("IdentificationTest");
    cNetworkConnection::AllowInstanceOf(true);
    cNetworkConnection* table = cNetworkConnection::Instance();
    ASSERT_NE(table, nullptr);
    cVXIdentification& engine = CreateEngine();
    Subscribe(engine, kLocalConnection, mSubscriber->GetHandle(), 0x1001, 0x1001);
    mSubscriber->mReceived.clear();

    // A first tick with no connection must tell nothing: the count is still what it was.
    Tick();
    EXPECT_TRUE(TakeInforms(*mSubscriber, 0x1001).empty());
    const UWORD connectionId = table->AcquireNextAvaiableConnectionID();
    // Two ticks follow one new connection, but one inform is expected. The count is compared on
    // each tick and told only when it differs from the last.
    Tick();
    Tick();
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1001), (std::vector<QByteArray>{Bytes({1})}));
    EXPECT_EQ(NewSubscriberGets(engine, 0x1001), Bytes({1}));
    table->ReleaseConnectionID(connectionId);
    Tick();
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1001), (std::vector<QByteArray>{Bytes({0})}));

    // The engine goes before the table, because it looks at the connections on its ticks.
    mEngine.reset();
    cNetworkConnection::DeleteInstance();
}

TEST_F(cIdentificationTest, OfflineExpanderDeviceGoesToTheAudioCore)
{
    cVXIdentification& engine = CreateEngine();
    std::string errors = CaptureErrors([&] { Send(engine, 0x112, Bytes({3})); });
    EXPECT_TRUE(Contains(errors, "No audio core to load offline expander device 3")) << errors;

    engine.SetACDM(&mAudioCore);
    Send(engine, 0x112, Bytes({3}));
    errors = CaptureErrors([&] { Send(engine, 0x112); });
    EXPECT_TRUE(Contains(errors, "needs 1 bytes, has 0")) << errors;
    // A single entry: the request made before the audio core was attached was dropped and not kept
    // for later, and the empty one was refused.
    EXPECT_EQ(mAudioCore.mLoadedDevices, (std::vector<UBYTE>{3}));
    // Commands, not questions: nothing is replied.
    Send(engine, 0x111);
    EXPECT_TRUE(TakeReplies().empty());
}

TEST_F(cIdentificationTest, SubnetMasksAndPrefixLengthsConvertThroughTheTable)
{
    const struct
    {
        const char* mMask;
        int mBits;
    } masks[] = {{"0.0.0.0", 0}, {"255.0.0.0", 8}, {"255.255.255.0", 24}, {"255.255.255.252", 30},
                 {"255.255.255.255", 32}, {"255.255.255.1", -1}, {"", -1}, {nullptr, -1}};
    for (const auto& mask : masks)
    {
        EXPECT_EQ(cVXIdentification::NetworkBitsFromSubnetMask(mask.mMask), mask.mBits)
            << (mask.mMask != nullptr ? mask.mMask : "null");
    }
    EXPECT_STREQ(cVXIdentification::SubnetMaskFromNetworkBitString("24"), "255.255.255.0");
    EXPECT_STREQ(cVXIdentification::SubnetMaskFromNetworkBitString("0"), "0.0.0.0");
    EXPECT_STREQ(cVXIdentification::SubnetMaskFromNetworkBitString("32"), "255.255.255.255");
    // Prefix lengths run from 0 to 32 in plain decimal. "0x18" would be 24 in hex but is refused,
    // and all of these give a null pointer, so a caller must check before using the result.
    for (const char* bad : {"33", "-1", "twenty", "", "0x18"})
    {
        EXPECT_EQ(cVXIdentification::SubnetMaskFromNetworkBitString(bad), nullptr) << bad;
    }
}

TEST_F(cIdentificationTest, UnitNameIsReadBackFromItsFileOnlyWhenAsked)
{
    struct sCase
    {
        QByteArray mContents;
        const char* mName;
    };
    // Only the first line counts, without its line end of either kind, and at most sixteen
    // characters of it. An empty file is a valid, empty name: the read still returns true.
    const sCase cases[] = {
        {"Stage Left\nsecond line", "Stage Left"},
        {"Front of House Left Side\n", "Front of House L"},
        {"Monitors\r\n", "Monitors"},
        {"", ""},
    };
    for (const sCase& c : cases)
    {
        ASSERT_TRUE(WriteFile(UnitNamePath(), c.mContents));
        // A new engine is made for each file, so the name starts from the default and not from the
        // previous case.
        cVXIdentification& engine = CreateEngine();
        // A start never reads it.
        EXPECT_STREQ(engine.GetUnitName(), "Trelon Editor");
        EXPECT_TRUE(engine.ReadUnitNameFromFile());
        EXPECT_STREQ(engine.GetUnitName(), c.mName) << c.mContents.toStdString();
    }
    ASSERT_TRUE(QFile::remove(UnitNamePath()));
    cVXIdentification& engine = CreateEngine();
    // Starts as true, so the false checked below must have come from the call.
    bool read = true;
    const std::string errors = CaptureErrors([&] { read = engine.ReadUnitNameFromFile(); });
    EXPECT_FALSE(read);
    EXPECT_TRUE(Contains(errors, "Could not open file " + UnitNamePath().toStdString())) << errors;
    EXPECT_STREQ(engine.GetUnitName(), "Trelon Editor");
}

TEST_F(cIdentificationTest, MIDIChannelSetInProcessTellsNobody)
{
    cVXIdentification& engine = CreateEngine();
    Subscribe(engine, kLocalConnection, mSubscriber->GetHandle(), 0x1000, 0x1000);
    mSubscriber->mReceived.clear();
    // The message is addressed to nobody and handed over directly, not delivered. Of its two bytes
    // only the first, 9, is the channel.
    EXPECT_TRUE(engine.SetMIDIChannelNumber(MakeMessage(0, 0, 0, 0x1000, Bytes({9, 1}))));
    EXPECT_EQ(engine.GetMIDIChannelNumber(), 9);
    // Gives any queued inform the chance to arrive before the recorder is checked for silence.
    DeliverAll();
    EXPECT_TRUE(mSubscriber->mReceived.empty());
    // With no data the call reports false and keeps the channel, where the delivered form traces
    // an error.
    EXPECT_FALSE(engine.SetMIDIChannelNumber(MakeMessage(0, 0, 0, 0x1000)));
    EXPECT_EQ(engine.GetMIDIChannelNumber(), 9);
}

TEST_F(cIdentificationTest, ConfigurationsTheEngineCannotHaveAreRefusedButStillTold)
{
    cVXIdentification& engine = CreateEngine();
    engine.SetACDM(&mAudioCore);
    const sMixerConfigurationSettings before = engine.GetMixerConfiguration();
    Subscribe(engine, kLocalConnection, mSubscriber->GetHandle(), 0x1002, 0x1002);
    mSubscriber->mReceived.clear();

    struct sCase
    {
        const char* mWhat;
        sMixerConfigurationSettings mConfiguration;
    };
    // 20 mono groups, 10 stereo groups, 20 auxes and 10 matrices make 60 even if a stereo group is
    // counted once, which is already over the 56 that fit.
    sMixerConfigurationSettings manyMixes = Configuration(20, 10, 0, 20, 10, 1, nMixerConfig::LR);
    const sCase cases[] = {
        {"three PAFL buses", Configuration(4, 0, 0, 4, 0, 3, nMixerConfig::LR)},
        {"main mode 7", Configuration(4, 0, 0, 4, 0, 1, nMixerConfig::eMainMixMode(7))},
        {"main mode 255", Configuration(4, 0, 0, 4, 0, 1, nMixerConfig::eMainMixMode(255))},
        {"over 56 mixes", manyMixes},
    };
    for (const sCase& c : cases)
    {
        // Both ways of sending a configuration must refuse it, so each case goes through the
        // command and the parameter.
        for (const UWORD method : {UWORD(0x109), UWORD(0x1002)})
        {
            const std::string errors =
                CaptureErrors([&] { Send(engine, method, MixerConfigurationMessage(c.mConfiguration, 0)); });
            EXPECT_TRUE(Contains(errors, "Not a valid mixer configuration")) << c.mWhat << ": " << errors;
            EXPECT_EQ(engine.GetMixerConfiguration(), before) << c.mWhat;
            // The subscribers are told although the change was refused. An inform is therefore no
            // proof that the engine has taken over the configuration it carries.
            EXPECT_EQ(TakeInforms(*mSubscriber, 0x1002).size(), 1u) << c.mWhat;
        }
    }
    EXPECT_TRUE(mAudioCore.mPreviousMixerConfigurations.empty());
    EXPECT_TRUE(mEngineBox.mMixerNotices.empty());
    // Nor was any of them stored.
    EXPECT_EQ(RestartEngine().GetMixerConfiguration(), before);
}

// A request the identification cannot act on: its trace, and the state it must leave alone.
struct sBadRequest
{
    UWORD mMethod;
    QByteArray mPayload;
    // A part of the expected trace, looked for inside the captured errors; the rest of the line is
    // left open.
    const char* mTrace;
};

std::ostream& operator<<(std::ostream& stream, const sBadRequest& request)
{
    return stream << "method 0x" << std::hex << request.mMethod << std::dec << " with " << request.mPayload.size()
                  << " bytes";
}

TEST_F(cIdentificationTest, ShortAndUnknownRequestsAreTracedAndChangeNothing)
{
    cVXIdentification& engine = CreateEngine();
    engine.SetACDM(&mAudioCore);
    // Name and channel are first set to values other than the defaults. Otherwise a request that
    // reset them could pass unnoticed.
    Send(engine, 0x104, Field("Stage", 17));
    Send(engine, 0x1000, Bytes({4}));
    // Subscribes to the whole range from 0x1000 to 0x1006, so that an inform sent by mistake for
    // any of these parameters is recorded.
    for (UWORD parameter = 0x1000; parameter <= 0x1006; ++parameter)
    {
        Subscribe(engine, kLocalConnection, mSubscriber->GetHandle(), parameter, parameter);
    }
    mSubscriber->mReceived.clear();
    const sMixerConfigurationSettings mixer = engine.GetMixerConfiguration();
    const sInputConfigurationSettings input = engine.GetInputStereoConfiguration();
    const QByteArray network = Ask(engine, 0x105);
    // Waits for the name set above to reach its file, so the comparison at the end is with settled
    // contents.
    const QByteArray unitNameFile = Written(UnitNamePath());

    const QByteArray mixerMessage = MixerConfigurationMessage(Configuration(2, 0, 0, 2, 0, 1, nMixerConfig::LR), 0);
    sInputConfigurationSettings stereo;
    stereo.mIsStereo[5] = true;
    // The trace gives unknown methods in decimal: 0x10B is 267 and 0x1001 is 4097. 0x1001 can be
    // subscribed to but not set, so sending it counts as unknown.
    const sBadRequest requests[] = {
        {0x104, QByteArray(), "needs 1 bytes, has 0"},
        {0x106, QByteArray(48, '\0'), "needs 49 bytes, has 48"},
        {0x106, QByteArray(), "needs 49 bytes, has 0"},
        {0x109, mixerMessage.left(11), "needs 12 bytes, has 11"},
        {0x109, QByteArray(), "needs 12 bytes, has 0"},
        {0x1002, mixerMessage.left(1), "needs 12 bytes, has 1"},
        {0x10A, Packed(stereo), "needs 49 bytes, has 48"},
        {0x1003, Packed(stereo).left(20), "needs 49 bytes, has 20"},
        {0x112, QByteArray(), "needs 1 bytes, has 0"},
        {0x1000, QByteArray(), "needs 1 bytes, has 0"},
        {0x10B, Bytes({1}), "Unknown Method: 267"},
        {0x110, QByteArray(), "Unknown Method: 272"},
        {0x116, Bytes({1, 2, 3}), "Unknown Method: 278"},
        {0x1001, Bytes({7}), "Unknown Method: 4097"},
        {0x1005, Bytes({1}), "Unknown Method: 4101"},
        {0x1006, QByteArray(), "Unknown Method: 4102"},
        {0x1007, Bytes({1}), "Unknown Method: 4103"},
        {0xF000, QByteArray(100, 'x'), "Unknown Method: 61440"},
    };
    for (const sBadRequest& request : requests)
    {
        mAsker->mReceived.clear();
        const std::string errors = CaptureErrors([&] { Send(engine, request.mMethod, request.mPayload); });
        EXPECT_TRUE(Contains(errors, request.mTrace)) << request << ": " << errors;
        // Not even an error reply is expected: a request that cannot be used ends in the trace,
        // and its sender hears nothing.
        EXPECT_TRUE(mAsker->mReceived.empty()) << request;
        EXPECT_TRUE(mSubscriber->mReceived.empty()) << request;
        // Cleared after the check so that one unexpected inform fails its own request and not all
        // that follow.
        mSubscriber->mReceived.clear();
    }
    EXPECT_EQ(engine.GetMixerConfiguration(), mixer);
    EXPECT_EQ(engine.GetInputStereoConfiguration(), input);
    EXPECT_STREQ(engine.GetUnitName(), "Stage");
    EXPECT_EQ(ReadFile(UnitNamePath()), unitNameFile);
    EXPECT_EQ(engine.GetMIDIChannelNumber(), 4);
    EXPECT_EQ(Ask(engine, 0x105), network);
    EXPECT_TRUE(mAudioCore.mPreviousMixerConfigurations.empty());
    EXPECT_TRUE(mAudioCore.mPreviousInputConfigurations.empty());
    EXPECT_TRUE(mAudioCore.mLoadedDevices.empty());
    EXPECT_TRUE(mEngineBox.mMixerNotices.empty());
    EXPECT_EQ(mEngineBox.mInputNotices, 0);
}

// ---------------------------------------------------------------- the surface

TEST_F(cIdentificationTest, SurfaceAnswersEveryQueryAsTheDiscoveryExpects)
{
    cSurfaceIdentification& surface = CreateSurface(TRELON_HALF);
    EXPECT_STREQ(surface.GetName(), "Surface Identification");
    // One fewer than the engine's seven. The two share a base, but each publishes parameters of
    // its own.
    EXPECT_EQ(surface.GetNumberOfParameters(), 6);
    // Until the application says otherwise, the hardware state is unknown.
    EXPECT_EQ(Ask(surface, 0x101), Bytes({13}));

    surface.SetBootStatus(0);
    surface.SetProcessingBoardVersion("Version 1.4");
    // Longer than its field on purpose: the reply keeps the first 12 characters, "Version 1.7 "
    // with the blank, and puts a NUL after them.
    surface.SetMotorFaderLeftVersion("Version 1.7 with a long tail");
    surface.SetProcessingBoardHWConfig(true);
    // The two arguments come back as the two bytes of 0x10C in the same order, 0 and 1. The right
    // fader's version is never set, so 0x10A is expected to be all NULs.
    surface.SetMotorFaderLeftHWConfig(false, true);
    surface.SetMotorFaderRightHWConfig(true, true);
    const sQueryCase cases[] = {
        {0x100, Text("Tarquel Pocra V1.30 - Rev. 80199")},
        {0x101, Bytes({0})},
        {0x102, kVersionReply},
        {0x103, kDefaultUnitNameReply},
        // Blanks where the stored texts have NULs.
        {0x105, Bytes({0}) + Field("192.168.1.80", 16, ' ') + Field("255.255.255.0", 16, ' ') +
                    Field("192.168.1.254", 16, ' ')},
        {0x107, kEmptySocketSettings},
        // 12 characters and a NUL, however long or short the version.
        {0x108, Field("Version 1.4", 13)},
        {0x109, Field("Version 1.7 ", 12) + Bytes({0})},
        {0x10A, QByteArray(13, '\0')},
        {0x10B, Bytes({1})},
        {0x10C, Bytes({0, 1})},
        {0x10D, Bytes({1, 1})},
    };
    for (const sQueryCase& query : cases)
    {
        EXPECT_EQ(Printable(Ask(surface, query.mMethod)), Printable(query.mReply)) << query;
    }

    // Its network settings are fixed.
    Send(surface, 0x106, Bytes({1}) + QByteArray(48, 'x'));
    EXPECT_TRUE(TakeReplies().empty());
    // Index 4 is the 0x105 entry of the table above; a row put in before it would shift this.
    EXPECT_EQ(Ask(surface, 0x105), cases[4].mReply);
}

TEST_F(cIdentificationTest, SurfaceReadsItsStageBoxFilesAndWritesAMissingOfflineFile)
{
    struct sCase
    {
        const char* mHostFile;    // null: absent, "<folder>": a folder in its place
        const char* mOfflineFile; // as above
        const char* mStageBoxHost;
        bool mOffline;
        const char* mError;
        const char* mOfflineFileAfter;
    };
    const sCase cases[] = {
        {nullptr, nullptr, "127.0.0.1", false, nullptr, "off"},
        {"127.0.0.1\n", "offline\n", "127.0.0.1", true, nullptr, "offline\n"},
        {"10.0.0.5\n", "offline", "127.0.0.1", true, "StageBox host name not set to localhost!", "offline"},
        {"10.0.0.5\n", "off", "10.0.0.5", false, "StageBox host name not set to localhost!", "off"},
        {"console-with-a-long-name\n", "Offline\n", "console-with-a-l", false, "not set to localhost", "Offline\n"},
        {nullptr, "<folder>", "127.0.0.1", false, "Could not open file", nullptr},
        {"<folder>", "off", "127.0.0.1", false, "Could not open file", "off"},
        {nullptr, "offline\r\n", "127.0.0.1", true, nullptr, "offline\r\n"},
        {nullptr, "offline ", "127.0.0.1", false, nullptr, "offline "},
    };
    for (const sCase& c : cases)
    {
        // The surface of the previous case goes before its files do, so that nothing is using them
        // while they are replaced.
        mSurface.reset();
        QFile::remove(HostNamePath());
        QFile::remove(OfflineModePath());
        // A case may have put a folder where the file belongs, and removing a file does not remove
        // a folder. Without this, the next case could not write its own file there.
        QDir(OfflineModePath()).removeRecursively();
        QDir(HostNamePath()).removeRecursively();
        if (c.mHostFile != nullptr && std::string(c.mHostFile) == "<folder>")
        {
            ASSERT_TRUE(QDir(mFolder.path()).mkdir("OstrandStageBoxHostName.dat"));
        }
        else if (c.mHostFile != nullptr)
        {
            ASSERT_TRUE(WriteFile(HostNamePath(), c.mHostFile));
        }
        if (c.mOfflineFile != nullptr && std::string(c.mOfflineFile) == "<folder>")
        {
            ASSERT_TRUE(QDir(mFolder.path()).mkdir("OstrandStageBoxOfflineMode.dat"));
        }
        else if (c.mOfflineFile != nullptr)
        {
            ASSERT_TRUE(WriteFile(OfflineModePath(), c.mOfflineFile));
        }

        cSurfaceIdentification* surface = nullptr;
        // Both files are read while the surface is being made, so the capture has to surround its
        // construction.
        const std::string errors = CaptureErrors([&] { surface = &CreateSurface(); });
        const std::string label = std::string(c.mHostFile != nullptr ? c.mHostFile : "-") + " / " +
                                  (c.mOfflineFile != nullptr ? c.mOfflineFile : "-");
        EXPECT_STREQ(surface->GetStageBoxHostName(), c.mStageBoxHost) << label;
        EXPECT_EQ(surface->GetOfflineMode(), c.mOffline) << label;
        // Also checks the other direction: where no error is listed, the trace must be completely
        // empty.
        EXPECT_EQ(errors.empty(), c.mError == nullptr) << label << ": " << errors;
        if (c.mError != nullptr)
        {
            EXPECT_TRUE(Contains(errors, c.mError)) << label << ": " << errors;
        }
        // Null marks the case with a folder in the way, where there is no file to compare.
        if (c.mOfflineFileAfter != nullptr)
        {
            EXPECT_EQ(Written(OfflineModePath()), QByteArray(c.mOfflineFileAfter)) << label;
        }
        // The host-name file is only read.
        EXPECT_EQ(QFile::exists(HostNamePath()), c.mHostFile != nullptr) << label;
    }
}

TEST_F(cIdentificationTest, StageBoxHostNameParameterSetsOfflineModeAndIsRelayed)
{
    ASSERT_TRUE(WriteFile(HostNamePath(), "10.0.0.5\n"));
    cSurfaceIdentification& surface = CreateSurface();
    // A new subscriber hears the stored name and mode; the shut-down flag is never set in it.
    EXPECT_EQ(Printable(NewSubscriberGets(surface, 0x1003)),
              Printable(Bytes({0, 0}) + Field("10.0.0.5", 34)));
    Subscribe(surface, kLocalConnection, mSubscriber->GetHandle(), 0x1003, 0x1003);
    Subscribe(surface, kLocalConnection, mAsker->GetHandle(), 0x1003, 0x1003);
    mSubscriber->mReceived.clear();
    mAsker->mReceived.clear();

    const QByteArray offline = Bytes({0, 1}) + Field("10.1.2.3", 34);
    Send(surface, 0x1003, offline);
    EXPECT_TRUE(surface.GetOfflineMode());
    EXPECT_STREQ(surface.GetStageBoxHostName(), "127.0.0.1");
    EXPECT_EQ(Written(OfflineModePath()), QByteArray("offline"));
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1003), (std::vector<QByteArray>{offline}));
    EXPECT_TRUE(TakeInforms(*mAsker, 0x1003).empty());
    // The first byte of the message was 0, so the application must not have been asked to shut
    // down.
    EXPECT_TRUE(mApplication.mShutDowns.empty());
    // Only read: the name itself is not written back.
    EXPECT_EQ(ReadFile(HostNamePath()), QByteArray("10.0.0.5\n"));

    // Online, with the shut-down flag; a name without its NUL, longer than the field, is cut at 16.
    const QByteArray online = Bytes({1, 0}) + QByteArray("a-console-name-far-too-long");
    Send(surface, 0x1003, online);
    EXPECT_FALSE(surface.GetOfflineMode());
    EXPECT_STREQ(surface.GetStageBoxHostName(), "a-console-name-f");
    EXPECT_EQ(Written(OfflineModePath()), QByteArray("off"));
    // The subscribers get the message as it was sent, with the whole long name; only the surface's
    // own copy is cut.
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1003), (std::vector<QByteArray>{online}));
    EXPECT_EQ(mApplication.mShutDowns, (std::vector<bool>{true}));
    // The shut-down flag was 1 in the message just handled, yet it is 0 here. A unit that
    // subscribes later is thus not told to shut down by an old request.
    EXPECT_EQ(Printable(NewSubscriberGets(surface, 0x1003)),
              Printable(Bytes({0, 0}) + Field("a-console-name-f", 34)));

    // One byte cannot hold both flags. The message is refused as a whole, so even the flag it does
    // carry has no effect.
    const std::string errors = CaptureErrors([&] { Send(surface, 0x1003, Bytes({0})); });
    EXPECT_TRUE(Contains(errors, "needs 2 bytes, has 1")) << errors;
    EXPECT_STREQ(surface.GetStageBoxHostName(), "a-console-name-f");
    EXPECT_TRUE(TakeInforms(*mSubscriber, 0x1003).empty());
}

TEST_F(cIdentificationTest, SurfaceLockShutDownAndCancelReachTheApplication)
{
    cSurfaceIdentification& surface = CreateSurface();
    EXPECT_EQ(NewSubscriberGets(surface, 0x1005), Bytes({0}));
    Subscribe(surface, kLocalConnection, mSubscriber->GetHandle(), 0x1005, 0x1005);
    Subscribe(surface, kLocalConnection, mAsker->GetHandle(), 0x1005, 0x1005);
    mSubscriber->mReceived.clear();
    mAsker->mReceived.clear();

    Send(surface, 0x1005, Bytes({1}));
    EXPECT_TRUE(surface.GetSurfaceLock());
    EXPECT_EQ(mApplication.mLocks, (std::vector<bool>{true}));
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1005), (std::vector<QByteArray>{Bytes({1})}));
    EXPECT_TRUE(TakeInforms(*mAsker, 0x1005).empty());
    EXPECT_EQ(NewSubscriberGets(surface, 0x1005), Bytes({1}));

    // The cancel request needs no data, so an empty message is complete.
    Send(surface, 0x1004);
    EXPECT_EQ(mApplication.mCancels, 1);
    // Both values are passed on: a 0 reaches the application as false and is not swallowed.
    Send(surface, 0x10E, Bytes({0}));
    Send(surface, 0x10E, Bytes({1}));
    EXPECT_EQ(mApplication.mShutDowns, (std::vector<bool>{false, true}));

    // Bad lengths change nothing.
    const std::string errors = CaptureErrors([&] {
        Send(surface, 0x1005);
        Send(surface, 0x10E);
    });
    // Two traces, one for each empty message. The counts below stay at one lock and two
    // shut-downs, so neither got as far as the application.
    EXPECT_EQ(CountOf(errors, "needs 1 bytes, has 0"), 2u) << errors;
    EXPECT_TRUE(surface.GetSurfaceLock());
    EXPECT_EQ(mApplication.mLocks.size(), 1u);
    EXPECT_EQ(mApplication.mShutDowns.size(), 2u);

    // Without an application the requests are traced and dropped.
    mSurface.reset();
    // Built directly because CreateSurface always hands over the fake application. The earlier
    // reference, surface, is dead from the reset on.
    mSurface = std::make_unique<cSurfaceIdentification>(nullptr, TRELON_FULL, UnitNamePath(), HostNamePath(),
                                                        OfflineModePath());
    const std::string aloneErrors = CaptureErrors([&] {
        Send(*mSurface, 0x1005, Bytes({1}));
        Send(*mSurface, 0x1004);
        Send(*mSurface, 0x10E, Bytes({1}));
    });
    EXPECT_EQ(CountOf(aloneErrors, "No application"), 3u) << aloneErrors;
    // The lock is still taken over as the surface's own state; only the call to the application is
    // left out.
    EXPECT_TRUE(mSurface->GetSurfaceLock());
}

TEST_F(cIdentificationTest, ApplicationStateIsToldToSubscribersAndNewOnes)
{
    cSurfaceIdentification& surface = CreateSurface();
    // Both bytes are 0 until the application reports a state for the first time.
    EXPECT_EQ(NewSubscriberGets(surface, 0x1002), Bytes({0, 0}));
    Subscribe(surface, kLocalConnection, mSubscriber->GetHandle(), 0x1002, 0x1002);
    mSubscriber->mReceived.clear();
    surface.ApplicationStateChanged(4, 2);
    // The change is queued when it is reported, so it has to be delivered before the subscriber
    // can be checked.
    DeliverAll();
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1002), (std::vector<QByteArray>{Bytes({4, 2})}));
    surface.ApplicationStateChanged(3, 0);
    DeliverAll();
    EXPECT_EQ(TakeInforms(*mSubscriber, 0x1002), (std::vector<QByteArray>{Bytes({3, 0})}));
    // Only the latest pair is kept: the earlier 4 and 2 do not reach someone who subscribes now.
    EXPECT_EQ(NewSubscriberGets(surface, 0x1002), Bytes({3, 0}));
}
} // namespace
