// The IP-controller manager: its counts and parameter points for every model,
// its storage across a restart, its parameters and what new subscribers are
// told, its status both ways and the scene methods, all through the real
// registry and syscall thread; and the links it makes once the handshake with
// a simulated unit (IPCtlrUnitHost.cpp, 127.0.0.2 over real TCP) completes.
// Then the controls: layer switches, keys, LEDs, controller values and their
// echo between the unit and engine stand-ins, screens and configuration changes.
// Runs under `unshare --map-root-user --net` with loopback up.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/IPCtlrManager.h"
#include "Common/SoftControls/IPCtlrSoftControlFactory.h"
#include "Common/SoftControls/IPCtlrLCDScreenManagerUtility.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "JVNet/Core/FaderLookup.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "JVNet/QT/UnitFinderInterface.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"
#include "tests/Common/SoftControls/IPCtlrRetryTicks.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/MarkerSettle.h"
#include "tests/Support/NoUnitFinder.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace nIPCtlrModel;
using namespace nIPCtlrContinuousController;

constexpr const char* kUnitAddress = "127.0.0.2";
constexpr qint64 kStorageSize = 0x40000;
// Lies above the highest parameter method of the models tested here (the CY8's 405 parameters end
// at 0x1194), so a marker cannot be mistaken for a report that a test counts.
constexpr UWORD kMarkerMethod = 0x1FFF;

// The manager under test with its screen hooks recorded and its setting methods made public. The
// overrides note their arguments and then run the base version, so the real behaviour stays in
// play.
class cTestManager : public cIPCtlrManager
{
public:
    cTestManager(const char* name, eIPControllerManagerType type, cNonVolatileStorageManager& storage,
                 cSoftControlAssignmentHelpers* helpers, const cSoftSettingFactoryBase* factory,
                 cIPCtlrSoftControlFactory* controls)
        : cIPCtlrManager(name, "Surface", "", type, 0, false, storage, ParametersOf(type))
    {
        SetHelpersAndFactories(helpers, controls, factory);
        SetupLayers(storage);
    }
    // Unregisters in this body, while the overrides and the vectors they write to still exist;
    // members are destroyed once the body has finished.
    ~cTestManager() override { Unregister(); }
    const char* GetMeteringRepeaterName() const override { return "Metering Repeater"; }
    void LinkScreenToUnit(UWORD screen) override
    {
        mScreensLinked.push_back(screen);
        cIPCtlrManager::LinkScreenToUnit(screen);
    }
    void ScreenViewChanged(UWORD screen, ULONG view) override
    {
        mViews.push_back({screen, view});
        cIPCtlrManager::ScreenViewChanged(screen, view);
    }

    // Static because it runs in the base-class initialiser, before this object exists. A type
    // outside the model table must not index it, so it gets 11: methods 0x1000 to 0x100A, the
    // fixed parameters that come before the first group at 0x100B.
    static UWORD ParametersOf(eIPControllerManagerType type)
    {
        return UBYTE(type) < NUMBER_OF_MODELS ? kModels[type].mParameters : 11;
    }
    using cIPCtlrManager::NewContinuousControllerSetting;
    using cIPCtlrManager::NewSoftLEDSetting;
    using cIPCtlrManager::NewSoftSwitchSetting;

    // Screens in the order in which they were linked, repeats included, so a test can check both
    // the order and that no screen was linked twice.
    std::vector<UWORD> mScreensLinked;
    // One screen and view pair for each call. A change of view on a CY8 adds eight entries, a
    // refresh of one screen adds one.
    std::vector<std::pair<UWORD, ULONG>> mViews;
};

// What the manager informs or answers, by method; it also stands for the asker of a status.
class cWatcher : public cNetObject
{
public:
    cWatcher() : cNetObject("Test IP Ctlr Watcher", 1) {}
    ~cWatcher() override { Unregister(); }
    // Inform-list and deletion housekeeping goes to the base class, which keeps those lists;
    // everything else is stored in order of arrival. A test that swallowed the housekeeping would
    // break the object's links, and one that stored it would spoil the counts.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == M_OBJECT_ADD_TO_INFORM_LIST || message.mMethod == M_OBJECT_DELETED ||
            (message.mMethod >= M_OBJECT_REMOVE_FROM_INFORM_LIST && message.mMethod <= M_OBJECT_ADD_TO_DELETE_LIST))
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        mReceived.push_back(message);
    }
    // Filled while messages are dispatched, so Forget clears it under the poll lock.
    std::vector<cJVNetMessage> mReceived;
};

// This QByteArray constructor copies the data, so the result stays valid after the message has
// gone.
QByteArray Bytes(const cJVNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// Sets only the method and the data. The connection, destination and source are filled in by
// Deliver. An empty string gives a message without data, which the tests use for truncated input.
cJVNetMessage MessageOf(UWORD method, const QByteArray& hex)
{
    cJVNetMessage message;
    message.mMethod = method;
    const QByteArray data = QByteArray::fromHex(hex);
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    return message;
}

// The wire form of a controller setting, 13 bytes long by the status-length tests. It serves both
// as input to the manager and as the expected report.
QByteArray Packed(const cIPCtlrContinuousControllerSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return Bytes(message);
}

class cIPCtlrManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        cEventLoggerInterface::SetInstance(&mLogger);
        cUnitFinderInterface::SetInstance(&mFinder);
        mTable = InitialiseSyscallWithConnectionTable();
        ASSERT_NE(mTable, nullptr);
        // Four mono auxes are numbered 0 to 3. The tests lean on this: aux 3 is accepted as
        // default mix channel, while aux 9 in a status turns into no channel.
        mMixer.mNumberOfMonoAuxes = 4;
        mMixer.UpdateCache();
        {
            // The inner block ends the poll lock before StartSyscall is called.
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mWatcher = std::make_unique<cWatcher>();
            mHelpers = std::make_unique<cSoftControlAssignmentHelpers>(
                "Test IP Ctlr Helpers", "", "", "Metering Repeater", "MIDI Manager", "Scene Manager", mMixer,
                sInputConfigurationSettings(), TRELON_HALF);
        }
        mSyscallThread->StartSyscall();
        ASSERT_TRUE(mFolder.isValid());
        OpenStorage();
    }

    // Takes things down in dependency order: the unit's process, the thread, then the objects in
    // the callback, managers before the helpers they were given. The storage goes after the
    // managers built on it, and the logger is removed last so that traces from the destruction
    // still have somewhere to go.
    void TearDown() override
    {
        mHost.Stop();
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mManager.reset();
            mOther.reset();
            mEngine.clear();
            mHelpers.reset();
            mWatcher.reset();
        });
        mStorage.reset();
        cUnitFinderInterface::SetInstance(nullptr);
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // Uses the same file each time, which is what makes a reopen act as a restart. The new object
    // is built before the assignment drops an old one, so a test that reopens resets mStorage
    // first; otherwise two managers would have the file open together.
    void OpenStorage()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), kStorageSize, false, true);
    }
    // Builds under the poll lock because the syscall thread is already running. mControls is null
    // outside the controls fixture, and such a manager makes no soft controls.
    std::unique_ptr<cTestManager> Make(eIPControllerManagerType type, const char* name = "Test IP Ctlr Manager")
    {
        cSyscallMessagesPollLocker pollLock;
        return std::make_unique<cTestManager>(name, type, *mStorage, mHelpers.get(), &mFactory, mControls);
    }
    // The manager under test, its fixed parameters and every group's first and last method watched.
    void MakeManager(eIPControllerManagerType type)
    {
        // If mManager still held a manager, it would be destroyed here, after the new one was
        // built and without the poll lock. Tests that make several therefore reset it under the
        // lock first.
        mManager = Make(type);
        cSyscallMessagesPollLocker pollLock;
        for (UWORD method = cIPCtlrManager::M_TARGET_HOST_NAME; method <= cIPCtlrManager::M_CURRENT_LAYER; ++method)
        {
            Watch(method);
        }
        // Covers each group up to the model's last parameter. For a CY6 the bound is 0x1000 + 397
        // = 0x118D, so the last method watched is 0x118C, the setting of controller 11 in layer 5
        // (0x1145 + 5 * 12 + 11).
        for (UWORD method = kFirstGroupMethod; method < PARAMETER_BASE + mManager->GetNumberOfParameters(); ++method)
        {
            Watch(method);
        }
        // Without a factory there is nothing to make controls with, so the plain tests stop at the
        // manager's own parameters.
        if (mControls != nullptr)
        {
            mManager->InitSoftControls();
            mManager->InitSoftContinuousControllers();
        }
    }
    // Subscribes the watcher to a single method. It takes no lock itself: the caller holds the
    // poll lock, as MakeManager does.
    void Watch(UWORD method)
    {
        mManager->AddObjectToInformList(kLocalConnection, mWatcher->GetHandle(), method, method, 0, 0, false);
    }

    // Runs the callable on the manager under the poll lock and returns its result by value, so
    // numbers and flags can be compared after the lock is released. Waiting for messages belongs
    // outside the callable, since the lock is held until it returns.
    template <typename tRead>
    auto Locked(tRead read)
    {
        cSyscallMessagesPollLocker pollLock;
        return read(*mManager);
    }
    // Sends a message to the manager, and waits until it has been handled. From no object, the
    // watcher sees what is passed on; from the watcher, what is answered.
    void Deliver(cJVNetMessage message, bool fromWatcher = false)
    {
        // The message is a copy, so overwriting its routing leaves the caller's message untouched
        // and a test can send the same one again.
        message.mConnectionId = kLocalConnection;
        message.mDestination = Locked([](cTestManager& m) { return m.GetHandle(); });
        message.mSource = fromWatcher ? mWatcher->GetHandle() : kNoHandle;
        SyscallSendMessage(message);
        Settle();
    }
    // Everything sent before a marker has come through once the marker has; a second marker
    // comes after whatever the handling of those messages sent in turn.
    void Settle() { SettleByMarkers(*mWatcher, kMarkerMethod); }
    std::vector<cJVNetMessage> Watched(UWORD method) { return WatchedOn(*mWatcher, method); }
    // Clears what has arrived so far. Tests call it just before the action they examine, so that
    // reports from the set-up do not enter the counts.
    void Forget()
    {
        cSyscallMessagesPollLocker pollLock;
        mWatcher->mReceived.clear();
    }
    // What a new subscriber of the method is told.
    QByteArray AnswerTo(UWORD method)
    {
        // Asks for the update a subscription would trigger, for this one method, without adding a
        // second entry to the inform list. No answer and several answers both give "none", which
        // differs from the empty text of a single answer without data.
        Forget();
        Locked([&](cTestManager& m) {
            m.UpdateNewObject(kLocalConnection, mWatcher->GetHandle(), method, method);
            return 0;
        });
        Settle();
        const std::vector<cJVNetMessage> answers = Watched(method);
        return answers.size() == 1 ? Bytes(answers[0]).toHex() : QByteArray("none");
    }
    // The manager's status as its reply to method 11 carries it.
    cJVNetMessage Status(cTestManager& manager)
    {
        // Clears earlier replies, so the one found belongs to this request. When nothing came, an
        // empty message is returned; the caller then fails on its length instead of reading past
        // an empty vector.
        Forget();
        cJVNetMessage ask;
        ask.mConnectionId = kLocalConnection;
        ask.mDestination = manager.GetHandle();
        ask.mSource = mWatcher->GetHandle();
        ask.mMethod = M_ALL_GET_CURRENT_STORE;
        SyscallSendMessage(ask);
        Settle();
        const std::vector<cJVNetMessage> replies = Watched(M_REPLY_OK);
        EXPECT_EQ(replies.size(), 1u);
        return replies.empty() ? cJVNetMessage() : replies[0];
    }

    cRecordingEventLogger mLogger;
    cNoUnitFinder mFinder;
    cTestHostProcess mHost;
    cNetworkConnection* mTable = nullptr;
    sMixerConfigurationSettings mMixer;
    // Handed to the managers by address in Make, so it has to live as long as they do.
    cIPCtlrStageBoxSoftSettingFactory mFactory;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cWatcher> mWatcher;
    std::unique_ptr<cSoftControlAssignmentHelpers> mHelpers;
    // Removes the folder when it is destroyed. It is declared before mStorage and so is destroyed
    // after it, when the file is no longer in use.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cTestManager> mManager;
    // A second manager for the test that moves a status from one to another; it stays null
    // elsewhere.
    std::unique_ptr<cTestManager> mOther;
    // Set by the tests whose managers make real controls.
    cIPCtlrSoftControlFactory* mControls = nullptr;
    std::vector<std::unique_ptr<nSoftControlTest::cFakeEngineObject>> mEngine;
};

