// The unconnected page's texts by failure sub type and boot status, and the
// back end made as the dialog makes it when no unit has been found: its
// surface connection counter and network settings where the failure leaves
// them to follow, and its firmware panel's back end made on first read.
#include "TouchScreen/Core/UnconnectedRootFormBackend.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/NetworkConnectionCounter.h"
#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"
#include "TouchScreen/Forms/Setup/Utility/FirmwareFormBackend.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <string>

namespace
{
typedef cUnconnectedRootFormBackend tBackend;
// Each expected text in the tables below that speaks of Tarquel spells this value out, so the two
// must change together.
const QString kProduct = QStringLiteral("Tarquel");

// Serves the static text functions and one back end made without a unit. It gives them a Qt
// application and a recording logger, but sets up no registry.
class UnconnectedRootFormBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cEventLoggerInterface::SetInstance(&mTraces);
    }
    // The logger interface holds a bare pointer to mTraces, so it is cleared before the fixture
    // and its member are destroyed.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    cRecordingEventLogger mTraces;
};

// One failure sub type with its expected title and detail. An empty mDetail means that an empty
// detail is expected, not that the check is skipped.
struct sTextCase
{
    int mSubType;
    const char* mTitle;
    const char* mDetail;
};

// Stage box reports 6 (Mixer FPGA), surface 2 (left motor faders), unit type "Gizmo 9".
const sTextCase kTextCases[] = {
    {0, "Unknown error", ""},
    {1, "Connection to Tarquel failed", "Ostrand connection to Tarquel timed out."},
    {2, "Tarquel hardware failure", "Failed to connect to left motor faders"},
    {3, "Version mismatch with Tarquel",
     "Ostrand Firmware mismatch with Tarquel.\nOstrand Version is V1.30 - Rev. 80199"},
    {4, "Invalid Surface type", "Invalid Tarquel Unit Type: Gizmo 9"},
    {5, "Connection to Tarquel failed", ""},
    {6, "Tarquel hardware failure", "Failed to program Mixer FPGA"},
    {7, "Version mismatch with Tarquel", ""},
    {8, "Invalid Tarquel type", ""},
    {9, "Surface's connection to Pendrix failed", "Surface reports connection to Pendrix timed out."},
    {10, "Tarquel hardware failure", "Tarquel reports hardware failure"},
    {11, "Version mismatch with Tarquel", "Surface reports Firmware mismatch with Pendrix."},
    {12, "Invalid Tarquel type", "Surface reports Invalid Pendrix Unit Type."},
    {13, "Connection cancelled", ""},
    {14, "Unknown error", ""},
    {-1, "Unknown error", ""},
    {1000, "Unknown error", ""},
};

