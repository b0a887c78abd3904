/*
 * Builds and runs the control panel of one dynamics unit: a multiband compressor graph and a
 * dynamic-EQ graph, shown together in an overview or singly with a lower panel of controls. The
 * constructor settles the unit number and name, then CreateFrame makes the widgets, connects them
 * and sets the first state. Later a mode button leads to LayoutGraphsByMode, the client's signals
 * refresh the insert, type and side-chain displays, and the bypass and band switches decide which
 * bands are blocked. Without an accepted client the panel is still built, but its controls stay
 * unlinked.
 */
#include "TouchScreen/Forms/ZezovuControlForm.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/GainFreqGraphLineData.h"
#include "QtGUIComponents/Widgets/GainFreqGraphLineDataWithLegend.h"
#include "QtGUIComponents/Widgets/GraphLegend.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/DynamicsSideChainSelectPopup.h"
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"

#include <QMetaObject>

#include <cstdio>
#include <iterator>

namespace
{
const cDynamicsImages& Images() { return cDynamicsImages::Instance(); }

constexpr int kMeterAttack = 32767;
constexpr int kMeterDecay = -384;
// Meter types of the unit's in and out levels.
constexpr UBYTE kInMeter = 64;
constexpr UBYTE kOutMeter = 65;
// Unassigning a unit and choosing its side-chain source patch inserts.
constexpr auto kInsertPatchingPermission = nPermissions::eUserPermissions(31);

// The two octave graphs' grid: frequency lines from 20 Hz to 10 kHz as wire words, gain lines in dB.
constexpr UWORD kOctaveFreqLines[] = {10699, 13395, 15307, 16791, 18002, 19028, 19915, 20698, 21398,
                                      26007, 28702, 30615, 32098, 33310, 34335, 35223, 36005, 36707,
                                      41314, 44009, 45922, 47406, 48617, 49643, 50530, 51313, 52014};
// The legend labels these 100, 1k and 10k; each also stands in the full list above. The words are
// logarithmic, with about 4608 steps to an octave: 100 Hz is 21398 and 200 Hz is 26007.
constexpr UWORD kOctaveMajorFreqLines[] = {21398, 36707, 52014};
constexpr int kOctaveGainLines[] = {-12, -6, 6, 12};
constexpr int kOctaveMajorGainLines[] = {0};
// OctaveGrid passes some of these counts as plain numbers, so a changed table must stop the build
// here instead of being read past its end.
static_assert(std::size(kOctaveFreqLines) == 27 && std::size(kOctaveMajorFreqLines) == 3 &&
                  std::size(kOctaveGainLines) == 4 && std::size(kOctaveMajorGainLines) == 1,
              "the octave grid's line counts");
// The dynamic-EQ graph's lines stop at 9 kHz; its major lines and legend still reach 10 kHz.
constexpr int kDynEQFreqLines = 26;
// The graphs' meter objects take band b's meter on parameter 256 + b.
constexpr UWORD kGraphMeterParameter = 256;
// Bands 0 to 3 take meter types 60 to 63, just below the in level's 64.
constexpr UBYTE kDynEQGraphMeterBase = 60;

const sGraphLegend* OctaveFreqLegend()
{
    // The nine entries here and the five of the gain legend must match the 9 and 5 that OctaveGrid
    // passes by hand, since a pointer carries no length. Being static, the tables outlive the
    // graphs that use them.
    static const sGraphLegend legend[] = {
        {10699, QStringLiteral("20")}, {16791, QStringLiteral("50")}, {21398, QStringLiteral("100")},
        {26007, QStringLiteral("200")}, {32098, QStringLiteral("500")}, {36707, QStringLiteral("1k")},
        {41314, QStringLiteral("2k")}, {47406, QStringLiteral("5k")}, {52014, QStringLiteral("10k")}};
    return legend;
}
const sGraphLegend* OctaveGainLegend()
{
    static const sGraphLegend legend[] = {{-12, QStringLiteral("-12")}, {-6, QStringLiteral("-6")},
                                          {0, QStringLiteral("0")},     {6, QStringLiteral("6")},
                                          {12, QStringLiteral("12")}};
    return legend;
}
// Both grids are built once and live until the program ends, so their addresses can be handed to
// any number of graphs. A count other than 26 gets the multiband grid.
const sGainFreqGraphLineDataWithLegend& OctaveGrid(int freqLines)
{
    static const sGainFreqGraphLineData dynEQLines(kOctaveFreqLines, kOctaveGainLines, kOctaveMajorFreqLines,
                                                   kOctaveMajorGainLines, kDynEQFreqLines, 4, 3, 1);
    static const sGainFreqGraphLineData multiBandLines(kOctaveFreqLines, kOctaveGainLines, kOctaveMajorFreqLines,
                                                       kOctaveMajorGainLines, int(std::size(kOctaveFreqLines)), 4,
                                                       3, 1);
    static const sGainFreqGraphLineDataWithLegend dynEQ(&dynEQLines, OctaveFreqLegend(), OctaveGainLegend(), 9, 5);
    static const sGainFreqGraphLineDataWithLegend multiBand(&multiBandLines, OctaveFreqLegend(), OctaveGainLegend(),
                                                            9, 5);
    return freqLines == kDynEQFreqLines ? dynEQ : multiBand;
}

// A graph's style: the font manager's screen-scaled font of the given reference slot, the octave colours.
sGraphStyleData OctaveStyle(int fontSlot)
{
    sFont font;
    // Without a font manager the style keeps a default-made font, and the graphs can still be
    // created.
    if (cFontManager::HasInstance())
    {
        font.mFont = cFontManager::Instance()->mScaledFonts[size_t(fontSlot)].mFont;
    }
    return sGraphStyleData(font, 0, 3, 1, 0, QColor(0, 70, 80), QColor(0, 89, 99), QColor(Qt::transparent),
                           QColor(0, 145, 160));
}
// The reference fonts of 8 and 10 points, normal weight.
constexpr int kEightPointFont = 4;
constexpr int kTenPointFont = 10;

// Asks about the user of this moment and traces a refusal. Callers ask again at each action and
// keep no answer, because the right can change while the form is open.
bool MayPatchInserts()
{
    if (!cUserPermissionSource::CurrentUserHasPermission(kInsertPatchingPermission))
    {
        DEBUG_TRACE("Insert patching not permitted for the current user");
        return false;
    }
    return true;
}

// Scales a design length and cuts the fraction: 1161 at a factor of 0.75 is 870.75 and gives 870.
int Truncated(double value) { return int(value * cScreenScaling::GetScalingFactor()); }

// The side-chain source's name in the touch screen's own style for it, light on the button's dark
// face; before that font manager exists (a widget test without it), the effect panels' switch style.
const sFontStyle& SideChainTextStyle()
{
    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    return fonts != nullptr ? fonts->GetStyle(cTouchScreenFontManager::SELF_KEYED)
                            : nFXPanelSupport::Style(&cFXGUIFontManager::mMultiBandCompSwitchStyle);
}

// The insert pages keep a form for units 0 to 15 only; a client of another unit is refused, and
// the form it was asked for stays unlinked.
cDynamicsUnitClient* Accepted(cDynamicsUnitClient* client)
{
    if (client != nullptr && client->GetDynamicsUnitNumber() > cZezovuControlForm::kLastUnit)
    {
        DEBUG_ERR_TRACE("Dynamics unit %d has no control form; refused", int(client->GetDynamicsUnitNumber()));
        return nullptr;
    }
    return client;
}
} // namespace