// ================================================================ models and storage

TEST_F(cIPCtlrManagerTest, EveryModelHasItsCountsParameterPointsAndDisplayPrefix)
{
    const struct
    {
        eIPControllerManagerType mType;
        // In order: key switches, key LEDs, controllers, screens, push switches, parameters.
        UWORD mCounts[6];
        UBYTE mMaximumLayers;
        const char* mPrefix;
        // First method of each group, each point being the one before plus that group's size. For
        // a CY6, 0x100B + 19 keys = 0x101E, + 19 LEDs = 0x1031, + 6 layers of 19 switch settings =
        // 0x10A3, and so on to 0x1145, where 6 * 12 controller settings end at 0x118D. An empty
        // group shares its point with the next, as the CY1's key groups do at 0x100B.
        UWORD mPoints[NUMBER_OF_GROUPS];
    } cases[] = {
        {CY6_CONTROLLER, {19, 19, 12, 6, 6, 397}, 6, "Surface CY6 - 01",
         {0x100B, 0x101E, 0x1031, 0x10A3, 0x1115, 0x111B, 0x1121, 0x112D, 0x1139, 0x1145}},
        {CY8_CONTROLLER, {23, 23, 8, 8, 0, 405}, 6, "Surface CY8 - 01",
         {0x100B, 0x1022, 0x1039, 0x10C3, 0x114D, 0x114D, 0x114D, 0x1155, 0x115D, 0x1165}},
        {CY1_CONTROLLER, {0, 0, 2, 1, 1, 21}, 1, "Surface CY1 - 01",
         {0x100B, 0x100B, 0x100B, 0x100B, 0x100B, 0x100C, 0x100D, 0x100F, 0x1011, 0x1013}},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mPrefix);
        // Uses Make directly, since only counts are read here and no report has to be watched.
        mManager = Make(testCase.mType);
        Locked([&](cTestManager& m) {
            EXPECT_EQ(m.GetNumberOfKeySwitches(), testCase.mCounts[0]);
            EXPECT_EQ(m.GetNumberOfKeyLEDs(), testCase.mCounts[1]);
            EXPECT_EQ(m.GetNumberOfControllers(), testCase.mCounts[2]);
            EXPECT_EQ(m.GetNumberOfScreens(), testCase.mCounts[3]);
            EXPECT_EQ(m.GetMultiControllerSwitchCount(), testCase.mCounts[4]);
            EXPECT_EQ(m.GetNumberOfParameters(), testCase.mCounts[5]);
            EXPECT_EQ(m.GetMaximumLayers(), testCase.mMaximumLayers);
            EXPECT_STREQ(m.GetDisplayPrefix(), testCase.mPrefix);
            for (int group = 0; group < NUMBER_OF_GROUPS; ++group)
            {
                EXPECT_EQ(m.GetParameterPoint(eParameterGroup(group)), testCase.mPoints[group]) << group;
            }
            // Runs to kNumberOfLayerData and not to the model's own maximum: a CY1 allows one
            // layer, yet each layer block has to exist and have the model's controller count.
            for (UBYTE layer = 0; layer < cIPCtlrManager::kNumberOfLayerData; ++layer)
            {
                const cIPCtlrLayerData* const data = m.GetLayerData(layer);
                EXPECT_TRUE(data != nullptr && data->GetNumberOfControllers() == testCase.mCounts[2]) << int(layer);
            }
            return 0;
        });
        // The manager is destroyed under the lock before the next round builds another with the
        // same name.
        cSyscallMessagesPollLocker pollLock;
        mManager.reset();
    }
}

TEST_F(cIPCtlrManagerTest, UnknownTypeHasNoCountsAndAnEmptyPrefix)
{
    // ParametersOf gives this type 11 parameters, so its last method is 0x100A and the 0x100B sent
    // below is the first beyond it.
    mManager = Make(GPIO_UNIT);
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetNumberOfControllers() + m.GetNumberOfKeySwitches(); }), 0);
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetDisplayPrefix(); }), "");
    // At least once, because this trace may come from more than one of the count lookups; the two
    // below are expected exactly once.
    EXPECT_GE(mLogger.Count("Unknown Manager Type"), 1u);
    EXPECT_EQ(mLogger.Count("Unknown IP Type"), 1u);
    EXPECT_EQ(mLogger.Count("Invalid Manager type"), 1u);
    // Nothing it is sent falls in a group.
    Deliver(MessageOf(0x100B, "01"));
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetControllerValue(0); }), 0);
}

