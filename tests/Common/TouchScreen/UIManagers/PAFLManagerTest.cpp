// The touch screen's PAFL buses beside the in-process engine: the holder's
// PAFL manager on its patching manager, its validity following the mixer
// configurations a stand-in stage-box discovery object reports, the buses'
// active drivers linked by the real system builder to the engine's "DCA
// Levels and Mutes", which a PAFL switched on at the engine's input mixer
// sets, and the objects' patch points changed by real patching tasks.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/PAFLManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "StageBox/Core/InputMixer.h"
#include "tests/Common/TouchScreen/UIManagers/StandInStageBox.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <thread>
#include <vector>

using nStandInStageBox::WithPAFLs;
using nVXBoxTest::FindLocal;
using nVXBoxTest::WaitForLinks;

namespace
{
class cPAFLManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        cEventLoggerInterface::SetInstance(&mTraces);
        // The global points at a member of the fixture, so TearDown sets it back to null.
        gThemeColours = &mTheme;
        ASSERT_TRUE(mFolder.isValid());
        mApplication = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(mFolder.filePath("Engine"));
        mApplication->Start();
        // The engine's own links must stand before the discovery object is replaced and the holder
        // adds its links.
        ASSERT_TRUE(WaitForLinks());
        mStageBox = nStandInStageBox::Install();
        ASSERT_NE(mStageBox, nullptr);
        // The configuration has to be there before the holder is created, because its PAFL manager
        // takes its first validity from it. Tests therefore begin with one bus.
        Report(1);
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        mPatching = mHolder->GetAudioSendReceivePointManager();
        mManager = mHolder->GetPAFLManager();
        ASSERT_NE(mManager, nullptr);
        // The holder's drivers link to the engine by name, so the tests start only when those
        // links are made too.
        ASSERT_TRUE(WaitForLinks());
        // The testers check each change of the lists against the rules for item models, and in
        // Fatal mode a breach ends the program at that point.
        mFullTester = std::make_unique<QAbstractItemModelTester>(
            mManager->GetPAFLChannels(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        mBusTester = std::make_unique<QAbstractItemModelTester>(mManager->GetPAFLs(),
                                                                QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // Takes things down from the top: the testers before the models they watch, the holder with
    // its managers before the discovery object and the engine they use, and the globals last. The
    // deferred deletions are sent in between, so the managers are gone while the engine still
    // runs.
    void TearDown() override
    {
        mBusTester.reset();
        mFullTester.reset();
        cUIManagerHolder::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cDiscovery::DeleteInstance();
        mApplication.reset();
        gThemeColours = nullptr;
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // Only changes what the discovery object reports: the sample configuration with another number
    // of PAFL buses. The tests then call NewMixerConfiguration to have the manager take it up.
    void Report(UBYTE pafls) { mStageBox->Report(WithPAFLs(nVXBoxTest::SampleMixerConfiguration(), pafls)); }
    // As a desk's PAFL key on input channel input sets it for a bus.
    void SetInputPAFL(UBYTE input, UBYTE bus, bool on)
    {
        // One data byte, the switch's state.
        cJVNetMessage message(1);
        message.SetDataBufferUBYTE(on ? 1 : 0, 0);
        // Each input has two neighbouring parameters, one per bus: input 3 on bus 0 is PAFL + 6,
        // and on bus 1 it is PAFL + 7.
        message.mMethod = UWORD(cInputMixer::PAFL + 2 * input + bus);
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        // The lock is held over both the lookup and the call, so the mixer found is still the one
        // called and no polled message comes in between.
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const mixer = FindLocal("Input Mixer");
        ASSERT_NE(mixer, nullptr);
        mixer->EntrypointMessage(message);
    }
    // Reads the names as a view would, by property from the rows of the bus list, so the result
    // shows both which buses are listed and in what order.
    std::vector<QString> BusNames() const
    {
        std::vector<QString> names;
        cSimpleFilterModelObject* const buses = mManager->GetPAFLs();
        for (int row = 0; row < buses->count(); ++row)
        {
            names.push_back(buses->get(row)->property("Name").toString());
        }
        return names;
    }

    cRecordingEventLogger mTraces;
    cProjectThemeColours mTheme;
    QTemporaryDir mFolder;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mApplication;
    nStandInStageBox::cStandInStageBox* mStageBox = nullptr;
    cUIManagerHolder* mHolder = nullptr;
    // This and the manager below belong to the holder and must not be used once it has let them
    // go.
    cAudioSendReceivePointManager* mPatching = nullptr;
    cPAFLManager* mManager = nullptr;
    std::unique_ptr<QAbstractItemModelTester> mFullTester;
    std::unique_ptr<QAbstractItemModelTester> mBusTester;
};

TEST_F(cPAFLManagerTest, FourObjectsTwoSidesOfTwoBusesWithTheirPoints)
{
    struct sExpected
    {
        const char* mName;
        const char* mShortName;
        bool mLeftHandSide;
        const char* mDriverName;
    };
    // An object's number is made of its bus and its side: number / 2 is the bus, and an even
    // number is the left side. Number 3 is thus the right side of PAFL 2. The driver names count
    // the sides from 1 and not the buses, so number 3 has "PAFL 4 Active Driver".
    const sExpected expected[] = {
        {"PAFL 1", "1", true, "PAFL 1 Active Driver"},
        {"PAFL 1", "1", false, "PAFL 2 Active Driver"},
        {"PAFL 2", "2", true, "PAFL 3 Active Driver"},
        {"PAFL 2", "2", false, "PAFL 4 Active Driver"},
    };
    ASSERT_EQ(mManager->GetPAFLChannels()->count(), 4);
    for (UBYTE number = 0; number < 4; ++number)
    {
        SCOPED_TRACE(int(number));
        cPAFLObject* const object = mManager->GetPAFLObject(number);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->parent(), mManager);
        EXPECT_EQ(object->property("Name").toString(), QString::fromLatin1(expected[number].mName));
        EXPECT_EQ(object->property("ShortName").toString(), QString::fromLatin1(expected[number].mShortName));
        EXPECT_EQ(object->property("LeftHandSide").toBool(), expected[number].mLeftHandSide);
        EXPECT_TRUE(object->property("Stereo").toBool());
        EXPECT_EQ(object->property("Colour").value<QColor>(), QColor(200, 0, 0));
        EXPECT_EQ(object->GetActiveDriver()->netObjectName(), QString::fromLatin1(expected[number].mDriverName));
        ASSERT_EQ(object->GetClaimedReceivePoints().size(), 1);
        // Each side claims the patch points with its own number and must hold the patching
        // manager's very objects, not copies of them.
        EXPECT_EQ(object->GetClaimedReceivePoints()[0], mPatching->GetReceivePoint(cPAFLObject::kTargetType, number));
        ASSERT_EQ(object->GetClaimedSendPoints().size(), 1);
        EXPECT_EQ(object->GetClaimedSendPoints()[0], mPatching->GetSendPoint(cPAFLObject::kSourceType, number));
        EXPECT_EQ(object->GetClaimedSendPoints()[0]->GetParentType(), AUDIO_POINT_PARENT_PAFL);
    }
    EXPECT_EQ(mManager->GetPAFLObject(4), nullptr);
    // 255 is the largest number the parameter can carry.
    EXPECT_EQ(mManager->GetPAFLObject(255), nullptr);
    // QML finds the list and the buses through the holder.
    EXPECT_EQ(mHolder->property("paflManager").value<QObject*>(), mManager);
    EXPECT_EQ(mManager->property("pafls").value<QObject*>(), mManager->GetPAFLs());
}

TEST_F(cPAFLManagerTest, ValidityFollowsEveryConfigurationAndIsAlwaysAnnounced)
{
    // One bus at construction: only its two sides are valid, one row.
    EXPECT_EQ(BusNames(), std::vector<QString>{QStringLiteral("PAFL 1")});
    EXPECT_FALSE(mManager->GetPAFLObject(2)->IsValid());
    // This asks whether the property exists and can be read, not whether the object is valid:
    // isValid here is that of the QVariant.
    EXPECT_TRUE(mManager->GetPAFLObject(3)->property("IsValid").isValid());
    // Held by pointer because a QSignalSpy can be neither copied nor moved into the vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (UBYTE number = 0; number < 4; ++number)
    {
        spies.push_back(std::make_unique<QSignalSpy>(mManager->GetPAFLObject(number), &cPAFLObject::IsValidChanged));
    }
    struct sCase
    {
        UBYTE mPAFLs;
        std::vector<QString> mBuses;
        bool mValid[4];
    };
    const sCase cases[] = {
        {2, {QStringLiteral("PAFL 1"), QStringLiteral("PAFL 2")}, {true, true, true, true}},
        // The same count again: every object still announces its validity.
        {2, {QStringLiteral("PAFL 1"), QStringLiteral("PAFL 2")}, {true, true, true, true}},
        {0, {}, {false, false, false, false}},
        {1, {QStringLiteral("PAFL 1")}, {true, true, false, false}},
    };
    mHolder->SetInitialEnquiryComplete(true);
    int announced = 0;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mPAFLs));
        Report(c.mPAFLs);
        mHolder->NewMixerConfiguration(false);
        ++announced;
        EXPECT_EQ(BusNames(), c.mBuses);
        for (UBYTE number = 0; number < 4; ++number)
        {
            EXPECT_EQ(mManager->GetPAFLObject(number)->IsValid(), c.mValid[number]) << int(number);
            // The spies are not cleared, so the count grows by exactly one per configuration and
            // stands at 4 after the last case. A missing announcement and a doubled one would both
            // fail.
            ASSERT_EQ(spies[number]->count(), announced);
            EXPECT_EQ(spies[number]->last().at(0).toBool(), c.mValid[number]);
        }
    }
    // The full list keeps its four rows whatever the configuration; only the filtered list of
    // buses changes.
    EXPECT_EQ(mManager->GetPAFLChannels()->count(), 4);
}