// A refused client counts as none from here on: the unit number falls back to 0 and mClient is
// null. The members must therefore be used afterwards, not the raw argument, which may still point
// to the refused client.
cZezovuControlForm::cZezovuControlForm(const char* name, cFormBase* parentForm, cDynamicsUnitClient* client,
                                       bool stereo)
    : cFormBase(parentForm), mUnitNumber(Accepted(client) != nullptr ? client->GetDynamicsUnitNumber() : 0),
      mStereo(stereo), mClient(Accepted(client))
{
    const sScreenObjectName prefixed = cControlData::ApplyPrefix(GetPosition(), name != nullptr ? name : "");
    // The shown number counts from 1, so unit 3 reads "Unit: 4". The result is the length the full
    // text would have had, which is how a cut is noticed below. Control and meter names start with
    // this text, so it must be set before CreateFrame.
    const int written = std::snprintf(mUnitName.data(), mUnitName.size(), "%s: Unit: %d", prefixed.Text(),
                                      int(mUnitNumber) + 1);
    if (written < 0 || written > kUnitNameLength)
    {
        DEBUG_ERR_TRACE("Unit name cut to %d characters: %s", kUnitNameLength, mUnitName.data());
    }
    setObjectName(QStringLiteral("ZezovuControlForm: %1").arg(QString::fromLatin1(mUnitName.data())));
    if (client == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no dynamics unit client; the form shows unit 1 unlinked", mUnitName.data());
    }
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    // Tells Qt that the form covers its whole area itself, so that Qt does not erase it before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(Truncated(1161), Truncated(823));
    // Called after the size is fixed, because the background image takes the form's width and
    // height as they are then.
    CreateFrame(parentForm);
}

cZezovuControlForm::~cZezovuControlForm()
{
    // The pop-ups sit on the parent's layers; take them off before the widgets go.
    ClosePopups();
}

void cZezovuControlForm::Place(QWidget* widget, int x, int y, int width, int height) const
{
    if (widget != nullptr)
    {
        // The numbers are unscaled design positions relative to the widget's parent, so a widget
        // moved to another parent needs a new placing.
        widget->setGeometry(cQRMScreenScaling::GetScaledGeometry(x, y, width, height));
    }
}

QByteArray cZezovuControlForm::NameOf(const char* format, int value) const
{
    char text[kObjectNameLength + 1];
    // The unit name fills the format's %s and the value its %d. A format without a %d, such as
    // those of the meters, leaves the value unused, which printf formatting allows.
    const int written = std::snprintf(text, sizeof(text), format, mUnitName.data(), value);
    if (written < 0 || written > kObjectNameLength)
    {
        DEBUG_ERR_TRACE("Object name cut to %d characters: %s", kObjectNameLength, text);
    }
    return QByteArray(text);
}

bool cZezovuControlForm::ExternalControlAllowed() const
{
    return (GetFlags() & cControlData::TOUCH_TOGGLES_EXTERNAL_LINK) != 0;
}

// Links the driver to the client's object for this point twice: to the parameter that carries the
// range and to the one that carries the value. Without a client the driver is left unlinked, which
// is how a form with no unit can still be built.
void cZezovuControlForm::LinkDriver(cUserControlDriverWrapper* driver, UWORD point) const
{
    if (mClient == nullptr || driver == nullptr)
    {
        return;
    }
    char target[128];
    mClient->GetCCNameToLinkTo(target, point);
    driver->LinkRange(target, mClient->GetCCRangeParamToLinkTo(point), 0);
    driver->Link(target, mClient->GetCCValueParamToLinkTo(point), 0, true);
}

cUserControlDriverWrapper* cZezovuControlForm::Bind(cUserControl* control, UWORD point, int controllerType)
{
    // The parameter's kind picks the value format, and its limits become the driver's range, so a
    // caller gives just the point and the controller type.
    const sZezovuParameterType type =
        cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(point));
    // Names count from 1: point 0 becomes control 1. Widget and driver share the name.
    const QByteArray name = NameOf(kControlNameFormat, int(point) + 1);
    control->setObjectName(QString::fromLatin1(name));
    auto* const driver =
        new cUserControlDriverWrapper(cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(type.mKind)), control,
                                      name.constData(), type.mMinimum, type.mMaximum, false,
                                      GetExternalControllerManager(),
                                      cUserControl::eContinuousControllerType(controllerType));
    LinkDriver(driver, point);
    return driver;
}

