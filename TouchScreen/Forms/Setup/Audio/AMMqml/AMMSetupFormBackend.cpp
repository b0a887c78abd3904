/*
 * Creates the setup view's drivers and links each to one of the AMM manager's parameters. Six
 * continuous drivers come from one table, which CreateUI, CreateAssignments and DestroyDrivers all
 * walk, so a new row is created, linked and released without further code. The high-pass and
 * low-pass frequencies are each linked twice, to a text field and to a band of the filter graph,
 * and the shared parameter keeps the two together. Selecting a frequency field goes through
 * BandOfDriver and leaves as a request to select that band.
 */
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMSetupFormBackend.h"

#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/PEQDriver.h"

namespace
{
typedef cUIAutoMicMixerManager tManager;
constexpr UBYTE kReadDivider = 50;
// The side-chain filter's frequency ranges: 20 Hz to 5 kHz and 120 Hz to 20 kHz.
constexpr UWORD kHighPassMinimum = 10699;
constexpr UWORD kHighPassMaximum = 47406;
// The frequency scale is logarithmic, about 4608 steps to the octave: 120 Hz lies 2.585 octaves
// above 20 Hz, and 22611 - 10699 = 11912 steps.
constexpr UWORD kLowPassMinimum = 22611;
constexpr UWORD kLowPassMaximum = 56622;
} // namespace

// Each row points to the member that holds its driver, so the loops can fill and use it through
// this->*row.mDriver. The two dB ranges use 256 steps per dB with 0 dB at 32768: -90 dB is 32768 -
// 90 * 256 = 9728, and -3 dB is 32768 - 768 = 32000.
const cAMMSetupFormBackend::sContinuousRow cAMMSetupFormBackend::kContinuousRows[] = {
    {&cAMMSetupFormBackend::mHPF, "AMM HPF TextField", kHighPassMinimum, kHighPassMaximum, tManager::HIGH_PASS},
    {&cAMMSetupFormBackend::mLPF, "AMM LPF TextField", kLowPassMinimum, kLowPassMaximum, tManager::LOW_PASS},
    {&cAMMSetupFormBackend::mChairThreshold, "AMM Chair Threshold TextField", 32784, 32928, tManager::CHAIR_THRESHOLD},
    // -90 dB to -10 dB.
    {&cAMMSetupFormBackend::mDepth, "AMM Depth TextField", 9728, 30208, tManager::GATE_DEPTH},
    {&cAMMSetupFormBackend::mHold, "AMM Hold TextField", 100, 500, tManager::HOLD_TIME},
    // -40 dB to -3 dB.
    {&cAMMSetupFormBackend::mChairOverride, "AMM Chair Override TextField", 22528, 32000, tManager::CHAIR_OVERRIDE},
};

cAMMSetupFormBackend::cAMMSetupFormBackend(const cControlData& data, QObject* parent)
    : QObject(parent), cControlData(data)
{
    setObjectName(QStringLiteral("AMMSetupForm"));
    // CreateUI must come first, as CreateAssignments uses every driver pointer unchecked. Run
    // CreateUI only once: a second run would overwrite the pointers, and DestroyDrivers would miss
    // the earlier drivers.
    CreateUI();
    CreateAssignments();
}

cAMMSetupFormBackend::~cAMMSetupFormBackend()
{
    DestroyDrivers();
}

void cAMMSetupFormBackend::CreateUI()
{
    // Returns the name by value, so it lasts only to the end of the statement that calls it. Keep
    // each Text() inside the constructor call that reads it.
    const auto name = [&](const char* what) { return ApplyPrefix(GetPosition(), what); };
    mNOMMode = new cQtBooleanSwitchDriver(this, name("AMM NOM Mode Driver").Text(), kReadDivider, true);
    mFollowFader = new cQtBooleanSwitchDriver(this, name("AMM follow fader driver").Text(), kReadDivider, true);
    for (const sContinuousRow& row : kContinuousRows)
    {
        this->*row.mDriver = new cQtSignalSlotContinuousControllerDriver(this, name(row.mName).Text(), row.mMinimum,
                                                                          row.mMaximum, false, kReadDivider);
    }
    mFilter = new cPEQDriver(name("AMM Parametric Widget").Text(), 2, this);
    // Texts and values pair up by position, so "4.5 dB" goes with value 1; keep both lists the
    // same length and order.
    mNOMAttenuation = new cQtListBoxBackend<UBYTE>(name("AMM NOM Attenuation Combo").Text(),
                                                   {QStringLiteral("3 dB"), QStringLiteral("4.5 dB"),
                                                    QStringLiteral("6 dB")},
                                                   {0, 1, 2}, this);
}

void cAMMSetupFormBackend::CreateAssignments()
{
    const char* const manager = tManager::kName;
    mNOMMode->Link(manager, tManager::NOM_MODE, 0, 1, true);
    mFollowFader->Link(manager, tManager::FOLLOW_FADER, 0, 1, true);
    for (const sContinuousRow& row : kContinuousRows)
    {
        (this->*row.mDriver)->Link(manager, row.mParameter, 0, true);
    }
    mNOMAttenuation->Link(manager, tManager::ATTENUATION, 0, 1);
    // Only the two frequencies follow the manager; every other band setting is fixed.
    const struct
    {
        UBYTE mBand;
        UWORD mParameter;
        UWORD mMinimum;
        UWORD mMaximum;
    } bands[] = {{kHighPassBand, tManager::HIGH_PASS, kHighPassMinimum, kHighPassMaximum},
                 {kLowPassBand, tManager::LOW_PASS, kLowPassMinimum, kLowPassMaximum}};
    for (const auto& band : bands)
    {
        // Uses the same parameter and limits as the band's text field, so that graph and field
        // cover the same range.
        mFilter->LinkBand(band.mBand, manager, 0, 0, band.mParameter, 0, 0, 0, 0, 0, 0, 0, 0, false, band.mMinimum,
                          band.mMaximum, band.mMinimum, 0, 0, 0, 0, 0, false, kBandPassFrequency);
    }
}

void cAMMSetupFormBackend::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    mNOMMode->DestroyDriver();
    mFollowFader->DestroyDriver();
    for (const sContinuousRow& row : kContinuousRows)
    {
        (this->*row.mDriver)->DestroyDriver();
    }
    mFilter->DestroyDriver();
    mNOMAttenuation->DestroyDriver();
}

int cAMMSetupFormBackend::BandOfDriver(const QObject* driver) const
{
    // The null test matters before CreateUI has run: mHPF is still null then, and a null driver
    // would match it as band 0.
    if (driver != nullptr && driver == mHPF)
    {
        return kHighPassBand;
    }
    if (driver != nullptr && driver == mLPF)
    {
        return kLowPassBand;
    }
    return -1;
}

void cAMMSetupFormBackend::graphRepresentedSelected(QObject* driver, bool selected)
{
    // Deselection is ignored, so the graph keeps its band when a field loses the selection.
    if (!selected)
    {
        return;
    }
    const int band = BandOfDriver(driver);
    // Must be caught before the cast below, where -1 would turn into band 255.
    if (band < 0)
    {
        DEBUG_ERR_TRACE("AMM setup: a field of no graph band was selected");
        return;
    }
    emit RequestGraphBandSelection(UBYTE(band));
}

void cAMMSetupFormBackend::GraphRepresentedSelected(bool selected)
{
    // sender() is null when this is called other than by a signal; a selection then ends in the
    // trace, with no band requested.
    graphRepresentedSelected(sender(), selected);
}