TEST_F(cIPCtlrManagerTest, SettingsHaveDefaultsAndSurviveARestart)
{
    MakeManager(CY6_CONTROLLER);
    Locked([](cTestManager& m) {
        EXPECT_EQ(m.GetNumberOfLayers(), 1);
        EXPECT_EQ(m.GetDefaultMixChannel().mChannelStripType, NO_CHANNEL);
        EXPECT_EQ(m.GetDefaultMixChannel().mChannelStripTypeNumber, 0);
        EXPECT_EQ(m.GetBrightness(), 4);
        m.SetNumberOfLayers(3);
        m.SetDefaultMixChannel(MONO_AUX_CHANNEL, 2);
        // One press from the default level 4 wraps round to 0, which is the value expected after
        // the restart.
        m.BrightnessSwitchPressed(true);
        // The arguments are setting, layer and controller. Layer 2 is the last of the three in use
        // and controller 11 the last of a CY6, so a block stored at too short a length would show
        // here.
        m.NewContinuousControllerSetting(cIPCtlrContinuousControllerSetting(INPUT_LEVEL), 2, 11);
        return 0;
    });
    {
        cSyscallMessagesPollLocker pollLock;
        mManager.reset();
    }
    // Closes the file before OpenStorage opens it again; only what reached the file can then come
    // back.
    mStorage.reset();
    OpenStorage();
    MakeManager(CY6_CONTROLLER);
    Locked([](cTestManager& m) {
        EXPECT_EQ(m.GetNumberOfLayers(), 3);
        EXPECT_EQ(m.GetDefaultMixChannel().mChannelStripType, MONO_AUX_CHANNEL);
        EXPECT_EQ(m.GetDefaultMixChannel().mChannelStripTypeNumber, 2);
        EXPECT_EQ(m.GetBrightness(), 0);
        EXPECT_EQ(m.GetLayerData(2)->GetContinuousControllerSetting(11)->GetFunction(), INPUT_LEVEL);
        return 0;
    });

    // A damaged start sentinel brings the defaults back; the layers' own blocks are not touched.
    {
        cSyscallMessagesPollLocker pollLock;
        mManager.reset();
    }
    mStorage.reset();
    QFile file(mFolder.filePath("SRAM"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // A local copy gives the constant an address, so that its bytes can be searched for in the
    // machine's own byte order.
    const UWORD sentinel = cIPCtlrManager::kStartSentinel;
    const int at = bytes.indexOf(QByteArray(reinterpret_cast<const char*>(&sentinel), sizeof(sentinel)));
    ASSERT_GE(at, 0);
    // Changing one byte is enough to make the stored sentinel differ from the expected one.
    bytes[at] = 0;
    // Reading left the position at the end of the file. Without the seek the write would append a
    // second copy and leave the damaged byte out of the part that is read.
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    OpenStorage();
    MakeManager(CY6_CONTROLLER);
    Locked([](cTestManager& m) {
        EXPECT_EQ(m.GetNumberOfLayers(), 1);
        EXPECT_EQ(m.GetDefaultMixChannel().mChannelStripType, NO_CHANNEL);
        EXPECT_EQ(m.GetBrightness(), 4);
        // Still the setting made before the first restart: the layer data lies outside the block
        // guarded by the damaged sentinel, so only the manager's own settings fall back.
        EXPECT_EQ(m.GetLayerData(2)->GetContinuousControllerSetting(11)->GetFunction(), INPUT_LEVEL);
        return 0;
    });
}

// ================================================================ parameters

TEST_F(cIPCtlrManagerTest, ParameterMessagesChangeWhatTheyNameAndArePassedOn)
{
    const cIPCtlrContinuousControllerSetting pan(CHANNEL_PAN, sChannelStripKey{INPUT_CHANNEL, 4});
    // The cases run in order on one manager and build on each other. The first sets three layers,
    // so the refused counts 0 and 7 must leave 3, and layer 4 is later refused because only 0 to 2
    // exist. Moving or removing a case can change what the later ones should find.
    const struct
    {
        const char* mName;
        UWORD mMethod;
        QByteArray mHex;
        // The trace it gives, or null; whether the message reaches the other subscribers.
        const char* mTrace;
        // A layer count outside 1 to 6 is still passed on although the value stays as it was, so
        // this flag does not say whether the change was applied.
        bool mPassedOn;
        std::function<bool(cTestManager&)> mCheck;
    } cases[] = {
        {"layers", 0x1008, "03", nullptr, true, [](cTestManager& m) { return m.GetNumberOfLayers() == 3; }},
        {"no layers", 0x1008, "00", "NumberOfLayers is less than the minimum possible value", true,
         [](cTestManager& m) { return m.GetNumberOfLayers() == 3; }},
        {"too many layers", 0x1008, "07", "NumberOfLayers is more than the maximum possible value", true,
         [](cTestManager& m) { return m.GetNumberOfLayers() == 3; }},
        {"mix channel", 0x1009, "0403", nullptr, true,
         [](cTestManager& m) {
             // The bytes 04 03 are the strip type and its number; the short message after it
             // carries only a type and has to leave number 3 standing.
             return m.GetDefaultMixChannel().mChannelStripType == MONO_AUX_CHANNEL &&
                    m.GetDefaultMixChannel().mChannelStripTypeNumber == 3;
         }},
        {"short mix channel", 0x1009, "05", "refused", false,
         [](cTestManager& m) { return m.GetDefaultMixChannel().mChannelStripTypeNumber == 3; }},
        {"view 1", 0x1005, "01", nullptr, true, [](cTestManager& m) { return m.GetCurrentView() == 1; }},
        {"view 0", 0x1005, "00", nullptr, true, [](cTestManager& m) { return m.GetCurrentView() == 0; }},
        {"layer 2", 0x100A, "02", nullptr, true, [](cTestManager& m) { return m.GetRequestedLayer() == 2; }},
        {"layer beyond the count", 0x100A, "04", "layer 4 refused", false,
         [](cTestManager& m) { return m.GetRequestedLayer() == 2; }},
        {"empty layer", 0x100A, "", "refused", false, [](cTestManager& m) { return m.GetRequestedLayer() == 2; }},
        {"controller value", 0x1121 + 11, "1234", nullptr, true,
         [](cTestManager& m) { return m.GetControllerValue(11) == 0x1234; }},
        {"short controller value", 0x1121 + 3, "12", "refused", false,
         [](cTestManager& m) { return m.GetControllerValue(3) == 0; }},
        {"controller setting", 0x1145 + 2 * 12 + 1, Packed(pan).toHex(), nullptr, true,
         [&](cTestManager& m) { return *m.GetLayerData(2)->GetContinuousControllerSetting(1) == pan; }},
        {"short controller setting", 0x1145 + 5, Packed(pan).left(5).toHex(), "controller setting", false,
         [](cTestManager& m) { return m.GetLayerData(0)->GetContinuousControllerSetting(5)->GetFunction() == UNUSED; }},
        {"controller range", 0x1139, "000000ff00", "Mgr is master of ranges - should not get this message", false,
         [](cTestManager&) { return true; }},
    };
    MakeManager(CY6_CONTROLLER);
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        Forget();
        // Several cases expect the same text, "refused", so the count is compared with its value
        // before this delivery and not with a fixed number.
        const size_t traces = testCase.mTrace != nullptr ? mLogger.Count(testCase.mTrace) : 0;
        Deliver(MessageOf(testCase.mMethod, testCase.mHex));
        if (testCase.mTrace != nullptr)
        {
            EXPECT_EQ(mLogger.Count(testCase.mTrace), traces + 1);
        }
        const std::vector<cJVNetMessage> told = Watched(testCase.mMethod);
        if (testCase.mPassedOn)
        {
            // One report, with the bytes unchanged: neither lost nor sent twice.
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(Bytes(told[0]).toHex(), testCase.mHex);
        }
        else if (testCase.mMethod == cIPCtlrManager::M_CURRENT_LAYER && !testCase.mHex.isEmpty())
        {
            // A refused layer is answered with the request that stands.
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(Bytes(told[0]).toHex(), QByteArray("02"));
        }
        else
        {
            EXPECT_TRUE(told.empty());
        }
        // Runs after Deliver has settled, so the manager has finished with the message by now.
        EXPECT_TRUE(Locked(testCase.mCheck));
    }
}

TEST_F(cIPCtlrManagerTest, RefusedLayerIsAnsweredWithTheStandingRequest)
{
    MakeManager(CY6_CONTROLLER);
    Locked([](cTestManager& m) {
        // Makes layers 0 to 2 valid: the request for 1 is accepted and the one for 4 refused.
        m.SetNumberOfLayers(3);
        return 0;
    });
    Deliver(MessageOf(0x100A, "01"));
    Forget();
    Deliver(MessageOf(0x100A, "04"));
    const std::vector<cJVNetMessage> told = Watched(cIPCtlrManager::M_CURRENT_LAYER);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(Bytes(told[0]).toHex(), QByteArray("01"));
    // Fewer layers than the one requested takes both layers back to 0.
    Forget();
    Locked([](cTestManager& m) {
        // Layers count from 0, so with a single one left the standing request for layer 1 has no
        // layer to point at.
        m.SetNumberOfLayers(1);
        EXPECT_EQ(m.GetRequestedLayer(), 0);
        // The controls are only marked here; remaking them is left to a later update.
        EXPECT_TRUE(m.AreControlsDirty());
        return 0;
    });
    Settle();
    ASSERT_EQ(Watched(cIPCtlrManager::M_CURRENT_LAYER).size(), 1u);
    EXPECT_EQ(Bytes(Watched(cIPCtlrManager::M_CURRENT_LAYER)[0]).toHex(), QByteArray("00"));
}

TEST_F(cIPCtlrManagerTest, BrightnessSwitchStepsRoundAndInformsThreeWords)
{
    MakeManager(CY6_CONTROLLER);
    // A value of 0 is the key's release, which must not step the brightness.
    Deliver(MessageOf(0x1006, "00"));
    EXPECT_TRUE(Watched(cIPCtlrManager::M_BRIGHTNESS).empty());
    // Five presses from the default level 4 pass through each level once and end where they began:
    // 0, 1, 2, 3, 4. The level is sent three times, in the high byte of each word, so level 1
    // reads 0100 0100 0100.
    for (int press = 0; press < 5; ++press)
    {
        Deliver(MessageOf(0x1006, "01"));
    }
    std::vector<QByteArray> told;
    for (const cJVNetMessage& message : Watched(cIPCtlrManager::M_BRIGHTNESS))
    {
        told.push_back(Bytes(message).toHex());
    }
    EXPECT_EQ(told, (std::vector<QByteArray>{"000000000000", "010001000100", "020002000200", "030003000300",
                                             "040004000400"}));
    EXPECT_TRUE(Locked([](cTestManager& m) { return m.IsChangedSinceStore(); }));
}

TEST_F(cIPCtlrManagerTest, LCDViewIsToldToEveryScreen)
{
    MakeManager(CY8_CONTROLLER);
    // Any value but 0 and 1 would do: 5 is taken as view 1.
    Deliver(MessageOf(0x1005, "05"));
    Locked([](cTestManager& m) {
        EXPECT_EQ(m.GetCurrentView(), 1u);
        // One call for each of the CY8's eight screens, although no unit is connected.
        EXPECT_EQ(m.mViews.size(), 8u);
        m.RefreshView(3);
        // Screen 8 is one past the last, since they are numbered 0 to 7. It adds no entry, so the
        // count rises by one for the two calls.
        m.RefreshView(8);
        EXPECT_EQ(m.mViews.size(), 9u);
        EXPECT_EQ(m.mViews.back(), (std::pair<UWORD, ULONG>{3, 1}));
        return 0;
    });
}

TEST_F(cIPCtlrManagerTest, NewSubscribersAreToldThePresentValues)
{
    MakeManager(CY6_CONTROLLER);
    const cIPCtlrContinuousControllerSetting zone(ZONE_CONTROL_SOURCE, sChannelStripKey{}, sChannelStripKey{}, 0x0100,
                                                  0x7F00, true);
    Locked([&](cTestManager& m) {
        m.SetNumberOfLayers(2);
        m.SetDefaultMixChannel(MONO_AUX_CHANNEL, 1);
        // Controller 9 of layer 0 is the lower controller of screen 3: latching control 3.
        m.NewContinuousControllerSetting(zone, 0, 9);
        // Layer 1 is not the current layer. Its setting is reported under its own method, while
        // the range of controller 2 stays the full 0000 to ffff of the unused one in layer 0.
        m.NewContinuousControllerSetting(zone, 1, 2);
        m.NewSoftLEDSetting(cIPCtlrLayerSoftSetting(nSoftKey::LAYER_CHANGE_FUNCTION, 1, RGB_LED_BLUE), 1, 4);
        return 0;
    });
    Deliver(MessageOf(0x1121 + 9, "abcd"));
    const struct
    {
        // Methods are written as group point plus index, and for settings plus layer times row
        // length. So 0x1145 + 12 + 2 is layer 1, controller 2, and 0x10A3 + 19 + 4 is layer 1, key
        // 4.
        UWORD mMethod;
        QByteArray mHex;
    } cases[] = {
        {cIPCtlrManager::M_BRIGHTNESS, "040004000400"},
        {cIPCtlrManager::M_NUMBER_OF_LAYERS, "02"},
        {cIPCtlrManager::M_DEFAULT_MIX_CHANNEL, "0401"},
        {cIPCtlrManager::M_CURRENT_LAYER, "00"},
        {0x100B + 18, "00"},
        {0x101E + 4, "00"},
        {0x1121 + 9, "abcd"},
        // A zone-source controller turns through its sources, of which it has none yet.
        {0x1139 + 9, "0000000000"},
        {0x1139 + 2, "0000ffff00"},
        {0x111B + 3, "01"},
        {0x111B + 2, "00"},
        {0x1115 + 0, "00"},
        {0x1145 + 12 + 2, Packed(zone).toHex()},
        {0x10A3 + 19 + 4, [] {
             cJVNetMessage message;
             cIPCtlrLayerSoftSetting(nSoftKey::LAYER_CHANGE_FUNCTION, 1, RGB_LED_BLUE).SetLengthAndPackMessage(message);
             return Bytes(message).toHex();
         }()},
    };
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(AnswerTo(testCase.mMethod), testCase.mHex) << std::hex << testCase.mMethod;
    }
}