cUserControlDriverWrapper* cZezovuControlForm::BindRepresented(cUserControl* control, UWORD point, const void* data)
{
    const QByteArray name = NameOf(kControlNameFormat, int(point) + 1);
    control->setObjectName(QString::fromLatin1(name));
    // The cast checks nothing: data must really point to an sRepresentedData. The value limits are
    // not passed here, unlike in Bind.
    auto* const driver = new cUserControlDataRepresenter(control, name.constData(),
                                                         static_cast<const sRepresentedData*>(data),
                                                         GetExternalControllerManager(), cUserControl::LINEAR, true,
                                                         nullptr);
    LinkDriver(driver, point);
    return driver;
}

cMeterWidgetDriverWrapper* cZezovuControlForm::LinkMeter(cMeterWidgetBase* meter, const QByteArray& name,
                                                         UBYTE meterType, UBYTE number) const
{
    auto* const driver = new cMeterWidgetDriverWrapper(meter, name.constData(), kMeterAttack, kMeterDecay, false, 0);
    const std::string repeater = nFXPanelSupport::MeteringRepeaterName();
    // Meter type and unit number together select one parameter of the metering repeater. The
    // number is passed in, not taken from mUnitNumber, because the right half of a stereo pair
    // reads the next unit's meter.
    driver->Link(repeater.c_str(), cMeteringUtility::GetParamPoint(eMeterType(meterType), number), 0);
    return driver;
}

UWORD cZezovuControlForm::CurrentValue(const cUserControlDriverWrapper* driver)
{
    const auto* const interpreter =
        driver != nullptr ? qobject_cast<const cJVCCValueInterpreterQObject*>(driver->GetValueInterpreter()) : nullptr;
    // 0x8000, the middle of the 16-bit range, stands in when there is no driver or its interpreter
    // is of another class. A caller cannot tell it from a real value of 32768.
    return interpreter != nullptr ? interpreter->GetCurrentValue() : UWORD(0x8000);
}

