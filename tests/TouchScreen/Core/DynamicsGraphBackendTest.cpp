// The compressor and gate graph back ends beside the in-process engine: their drivers named and
// ranged after the graph, linked to an input channel's compressor and gate intermediates (current
// values asked for at once, changes sent back only where the graph edits), removed exactly, the
// threshold dragged on the graph reaching the engine clamped, and the drivers' net objects gone
// when each back end goes.
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "StageBox/Core/CompressorIntermediate.h"
#include "StageBox/Core/GateIntermediate.h"
#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "QtGUIComponents/qml/GraphQmlTypes.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace
{
constexpr const char* kCompressor = "Compressor, Input Channel 02 - Intermediate";
constexpr const char* kGraph = "Le Comp Graph Widget";
// The overview's compressor parameters: type, threshold, makeup gain, ratio, depth, knee, bypass.
constexpr UWORD kType = 0x1009, kThreshold = 0x1000, kGain = 0x1006, kRatio = 0x1002, kDepth = 0x100E,
                kKnee = 0x1001, kBypass = 0x1007;

void Settle()
{
    for (int round = 0; round < 3; ++round)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

cNetObject* Object(const std::string& name)
{
    cSyscallMessagesPollLocker pollLock;
    return nVXBoxTest::FindLocal(name);
}

size_t Subscribers(const std::string& name, UWORD parameter)
{
    cSyscallMessagesPollLocker pollLock;
    cNetObject* const object = nVXBoxTest::FindLocal(name);
    return object != nullptr ? object->GetNumberOfInformListItems(parameter) : 0;
}

class cDynamicsGraphBackendTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        // As the touch screen registers them before its first page: the driver properties QML reads.
        static const bool registered = [] {
            nGraphQmlTypes::Register();
            return true;
        }();
        (void)registered;
        ASSERT_TRUE(StartEngine());
        mIntermediate = dynamic_cast<cCompressorIntermediate*>(Object(kCompressor));
        ASSERT_NE(mIntermediate, nullptr);
        mComp = new cCompGraphBackend(kGraph, nullptr);
    }
    void TearDown() override
    {
        if (mComp != nullptr)
        {
            mComp->DestroyDrivers();
            delete mComp;
        }
        Settle();
        cOfflineEngineFixture::TearDown();
    }
    bool LinkComp(bool remove)
    {
        return mComp->Link(kCompressor, remove, kType, kThreshold, kGain, kRatio, kDepth, kKnee, kBypass);
    }
    ULONG EngineValue(UWORD parameter)
    {
        cSyscallMessagesPollLocker pollLock;
        return mIntermediate->GetValue(parameter);
    }
    // The wire's gain word of a gain the intermediate keeps as a signed gain.
    UWORD EngineGainWord(UWORD parameter) { return UWORD(EngineValue(parameter) + 0x8000); }
    // A value set on the compressor by another client, which it tells its subscribers.
    bool SetOnEngine(UWORD parameter, const QByteArray& data) { return SendFromNowhere(kCompressor, parameter, data); }
    static std::string Name(const char* suffix) { return std::string(kGraph) + " " + suffix; }

    cCompressorIntermediate* mIntermediate = nullptr;
    cCompGraphBackend* mComp = nullptr;
};

TEST_F(cDynamicsGraphBackendTest, CompressorDriversAreNamedRangedAndReadByQML)
{
    struct sCase
    {
        const char* mProperty;
        QObject* mDriver;
        const char* mName;
        int mMinimum;
        int mMaximum;
    };
    const sCase cases[] = {
        {"thresholdDriver", mComp->GetThresholdDriver(), "Le Comp Graph Widget Thresh", 0x5200, 0x9200},
        {"gainDriver", mComp->GetGainDriver(), "Le Comp Graph Widget Makeup Gain", 0x6E00, 0x9200},
        {"ratioDriver", mComp->GetRatioDriver(), "Le Comp Graph Widget Ratio", 0, 40},
        {"depthDriver", mComp->GetDepthDriver(), "Le Comp Graph Widget Depth", 0x8000, 0xBC00},
        {"kneeDriver", mComp->GetKneeDriver(), "Le Comp Graph Widget SoftKnee", -1, -1},
        {"bypassDriver", mComp->GetBypassDriver(), "Le Comp Graph Widget Bypass", -1, -1},
        {"typeDriver", mComp->GetTypeDriver(), "Le Comp Graph Widget Type", -1, -1},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(mComp->property(c.mProperty).value<QObject*>(), c.mDriver);
        EXPECT_EQ(c.mDriver->parent(), mComp);
        EXPECT_EQ(c.mDriver->property("netObjectName").toString().toStdString(), c.mName);
        EXPECT_NE(Object(c.mName), nullptr);
        if (c.mMinimum >= 0)
        {
            auto* const continuous = qobject_cast<cQtSignalSlotContinuousControllerDriver*>(c.mDriver);
            ASSERT_NE(continuous, nullptr);
            EXPECT_EQ(continuous->GetMinimumValue(), c.mMinimum);
            EXPECT_EQ(continuous->GetMaximumValue(), c.mMaximum);
        }
    }
    // The base gives a graph nothing.
    cDuckerGraphBackend base(nullptr);
    EXPECT_EQ(base.property("thresholdDriver").value<QObject*>(), nullptr);
    EXPECT_EQ(base.property("depthDriver").value<QObject*>(), nullptr);
    EXPECT_EQ(base.property("bypassDriver").value<QObject*>(), nullptr);
}

