/*
 * Builds five rotary drivers, links them to the surface's brightness object and puts the control
 * permission in front of changes made from the page. The kDrivers table drives this: a row's index
 * is both its eDriver value and its slot in mDrivers, so names, ranges and links stay in step. The
 * constructor must create the drivers before it links them. DestroyDrivers sets mDestroyed for
 * good, after which linking and the hardware binding are turned away. mSystemWrite opens the write
 * gate for the one change the system makes itself.
 */
#include "TouchScreen/Forms/Setup/Control/BrightnessSetupBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/ValueUnitStrings.h"
#include "TouchScreen/Forms/Setup/Control/ControlPermission.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The hardware control's range parameter on the driver's object.
constexpr UWORD kRangeParameter = 0x1002;
} // namespace

cBrightnessSetupBackend::cBrightnessSetupBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mTargetName(nDiscoveryPrefixes::Surface() + kTargetName)
{
    setObjectName(QStringLiteral("BrightnessSetupForm"));
    // The function-local static runs the lambda once per process, so further instances do not
    // register the page's resources again.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(brightnesssetup);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    CreateUI();
    CreateAssignments(0);
    nControlPermission::Follow(this, [this] { emit controlAllowedChanged(); });
}

cBrightnessSetupBackend::~cBrightnessSetupBackend()
{
    DestroyDrivers();
}

std::string cBrightnessSetupBackend::DriverName(eDriver driver)
{
    char name[sScreenObjectName::kCapacity];
    snprintf(name, sizeof(name), kNameFormat, kDrivers[size_t(driver)].mWord);
    return name;
}

void cBrightnessSetupBackend::CreateUI()
{
    const nTouchScreen::ePosition position = GetPosition();
    for (size_t index = 0; index < kDrivers.size(); ++index)
    {
        const sDriverRow& row = kDrivers[index];
        cQtSignalSlotContinuousControllerDriver* const driver = new cQtSignalSlotContinuousControllerDriver(
            ApplyPrefix(position, DriverName(eDriver(index)).c_str()).Text(), row.mMinimum, row.mMaximum, false,
            kReadDivider, this);
        // A change from the page needs the control permission; the system's own is let through.
        driver->SetWriteGate([this] {
            // mSystemWrite is tested first, so a system write neither depends on the user nor
            // leaves a refusal in the trace.
            return mSystemWrite || nControlPermission::AllowedOrTraced("Dimmer page", "a brightness change");
        });
        mDrivers[index] = driver;
    }
}

void cBrightnessSetupBackend::CreateAssignments(UBYTE remove)
{
    if (mDestroyed)
    {
        return;
    }
    for (size_t index = 0; index < kDrivers.size(); ++index)
    {
        mDrivers[index]->Link(mTargetName.c_str(), kDrivers[index].mParameter, remove, true);
    }
}

void cBrightnessSetupBackend::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    // The hardware control must let go of the backlight driver before the loop below releases that
    // driver's net object.
    if (cExternalControllerManagerBase* const manager = GetExternalControllerManager())
    {
        manager->DisconnectWidget(GetTouchScreenBacklightDriver());
    }
    for (cQtSignalSlotContinuousControllerDriver* const driver : mDrivers)
    {
        driver->DestroyDriver();
    }
}

bool cBrightnessSetupBackend::IsControlAllowed() const
{
    return nControlPermission::Allowed();
}

QString cBrightnessSetupBackend::LevelText(int word, int maximum)
{
    int percent = 0;
    if (maximum <= 0)
    {
        DEBUG_ERR_TRACE("Dimmer page: a rotary's top of %d gives no share", maximum);
    }
    else
    {
        const long long clamped = std::min(std::max(word, 0), maximum);
        // Adding half the divisor before the integer division rounds halves up: 1 of 200 gives
        // (200 + 200) / 400 = 1, while 4 of 1020 gives 1820 / 2040 = 0, so the surface LEDs at
        // their minimum read 0%.
        percent = int((clamped * 200 + maximum) / (2LL * maximum));
    }
    const cValueUnitStrings texts = cJVCCFormat::InterpretValue(UWORD(percent), 1.0, cJVCCFormat::PERCENTAGE,
                                                                cJVCCFormat::NO_DECIMAL_PLACES, true);
    return texts.value() + texts.units();
}

QString cBrightnessSetupBackend::valueText(int word, QObject* driver) const
{
    const auto* const rotary = qobject_cast<const cQtSignalSlotContinuousControllerDriver*>(driver);
    // Null, or an object that is not a rotary driver, has no top; passing 0 makes LevelText trace
    // it and show 0%.
    return LevelText(word, rotary != nullptr ? rotary->GetMaximumValue() : 0);
}

void cBrightnessSetupBackend::connectTouchScreenRotaryToHardwareControl()
{
    if (mDestroyed)
    {
        DEBUG_ERR_TRACE("Dimmer page: the hardware control asked for after its drivers went");
        return;
    }
    cQtSignalSlotContinuousControllerDriver* const driver = GetTouchScreenBacklightDriver();
    if (cExternalControllerManagerBase* const manager = GetExternalControllerManager())
    {
        // Without a name the binding is skipped, but the backlight is still turned up below.
        if (const char* const name = driver->GetObjectName())
        {
            manager->ConnectWidget(driver, name, cExternalControllerManagerBase::kValueParameter, kRangeParameter,
                                   cExternalControllerManagerBase::ABSOLUTE_CONTROL);
        }
    }
    // Raised around this single write and lowered at once, so that later changes from the page
    // meet the permission check again.
    mSystemWrite = true;
    driver->setNetworkValue(driver->GetMaximumValue());
    mSystemWrite = false;
}