// The order of the steps is part of the code: components come before their layout and controls,
// the side-chain button and mode switches use the bands' widgets, and the first LayoutGraphsByMode
// needs the button, the labels and the panels. A step moved up would reach through a pointer that
// is not yet set.
void cZezovuControlForm::CreateFrame(cFormBase* parentForm)
{
    mBackground = new cImageWidget(this);
    mBackground->SetImage(Images().GetZezovuBackground(), cImageWidget::STRETCH_TO_WIDGET);
    mBackground->setGeometry(0, 0, width(), height());
    mBackground->show();
    mTFTGraphMode = 0;
    mHoverTextMode = 1;

    const sGraphStyleData multiBandStyle = OctaveStyle(kEightPointFont);
    static const sGraphStyleData kDynEQStyle = OctaveStyle(kTenPointFont);
    const QByteArray meterName = NameOf("%s Meter Netobject", 0);
    mMultiBandGraph = new cDynamicsMultiBCompWidget(this, this, meterName.constData(), &multiBandStyle,
                                                    &OctaveGrid(int(std::size(kOctaveFreqLines))), mBackground);
    const QByteArray dynEQMeterName = NameOf("%s DynEQ Meter Netobject", 0);
    mDynEQGraph = new cDynamicsDynEQWidget(this, dynEQMeterName.constData(), &kDynEQStyle,
                                           &OctaveGrid(kDynEQFreqLines), mBackground);
    // The dynamic-EQ graph's meter object takes each band's meter from the metering repeater.
    const std::string repeater = nFXPanelSupport::MeteringRepeaterName();
    for (UBYTE band = 0; band < 4; ++band)
    {
        // For band 2 this links meter type 62 of this unit to parameter 258 of the graph's meter
        // object. The target is named by text, so the name must be the one the graph was given
        // above.
        cAudioDriver::QueueLinkCommand(repeater.c_str(),
                                       cMeteringUtility::GetParamPoint(eMeterType(kDynEQGraphMeterBase + band),
                                                                       mUnitNumber),
                                       dynEQMeterName.constData(), UWORD(kGraphMeterParameter + band), false, false,
                                       false);
    }

    // The visible switch just passes presses on. The state is kept by the hidden control, whose
    // change then reaches the form, so code that needs the slope must ask the hidden one.
    mSlopeShown = new cSwitchWidget(mMultiBandGraph);
    mSlopeShown->SetSwitchImages(Images().GetZezovuSlopeSwitch());
    mSlopeShown->SetMomentary(false);
    Place(mSlopeShown, 7, 311, 117, 38);
    mSlopeHidden.mSwitch = new cUserControlSwitch(3, GetFlags(), mMultiBandGraph);
    mSlopeHidden.mSwitch->hide();
    connect(mSlopeShown, &cSwitchWidget::Pressed, mSlopeHidden.mSwitch, &cUserControlSwitch::AdvanceState);
    // Queued, so the form's slot runs from the event loop after the code that changed the state
    // has returned.
    connect(mSlopeHidden.mSwitch, &cUserControlSwitch::StateChangedSignal, this,
            &cZezovuControlForm::MultiBCompSlopeStateChanged, Qt::QueuedConnection);

    // In the overview these see-through areas lie over the graphs and turn a press into a change
    // of mode. The two single modes hide them, so that the mouse reaches the graph itself.
    mMBCClickArea = new cColouredWidget(mBackground, Qt::transparent);
    mDynEQClickArea = new cColouredWidget(mBackground, Qt::transparent);
    Place(mMBCClickArea, 169, 7, 984, 396);
    Place(mDynEQClickArea, 169, 418, 984, 396);
    for (cColouredWidget* area : {mMBCClickArea, mDynEQClickArea})
    {
        area->SetMouseReportingEnabled(true);
    }
    connect(mMBCClickArea, &cColouredWidget::Pressed, this, &cZezovuControlForm::MBCGraphMouseRedirectionPressed);
    connect(mDynEQClickArea, &cColouredWidget::Pressed, this, &cZezovuControlForm::DynEqGraphMouseRedirectionPressed);

    mSidePanel = new cImageWidget(mBackground);
    mSidePanel->SetImage(Images().GetZezovuOverviewSidePanel(), cImageWidget::STRETCH_TO_WIDGET);
    Place(mSidePanel, 0, 320, 170, 452);
    mMBCSideArea = new cColouredWidget(mBackground, Qt::transparent);
    mDynEQSideArea = new cColouredWidget(mBackground, Qt::transparent);
    // The two side areas share one rectangle, and so do the two lower panels further down. This
    // works because LayoutGraphsByMode shows no more than one of each pair at a time.
    Place(mMBCSideArea, 0, 292, 170, 219);
    Place(mDynEQSideArea, 0, 292, 170, 219);
    mMultiBandLowerPanel = new cImageWidget(mBackground);
    mMultiBandLowerPanel->SetImage(Images().GetZezovuMBC4LowerPanel(), cImageWidget::STRETCH_TO_WIDGET);
    Place(mMultiBandLowerPanel, 0, 511, 1161, 311);
    mDynEQLowerPanel = new cImageWidget(mBackground);
    mDynEQLowerPanel->SetImage(Images().GetZezovuDynEQLowerPanel(), cImageWidget::STRETCH_TO_WIDGET);
    Place(mDynEQLowerPanel, 0, 511, 1161, 311);

    mBypass.mSwitch = new cUserControlSwitch(Images().GetZezovuBypassSwitch(), GetFlags(), this);
    Place(mBypass.mSwitch, 24, 748, 123, 44);
    mBypass.mDriver = Bind(mBypass.mSwitch, cDynamicsUnitClient::kBypassPoint, cUserControl::LINEAR);
    mBypass.mSwitch->SetStateMapForLinearOffsetParam(
        cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(cDynamicsUnitClient::kBypassPoint)));
    connect(mBypass.mSwitch, &cUserControlSwitch::StateChangedSignal, this,
            &cZezovuControlForm::SetDynamicsUnitBypassed);

    CreateMultiBCompComponents();
    CreateDynEQ4Components();
    LayoutMultiBCompComponents();
    LayoutDynEQ4Components();
    CreateMultiBCompControls();
    CreateDynEQ4Controls();
    LinkMultiBCompSignalsAndInit();
    ConnectDynEQ4SignalsAndInitStates();

    static const sButtonDetail* const kYesNo = nDialogButtons::YesNoButtons();
    // Both arms are cast to the common base, as the two form pointers have different types. A form
    // without a parent carries the pop-up on its own layers.
    cLayeredParent* const layers =
        parentForm != nullptr ? static_cast<cLayeredParent*>(parentForm) : static_cast<cLayeredParent*>(this);
    mUnassignPopup = new cPopupMessage(layers, tr("Unassign?"),
                                       tr("Unassign inserted Wistro.\nAll settings will be reset.\n\nContinue?"), kYesNo,
                                       QUESTION_ICON, true, this, false);
    // An answer does not close the pop-up by itself; ActionPopupResult has to do it.
    mUnassignPopup->SetSelfClosing(false);
    mUnassignPopup->SetExternalCloseAllowed(true);
    mUnassignArea = new cColouredWidget(mSidePanel, Qt::transparent);
    mUnassignArea->setObjectName(QStringLiteral("mUnassignSwitch"));
    Place(mUnassignArea, 24, 85, 120, 47);
    mUnassignArea->SetMouseReportingEnabled(true);
    connect(mUnassignArea, &cColouredWidget::Released, this, &cZezovuControlForm::UnassignPressed);

    const sFontStyle& style = nFXPanelSupport::Style(&cFXGUIFontManager::mDynamicEQSourceNameStyle);
    mTitle = new cTextDisplay(QString(), style, mSidePanel);
    mTitle->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Place(mTitle, 29, 52, 111, 20);
    Place(mMasterTrimLabel, 48, 199, 73, 30);
    Place(mMasterTrim.mControl, 48, 238, 73, 42);

    mInsertBypassedLabel = new cTextDisplay(QString(), style, this);
    mInsertBypassedLabel->setObjectName(QStringLiteral("mInsertBypassedLabel"));
    mInsertBypassedLabel->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Place(mInsertBypassedLabel, 14, 286, 139, 52);
    if (mClient != nullptr)
    {
        connect(mClient, &cDynamicsUnitClient::InsertIn, this, &cZezovuControlForm::SetInsertIn);
    }
    // Called once by hand, because the signal tells of later changes only. Without a client the
    // label reads "Insert Bypassed".
    SetInsertIn();

    CreateSideChainButton();
    CreateModeSwitches();
    CreateListenHighlights();

    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    // Shows the connection that may already exist; the signals connected next report just those
    // that come or go afterwards.
    ShowTFTConnectedGraphVisuals(manager != nullptr ? manager->GetWidget() : nullptr);
    if (manager != nullptr)
    {
        connect(manager, &cExternalControllerManagerBase::ConnectedToExternalControlSignal, this,
                &cZezovuControlForm::TFTConnectionEstablished);
        connect(manager, &cExternalControllerManagerBase::DisconnectedFromExternalControlSignal, this,
                &cZezovuControlForm::TFTConnectionRemoved);
    }

    // Selected before the connection is made, so that the first layout comes from the explicit
    // call below and not from the button group as well.
    mModeGroup->SetSelectedButtonIndex(0);
    connect(mModeGroup, &cRadioButtonContainer::SelectedIndexChanged, this, &cZezovuControlForm::LayoutGraphsByMode);
    LayoutGraphsByMode(0);
    UpdateToCurrentDynamicsTFTGraphMode();
    UpdateToCurrentDynamicsDynEQHoverTextMode(false);
    SetDynamicsUnitStereo(mStereo);
    SetDynamicsUnitBypassed();

    for (sDynEQBand& band : mDynEQ)
    {
        // Hidden but not removed: RequestAllDisconnections still reaches through these pointers,
        // so the controls must stay alive.
        band.mFrequency.mControl->hide();
        band.mCutBoost.mControl->hide();
    }
    if (mClient != nullptr)
    {
        connect(mClient, &cDynamicsUnitClient::DynamicsTypeChanged, this, &cZezovuControlForm::DynamicsTypeChanged);
    }
    // Sets the band layout for the type the unit has now. Without a client the four-band layout is
    // used.
    DynamicsTypeChanged();
}