TEST_F(cPAFLManagerTest, ValidityToldOnAnotherThreadReachesTheViewsOnTheGuiThread)
{
    Report(2);
    const QThread* const gui = QThread::currentThread();
    std::vector<const QThread*> threads;
    // With a direct connection the function runs on whichever thread emits the signal, so the
    // recorded thread is the emitting one. A queued connection would report the receiver's thread
    // and hide a wrong emission.
    QObject::connect(mManager->GetPAFLObject(2), &cPAFLObject::IsValidChanged, mManager,
                     [&] { threads.push_back(QThread::currentThread()); }, Qt::DirectConnection);
    QObject::connect(mManager->GetPAFLs(), &QAbstractItemModel::rowsInserted, mManager,
                     [&] { threads.push_back(QThread::currentThread()); }, Qt::DirectConnection);
    std::thread other([this] { mManager->NewMixerConfiguration(); });
    // The other thread has ended before the event loop is run here, so whatever follows must have
    // been handed over to this thread.
    other.join();
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetPAFLs()->count() == 2; }));
    // One change of validity for object 2, and one row inserted as PAFL 2 joins the list.
    ASSERT_EQ(threads.size(), 2u);
    for (const QThread* thread : threads)
    {
        EXPECT_EQ(thread, gui);
    }
}

