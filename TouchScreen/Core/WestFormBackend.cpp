/*
 * Keeps three level meters, a PAFL selection driver and a PAFL clear object in step with the
 * selected PAFL bus and the current mixer configuration. The constructor makes and links them;
 * later a changed selection or configuration runs LinkPAFLMeters twice, first to unlink and then
 * to link. The unlink works from the parameters the last link stored, so the two calls must keep
 * that order. DestroyDrivers sets a flag that makes both relinking slots return at once.
 */
#include "TouchScreen/Core/WestFormBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterThresholds.h"
#include "TouchScreen/Core/PAFLCLearNetObject.h"

#include <string>

namespace
{
constexpr const char* kMeteringRepeaterName = "Metering Repeater";
constexpr const char* kBankSwitcherName = "Bank Switcher Manager";
constexpr UBYTE kReadDivider = 50;
// The main that is no left or right: the centre or mono one.
constexpr UBYTE kThirdMain = 2;
} // namespace

// Built once, on the first call, and shared by every meter; the reference stays valid until the
// program ends.
const QList<GAIN>& cWestFormBackend::PAFLMeterSteps()
{
    // The pip meters' full-height table.
    static const QList<GAIN> steps(nSteppedMeterThresholds::kFullHeight.cbegin(),
                                   nSteppedMeterThresholds::kFullHeight.cend());
    return steps;
}

cWestFormBackend::cWestFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(ApplyObjectNamePrefix(QStringLiteral("WestFormBackend")));
    mLeftPAFLMeterDriver = MakeMeter("West PAFL Meter Left");
    mRightPAFLMeterDriver = MakeMeter("West PAFL Meter Right");
    mMonoPAFLMeterDriver = MakeMeter("West PAFL Meter Mono");
    mPAFLNumberDriver =
        new cQtIntegerSwitchDriver(this, ApplyPrefix(GetPosition(), "West PAFL Number Driver").Text(), kReadDivider, true);
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cWestFormBackend::MixerConfigurationChanged);
    }
    connect(mPAFLNumberDriver, &cQtIntegerSwitchDriver::ValueChanged, this, &cWestFormBackend::PAFLNumberChanged);
    // The slot is connected by now, but a starting 0 equals mPAFLNumber, so PAFLNumberChanged
    // returns without touching the meters.
    mPAFLNumberDriver->setValue(mPAFLNumber);
    const std::string bankSwitcher = nDiscoveryPrefixes::Surface() + kBankSwitcherName;
    mPAFLNumberDriver->Link(bankSwitcher.c_str(), kPAFLSelectionParameter, 0, 1, true);
    LinkPAFLMeters(false);
    {
        // A net object of its own, not a driver's: made under the lock, as it is unregistered and deleted.
        cSyscallMessagesPollLocker pollLock;
        mPAFLClear = new cPAFLCLearNetObject(ApplyPrefix(GetPosition(), cPAFLCLearNetObject::kName).Text());
    }
    // Only the two screens have a channel selector; outside them the key clears nothing.
    if (GetPosition() == nTouchScreen::Left || GetPosition() == nTouchScreen::Right)
    {
        mPAFLClear->Link(GetChannelSelectorName().Text(), false);
    }
}

cWestFormBackend::~cWestFormBackend()
{
    // Unlike the drivers, the clear object is not handed this as a parent, so it is deleted here.
    // The lock lasts to the end of the body and so covers the delete.
    cSyscallMessagesPollLocker pollLock;
    delete mPAFLClear;
}

cSteppedMeterDriver* cWestFormBackend::MakeMeter(const char* name)
{
    return new cSteppedMeterDriver(PAFLMeterSteps(), 0, this, ApplyPrefix(GetPosition(), name).Text(), kAttackStep,
                                   kDecayStep, false, BALLISTICS_NONE);
}