// Unlisted values such as 14, -1 and 1000 must fall back to "Unknown error" with an empty detail,
// just as 0 does.
TEST_F(UnconnectedRootFormBackendTest, TitleAndDetailFollowTheSubTypeAndNoFailureReadsConnected)
{
    for (const sTextCase& text : kTextCases)
    {
        SCOPED_TRACE(text.mSubType);
        EXPECT_EQ(tBackend::GetTitleForFailedSubType(text.mSubType, kProduct).toStdString(), text.mTitle);
        // The same 6 and 2 go in on every row, but only two rows use them: sub type 6 turns the 6
        // into "Failed to program Mixer FPGA", and sub type 2 turns the 2 into "Failed to connect
        // to left motor faders". The other rows show that the statuses do not leak into their
        // details.
        EXPECT_EQ(tBackend::GetDetailForFailedSubType(text.mSubType, 6, 2, "Gizmo 9", kProduct).toStdString(),
                  text.mDetail);
    }
    // An unknown sub type is answered quietly, unlike an unhandled boot status, which is traced as
    // an error.
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(UnconnectedRootFormBackendTest, AnEmptyUnitTypeEndsTheDetailWithTheColonAndBlank)
{
    EXPECT_EQ(tBackend::GetDetailForFailedSubType(4, 0, 0, "", kProduct),
              QStringLiteral("Invalid Tarquel Unit Type: "));
    // A null unit type must read the same as an empty one.
    EXPECT_EQ(tBackend::GetDetailForFailedSubType(4, 0, 0, nullptr, kProduct),
              QStringLiteral("Invalid Tarquel Unit Type: "));
}

TEST_F(UnconnectedRootFormBackendTest, APlaceMarkerInANameIsNotFilledInTurn)
{
    // Filling the markers by chained arg() calls would fail here. The product "P%1" would first
    // give "Invalid P%1 Unit Type: %2", and the second call, which replaces the lowest marker
    // left, would then give "Invalid P%2 unit Unit Type: %2". Both values have to be put in during
    // one pass.
    EXPECT_EQ(tBackend::GetDetailForFailedSubType(4, 0, 0, "%2 unit", QStringLiteral("P%1")),
              QStringLiteral("Invalid P%1 Unit Type: %2 unit"));
    EXPECT_EQ(tBackend::GetTitleForFailedSubType(2, QStringLiteral("P%1")), QStringLiteral("P%1 hardware failure"));
}

// One boot status with its text. mTraced is true where the value has no text of its own and must
// also log an error: 12, which lies between handled values, 14, just past the last handled one,
// and 255, the largest UBYTE.
struct sFailureCase
{
    int mValue;
    const char* mText;
    bool mTraced;
};

const sFailureCase kFailureCases[] = {
    {0, "Hardware okay", false},
    {1, "Failed to connect to Main board", false},
    {2, "Failed to connect to left motor faders", false},
    {3, "Failed to connect to middle motor faders", false},
    {4, "Failed to connect to right motor faders", false},
    {5, "Failed to connect to surface processing board", false},
    {6, "Failed to program Mixer FPGA", false},
    {7, "Failed to program PZ FPGA", false},
    {8, "Failed to program DSP FX FPGA", false},
    {9, "Failed to program routing FPGA", false},
    {10, "Failed to program DSPs", false},
    {11, "USB audio link failure", false},
    {12, "Unhandled boot failure", true},
    {13, "Hardware state unknown", false},
    {14, "Unhandled boot failure", true},
    {255, "Unhandled boot failure", true},
};

TEST_F(UnconnectedRootFormBackendTest, EachBootStatusHasItsTextAndAnUnhandledOneIsTraced)
{
    for (const sFailureCase& failure : kFailureCases)
    {
        SCOPED_TRACE(failure.mValue);
        // The logger outlives the row, so without clearing it the counts from row 12 would still
        // stand when row 13 expects none.
        mTraces.Clear();
        EXPECT_EQ(tBackend::GetErrorString(UBYTE(failure.mValue)).toStdString(), failure.mText);
        EXPECT_EQ(mTraces.CountErrors("Unhandled boot failure"), failure.mTraced ? 1 : 0);
        // Together with the count above, this shows that the unhandled status's trace is the row's
        // only error.
        EXPECT_EQ(mTraces.ErrorCount(), failure.mTraced ? 1u : 0u);
    }
}

TEST_F(UnconnectedRootFormBackendTest, OnlyTheSurfacesOwnFailuresLeaveOutItsNetworkSettings)
{
    // The range runs one past the known sub types at both ends. Only 1, 3 and 4 leave the settings
    // out, so -1, 0 and 14 get them, and so does 2, although it too is a failure on the surface's
    // side.
    for (int subType = -1; subType <= 14; ++subType)
    {
        SCOPED_TRACE(subType);
        EXPECT_EQ(tBackend::ShouldConstructSurfaceNetworkSettings(subType),
                  subType != 1 && subType != 3 && subType != 4);
    }
}

TEST_F(UnconnectedRootFormBackendTest, WithoutASurfaceTheStateReadsNotConnectedUnderTheThemesProductName)
{
    // The theme the program makes at start names the product.
    gThemeColours = new cProjectThemeColours();
    // Drops a discovery object that an earlier test may have left, so that the back end finds no
    // surface.
    cSurfaceDiscovery::DeleteInstance();
    {
        // The inner block ends the back end before the theme it takes the product name from is
        // deleted.
        tBackend backend(3, cControlData(nullptr), nullptr);
        EXPECT_EQ(backend.objectName(), QStringLiteral("UnconnectedRootForm"));
        // The properties are read by name through Qt's meta-object system, so a renamed or dropped
        // property fails here even if its getter remains.
        EXPECT_EQ(backend.property("title").toString(), QStringLiteral("Version mismatch with Tarquel"));
        EXPECT_EQ(backend.property("surfaceState").toString(), QStringLiteral("Not Connected"));
        EXPECT_EQ(backend.property("firmwareVersion").toString(), QStringLiteral("V1.30 - Rev. 80199"));
        EXPECT_EQ(backend.GetFailedSubType(), 3);
    }
    EXPECT_TRUE(mTraces.HasHistory("Version mismatch with Tarquel"));
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
    cSurfaceDiscovery::DeleteInstance();
    delete gThemeColours;
    // The pointer is global, so it is reset to keep later tests from reaching the deleted theme.
    gThemeColours = nullptr;
}

// The counter made below has to be registered as a net object, so this test stands on the syscall
// thread fixture instead of the plain one above.
class UnconnectedRootFormNetObjectsTest : public nSyscallTest::cSyscallThreadFixture
{
};

TEST_F(UnconnectedRootFormNetObjectsTest, AStageBoxFailureFollowsTheSurfacesCounterWhichGoesWithTheForm)
{
    cSurfaceDiscovery::DeleteInstance();
    // The control data is given the address of this local record, so the record is declared
    // outside the blocks and outlives each back end made from it.
    cControlData::cControlDataInternal record(nullptr, {}, nTouchScreen::Left, nullptr, nullptr);
    const cControlData left(&record);
    {
        // The surface's own failures make none.
        tBackend surfaceTimeOut(1, left, nullptr);
        EXPECT_EQ(surfaceTimeOut.GetConnectionCounter(), nullptr);
        EXPECT_EQ(surfaceTimeOut.GetNetworkSettingsManager(), nullptr);
    }
    // Declared outside the block so that it can still be asked after the form has gone. A QPointer
    // turns null when its object is destroyed.
    QPointer<cNetworkConnectionCounter> counter;
    {
        tBackend stageBoxTimeOut(5, left, nullptr);
        counter = stageBoxTimeOut.GetConnectionCounter();
        // A fatal check, because the following lines dereference the counter.
        ASSERT_FALSE(counter.isNull());
        EXPECT_TRUE(counter->IsRegistered());
        EXPECT_STREQ(counter->GetName(), "Le Surface UI Unit Name Manager");
        // Without a surface nothing is linked and nothing is counted.
        EXPECT_EQ(counter->GetNumberOfConnections(), 0);
        ASSERT_NE(stageBoxTimeOut.GetNetworkSettingsManager(), nullptr);
        EXPECT_EQ(stageBoxTimeOut.GetNetworkSettingsManager()->ipAddress(), QString());
        // The firmware panel's back end: made on the first read, the form's child, the same on the next.
        cFirmwareFormBackend* const firmware = stageBoxTimeOut.GetFirmwareFormBackend();
        ASSERT_NE(firmware, nullptr);
        EXPECT_EQ(firmware->parent(), &stageBoxTimeOut);
        EXPECT_EQ(stageBoxTimeOut.GetFirmwareFormBackend(), firmware);
    }
    // The counter must already be gone when the form's destructor has returned. No event loop is
    // run here that could carry out a later deletion.
    EXPECT_TRUE(counter.isNull());
}
} // namespace