TEST_F(cPAFLManagerTest, EachBusDriverFollowsTheEnginesPAFLActiveStateEvenWithoutItsBus)
{
    cQtBooleanSwitchDriver* const bus1 = mManager->GetPAFLObject(0)->GetActiveDriver();
    EXPECT_FALSE(bus1->GetValue());
    SetInputPAFL(3, 0, true);
    ASSERT_TRUE(WaitUntil([&] { return bus1->GetValue(); }));
    SetInputPAFL(3, 0, false);
    ASSERT_TRUE(WaitUntil([&] { return !bus1->GetValue(); }));
    // The right sides' drivers are never linked.
    SetInputPAFL(3, 0, true);
    ASSERT_TRUE(WaitUntil([&] { return bus1->GetValue(); }));
    // Checked while the left side's driver is on, so a right side that followed the same bus would
    // show here.
    EXPECT_FALSE(mManager->GetPAFLObject(1)->GetActiveDriver()->GetValue());

    // Bus 2 does not exist in this configuration, yet its left side is linked to the second
    // parameter all the same: removing that link takes one subscriber from it, and none from the first.
    ASSERT_FALSE(mManager->GetPAFLObject(2)->IsValid());
    // Returns the number of subscribers to one parameter of the engine's object, or -1 if the
    // object is not found, which then fails the assertion below.
    const auto subscribers = [](UWORD parameter) {
        cSyscallMessagesPollLocker pollLock;
        const cNetObject* const dca = FindLocal(cPAFLObject::kActiveObjectName);
        return dca != nullptr ? int(dca->GetNumberOfInformListItems(parameter)) : -1;
    };
    const int first = subscribers(0x1092);
    const int second = subscribers(0x1093);
    ASSERT_GE(second, 1);
    // With true, Link takes the link away: the count of the second parameter falls by one.
    mManager->GetPAFLObject(2)->Link(true);
    ASSERT_TRUE(WaitForLinks());
    EXPECT_EQ(subscribers(0x1093), second - 1);
    EXPECT_EQ(subscribers(0x1092), first);
}