void cZezovuControlForm::CreateSideChainButton()
{
    mSideChainButton = new cColouredWidget(mSidePanel, Qt::transparent);
    mSideChainButton->setObjectName(QStringLiteral("mSideChainSwitch"));
    mSideChainButton->SetMouseReportingEnabled(true);
    mSideChainButton->setFixedSize(Truncated(132), Truncated(73));
    mSideChainImage = new cImageWidget(mSideChainButton);
    mSideChainImage->SetImage(Images().GetZezovuSideChain(), cImageWidget::STRETCH_TO_WIDGET);
    // The image covers the whole button and would otherwise take its presses. The attribute also
    // covers the text, which is the image's child.
    mSideChainImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    Place(mSideChainImage, 0, 0, 132, 73);
    mSideChainText = new cTextDisplay(tr("Self Keyed"), SideChainTextStyle(), mSideChainImage);
    mSideChainText->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Place(mSideChainText, 4, 48, 123, 20);

    mSideChainPopup = new cDynamicsSideChainSelectPopup(mUnitName.data(), this, *this);
    mSideChainPopup->setParent(this);
    mSideChainPopup->hide();
    mSideChainPopup->SetDynamicsUnit(mClient);
    mSideChainPopup->setObjectName(QStringLiteral("Compressor Sidechain Select Popup"));
    connect(mSideChainPopup, &cDynamicsSideChainSelectPopup::SelectedSourceText, mSideChainText,
            &cTextDisplay::SetText);
    // Called after the connection, so that a text the pop-up sends now reaches the label and
    // replaces "Self Keyed".
    mSideChainPopup->NotifySourceText();
    // Choosing a source patches the unit's key input: the same permission as its insert.
    connect(mSideChainButton, &cColouredWidget::Released, this,
            [this]
            {
                if (MayPatchInserts())
                {
                    mSideChainPopup->Display();
                }
            });

    for (int b = 0; b < kBands; ++b)
    {
        // The self-keyed and wide switches of both graphs' bands report to one slot, which is told
        // neither the band nor the switch. They are dereferenced here, so the bands must have been
        // built before.
        for (cSwitchWidget* button : {mMBC[size_t(b)].mSelfKeyed, mDynEQ[size_t(b)].mSelfKeyed,
                                      mMBC[size_t(b)].mWide, mDynEQ[size_t(b)].mWide})
        {
            connect(button, &cSwitchWidget::Pressed, this, &cZezovuControlForm::UpdateSideChainBands);
        }
    }
    if (mClient != nullptr)
    {
        connect(mClient, &cDynamicsUnitClient::NetworkSelectedSource, this,
                &cZezovuControlForm::SetTargetSideChainSettings);
    }
    // Brings the display in line with the unit's present source, as a change made before the
    // connection is not signalled again.
    SetTargetSideChainSettings();
}

void cZezovuControlForm::CreateModeSwitches()
{
    cSwitchImages* const images[3] = {Images().GetZezovuOverallModeSwitch(), Images().GetZezovuMBC4ModeSwitch(),
                                      Images().GetZezovuDynEQModeSwitch()};
    // The order is that of the mode numbers: overview, multiband, dynamic EQ. The first rectangle,
    // from y 32 to 284, encloses the other two; these are created later, so they lie above it and
    // get their own presses.
    const int rects[3][4] = {{0, 32, 170, 252}, {22, 108, 126, 80}, {22, 189, 126, 80}};
    mModeGroup = new cRadioButtonContainer(mBackground);
    for (int i = 0; i < 3; ++i)
    {
        mModeSwitches[size_t(i)] = new cSwitchWidget(mBackground);
        mModeSwitches[size_t(i)]->SetSwitchImages(images[i]);
        Place(mModeSwitches[size_t(i)], rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
        mModeGroup->AddButton(mModeSwitches[size_t(i)]);
    }
    for (int b = 0; b < kBands; ++b)
    {
        // Rows are 50 apart: band index 2 comes at 7 + 50 * 2 = 107. Both graphs' switches use the
        // same places.
        Place(mMBC[size_t(b)].mBandIn.mSwitch, 0, 7 + 50 * b, 144, 49);
        Place(mDynEQ[size_t(b)].mBandIn.mSwitch, 0, 7 + 50 * b, 144, 49);
    }
    // The drag-mode button on the dynamic-EQ lower panel.
    mDragModeImage = new cImageWidget(mDynEQLowerPanel);
    mDragModeImage->SetImage(Images().GetDynEQFreqTFTInactive(), cImageWidget::STRETCH_TO_WIDGET);
    Place(mDragModeImage, 19, 0, 132, 92);
    mDragModeArea = new cColouredWidget(mDragModeImage, Qt::transparent);
    mDragModeArea->SetMouseReportingEnabled(true);
    mDragModeArea->setGeometry(0, 0, mDragModeImage->width(), mDragModeImage->height());
    connect(mDragModeArea, &cColouredWidget::Pressed, this, &cZezovuControlForm::DynEQDragModePressed);
}

void cZezovuControlForm::CreateListenHighlights()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    auto* const listen = holder != nullptr ? qobject_cast<cUIListenManager*>(holder->listenManager()) : nullptr;
    const double s = cScreenScaling::GetScalingFactor();
    for (int i = 0; i < 2 * kBands; ++i)
    {
        // The first kBands indices are the multiband panels, the rest the dynamic-EQ panels. The
        // source points are counted through in the same way, so their enum values must follow one
        // another without a gap: index kBands is the first dynamic-EQ band.
        QWidget* const panel = i < kBands ? static_cast<QWidget*>(mMBC[size_t(i)].mPanel)
                                          : static_cast<QWidget*>(mDynEQ[size_t(i - kBands)].mPanel);
        const auto point = nMonitor::eSourcePoint(nMonitor::SOURCE_POINT_MBC_BAND_1 + ULONG(i));
        auto* const highlight = new cListenHighlightWidget(*this, panel, point, QString());
        highlight->setFixedSize(panel->size());
        highlight->SetIndicatorIconSize(QSize(qRound(240 * s), qRound(40 * s)));
        // Without a listen manager the highlights are still made, but stay unconnected.
        if (listen != nullptr)
        {
            listen->ConnectListenHighlightWidget(highlight);
        }
        mListenHighlights[size_t(i)] = highlight;
    }
}