// ================================================================ status and scenes

TEST_F(cIPCtlrManagerTest, StatusHoldsOneBlockPerLayerAndIsTakenBackWhole)
{
    MakeManager(CY6_CONTROLLER);
    const cIPCtlrContinuousControllerSetting level(MIX_LEVEL, sChannelStripKey{MONO_AUX_CHANNEL, 1});
    const cUnusedSoftSetting red(RGB_LED_RED);
    Locked([&](cTestManager& m) {
        m.SetNumberOfLayers(3);
        m.SetDefaultMixChannel(MONO_AUX_CHANNEL, 2);
        // The three changed settings lie in different groups and layers, so a block written or
        // read in the wrong order would put at least one of them in the wrong place.
        m.NewSoftSwitchSetting(red, 2, 7);
        m.NewSoftLEDSetting(red, 1, 0);
        m.NewContinuousControllerSetting(level, 2, 11);
        return 0;
    });
    const cJVNetMessage status = Status(*mManager);
    // Key settings differ in length by kind, so their share of the status is summed setting by
    // setting, while controller settings have a fixed 13 bytes.
    const int keys = Locked([](cTestManager& m) {
        int bytes = 0;
        for (UBYTE layer = 0; layer < 3; ++layer)
        {
            for (UWORD key = 0; key < 19; ++key)
            {
                bytes += m.GetLayerData(layer)->GetSoftSwitchSetting(key)->GetSizeofData() +
                         m.GetLayerData(layer)->GetSoftLEDSetting(key)->GetSizeofData();
            }
        }
        return bytes;
    });
    // Six header bytes, then switch settings, LED settings and 12 controller settings of 13 bytes
    // for each of the three layers in use. Layers beyond the count add nothing.
    ASSERT_EQ(status.GetLength(), 6 + keys + 3 * 12 * 13);
    // Version 2, three layers, mix channel type 4 (mono aux) with number 2, then brightness 4 as a
    // word.
    EXPECT_EQ(Bytes(status).left(6).toHex(), QByteArray("020304020004"));

    // Has its own name because both managers exist at the same time, and the same model so that
    // the status fits it.
    mOther = Make(CY6_CONTROLLER, "Test IP Ctlr Manager 2");
    // Layer 2, key 7 in the switch-setting group: 0x1031 + 2 * 19 + 7 = 0x105E. The neighbour, key
    // 6, holds the same setting in both managers and serves as the counter-check.
    const UWORD changedSwitch = 0x1031 + 2 * 19 + 7;
    const UWORD unchangedSwitch = 0x1031 + 2 * 19 + 6;
    Locked([&](cTestManager&) {
        for (UWORD method : {changedSwitch, unchangedSwitch, UWORD(0x1145 + 2 * 12 + 11)})
        {
            mOther->AddObjectToInformList(kLocalConnection, mWatcher->GetHandle(), method, method, 0, 0, false);
        }
        return 0;
    });
    // The reply's data is sent on as it stands; only the method and the routing change, so what
    // one manager packs is what the other unpacks.
    cJVNetMessage set = status;
    set.mMethod = M_ALL_SET_CURRENT_STORE;
    set.mConnectionId = kLocalConnection;
    set.mDestination = mOther->GetHandle();
    set.mSource = mWatcher->GetHandle();
    SyscallSendMessage(set);
    Settle();
    // Only the settings that differ are told.
    ASSERT_EQ(Watched(changedSwitch).size(), 1u);
    EXPECT_EQ(Watched(changedSwitch)[0].GetLength(), red.GetSizeofData());
    EXPECT_TRUE(Watched(unchangedSwitch).empty());
    ASSERT_EQ(Watched(0x1145 + 2 * 12 + 11).size(), 1u);
    EXPECT_EQ(Bytes(Watched(0x1145 + 2 * 12 + 11)[0]), Packed(level));
    // Held to the end of the test, since the checks below read mOther directly and not through
    // Locked, which passes mManager.
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(mOther->GetNumberOfLayers(), 3);
    EXPECT_EQ(mOther->GetDefaultMixChannel().mChannelStripTypeNumber, 2);
    EXPECT_TRUE(*mOther->GetLayerData(2)->GetSoftSwitchSetting(7) == red);
    EXPECT_TRUE(*mOther->GetLayerData(1)->GetSoftLEDSetting(0) == red);
    EXPECT_TRUE(*mOther->GetLayerData(2)->GetContinuousControllerSetting(11) == level);
    EXPECT_TRUE(mOther->IsChangedSinceStore());
}

