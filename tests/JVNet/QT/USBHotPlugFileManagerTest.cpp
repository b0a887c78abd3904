/*
 * Checks how a cUSBHotPlugFileManager notices a folder appearing and disappearing, with folders
 * under a temporary directory standing in for the drive. The manager reports a change in two ways,
 * by the USBHotplugChanged signal and by a message to registry subscribers, and the fixture
 * records both. Most tests call MakeManager, set a location, then call Poll, which replays one
 * timer event without waiting. TakeSignals and TakeInforms return what was recorded and clear it,
 * so each call covers only the time since the last one. The main function sets up application
 * names and a private settings folder first, because the fixture and the manager work through
 * QSettings.
 */
#include "JVNet/QT/USBHotPlugFileManager.h"

#include "JVNet/Core/MethodNumbers.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Serves as the number of the watched parameter and, in MakeManager, also as the method under
// which the subscriber receives it.
constexpr UWORD kPresence = 0x1000;

class USBHotPlugFileManagerTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        ASSERT_TRUE(mRoot.isValid());
        // The manager's constructor prefers a drive stored under this key to its default folder,
        // so a leftover value would change what the tests watch.
        QSettings().remove(cUSBHotPlugFileManager::kUSBDriveSettingsKey);
        mSubscriber = std::make_unique<cRecordingObject>("USB Subscriber", 0);
        // Parameter messages are only recorded.
        mSubscriber->mPassToBase = false;
    }
    void TearDown() override
    {
        // The manager goes before the subscriber it informs, and both go before the base fixture
        // is taken down.
        mManager.reset();
        mSubscriber.reset();
        QSettings().remove(cUSBHotPlugFileManager::kUSBDriveSettingsKey);
        cRegistryFixture::TearDown();
    }

    // Only builds the path; nothing is created on disk.
    QString PathIn(const char* name) const { return mRoot.path() + "/" + name; }

    // Makes the manager and records its signal; subscribes the recorder unless told not to.
    void MakeManager(const QString& defaultFolder, bool subscribe = true)
    {
        mManager = std::make_unique<cUSBHotPlugFileManager>(defaultFolder, nullptr);
        // Connected after construction, so a signal emitted by the constructor itself would not be
        // recorded. The connection ends when the manager is destroyed.
        QObject::connect(mManager.get(), &cUSBHotPlugFileManager::USBHotplugChanged,
                         [this](bool present) { mSignals.push_back(present); });
        if (subscribe)
        {
            // The sixth argument is 0, and the subscriber is then expected to hear of changes
            // only. NewSubscriberGetsThePresenceAtOnce passes 1 there and gets the current value
            // straight away.
            ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, mSubscriber->GetHandle(), kPresence,
                                                        kPresence, 0, 0, false));
        }
    }

    // One poll of the running timer, as the event loop would deliver it.
    void Poll()
    {
        // ID 0 means that no timer is running, so polling a manager that has stopped watching
        // fails the test here.
        ASSERT_NE(0, mManager->GetPollTimerId());
        QTimerEvent event(mManager->GetPollTimerId());
        // sendEvent runs the handler before it returns. The messages it posts still have to be
        // delivered, which is the next step.
        QCoreApplication::sendEvent(mManager.get(), &event);
        DeliverAll();
    }

    // The presence bytes that reached the subscriber since the last call.
    std::vector<QByteArray> TakeInforms()
    {
        // Informs wait as posted messages, so they must be delivered before the record is read.
        DeliverAll();
        std::vector<QByteArray> informs;
        for (const sReceivedMessage& message : mSubscriber->mReceived)
        {
            if (message.mMethod == kPresence)
            {
                EXPECT_EQ(mManager->GetHandle(), message.mSource);
                informs.push_back(message.mData);
            }
        }
        // Drops messages of other methods too, so nothing carries over into the next call.
        mSubscriber->mReceived.clear();
        return informs;
    }
    std::vector<bool> TakeSignals()
    {
        std::vector<bool> taken;
        // The swap hands over the recorded signals and leaves mSignals empty in one step.
        taken.swap(mSignals);
        return taken;
    }

    const QByteArray kPresent = QByteArray(1, '\x01');
    // The size is given explicitly because the value is a zero byte; built from a plain C string
    // it would be an empty array.
    const QByteArray kAbsent = QByteArray(1, '\x00');

    QTemporaryDir mRoot;
    std::unique_ptr<cRecordingObject> mSubscriber;
    std::unique_ptr<cUSBHotPlugFileManager> mManager;
    std::vector<bool> mSignals;
};

