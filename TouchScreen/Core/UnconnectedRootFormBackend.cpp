/*
 * Turns a connection-failure number into the fixed texts of the failure page. CreateUI does the
 * work once, from the constructor: it copies the units' state under the message-poll lock, picks
 * title and detail from two tables that share the sub type as index, and for some sub types makes
 * the connection counter and the network settings. Nothing is refreshed later, so a new failure
 * needs a new object. The destructor takes the counter down under the same lock.
 */
#include "TouchScreen/Core/UnconnectedRootFormBackend.h"

#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/NetworkConnectionCounter.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ThemeColours.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/FirmwareFormBackend.h"

#include <array>
#include <string>

namespace
{
// Indexed by sub type. Entry 0 doubles as the title of unknown sub types, and the table's size is
// what Known accepts, so kDetails must keep the same length and order.
constexpr std::array<const char*, 14> kTitles = {
    "Unknown error",                          // 0
    "Connection to %1 failed",                // 1
    "%1 hardware failure",                    // 2
    "Version mismatch with %1",               // 3
    "Invalid Surface type",                   // 4
    "Connection to %1 failed",                // 5
    "%1 hardware failure",                    // 6
    "Version mismatch with %1",               // 7
    "Invalid %1 type",                        // 8
    "Surface's connection to Pendrix failed", // 9
    "%1 hardware failure",                    // 10
    "Version mismatch with %1",               // 11
    "Invalid %1 type",                        // 12
    "Connection cancelled",                   // 13
};

// How a detail is made: a text with its fields, or the text of one unit's boot status.
enum eDetailKind : UBYTE
{
    NO_DETAIL,
    EDITOR_AND_PRODUCT,     // %1 the editor, %2 the product
    VERSION_MISMATCH,       // %1 the editor, %2 the product, %3 the editor, %4 its version
    PRODUCT_AND_UNIT_TYPE,  // %1 the product, %2 the reported unit type
    PRODUCT,                // %1 the product
    PLAIN,
    SURFACE_FAILURE,
    STAGE_BOX_FAILURE,
};

// The kind decides how many fields are filled, so the place markers in mText must match it. For
// the two unit-failure kinds the text is not used.
struct sDetail
{
    eDetailKind mKind;
    const char* mText;
};

constexpr std::array<sDetail, 14> kDetails = {{
    {NO_DETAIL, ""},                                                    // 0
    {EDITOR_AND_PRODUCT, "%1 connection to %2 timed out."},             // 1
    {SURFACE_FAILURE, ""},                                              // 2
    {VERSION_MISMATCH, "%1 Firmware mismatch with %2.\n%3 Version is %4"}, // 3
    {PRODUCT_AND_UNIT_TYPE, "Invalid %1 Unit Type: %2"},                // 4
    {NO_DETAIL, ""},                                                    // 5
    {STAGE_BOX_FAILURE, ""},                                            // 6
    {NO_DETAIL, ""},                                                    // 7
    {NO_DETAIL, ""},                                                    // 8
    {PLAIN, "Surface reports connection to Pendrix timed out."},        // 9
    {PRODUCT, "%1 reports hardware failure"},                           // 10
    {PLAIN, "Surface reports Firmware mismatch with Pendrix."},         // 11
    {PLAIN, "Surface reports Invalid Pendrix Unit Type."},              // 12
    {NO_DETAIL, ""},                                                    // 13
}};

// By boot status; null for the values that have no text of their own.
constexpr std::array<const char*, 14> kHardwareFailures = {
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Hardware okay"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Failed to connect to Main board"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Failed to connect to left motor faders"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Failed to connect to middle motor faders"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Failed to connect to right motor faders"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Failed to connect to surface processing board"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Failed to program Mixer FPGA"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Failed to program PZ FPGA"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Failed to program DSP FX FPGA"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Failed to program routing FPGA"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Failed to program DSPs"),
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "USB audio link failure"),
    nullptr,
    QT_TRANSLATE_NOOP("cUnconnectedRootFormBackend", "Hardware state unknown"),
};
constexpr const char* kUnhandledBootFailure = "Unhandled boot failure";

