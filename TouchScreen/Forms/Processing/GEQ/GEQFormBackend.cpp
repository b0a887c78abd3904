/*
 * Runs the graphic EQ page, which also holds a twelve-band parametric EQ with its own graph.
 * CreateUI makes the drivers and CreateStaticAssignments then links them, in that order, because
 * linking dereferences what CreateUI made. The EQ controls are linked by the selector's name, the
 * two meters by the repeater's name. A change of selection therefore links nothing anew:
 * ChangeChannel only records the channel and announces it. DestroyDrivers ends the drivers once,
 * whether it is called by hand or first by the destructor.
 */
#include "TouchScreen/Forms/Processing/GEQ/GEQFormBackend.h"

#include "Common/StageBox/ParametricEQType.h"
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/GEQBackend.h"
#include "QtGUIComponents/qml/GEQDriver.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

using namespace nProcessingPage;

// The position is the band number used throughout: "HPF" is band 0, "LF1" band 1 and "LPF" band
// 11. The names also go into the band drivers' names.
const char* const cGEQFormBackend::kBandNames[kNumberOfBands] = {"HPF", "LF1", "LF2", "LF3", "LM1", "LM2",
                                                                 "MD1", "MD2", "HM1", "HM2", "HGH", "LPF"};

namespace
{
constexpr int kHPF = 0;
// With twelve bands this is 11, the last entry of kBandNames.
constexpr int kLPF = cGEQFormBackend::kNumberOfBands - 1;
} // namespace

cGEQFormBackend::cGEQFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    EnsurePageResources();
    setObjectName(QStringLiteral("GraphicEQForm"));
    CreateUI();
    CreateStaticAssignments();
    if (cUserInterfaceDialog* const dialog = Dialog(*this))
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cGEQFormBackend::ChangeChannel);
        // Picks up the channel already selected, as the signal tells only of later changes.
        ChangeChannel(dialog->GetSelectedChannel());
    }
}

cGEQFormBackend::~cGEQFormBackend()
{
    DestroyDrivers();
}

void cGEQFormBackend::CreateUI()
{
    mFaders = new cGEQBackend(Named(*this, "GEQ Widget").constData(), kNumberOfFaders, *this, this);
    mGraph = new cGEQDriver(Named(*this, "GEQ Form Type Driver").constData(), kNumberOfFaders, this);
    mInOut = new cQtBooleanSwitchDriver(this, Named(*this, "GEQ In Out Switch").constData(), kReadDivider, true);
    mLeftMeter = new cQtSignalSlotMeterDriver(this, Named(*this, "%s GEQ Left Out Meter", "Processing").constData(),
                                              -12288, 0, 32767, -768, false, BALLISTICS_NONE);
    mRightMeter = new cQtSignalSlotMeterDriver(this, Named(*this, "%s GEQ Right Out Meter", "Processing").constData(),
                                               -12288, 0, 32767, -768, false, BALLISTICS_NONE);
    mPEQGraph = new cPEQDriver(Named(*this, "%s Parametric NEQ Graph", "Channel").constData(), kNumberOfBands, this);
    // Has no name and gets no link in CreateStaticAssignments, so it starts from the value set on
    // the next line.
    mFillCurves = new cQtBooleanSwitchDriver(this, nullptr, kReadDivider, true);
    mFillCurves->setValue(true);
    CreateBandDrivers();
    // Labels and values pair up by position, so both lists must keep the same order and length:
    // "Hybrid", the fourth label, selects GEQ_HYBRID.
    mType = new tTypeList(Named(*this, "GEQ Type Select Combo").constData(),
                          {QStringLiteral("Constant-Q"), QStringLiteral("Proportional-Q"), QStringLiteral("Digi-GEQ"),
                           QStringLiteral("Hybrid"), QStringLiteral("12 Band Mix PEQ")},
                          {nGEQ::GEQ_CONST_Q, nGEQ::GEQ_NON_CONST_Q, nGEQ::GEQ_WYSIWYG, nGEQ::GEQ_HYBRID,
                           nGEQ::GEQ_EXT_PEQ},
                          this);
    mLibraryPopup = new cLibraryPopupBackend(*this, this, nLibrary::TYPE_GEQ);
}

void cGEQFormBackend::CreateBandDrivers()
{
    mBands = new QQmlObjectListModel<cPEQBandDrivers>(this);
    // Kept in a local so that the pointer from constData() stays valid through the loop.
    const QByteArray prefix = Named(*this, "");
    for (int b = 0; b < kNumberOfBands; ++b)
    {
        // Only the outer bands switch between a shelf and a filter.
        const bool typeSwitch = b == kHPF || b == kLPF;
        mBands->append(new cPEQBandDrivers(prefix.constData(), kBandNames[b], kMinimumFrequency, kMaximumFrequency,
                                           false, typeSwitch, mBands, true));
    }
}

