// The lazy holders the page back ends keep for their sub-back ends, in the shapes those back ends
// make them (policy and stored arguments), over small stand-ins of the held classes: each builds
// once, releases once, keeps the global counts, and only the scanned policy holds the
// message-poll lock, around the build and the teardown.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "QtGUIComponents/ControlData.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

namespace
{
// What one held object went through.
struct sRecord
{
    // False also means "never ran under the lock", so the record is only meaningful once the
    // object exists.
    bool mBuiltUnderLock = false;
    // A count and not a flag, so that a second release tearing down again would show as 2.
    int mTearDowns = 0;
    bool mTornDownUnderLock = false;
};

class cRecordedBackend : public QObject
{
public:
    explicit cRecordedBackend(QObject* parent) : QObject(parent)
    {
        // The constructor runs inside the holder's build, so the lock state seen here is the one
        // the policy set up around it.
        mRecord.mBuiltUnderLock = SyscallMessagesPollLockHeldByThisThread();
    }
    // Every stand-in has drivers: the policy decides whether the holder tears them down.
    void DestroyDrivers()
    {
        ++mRecord.mTearDowns;
        // Stays false when DestroyDrivers is never called, which is what the plain LazyQObject
        // case relies on.
        mRecord.mTornDownUnderLock = SyscallMessagesPollLockHeldByThisThread();
    }
    sRecord mRecord;
};

// The values double as indexes into mAvailableUnits and are cast back from a loop index, so they
// must stay 0 to 3 without gaps.
enum eControllerKind
{
    KIND_SURFACE = 0,
    KIND_REMOTE = 1,
    KIND_GPIO = 2,
    KIND_CUSTOM = 3,
};

class cPreampPopupStandIn : public cRecordedBackend
{
public:
    cPreampPopupStandIn(const cControlData&, QObject* parent) : cRecordedBackend(parent) {}
};
class cMuteGroupsStandIn : public cRecordedBackend
{
public:
    cMuteGroupsStandIn(const cControlData&, QObject* parent) : cRecordedBackend(parent) {}
};
class cUIManagerStandIn : public cRecordedBackend
{
public:
    cUIManagerStandIn(bool secondary, const cControlData&, QObject* parent) : cRecordedBackend(parent)
    {
        mSecondary = secondary;
    }
    // Starts true, the opposite of what the owner passes, so a false can only come from the
    // constructor argument.
    bool mSecondary = true;
};
class cCustomiseStandIn : public cRecordedBackend
{
public:
    cCustomiseStandIn(cUIManagerStandIn* manager, const cControlData&, QObject* parent)
        : cRecordedBackend(parent), mManager(manager)
    {
    }
    // Not owned: it points at the object held by the owner's mUIManager, and the test compares it
    // with that one.
    cUIManagerStandIn* mManager;
};
class cSimulatorStandIn : public cRecordedBackend
{
public:
    cSimulatorStandIn(cUIManagerStandIn* manager, const cControlData&, QObject* parent)
        : cRecordedBackend(parent), mManager(manager)
    {
    }
    cUIManagerStandIn* mManager;
};
class cAvailableUnitsStandIn : public cRecordedBackend
{
public:
    cAvailableUnitsStandIn(eControllerKind kind, const cControlData&, QObject* parent)
        : cRecordedBackend(parent), mKind(kind)
    {
    }
    eControllerKind mKind;
};

// The holders as the preamp panel, the mute-groups page and the controllers page make them in
// their constructors; the controllers page builds its UI manager at once and hands it on.
class cOwnerStandIn : public QObject
{
public:
    // The initialisers run in the order the members are declared. mControlData has to come first
    // because the holders are made from it, and mUIManager has to precede mCustomise and
    // mSimulator, whose arguments call Resolve() on it.
    explicit cOwnerStandIn(const cControlData& controlData)
        : mControlData(controlData),
          mPreampPopup(MakeLazy<cPreampPopupStandIn, LazyQObject, cControlData const&, QObject*>(mControlData, this)),
          mMuteGroups(MakeLazy<cMuteGroupsStandIn, LazyQObjectWithNetObjects, cControlData const&, QObject*>(
              mControlData, this)),
          mUIManager(MakeResolvedLazy<cUIManagerStandIn, LazyQObjectWithScannedNetObjects, bool, cControlData const&,
                                      QObject*>(false, mControlData, this)),
          mCustomise(MakeLazy<cCustomiseStandIn, LazyQObject, cUIManagerStandIn*, cControlData const&, QObject*>(
              mUIManager.Resolve(), mControlData, this)),
          mSimulator(
              MakeLazy<cSimulatorStandIn, LazyQObjectWithNetObjects, cUIManagerStandIn*, cControlData const&, QObject*>(
                  mUIManager.Resolve(), mControlData, this))
    {
        // The array elements start as empty holders and are replaced here. Together with the five
        // holders of the initialiser list this makes the nine creations the first test counts.
        for (eControllerKind kind : {KIND_SURFACE, KIND_REMOTE, KIND_GPIO, KIND_CUSTOM})
        {
            mAvailableUnits[kind] =
                MakeLazy<cAvailableUnitsStandIn, LazyQObject, eControllerKind, cControlData const&, QObject*>(
                    kind, mControlData, this);
        }
    }

