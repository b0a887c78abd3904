/*
 * Ties the DCA spills page's two list boxes and six switches to parameters of one surface object.
 * The constructor reads the unit's type and banks once, creates the drivers and then links them;
 * the banks read at that moment decide which bank switches get a parameter, and mBankParameters is
 * not worked out again here. Requests from the page come in through toggle, selectOrder and
 * selectLayout, which check the argument first, then the control permission, and only then write
 * to a driver. Once mDestroyed is set, linking does nothing.
 */
#include "TouchScreen/Forms/Setup/Control/DCASpills/SpillsSetupForm.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Control/ControlPermission.h"

#include <QStringList>

namespace
{
constexpr const char* kPage = "DCA Spills page";

// What the surface's discovery object knows of the unit, read under the message-poll lock: the
// enquiry writes it on the syscall thread.
struct sSurfaceUnit
{
    // Stays as it is when there is no discovery object yet; the bank list is then empty too.
    QString mUnitType = QStringLiteral("UNKNOWN");
    std::vector<eBank> mBanks;
};

// Copies the values out while the lock is held, so that callers use nothing of the discovery
// object after it is released.
sSurfaceUnit ReadSurfaceUnit()
{
    sSurfaceUnit unit;
    cSyscallMessagesPollLocker pollLock;
    const cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    if (surface != nullptr)
    {
        unit.mUnitType = surface->GetUnitTypeString();
        unit.mBanks = surface->GetSurfaceHardware().GetBanks();
    }
    return unit;
}

std::vector<UWORD> BankParameters(const sSurfaceUnit& unit)
{
    std::vector<eBank> banks = unit.mBanks;
    // Before the enquiry has listed them: the banks of the unit's size.
    if (banks.empty())
    {
        banks = {LEFT_BANK};
        // Only the half-size type is limited to the left bank. Any other type, including one not
        // known yet, gets both, so an empty list on such a unit yields two parameters.
        if (unit.mUnitType != QLatin1String(cSpillsSetupForm::kHalfSizeUnitType))
        {
            banks.push_back(RIGHT_BANK);
        }
    }
    std::vector<UWORD> parameters;
    for (const eBank bank : banks)
    {
        // Other kinds of bank are passed over. The limit of two matters to CreateAssignments,
        // which uses the position in this list as an index into an array of two switches. The
        // reported order is kept: a unit that lists only RIGHT_BANK has that bank on mBank1.
        if ((bank == LEFT_BANK || bank == RIGHT_BANK) && parameters.size() < 2)
        {
            parameters.push_back(UWORD(cSpillsSetupForm::kFirstBankParameter + UWORD(bank)));
        }
    }
    return parameters;
}
} // namespace

