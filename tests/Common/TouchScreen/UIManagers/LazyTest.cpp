#include "Common/TouchScreen/UIManagers/Lazy.h"

#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace nSyscallTest;

// What the objects of this test have been through, counted across all of them.
struct sCounts
{
    int mBuilt = 0;
    int mTornDown = 0;
    int mDeleted = 0;
};
sCounts gCounts;

// Each object has a serial number of its own: an object made after another is deleted may come at
// its address, so the tests tell objects apart by number.
class cCounted
{
public:
    cCounted() : mSerial(++sMade) { ++gCounts.mBuilt; sAlive.insert(this); }
    virtual ~cCounted() { ++gCounts.mDeleted; sAlive.erase(this); }
    const int mSerial;
    static inline int sMade = 0;
    static std::set<cCounted*> sAlive;
};
std::set<cCounted*> cCounted::sAlive;

// A manager: a QObject with a teardown of its own, built from a copied name and a parent.
class cCountingManager : public QObject, public cCounted
{
public:
    cCountingManager(std::string name, QObject* parent) : QObject(parent), mName(std::move(name))
    {
        mName += " built";
    }
    void DestroyDrivers() { ++gCounts.mTornDown; }
    std::string mName;
};

// A single switch driver, torn down by DestroyDriver.
class cCountingDriver : public QObject, public cCounted
{
public:
    explicit cCountingDriver(QObject* parent) : QObject(parent) {}
    void DestroyDriver() { ++gCounts.mTornDown; }
};

// A QObject with no teardown: only deleted later.
class cPlainObject : public QObject, public cCounted
{
};

// An owner of net objects that is no QObject.
class cCountingNetObject : public cCounted
{
public:
    cCountingNetObject(std::string name, QObject*) : mName(std::move(name)) { mName += " built"; }
    std::string mName;
};

template <class TPolicy, class TObject, bool kTearsDown, bool kDeletesAtOnce>
struct sPolicy
{
    using tPolicy = TPolicy;
    using tObject = TObject;
    static constexpr bool mTearsDown = kTearsDown;
    static constexpr bool mDeletesAtOnce = kDeletesAtOnce;
};
using tPolicies = ::testing::Types<sPolicy<LazyQObject, cCountingManager, false, false>,
                                   sPolicy<LazyQObjectWithNetObjects, cCountingManager, true, false>,
                                   sPolicy<LazyQObjectWithScannedNetObjects, cCountingManager, true, false>,
                                   sPolicy<LazyNetObject, cCountingNetObject, false, true>>;

// Steps on one slot: m MakeLazy, M MakeResolvedLazy, r Resolve, x Release, u Unload, w wrap a
// foreign object, c resolve a copy of the slot.
struct sEdgeCase
{
    const char* mName;
    const char* mSteps;
    int mBuilt;
    int mReleased;
    bool mResolved;    // IsResolved at the end
    bool mNullAtEnd;   // a last Resolve gives null
    bool mSameObject;  // every r gave the same object
};
constexpr sEdgeCase kEdgeCases[] = {
    {"DefaultSlotResolvesToNullAndBuildsNothing", "r", 0, 0, false, true, true},
    {"MakeLazyBuildsNothing", "m", 0, 0, false, false, true},
    {"MakeResolvedLazyBuildsAtOnce", "M", 1, 0, true, false, true},
    {"BuiltSlotResolvesToTheSameObjectEveryTime", "mrrr", 1, 0, true, false, true},
    {"ReleaseOfANeverResolvedSlotDoesNothing", "mx", 0, 0, false, false, true},
    {"SecondReleaseDoesNothing", "mrxx", 1, 1, false, false, true},
    {"ReleasedSlotBuildsAFreshObject", "mrxr", 2, 1, true, false, false},
    {"UnloadedSlotResolvesToNull", "mru", 1, 1, false, true, true},
    {"UnloadedNeverBuiltSlotBuildsNothing", "mu", 0, 0, false, true, true},
    {"UnloadedSlotMadeAgainBuilds", "Mumr", 2, 1, true, false, true},
    {"WrappingABuiltSlotLeavesItsObjectAlive", "mrw", 1, 0, true, false, true},
    {"ReleasingAWrappedObjectDeletesNothing", "wx", 0, 0, false, true, true},
    {"CopyTakenBeforeTheFirstBuildBuildsItsOwn", "mcr", 2, 0, true, false, false},
};

template <class TParam>
class cLazyEdgeTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureQtApplication(); }
};
TYPED_TEST_SUITE(cLazyEdgeTest, tPolicies);

