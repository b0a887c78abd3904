/*
 * Tests how the touch screen finds a surface, questions it, links to its parameters and reports to
 * the application. Most tests run in one process: a scripted sFakeSurface answers,
 * cSurfaceDiscovery holds the discovery object, and cRecordingApplication keeps the reports as
 * short texts in order. Nothing moves until messages are delivered, so a test sets up its fake
 * surface, connects, delivers and then checks both ends. The hardware description and the state
 * names are checked without a connection. The last group uses real TCP connections, with
 * deliveries on other threads while the main thread runs the event loop.
 */
#include "Common/SurfaceDiscovery.h"

#include "Common/ApplicationSurfaceInterface.h"
#include "Common/SurfaceDiscoveryObject.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/NetworkConnection.h"
#include "tests/Support/DiscoveryTestHelpers.h"
#include "tests/Support/FullBacklogListener.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>


#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr const char* kUnitTypeText = "Trelon V1.30 - Rev. 80199";
// The discovery object registers under this name. Both the tests through the holder and those on
// real connections use it, and the holder test looks the handle up by it.
constexpr const char* kObjectName = "Surface Discovery Object";

// The surface's stage-box host name parameter: a flag, the local flag, the name and its NUL.
QByteArray HostNameBytes(const char* name, UBYTE local)
{
    // PathBytes supplies the closing NUL. A test that needs a name without one has to put the
    // bytes together itself.
    return Bytes({1, local}) + PathBytes(name);
}

// ---------------------------------------------------------------- stand-ins for the surface

// The surface objects the surface discovery object asks and links to, answering as a healthy
// full-size surface of this version does.
struct sFakeSurface
{
    // Scripts one answer for each query of the enquiry and sets the values that a link delivers. A
    // test changes single answers afterwards with Replace, before any message is delivered.
    sFakeSurface()
    {
        mIdentification.Script(0x100, cFakeUnitObject::ANSWER, Text(kUnitTypeText));
        mIdentification.Script(0x102, cFakeUnitObject::ANSWER, QByteArray("V1.30 - Rev. 80199"));
        mIdentification.Script(0x103, cFakeUnitObject::ANSWER, Padded("FOH Surface", 16));
        mIdentification.Script(0x105, cFakeUnitObject::ANSWER,
                               NetworkSettingsBytes("192.168.1.81", "255.255.255.0", "192.168.1.254"));
        // 13-byte texts; the first fills all thirteen, without a NUL.
        mIdentification.Script(0x108, cFakeUnitObject::ANSWER, QByteArray("PB-0123456789"));
        mIdentification.Script(0x109, cFakeUnitObject::ANSWER, Padded("MFL 2.1", 13));
        mIdentification.Script(0x10A, cFakeUnitObject::ANSWER, Padded("MFR 2.2", 13));
        mIdentification.Script(0x10B, cFakeUnitObject::ANSWER, Bytes({1}));
        mIdentification.Script(0x10C, cFakeUnitObject::ANSWER, Bytes({1, 0}));
        mIdentification.Script(0x10D, cFakeUnitObject::ANSWER, Bytes({0, 1}));
        mIdentification.Script(0x101, cFakeUnitObject::ANSWER, Bytes({0}));
        // These are parameter values, not answers to queries: they go to whoever links to them.
        // The state comes first and its sub-type second, the host name has a parameter of its own,
        // and the PAFL number belongs to the bank switcher manager instead of the identification
        // object.
        mIdentification.SetValue(0x1002, Bytes({SAS_CONNECTING_TO_STAGEBOX, SCFST_INVALID_STATE}));
        mIdentification.SetValue(0x1003, HostNameBytes("console7", 0));
        mBankSwitcherManager.SetValue(0x1012, Bytes({2}));
    }

    cFakeUnitObject mIdentification{"Surface Identification", 6};
    cFakeUnitObject mBankSwitcherManager{"Bank Switcher Manager", 0x13};
};

// Turns each report into a short text, so a test can compare a whole sequence at once. State
// reports hold the numeric values of state and sub-type, for instance "state 3 0" for
// SAS_CONNECTED_OK.
class cRecordingApplication : public cApplicationSurfaceInterface
{
public:
    void SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase* discovery) override { Add("timeout", discovery); }
    void SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase* discovery) override
    {
        Add("unit type invalid", discovery);
    }
    void SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase* discovery) override
    {
        Add("version mismatch", discovery);
    }
    void SurfaceInitialEnquiryComplete() override { Add("complete", nullptr); }
    void SurfacesConnectionState(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType) override
    {
        Add("state " + std::to_string(state) + " " + std::to_string(subType), nullptr);
    }
    void SurfacePAFLNumberChanged(UBYTE paflNumber) override { Add("pafl " + std::to_string(paflNumber), nullptr); }

    // Reports come on whichever thread delivers.
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> guard(mLock);
        // Returns a copy made under the lock, so the caller can walk through it while another
        // thread still adds reports.
        return mEvents;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mEvents.clear();
    }
    cSurfaceDiscoveryObjectBase* Reporter()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mReporter;
    }

private:
    // All reports pass through here. mReporter keeps the last object that was handed over; a
    // report without one, such as "complete", passes nullptr and leaves it as it was.
    void Add(const std::string& event, cSurfaceDiscoveryObjectBase* discovery)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mEvents.push_back(event);
        if (discovery != nullptr)
        {
            mReporter = discovery;
        }
    }

    std::mutex mLock;
    std::vector<std::string> mEvents;
    cSurfaceDiscoveryObjectBase* mReporter = nullptr;
};

// ---------------------------------------------------------------- fixture

class cSurfaceDiscoveryTest : public cDiscoveryFixture
{
protected:
    void TearDown() override
    {
        // The holder and its discovery object have to go while the registry that the object is
        // registered with still exists, so this comes before the base TearDown.
        cSurfaceDiscovery::DeleteInstance();
        cDiscoveryFixture::TearDown();
    }

    // As the application connects offline, to the surface in this process.
    cSurfaceDiscoveryObjectBase* ConnectOffline()
    {
        // The empty host name together with ENABLE_LOCAL_OBJECTS lets the object find a surface in
        // its own process. The pointer returned below belongs to the holder and is gone after the
        // next Connect or DeleteInstance.
        cSurfaceDiscovery::Instance()->Connect("", &mApplication, ENABLE_LOCAL_OBJECTS);
        return cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    }

