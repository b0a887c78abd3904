/*
 * Builds the drivers of one equaliser band, links them to the parameters the page supplies and
 * takes them down again. The constructor's flags decide the names and which optional switches
 * exist; Link then connects just those controls that have both a parameter and a driver. Link and
 * DestroyDrivers both rely on the frequency, width, gain and bypass drivers, which the constructor
 * makes for every band.
 */
#include "TouchScreen/Forms/Processing/PEQ/PEQBandDrivers.h"

#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

using namespace nProcessingPage;

namespace
{
// The prefix brings its own trailing blank, so none is added after it: "L ", "Channel", "PEQ",
// "LF" and "Band Bypass Switch" give "L Channel PEQ LF Band Bypass Switch".
QByteArray DriverName(const char* prefix, const char* owner, const char* eq, const char* band, const char* what)
{
    return QByteArray(prefix) + owner + ' ' + eq + ' ' + band + ' ' + what;
}
} // namespace

cPEQBandDrivers::cPEQBandDrivers(const char* prefix, const char* bandName, UWORD minimumFrequency,
                                 UWORD maximumFrequency, bool fxUnit, bool typeSwitch, QObject* parent, bool neq12)
    : QObject(parent), mBandName(bandName != nullptr ? bandName : "")
{
    const char* const p = prefix != nullptr ? prefix : "";
    const char* const band = mBandName.constData();
    // The 12-band mix EQ belongs to a channel, never to an FX unit.
    const char* const owner = neq12 || !fxUnit ? "Channel" : "FX Unit";
    const char* const eq = neq12 ? "NEQ12" : "PEQ";
    auto name = [&](const char* kind, const char* what) { return DriverName(p, owner, kind, band, what); };
    if (typeSwitch)
    {
        // The two type switches of the 12-band EQ are named with "NEQ", while its other drivers
        // use "NEQ12"; the lambda therefore takes the kind as an argument instead of capturing eq.
        mType = new cQtIntegerSwitchDriver(this, name(neq12 ? "NEQ" : "PEQ", "Shelf Switch").constData(), kReadDivider,
                                           true);
    }
    mFrequency = new cQtSignalSlotContinuousControllerDriver(this, name(eq, "Freq TFT Edit Box").constData(),
                                                             minimumFrequency, maximumFrequency, false, kReadDivider);
    mWidth = new cQtSignalSlotContinuousControllerDriver(this, name(eq, "Width TFT Edit Box").constData(), 0,
                                                         kWidthMaximum, false, kReadDivider);
    mGain = new cQtSignalSlotContinuousControllerDriver(this, name(eq, "Gain TFT Edit Box").constData(), kGainMinimum,
                                                        kGainMaximum, false, kReadDivider);
    mBypass = new cQtBooleanSwitchDriver(this, name(eq, "Band Bypass Switch").constData(), kReadDivider, true);
    if (neq12 && typeSwitch)
    {
        mPassType = new cQtIntegerSwitchDriver(this, name("NEQ", "EQ Pass Type").constData(), kReadDivider, true);
    }
}

cPEQBandDrivers::~cPEQBandDrivers()
{
    // This body runs before QObject deletes the children, so the driver pointers are still valid
    // here. After an explicit DestroyDrivers the calls are made a second time, since the pointers
    // are not cleared.
    DestroyDrivers();
}

// Frequency and bypass are required; an empty optional leaves its control unlinked. A type or pass
// type given to a band built without that switch is ignored, so a caller may pass the parameter
// without checking how the band was made.
void cPEQBandDrivers::Link(const char* objectName, std::optional<UWORD> frequencyRange, UWORD frequency,
                           std::optional<UWORD> width, std::optional<UWORD> gain, std::optional<UWORD> type,
                           std::optional<UWORD> passType, UWORD bypass)
{
    if (frequencyRange)
    {
        mFrequency->LinkRange(objectName, *frequencyRange, kMake);
    }
    mFrequency->Link(objectName, frequency, kMake, true);
    if (width)
    {
        mWidth->Link(objectName, *width, kMake, true);
    }
    if (gain)
    {
        mGain->Link(objectName, *gain, kMake, true);
    }
    if (type && mType != nullptr)
    {
        mType->Link(objectName, *type, kMake, kSendNow, true);
    }
    if (passType && mPassType != nullptr)
    {
        mPassType->Link(objectName, *passType, kMake, kSendNow, true);
    }
    mBypass->Link(objectName, bypass, kMake, kSendNow, true);
}

void cPEQBandDrivers::DestroyDrivers()
{
    if (mType != nullptr)
    {
        mType->DestroyDriver();
    }
    if (mPassType != nullptr)
    {
        mPassType->DestroyDriver();
    }
    mFrequency->DestroyDriver();
    mWidth->DestroyDriver();
    mGain->DestroyDriver();
    mBypass->DestroyDriver();
}