TEST_F(cPAFLManagerTest, PatchingTheInputAndTheOutputIsReportedAsTheManagerFlushes)
{
    cPAFLObject* const object = mManager->GetPAFLObject(0);
    // An input with nothing patched to it is not empty but has the muted send point as its source,
    // and HasExtInputAssigned answers false for that.
    EXPECT_EQ(object->GetExtInputSendPoint(), mPatching->GetMutedSendPoint());
    EXPECT_FALSE(object->HasExtInputAssigned());
    EXPECT_FALSE(object->IsAssignedToOutput());
    QSignalSpy input(object, &cPAFLObject::HasExtInputAssignedChanged);
    QSignalSpy output(object, &cPAFLObject::IsAssignedToOutputChanged);
    QSignalSpy received(object, &cPAFLObject::ReceivePointUpdated);

    mPatching->PerformTask(mPatching->CreateTaskSetTargetToHaveSource(cPAFLObject::kTargetType, 0,
                                                                      SOURCE_INPUT_DIRECT_OUT, 7));
    // The signals come when the patching manager flushes its changes, not from PerformTask itself,
    // so they are waited for.
    ASSERT_TRUE(WaitUntil([&] { return input.count() > 0; }));
    EXPECT_TRUE(input.last().at(0).toBool());
    EXPECT_EQ(received.count(), 1);
    EXPECT_TRUE(object->HasExtInputAssigned());
    EXPECT_EQ(object->GetExtInputSendPoint(), mPatching->GetSendPoint(SOURCE_INPUT_DIRECT_OUT, 7));

    // The other direction: here the PAFL is the source and local output 2 the target, so the
    // object's output side changes.
    mPatching->PerformTask(
        mPatching->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 2, cPAFLObject::kSourceType, 0));
    ASSERT_TRUE(WaitUntil([&] { return output.count() > 0; }));
    EXPECT_TRUE(output.last().at(0).toBool());
    EXPECT_TRUE(object->IsAssignedToOutput());
    ASSERT_EQ(object->GetOutputReceivePoints().size(), 1);
    EXPECT_EQ(object->GetOutputReceivePoints()[0], mPatching->GetReceivePoint(TARGET_LOCAL_OUTPUT, 2));

    // Unassigning the send point frees the targets it fed, so the object reports a second change,
    // this time to false.
    mPatching->PerformTask(mPatching->CreateTaskUnassignSendPoint(cPAFLObject::kSourceType, 0));
    ASSERT_TRUE(WaitUntil([&] { return output.count() > 1; }));
    EXPECT_FALSE(output.last().at(0).toBool());
    EXPECT_FALSE(object->IsAssignedToOutput());
    // The other side's points are its own.
    EXPECT_FALSE(mManager->GetPAFLObject(1)->HasExtInputAssigned());
}

TEST_F(cPAFLManagerTest, AnObjectWithoutAnInputTracesEveryReadAndAnswersFalse)
{
    // Beyond the four, there are no points to claim: neither is taken, each with a trace.
    const size_t before = mTraces.ErrorCount();
    // The first number past the four sides, built without a parent and outside the manager's list.
    cPAFLObject stray(nullptr, 4, mPatching);
    EXPECT_GT(mTraces.ErrorCount(), before);
    EXPECT_TRUE(stray.GetClaimedReceivePoints().isEmpty());
    EXPECT_TRUE(stray.GetClaimedSendPoints().isEmpty());
    EXPECT_FALSE(stray.IsValid());
    // Counted after the construction, so only the reads that follow are measured.
    const int traced = mTraces.CountErrors("no input source found");
    EXPECT_FALSE(stray.HasExtInputAssigned());
    EXPECT_EQ(mTraces.CountErrors("no input source found"), traced + 1);
    // Reading through the property takes the same path as the call and traces again; the trace is
    // not limited to the first read.
    EXPECT_FALSE(stray.property("HasExtInputAssigned").toBool());
    EXPECT_EQ(mTraces.CountErrors("no input source found"), traced + 2);
    EXPECT_FALSE(stray.IsAssignedToOutput());
    // The manager does not know this object, so its drivers are taken down here before it goes out
    // of scope.
    stray.DestroyDrivers();
}

TEST_F(cPAFLManagerTest, TheHolderTearsTheDriversDownAndLetsTheManagerGo)
{
    // Checked first, so that the missing registration after UnloadAll means something.
    ASSERT_TRUE(nVXBoxTest::IsRegistered("PAFL 1 Active Driver"));
    mHolder->InitialEnquiryComplete();
    mHolder->InitialUserLoginComplete(nullptr, nullptr);
    // The enquiry and the login are brought to their end before unloading, and completion is seen
    // only after the event loop has run.
    ASSERT_TRUE(WaitUntil([&] { return mHolder->IsInitialEnquiryComplete(); }));
    mHolder->UnloadAll();
    EXPECT_FALSE(nVXBoxTest::IsRegistered("PAFL 1 Active Driver"));
    EXPECT_FALSE(nVXBoxTest::IsRegistered("PAFL 4 Active Driver"));
    EXPECT_EQ(mHolder->GetPAFLManager(), nullptr);
    // The testers are dropped before the pending deletion of the models is carried out in
    // TearDown, where resetting them again does nothing.
    mBusTester.reset();
    mFullTester.reset();
    mManager = nullptr;
}
} // namespace