    // The discovery object reports to this through a pointer. As a fixture member it outlives
    // TearDown, where that object is deleted.
    cRecordingApplication mApplication;
};

// ---------------------------------------------------------------- the enquiry

TEST_F(cSurfaceDiscoveryTest, EnquiryAsksInOrderKeepsTheHardwareAndLinksToStateAndHostName)
{
    sFakeSurface surface;
    cSurfaceDiscoveryObjectBase* discovery = ConnectOffline();
    ASSERT_NE(discovery, nullptr);
    EXPECT_STREQ(discovery->GetName(), kObjectName);
    // Nothing has been delivered yet, so these are the values a caller sees before the surface has
    // answered.
    EXPECT_EQ(discovery->GetUnitTypeString(), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(discovery->GetStageBoxHostName(), "NameNotFound");
    DeliverAll();

    // The queries have to go out in this order, once each. The boot status, 0x101, comes last, and
    // its answer decides whether links are made, as the boot failure test shows.
    EXPECT_EQ(surface.mIdentification.QueryMethods(),
              (std::vector<UWORD>{0x100, 0x102, 0x103, 0x105, 0x108, 0x109, 0x10A, 0x10B, 0x10C, 0x10D, 0x101}));
    EXPECT_EQ(discovery->GetState(), cSurfaceDiscoveryObjectBase::STATE_DONE);
    EXPECT_TRUE(discovery->IsFirmwareChecked());
    EXPECT_EQ(discovery->GetUnitTypeString(), QStringLiteral("TRELON_FULL"));
    EXPECT_EQ(discovery->GetUnitName(), "FOH Surface");
    EXPECT_STREQ(discovery->GetNetworkSettings().mAddress, "192.168.1.81");
    // The answer fills all 13 bytes without a NUL. The stored text keeps 12 characters and ends
    // itself, so the final 9 of "PB-0123456789" is lost.
    EXPECT_STREQ(discovery->GetProcessingBoardVersion(), "PB-012345678");
    EXPECT_STREQ(discovery->GetLeftMotorFaderBoardVersion(), "MFL 2.1");
    EXPECT_STREQ(discovery->GetRightMotorFaderBoardVersion(), "MFR 2.2");
    EXPECT_TRUE(discovery->GetProcessingBoardHardwareConfiguration());
    // Each motor-fader answer is two bytes, one for each index. The left side was sent as 1, 0 and
    // the right as 0, 1, so swapped sides or indices would show.
    EXPECT_TRUE(discovery->GetLeftMotorFaderHardwareConfiguration(0));
    EXPECT_FALSE(discovery->GetLeftMotorFaderHardwareConfiguration(1));
    EXPECT_FALSE(discovery->GetRightMotorFaderHardwareConfiguration(0));
    EXPECT_TRUE(discovery->GetRightMotorFaderHardwareConfiguration(1));
    EXPECT_EQ(discovery->GetSurfaceHardware().GetUnitType(), TRELON_FULL);
    EXPECT_EQ(discovery->GetSurfaceHardware().GetBanks(), (std::vector<eBank>{LEFT_BANK, RIGHT_BANK}));

    // The links brought the surface's state and its stage box's host name at once.
    EXPECT_EQ(mApplication.Events(), (std::vector<std::string>{"complete", "state 1 0"}));
    EXPECT_STREQ(discovery->GetReportedSurfaceApplicationStateDescription(), "SAS_CONNECTING_TO_STAGEBOX");
    EXPECT_TRUE(discovery->IsStageBoxHostKnown());
    EXPECT_EQ(discovery->GetStageBoxHostName(), "console7");
    EXPECT_EQ(discovery->GetTargetStageBoxHostName(), "console7");
    // The host name is linked in both directions, so each end has one entry on its inform list.
    // The state is linked one way, from the surface to the touch screen, and so the discovery
    // object's list for it stays empty.
    EXPECT_EQ(surface.mIdentification.GetNumberOfInformListItems(0x1003), 1);
    EXPECT_EQ(discovery->GetNumberOfInformListItems(0x1003), 1);
    EXPECT_EQ(surface.mIdentification.GetNumberOfInformListItems(0x1002), 1);
    EXPECT_EQ(discovery->GetNumberOfInformListItems(0x1002), 0);
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

TEST_F(cSurfaceDiscoveryTest, ConnectedSurfaceLinksPAFLNumberAndLockAndAskingAgainChangesNothing)
{
    sFakeSurface surface;
    cSurfaceDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();
    mApplication.Clear();
    // The builder's count of requested links is kept as a base, so the checks below see just the
    // links that the connected state adds.
    const ULONG requested = gSystemBuilder->GetRequested();

    surface.mIdentification.Publish(0x1002, Bytes({SAS_CONNECTED_OK, 0}));
    DeliverAll();
    // Two more links are asked for, PAFL number and lock. The 2 in "pafl 2" is the value that
    // sFakeSurface gave its bank switcher manager.
    EXPECT_EQ(gSystemBuilder->GetRequested(), requested + 2);
    EXPECT_EQ(mApplication.Events(), (std::vector<std::string>{"state 3 0", "pafl 2"}));
    EXPECT_EQ(discovery->GetPAFLNumber(), 2);
    EXPECT_EQ(surface.mBankSwitcherManager.GetNumberOfInformListItems(0x1012), 1);
    // The numbers differ between the two ends. On the discovery object 0x1005 is the PAFL number
    // and 0x1006 the lock; on the surface the PAFL number is 0x1012 of the bank switcher manager
    // and the lock is 0x1005 of the identification object.
    EXPECT_EQ(discovery->GetNumberOfInformListItems(0x1005), 1);
    EXPECT_EQ(discovery->GetNumberOfInformListItems(0x1006), 1);
    EXPECT_EQ(surface.mIdentification.GetNumberOfInformListItems(0x1005), 1);

    // Said again: the same two links are asked for and change nothing.
    surface.mIdentification.Publish(0x1002, Bytes({SAS_CONNECTED_OK, 0}));
    DeliverAll();
    // The request count rises again, but the inform lists keep one entry each. There is no second
    // "pafl 2" either, since a link that already stands does not deliver its value anew.
    EXPECT_EQ(gSystemBuilder->GetRequested(), requested + 4);
    EXPECT_EQ(mApplication.Events(), (std::vector<std::string>{"state 3 0", "pafl 2", "state 3 0"}));
    EXPECT_EQ(surface.mBankSwitcherManager.GetNumberOfInformListItems(0x1012), 1);
    EXPECT_EQ(discovery->GetNumberOfInformListItems(0x1006), 1);

    // The touch screen's PAFL number and lock reach the surface.
    mApplication.Clear();
    // The lock has no callback in the application interface, so "pafl 1" is the one event expected
    // from these two calls. The lock is checked through its getter and the message that reaches
    // the surface.
    discovery->SetSurfaceLock(true);
    discovery->SetPAFLNumber(1);
    DeliverAll();
    EXPECT_TRUE(discovery->GetSurfaceLock());
    EXPECT_EQ(discovery->GetPAFLNumber(), 1);
    EXPECT_EQ(mApplication.Events(), (std::vector<std::string>{"pafl 1"}));
    ASSERT_FALSE(surface.mIdentification.mReceived.empty());
    EXPECT_EQ(surface.mIdentification.mReceived.back().mMethod, 0x1005);
    EXPECT_EQ(surface.mIdentification.mReceived.back().mData, Bytes({1}));
    ASSERT_FALSE(surface.mBankSwitcherManager.mReceived.empty());
    EXPECT_EQ(surface.mBankSwitcherManager.mReceived.back().mMethod, 0x1012);
    EXPECT_EQ(surface.mBankSwitcherManager.mReceived.back().mData, Bytes({1}));

    // And the surface's lock and PAFL number reach the touch screen.
    surface.mIdentification.Publish(0x1005, Bytes({0}));
    surface.mBankSwitcherManager.Publish(0x1012, Bytes({0}));
    DeliverAll();
    EXPECT_FALSE(discovery->GetSurfaceLock());
    EXPECT_EQ(discovery->GetPAFLNumber(), 0);
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

TEST_F(cSurfaceDiscoveryTest, BootFailureCompletesTheEnquiryWithoutLinks)
{
    sFakeSurface surface;
    // A boot status other than 0 still ends the enquiry with "complete", but no link is made. The
    // host name therefore stays unknown and no state is reported.
    surface.mIdentification.Replace(0x101, cFakeUnitObject::ANSWER, Bytes({2}));
    cSurfaceDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();
    EXPECT_EQ(discovery->GetBootStatus(), 2);
    EXPECT_EQ(mApplication.Events(), (std::vector<std::string>{"complete"}));
    EXPECT_EQ(surface.mIdentification.GetNumberOfInformListItems(0x1002), 0);
    EXPECT_EQ(surface.mIdentification.GetNumberOfInformListItems(0x1003), 0);
    EXPECT_FALSE(discovery->IsStageBoxHostKnown());
}

// ---------------------------------------------------------------- unit type and firmware

struct sSurfaceTypeCase
{
    // Becomes part of the test's name, so it may hold letters and digits only and must differ from
    // row to row.
    const char* mName;
    // Sent as exactly these bytes, without a NUL.
    const char* mText;
    // The first event expected. Any text but "complete" also means that the enquiry stopped after
    // its first query.
    const char* mOutcome;
    const char* mUnitTypeString;
    UBYTE mStrips;
    UBYTE mSoftKeys;
    bool mRotaries;
    std::vector<eBank> mBanks;
};

// GoogleTest finds this by the type of its argument and prints a failing case as its text; without
// it the struct would be shown as raw bytes.
void PrintTo(const sSurfaceTypeCase& typeCase, std::ostream* out)
{
    *out << '"' << typeCase.mText << '"';
}

class cSurfaceUnitTypeTest : public cSurfaceDiscoveryTest, public ::testing::WithParamInterface<sSurfaceTypeCase>
{
};

TEST_P(cSurfaceUnitTypeTest, UnitTypeTextDecidesTheEnquiryAndTheHardware)
{
    const sSurfaceTypeCase& typeCase = GetParam();
    sFakeSurface surface;
    surface.mIdentification.Replace(0x100, cFakeUnitObject::ANSWER, QByteArray(typeCase.mText));
    cSurfaceDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();

    const std::vector<std::string> events = mApplication.Events();
    // An ASSERT, because the next line reads the first event and would run past an empty vector.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], typeCase.mOutcome);
    EXPECT_EQ(discovery->GetUnitTypeString().toStdString(), typeCase.mUnitTypeString);
    const cSurfaceHardwareDiscoveryBase& hardware = discovery->GetSurfaceHardware();
    EXPECT_EQ(hardware.GetNumberOfStrips(), typeCase.mStrips);
    EXPECT_EQ(hardware.GetNumberOfSoftKeys(), typeCase.mSoftKeys);
    EXPECT_EQ(hardware.HasRotaries(), typeCase.mRotaries);
    EXPECT_EQ(hardware.GetBanks(), typeCase.mBanks);
    // On a refused type or version the object names itself as the reporter and is done at once.
    // Only 0x100 was asked, so nothing more is demanded of a unit that does not fit.
    if (events[0] != "complete")
    {
        EXPECT_EQ(mApplication.Reporter(), discovery);
        EXPECT_EQ(discovery->GetState(), cSurfaceDiscoveryObjectBase::STATE_DONE);
        EXPECT_EQ(surface.mIdentification.QueryMethods(), (std::vector<UWORD>{0x100}));
    }
}

// In the refused rows the counts stay at the full-size defaults and the bank list is empty, even
// for a half-size text: "Tarquel Pocra V1.3" is named TRELON_HALF and still shows 24 strips. The
// hardware is filled in only when type and version are both accepted.
const sSurfaceTypeCase kSurfaceTypeCases[] = {
    {"Full", "Trelon V1.30 - Rev. 80199", "complete", "TRELON_FULL", 24, 24, true, {LEFT_BANK, RIGHT_BANK}},
    {"Half", "Tarquel Pocra V1.3X", "complete", "TRELON_HALF", 12, 18, false, {LEFT_BANK}},
    {"OtherBuild", "Trelon V1.31", "version mismatch", "TRELON_FULL", 24, 24, true, {}},
    {"VersionCutShort", "Tarquel Pocra V1.3", "version mismatch", "TRELON_HALF", 24, 24, true, {}},
    {"BareV", "Trelon V", "version mismatch", "TRELON_FULL", 24, 24, true, {}},
    {"OtherMaker", "Mixotron V1.30", "unit type invalid", "UNKNOWN", 24, 24, true, {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, cSurfaceUnitTypeTest, ::testing::ValuesIn(kSurfaceTypeCases),
                         [](const ::testing::TestParamInfo<sSurfaceTypeCase>& info) { return info.param.mName; });

// ---------------------------------------------------------------- retries and refusals

TEST_F(cSurfaceDiscoveryTest, AbsentSurfaceIsSoughtAHundredAndFiftyTimesATenthOfASecondApartThenTimesOut)
{
    cSurfaceDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();
    // The first find goes out with the deliveries before any tick, so it is entered as tick 0.
    std::vector<int> findTicks = {0};
    // 150 finds at 5 ticks each span ticks 0 to 745. Running to 755 leaves room for the timeout
    // after the last find and would also reveal a 151st.
    for (int tick = 1; tick <= 151 * 5; ++tick)
    {
        Tick();
        if (FindsIn(mSends, *discovery).size() > findTicks.size())
        {
            findTicks.push_back(tick);
        }
    }
    ASSERT_EQ(findTicks.size(), 150u);
    for (size_t find = 1; find < findTicks.size(); ++find)
    {
        EXPECT_EQ(findTicks[find] - findTicks[find - 1], 5) << "find " << find;
    }
    // What goes out is the name of the surface's identification object, the same name under which
    // sFakeSurface registers it.
    EXPECT_EQ(FindsIn(mSends, *discovery)[0].mData, PathBytes("Surface Identification"));
    EXPECT_EQ(mApplication.Events(), (std::vector<std::string>{"timeout"}));
    EXPECT_EQ(discovery->GetState(), cSurfaceDiscoveryObjectBase::STATE_DONE);
}

class cSurfaceRefusalTest : public cSurfaceDiscoveryTest, public ::testing::WithParamInterface<sRefusalCase>
{
};

TEST_P(cSurfaceRefusalTest, RefusedQueryIsAskedAgainOrLeavesTheEnquiryWaiting)
{
    const sRefusalCase& refusalCase = GetParam();
    sFakeSurface surface;
    // 0x100 needs a text that is accepted, or the enquiry would end with an invalid unit type. Two
    // zero bytes do for the other queries that are asked again, as the motor-fader answers need
    // both.
    const QByteArray answer = refusalCase.mMethod == 0x100 ? Text(kUnitTypeText) : Bytes({0, 0});
    // Replace drops the healthy answer, and the two Script calls queue what follows: refuse,
    // refuse, answer. A query that is repeated after a refusal is thus asked three times.
    surface.mIdentification.Replace(refusalCase.mMethod, cFakeUnitObject::REFUSE);
    surface.mIdentification.Script(refusalCase.mMethod, cFakeUnitObject::REFUSE);
    surface.mIdentification.Script(refusalCase.mMethod, cFakeUnitObject::ANSWER, answer);
    cSurfaceDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();

    int asked = 0;
    for (UWORD method : surface.mIdentification.QueryMethods())
    {
        asked += method == refusalCase.mMethod ? 1 : 0;
    }
    if (refusalCase.mAskedAgain)
    {
        EXPECT_EQ(asked, 3);
        ASSERT_FALSE(mApplication.Events().empty());
        EXPECT_EQ(mApplication.Events()[0], "complete");
    }
    else
    {
        // This kind of query is not repeated: it is the last one sent, the object is not done, and
        // the application hears nothing, neither completion nor timeout.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(surface.mIdentification.QueryMethods().back(), refusalCase.mMethod);
        EXPECT_NE(discovery->GetState(), cSurfaceDiscoveryObjectBase::STATE_DONE);
        EXPECT_TRUE(mApplication.Events().empty());
    }
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

// true marks a query that is sent again after a refusal, false one whose refusal leaves the
// enquiry waiting. The list holds the same eleven methods as the healthy enquiry, so a new query
// needs a row here as well.
const sRefusalCase kRefusalCases[] = {
    {0x100, true},  {0x108, true},  {0x109, true},  {0x10A, true},  {0x10B, true},  {0x10C, true},
    {0x10D, true},  {0x102, false}, {0x103, false}, {0x105, false}, {0x101, false},
};

// The suffix is built from the method number, 0x10A giving "Method10A", which keeps the names
// unique and free of characters that GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(Queries, cSurfaceRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const ::testing::TestParamInfo<sRefusalCase>& info)
                         { return "Method" + QString::number(info.param.mMethod, 16).toUpper().toStdString(); });

// ---------------------------------------------------------------- what the surface reports

TEST_F(cSurfaceDiscoveryTest, ReportedStateAndHostNameAreKeptAndPassedOn)
{
    sFakeSurface surface;
    cSurfaceDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();
    mApplication.Clear();

    // The event "state 4 3" below is this pair: SAS_CONNECTION_FAILED is 4 and the firmware
    // mismatch is sub-type 3.
    surface.mIdentification.Publish(0x1002, Bytes({SAS_CONNECTION_FAILED, SCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH}));
    DeliverAll();
    EXPECT_EQ(discovery->GetReportedSurfaceApplicationState(), SAS_CONNECTION_FAILED);
    EXPECT_EQ(discovery->GetReportedFailedSubType(), SCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH);
    EXPECT_STREQ(discovery->GetReportedSurfaceApplicationStateDescription(), "SAS_CONNECTION_FAILED");
    // 8 is one past the last named state, 7. The number is kept and passed on unchanged; only its
    // description falls back to the text for unknown states.
    surface.mIdentification.Publish(0x1002, Bytes({8, 0}));
    DeliverAll();
    EXPECT_STREQ(discovery->GetReportedSurfaceApplicationStateDescription(), "Unknown or Invalid State");
    EXPECT_EQ(mApplication.Events(), (std::vector<std::string>{"state 4 3", "state 8 0"}));

    // A stage box beside the surface is reached on the loopback address; a long name is cut to 16.
    surface.mIdentification.Publish(0x1003, HostNameBytes("stagebox", 1));
    DeliverAll();
    EXPECT_TRUE(discovery->IsStageBoxLocal());
    EXPECT_TRUE(discovery->IsTargetLocal());
    EXPECT_EQ(discovery->GetStageBoxHostName(), "127.0.0.1");
    surface.mIdentification.Publish(0x1003, HostNameBytes("a-very-long-stage-box-name", 0));
    DeliverAll();
    EXPECT_EQ(discovery->GetStageBoxHostName(), "a-very-long-stag");
    EXPECT_EQ(discovery->GetTargetStageBoxHostName(), "a-very-long-stag");
    // A name that runs to the end of the data without its NUL is read no further.
    surface.mIdentification.Publish(0x1003, Bytes({1, 0}) + QByteArray("fohbox"));
    DeliverAll();
    EXPECT_EQ(discovery->GetStageBoxHostName(), "fohbox");
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

// mError is the part of the log text that must appear. It names the parameter, so one short
// message cannot pass for another.
struct sShortParameterCase
{
    const char* mName;
    UWORD mMethod;
    QByteArray mData;
    const char* mError;
};

TEST_F(cSurfaceDiscoveryTest, ShortParametersAndAnswersAreTracedAndChangeNothing)
{
    sFakeSurface surface;
    // One byte instead of two for the left motor faders. The answer is traced and not used, but
    // the enquiry goes on to "complete", so such an answer does not stop the connection.
    surface.mIdentification.Replace(0x10C, cFakeUnitObject::ANSWER, Bytes({1}));
    cSurfaceDiscoveryObjectBase* discovery = ConnectOffline();
    std::string errors = CaptureErrors([] { DeliverAll(); });
    EXPECT_TRUE(Contains(errors, "left motor-fader configuration answer of 1 bytes, 2 expected")) << errors;
    EXPECT_FALSE(discovery->GetLeftMotorFaderHardwareConfiguration(0));
    ASSERT_FALSE(mApplication.Events().empty());
    EXPECT_EQ(mApplication.Events()[0], "complete");
    // Sets the lock first, so the last check tells "left as it was" from a lock that was never set
    // or was cleared by the empty message.
    DeliverFrom(*discovery, 0x1006, Bytes({1}));
    mApplication.Clear();

    const sShortParameterCase cases[] = {
        {"state without its sub-type", 0x1002, Bytes({SAS_CONNECTED_OK}), "surface state of 1 bytes, 2 expected"},
        {"host name without flags", 0x1003, Bytes({1}), "stage-box host name of 1 bytes holds no flags"},
        {"PAFL number", 0x1005, QByteArray(), "empty PAFL number"},
        {"surface lock", 0x1006, QByteArray(), "empty surface lock"},
    };
    for (const sShortParameterCase& shortCase : cases)
    {
        // The messages go straight to the discovery object. Each is shorter than its parameter
        // needs and must be traced before anything is stored or passed on.
        errors = CaptureErrors([&] { DeliverFrom(*discovery, shortCase.mMethod, shortCase.mData); });
        EXPECT_TRUE(Contains(errors, shortCase.mError)) << shortCase.mName << ": " << errors;
    }
    EXPECT_EQ(discovery->GetReportedSurfaceApplicationState(), SAS_CONNECTING_TO_STAGEBOX);
    EXPECT_EQ(discovery->GetStageBoxHostName(), "console7");
    EXPECT_EQ(discovery->GetPAFLNumber(), 0);
    EXPECT_TRUE(discovery->GetSurfaceLock());
    EXPECT_TRUE(mApplication.Events().empty());
}

// ---------------------------------------------------------------- operations for the application

TEST_F(cSurfaceDiscoveryTest, TargetHostNameGoesOutAsThirtySixBytesAndIsKeptCut)
{
    sFakeSurface surface;
    cSurfaceDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();
    // The fake surface records the queries of the enquiry too, so they are cleared to leave only
    // what the calls below send.
    surface.mIdentification.mReceived.clear();

    // The 38-character name is cut twice, to different lengths. The message holds two flags, 33
    // characters and a NUL, 2 + 33 + 1 = 36 bytes, while the object's own copy keeps 16
    // characters.
    discovery->SetTargetStageBoxHostName("a-stage-box-name-of-thirty-eight-chars", true, false);
    DeliverAll();
    ASSERT_EQ(surface.mIdentification.mReceived.size(), 1u);
    const sReceivedMessage& sent = surface.mIdentification.mReceived[0];
    EXPECT_EQ(sent.mMethod, 0x1003);
    EXPECT_EQ(sent.mData, Bytes({1, 0}) + QByteArray("a-stage-box-name-of-thirty-eight-chars").left(33) + Bytes({0}));
    EXPECT_EQ(sent.mData.size(), 36);
    EXPECT_EQ(discovery->GetTargetStageBoxHostName(), "a-stage-box-name");
    EXPECT_FALSE(discovery->IsTargetLocal());
    // What the surface reported is not what the touch screen asks for.
    EXPECT_EQ(discovery->GetStageBoxHostName(), "console7");

    discovery->SetTargetStageBoxHostName("fohbox", false, true);
    DeliverAll();
    ASSERT_EQ(surface.mIdentification.mReceived.size(), 2u);
    // The two flags come first in the order of the call's arguments, here false and true, and the
    // second is the local flag. The short name is filled up with zeros, so the message is again 36
    // bytes long.
    EXPECT_EQ(surface.mIdentification.mReceived[1].mData, Bytes({0, 1}) + Padded("fohbox", 34));
    EXPECT_TRUE(discovery->IsTargetLocal());
}

TEST_F(cSurfaceDiscoveryTest, CancelAndShutdownGoToTheFoundSurfaceOnly)
{
    sFakeSurface surface;
    cSurfaceDiscoveryObjectBase* discovery = ConnectOffline();
    std::string errors = CaptureErrors(
        [&]
        {
            // Nothing has been delivered yet, so no surface is known. Both calls return false and
            // log, and once the surface has been found nothing of them may arrive late.
            EXPECT_FALSE(discovery->RequestCanceledConnection());
            EXPECT_FALSE(discovery->StartSurfaceSafeShutdown(true));
        });
    EXPECT_EQ(CountOf(errors, "the surface has not been found"), 2u) << errors;
    DeliverAll();
    surface.mIdentification.mReceived.clear();

    EXPECT_TRUE(discovery->RequestCanceledConnection());
    EXPECT_TRUE(discovery->StartSurfaceSafeShutdown(true));
    EXPECT_TRUE(discovery->StartSurfaceSafeShutdown(false));
    DeliverAll();
    const std::vector<sReceivedMessage>& received = surface.mIdentification.mReceived;
    // The cancel request carries no data. The shutdown is one method for both directions, with a
    // byte of 1 or 0 taken from its argument.
    ASSERT_EQ(Methods(received), (std::vector<UWORD>{0x1004, 0x10E, 0x10E}));
    EXPECT_TRUE(received[0].mData.isEmpty());
    EXPECT_EQ(received[1].mData, Bytes({1}));
    EXPECT_EQ(received[2].mData, Bytes({0}));
    EXPECT_EQ(received[1].mSource, discovery->GetHandle());
    EXPECT_EQ(discovery->GetNumberOfAnalogueInputSockets() + discovery->GetNumberOfAnalogueOutputSockets() +
                  discovery->GetNumberOfDigitalInputSockets() + discovery->GetNumberOfDigitalOutputSockets(),
              0);
}

TEST(cSurfaceApplicationStateTest, EveryStateHasItsNameAndAnyOtherIsUnknown)
{
    // The position in this list is the enum's value, so it must follow the enum's order: entry 3
    // is SAS_CONNECTED_OK, matching the "state 3 0" events above.
    const char* const names[] = {
        "SAS_INITIALISING",     "SAS_CONNECTING_TO_STAGEBOX", "SAS_SURFACE_HARDWARE_FAILURE", "SAS_CONNECTED_OK",
        "SAS_CONNECTION_FAILED", "SAS_CONNECTION_CANCELED",   "SAS_LOST_COMMS",               "SAS_SAFE_SHUTDOWN",
    };
    for (int state = 0; state < 8; ++state)
    {
        EXPECT_STREQ(cSurfaceDiscoveryObjectBase::GetSurfaceApplicationStateDescription(
                         eSurfaceApplicationState(state)),
                     names[state]);
    }
    EXPECT_STREQ(cSurfaceDiscoveryObjectBase::GetSurfaceApplicationStateDescription(eSurfaceApplicationState(8)),
                 "Unknown or Invalid State");
    // A negative value is tried as well, since a lookup that tested just the upper end would read
    // before the start of a table.
    EXPECT_STREQ(cSurfaceDiscoveryObjectBase::GetSurfaceApplicationStateDescription(eSurfaceApplicationState(-1)),
                 "Unknown or Invalid State");
}

// ---------------------------------------------------------------- hardware description

struct sHardwareCase
{
    const char* mName;
    eUnitType mUnitType;
    UBYTE mBanks;
    UBYTE mStrips;
    UBYTE mSoftKeys;
    bool mRotaries;
    const cSurfaceHardwareDiscoveryBase::sBankTableRow* mTable;
    std::vector<eBank> mBankList;
};

TEST(cSurfaceHardwareDiscoveryBaseTest, UnitTypeChoosesTheBankTableAndCounts)
{
    const sHardwareCase cases[] = {
        {"full", TRELON_FULL, 2, 24, 24, true, cSurfaceHardwareDiscoveryBase::kFullSizeBankTable,
         {LEFT_BANK, RIGHT_BANK}},
        {"half", TRELON_HALF, 1, 12, 18, false, cSurfaceHardwareDiscoveryBase::kHalfSizeBankTable, {LEFT_BANK}},
        // Any other type keeps the full-size defaults.
        {"editor", TRELON_EDITOR, 2, 24, 24, true, cSurfaceHardwareDiscoveryBase::kFullSizeBankTable,
         {LEFT_BANK, RIGHT_BANK}},
    };
    for (const sHardwareCase& hardwareCase : cases)
    {
        // A new object for each case, so that values left from the case before cannot hide a type
        // that sets nothing.
        cSurfaceHardwareDiscoveryBase hardware;
        hardware.SetUnitType(hardwareCase.mUnitType);
        EXPECT_EQ(hardware.GetUnitType(), hardwareCase.mUnitType) << hardwareCase.mName;
        EXPECT_EQ(hardware.GetNumberOfBanks(), hardwareCase.mBanks) << hardwareCase.mName;
        EXPECT_EQ(hardware.GetNumberOfStrips(), hardwareCase.mStrips) << hardwareCase.mName;
        EXPECT_EQ(hardware.GetNumberOfSoftKeys(), hardwareCase.mSoftKeys) << hardwareCase.mName;
        EXPECT_EQ(hardware.HasRotaries(), hardwareCase.mRotaries) << hardwareCase.mName;
        EXPECT_EQ(hardware.GetBankTable(), hardwareCase.mTable) << hardwareCase.mName;
        EXPECT_EQ(hardware.GetBanks(), hardwareCase.mBankList) << hardwareCase.mName;
    }
    // The right bank starts at strip 12 and holds 12, which ends at the 24 strips of the full-size
    // unit without a gap or an overlap.
    EXPECT_EQ(cSurfaceHardwareDiscoveryBase::kFullSizeBankTable[1].mFirstStrip, 12);
    EXPECT_EQ(cSurfaceHardwareDiscoveryBase::kFullSizeBankTable[1].mNumberOfStrips, 12);
    EXPECT_EQ(cSurfaceHardwareDiscoveryBase::kHalfSizeBankTable[0].mFirstStrip, 0);
}

TEST(cSurfaceHardwareDiscoveryBaseTest, BankSwitcherNamesAndUnknownBank)
{
    // There is no fixture here, so the recorder is installed by hand. It is a local object and has
    // to be taken out of the global pointer before the test returns.
    cErrorRecorder errors;
    cEventLoggerInterface::SetInstance(&errors);
    cSurfaceHardwareDiscoveryBase hardware;
    EXPECT_EQ(hardware.GetBankSwitcherName(LEFT_BANK), "Channel Left Bank Switcher");
    EXPECT_EQ(hardware.GetBankSwitcherName(RIGHT_BANK), "Channel Right Bank Switcher");
    // A bank outside the enum gives an empty name and one error, so a caller has to expect an
    // empty name.
    EXPECT_EQ(hardware.GetBankSwitcherName(eBank(2)), "");
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(errors.Count("Unknown Bank 2"), 1) << errors.Take();
}

// ---------------------------------------------------------------- the holder

TEST_F(cSurfaceDiscoveryTest, ConnectReplacesTheObjectUnderTheSameNameAndDeleteUnregistersIt)
{
    // Instance creates the holder alone. The discovery object does not exist before the first
    // Connect, hence the nullptr.
    cSurfaceDiscovery* holder = cSurfaceDiscovery::Instance();
    EXPECT_EQ(holder->GetSurfaceDiscoveryObject(), nullptr);
    holder->Connect("", &mApplication, ENABLE_LOCAL_OBJECTS);
    cSurfaceDiscoveryObjectBase* first = holder->GetSurfaceDiscoveryObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMaximumNumberOfFinds(), 150u);

    // Both objects use the same registry name, and an empty log shows that the change raised no
    // clash between them. From here on the pointer in first is no longer valid.
    const std::string errors =
        CaptureErrors([&] { holder->Connect("console1", &mApplication, DISABLE_LOCAL_OBJECTS); });
    EXPECT_EQ(errors, "");
    cSurfaceDiscoveryObjectBase* second = holder->GetSurfaceDiscoveryObject();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsRegistered());
    // The prefix is the host name with a slash behind it. It shows that the second object was
    // built for the new host and not taken over from the first.
    EXPECT_STREQ(second->GetHostPrefix(), "console1/");
    EXPECT_EQ(gRegistryRouter->GetHandle(kObjectName), second->GetHandle());
    EXPECT_EQ(cSurfaceDiscovery::Instance(), holder);

    cSurfaceDiscovery::DeleteInstance();
    EXPECT_EQ(gRegistryRouter->GetHandle(kObjectName), kNoHandle);
    // Deleting twice must do no harm. The Instance call that follows makes a new holder, which
    // again has no object.
    cSurfaceDiscovery::DeleteInstance();
    EXPECT_EQ(cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject(), nullptr);
}

// ---------------------------------------------------------------- real connections

// The real connection table, delivering on threads the test starts (each delivery bounded, so a
// delivery caught in a connect fails the test rather than hanging it) while the main thread runs
// the event loop that the connections and the TCP server need.
class cRealConnectionTest : public ::testing::Test
{
protected:
    // The limit for a whole PumpUntil; a single delivery round gets half of it. It has to stay
    // well above the 4000 ms after which a connect is given up, because tests wait for that to
    // happen.
    static constexpr int kTimeOutMilliseconds = 10000;

    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        QStandardPaths::setTestModeEnabled(true);
        // The logger is in place before anything else is started, so errors from the start-up
        // itself are recorded too.
        cEventLoggerInterface::SetInstance(&mErrors);
        cNetworkConnection::AllowInstanceOf(true);
        // The initialiser has to be set while InitialiseSyscall runs, as that is where the real
        // connection table becomes the transport. It is taken back at once so that it does not
        // stay set for other tests.
        SetNetworkInitialiser(&NetworkConnectionInitialiser);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        SetNetworkInitialiser(nullptr);
        gRegistryRouter->SetSyscallPollCanRun(true);
        mTable = cNetworkConnection::Instance();
        ASSERT_NE(mTable, nullptr);
        // Makes sure that messages go through the very table whose connections the tests count.
        ASSERT_EQ(GetNetworkTransport(), mTable);
        SetSyscallSendMessageCallback(&mSends);
    }
    void TearDown() override
    {
        // mSends is a fixture member, so the callback that points to it is withdrawn before the
        // rest is taken down.
        SetSyscallSendMessageCallback(nullptr);
        cNetworkConnection::DeleteInstance();
        // Objects given to deleteLater wait for an event loop, and none runs after the test.
        // Sending their events by hand deletes them now, before the syscall layer goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UninitialiseSyscall();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    std::unique_ptr<cSurfaceDiscoveryObject> MakeSurface(const char* hostName, unsigned maximumFinds)
    {
        // The object is built under the poll lock, so deliveries on another thread cannot reach it
        // half made. The lock is let go when the function returns.
        cSyscallMessagesPollLocker pollLock;
        return std::make_unique<cSurfaceDiscoveryObject>(kObjectName, hostName, DISABLE_LOCAL_OBJECTS, maximumFinds,
                                                         true, &mApplication);
    }

    // One round of deliveries and a tick, on a thread of its own; false when it does not end in time.
    bool DeliverRound()
    {
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
        std::thread deliverer(
            [&]
            {
                // The first poll empties the buffer, the tick is then merely queued, and the
                // second poll delivers it along with what it causes.
                gRegistryRouter->SyscallPoll();
                gRegistryRouter->AddMessageToMessageBuffer(
                    MakeMessage(kLocalConnection, kRegistryHandle, kRegistryHandle, M_REG_TICK));
                gRegistryRouter->SyscallPoll();
                // The flag is set under the mutex that the waiting thread holds while it tests it,
                // so the change cannot slip in between its test and its wait.
                std::lock_guard<std::mutex> guard(lock);
                finished = true;
                done.notify_all();
            });
        bool inTime = false;
        {
            std::unique_lock<std::mutex> guard(lock);
            // The predicate covers a thread that finishes before the wait begins, and wake-ups
            // without a notice.
            inTime = done.wait_for(guard, std::chrono::milliseconds(kTimeOutMilliseconds / 2),
                                   [&] { return finished; });
        }
        if (!inTime)
        {
            // The connect it waits on gives up by itself within its time limit.
            ADD_FAILURE() << "a delivery did not end in time: it waits on a connect";
        }
        // The thread uses this function's local variables by reference, so it has to be joined
        // before they go, even after a time-out. The function can therefore return later than its
        // limit.
        deliverer.join();
        return inTime;
    }

    // Delivers, ticks and runs the event loop until the condition holds or the time-out passes;
    // without the event loop, this thread accepts no connection meanwhile.
    bool PumpUntil(const std::function<bool()>& condition, bool runEventLoop = true)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition())
        {
            if (timer.elapsed() > kTimeOutMilliseconds || !DeliverRound())
            {
                // The condition is tested once more, because the last round may have fulfilled it
                // just as the time ran out.
                return condition();
            }
            if (runEventLoop)
            {
                // Handles connection and server events for at most about 10 ms, so that the next
                // round of deliveries is not held up.
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            else
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return true;
    }

    cErrorRecorder mErrors;
    cSendRecorder mSends;
    cRecordingApplication mApplication;
    // Borrowed, not owned: TearDown ends the table through DeleteInstance.
    cNetworkConnection* mTable = nullptr;
};

TEST_F(cRealConnectionTest, ConnectThatHangsIsAbortedAtTheTimeLimitWhileDeliveriesGoOn)
{
    // The listener makes a connect hang instead of being accepted or refused. Where that cannot be
    // arranged the test is skipped, since a quick result would prove nothing.
    cFullBacklogListener listener;
    if (!listener.Start())
    {
        GTEST_SKIP() << "no listener whose connects wait could be set up on the JVNet port";
    }
    // Three finds are used up long before the connect's 4000 ms are over, so the timeout is
    // reported while the attempt is still open.
    auto discovery = MakeSurface("127.0.0.1", 3);
    EXPECT_TRUE(discovery->IsConnectionAttemptInProgress());

    // Deliveries and ticks go on: the object runs out of finds while the connect still waits.
    ASSERT_TRUE(PumpUntil([&] { return !mApplication.Events().empty(); }));
    EXPECT_EQ(mApplication.Events(), (std::vector<std::string>{"timeout"}));
    EXPECT_EQ(mApplication.Reporter(), discovery.get());
    EXPECT_TRUE(discovery->IsConnectionAttemptInProgress());
    // The unfinished attempt already has an entry in the table. It disappears when the attempt is
    // given up, as the count of 0 further down shows.
    EXPECT_EQ(mTable->GetNumberOfConnections(), 1);

    // The ticks abort the attempt once its time is up, and it is reported.
    ASSERT_TRUE(PumpUntil([&] { return !discovery->IsConnectionAttemptInProgress(); }));
    EXPECT_EQ(mErrors.Count("Connection to \"127.0.0.1\" not made within 4000 ms, given up"), 1) << mErrors.Take();
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
    // No find ever went out to be caught in a connect of its own.
    EXPECT_TRUE(FindsIn(mSends, *discovery).empty());
}

// The opener's report of its abort waits at a gate that the test opens only
// once deleting the object has returned, still under the poll lock: were the
// opener joined there, the report would wait for the gate's limit instead.
TEST_F(cRealConnectionTest, DeletingTheObjectUnderThePollLockLeavesItsOpenerToBeJoinedAfterwards)
{
    cFullBacklogListener listener;
    if (!listener.Start())
    {
        GTEST_SKIP() << "no listener whose connects wait could be set up on the JVNet port";
    }
    cHoldGate gate;
    // Atomic because the watch below runs on the thread that reports the abort, while the test
    // reads the value on its own.
    std::atomic<int> passed{0};
    // Holds the reporting thread at the gate at the moment it logs the abort. Pass gives true if
    // the gate was opened and not merely waited out, so passed becomes 1 only in the wanted order.
    mErrors.SetWatch("not made within", [&] { passed += gate.Pass() ? 1 : 0; });
    auto discovery = MakeSurface("127.0.0.1", 3);
    ASSERT_TRUE(discovery->IsConnectionAttemptInProgress());
    {
        // The order inside this scope is the test: delete under the lock, open the gate, then
        // release the lock at the brace. If the delete waited for the opener, the gate could not
        // open in time and passed would stay 0.
        cSyscallMessagesPollLocker pollLock;
        discovery.reset();
        gate.Open();
    }
    // Joined as the lock was let go: the opener has made its report by now.
    EXPECT_EQ(gate.Left(), 1);
    EXPECT_EQ(passed.load(), 1);
    EXPECT_EQ(mErrors.Count("Connection to \"127.0.0.1\" not made within 4000 ms, given up"), 1) << mErrors.Take();
}

TEST_F(cRealConnectionTest, RefusedConnectionIsReportedWithoutAFindAndNotTriedForEveryFind)
{
    // Nothing listens on the JVNet port.
    auto discovery = MakeSurface("127.0.0.1", 12);
    ASSERT_TRUE(PumpUntil([&] { return !mApplication.Events().empty(); }));
    EXPECT_EQ(mApplication.Events(), (std::vector<std::string>{"timeout"}));
    // A refusal comes back quickly, so 12 finds could mean 12 attempts. At least one must have
    // been made, but fewer than one for each find.
    const int attempts = mErrors.Count("Connection to \"127.0.0.1\" could not be made");
    EXPECT_GE(attempts, 1);
    EXPECT_LT(attempts, 12);
    EXPECT_TRUE(FindsIn(mSends, *discovery).empty());
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
}

TEST_F(cRealConnectionTest, SurfaceOnAnotherUnitIsReachedOverTheConnectionOpenedForIt)
{
    // This process is the other unit too: its server takes the connection and its registry answers.
    cJVNetTCPServer server(true);
    ASSERT_TRUE(server.isListening());
    sFakeSurface surface;
    auto discovery = MakeSurface("127.0.0.1", cSurfaceDiscoveryObjectBase::DEFAULT_MAX_NUMBER_OF_DISCOVERY_RETRIES);
    // This process's table holds both ends, both named 127.0.0.1. Accepted (on this thread's event
    // loop) before the client's end is stored, the accepted end would be the first the object finds
    // for the host, and its peer is this process's own client: the find would come back here. So
    // nothing is accepted until the client's end is in the table.
    ASSERT_TRUE(PumpUntil([&] { return mTable->GetConnectionIDFromHostName("127.0.0.1") != kNoConnection; }, false));

    // Two events are awaited, not one: "complete" comes first, and the state arrives later through
    // the link that is made after it.
    ASSERT_TRUE(PumpUntil([&] { return mApplication.Events().size() >= 2; })) << mErrors.Take();
    EXPECT_EQ(mApplication.Events(), (std::vector<std::string>{"complete", "state 1 0"}));
    EXPECT_EQ(discovery->GetUnitName(), "FOH Surface");
    EXPECT_EQ(discovery->GetStageBoxHostName(), "console7");
    // The surface is in this very process, so a local find would give the same answers. The
    // connection number is what shows that it was reached over TCP.
    EXPECT_NE(discovery->GetFoundConnectionId(), kLocalConnection);
    EXPECT_NE(discovery->GetFoundConnectionId(), kNoConnection);
    // One find, once the connection was there; the questions arrived over the network.
    EXPECT_EQ(FindsIn(mSends, *discovery).size(), 1u);
    // Without this check the loop below would pass on an empty list and prove nothing about the
    // way the queries came.
    ASSERT_FALSE(surface.mIdentification.mReceived.empty());
    for (const sReceivedMessage& query : surface.mIdentification.mReceived)
    {
        EXPECT_NE(query.mConnectionId, kLocalConnection);
    }
    EXPECT_FALSE(discovery->IsConnectionAttemptInProgress());
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}
} // namespace