TEST_F(cDynamicsGraphBackendTest, CompressorLinksHearAllSevenAndSendBackOnlyWhatTheGraphEdits)
{
    struct sCase
    {
        UWORD mParameter;
        const char* mSuffix;
        size_t mSentBack;
    };
    const sCase cases[] = {
        {kType, "Type", 0},       {kThreshold, "Thresh", 1}, {kGain, "Makeup Gain", 1}, {kRatio, "Ratio", 1},
        {kDepth, "Depth", 1},     {kKnee, "SoftKnee", 1},    {kBypass, "Bypass", 0},
    };
    // The engine's own values first, which the links must bring.
    ASSERT_TRUE(SetOnEngine(kType, QByteArray(1, 3)));
    ASSERT_TRUE(SetOnEngine(kRatio, QByteArray::fromHex("0011")));
    ASSERT_TRUE(SetOnEngine(kBypass, QByteArray(1, 1)));
    ASSERT_TRUE(WaitUntil([&] { return EngineValue(kBypass) == 1 && EngineValue(kType) == 3; }));

    // The engine's own subscribers (channel selector, surface) stay as they are.
    std::map<UWORD, size_t> before;
    for (const sCase& c : cases)
    {
        before[c.mParameter] = Subscribers(kCompressor, c.mParameter);
    }
    ASSERT_TRUE(LinkComp(false));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mSuffix);
        EXPECT_EQ(Subscribers(kCompressor, c.mParameter), before[c.mParameter] + 1);
        EXPECT_EQ(Subscribers(Name(c.mSuffix), cCompGraphBackend::kDriverParameter), c.mSentBack);
    }
    ASSERT_TRUE(WaitUntil([&] {
        return mComp->GetTypeDriver()->GetIntegerValue() == 3 && mComp->GetRatioDriver()->GetNetworkValue() == 0x11 &&
               mComp->GetBypassDriver()->GetValue();
    }));

    // Later changes on the engine reach the graph.
    ASSERT_TRUE(SetOnEngine(kDepth, QByteArray::fromHex("9000")));
    EXPECT_TRUE(WaitUntil([&] { return mComp->GetDepthDriver()->GetNetworkValue() == 0x9000; }));

    // Removing takes away exactly what was made.
    ASSERT_TRUE(LinkComp(true));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mSuffix);
        EXPECT_EQ(Subscribers(kCompressor, c.mParameter), before[c.mParameter]);
        EXPECT_EQ(Subscribers(Name(c.mSuffix), cCompGraphBackend::kDriverParameter), 0u);
    }
}

TEST_F(cDynamicsGraphBackendTest, ADragSetsTheThresholdClampedToItsRangeAndTheEngineTakesIt)
{
    ASSERT_TRUE(LinkComp(false));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    struct sCase
    {
        double mX;
        double mY;
        int mValue;
    };
    const sCase cases[] = {
        {0.5, 0.0, 0x6600},
        {0.0, 0.3, 0x5200},  // 0x3800, clamped
        {1.0, 0.9, 0x9200},  // 0x9400, clamped
        {0.75, 1.0, 0x7D00}, // -3 dB
        {0.6, 0.0, 0x6F33},  // -16.8 dB, truncated
        {-40.0, 0.0, 0x5200},
        {1e300, 0.0, 0x9200},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mX);
        mComp->setThresholdFromPos(c.mX, c.mY);
        EXPECT_EQ(mComp->GetThresholdDriver()->GetNetworkValue(), c.mValue);
        EXPECT_TRUE(WaitUntil([&] { return EngineGainWord(kThreshold) == c.mValue; }));
    }

    // No position is no value: traced, the threshold kept.
    mLog.Clear();
    mComp->setThresholdFromPos(std::numeric_limits<double>::quiet_NaN(), 0.0);
    mComp->setThresholdFromPos(-std::numeric_limits<double>::infinity(), 0.0);
    EXPECT_EQ(mComp->GetThresholdDriver()->GetNetworkValue(), 0x9200);
    EXPECT_EQ(mLog.Count("Compressor graph threshold position"), 2u);

    // The bypass is only heard: set on the graph, it stays in the graph, while a threshold sent on
    // the same tick arrives.
    mComp->GetBypassDriver()->setValue(true);
    mComp->setThresholdFromPos(0.5, 0.0);
    ASSERT_TRUE(WaitUntil([&] { return EngineGainWord(kThreshold) == 0x6600; }));
    EXPECT_EQ(EngineValue(kBypass), 0u);
}