TEST_F(cIPCtlrManagerTest, StatusOfAnotherVersionOrCutShortChangesNothing)
{
    MakeManager(CY6_CONTROLLER);
    Locked([](cTestManager& m) {
        m.SetNumberOfLayers(2);
        return 0;
    });
    cJVNetMessage good = Status(*mManager);
    // Each case leaves one reason for refusal. The first alters only the version byte. The second
    // has five of the six header bytes. The third has a valid header announcing three layers and
    // brightness 2, but just 50 bytes of layer data behind it.
    const struct
    {
        const char* mName;
        QByteArray mBytes;
        const char* mTrace;
    } cases[] = {
        {"version 3", QByteArray::fromHex("03") + Bytes(good).mid(1), "Version number mismatch, Version  = 3"},
        {"header only", QByteArray::fromHex("0204040100"), "status of 5 bytes refused"},
        {"cut in a layer", QByteArray::fromHex("020304010002") + Bytes(good).mid(6, 50), "status cut short"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        Forget();
        const size_t traces = mLogger.Count(testCase.mTrace);
        Deliver(MessageOf(M_ALL_SET_CURRENT_STORE, testCase.mBytes.toHex()));
        EXPECT_EQ(mLogger.Count(testCase.mTrace), traces + 1);
        EXPECT_TRUE(Watched(cIPCtlrManager::M_NUMBER_OF_LAYERS).empty());
        Locked([](cTestManager& m) {
            // Both values would have changed if the header of the cut status had been applied
            // before its layers were checked, so this shows that a refused status leaves nothing
            // half done.
            EXPECT_EQ(m.GetNumberOfLayers(), 2);
            EXPECT_EQ(m.GetBrightness(), 4);
            return 0;
        });
    }
}

TEST_F(cIPCtlrManagerTest, StoredMixChannelTheMixerLacksBecomesNone)
{
    MakeManager(CY6_CONTROLLER);
    cJVNetMessage status = Status(*mManager);
    // Bytes 2 and 3 of the header are the mix channel's type and number. Number 9 lies beyond the
    // mixer's auxes 0 to 3, while the rest of the status stays valid.
    status.SetDataBufferUBYTE(MONO_AUX_CHANNEL, 2);
    status.SetDataBufferUBYTE(9, 3);
    Forget();
    Deliver(MessageOf(M_ALL_SET_CURRENT_STORE, Bytes(status).toHex()));
    const std::vector<cJVNetMessage> told = Watched(cIPCtlrManager::M_DEFAULT_MIX_CHANNEL);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(Bytes(told[0]).toHex(), QByteArray("0000"));
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetDefaultMixChannel().mChannelStripType; }), NO_CHANNEL);
}

TEST_F(cIPCtlrManagerTest, TrackedStoreIsRefusedUntilSomethingChanges)
{
    // A CY1 has no keys, so its status length is simple to state: 6 + 2 controllers * 13 = 32
    // bytes.
    MakeManager(CY1_CONTROLLER);
    Deliver(MessageOf(M_CURRENT_STORE_TRACKING_CHANGES, "01"));
    // Sent from the watcher, because the refusal or the status goes back to the asker as a reply.
    Deliver(MessageOf(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, ""), true);
    ASSERT_EQ(Watched(M_REPLY_FAIL).size(), 1u);
    EXPECT_EQ(Watched(M_REPLY_FAIL)[0].GetLength(), 0);
    EXPECT_TRUE(Watched(M_REPLY_OK).empty());

    // A brightness press is the change that makes the next tracked request succeed.
    Deliver(MessageOf(0x1006, "01"));
    Forget();
    Deliver(MessageOf(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, ""), true);
    ASSERT_EQ(Watched(M_REPLY_OK).size(), 1u);
    EXPECT_EQ(Watched(M_REPLY_OK)[0].GetLength(), 6 + 2 * 13);

    // Tracking off answers with the status whatever changed.
    Deliver(MessageOf(M_CURRENT_STORE_TRACKING_CHANGES, "00"));
    Forget();
    Deliver(MessageOf(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, ""), true);
    EXPECT_EQ(Watched(M_REPLY_OK).size(), 1u);
}

TEST_F(cIPCtlrManagerTest, RecallFilteredManagerIgnoresRecallsButTakesAStatus)
{
    MakeManager(CY6_CONTROLLER);
    Locked([](cTestManager& m) {
        // The status is taken at four layers and the count then set to one, so the layer count
        // alone tells whether a message was applied.
        m.SetNumberOfLayers(4);
        return 0;
    });
    const cJVNetMessage status = Status(*mManager);
    Locked([](cTestManager& m) {
        m.SetNumberOfLayers(1);
        m.SetRecallFiltered(true);
        return 0;
    });
    // This method respects the filter, whereas the plain set further down goes through in spite of
    // it.
    Deliver(MessageOf(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes(status).toHex()));
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetNumberOfLayers(); }), 1);
    Deliver(MessageOf(M_ALL_SET_CURRENT_STORE, Bytes(status).toHex()));
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetNumberOfLayers(); }), 4);
    Locked([](cTestManager& m) {
        // With the filter off and the count back at one, the same recall that was ignored before
        // has to take effect; the message itself was therefore not at fault.
        m.SetRecallFiltered(false);
        m.SetNumberOfLayers(1);
        return 0;
    });
    Deliver(MessageOf(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes(status).toHex()));
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetNumberOfLayers(); }), 4);
}

// ================================================================ the CY1's empty groups

TEST_F(cIPCtlrManagerTest, SingleControllerEmptyGroupsTakeNoMethod)
{
    MakeManager(CY1_CONTROLLER);
    // 0x100B is where the empty key groups start and the push switch lies.
    Deliver(MessageOf(0x100B, "01"));
    // Controller 1, the second of the CY1's two values at 0x100D and 0x100E. The same index in the
    // setting group gives 0x1014, the model's last method.
    Deliver(MessageOf(0x100D + 1, "0102"));
    Deliver(MessageOf(0x1013 + 1, Packed(cIPCtlrContinuousControllerSetting(SCENE_SELECT)).toHex()));
    Locked([](cTestManager& m) {
        EXPECT_EQ(m.GetControllerValue(1), 0x0102);
        EXPECT_EQ(m.GetLayerData(0)->GetContinuousControllerSetting(1)->GetFunction(), SCENE_SELECT);
        // With no key LEDs even index 0 is out of range.
        m.SetLEDState(0, RGB_LED_RED);
        // Two layers exceed the CY1's maximum of one, so the count stays at 1.
        m.SetNumberOfLayers(2);
        EXPECT_EQ(m.GetNumberOfLayers(), 1);
        return 0;
    });
    EXPECT_EQ(mLogger.Count("LEDIndex 0 out of bounds"), 1u);
    // 0x100C is the latching state of the only screen, which reads 01 with controller 1, its lower
    // controller, set to SCENE_SELECT.
    EXPECT_EQ(AnswerTo(0x100C), QByteArray("01"));
    // Past the last parameter: the net object's own refusal, nothing read.
    Deliver(MessageOf(0x1015, "00"));
    const cJVNetMessage status = Status(*mManager);
    EXPECT_EQ(status.GetLength(), 6 + 2 * 13);
}

// ================================================================ links to a unit

class cIPCtlrManagerLinkTest : public cIPCtlrManagerTest
{
protected:
    void StartBuilder()
    {
        // Made after the helpers, whose links would reach no engine here.
        cSyscallMessagesPollLocker pollLock;
        gSystemBuilder = new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr);
    }
    // Brings up the builder, the simulated unit and the manager, then waits for the finished
    // handshake. The unit learns its type before the manager is given an address, so the first
    // contact already meets the right model. A failed ASSERT leaves only this method, and the
    // calling test goes on.
    void Connect(eIPControllerManagerType type, const char* unitType)
    {
        StartBuilder();
        ASSERT_TRUE(mHost.Start(QStringLiteral(IPCTLR_UNIT_HOST_PATH))) << mHost.Dump();
        Tell(std::string("TYPE ") + unitType);
        MakeManager(type);
        Locked([](cTestManager& m) {
            m.SetTargetHostName(kUnitAddress);
            return 0;
        });
        // Two attempts are ticked through, each until the reachability test is over, before the
        // connected state is waited for.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            ASSERT_TRUE(NextAttempt());
            ASSERT_TRUE(WaitUntil([&] { return !Locked([](cTestManager& m) { return m.IsTestingReachability(); }); }));
        }
        ASSERT_TRUE(WaitUntil([&] { return Locked([](cTestManager& m) { return m.GetIPConnectionState(); }) ==
                                           IP_CONNECTED; }))
            << mHost.Dump();
    }
    bool NextAttempt() { return TickToNextAttempt(*mManager); }
    // Counts the earlier acknowledgements first, so that the same command sent twice is not taken
    // as done because of the first one's answer.
    void Tell(const std::string& command)
    {
        const int done = mHost.Count("OK " + command);
        mHost.Send(command);
        EXPECT_TRUE(mHost.WaitForLine("OK " + command, done + 1)) << mHost.Dump();
    }
    // The builder's links are made in its ticks, which the test runs while it waits.
    bool Linked(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            {
                // The lock is released before the condition runs, so conditions that take it
                // themselves, such as those using Locked, do not nest it.
                cSyscallMessagesPollLocker pollLock;
                gSystemBuilder->ActionTick();
            }
            return condition();
        });
    }
    // Matches by the start of the line: a name ending in a space counts the whole family, one with
    // number and method picks out a single object's messages.
    size_t Lines(const std::string& prefix) { return mHost.LinesStartingWith(prefix).size(); }
};