// The index of the first lit switch is the mode. With none lit, or before the switches exist, the
// answer is 0, the overview.
UBYTE cZezovuControlForm::GetGraphMode() const
{
    for (int i = 0; i < 3; ++i)
    {
        if (mModeSwitches[size_t(i)] != nullptr && mModeSwitches[size_t(i)]->GetIsOn())
        {
            return UBYTE(i);
        }
    }
    return 0;
}

QWidget* cZezovuControlForm::GetSideChainButton() const { return mSideChainButton; }

// May be called at any time and repeatedly: a pop-up that was never made or is not on display is
// passed over.
void cZezovuControlForm::ClosePopups()
{
    if (mUnassignPopup != nullptr && mUnassignPopup->IsDisplaying())
    {
        mUnassignPopup->Close();
    }
    if (mSideChainPopup != nullptr && mSideChainPopup->IsDisplaying())
    {
        mSideChainPopup->Close();
    }
}

void cZezovuControlForm::AboutToHideForm()
{
    cFormBase::AboutToHideForm();
    ClosePopups();
    mSideChainImage->SetImage(Images().GetZezovuSideChain(), cImageWidget::STRETCH_TO_WIDGET);
}

void cZezovuControlForm::ActionPopupResult(cPopupMessage* popup, eMessageResult result)
{
    if (popup == nullptr || popup != mUnassignPopup)
    {
        return;
    }
    // Closed whatever the answer was, before the result is looked at, since a refusal must take
    // the question away too.
    mUnassignPopup->Close();
    if (result != POSITIVE_ACTION || mClient == nullptr)
    {
        return;
    }
    // The answer may come long after the question: the user may have lost the right since.
    if (!MayPatchInserts())
    {
        return;
    }
    mClient->FullyUnassign();
    mClient->ResetUnit();
}

bool cZezovuControlForm::showingMBCControls() const
{
    // Asks whether the panel itself is hidden, apart from whether the form is on screen. A plain
    // isVisible would be false as long as the form is not shown, even in multiband mode.
    return mMultiBandLowerPanel != nullptr && mMultiBandLowerPanel->isVisibleTo(mMultiBandLowerPanel->parentWidget());
}

bool cZezovuControlForm::showingDynEqControls() const
{
    return mDynEQLowerPanel != nullptr && mDynEQLowerPanel->isVisibleTo(mDynEQLowerPanel->parentWidget());
}

// A single button serves the three modes and moves between their panels. Changing the parent hides
// a widget in Qt, hence the show, and the raise puts it above what the new panel already holds.
// The position counts from the new panel's corner.
void cZezovuControlForm::MoveSideChainButton(QWidget* panel, int x, int y)
{
    mSideChainButton->setParent(panel);
    mSideChainButton->move(Truncated(x), Truncated(y));
    mSideChainButton->show();
    mSideChainButton->raise();
}

// Asks the value controls of both graphs to give up their external connection, including those of
// bands that are hidden now. It must run before the panels change, or a control out of sight could
// stay connected.
void cZezovuControlForm::RequestAllDisconnections()
{
    mMasterTrim.mControl->PublicRequestDisconnection();
    for (const sBound<cValueWidget>& crossover : mCrossovers)
    {
        crossover.mControl->PublicRequestDisconnection();
    }
    for (const sMBCBand& band : mMBC)
    {
        // The casts give the braced list one element type; with the differing widget types the
        // loop would not compile.
        for (cUserControl* control : {static_cast<cUserControl*>(band.mGain.mControl),
                                      static_cast<cUserControl*>(band.mRatio.mControl),
                                      static_cast<cUserControl*>(band.mThreshold.mControl),
                                      static_cast<cUserControl*>(band.mAttack.mControl),
                                      static_cast<cUserControl*>(band.mRelease.mControl)})
        {
            control->PublicRequestDisconnection();
        }
    }
    mLinkControl->PublicRequestDisconnection();
    mRelativeControl->PublicRequestDisconnection();
    for (const sDynEQBand& band : mDynEQ)
    {
        for (cUserControl* control : {static_cast<cUserControl*>(band.mCutBoost.mControl),
                                      static_cast<cUserControl*>(band.mThreshold.mControl),
                                      static_cast<cUserControl*>(band.mFrequency.mControl),
                                      static_cast<cUserControl*>(band.mWidth.mControl)})
        {
            control->PublicRequestDisconnection();
        }
    }
}