TEST_F(cDynamicsGraphBackendTest, LinksOfDestroyedDriversOrNoObjectAreRefused)
{
    const size_t before = Subscribers(kCompressor, kThreshold);
    mLog.Clear();
    EXPECT_FALSE(mComp->Link("", false, kType, kThreshold, kGain, kRatio, kDepth, kKnee, kBypass));
    EXPECT_FALSE(mComp->Link(nullptr, false, kType, kThreshold, kGain, kRatio, kDepth, kKnee, kBypass));
    mComp->DestroyDrivers();
    for (const char* suffix : {"Thresh", "Makeup Gain", "Ratio", "Depth", "SoftKnee", "Bypass", "Type"})
    {
        EXPECT_EQ(Object(Name(suffix)), nullptr) << suffix;
    }
    EXPECT_FALSE(LinkComp(false));
    EXPECT_EQ(mLog.Count("to a destroyed driver refused"), 7u);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(Subscribers(kCompressor, kThreshold), before);
    // A second time changes nothing.
    mComp->DestroyDrivers();
}

TEST_F(cDynamicsGraphBackendTest, TheCompressorBackEndHandsItsDriversToTheEventLoop)
{
    ASSERT_TRUE(LinkComp(false));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    const std::vector<QPointer<QObject>> drivers = {
        mComp->GetThresholdDriver(), mComp->GetGainDriver(),   mComp->GetRatioDriver(), mComp->GetDepthDriver(),
        mComp->GetKneeDriver(),      mComp->GetBypassDriver(), mComp->GetTypeDriver()};
    // Deleted without DestroyDrivers, as a QML scene going at once may do.
    delete mComp;
    mComp = nullptr;
    for (const QPointer<QObject>& driver : drivers)
    {
        ASSERT_FALSE(driver.isNull()) << "still there for the frame being drawn";
        EXPECT_EQ(driver->parent(), nullptr);
    }
    Settle();
    for (const QPointer<QObject>& driver : drivers)
    {
        EXPECT_TRUE(driver.isNull());
    }
    EXPECT_EQ(Object(Name("Thresh")), nullptr);
    EXPECT_EQ(Object(Name("Type")), nullptr);
    // The engine tells no one gone.
    ASSERT_TRUE(SetOnEngine(kThreshold, QByteArray::fromHex("7000")));
    EXPECT_TRUE(WaitUntil([&] { return EngineGainWord(kThreshold) == 0x7000; }));
}

TEST_F(cDynamicsGraphBackendTest, TheGateBackEndLinksTwoWayAndItsNetObjectsGoWithIt)
{
    constexpr const char* kGate = "Gate, Input Channel 03 - Intermediate";
    // The gate intermediate's type, threshold, depth and bypass.
    const std::pair<UWORD, const char*> links[] = {{0x100D, "Type"}, {0x1001, "Thresh"}, {0x1006, "Depth"},
                                                   {0x1009, "Bypass"}};
    std::map<UWORD, size_t> before;
    for (const auto& link : links)
    {
        before[link.first] = Subscribers(kGate, link.first);
    }
    // The gate's own threshold and bypass, which linking must bring.
    ASSERT_TRUE(SendFromNowhere(kGate, 0x1001, QByteArray::fromHex("7000")));
    ASSERT_TRUE(SendFromNowhere(kGate, 0x1009, QByteArray(1, 1)));
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        auto* const intermediate = dynamic_cast<cGateIntermediate*>(nVXBoxTest::FindLocal(kGate));
        return intermediate != nullptr && intermediate->GetValue(0x1009) == 1;
    }));
    auto* const gate = new cGateGraphBackend("Le Gate Graph Widget", nullptr);
    for (const bool remove : {false, true})
    {
        gate->Link(kGate, remove, 0x100D, 0x1001, 0x1006, 0x1009);
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        for (const auto& link : links)
        {
            SCOPED_TRACE(link.second);
            EXPECT_EQ(Subscribers(kGate, link.first), before[link.first] + (remove ? 0u : 1u));
            EXPECT_EQ(Subscribers(std::string("Le Gate Graph Widget ") + link.second, 0x1000), remove ? 0u : 1u);
        }
        if (!remove)
        {
            EXPECT_TRUE(WaitUntil([&] {
                return gate->GetThresholdDriver()->GetNetworkValue() == 0x7000 && gate->GetBypassDriver()->GetValue();
            }));
        }
    }
    gate->Link(kGate, false, 0x100D, 0x1001, 0x1006, 0x1009);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    // Deleted without DestroyDrivers: the net objects go with it.
    delete gate;
    for (const auto& link : links)
    {
        EXPECT_EQ(Object(std::string("Le Gate Graph Widget ") + link.second), nullptr) << link.second;
    }
}
} // namespace