TEST_F(USBHotPlugFileManagerTest, FolderAppearingAndDisappearingIsAnnouncedOncePerChange)
{
    const QString stick = PathIn("Stick");
    MakeManager(QString());
    TakeSignals();
    TakeInforms();
    // The folder does not exist yet and nothing was present before, so there is no change to
    // signal.
    mManager->SetUSBFileLocations(stick, stick);
    EXPECT_TRUE(TakeSignals().empty());

    Poll();
    EXPECT_TRUE(TakeSignals().empty());
    EXPECT_TRUE(TakeInforms().empty());

    ASSERT_TRUE(QDir().mkdir(stick));
    Poll();
    // The second poll finds the same state and must stay silent, which is why one entry is
    // expected below.
    Poll();
    EXPECT_EQ(std::vector<bool>{true}, TakeSignals());
    EXPECT_EQ(std::vector<QByteArray>{kPresent}, TakeInforms());
    EXPECT_TRUE(mManager->IsUSBPresent());

    ASSERT_TRUE(QDir().rmdir(stick));
    Poll();
    Poll();
    EXPECT_EQ(std::vector<bool>{false}, TakeSignals());
    EXPECT_EQ(std::vector<QByteArray>{kAbsent}, TakeInforms());
    EXPECT_FALSE(mManager->IsUSBPresent());

    // Coming back after a removal counts as a new change and is announced again.
    ASSERT_TRUE(QDir().mkdir(stick));
    Poll();
    EXPECT_EQ(std::vector<bool>{true}, TakeSignals());
    EXPECT_EQ(std::vector<QByteArray>{kPresent}, TakeInforms());
}

TEST_F(USBHotPlugFileManagerTest, ExistingLocationIsReportedByThePollNotWhenSet)
{
    MakeManager(QString());
    TakeSignals();
    TakeInforms();
    // The folder already exists, yet presence stays false until a poll has looked at it.
    mManager->SetUSBFileLocations(mRoot.path(), mRoot.path());
    EXPECT_TRUE(TakeSignals().empty());
    EXPECT_TRUE(TakeInforms().empty());
    EXPECT_FALSE(mManager->IsUSBPresent());

    Poll();
    EXPECT_EQ(std::vector<bool>{true}, TakeSignals());
    EXPECT_EQ(std::vector<QByteArray>{kPresent}, TakeInforms());
}

// The one test that leaves the polling to the manager's real timer instead of calling Poll.
TEST_F(USBHotPlugFileManagerTest, PollTimerOfTheEventLoopFindsTheDrive)
{
    MakeManager(QString());
    mManager->SetUSBFileLocations(mRoot.path(), mRoot.path());
    QEventLoop loop;
    QObject::connect(mManager.get(), &cUSBHotPlugFileManager::USBHotplugChanged, &loop, &QEventLoop::quit);
    // Ends the loop after ten seconds if no signal comes, so a broken timer fails the checks below
    // instead of hanging the run.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // If the signal had already been recorded, nothing would quit the loop before the ten seconds
    // were up.
    if (mSignals.empty())
    {
        loop.exec();
    }
    EXPECT_EQ(std::vector<bool>{true}, TakeSignals());
    // MakeManager's subscription gives no first value, so the presence is the only inform expected
    // even though the records were not cleared beforehand.
    EXPECT_EQ(std::vector<QByteArray>{kPresent}, TakeInforms());
}

TEST_F(USBHotPlugFileManagerTest, FolderEndsWithOneSeparator)
{
    MakeManager(QString(), false);
    const QString sep = QDir::separator();
    const struct
    {
        QString mGiven;
        QString mKept;
    } cases[] = {
        {PathIn("Stick"), PathIn("Stick") + sep},
        {PathIn("Stick") + sep, PathIn("Stick") + sep},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mGiven.toStdString());
        mManager->SetUSBFileLocations(c.mGiven, c.mGiven);
        EXPECT_EQ(c.mKept, mManager->GetUSBFolder());
    }
}