TEST_F(cIPCtlrManagerLinkTest, CompletedHandshakeLinksEveryControlOfTheModel)
{
    Connect(CY6_CONTROLLER, "1");
    // The last link asked for is the brightness object's, with its current value.
    ASSERT_TRUE(Linked([&] { return Lines("GOT IP Controller Brightness Object|1000|040004000400") == 1; }))
        << mHost.Dump();
    ASSERT_TRUE(Linked([&] { return Lines("GOT IP Controller Continuous Ctlr 12|1000|") == 1; })) << mHost.Dump();
    // The unit numbers its objects from 01, so 19 LEDs end at 19 and a line for 20 would mean a
    // link past the model's last one.
    EXPECT_EQ(Lines("GOT IP Controller Soft LED "), 19u);
    EXPECT_EQ(Lines("GOT IP Controller Soft LED 20"), 0u);
    EXPECT_EQ(Lines("GOT IP Controller Latching Switch Control "), 6u);
    EXPECT_EQ(Lines("GOT IP Controller Continuous Ctlr 01|1002|0000ffff00"), 1u);
    // Two lines for each of the 12 controllers: the value under 1000 and the range under 1002.
    EXPECT_EQ(Lines("GOT IP Controller Continuous Ctlr "), 24u);
    EXPECT_TRUE(Linked([&] { return Lines("SUBSCRIBED IP Controller Soft Switch ") == 19; })) << mHost.Dump();
    EXPECT_EQ(Lines("SUBSCRIBED IP Controller Soft Switch 20"), 0u);
    EXPECT_TRUE(Linked([&] { return Lines("SUBSCRIBED IP Controller Multi CC Switch ") == 6; }));
    Locked([](cTestManager& m) {
        // Each of the six screens once, in order.
        EXPECT_EQ(m.mScreensLinked, (std::vector<UWORD>{0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(m.AreControlsDirty());
        return 0;
    });

    // The unit's keys and controllers reach the manager over the links.
    ASSERT_TRUE(Linked([&] {
        return Lines("LISTENED IP Controller Brightness Switch") == 1 &&
               Lines("LISTENED IP Controller Continuous Ctlr 05") == 1;
    })) << mHost.Dump();
    // A press sent before the manager listens would reach nobody, hence the wait for the LISTENED
    // lines above. From level 4 it wraps to 0, which the unit is shown as all zeros.
    Tell("PRESS IP Controller Brightness Switch|01");
    ASSERT_TRUE(mHost.WaitForLine("GOT IP Controller Brightness Object|1000|000000000000")) << mHost.Dump();
    Tell("PRESS IP Controller Continuous Ctlr 05|0321");
    // The unit's controller 05 is index 4 here, because its names count from 1.
    EXPECT_TRUE(WaitUntil([&] { return Locked([](cTestManager& m) { return m.GetControllerValue(4); }) == 0x321; }));
}

TEST_F(cIPCtlrManagerLinkTest, SingleControllerLinksNoKeysAndNoBrightnessSwitch)
{
    Connect(CY1_CONTROLLER, "5");
    ASSERT_TRUE(Linked([&] { return Lines("GOT IP Controller Brightness Object|1000|040004000400") == 1; }))
        << mHost.Dump();
    // Two controllers with a value and a range each make four lines.
    EXPECT_TRUE(Linked([&] { return Lines("GOT IP Controller Continuous Ctlr ") == 4; })) << mHost.Dump();
    EXPECT_EQ(Lines("GOT IP Controller Latching Switch Control 01|1000|"), 1u);
    EXPECT_EQ(Lines("GOT IP Controller Soft LED "), 0u);
    EXPECT_EQ(Lines("SUBSCRIBED IP Controller Soft Switch "), 0u);
    // Every link asked for is made before the unit's keys are tried.
    ASSERT_TRUE(Linked([&] {
        return gSystemBuilder->GetQueued() == 0 && Lines("LISTENED IP Controller Multi CC Switch 01") == 1;
    })) << mHost.Dump();
    EXPECT_EQ(Lines("LISTENED IP Controller Brightness Switch"), 0u);
    Tell("PRESS IP Controller Brightness Switch|01");
    // Also serves as a marker: it follows the brightness press on the same connection, so once it
    // has arrived, a brightness press that got through would have been handled too. Level 4 and
    // the single brightness line below then show that it did not.
    Tell("PRESS IP Controller Multi CC Switch 01|01");
    // The unit's answer to the manager's subscription (state 0) may come before or after the press.
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<cJVNetMessage> states = Watched(0x100B);
        return std::any_of(states.begin(), states.end(), [](const cJVNetMessage& state) {
            return state.GetLength() == 1 && state.GetDataBufferUBYTE(0) == 1;
        });
    })) << mHost.Dump();
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetBrightness(); }), 4);
    EXPECT_EQ(Lines("GOT IP Controller Brightness Object|"), 1u);
}
// ================================================================ controls, layers and values

class cIPCtlrManagerControlsTest : public cIPCtlrManagerLinkTest
{
protected:
    void SetUp() override
    {
        cIPCtlrManagerLinkTest::SetUp();
        mControls = &mControlFactory;
        // What an unused controller links to.
        char name[cSoftControlAssignmentHelpersBase::kNameLength];
        mHelpers->GetZerodBNetObjectName(name);
        Engine(name);
        // What a controller's screen takes its channel's name, colour and meter from.
        Engine("Input Channel Name Colour Manager");
        Engine("Mono Aux Channel Name Colour Manager");
        Engine("Metering Repeater");
    }
    // The engine object the helpers name, made once.
    nSoftControlTest::cFakeEngineObject& Engine(const char* name)
    {
        // Looks the name up first, so two channels that share an owner get the same object and its
        // subscribers and messages are counted in one place.
        cSyscallMessagesPollLocker pollLock;
        for (auto& object : mEngine)
        {
            if (std::string(object->GetName()) == name)
            {
                return *object;
            }
        }
        mEngine.push_back(std::make_unique<nSoftControlTest::cFakeEngineObject>(name, 0x7000));
        return *mEngine.back();
    }
    // The owner's name comes from the helpers, the same source the controls use. Inputs 0 and 2
    // share one owner and differ only in the parameter, which the layer test relies on.
    nSoftControlTest::cFakeEngineObject& MuteOwner(sChannelStripKey key)
    {
        char name[cSoftControlAssignmentHelpersBase::kNameLength];
        mHelpers->GetMuteNetObjectName(name, key);
        return Engine(name);
    }
    nSoftControlTest::cFakeEngineObject& GainOwner(sChannelStripKey key)
    {
        char name[cSoftControlAssignmentHelpersBase::kNameLength];
        mHelpers->GetGainNetObjectName(name, key);
        return Engine(name);
    }
    // Counts the entries in the object's inform list for one parameter, which is how the tests see
    // that a control's link has been made or taken down.
    int Subscribers(nSoftControlTest::cFakeEngineObject& object, UWORD method)
    {
        cSyscallMessagesPollLocker pollLock;
        return object.GetNumberOfInformListItems(method);
    }
    std::vector<QByteArray> SentTo(nSoftControlTest::cFakeEngineObject& object, UWORD method)
    {
        cSyscallMessagesPollLocker pollLock;
        return object.Sent(method);
    }
    // One tick of the manager between the builder's ticks, which make or take down every link asked for.
    void Tick()
    {
        // The manager asks for links only when the builder is idle, so the queue is emptied before
        // its tick. It is emptied again afterwards to carry out what the tick asked for, and the
        // messages sent by then are let through.
        EXPECT_TRUE(Linked([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; }));
        Locked([](cTestManager& m) {
            m.ActionTick();
            return 0;
        });
        EXPECT_TRUE(Linked([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; }));
        Settle();
    }
    // The manager asks for its controls' links only on a tick that finds the builder idle; the links a
    // unit's connection asks for as it completes can keep the builder busy past one tick.
    bool TickUntil(const std::function<bool()>& condition)
    {
        // The condition is tried before the first tick, so nothing runs if it already holds. After
        // 50 ticks it gives up and returns the condition's last answer.
        for (int tick = 0; tick < 50 && !condition(); ++tick)
        {
            Tick();
        }
        return condition();
    }
    static cChannelBasedSoftSetting Mute(sChannelStripKey key)
    {
        return cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, key, RGB_LED_RED);
    }
    static sChannelStripKey Input(int number) { return sChannelStripKey{INPUT_CHANNEL, UBYTE(number)}; }
    static sChannelStripKey Aux(int number) { return sChannelStripKey{MONO_AUX_CHANNEL, UBYTE(number)}; }

    // A member of the derived fixture, hence destroyed before the base's managers would be;
    // TearDown has reset those by then.
    cIPCtlrSoftControlFactory mControlFactory;
};