void cZezovuControlForm::LayoutGraphsByMode(UBYTE mode)
{
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        dialog->HideHelp();
    }
    mSideChainImage->SetImage(Images().GetZezovuSideChain(), cImageWidget::STRETCH_TO_WIDGET);
    RequestAllDisconnections();
    // Everything that belongs to one mode is hidden first, and each case then shows its own parts.
    // A new mode therefore needs just its own case, and an unknown one leaves the panels hidden.
    mSidePanel->hide();
    mMBCSideArea->hide();
    mDynEQSideArea->hide();
    mMultiBandLowerPanel->hide();
    // Sent after the hide, because the argument is read from the panel's present state. Choosing
    // the multiband mode thus sends false here and true again once its panel is shown.
    emit showingMBCControlsChanged(showingMBCControls());
    mDynEQLowerPanel->hide();
    emit showingDynEqControlsChanged(showingDynEqControls());
    // Selections are dropped on every change of mode, so no band stays marked in a graph whose
    // controls are no longer shown.
    mMultiBandGraph->DeSelectGainBand();
    mMultiBandGraph->DeSelectFreq();
    mDynEQGraph->SelectBand(nullptr);
    switch (mode)
    {
    case kOverviewMode:
        // The two graphs share the height here, 382 each, starting at 14 and 426. A single graph
        // gets 470 and ends at 14 + 470 = 484, above the lower panel that starts at 511.
        Place(mMultiBandGraph, 170, 14, 977, 382);
        Place(mDynEQGraph, 170, 426, 977, 382);
        mMBCClickArea->show();
        mDynEQClickArea->show();
        // Raised because the click areas must lie above the graphs; otherwise the graphs would
        // take the press that should change the mode.
        mMBCClickArea->raise();
        mDynEQClickArea->raise();
        mMultiBandGraph->SetDrawDragPoints(false);
        mDynEQGraph->SetDrawDragPoints(false);
        mSlopeShown->hide();
        mMultiBandGraph->show();
        mDynEQGraph->show();
        mInsertBypassedLabel->show();
        mBypass.mSwitch->show();
        MoveSideChainButton(mSidePanel, 19, 333);
        mSidePanel->show();
        break;
    case kMultiBandMode:
        Place(mMultiBandGraph, 170, 14, 977, 470);
        mMBCClickArea->hide();
        mDynEQClickArea->hide();
        mBypass.mSwitch->hide();
        mInsertBypassedLabel->hide();
        MoveSideChainButton(mMultiBandLowerPanel, 19, 142);
        mMBCSideArea->show();
        mMultiBandLowerPanel->show();
        emit showingMBCControlsChanged(showingMBCControls());
        mMultiBandGraph->SetDrawDragPoints(true);
        mDynEQGraph->SetDrawDragPoints(false);
        mSlopeShown->show();
        mMultiBandGraph->show();
        mDynEQGraph->hide();
        break;
    case kDynEQMode:
        Place(mDynEQGraph, 170, 14, 977, 470);
        mMBCClickArea->hide();
        mDynEQClickArea->hide();
        mBypass.mSwitch->hide();
        mInsertBypassedLabel->hide();
        MoveSideChainButton(mDynEQLowerPanel, 19, 142);
        mDragModeImage->SetImage(mHoverTextMode != 0 ? Images().GetDynEQGainTFTInactive()
                                                     : Images().GetDynEQFreqTFTInactive(),
                                 cImageWidget::STRETCH_TO_WIDGET);
        mDynEQSideArea->show();
        mDynEQLowerPanel->show();
        emit showingDynEqControlsChanged(showingDynEqControls());
        mMultiBandGraph->SetDrawDragPoints(false);
        mDynEQGraph->SetDrawDragPoints(true);
        mMultiBandGraph->hide();
        mDynEQGraph->show();
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled GraphMode: %d", int(mode));
        break;
    }
}

// Goes through the button group and does not call the layout directly, so that the lit mode button
// and the shown layout agree.
void cZezovuControlForm::MBCGraphMouseRedirectionPressed() { mModeGroup->SetSelectedButtonIndex(kMultiBandMode); }

void cZezovuControlForm::DynEqGraphMouseRedirectionPressed() { mModeGroup->SetSelectedButtonIndex(kDynEQMode); }

void cZezovuControlForm::SetDynamicsUnitStereo(bool stereo)
{
    // An odd unit is the right half of a pair and never stereo on its own.
    mStereo = (mUnitNumber % 2 == 0) && stereo;
    // A missing title stands for widgets that are not built yet: the flag is kept and announced,
    // and the rest, which reaches through the meters, is left out.
    if (mTitle == nullptr)
    {
        emit dynamicsUnitStereoChanged(mStereo);
        return;
    }
    // Unit 4 in stereo reads "5/6" and in mono "5". Unit 5 reads "6" even when stereo was asked
    // for.
    mTitle->SetText(mStereo ? QStringLiteral("Wistro: %1/%2").arg(int(mUnitNumber) + 1).arg(int(mUnitNumber) + 2)
                            : QStringLiteral("Wistro: %1").arg(int(mUnitNumber) + 1));
    struct sMeterPlace
    {
        int mX;
        int mWidth;
        int mLeft;
        int mRight;
    };
    // Left in, right in, left out, right out; a mono unit shows one wider meter of each.
    const sMeterPlace stereoPlaces[4] = {{12, 13, 2, 1}, {25, 13, 1, 2}, {130, 13, 2, 1}, {143, 13, 1, 2}};
    // The second and fourth places equal the stereo ones: they belong to the right-hand meters,
    // which are hidden in mono and just keep a valid position.
    const sMeterPlace monoPlaces[4] = {{19, 14, 2, 2}, {25, 13, 1, 2}, {135, 14, 2, 2}, {143, 13, 1, 2}};
    const double s = cScreenScaling::GetScalingFactor();
    for (int i = 0; i < 4; ++i)
    {
        const sMeterPlace& place = mStereo ? stereoPlaces[i] : monoPlaces[i];
        Place(mMeterBackgrounds[size_t(i)], place.mX, 184, place.mWidth, 111);
        const QSize size = mMeterBackgrounds[size_t(i)]->size();
        // The insets are subtracted from the background's already scaled size, so rounding cannot
        // push a meter over its edge. At a factor of 1, the left stereo meter is 13 - 2 - 1 = 10
        // wide.
        mMeters[size_t(i)]->setGeometry(int(place.mLeft * s), int(2 * s),
                                        size.width() - int(place.mLeft * s) - int(place.mRight * s),
                                        size.height() - int(4 * s));
    }
    // The right meters belong to the next unit and are linked the first time the unit is stereo.
    // They stay linked when it turns mono, and the null test keeps a second change to stereo from
    // making another pair of drivers.
    if (mStereo && mRightInMeterDriver == nullptr)
    {
        mRightInMeterDriver = LinkMeter(mMeters[1], NameOf("%s Right In Meter", 0), kInMeter, UBYTE(mUnitNumber + 1));
        mRightOutMeterDriver =
            LinkMeter(mMeters[3], NameOf("%s Right Out Meter", 0), kOutMeter, UBYTE(mUnitNumber + 1));
    }
    mMeterBackgrounds[1]->setVisible(mStereo);
    mMeterBackgrounds[3]->setVisible(mStereo);
    for (cListenHighlightWidget* highlight : mListenHighlights)
    {
        if (highlight != nullptr)
        {
            highlight->SetDynamicsUnit(mUnitNumber, mStereo);
        }
    }
    emit dynamicsUnitStereoChanged(mStereo);
}