TEST_F(USBHotPlugFileManagerTest, DisconnectWhilePresentReportsAbsenceAndANewLocationIsPolledAgain)
{
    MakeManager(QString());
    mManager->SetUSBFileLocations(mRoot.path(), mRoot.path());
    Poll();
    TakeSignals();
    TakeInforms();

    // Absence is reported by the call itself, without a poll. It also stops the timer and clears
    // the folder.
    mManager->DisconnectUSB();
    EXPECT_EQ(std::vector<bool>{false}, TakeSignals());
    EXPECT_EQ(std::vector<QByteArray>{kAbsent}, TakeInforms());
    EXPECT_EQ(0, mManager->GetPollTimerId());
    EXPECT_TRUE(mManager->GetUSBFolder().isEmpty());
    EXPECT_FALSE(mManager->IsUSBPresent());

    // Only one location given counts as none.
    mManager->SetUSBFileLocations(mRoot.path(), QString());
    // Absence is signalled and informed again although it was already the known state; only polls
    // stay silent when nothing has changed.
    EXPECT_EQ(std::vector<bool>{false}, TakeSignals());
    EXPECT_EQ(std::vector<QByteArray>{kAbsent}, TakeInforms());
    EXPECT_EQ(0, mManager->GetPollTimerId());

    // A complete pair starts the timer again; without that the assertion in Poll would fail.
    mManager->SetUSBFileLocations(mRoot.path(), mRoot.path());
    Poll();
    EXPECT_EQ(std::vector<bool>{true}, TakeSignals());
    EXPECT_EQ(std::vector<QByteArray>{kPresent}, TakeInforms());
}

TEST_F(USBHotPlugFileManagerTest, MovingFromAPresentDriveToAMissingOneReportsAbsence)
{
    MakeManager(QString());
    mManager->SetUSBFileLocations(mRoot.path(), mRoot.path());
    Poll();
    TakeSignals();
    TakeInforms();

    const QString missing = PathIn("Missing");
    // Leaving a present drive reports absence at once. The first test makes the same call with no
    // drive present and expects silence.
    mManager->SetUSBFileLocations(missing, missing);
    EXPECT_EQ(std::vector<bool>{false}, TakeSignals());
    EXPECT_EQ(std::vector<QByteArray>{kAbsent}, TakeInforms());
    Poll();
    // The poll finds the new folder missing, which matches the absence already reported, so
    // nothing is repeated.
    EXPECT_TRUE(TakeSignals().empty());
    EXPECT_FALSE(mManager->IsUSBPresent());
}