void cGEQFormBackend::CreateStaticAssignments()
{
    // Must outlive name, which points into it and is also passed on to AssignBands.
    const std::string selector = SelectorName(*this);
    const char* const name = selector.c_str();
    mFaders->Link(name, kFirstFader);
    AssignBands(name);
    mGraph->Link(name, kInOut, kGraphBandData, kGraphRedraw, kMake);
    // The parametric graph's bypass, the other graph and the in/out switch share kInOut, so one
    // parameter drives all three.
    mPEQGraph->LinkBypass(name, kInOut, kMake);
    mType->Link(name, kType, kMake, kSendNow);
    mInOut->Link(name, kInOut, kMake, kSendNow, true);
    const std::string repeater = RepeaterName();
    // Shifts both meter parameters by the same amount: an offset of 2 links kLeftMeter + 2 and
    // kRightMeter + 2.
    const UBYTE offset = GetMeteringParamOffset();
    mLeftMeter->Link(repeater.c_str(), UWORD(kLeftMeter + offset), false);
    mRightMeter->Link(repeater.c_str(), UWORD(kRightMeter + offset), false);
}

// Links each band twice, to its drivers and to the parametric graph, with the same parameters, so
// that the curve follows the controls.
void cGEQFormBackend::AssignBands(const char* name)
{
    // Bands 0 to 10 by the bases, then the "LPF" band with its own type and slope; a band the list
    // lacks is skipped.
    for (int b = 0; b < kNumberOfBands; ++b)
    {
        if (b >= mBands->count())
        {
            continue;
        }
        // Each base starts a run of consecutive parameters, one per band: band 3 takes kBandGain +
        // 3, kBandFrequency + 3 and so on.
        const UWORD k = UWORD(b);
        const UWORD width = UWORD(kBandWidth + k);
        const UWORD frequency = UWORD(kBandFrequency + k);
        const UWORD gain = UWORD(kBandGain + k);
        const UWORD range = UWORD(kBandFrequencyRange + k);
        const UWORD bypass = UWORD(kBandBypass + k);
        // Zero stands for no parameter here. Bands 1 to 10 keep all three zeros and the BELL
        // default; band 0 gets a type and a high-pass slope, band 11 a type and a low-pass slope.
        UWORD type = 0;
        UWORD hpfSlope = 0;
        UWORD lpfSlope = 0;
        UBYTE typeDefault = UBYTE(nPEQ::BELL);
        if (b == kHPF)
        {
            type = kHPFType;
            hpfSlope = kHPFSlope;
            typeDefault = UBYTE(nPEQ::HPASS);
        }
        else if (b == kLPF)
        {
            type = kLPFType;
            lpfSlope = kLPFSlope;
            typeDefault = UBYTE(nPEQ::LPASS);
        }
        cPEQBandDrivers* const band = mBands->at(b);
        // The drivers take an absent parameter as nullopt, where the graph below takes the plain
        // zero. They also have a single slope argument, so whichever of the two slopes is set goes
        // there; no band sets both.
        band->Link(name, range, frequency, width, gain, type != 0 ? std::optional<UWORD>(type) : std::nullopt,
                   hpfSlope != 0 ? std::optional<UWORD>(hpfSlope)
                                 : (lpfSlope != 0 ? std::optional<UWORD>(lpfSlope) : std::nullopt),
                   bypass);
        mPEQGraph->LinkBand(UBYTE(b), name, bypass, range, frequency, width, gain, type, hpfSlope, lpfSlope, 0, 0, kMake,
                            false, kMinimumFrequency, kMaximumFrequency, kMinimumFrequency, 0, 0, typeDefault, 0, 0,
                            false, kBandPassDefault);
    }
}

void cGEQFormBackend::ChangeChannel(cChannel* channel)
{
    // A channel without a graphic EQ is ignored, so mChannel stays at the last one that had it and
    // no signal goes out.
    if (channel == nullptr || !channel->HasGEQ())
    {
        return;
    }
    mChannel = channel;
    emit channelChanged(channel);
}

void cGEQFormBackend::DestroyDrivers()
{
    if (mDriversDestroyed)
    {
        return;
    }
    // Set before the work starts, so any later call, the destructor's included, returns at once.
    mDriversDestroyed = true;
    mFaders->DestroyDrivers();
    mGraph->DestroyDriver();
    mInOut->DestroyDriver();
    mType->DestroyDriver();
    mLeftMeter->DestroyDriver();
    mRightMeter->DestroyDriver();
    mPEQGraph->DestroyDriver();
    // Goes by the list's own count, as AssignBands also allows for a list shorter than
    // kNumberOfBands.
    for (int b = 0; b < mBands->count(); ++b)
    {
        mBands->at(b)->DestroyDrivers();
    }
    mFillCurves->DestroyDriver();
}