    // Declared first, so it is constructed before the holders that take it and destroyed after
    // them.
    cControlData mControlData;
    Lazy<cPreampPopupStandIn> mPreampPopup;
    Lazy<cMuteGroupsStandIn> mMuteGroups;
    // Must stay above mCustomise and mSimulator: their initialisers already use it, and on
    // destruction they go before it.
    Lazy<cUIManagerStandIn> mUIManager;
    Lazy<cCustomiseStandIn> mCustomise;
    Lazy<cSimulatorStandIn> mSimulator;
    // Indexed by eControllerKind.
    Lazy<cAvailableUnitsStandIn> mAvailableUnits[4];
};

class cPageBackendHoldersTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("TouchScreenUIManagersPageBackendHoldersTest");
        cRegistryFixture::SetUp();
    }
    // Qt carries out deleteLater() from the event loop, and these tests run none, so the posted
    // deletions are flushed by hand. The null receiver covers all objects.
    static void DeleteLater() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Follows the global counts through one owner's life: nine holders made, one object built at once,
// six more on demand, then all seven released. The preamp popup and the mute groups are never
// resolved here.
TEST_F(cPageBackendHoldersTest, TheOwnersMakeTheirHoldersAndBuildOnlyTheUIManagerAtOnce)
{
    // The counters are global and may already be above zero, so every check is relative to these
    // starting values.
    const int created = LazyDebug::mCreated.load();
    const int resolved = LazyDebug::mResolved.load();
    cOwnerStandIn owner{cControlData()};
    EXPECT_EQ(LazyDebug::mCreated.load(), created + 9);
    EXPECT_EQ(LazyDebug::mResolved.load(), resolved + 1);
    // The manager exists already, so this hands back the same object and adds nothing to the
    // resolved count.
    cUIManagerStandIn* const manager = owner.mUIManager.Resolve();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->mSecondary);
    EXPECT_TRUE(manager->mRecord.mBuiltUnderLock);
    EXPECT_EQ(owner.mCustomise.Resolve()->mManager, manager);
    EXPECT_EQ(owner.mSimulator.Resolve()->mManager, manager);
    for (int kind = 0; kind < 4; ++kind)
    {
        EXPECT_EQ(owner.mAvailableUnits[kind].Resolve()->mKind, eControllerKind(kind));
    }
    // One manager, one customise form, one simulator and four unit lists: 1 + 1 + 1 + 4 = 7.
    EXPECT_EQ(LazyDebug::mResolved.load(), resolved + 7);
    // The objects that keep a raw pointer to the manager are released before the manager itself.
    owner.mCustomise.Release();
    owner.mSimulator.Release();
    for (Lazy<cAvailableUnitsStandIn>& units : owner.mAvailableUnits)
    {
        units.Release();
    }
    owner.mUIManager.Release();
    EXPECT_EQ(LazyDebug::mResolved.load(), resolved);
    DeleteLater();
}

// Runs the same build and release steps over one holder per policy, plus one whose object takes
// the manager as an argument. Each row states what its policy should do about the lock and the
// drivers.
TEST_F(cPageBackendHoldersTest, EachHolderBuildsOnceReleasesOnceAndTakesTheLockByItsPolicy)
{
    cOwnerStandIn owner{cControlData()};
    struct sCase
    {
        const char* mWhat;
        std::function<cRecordedBackend*()> mResolve;
        std::function<void()> mRelease;
        // True only for the scanned policy. That row is also the one built with the owner, so the
        // loop uses the flag to expect no new build.
        bool mUnderLock;
        // Expected DestroyDrivers calls after two releases: 0 for LazyQObject, 1 for the policies
        // with net objects.
        int mTearDowns;
    };
    const sCase cases[] = {
        {"a QObject", [&] { return owner.mPreampPopup.Resolve(); }, [&] { owner.mPreampPopup.Release(); }, false, 0},
        {"a QObject with net objects", [&] { return owner.mMuteGroups.Resolve(); },
         [&] { owner.mMuteGroups.Release(); }, false, 1},
        {"a QObject with scanned net objects", [&] { return owner.mUIManager.Resolve(); },
         [&] { owner.mUIManager.Release(); }, true, 1},
        {"a form on the manager", [&] { return owner.mSimulator.Resolve(); }, [&] { owner.mSimulator.Release(); },
         false, 1},
    };
    for (const sCase& c : cases)
    {
        const int resolved = LazyDebug::mResolved.load();
        // A QPointer turns null when its object is destroyed, which lets the checks below tell a
        // posted deletion from one already done.
        QPointer<cRecordedBackend> built = c.mResolve();
        ASSERT_FALSE(built.isNull()) << c.mWhat;
        // A second resolve must give the same object. The count check that follows spans both
        // calls, so a rebuild would show as 2 instead of 1.
        EXPECT_EQ(c.mResolve(), built.data()) << c.mWhat;
        // The UI manager was built with the owner, the others now.
        EXPECT_EQ(LazyDebug::mResolved.load(), resolved + (c.mUnderLock ? 0 : 1)) << c.mWhat;
        EXPECT_EQ(built->parent(), &owner) << c.mWhat;
        EXPECT_EQ(built->mRecord.mBuiltUnderLock, c.mUnderLock) << c.mWhat;
        const int before = LazyDebug::mResolved.load();
        c.mRelease();
        // The repeated release must do nothing: the count may drop by one only, and the teardown
        // count must not rise.
        c.mRelease();
        EXPECT_EQ(LazyDebug::mResolved.load(), before - 1) << c.mWhat;
        // The record is read through this pointer below, so the object has to survive until the
        // deletions are flushed.
        ASSERT_FALSE(built.isNull()) << c.mWhat << ": deleted later, not at once";
        EXPECT_EQ(built->mRecord.mTearDowns, c.mTearDowns) << c.mWhat;
        EXPECT_EQ(built->mRecord.mTornDownUnderLock, c.mUnderLock) << c.mWhat;
        // The lock must not stay held once the release has returned.
        EXPECT_FALSE(SyscallMessagesPollLockHeldByThisThread()) << c.mWhat;
        DeleteLater();
        EXPECT_TRUE(built.isNull()) << c.mWhat;
    }
}
} // namespace