cSpillsSetupForm::cSpillsSetupForm(const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      mUnitTypeString(ReadSurfaceUnit().mUnitType),
      mTargetName(nDiscoveryPrefixes::Surface() + kTargetName),
      mBankParameters(BankParameters(ReadSurfaceUnit()))
{
    setObjectName(QStringLiteral("SpillsSetupForm"));
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(dcaspillssetup);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    CreateUI();
    CreateAssignments();
    nControlPermission::Follow(this, [this] { emit controlAllowedChanged(); });
}

cSpillsSetupForm::~cSpillsSetupForm()
{
    DestroyDrivers();
}

cQtBooleanSwitchDriver* cSpillsSetupForm::MakeSwitch(const char* name)
{
    return new cQtBooleanSwitchDriver(ApplyPrefix(GetPosition(), name).Text(), kReadDivider, true, this);
}

void cSpillsSetupForm::CreateUI()
{
    // Labels and values pair up by position, and the position is also the row that selectOrder
    // takes: row 0 is Numerical, row 1 is Strip. A new entry must go into both lists at the same
    // place.
    mSpillOrder = new cQtListBoxBackend<eSpillOrder>(
        ApplyPrefix(GetPosition(), "Spills Setup Form Spill Order Select").Text(),
        QStringList{QStringLiteral("Numerical"), QStringLiteral("Strip")}, QList<eSpillOrder>{Numerical, Strip}, this);
    mSpillLayout = new cQtListBoxBackend<eSpillLayout>(
        ApplyPrefix(GetPosition(), "Spills Setup Form Spill Layout Select").Text(),
        QStringList{QStringLiteral("Auto"), QStringLiteral("Manual")}, QList<eSpillLayout>{Auto, Manual}, this);
    mBank1 = MakeSwitch("Spills Setup Form Bank1 Switch");
    mBank2 = MakeSwitch("Spills Setup Form Bank2 Switch");
    mSpillActive = MakeSwitch("Spills Setup Form Spill Active Switch");
    mRightToLeft = MakeSwitch("Spills Setup Form Right to Left Switch");
    mFrozenStrips = MakeSwitch("Spills Setup Form Allow Freeze");
    mPlaceDCA = MakeSwitch("Spills Setup Form Place Softkey DCA");
}

void cSpillsSetupForm::CreateAssignments()
{
    if (mDestroyed)
    {
        return;
    }
    const char* const target = mTargetName.c_str();
    mSpillOrder->Link(target, kSpillOrderParameter, 0, 1);
    mSpillLayout->Link(target, kSpillLayoutParameter, 0, 1);
    cQtBooleanSwitchDriver* const banks[] = {mBank1, mBank2};
    // Runs over the parameters, not the switches: with a single bank mBank2 exists but is left
    // unlinked.
    for (size_t bank = 0; bank < mBankParameters.size(); ++bank)
    {
        banks[bank]->Link(target, mBankParameters[bank], 0, 1, true);
    }
    mSpillActive->Link(target, kSpillActiveParameter, 0, 1, true);
    mRightToLeft->Link(target, kRightToLeftParameter, 0, 1, true);
    mFrozenStrips->Link(target, kFrozenStripsParameter, 0, 1, true);
    mPlaceDCA->Link(target, kPlaceDCAParameter, 0, 1, true);
}

void cSpillsSetupForm::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before the drivers are released, so a second call, such as the destructor's after the
    // tab's own, returns early.
    mDestroyed = true;
    mSpillOrder->DestroyDriver();
    mSpillLayout->DestroyDriver();
    mBank1->DestroyDriver();
    mBank2->DestroyDriver();
    mSpillActive->DestroyDriver();
}

bool cSpillsSetupForm::IsControlAllowed() const
{
    return nControlPermission::Allowed();
}

bool cSpillsSetupForm::toggle(QObject* Driver)
{
    cQtBooleanSwitchDriver* const switches[] = {mBank1,       mBank2,        mSpillActive,
                                                mRightToLeft, mFrozenStrips, mPlaceDCA};
    for (cQtBooleanSwitchDriver* const driver : switches)
    {
        // The page's object is only compared by address and never used itself, so null or a
        // foreign object matches nothing and ends in the trace below.
        if (driver == Driver)
        {
            if (!nControlPermission::AllowedOrTraced(kPage, "a switch press"))
            {
                return false;
            }
            // Works from the value the driver holds now: a switch that is on is asked to go off,
            // and the reverse.
            driver->setValue(!driver->GetValue());
            return true;
        }
    }
    DEBUG_ERR_TRACE("%s: a press on a switch not of this page refused", kPage);
    return false;
}

bool cSpillsSetupForm::selectOrder(int Index)
{
    // The range is checked before the permission, so a bad row is traced as such whoever the user
    // is. With the two orders above, rows -1 and 2 are both refused.
    if (Index < 0 || Index >= mSpillOrder->GetCount())
    {
        DEBUG_ERR_TRACE("%s: no spill order at row %d", kPage, Index);
        return false;
    }
    if (!nControlPermission::AllowedOrTraced(kPage, "a spill order change"))
    {
        return false;
    }
    mSpillOrder->setCurrentIndex(Index);
    return true;
}

bool cSpillsSetupForm::selectLayout(int Index)
{
    if (Index < 0 || Index >= mSpillLayout->GetCount())
    {
        DEBUG_ERR_TRACE("%s: no spill layout at row %d", kPage, Index);
        return false;
    }
    if (!nControlPermission::AllowedOrTraced(kPage, "a spill layout change"))
    {
        return false;
    }
    // Reached only with a row that exists and a permitted user; true tells the page that the
    // choice was handed to the list box.
    mSpillLayout->setCurrentIndex(Index);
    return true;
}