// Modes without a third main leave the switch and get kNoMeterParameter, which showMonoMeter reads
// as "do not show".
UWORD cWestFormBackend::GetMonoMeterParamPoint(const sMixerConfigurationSettings& configuration)
{
    switch (configuration.mMainMixMode)
    {
    case nMixerConfig::LRM_SUM:
    case nMixerConfig::LRM:
    case nMixerConfig::LCR:
    case nMixerConfig::SURR_5P1:
    case nMixerConfig::LCR_PLUS:
        return UWORD(kFirstMixMeterParameter + configuration.GetNumberOfMixChannel(MAIN_CHANNEL, kThirdMain));
    case nMixerConfig::NONE:
    case nMixerConfig::LR:
        break;
    }
    return kNoMeterParameter;
}

// Linking works the parameters out afresh and stores them; removing reuses the stored ones. A
// remove must not recompute them: the configuration may already be the new one, and the drivers
// would be unlinked from parameters they were not linked to.
void cWestFormBackend::LinkPAFLMeters(bool remove)
{
    if (remove && (mLeftParameter == 0 || mRightParameter == 0))
    {
        // Never linked: nothing to undo.
        return;
    }
    if (!remove)
    {
        const sMixerConfigurationSettings configuration = cProjectUIUtility::GetCurrentMixerConfiguration();
        if (mPAFLNumber < configuration.mNumberOfPAFLs)
        {
            // Left and right are neighbours: a mix channel of 40 gives 0x14AB for the left meter
            // and 0x14AC for the right.
            const UBYTE mix = configuration.GetNumberOfMixChannel(STEREO_PAFL_CHANNEL, mPAFLNumber);
            mLeftParameter = UWORD(kFirstMixMeterParameter + mix);
            mRightParameter = UWORD(kFirstMixMeterParameter + 1 + mix);
        }
        else
        {
            // A selection beyond the configured buses is still linked, to the meterless parameter.
            // That is not 0, so the next remove passes the guard above and undoes it like any
            // other link.
            mLeftParameter = kNoMeterParameter;
            mRightParameter = kNoMeterParameter;
        }
        mMonoParameter = GetMonoMeterParamPoint(configuration);
    }
    const std::string repeater = nDiscoveryPrefixes::StageBox() + kMeteringRepeaterName;
    mLeftPAFLMeterDriver->Link(repeater.c_str(), mLeftParameter, remove);
    mRightPAFLMeterDriver->Link(repeater.c_str(), mRightParameter, remove);
    mMonoPAFLMeterDriver->Link(repeater.c_str(), mMonoParameter, remove);
    mLinkCount += 3;
    // Emitted on a remove too, when mMonoParameter still holds the old value.
    emit showMonoMeterChanged();
}

void cWestFormBackend::MixerConfigurationChanged()
{
    if (mDestroyed)
    {
        return;
    }
    LinkPAFLMeters(true);
    LinkPAFLMeters(false);
}

void cWestFormBackend::PAFLNumberChanged(int number)
{
    if (mDestroyed || number == int(mPAFLNumber))
    {
        return;
    }
    // Tested before anything is unlinked, so a refused number leaves the meters as they are. The
    // cast below would otherwise turn 256 into 0.
    if (number < 0 || number > 0xFF)
    {
        DEBUG_ERR_TRACE("PAFL number %d refused", number);
        return;
    }
    LinkPAFLMeters(true);
    mPAFLNumber = UBYTE(number);
    LinkPAFLMeters(false);
}

void cWestFormBackend::clearPAFL()
{
    if (mPAFLClear != nullptr)
    {
        mPAFLClear->clearPAFL();
    }
}

void cWestFormBackend::DestroyDrivers()
{
    // Set first, so that a signal raised while the drivers are being destroyed finds both slots
    // closed.
    mDestroyed = true;
    mLeftPAFLMeterDriver->DestroyDriver();
    mRightPAFLMeterDriver->DestroyDriver();
    mMonoPAFLMeterDriver->DestroyDriver();
    mPAFLNumberDriver->DestroyDriver();
    mPAFLClear->DestroyDriver();
}
