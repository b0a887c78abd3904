/*
 * Creates the drivers behind a side-chain filter panel, names them after the screen position and
 * the page, and links them to parameters of the current channel selector. The graph is given the
 * same parameter numbers as the switches and frequency controls, so curve and controls follow the
 * same values. Construction only makes the drivers; Link ties them to a channel selector, and
 * DestroyDrivers takes down the whole set, key source included.
 */
#include "TouchScreen/Core/SideChainBackend.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

#include <QByteArray>

#include <string>

namespace
{
QByteArray DriverName(const sScreenObjectName& prefixed, const char* what)
{
    // For "Gate", the name ends in "Gate Side Chain Graph"; the position word is already in the
    // prefixed part, which keeps the names of different screens apart.
    return QByteArray(prefixed.Text()) + " Side Chain " + what;
}
} // namespace

// Members are initialised in the order they are declared, so mName must stay ahead of the drivers,
// whose names are built from it. Each DriverName temporary lives only until its driver's
// constructor call is over.
cSideChainBackend::cSideChainBackend(const char* name, bool compressor, const cControlData& controlData,
                                     QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      mName(ApplyPrefix(controlData.GetPosition(), name != nullptr ? name : "")),
      mHighPassType(new cQtIntegerSwitchDriver(this, DriverName(mName, "HPF Type Switch").constData(), kReadDivider,
                                               true)),
      mLowPassType(new cQtIntegerSwitchDriver(this, DriverName(mName, "LPF Type Switch").constData(), kReadDivider,
                                              true)),
      mBandPassEnable(new cQtBooleanSwitchDriver(this, DriverName(mName, "Band Pass Type Switch").constData(),
                                                 kReadDivider, true)),
      mHighPassFrequency(new cQtSignalSlotContinuousControllerDriver(
          this, DriverName(mName, "HPF TFT Edit Box").constData(), kHighPassMinimum, kHighPassMaximum, false,
          kReadDivider)),
      mLowPassFrequency(new cQtSignalSlotContinuousControllerDriver(
          this, DriverName(mName, "LPF TFT Edit Box").constData(), kLowPassMinimum, kLowPassMaximum, false,
          kReadDivider)),
      mBandPassFrequency(new cQtSignalSlotContinuousControllerDriver(
          this, DriverName(mName, "Band Pass TFT Edit Box").constData(), kBandPassMinimum, kBandPassMaximum, false,
          kReadDivider)),
      mGraph(new cPEQDriver(DriverName(mName, "Graph").constData(), kGraphBands, this)),
      mBypass(new cQtBooleanSwitchDriver(this, DriverName(mName, "In Out Switch").constData(), kReadDivider, true)),
      mSelect(new cSideChainSelectBackend(mName.Text(), compressor, *this, this))
{
    // Starts at 200 Hz: 26007 / 4608 is about 5.64, and 4 x 2^5.64 is about 200. The graph bands
    // get the same starting word in Link.
    mBandPassFrequency->setNetworkValue(kBandPassInitial);
}

cSideChainBackend::~cSideChainBackend()
{
    // Runs while the drivers still exist, since QObject deletes its children later. A page that
    // has already called DestroyDrivers causes a second pass here, so each driver has to accept
    // being destroyed twice.
    DestroyDrivers();
}

bool cSideChainBackend::Link(const sParameters& p)
{
    // All fields are UWORD, so a swapped pair would compile unnoticed. Low pass goes first
    // although its number is the higher one: 4125 before 4124 for the gate.
    return Link(p.mLowPassFrequency, p.mHighPassFrequency, p.mLowPassType, p.mHighPassType, p.mInOut, p.mBandPass,
                p.mBandPassFrequency);
}

bool cSideChainBackend::Link(UWORD lowPassFrequency, UWORD highPassFrequency, UWORD lowPassType, UWORD highPassType,
                             UWORD inOut, UWORD bandPass, UWORD bandPassFrequency)
{
    const std::string target = cUIManagerHolder::GetStageBoxPrefix() + GetChannelSelectorName().Text();
    // Points into target, so target has to stay alive and unchanged until the last Link call
    // below.
    const char* const selector = target.c_str();
    constexpr UBYTE kKeep = 0;
    constexpr UBYTE kSendNow = 1;
    mBypass->Link(selector, inOut, kKeep, kSendNow, true);
    mLowPassFrequency->Link(selector, lowPassFrequency, kKeep, true);
    mHighPassFrequency->Link(selector, highPassFrequency, kKeep, true);
    mBandPassFrequency->Link(selector, bandPassFrequency, kKeep, true);
    // The high-pass side; its range, width, gain and slopes are fixed.
    bool queued = mGraph->LinkBand(0, selector, inOut, 0, highPassFrequency, 0, 0, highPassType, 0, 0, bandPass,
                                   bandPassFrequency, kKeep, true, kHighPassMinimum, kHighPassMaximum,
                                   kHighPassMaximum, 0, 0, 0, 0, 0, false, kBandPassInitial);
    // The low-pass side, never band pass.
    queued = mGraph->LinkBand(1, selector, inOut, 0, lowPassFrequency, 0, 0, lowPassType, 0, 0, 0, 0, kKeep, true,
                              kLowPassMinimum, kLowPassMaximum, kLowPassMaximum, 0, 0, 0, 0, 0, false,
                              kBandPassInitial) &&
             queued;
    mLowPassType->Link(selector, lowPassType, kKeep, kSendNow, true);
    mHighPassType->Link(selector, highPassType, kKeep, kSendNow, true);
    mBandPassEnable->Link(selector, bandPass, kKeep, kSendNow, true);
    // The second LinkBand call stands left of its &&, so the low-pass band is linked even when the
    // high-pass band failed.
    return queued;
}

// The driver objects are not deleted here, so the getters go on returning valid pointers.
void cSideChainBackend::DestroyDrivers()
{
    mHighPassType->DestroyDriver();
    mLowPassType->DestroyDriver();
    mBandPassEnable->DestroyDriver();
    mHighPassFrequency->DestroyDriver();
    mLowPassFrequency->DestroyDriver();
    mBandPassFrequency->DestroyDriver();
    mGraph->DestroyDriver();
    mBypass->DestroyDriver();
    mSelect->DestroyDrivers();
}