// Accepts 0 to 13; -1 and 14 are unknown. Must come before an index into kTitles or kDetails.
bool Known(int subType)
{
    return subType >= 0 && size_t(subType) < kTitles.size();
}

// Empty without a theme: the title of sub type 1 then reads "Connection to  failed".
QString ProductName()
{
    const cThemeColours* const theme = cThemeColours::Instance();
    return theme != nullptr ? theme->productName : QString();
}

// What the page shows of the units, read under the message-poll lock: the syscall thread writes it.
struct sUnitReport
{
    // These defaults stand for a missing unit: state 13 reads "Hardware state unknown".
    bool mSurface = false;
    UBYTE mSurfaceFailure = cUnconnectedRootFormBackend::kHardwareStateUnknown;
    UBYTE mStageBoxFailure = cUnconnectedRootFormBackend::kHardwareStateUnknown;
    // A copy, so the text can be used once the lock is gone.
    std::string mUnitTypeText;
};

// Gathers everything in one locked pass and returns values, no pointers into the discovery. The
// caller can then build its texts without holding up the syscall thread.
sUnitReport ReadUnits()
{
    sUnitReport report;
    cSyscallMessagesPollLocker pollLock;
    const cDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    const cDiscovery* const discovery = cDiscovery::Instance();
    const cDiscoveryObjectBase* const stageBox =
        discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    if (surface != nullptr)
    {
        report.mSurface = true;
        report.mSurfaceFailure = surface->GetBootStatus();
        report.mUnitTypeText = surface->GetUnitTypeText();
    }
    if (stageBox != nullptr)
    {
        report.mStageBoxFailure = stageBox->GetBootStatus();
    }
    return report;
}
} // namespace

cUnconnectedRootFormBackend::cUnconnectedRootFormBackend(int subType, const cControlData& controlData,
                                                         QObject* parent)
    : QObject(parent), cControlData(controlData), mSubType(subType)
{
    setObjectName(QStringLiteral("UnconnectedRootForm"));
    // Typed as QObject* so that the MakeLazy templates deduce the parent type and not this class.
    QObject* const owner = this;
    // The firmware panel is the disconnected form's; the event log shows every event.
    mFirmware = MakeLazy<cFirmwareFormBackend, LazyQObject>(controlData, true, owner);
    mEventLog = MakeLazy<cEventLogFormBackend, LazyQObjectWithNetObjects>(true, controlData, owner);
    CreateUI();
}

cUnconnectedRootFormBackend::~cUnconnectedRootFormBackend()
{
    // Null for the sub types that follow no network settings. The lock covers both steps, as the
    // counter takes part in messages until its drivers are gone.
    if (mConnectionCounter != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mConnectionCounter->DestroyDrivers();
        delete std::exchange(mConnectionCounter, nullptr);
    }
    // Outside the lock, as it was made.
    delete std::exchange(mNetworkSettings, nullptr);
    // The event log's aggregator goes with its drivers; both back ends are children, deleted next.
    mEventLog.Release();
    mFirmware = nullptr;
    mEventLog = nullptr;
}

void cUnconnectedRootFormBackend::shutdown()
{
    DEBUG_HISTORY_TRACE("Power down asked for on the unconnected form");
    // Without a holder the request is traced and nothing else happens.
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        holder->shutdown();
    }
}

void cUnconnectedRootFormBackend::restart()
{
    DEBUG_HISTORY_TRACE("Restart asked for on the unconnected form");
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        holder->RestartSBC();
    }
}