TEST_F(USBHotPlugFileManagerTest, ConstructionWatchesTheChosenDriveOrMakesTheDefaultFolder)
{
    const QString sep = QDir::separator();
    const QString chosen = PathIn("Chosen");
    ASSERT_TRUE(QDir().mkdir(chosen));
    const struct
    {
        const char* mName;
        QString mSetting;
        QString mDefault;
        QString mFolder;
        // Refers to the folder named "Default" only. The last case is therefore false: its default
        // is the existing "Chosen" folder, and "Default" must not appear.
        bool mDefaultMade;
    } cases[] = {
        {"chosen drive", QUrl::fromLocalFile(chosen).toString(), PathIn("Default"), chosen + sep, false},
        {"no choice", QString(), PathIn("Default"), PathIn("Default") + sep, true},
        {"no choice, default already there", QString(), chosen, chosen + sep, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Removes what an earlier case made, so the existence check below speaks for this case
        // alone.
        QDir(PathIn("Default")).removeRecursively();
        QSettings settings;
        if (c.mSetting.isEmpty())
        {
            settings.remove(cUSBHotPlugFileManager::kUSBDriveSettingsKey);
        }
        else
        {
            // Stored as a QUrl, not as a plain path; the manager has to turn it back into a local
            // folder.
            settings.setValue(cUSBHotPlugFileManager::kUSBDriveSettingsKey, QUrl(c.mSetting));
        }
        settings.sync();

        mManager.reset();
        MakeManager(c.mDefault, false);
        EXPECT_EQ(c.mFolder, mManager->GetUSBFolder());
        // Construction alone starts the watching, but even an existing folder counts as present
        // only after the first poll.
        EXPECT_NE(0, mManager->GetPollTimerId());
        EXPECT_FALSE(mManager->IsUSBPresent());
        EXPECT_EQ(c.mDefaultMade, QDir(PathIn("Default")).exists());
        Poll();
        EXPECT_TRUE(mManager->IsUSBPresent());
    }
}

TEST_F(USBHotPlugFileManagerTest, DefaultFolderIsMadeWithAllMissingParentsOrTracedWhenItCannotBe)
{
    {
        // The inner block closes the file at once; only its existence matters, since no folder can
        // be made beneath a file.
        QFile file(PathIn("AFile"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct
    {
        const char* mFolder;
        bool mMade;
    } cases[] = {
        {"NoDataFolder/Ostrand/USB", true},
        // A file stands where a parent folder would go.
        {"AFile/USB", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mFolder);
        const QString folder = PathIn(c.mFolder);
        mManager.reset();
        // The manager is built inside the capture because it is the constructor that makes the
        // folder and traces a failure.
        const std::string traces = CaptureJVNetTraces([&] { MakeManager(folder, false); });
        EXPECT_EQ(!c.mMade, traces.find("Could not create the USB drive folder") != std::string::npos) << traces;
        EXPECT_EQ(c.mMade, QDir(folder).exists());
        // The location is kept even when the folder could not be made, so polling goes on and
        // simply finds nothing there.
        EXPECT_EQ(folder + QDir::separator(), mManager->GetUSBFolder());
        Poll();
        EXPECT_EQ(c.mMade, mManager->IsUSBPresent());
    }
}

TEST_F(USBHotPlugFileManagerTest, NewSubscriberGetsThePresenceAtOnce)
{
    MakeManager(QString(), false);
    mManager->SetUSBFileLocations(mRoot.path(), mRoot.path());
    cRecordingObject early("Early", 0), late("Late", 0);
    early.mPassToBase = false;
    late.mPassToBase = false;
    // Subscribes before any poll, with a method number of its own, and should receive absence
    // first and then the change to presence.
    ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, early.GetHandle(), 0x1234, kPresence, 0, 1, false));
    Poll();
    // Subscribes after the drive was found, so its only message is the current state.
    ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, late.GetHandle(), 0x1235, kPresence, 0, 1, false));
    DeliverAll();

    ASSERT_EQ(2u, early.mReceived.size());
    EXPECT_EQ(0x1234, early.mReceived[0].mMethod);
    EXPECT_EQ(kAbsent, early.mReceived[0].mData);
    EXPECT_EQ(kPresent, early.mReceived[1].mData);
    ASSERT_EQ(1u, late.mReceived.size());
    EXPECT_EQ(0x1235, late.mReceived[0].mMethod);
    EXPECT_EQ(mManager->GetHandle(), late.mReceived[0].mSource);
    EXPECT_EQ(kPresent, late.mReceived[0].mData);

    // No other parameter to give.
    const std::string traces = CaptureJVNetTraces(
        [&] { mManager->UpdateNewObject(kLocalConnection, late.GetHandle(), 0x1236, kPresence + 1); });
    EXPECT_NE(std::string::npos, traces.find("Method undefined at this level"));
    DeliverAll();
    // Still one message: the unknown parameter produced a trace and nothing was posted to the
    // subscriber.
    EXPECT_EQ(1u, late.mReceived.size());
}
} // namespace

int main(int argc, char** argv)
{
    // Timers and signals want the application object; settings go to a folder of this run's own.
    QCoreApplication application(argc, argv);
    // Default-constructed QSettings objects take their location from these two names, so they must
    // be set before a fixture runs.
    QCoreApplication::setOrganizationName("OstrandTest");
    QCoreApplication::setApplicationName("USBHotPlugFileManagerTest");
    QTemporaryDir settingsFolder;
    // Has to come before the first QSettings object, as existing ones keep their path. The
    // temporary folder lives until main returns and so outlasts all the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
