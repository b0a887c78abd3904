/*
 * Makes the valve panel's controls, links them once to the channel selector and takes them down
 * again. The control links stay as they are when the channel changes; only the meters are moved,
 * through mMeters.Follow in ChangeChannel. The constructor does not call Follow, so the owner has
 * to pass a first channel before the meters have one to follow.
 */
#include "TouchScreen/Forms/Processing/Preamp/DualStageBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr UBYTE kMake = 0;
constexpr UBYTE kSendNow = 1;

// Returning a std::string copies the text before the prefixed temporary goes away; callers can
// then use c_str() until the end of the full expression that makes the driver.
std::string Named(const cControlData& data, const char* name)
{
    return cControlData::ApplyPrefix(data.GetPosition(), name).Text();
}

cQtSignalSlotContinuousControllerDriver* Continuous(QObject* parent, const cControlData& data, const char* name,
                                                    UWORD minimum, UWORD maximum)
{
    return new cQtSignalSlotContinuousControllerDriver(parent, Named(data, name).c_str(), minimum, maximum, false,
                                                       kReadDivider);
}
} // namespace

// The drivers can take this as their parent inside the initialiser list because the QObject base
// is already constructed. Ranges are raw engine values: the harmonic control reaches 0x900 either
// side of 0x8000, while the out trim goes 0x1800 below it but only 0xC00 above.
cDualStageBackend::cDualStageBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      mStage1Type(new cQtBooleanSwitchDriver(this, Named(controlData, "Preamp Model Stage 1 Valve Type").c_str(),
                                             kReadDivider, true)),
      mHarmonicGain(Continuous(this, controlData, "Preamp Model Harmonic Control", 0x7700, 0x8900)),
      mStage2Bias(Continuous(this, controlData, "Preamp Model Stage 2 Bias Rotary", 0, 22)),
      mStage2Type(new cQtIntegerSwitchDriver(this, Named(controlData, "Preamp Model Stage 2 Valve Type").c_str(),
                                             kReadDivider, true)),
      mHiDrive(new cQtBooleanSwitchDriver(this, Named(controlData, "Preamp Model Drive Rotary").c_str(),
                                          kReadDivider, true)),
      mHF(Continuous(this, controlData, "Preamp Model Grid Resonance Control", 0x8000, 0x8600)),
      mOutTrim(Continuous(this, controlData, "Preamp Model Out Trim Control", 0x6800, 0x8C00)),
      mMeters(cPreampMeterLinks::MakeMeter(this, Named(controlData, "Preamp Model Meter Left").c_str()),
              cPreampMeterLinks::MakeMeter(this, Named(controlData, "Preamp Model Meter Right").c_str()))
{
    setObjectName(QStringLiteral("PreampForm"));
    const std::string selector = cUIManagerHolder::GetStageBoxPrefix() + GetChannelSelectorName().Text();
    const char* const s = selector.c_str();
    // The parameters run from 0x1012 to 0x1018 without a gap but not in the order of the controls:
    // HF has 0x1013 and the stage 2 bias 0x1016. Match them by control, not by position.
    mStage1Type->Link(s, 0x1012, kMake, kSendNow, true);
    mHarmonicGain->Link(s, 0x1017, kMake, true);
    mStage2Bias->Link(s, 0x1016, kMake, true);
    mStage2Type->Link(s, 0x1014, kMake, kSendNow, true);
    mHiDrive->Link(s, 0x1015, kMake, kSendNow, true);
    mHF->Link(s, 0x1013, kMake, true);
    mOutTrim->Link(s, 0x1018, kMake, true);
}

cDualStageBackend::~cDualStageBackend()
{
    DestroyDrivers();
}

void cDualStageBackend::ChangeChannel(cChannel* channel)
{
    if (channel == nullptr || !channel->HasChannelTypeGotPreamp())
    {
        return;
    }
    mChannel = channel;
    // The meters move before the signal goes out, so a slot that reads them on channelChanged
    // finds them already following the new channel.
    mMeters.Follow(channel);
    emit channelChanged(channel);
}

void cDualStageBackend::DestroyDrivers()
{
    mStage1Type->DestroyDriver();
    mHarmonicGain->DestroyDriver();
    mStage2Bias->DestroyDriver();
    mStage2Type->DestroyDriver();
    mHiDrive->DestroyDriver();
    mHF->DestroyDriver();
    mOutTrim->DestroyDriver();
    mMeters.DestroyDrivers();
}