TEST_F(cIPCtlrManagerControlsTest, LayerSwitchWaitsUntilTheOldLinksAreGone)
{
    StartBuilder();
    nSoftControlTest::cFakeEngineObject& first = MuteOwner(Input(0));
    const UWORD firstMute = mHelpers->GetMuteParameter(Input(0));
    const UWORD thirdMute = mHelpers->GetMuteParameter(Input(2));
    MakeManager(CY6_CONTROLLER);
    Locked([&](cTestManager& m) {
        m.SetNumberOfLayers(2);
        m.NewSoftSwitchSetting(Mute(Input(0)), 0, 0);
        m.NewSoftSwitchSetting(Mute(Input(2)), 1, 0);
        // Key 3 is the same in both layers.
        m.NewSoftSwitchSetting(Mute(Input(1)), 0, 3);
        m.NewSoftSwitchSetting(Mute(Input(1)), 1, 3);
        return 0;
    });
    // Makes the links of layer 0. The single subscriber is the evidence that key 0's control is
    // connected before the switch is asked for.
    Tick();
    ASSERT_EQ(Subscribers(first, firstMute), 1);
    // A pressed key 3 stays pressed only while its control is the same one.
    Deliver(MessageOf(0x100B + 3, "01"));

    Deliver(MessageOf(cIPCtlrManager::M_CURRENT_LAYER, "01"));
    Locked([](cTestManager& m) {
        // Calls the manager's tick alone and not Tick(), so the builder does not run. That keeps
        // the state between the layers visible: key 0's control has dropped its assignments, but
        // the link is still there and the layer is still 0.
        m.ActionTick();
        EXPECT_EQ(m.GetCurrentLayer(), 0) << "the switch waits for key 0's links to go";
        EXPECT_FALSE(m.GetSoftSwitchControl(0)->GetAssignmentsMade());
        return 0;
    });
    // Runs only the builder, so the old link goes while the manager has had no chance to move on
    // to the new layer.
    EXPECT_TRUE(Linked([&] { return Subscribers(first, firstMute) == 0; }));
    EXPECT_EQ(Subscribers(first, thirdMute), 0) << "no link of the new layer before the old ones are gone";

    Tick();
    Locked([&](cTestManager& m) {
        EXPECT_EQ(m.GetCurrentLayer(), 1);
        EXPECT_TRUE(*m.GetSoftSwitchControl(0)->GetSetting() == Mute(Input(2)));
        // A remade control would start unpressed, so the state pressed in layer 0 shows that key 3
        // kept its control across the switch.
        EXPECT_TRUE(m.GetSoftSwitchControl(3)->GetSwitchState()) << "an unchanged key keeps its control";
        return 0;
    });
    EXPECT_EQ(Subscribers(first, thirdMute), 1);
    EXPECT_EQ(Subscribers(first, firstMute), 0);
}

TEST_F(cIPCtlrManagerControlsTest, ScreenShowsTheKeyLabelsOfTheCurrentLayer)
{
    StartBuilder();
    MuteOwner(Input(0));
    MakeManager(CY6_CONTROLLER);
    Locked([&](cTestManager& m) {
        m.SetNumberOfLayers(2);
        m.NewSoftSwitchSetting(Mute(Input(0)), 0, 0);
        m.NewSoftSwitchSetting(Mute(Input(2)), 1, 0);
        // Key 8 is the lower key of screen 2.
        m.NewSoftSwitchSetting(Mute(Input(1)), 1, 8);
        return 0;
    });
    Tick();
    // The expected text comes from the utility that shortens setting names, so the test checks
    // which key's label is shown and not its wording.
    const auto label = [](const cSoftSetting& setting) {
        return cIPCtlrLCDScreenManagerUtility::SoftSettingShortText(&setting).toLocal8Bit().toStdString();
    };
    Locked([&](cTestManager& m) {
        const cLCDView& view = m.GetScreen(0)->GetView(LCD_VIEW_0);
        EXPECT_EQ(view.GetNorthWidgetType(), LCD_NORTH_BUTTON);
        EXPECT_EQ(view.GetNorthText(), label(Mute(Input(0))));
        // No key is assigned there in layer 0, so the lower half shows text. Layer 1 assigns key
        // 8, that is 6 upper keys plus screen 2, and turns it into a button.
        EXPECT_EQ(m.GetScreen(2)->GetView(LCD_VIEW_0).GetSouthWidgetType(), LCD_SOUTH_TEXT);
        return 0;
    });
    Deliver(MessageOf(cIPCtlrManager::M_CURRENT_LAYER, "01"));
    // A layer switch needs more than one tick, since the old links must be gone before the new
    // layer's controls are set up.
    for (int tick = 0; tick < 3; ++tick)
    {
        Tick();
    }
    Locked([&](cTestManager& m) {
        EXPECT_EQ(m.GetCurrentLayer(), 1);
        EXPECT_EQ(std::string(m.GetScreen(0)->GetView(LCD_VIEW_0).GetNorthText()), label(Mute(Input(2))));
        EXPECT_EQ(m.GetScreen(2)->GetView(LCD_VIEW_0).GetSouthWidgetType(), LCD_SOUTH_BUTTON);
        EXPECT_EQ(std::string(m.GetScreen(2)->GetView(LCD_VIEW_0).GetSouthText()), label(Mute(Input(1))));
        return 0;
    });
}

TEST_F(cIPCtlrManagerControlsTest, MixerChangeRemakesOnlyTheControlsThatDependOnIt)
{
    StartBuilder();
    nSoftControlTest::cFakeEngineObject& inputs = GainOwner(Input(0));
    nSoftControlTest::cFakeEngineObject& auxes = GainOwner(Aux(0));
    MuteOwner(Input(0));
    MuteOwner(Aux(0));
    const UWORD inputGain = mHelpers->GetGainParameter(Input(0));
    const UWORD auxGain = mHelpers->GetGainParameter(Aux(0));
    MakeManager(CY6_CONTROLLER);
    Locked([&](cTestManager& m) {
        m.NewSoftSwitchSetting(Mute(Input(0)), 0, 0);
        m.NewSoftSwitchSetting(Mute(Aux(0)), 0, 1);
        m.NewContinuousControllerSetting(cIPCtlrContinuousControllerSetting(INPUT_LEVEL, Input(0)), 0, 0);
        m.NewContinuousControllerSetting(cIPCtlrContinuousControllerSetting(MIX_LEVEL, Aux(0)), 0, 1);
        return 0;
    });
    Tick();
    ASSERT_EQ(Subscribers(inputs, inputGain), 1);
    ASSERT_EQ(Subscribers(auxes, auxGain), 1);
    // Pressing both keys marks their controls: one that is remade starts unpressed, one that is
    // kept still reads pressed at the end.
    Deliver(MessageOf(0x100B + 0, "01"));
    Deliver(MessageOf(0x100B + 1, "01"));

    Locked([](cTestManager& m) {
        m.MixerConfigurationChanging();
        EXPECT_TRUE(m.AreControlsDirty());
        return 0;
    });
    // Only the builder's ticks run here, so the request to take the aux link down came from the
    // announcement itself and not from a later tick of the manager.
    EXPECT_TRUE(Linked([&] { return Subscribers(auxes, auxGain) == 0; }));
    EXPECT_EQ(Subscribers(inputs, inputGain), 1) << "the input fader does not hang on the mixer";
    Locked([](cTestManager& m) {
        m.MixerConfigurationChanged();
        return 0;
    });
    // After the change has been announced as done, the next tick links the aux again and leaves
    // the input's single link alone.
    Tick();
    EXPECT_EQ(Subscribers(auxes, auxGain), 1);
    EXPECT_EQ(Subscribers(inputs, inputGain), 1);
    Locked([](cTestManager& m) {
        EXPECT_TRUE(m.GetSoftSwitchControl(0)->GetSwitchState()) << "the input key was not remade";
        EXPECT_FALSE(m.GetSoftSwitchControl(1)->GetSwitchState()) << "the aux key was remade";
        return 0;
    });
}

TEST_F(cIPCtlrManagerControlsTest, LEDStatesGoToTheUnitAndIndexesBeyondTheModelAreRefused)
{
    MakeManager(CY6_CONTROLLER);
    Locked([&](cTestManager& m) {
        m.SetLEDState(6, RGB_LED_GREEN);
        m.SetLEDState(18, RGB_LED_BLUE);
        // Index 19 is the first past the CY6's 19 LEDs, which are numbered 0 to 18.
        m.SetLEDState(19, RGB_LED_RED);
        return 0;
    });
    Settle();
    EXPECT_EQ(mLogger.Count("LEDIndex 19 out of bounds"), 1u);
    const auto told = [&](UWORD method) {
        const std::vector<cJVNetMessage> messages = Watched(method);
        // Takes the latest report, so an earlier state sent for the same LED would not disturb the
        // comparison.
        return messages.empty() ? QByteArray("none") : Bytes(messages.back()).toHex();
    };
    EXPECT_EQ(told(0x101E + 6), QByteArray::number(int(RGB_LED_GREEN), 16).rightJustified(2, '0'));
    EXPECT_EQ(told(0x101E + 18), QByteArray::number(int(RGB_LED_BLUE), 16).rightJustified(2, '0'));
}

