/*
 * Creates the drivers for an input's high-pass and low-pass filters and links them to parameters
 * of the channel selector. The constructor makes every driver first and then calls
 * CreateStaticAssignments, which dereferences them all. Each filter's switch and frequency use the
 * same parameters as its band in the graph, so control and curve follow the same values.
 * DestroyDrivers ends the drivers, and the objects themselves go later as children of the page.
 */
#include "TouchScreen/Forms/Processing/Filters/FiltersFormBackend.h"

#include "Common/StageBox/ParametricEQType.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

using namespace nProcessingPage;

cFiltersFormBackend::cFiltersFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    EnsurePageResources();
    setObjectName(QStringLiteral("FiltersForm"));
    // The graph has two bands, matching the LinkBand calls: 0 for the high-pass and 1 for the
    // low-pass.
    mGraph = new cPEQDriver(Named(*this, "%s Preamp HPF Graph", "Filters Form").constData(), 2, this);
    mHPFBypass = new cQtBooleanSwitchDriver(this, Named(*this, "Preamp HPF In Switch").constData(), kReadDivider, true);
    mLPFBypass = new cQtBooleanSwitchDriver(this, Named(*this, "Preamp LPF In Switch").constData(), kReadDivider, true);
    // The two ranges start at the same word, 10699, but the high-pass ends at 41314 and the
    // low-pass goes on to 56622.
    mHPFFrequency = new cQtSignalSlotContinuousControllerDriver(
        this, Named(*this, "%s Preamp HPF Freq Textfield", "Preamp Form").constData(), kHPFMinimum, kHPFMaximum, false,
        kReadDivider);
    mLPFFrequency = new cQtSignalSlotContinuousControllerDriver(
        this, Named(*this, "%s Preamp LPF Freq Textfield", "Preamp Form").constData(), kLPFMinimum, kLPFMaximum, false,
        kReadDivider);
    // The first four slopes only: the 48 dB slope is not offered here.
    mHPFType = new cQtListBoxBackend<unsigned char>(
        Named(*this, "Preamp HPF Type Select").constData(),
        {QStringLiteral("12dB Butterworth"), QStringLiteral("18dB Butterworth"), QStringLiteral("24dB Butterworth"),
         QStringLiteral("18dB Bessel")},
        {UBYTE(nPEQ::HPF_BUTTERWORTH_12_DB), UBYTE(nPEQ::HPF_BUTTERWORTH_18_DB), UBYTE(nPEQ::HPF_BUTTERWORTH_24_DB),
         UBYTE(nPEQ::HPF_BESSEL_18_DB)},
        this);
    CreateStaticAssignments(kMake);
}

cFiltersFormBackend::~cFiltersFormBackend()
{
    DestroyDrivers();
}

// The same calls make and remove the links, with the flag handed to each driver, so both
// directions cover the same parameters.
void cFiltersFormBackend::CreateStaticAssignments(UBYTE remove)
{
    // Holds the string for the whole method, since name points into it.
    const std::string selector = SelectorName(*this);
    const char* const name = selector.c_str();
    mHPFBypass->Link(name, kHPFOut, remove, kSendNow, true);
    mHPFFrequency->Link(name, kHPFFrequency, remove, true);
    mHPFType->Link(name, kHPFSlope, remove, kSendNow);
    // Band 0 is always a high-pass: the slope parameter sets its slope, never its kind.
    mGraph->LinkBand(0, name, kHPFOut, 0, kHPFFrequency, 0, 0, 0, kHPFSlope, 0, 0, 0, remove, false, kHPFMinimum,
                     kHPFMaximum, kHPFMinimum, 0, 0, UBYTE(nPEQ::HPASS), UBYTE(nPEQ::HPF_BUTTERWORTH_12_DB), 0, false,
                     kBandPassDefault);
    mLPFBypass->Link(name, kLPFOut, remove, kSendNow, true);
    mLPFFrequency->Link(name, kLPFFrequency, remove, true);
    // Unlike band 0, this band has no slope parameter, and the value after its range is the
    // maximum where band 0 passes the minimum.
    mGraph->LinkBand(1, name, kLPFOut, 0, kLPFFrequency, 0, 0, 0, 0, 0, 0, 0, remove, false, kLPFMinimum,
                     kLPFMaximum, kLPFMaximum, 0, 0, UBYTE(nPEQ::LPASS), 0, 0, false, kBandPassDefault);
}

void cFiltersFormBackend::DestroyDrivers()
{
    mGraph->DestroyDriver();
    mHPFBypass->DestroyDriver();
    mLPFBypass->DestroyDriver();
    mHPFFrequency->DestroyDriver();
    mLPFFrequency->DestroyDriver();
    mHPFType->DestroyDriver();
}