TYPED_TEST(cLazyEdgeTest, EdgeCasesCountBuildsAndTeardowns)
{
    using tObject = typename TypeParam::tObject;
    using tPolicy = typename TypeParam::tPolicy;
    for (const sEdgeCase& edge : kEdgeCases)
    {
        SCOPED_TRACE(edge.mName);
        std::unique_ptr<tObject> foreign(new tObject("foreign", nullptr));
        gCounts = sCounts();
        Lazy<tObject> slot;
        Lazy<tObject> copy;
        // The serial number of what each resolve gave, 0 for null.
        std::vector<int> resolved;
        const std::string name = "slot";
        // Read while the object lives: what the slot built is built from the stored arguments.
        const auto record = [&](tObject* object) {
            if (object != nullptr && object != foreign.get())
            {
                EXPECT_EQ(object->mName, "slot built") << "built from the stored arguments";
            }
            resolved.push_back(object == nullptr ? 0 : object->mSerial);
        };
        for (const char* step = edge.mSteps; *step != '\0'; ++step)
        {
            switch (*step)
            {
            case 'm': slot = MakeLazy<tObject, tPolicy>(name, static_cast<QObject*>(nullptr)); break;
            case 'M': slot = MakeResolvedLazy<tObject, tPolicy>(name, static_cast<QObject*>(nullptr)); break;
            case 'r': record(slot.Resolve()); break;
            case 'x': slot.Release(); break;
            case 'u': slot.Unload(); break;
            case 'w': slot = foreign.get(); break;
            case 'c':
                copy = slot;
                record(copy.Resolve());
                break;
            }
        }
        // A net object is gone when Release returns; a QObject still exists until the event loop runs.
        EXPECT_EQ(gCounts.mDeleted, TypeParam::mDeletesAtOnce ? edge.mReleased : 0);
        EXPECT_EQ(slot.IsResolved(), edge.mResolved);
        if (edge.mNullAtEnd)
        {
            EXPECT_EQ(slot.Resolve(), nullptr);
        }
        if (edge.mSameObject)
        {
            for (int serial : resolved)
            {
                EXPECT_EQ(serial, resolved.front());
            }
        }
        else
        {
            ASSERT_GE(resolved.size(), 2u);
            EXPECT_NE(resolved.front(), resolved.back());
        }
        EXPECT_EQ(gCounts.mBuilt, edge.mBuilt);
        EXPECT_EQ(gCounts.mTornDown, TypeParam::mTearsDown ? edge.mReleased : 0);
        // Deferred deletions, for the QObject policies, happen in the event loop.
        EXPECT_TRUE(WaitUntil([&] { return gCounts.mDeleted >= edge.mReleased; }));
        EXPECT_EQ(gCounts.mDeleted, edge.mReleased);
        EXPECT_TRUE(cCounted::sAlive.count(foreign.get()) == 1) << "the wrapped object is never released";
        // What the case left built (in the slot, its copy, or wrapped away) goes now: the objects
        // numbered after the foreign one, made first.
        std::vector<cCounted*> left;
        for (cCounted* object : cCounted::sAlive)
        {
            if (object->mSerial > foreign->mSerial)
            {
                left.push_back(object);
            }
        }
        for (cCounted* object : left)
        {
            delete object;
        }
    }
}

TEST(cLazyTeardownTest, EachPolicyTearsDownByTheStepItsClassHas)
{
    EnsureQtApplication();
    gCounts = sCounts();
    Lazy<cCountingDriver> driver = MakeResolvedLazy<cCountingDriver, LazyQObjectWithNetObjects>(
        static_cast<QObject*>(nullptr));
    Lazy<cPlainObject> plain = MakeResolvedLazy<cPlainObject, LazyQObjectWithScannedNetObjects>();
    driver.Release();
    EXPECT_EQ(gCounts.mTornDown, 1) << "DestroyDriver";
    plain.Release();
    EXPECT_EQ(gCounts.mTornDown, 1) << "nothing to tear down";
    EXPECT_EQ(gCounts.mDeleted, 0) << "deleted later";
    EXPECT_TRUE(WaitUntil([] { return gCounts.mDeleted == 2; }));
}

TEST(cLazyTeardownTest, UnloadedHelperResolvesToNullWhateverTheSlotHolds)
{
    cCountingNetObject object("held", nullptr);
    cCountingNetObject* held = &object;
    NullLazyHelper<cCountingNetObject> helper;
    EXPECT_EQ(helper.Resolve(held), nullptr);
    EXPECT_EQ(held, &object);
    helper.Release(held);
    EXPECT_EQ(held, nullptr);
}

TEST(cLazyTeardownTest, ReferenceArgumentsReachTheObjectsOfTheCaller)
{
    struct cReader : QObject, cCounted
    {
        explicit cReader(const std::string& source) : mSeen(source) {}
        std::string mSeen;
    };
    std::string source = "first";
    Lazy<cReader> byReference = MakeLazy<cReader, LazyQObject>(std::cref(source));
    Lazy<cReader> byValue = MakeLazy<cReader, LazyQObject>(source);
    source = "second";
    EXPECT_EQ(byReference.Resolve()->mSeen, "second");
    EXPECT_EQ(byValue.Resolve()->mSeen, "first");
    delete byReference.Resolve();
    delete byValue.Resolve();
}

// ---------------------------------------------------------------- the message-poll lock

// Where an object of the probe class has been, and whether the syscall thread could deliver
// a message while it was there.
struct sProbe
{
    cLockedRecordingObject* mTarget = nullptr;
    bool mExpectHeld = false;
    int mSent = 0;
    std::vector<std::string> mHeldIn;
    std::vector<std::string> mFreeIn;
};
sProbe gProbe;

