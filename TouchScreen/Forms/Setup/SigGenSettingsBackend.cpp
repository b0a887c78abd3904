/*
 * Creates the generator's drivers, then links them by name to parameters of the engine's generator
 * manager and of the metering repeater. The constructor runs the whole sequence: drivers, write
 * gates, permission relay, links. Teardown drops the drivers' net objects first and leaves the
 * driver objects to Qt's parent ownership.
 */
#include "TouchScreen/Forms/Setup/SigGenSettingsBackend.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Forms/Setup/Audio/AudioPermission.h"
#include "TouchScreen/Forms/Setup/SetupAssignStripTypes.h"

#include <string>

cSigGenSettingsBackend::cSigGenSettingsBackend(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("SigGenSettingsBackend"));
    // The pages that show these controls, the RTA page's among them.
    nSetupAssign::EnsurePageResources();
    mSignalType = new tTypeList("SigGen Signal Type ListBox",
                                {QStringLiteral("Sine"), QStringLiteral("White Noise"), QStringLiteral("Pink Noise"),
                                 QStringLiteral("Band Pass Noise")},
                                {nSigGen::SINE, nSigGen::WHITE_NOISE, nSigGen::PINK_NOISE, nSigGen::BAND_PASS_NOISE},
                                this);
    // The minimum is "off" and travels as 0.
    mLevel = new cQtSignalSlotContinuousControllerDriver("SigGen Level TextField", kLevelMinimum, kLevelMaximum, true,
                                                         kReadDivider, this);
    // Both limits follow the header's formula: 10699 / 4608 is about 2.32, and 4 x 2^2.32 gives 20
    // Hz; 56622 / 4608 is about 12.29, which gives 20 kHz. Unlike the level, the minimum here is a
    // real value, hence false.
    mFrequency = new cQtSignalSlotContinuousControllerDriver("SigGen Frequency TextField", kFrequencyMinimum,
                                                             kFrequencyMaximum, false, kReadDivider, this);
    mMute = new cQtBooleanSwitchDriver("SigGen Mute Button", kReadDivider, true, this);
    mMeter = new cQtSignalSlotMeterDriver("SigGen Meter", -12288, 0, 32767, -768, false, BALLISTICS_NONE, this);

    // The gates go in before CreateAssignments, so no link exists while these three drivers are
    // still ungated.
    mLevel->SetWriteGate([] { return MayWrite("a level change"); });
    mFrequency->SetWriteGate([] { return MayWrite("a frequency change"); });
    mMute->SetWriteGate([] { return MayWrite("a mute change"); });
    // Passes a permission change on as the property's notify signal, which makes QML bindings read
    // havePermission again.
    nAudioPermission::Follow(this, [this] { emit havePermissionChanged(); });
    CreateAssignments();
}

cSigGenSettingsBackend::~cSigGenSettingsBackend()
{
    DestroyDrivers();
}

bool cSigGenSettingsBackend::MayWrite(const char* what)
{
    return nAudioPermission::AllowedOrTraced("Signal generator", what);
}

bool cSigGenSettingsBackend::HavePermission() const
{
    return nAudioPermission::Allowed();
}

void cSigGenSettingsBackend::CreateAssignments()
{
    const std::string manager = nDiscoveryPrefixes::StageBox() + kManagerName;
    mSignalType->Link(manager.c_str(), kTypeParameter, 0, 1);
    mLevel->Link(manager.c_str(), kLevelParameter, 0, true);
    mFrequency->Link(manager.c_str(), kFrequencyParameter, 0, true);
    mMute->Link(manager.c_str(), kMuteParameter, 0, 1, true);
    const std::string repeater = nDiscoveryPrefixes::StageBox() + kMeteringRepeaterName;
    mMeter->Link(repeater.c_str(), cMeteringUtility::GetParamPoint(eMeterType(kMeterType), 0), false);
}

void cSigGenSettingsBackend::DestroyDrivers()
{
    // The driver objects themselves stay, so the pointers that QML reads through CONSTANT
    // properties remain valid until this object is deleted.
    mSignalType->DestroyDriver();
    mLevel->DestroyDriver();
    mFrequency->DestroyDriver();
    mMute->DestroyDriver();
    mMeter->DestroyDriver();
}