bool cZezovuControlForm::BandBlocked(const cUserControlSwitch* bandIn) const
{
    // The unit's bypass blocks every band; otherwise a band is blocked when its own in switch is
    // in state 0. Any change of either switch therefore has to be followed by a new look at the
    // band.
    return mBypass.mSwitch->GetCurrentState() != 0 || bandIn->GetCurrentState() == 0;
}

void cZezovuControlForm::SetDynamicsUnitBypassed()
{
    const bool bypassed = mBypass.mSwitch->GetCurrentState() != 0;
    mMultiBandGraph->SetBypass(bypassed);
    mDynEQGraph->SetBypass(bypassed);
    for (int b = 0; b < kBands; ++b)
    {
        // Each band is worked out again because its blocking depends on the bypass as well as on
        // its own switch.
        MultiBCompBlockBand(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        BlockDynEQ4Band(b);
    }
}

void cZezovuControlForm::SetInsertIn()
{
    const bool in = mClient != nullptr && mClient->IsInsertIn();
    mInsertBypassedLabel->SetText(in ? QString() : tr("Insert Bypassed"));
}

void cZezovuControlForm::DynamicsTypeChanged()
{
    // Read before the graph is rebuilt for the new number of bands, which is given the three
    // crossovers in both layouts.
    const std::array<UWORD, kCrossovers> f = CurrentCrossovers();
    const int type = mClient != nullptr ? int(mClient->GetDynamicsType()) : int(DYNAMICS_MBC_FOUR_BAND);
    // An unknown type is traced and changes nothing, so the last valid layout stays.
    if (type != DYNAMICS_MBC_FOUR_BAND && type != DYNAMICS_MBC_THREE_BAND)
    {
        DEBUG_ERR_TRACE("Unhandled eDynamicsType: %d", type);
        return;
    }
    const bool three = type == DYNAMICS_MBC_THREE_BAND;
    mMultiBandGraph->SetNumberOfActiveBands(three, f[0], f[1], f[2]);
    mModeSwitches[kMultiBandMode]->SetSwitchImages(three ? Images().GetZezovuMBC3ModeSwitch()
                                                         : Images().GetZezovuMBC4ModeSwitch());
    mMBC[1].mBandIn.mSwitch->SetSwitchImages(three ? Images().GetZezovuMFSwitch() : Images().GetZezovuLMSwitch());
    // With four bands the rows are at 7, 57, 107 and 157. With three, the middle switch goes
    // halfway between the outer two: (7 + 157) / 2 = 82.
    Place(mMBC[1].mBandIn.mSwitch, 0, three ? 82 : 57, 144, 49);
    mMultiBandLowerPanel->SetImage(three ? Images().GetZezovuMBC3LowerPanel() : Images().GetZezovuMBC4LowerPanel(),
                                   cImageWidget::STRETCH_TO_WIDGET);
    Place(mMultiBandLowerPanel, 0, 511, 1161, 311);
    const int fourX[kBands] = {176, 420, 664, 908};
    // The three-band layout drops index 2 and keeps 0, 1 and 3, so the top band has the same index
    // in both. The 0 in third place is a mere filler for the hidden panel.
    const int threeX[kBands] = {242, 540, 0, 839};
    for (int b = 0; b < kBands; ++b)
    {
        Place(mMBC[size_t(b)].mPanel, three ? threeX[b] : fourX[b], 0, 232, 294);
    }
    mMBC[2].mBandIn.mSwitch->setVisible(!three);
    mMBC[2].mPanel->setVisible(!three);
    // The controls of the dropped band and the middle crossover give up their external connection,
    // so that no outside controller keeps moving a value that has no place in this layout.
    // Crossovers 0 and 2 remain in use.
    if (three)
    {
        for (cUserControl* control : {static_cast<cUserControl*>(mMBC[2].mGain.mControl),
                                      static_cast<cUserControl*>(mMBC[2].mRatio.mControl),
                                      static_cast<cUserControl*>(mMBC[2].mThreshold.mControl),
                                      static_cast<cUserControl*>(mMBC[2].mAttack.mControl),
                                      static_cast<cUserControl*>(mMBC[2].mRelease.mControl),
                                      static_cast<cUserControl*>(mCrossovers[1].mControl)})
        {
            control->PublicRequestDisconnection();
        }
    }
}

void cZezovuControlForm::UnassignPressed()
{
    if (MayPatchInserts())
    {
        mUnassignPopup->Display();
    }
}