void cUnconnectedRootFormBackend::CreateUI()
{
    const QString productName = ProductName();
    mTitle = GetTitleForFailedSubType(mSubType, productName);
    DEBUG_HISTORY_TRACE("%s", mTitle.toUtf8().constData());
    mFirmwareVersion = QString::fromLatin1(kFirmwareVersion);
    const sUnitReport units = ReadUnits();
    // A missing surface wins over the sub type: even a stage-box failure (6) then shows "Not
    // Connected". With a surface present, a sub type without a detail, such as 0, leaves the line
    // empty.
    mSurfaceState = units.mSurface ? GetDetailForFailedSubType(mSubType, units.mStageBoxFailure,
                                                               units.mSurfaceFailure, units.mUnitTypeText.c_str(),
                                                               productName)
                                   : tr("Not Connected");
    if (!ShouldConstructSurfaceNetworkSettings(mSubType))
    {
        return;
    }
    cDiscoveryObjectBase* surface = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        // Looked up afresh, since ReadUnits hands back no pointer, and under the same lock that
        // covers the making of the counter.
        surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
        mConnectionCounter =
            new cNetworkConnectionCounter(surface, ApplyPrefix(GetPosition(), kConnectionCounterName).Text());
    }
    mNetworkSettings = new cUINetworkSettingsManager(surface, false);
}

QString cUnconnectedRootFormBackend::GetTitleForFailedSubType(int subType, const QString& productName)
{
    // An unknown number, say 40, falls back to index 0 and its "Unknown error".
    const QString title = QString::fromLatin1(kTitles[Known(subType) ? size_t(subType) : 0]);
    // arg() on a text without a place marker makes Qt print a warning, so titles such as
    // "Connection cancelled" skip it.
    return title.contains(QLatin1String("%1")) ? title.arg(productName) : title;
}

// Of the unit arguments, surfaceFailure counts for sub type 2, stageBoxFailure for 6 and
// unitTypeText for 4. The caller may pass all of them whatever the failure.
QString cUnconnectedRootFormBackend::GetDetailForFailedSubType(int subType, UBYTE stageBoxFailure,
                                                               UBYTE surfaceFailure, const char* unitTypeText,
                                                               const QString& productName)
{
    if (!Known(subType))
    {
        return QString();
    }
    const sDetail& detail = kDetails[size_t(subType)];
    const QString text = QString::fromLatin1(detail.mText);
    const QString editor = QString::fromLatin1(kEditorName);
    // One arg() call per text, so that a "%n" in a name is never filled in turn.
    switch (detail.mKind)
    {
    case EDITOR_AND_PRODUCT:
        return text.arg(editor, productName);
    case VERSION_MISMATCH:
        // The editor name goes in twice because the text names it as %1 and again as %3; dropping
        // one would move the version into %3.
        return text.arg(editor, productName, editor, QString::fromLatin1(kFirmwareVersion));
    case PRODUCT_AND_UNIT_TYPE:
        // A null unit type gives an empty field and is not passed to fromLatin1.
        return text.arg(productName, QString::fromLatin1(unitTypeText != nullptr ? unitTypeText : ""));
    case PRODUCT:
        return text.arg(productName);
    case PLAIN:
        return text;
    case SURFACE_FAILURE:
        // Boot status 2, for instance, becomes "Failed to connect to left motor faders".
        return GetErrorString(surfaceFailure);
    case STAGE_BOX_FAILURE:
        return GetErrorString(stageBoxFailure);
    case NO_DETAIL:
        // The switch has no default, so a compiler can point out a new kind that is not handled
        // here.
        break;
    }
    return QString();
}

QString cUnconnectedRootFormBackend::GetErrorString(UBYTE hardwareFailure)
{
    // Two cases end in the same fallback: 12 has a null entry, and 14 or more lies past the table.
    // The size test comes first, so the table is not read beyond its end.
    const char* const text = hardwareFailure < kHardwareFailures.size() ? kHardwareFailures[hardwareFailure] : nullptr;
    if (text == nullptr)
    {
        DEBUG_ERR_TRACE("%s", kUnhandledBootFailure);
        return tr(kUnhandledBootFailure);
    }
    // The table holds source texts marked with this class as context, and tr() looks them up in
    // that same context at run time.
    return tr(text);
}

bool cUnconnectedRootFormBackend::ShouldConstructSurfaceNetworkSettings(int subType)
{
    // A list of exceptions: other values, unknown ones such as 99 included, give true.
    return subType != 1 && subType != 3 && subType != 4;
}