int DeliveredOffThisThread()
{
    int delivered = 0;
    for (const sRecord& record : gProbe.mTarget->Log().Snapshot())
    {
        delivered += record.mThread != QThread::currentThread() ? 1 : 0;
    }
    return delivered;
}

// Posts a message to the syscall thread and waits for it: for the expected answer only briefly
// when the lock is expected held (it cannot come), fully when it is expected free.
void Probe(const std::string& where)
{
    const int sent = ++gProbe.mSent;
    cJVNetMessage message = MakeMessage(gProbe.mTarget->GetHandle(), 0x100);
    gRegistryRouter->PostLocalMessage(message);
    const auto limit = gProbe.mExpectHeld ? std::chrono::milliseconds(300) : std::chrono::milliseconds(kTimeOut);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (DeliveredOffThisThread() < sent && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::yield();
    }
    const bool held = DeliveredOffThisThread() < sent && SyscallMessagesPollLockHeldByThisThread();
    (held ? gProbe.mHeldIn : gProbe.mFreeIn).push_back(where);
}

class cProbeManager : public QObject
{
public:
    cProbeManager() { Probe("build"); }
    ~cProbeManager() override { Probe("delete"); }
    void DestroyDrivers() { Probe("teardown"); }
};

class cProbeNetObject
{
public:
    cProbeNetObject() { Probe("build"); }
    virtual ~cProbeNetObject() { Probe("delete"); }
};

class cLazyPollLockTest : public cSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        mLog = std::make_shared<cRecordLog>();
        mTarget = std::make_unique<cLockedRecordingObject>("Lazy Poll Lock Probe", mLog);
        gProbe = sProbe();
        gProbe.mTarget = mTarget.get();
    }
    void DestroyNetObjects() override { mTarget.reset(); }

    // Once the slot's call has returned, the syscall thread delivers what waited for the lock.
    bool LockFreeAfterwards()
    {
        return !SyscallMessagesPollLockHeldByThisThread() &&
               mLog->WaitUntil([](const std::vector<sRecord>& records) { return int(records.size()) >= gProbe.mSent; });
    }

    std::shared_ptr<cRecordLog> mLog;
    std::unique_ptr<cLockedRecordingObject> mTarget;
};

TEST_F(cLazyPollLockTest, ScannedPolicyHoldsTheLockWhileItBuildsAndTearsDownNotAfter)
{
    gProbe.mExpectHeld = true;
    Lazy<cProbeManager> slot = MakeLazy<cProbeManager, LazyQObjectWithScannedNetObjects>();
    slot.Resolve();
    EXPECT_TRUE(LockFreeAfterwards());
    slot.Release();
    EXPECT_TRUE(LockFreeAfterwards());
    gProbe.mExpectHeld = false;
    EXPECT_TRUE(WaitUntil([] { return gProbe.mFreeIn.size() + gProbe.mHeldIn.size() == 3; }));
    EXPECT_EQ(gProbe.mHeldIn, (std::vector<std::string>{"build", "teardown"}));
    EXPECT_EQ(gProbe.mFreeIn, (std::vector<std::string>{"delete"})) << "deleted later, without the lock";
}

TEST_F(cLazyPollLockTest, NetObjectPolicyBuildsAndDeletesUnderTheLock)
{
    gProbe.mExpectHeld = true;
    Lazy<cProbeNetObject> slot = MakeResolvedLazy<cProbeNetObject, LazyNetObject>();
    EXPECT_TRUE(LockFreeAfterwards());
    slot.Unload();
    EXPECT_TRUE(LockFreeAfterwards());
    EXPECT_EQ(gProbe.mHeldIn, (std::vector<std::string>{"build", "delete"}));
    EXPECT_TRUE(gProbe.mFreeIn.empty());
}

// The probe itself: without the lock the syscall thread answers while the object is being made.
TEST_F(cLazyPollLockTest, NetObjectsPolicyTakesNoLockOfItsOwn)
{
    gProbe.mExpectHeld = false;
    Lazy<cProbeManager> slot = MakeResolvedLazy<cProbeManager, LazyQObjectWithNetObjects>();
    slot.Release();
    EXPECT_TRUE(WaitUntil([] { return gProbe.mFreeIn.size() == 3; }));
    EXPECT_TRUE(gProbe.mHeldIn.empty());
}

TEST_F(cLazyPollLockTest, BuiltSlotResolvesWithoutTakingTheLock)
{
    gProbe.mExpectHeld = true;
    Lazy<cProbeManager> slot = MakeResolvedLazy<cProbeManager, LazyQObjectWithScannedNetObjects>();
    ASSERT_TRUE(LockFreeAfterwards());
    // Held by the syscall thread inside a handler: a resolve that took the lock would wait here.
    ASSERT_TRUE(BlockSyscallThread());
    EXPECT_NE(slot.Resolve(), nullptr);
    EXPECT_FALSE(mBlocker->TimedOut()) << "the resolve waited for the lock";
    UnblockSyscallThread();
    slot.Release();
    gProbe.mExpectHeld = false;
    EXPECT_TRUE(WaitUntil([] { return gProbe.mFreeIn.size() == 1; }));
}
} // namespace