// Against the simulated unit: its keys and controllers reach the engine, and the engine reaches them.
TEST_F(cIPCtlrManagerControlsTest, KeyPressReachesTheEngineAndTheEngineLightsTheUnitsLED)
{
    // The engine object is made before the unit connects, so the links have something to reach
    // when the key and its LED are assigned.
    nSoftControlTest::cFakeEngineObject& mixer = MuteOwner(Input(0));
    const UWORD mute = mHelpers->GetMuteParameter(Input(0));
    Connect(CY6_CONTROLLER, "1");
    Locked([&](cTestManager& m) {
        m.NewSoftSwitchSetting(Mute(Input(0)), 0, 0);
        m.NewSoftLEDSetting(Mute(Input(0)), 0, 0);
        return 0;
    });
    // Two subscribers: the switch and the LED of key 0 each follow the same mute.
    ASSERT_TRUE(TickUntil([&] { return Subscribers(mixer, mute) == 2; })) << Subscribers(mixer, mute) << mHost.Dump();
    ASSERT_TRUE(Linked([&] { return Lines("LISTENED IP Controller Soft Switch 01") == 1; })) << mHost.Dump();

    Tell("PRESS IP Controller Soft Switch 01|01");
    ASSERT_TRUE(WaitUntil([&] { return !SentTo(mixer, mute).empty(); })) << mHost.Dump();
    EXPECT_EQ(SentTo(mixer, mute), (std::vector<QByteArray>{QByteArray(1, '\x01')}));

    const std::string red = "GOT IP Controller Soft LED 01|1000|" +
                            QByteArray::number(int(RGB_LED_RED), 16).rightJustified(2, '0').toStdString();
    // The unit may already have been sent this colour, so the wait is for one line more than there
    // is now.
    const size_t before = Lines(red);
    Locked([&](cTestManager&) {
        mixer.Inform(mute, QByteArray(1, '\x01'));
        return 0;
    });
    EXPECT_TRUE(mHost.WaitForLine(red, int(before) + 1)) << mHost.Dump();
}

TEST_F(cIPCtlrManagerControlsTest, ControllerValueReachesTheEngineAndItsEchoComesBack)
{
    nSoftControlTest::cFakeEngineObject& mixer = GainOwner(Input(0));
    const UWORD gain = mHelpers->GetGainParameter(Input(0));
    Connect(CY6_CONTROLLER, "1");
    Locked([&](cTestManager& m) {
        // Controller 1 moves the same input: it follows controller 0.
        m.NewContinuousControllerSetting(
            cIPCtlrContinuousControllerSetting(INPUT_LEVEL, Input(0), sChannelStripKey(), 0, 0xFFFF, true, 0, true), 0,
            0);
        m.NewContinuousControllerSetting(cIPCtlrContinuousControllerSetting(INPUT_LEVEL, Input(0)), 0, 1);
        return 0;
    });
    // Both controllers subscribe to the gain of the same input, which gives two entries.
    ASSERT_TRUE(TickUntil([&] { return Subscribers(mixer, gain) == 2; })) << Subscribers(mixer, gain) << mHost.Dump();
    ASSERT_TRUE(Linked([&] { return Lines("LISTENED IP Controller Continuous Ctlr 01") == 1; })) << mHost.Dump();

    // The unit reports an 8-bit position; the engine gets the fader law's value for it.
    const UWORD law = kFaderLaw.mEntries[128];
    const QByteArray lawHex = QByteArray::number(law, 16).rightJustified(4, '0');
    Tell("PRESS IP Controller Continuous Ctlr 01|0080");
    ASSERT_TRUE(WaitUntil([&] { return !SentTo(mixer, gain).empty(); })) << mHost.Dump();
    EXPECT_EQ(SentTo(mixer, gain).back().toHex(), lawHex);
    // Controller 1 is told the fader law's value as it is, not a position, because only controller
    // 0 is set up to work in positions.
    EXPECT_TRUE(mHost.WaitForLine("GOT IP Controller Continuous Ctlr 02|1000|" + lawHex.toStdString()))
        << mHost.Dump();

    // A value coming back from the engine is sent to the unit as its position on the law.
    const UWORD echo = kFaderLaw.mEntries[200];
    Locked([&](cTestManager&) {
        // A message is used to pack the word, so that its bytes have the order the receivers
        // expect.
        cJVNetMessage message;
        message.AppendDataBufferUWORD(echo);
        mixer.Inform(gain, Bytes(message));
        return 0;
    });
    EXPECT_TRUE(mHost.WaitForLine("GOT IP Controller Continuous Ctlr 01|1000|00c8")) << mHost.Dump();
    // Controller 0 holds the position, entry 200 of the law, which the unit saw as 00c8.
    // Controller 1 holds the engine's value itself.
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetControllerValue(0); }), 200);
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetControllerValue(1); }), echo);
}
TEST_F(cIPCtlrManagerControlsTest, SceneSelectValueChoosesASceneOnlyOnALinkingManager)
{
    StartBuilder();
    const struct
    {
        bool mLinking;
        const char* mValue;
        // The value is divided by 100 and the remainder dropped: 3039 hex is 12345 and gives 123,
        // c350 hex is 50000 and gives 500. Without linking both fields stay 0.
        UWORD mSelection;
        UWORD mTimeout;
    } cases[] = {
        {true, "3039", 123, 500},
        {true, "c350", 500, 500},
        {false, "3039", 0, 0},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mValue);
        MakeManager(CY6_CONTROLLER);
        Locked([&](cTestManager& m) {
            m.SetLocalDeviceLinking(testCase.mLinking);
            // Controller 6 is screen 0's rotary.
            m.NewContinuousControllerSetting(cIPCtlrContinuousControllerSetting(SCENE_SELECT), 0, 6);
            // Applies the new setting at once, so that the controller already acts as scene select
            // when the value arrives, without ticks or builder runs.
            m.UpdateDirtyControls();
            return 0;
        });
        Deliver(MessageOf(0x1121 + 6, testCase.mValue));
        Locked([&](cTestManager& m) {
            EXPECT_EQ(m.GetCCSettingManager(6)->GetSceneSelection(), testCase.mSelection);
            EXPECT_EQ(m.GetCCSettingManager(6)->GetDisplayTimeout(), testCase.mTimeout);
            return 0;
        });
        cSyscallMessagesPollLocker pollLock;
        mManager.reset();
    }
}

TEST_F(cIPCtlrManagerControlsTest, PushSwitchOfAModelWithoutThemInformsNoOtherGroup)
{
    // A CY8 has no push switches: its push-switch and latching groups begin where its controller values do.
    MakeManager(CY8_CONTROLLER);
    Forget();
    Locked([](cTestManager& m) {
        // Counted from the empty group's point, index 2 would be 0x114D + 2, which on a CY8 is the
        // value of controller 2. A subscriber to that value must hear nothing.
        m.SetCCSwitchState(2, true);
        m.SetContinuousControllerLatching(2, true);
        return 0;
    });
    Settle();
    EXPECT_TRUE(Watched(0x114D + 2).empty());
    // A CY6's lower controller 8 is screen 2's push switch.
    {
        cSyscallMessagesPollLocker pollLock;
        mManager.reset();
    }
    MakeManager(CY6_CONTROLLER);
    Forget();
    Locked([](cTestManager& m) {
        m.SetCCSwitchState(8, true);
        // Both controllers of the screen see the press, the upper one at index 2 and the lower one
        // at 2 + 6 = 8, while the report goes out once, under the screen's index.
        EXPECT_TRUE(m.GetCCSettingManager(2)->GetPushSwitchState());
        EXPECT_TRUE(m.GetCCSettingManager(8)->GetPushSwitchState());
        return 0;
    });
    Settle();
    ASSERT_EQ(Watched(0x1115 + 2).size(), 1u);
    EXPECT_EQ(Bytes(Watched(0x1115 + 2)[0]).toHex(), QByteArray("01"));
}
TEST_F(cIPCtlrManagerControlsTest, ZoneWithoutAnOutputChannelMovesNoOtherController)
{
    MakeManager(CY6_CONTROLLER);
    Locked([&](cTestManager& m) {
        // No channel is given, so the zone has no output. The other controllers have none either,
        // and two absent channels must not count as a match.
        m.NewContinuousControllerSetting(cIPCtlrContinuousControllerSetting(ZONE_CONTROL_LEVEL), 0, 0);
        m.UpdateDirtyControls();
        return 0;
    });
    Forget();
    Deliver(MessageOf(0x1121 + 0, "4000"));
    // Every other controller is unused, with no channel: none of them is the zone's.
    for (UWORD controller = 1; controller < 12; ++controller)
    {
        EXPECT_TRUE(Watched(UWORD(0x1121 + controller)).empty()) << controller;
    }
    // The missing report could also mean a silent change, so the stored value is checked as well.
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetControllerValue(1); }), 0);
}
} // namespace

int main(int argc, char** argv)
{
    // Created before any test runs, because Qt's event handling needs the application object, and
    // kept until all of them have finished.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
