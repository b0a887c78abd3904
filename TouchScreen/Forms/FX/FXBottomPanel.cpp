/*
 * Builds the row of panels for one FX unit (send, PEQ, return and current mix) and swaps it for an
 * insert form when the unit's patching asks for that. Reset reads the patch, lets
 * cFXBottomPanelRules decide a layout and applies it. The insert form and the PEQ popup are made
 * on first need, so their pointers may be null: code that needs the form calls InsertForm, and
 * code that merely hides or places it checks first. The controls' drivers carry names built from
 * the unit number, which DriverName hands out for linking.
 */
#include "TouchScreen/Forms/FX/FXBottomPanel.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/RotaryImages.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/FaderLookup.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/HeaderConstants.h"
#include "QtGUIComponents/Widgets/FaderStyleNames.h"
#include "QtGUIComponents/Widgets/FaderStyles.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/SwitchableColouredPanel.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/TwinTextLayout.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/WidgetWithValue.h"
#include "TouchScreen/Core/GUIMeteringUtility.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/FX/FXFormKit.h"
#include "TouchScreen/Forms/FX/FXInsertControlForm.h"
#include "TouchScreen/Forms/FX/FXPEQObject.h"

#include <QSignalMapper>

#include <cmath>
#include <cstdio>

using namespace nFXFormKit;

namespace
{
// The panel height before scaling; sizes built from it go through Scaled or ScaledRect.
constexpr int H = FX_BOTTOM_PANEL_HEIGHT;
constexpr GAIN kMeterMinimum = -12288;
constexpr UWORD kValueParameter = 0x1000;
constexpr UWORD kSendLevelMinimum = 0x5800;
constexpr UWORD kSendLevelMaximum = 0x8A00;
// Name fills in the "%d" of the send, return and current-mix prefixes, while the insert prefix
// goes through snprintf. Both count units from one.
constexpr const char* kSendPrefix = "FXSend %d Control";
constexpr const char* kReturnPrefix = "FXReturn %d Control";
constexpr const char* kCurrentMixPrefix = "FXCurrent Mix %d Control";
constexpr const char* kInsertPrefix = "FXInsert %d Control";
constexpr const char* kPEQIntermediate = "%sParametric EQ, FX Return %02d - Intermediate";

// The panel starts hidden, and ShowPanels brings it up once a layout is decided. The object name
// counts from zero, so the first send panel is "FXSendPanel[0]", although its controls are named
// "FXSend 1".
cTrelonStyledPanel* MakePanel(QWidget* parent, const char* objectName, UBYTE unit)
{
    auto* const panel = new cTrelonStyledPanel(parent);
    panel->SetStyle(QStringLiteral("FX_PANEL_STYLE"));
    panel->setObjectName(QStringLiteral("%1[%2]").arg(QLatin1String(objectName)).arg(int(unit)));
    panel->hide();
    return panel;
}

cTextDisplay* MakeText(const QString& text, cTouchScreenFontManager::eStyle style, QWidget* parent, const QRect& rect,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* const display = new cTextDisplay(text, Style(style), parent);
    display->SetAlignment(alignment);
    display->setGeometry(rect);
    return display;
}

cSwitchWidget* MakeSwitch(QWidget* parent, const char* style, const QString& label)
{
    auto* const button = new cSwitchWidget(parent);
    ApplySwitchStyle(button, QString::fromLatin1(style));
    button->setFixedSize(Scaled(80), Scaled(44));
    button->SetLabelText(label);
    return button;
}

const cAudioSendPoint* SendPointOf(const cAudioReceivePoint* point)
{
    return point != nullptr ? point->GetSendPoint() : nullptr;
}

// The channel a point belongs to, or null.
template <class tPoint>
cChannel* ChannelOf(const tPoint* point)
{
    // The parent's type is asked first, so a point that belongs to something else, such as an FX
    // unit, gives null.
    if (point == nullptr || point->GetParent() == nullptr ||
        point->GetParent()->GetParentType() != AUDIO_POINT_PARENT_CHANNEL)
    {
        return nullptr;
    }
    return dynamic_cast<cChannel*>(point->GetParent());
}

// Null while there is no manager holder. The stereo checks below pass the result straight on.
const cAudioSendReceivePointManager* PointManager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
}
} // namespace

cFXBottomPanel::cFXBottomPanel(cFormBase* form, cFXUnit* unit, QSignalMapper* mapper)
    : QObject(form), mForm(form), mUnit(unit), mNumber(unit != nullptr ? unit->GetFXUnitNumber() : 0), mMapper(mapper)
{
    // The panels come first because the create calls fill them, and the current-mix panel is also
    // what InsertForm stacks its form against. The object names use mNumber, which is 0 when there
    // is no unit.
    mSendPanel = MakePanel(form, "FXSendPanel", mNumber);
    mPEQPanel = MakePanel(form, "FXPEQPanel", mNumber);
    mReturnPanel = MakePanel(form, "FXReturnPanel", mNumber);
    mCurrentMixPanel = MakePanel(form, "FXCurrentMixPanel", mNumber);

    CreateSendPanel();
    CreatePEQPanel(mapper);
    CreateReturnPanel();
    CreateCurrentMixPanel();
    Place();
}

cFXInsertControlForm* cFXBottomPanel::InsertForm()
{
    if (mInsertForm != nullptr)
    {
        return mInsertForm;
    }
    // Made at first need: a rack's twelve insert forms hold some fifteen hundred widgets and their
    // links, while only the selected unit's, or an inserted unit's links and meters, are ever used.
    mInsertForm = new cFXInsertControlForm(mForm, false);
    mInsertForm->setObjectName(QStringLiteral("FXInsertControlForm[%1]").arg(int(mNumber)));
    // Stacked where it would have been made with the panels: just above this unit's current-mix panel.
    mInsertForm->stackUnder(mCurrentMixPanel);
    // stackUnder puts a widget below the one it is given. The first call brings the form next to
    // the mix panel and this one moves the panel beneath it, which leaves the form directly above.
    mCurrentMixPanel->stackUnder(mInsertForm);
    mForm->AddChildForm(mInsertForm);
    mInsertForm->hide();
    // CreateComponents takes the name with the unit number already filled in: unit 0 gives
    // "FXInsert 1 Control".
    char name[sScreenObjectName::kCapacity];
    std::snprintf(name, sizeof(name), kInsertPrefix, int(mNumber) + 1);
    mInsertForm->CreateComponents(name);
    if (mUnit != nullptr)
    {
        mInsertForm->SetFXUnit(mUnit, nullptr);
    }
    // The form's PEQ press uses the same mapper and number as the PEQ panel's button, so the
    // receiver gets the unit number whichever of the two was pressed.
    connect(mInsertForm, &cFXInsertControlForm::FXUnitPEQPressed, mMapper, qOverload<>(&QSignalMapper::map));
    mMapper->setMapping(mInsertForm, int(mNumber));
    // The constructor placed the panels before this form existed, so it gets its geometry now.
    Place();
    return mInsertForm;
}

cFXBottomPanel::~cFXBottomPanel() = default;

// Builds a control's full name and then adds the prefix for the form's position. For unit 0 the
// send prefix and "PAFL" give "FXSend 1 Control PAFL" before that prefix. The returned array owns
// its text, so a caller may use constData within the same statement.
QByteArray cFXBottomPanel::Name(const char* prefix, const char* suffix) const
{
    const QByteArray name = QByteArray(prefix).replace("%d", QByteArray::number(int(mNumber) + 1)) + ' ' + suffix;
    return QByteArray(cControlData::ApplyPrefix(mForm->GetPosition(), name.constData()).Text());
}

// Makes the controls that the send and return panels have in common. The fader box is left for the
// caller to put in its panel: the send side wraps it in a labelled component and the return side
// sets its parent.
void cFXBottomPanel::CreateStrip(sStrip& strip, cTrelonStyledPanel* panel, const char* prefix)
{
    strip.mPAFL = MakeSwitch(panel, "LATCHING_GREY_YELLOW", QStringLiteral("PAFL"));
    // Half of the panel height less the switch's own 44 leaves equal space above and below.
    strip.mPAFL->move(Scaled(16), Scaled(H - 44) / 2);
    strip.mPAFLDriver = new cSwitchControlDriverWrapper(strip.mPAFL, Name(prefix, "PAFL").constData());
    strip.mMeter = new cStereoReadyMeterContainer(panel);
    strip.mMeter->Init(kMeterMinimum, 0);
    strip.mMeter->setFixedSize(Scaled(23), Scaled(H - 44));
    // Scaled and then rounded exactly as in MoveSendMeter, so moving the meter back to this
    // position lands on the same pixel.
    strip.mMeter->move(Rounded(cFXBottomPanelRules::kMeterLeft * Scale()), Rounded(32 * Scale()));
    strip.mMeter->ShowScaleNumbers(true);
    strip.mMeterDriver = new cStereoReadyMeterDriverWrapper(strip.mMeter, Name(prefix, "Meter").constData());
    strip.mMute = MakeSwitch(panel, "LATCHING_GREY_RED", QStringLiteral("Mute"));
    strip.mMute->move(Scaled(147), Scaled(H - 44) / 2);
    strip.mMuteDriver = new cSwitchControlDriverWrapper(strip.mMute, Name(prefix, "Mute").constData());

    strip.mFader = new cFaderWidget(mForm->GetFlags(), nullptr);
    // Sized before it is styled: without a parent it starts at a window's default size, and its track
    // would be painted at that size until its box lays it out when first shown.
    strip.mFader->resize(Scaled(44), Scaled(92));
    cFaderStyles::SetFaderStyle(strip.mFader, nFaderStyleNames::FADER_STYLE_FX);
    // The height is passed as a byte, so it is clamped first: a scaled height of 275 would
    // otherwise wrap round to 19.
    strip.mFader->SetFaderKnobHeight(UBYTE(qBound(1, Scaled(25), 255)));
    strip.mFader->setMinimumSize(Scaled(44), Scaled(92));
    strip.mFader->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    // The driver has to exist before the value box, which takes its value interpreter from it.
    strip.mFaderDriver = new cUserControlDriverWrapper(SharedValueFormat(cJVCCFormat::GAIN_OFFSET_DB), strip.mFader,
                                                       Name(prefix, "Fader").constData(), &FULL_FADER_LOOKUP,
                                                       mForm->GetExternalControllerManager());
    const sFontStyle valueStyle = Style(cTouchScreenFontManager::VALUE_BOX);
    strip.mFaderBox = new cWidgetWithValue(strip.mFader, strip.mFaderDriver->GetValueInterpreter(), valueStyle,
                                           valueStyle, 4, ALIGN_BOTTOM, nullptr);
    strip.mFaderBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    strip.mFaderBox->setFixedSize(Scaled(90), Scaled(180));
}

void cFXBottomPanel::CreateSendPanel()
{
    mSendName = MakeText(QString(), cTouchScreenFontManager::LABEL, mSendPanel, ScaledRect(7, 4, 306, 26));
    mSendName->setObjectName(QStringLiteral("FXSendName"));
    if (mUnit != nullptr)
    {
        // The signal covers later changes, so the present name is set right after connecting. A
        // unit without a first receive point shows an empty name.
        connect(mUnit, &cFXUnit::FirstReceivePointNameChanged, mSendName, &cTextDisplay::TextChanged);
        mSendName->SetText(mUnit->GetFirstAudioReceivePoint() != nullptr
                               ? mUnit->GetFirstAudioReceivePoint()->GetSendPointsParentBasedName()
                               : QString());
    }
    CreateStrip(mSend, mSendPanel, kSendPrefix);
    // Left empty here; ApplyLayout writes "Trim" or a blank when the panels are shown.
    mSendFaderLabel = new cTextDisplay(QString(), Style(cTouchScreenFontManager::VALUE_BOX), nullptr);
    mSendFaderLabel->SetAlignment(Qt::AlignCenter);
    mSendFaderComponent = new cLabeledComponent(mSendPanel);
    mSendFaderComponent->setObjectName(QStringLiteral("FXSendFader"));
    mSendFaderComponent->Init(mSendFaderLabel, mSend.mFaderBox, 2, ALIGN_TOP);
    mSendFaderComponent->setGeometry(ScaledRect(220, 32, 90, H - 40));
    const int ys[] = {36, 66, 95};
    // The rows are, from the top, the direct-out source, follow fader and follow mute. The
    // SetDirectOut methods address them by these indices.
    for (int i = 0; i < 3; ++i)
    {
        mDirectOut[i] = MakeText(QString(), cTouchScreenFontManager::DETAIL, mSendPanel, ScaledRect(14, ys[i], 174, 23));
        mDirectOut[i]->setObjectName(QStringLiteral("FXDirectOutText%1").arg(i));
    }
}

void cFXBottomPanel::CreatePEQPanel(QSignalMapper* mapper)
{
    MakeText(tr("FX Unit"), cTouchScreenFontManager::LABEL, mPEQPanel, ScaledRect(7, 4, 96, 26));
    MakeText(tr("Output"), cTouchScreenFontManager::SMALL_LABEL, mPEQPanel, ScaledRect(7, 33, 96, 23));
    // Yellow while the return EQ is in (0), grey while it is out.
    mPEQIn = new cSwitchableColouredPanel(mPEQPanel, QColor(255, 255, 0), QColor(180, 180, 180));
    mPEQIn->setObjectName(QStringLiteral("FXPEQInIndicator"));
    mPEQIn->setFixedSize(Scaled(90), Scaled(54));
    mPEQIn->move(Scaled(40) / 2, Scaled(H - 34) / 2);
    // This driver takes the send prefix although the panel stands for the unit's output, so unit 0
    // has "FXSend 1 Control PEQ In". Links go by name, so changing it here alone would break them.
    mPEQInDriver = new cSwitchControlDriverWrapper(mPEQIn, Name(kSendPrefix, "PEQ In").constData());
    // The button is a child of the indicator and covers its middle. At 80 by 44 inside 90 by 54,
    // placed at 5, 5, it leaves a border of 5 on each side to show the EQ's colour.
    mPEQButton = MakeSwitch(mPEQIn, "LATCHING_GREY_GREEN", tr("PEQ", "Processing control"));
    mPEQButton->setObjectName(QStringLiteral("FXPEQButton"));
    mPEQButton->move(Scaled(5), Scaled(5));
    connect(mPEQButton, &cSwitchWidget::Pressed, mapper, qOverload<>(&QSignalMapper::map));
    mapper->setMapping(mPEQButton, int(mNumber));

    mPEQHighlight = new cCPRHighlightWidget(*mForm, mPEQPanel, nCopyPasteReset::FX_UNIT_PEQ_TARGET, QString(),
                                            QString(), Qt::transparent);
    mPEQHighlight->setFixedSize(Scaled(kPEQWidth), Scaled(H));
    mPEQHighlight->SetIndicatorIconSize(QSize(Scaled(240), Scaled(40)));
    mPEQHighlight->setObjectName(QStringLiteral("mCPRFXUnitPEQHighlightWidget[%1]").arg(int(mNumber)));
    // Ties the highlight to the FX return strip with this unit's number, counted from zero,
    // whatever channel is selected elsewhere.
    sChannelStripKey key;
    key.mChannelStripType = FX_RETURN_CHANNEL;
    key.mChannelStripTypeNumber = mNumber;
    mPEQHighlight->SetChannelLocked(key);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Without a holder or a manager the highlight is still made, but it is not connected to copy,
    // paste and reset.
    if (cUICopyPasteResetManager* const cpr = holder != nullptr ? holder->copyPasteResetManager() : nullptr)
    {
        cpr->ConnectCPRHighlightWidget(mPEQHighlight);
    }
}

void cFXBottomPanel::CreateReturnPanel()
{
    // A see-through holder that lets the layout set the name and its suffix side by side within
    // one rectangle.
    auto* const header = new QWidget(mReturnPanel);
    header->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0);"));
    header->setGeometry(ScaledRect(7, 4, 306, 26));
    mReturnName = new cTextDisplay(QString(), Style(cTouchScreenFontManager::LABEL), header);
    mReturnName->setObjectName(QStringLiteral("FXReturnName"));
    mReturnSuffix = new cTextDisplay(QString(), Style(cTouchScreenFontManager::STATUS), header);
    mReturnSuffix->setObjectName(QStringLiteral("FXReturnSuffix"));
    auto* const layout = new cTwinTextLayout(header);
    layout->SetTextDisplays(mReturnName, mReturnSuffix, cUIUtility::eAlignment(0));
    if (mUnit != nullptr)
    {
        connect(mUnit, &cFXUnit::FirstSendPointsPrimaryRecievePointsParentBasedNameChanged, mReturnName,
                &cTextDisplay::TextChanged);
        // The primary receive point is the first target of the unit's output; an unpatched output
        // has none and shows an empty name.
        const cAudioReceivePoint* const primary = mUnit->GetPrimaryReceivePointForFirstAudioSendPoint();
        mReturnName->SetText(primary != nullptr ? primary->GetParentBasedName() : QString());
    }
    CreateStrip(mReturn, mReturnPanel, kReturnPrefix);
    // Replaces the position and size CreateStrip gave the meter, computed through ScaledRect here.
    mReturn.mMeter->setGeometry(ScaledRect(cFXBottomPanelRules::kMeterLeft, 32, 23, H - 44));
    mReturn.mFaderBox->setParent(mReturnPanel);
    mReturn.mFaderBox->setGeometry(ScaledRect(220, 60, 90, 180));
    mReturn.mFaderBox->setObjectName(QStringLiteral("FXReturnFader"));
}

void cFXBottomPanel::CreateCurrentMixPanel()
{
    mCurrentMixTitle = MakeText(tr("Current Mix"), cTouchScreenFontManager::LABEL, mCurrentMixPanel,
                                ScaledRect(7, 4, 140, 26));
    mCurrentMixType =
        MakeText(QString(), cTouchScreenFontManager::SMALL_LABEL, mCurrentMixPanel, ScaledRect(7, 33, 140, 23));
    mCurrentMixType->setObjectName(QStringLiteral("FXCurrentMixType"));
    mCurrentMixName =
        MakeText(QString(), cTouchScreenFontManager::SMALL_LABEL, mCurrentMixPanel, ScaledRect(7, 57, 140, 23));
    mCurrentMixName->setObjectName(QStringLiteral("FXCurrentMixName"));
    // Made without a parent; the labelled component below takes it in.
    mSendLevel = new cRotaryWidget(mForm->GetFlags(), nullptr);
    mSendLevel->setFixedSize(74, 59);
    mSendLevel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Without the shared images the rotary keeps whatever look it has by default.
    if (cRotaryImages* const images = holder != nullptr ? holder->GetRotaryImages() : nullptr)
    {
        mSendLevel->SetAffinePotImages(images->GetGreyRotary(cRotaryWidget::ROTARY_SIZE_40), false);
    }
    mSendLevel->SetIndicatorStyle(cRotaryWidget::ARC_FROM_START);
    mSendLevel->SetRadialInset(1.5F);
    mSendLevel->SetColour(QColor(255, 0, 0));
    mSendLevel->EnableExternalControlEffect(true);
    mSendLevelComponent = new cLabeledComponent(mCurrentMixPanel);
    mSendLevelComponent->setObjectName(QStringLiteral("FXCurrentMixSendLevel"));
    mSendLevelComponent->Init(tr("Send level"), Style(cTouchScreenFontManager::LABEL), mSendLevel, 2, ALIGN_TOP);
    mSendLevelComponent->setGeometry(ScaledRect(7, 102, 140, 102));
    // The driver gets its own lower and upper limits here, where the strip faders use the full
    // fader lookup.
    mSendLevelDriver = new cUserControlDriverWrapper(
        SharedValueFormat(cJVCCFormat::GAIN_OFFSET_DB), mSendLevel, Name(kCurrentMixPrefix, "Current Mix Send Level").constData(),
        kSendLevelMinimum, kSendLevelMaximum, true, mForm->GetExternalControllerManager(), cUserControl::LINEAR);
}

// Called from the constructor and again when the insert form is made. The form starts at the send
// panel's left edge, because it takes the place of the panels.
void cFXBottomPanel::Place()
{
    mSendPanel->setGeometry(ScaledRect(kSendLeft, kTop, kSendWidth, H));
    mPEQPanel->setGeometry(ScaledRect(kPEQLeft, kTop, kPEQWidth, H));
    mReturnPanel->setGeometry(ScaledRect(kReturnLeft, kTop, kSendWidth, H));
    mCurrentMixPanel->setGeometry(ScaledRect(kCurrentMixLeft, kTop, kCurrentMixWidth, H));
    if (mInsertForm != nullptr)
    {
        mInsertForm->setGeometry(ScaledRect(kSendLeft, kTop, kInsertFormWidth, H));
    }
}

void cFXBottomPanel::ShowPanels(bool show)
{
    // The casts give the list one element type, without which the loop could not deduce it from
    // the different panel classes.
    for (QWidget* const panel : {static_cast<QWidget*>(mSendPanel), static_cast<QWidget*>(mPEQPanel),
                                 static_cast<QWidget*>(mReturnPanel), static_cast<QWidget*>(mCurrentMixPanel)})
    {
        panel->setVisible(show);
    }
}

void cFXBottomPanel::HideAll()
{
    ShowPanels(false);
    if (mInsertForm != nullptr)
    {
        mInsertForm->hide();
    }
    // The popup sits in the form's local layer, not in a panel, so hiding the panels would leave
    // it open.
    ClosePEQPopup();
}

// Gathers what the layout rules need to know about the unit's patching. Without a unit the default
// patch goes to the rules.
cFXBottomPanelRules::sPatch cFXBottomPanel::ReadRulesPatch() const
{
    cFXBottomPanelRules::sPatch patch;
    if (mUnit == nullptr)
    {
        return patch;
    }
    const cAudioSendPoint* const first = mUnit->GetSendPointForFirstAudioReceivePoint();
    patch.mSourceAvailable = cFXUnit::IsSourceAvailable(first);
    // A missing source is reported as a muted channel, so the rules see a valid kind in either
    // case.
    patch.mSourceKind = first != nullptr ? first->GetSource().mSourceType : UBYTE(SOURCE_MUTED_CHANNEL);
    // Receive point 1 is the unit's second input.
    const cAudioSendPoint* const second = SendPointOf(mUnit->GetAudioReceivePoint(1));
    patch.mSecondSourceAvailable = cFXUnit::IsSourceAvailable(second);
    patch.mSecondSourceKind = second != nullptr ? second->GetSource().mSourceType : UBYTE(SOURCE_MUTED_CHANNEL);
    const cAudioReceivePoint* const primary = mUnit->GetPrimaryReceivePointForFirstAudioSendPoint();
    // mHasTarget tells a missing target from a real one of kind 0, since both leave 0 in
    // mTargetKind.
    patch.mHasTarget = primary != nullptr;
    patch.mTargetKind = primary != nullptr ? primary->GetTarget().mTargetType : UBYTE(0);
    patch.mReturnShort = mUnit->IsFXReturnShort();
    patch.mMultipleTargets = mUnit->CheckIfMultipleTargets();
    return patch;
}

// Gathers the sources and the target for linking. The source and target fields are filled only
// when their flag is set, so the flags have to be checked first.
cFXRackLinks::sUnitPatch cFXBottomPanel::ReadLinkPatch() const
{
    cFXRackLinks::sUnitPatch patch;
    if (mUnit == nullptr)
    {
        return patch;
    }
    if (const cAudioSendPoint* const first = mUnit->GetSendPointForFirstAudioReceivePoint())
    {
        patch.mHasSource = true;
        patch.mSource = first->GetSource();
    }
    if (const cAudioReceivePoint* const primary = mUnit->GetPrimaryReceivePointForFirstAudioSendPoint())
    {
        patch.mHasTarget = true;
        patch.mTarget = primary->GetTarget();
    }
    patch.mDualMonoInsert = mUnit->IsFXDualMonoInsert();
    if (const cAudioSendPoint* const second = SendPointOf(mUnit->GetAudioReceivePoint(1)))
    {
        patch.mHasSecondSource = true;
        patch.mSecondSource = second->GetSource();
    }
    return patch;
}

// Gives the name a link must address for one of the unit's controls, or an empty string when the
// driver has no object.
std::string cFXBottomPanel::DriverName(cFXRackLinks::eDriver driver)
{
    const cNetObject* object = nullptr;
    switch (driver)
    {
    case cFXRackLinks::SEND_FADER:
        object = mSend.mFaderDriver->GetAudioObject();
        break;
    case cFXRackLinks::SEND_PAFL:
        object = mSend.mPAFLDriver->GetAudioObject();
        break;
    case cFXRackLinks::SEND_MUTE:
        object = mSend.mMuteDriver->GetAudioObject();
        break;
    case cFXRackLinks::RETURN_FADER:
        object = mReturn.mFaderDriver->GetAudioObject();
        break;
    case cFXRackLinks::RETURN_PAFL:
        object = mReturn.mPAFLDriver->GetAudioObject();
        break;
    case cFXRackLinks::RETURN_MUTE:
        object = mReturn.mMuteDriver->GetAudioObject();
        break;
    case cFXRackLinks::CURRENT_MIX_SEND_LEVEL:
        object = mSendLevelDriver->GetAudioObject();
        break;
    case cFXRackLinks::FIRST_INSERT_IN:
        // The insert form works out its own path. The argument is empty because only the
        // destination part of the command is used. Asking for this name makes the form if it does
        // not exist yet.
        return InsertForm()->CreateInsertLinkingCommand("").mDestinationPath;
    case cFXRackLinks::SECOND_INSERT_IN:
        return InsertForm()->CreateInsertSecondLinkingCommand("").mDestinationPath;
    }
    return object != nullptr ? std::string(object->GetName()) : std::string();
}

void cFXBottomPanel::LinkPEQIn(const char* enginePrefix)
{
    char source[128];
    // A null prefix counts as empty, so unit 0 gives "Parametric EQ, FX Return 01 - Intermediate".
    // A name too long for the buffer is cut, not overrun.
    std::snprintf(source, sizeof(source), kPEQIntermediate, enginePrefix != nullptr ? enginePrefix : "",
                  int(mNumber) + 1);
    mPEQInDriver->Link(source, kValueParameter, 0, 1);
}

bool cFXBottomPanel::TreatSourceAsStereo() const
{
    const cAudioSendPoint* const source = mUnit != nullptr ? mUnit->GetSendPointForFirstAudioReceivePoint() : nullptr;
    // Without a unit or a source the send counts as mono.
    return source != nullptr && cFXUnit::TreatSourceAsStereo(source->GetSource(), PointManager());
}

// Points the send meter at whatever feeds the unit now; it has to run again when the patch
// changes, as nothing here follows it.
void cFXBottomPanel::ResetSendPointMeters()
{
    if (mUnit == nullptr)
    {
        return;
    }
    const cAudioSendPoint* const source = mUnit->GetSendPointForFirstAudioReceivePoint();
    const bool stereo = TreatSourceAsStereo();
    const UBYTE kind = source != nullptr ? source->GetSource().mSourceType : UBYTE(SOURCE_MUTED_CHANNEL);
    // An insert source is metered on the insert form, and the send strip's own meter is left as it
    // is.
    if (source != nullptr && (cFXUnit::IsInsertSendType(kind)))
    {
        InsertForm()->ResetSendPointMeters(stereo);
        // InsertForm has just made sure the form exists, so the member can be used directly.
        mInsertForm->LinkSendPointMeters(mUnit, stereo);
        return;
    }
    mSend.mMeterDriver->SetStereo(stereo);
    // Unlinked before the source is checked, so a unit that has lost its source stops showing the
    // old signal.
    mSend.mMeterDriver->UnlinkMeters();
    if (source == nullptr || source->GetParent() == nullptr)
    {
        return;
    }
    const eAudioPointParent parent = source->GetParent()->GetParentType();
    // A source from another FX unit, or an input's direct out, is metered at this unit's own send
    // point. Any other channel source uses that channel's main meter point.
    if (parent == AUDIO_POINT_PARENT_FX_UNIT ||
        (parent == AUDIO_POINT_PARENT_CHANNEL && kind == SOURCE_INPUT_DIRECT_OUT))
    {
        cGUIMeteringUtility::LinkToMeteringRepeater(mSend.mMeterDriver,
                                                    {stereo ? METER_FX_SEND_LEFT : METER_FX_SEND_MONO, mNumber});
    }
    else if (cChannel* const channel = ChannelOf(source))
    {
        cGUIMeteringUtility::LinkToMeteringRepeater(mSend.mMeterDriver, channel->GetMainMeterPoint());
    }
}

void cFXBottomPanel::ResetReceivePointMeters()
{
    if (mUnit == nullptr)
    {
        return;
    }
    // A short return is metered at the unit's own return, always in stereo, without looking at the
    // target.
    if (mUnit->IsFXReturnShort())
    {
        mReturn.mMeterDriver->SetStereo(true);
        mReturn.mMeterDriver->UnlinkMeters();
        cGUIMeteringUtility::LinkToMeteringRepeater(mReturn.mMeterDriver, {METER_FX_RETURN_POST_EQ_LEFT, mNumber});
        return;
    }
    const cAudioReceivePoint* const target = mUnit->GetPrimaryReceivePointForFirstAudioSendPoint();
    const bool stereo = target != nullptr && cFXUnit::TreatTargetAsStereo(target->GetTarget(), PointManager());
    // As on the send side, an insert return is metered on the insert form and the strip's meter is
    // not touched.
    if (target != nullptr && cFXUnit::IsInsertReturnType(target->GetTarget().mTargetType))
    {
        InsertForm()->ResetReceivePointMeters(stereo);
        mInsertForm->LinkReceivePointMeters(mUnit, stereo);
        return;
    }
    mReturn.mMeterDriver->SetStereo(stereo);
    mReturn.mMeterDriver->UnlinkMeters();
    // With no target, or one that is not a channel, the meter stays unlinked.
    if (cChannel* const channel = ChannelOf(target))
    {
        cGUIMeteringUtility::LinkToMeteringRepeater(mReturn.mMeterDriver, channel->GetMainMeterPoint());
    }
}

void cFXBottomPanel::MoveSendMeter(int left)
{
    mSend.mMeter->move(Rounded(left * Scale()), Rounded(32 * Scale()));
}

// Carries out a decided layout in one of three ways: show the panels, hide them with or without
// the insert form in their place, or leave both alone when mPanelsDecided is false. The return
// suffix and the return controls are set in each case.
void cFXBottomPanel::ApplyLayout(const cFXBottomPanelRules::sLayout& layout)
{
    if (layout.mPanelsDecided && layout.mShowPanels)
    {
        if (mInsertForm != nullptr)
        {
            mInsertForm->hide();
        }
        mSend.mPAFL->setVisible(layout.mShowSendPAFLAndMute);
        mSend.mMute->setVisible(layout.mShowSendPAFLAndMute);
        MoveSendMeter(layout.mSendMeterLeft);
        mSend.mMeter->setVisible(layout.mShowSendMeter);
        mSendFaderLabel->SetText(layout.mTrimLabel ? tr("Trim", "Processing control") : QStringLiteral(" "));
        for (cTextDisplay* const text : mDirectOut)
        {
            text->setVisible(layout.mShowDirectOutTexts);
        }
        mSendFaderComponent->setVisible(layout.mShowSendFader);
        ShowPanels(true);
    }
    else if (layout.mPanelsDecided)
    {
        ShowPanels(false);
        if (layout.mShowInsertForm)
        {
            // The form is told before it becomes visible, and it is reset for the unit once it is
            // shown.
            if (layout.mInsertFormAboutToShow)
            {
                InsertForm()->AboutToShowForm();
            }
            InsertForm()->show();
            mInsertForm->Reset(mUnit, nullptr);
        }
        else if (mInsertForm != nullptr)
        {
            // Hidden only if it was ever made; calling InsertForm here would build it just to hide
            // it.
            mInsertForm->hide();
        }
    }
    mReturnSuffix->SetText(layout.mReturnSuffix);
    for (QWidget* const control : {static_cast<QWidget*>(mReturn.mPAFL), static_cast<QWidget*>(mReturn.mMeter),
                                   static_cast<QWidget*>(mReturn.mMute), static_cast<QWidget*>(mReturn.mFaderBox)})
    {
        control->setVisible(layout.mShowReturnControls);
    }
}

// Brings the row in line with the unit's current patch. The result is false when the rules reached
// no decision, in which case the panels stay as they were.
bool cFXBottomPanel::Reset(bool currentMixRelevant)
{
    // Only the selected unit is reset: its insert form is made once it is first selected.
    InsertForm();
    const cFXBottomPanelRules::sLayout layout = cFXBottomPanelRules::Decide(ReadRulesPatch());
    ApplyLayout(layout);
    if (layout.mPanelsDecided && layout.mShowPanels)
    {
        // These widgets have a rule of their own on top of the layout, and it matters only while
        // their panel is shown.
        SetCurrentMixComponentsVisible(currentMixRelevant);
    }
    return layout.mPanelsDecided;
}

void cFXBottomPanel::SetCurrentMixComponentsVisible(bool currentMixRelevant)
{
    const cFXBottomPanelRules::sPatch patch = ReadRulesPatch();
    const bool show = cFXBottomPanelRules::ShowsCurrentMix(currentMixRelevant, patch.mHasTarget, patch.mTargetKind);
    for (QWidget* const widget : {mCurrentMixTitle, static_cast<QWidget*>(mCurrentMixType),
                                  static_cast<QWidget*>(mCurrentMixName), static_cast<QWidget*>(mSendLevelComponent)})
    {
        widget->setVisible(show);
    }
    if (!show)
    {
        // Hiding the rotary also asks for it to be disconnected. Showing it again does not
        // reconnect it here, so the link has to be made anew.
        mSendLevel->PublicRequestDisconnection();
    }
}

void cFXBottomPanel::SetCurrentMixTexts(const QString& typeAndNumber, const QString& name)
{
    mCurrentMixType->SetText(typeAndNumber);
    mCurrentMixName->SetText(name);
}

void cFXBottomPanel::SetDirectOutSource(UBYTE value)
{
    mDirectOut[0]->SetText(cFXBottomPanelRules::DirectOutSourceText(value));
}

void cFXBottomPanel::SetDirectOutFollowFader(UBYTE on)
{
    mDirectOut[1]->SetText(cFXBottomPanelRules::DirectOutFollowFaderText(on));
}

void cFXBottomPanel::SetDirectOutFollowMute(UBYTE on)
{
    mDirectOut[2]->SetText(cFXBottomPanelRules::DirectOutFollowMuteText(on));
}

void cFXBottomPanel::PEQRequested()
{
    // Two switches can ask for the popup. The insert form's counts while that form is visible,
    // otherwise the PEQ panel's button does, and its state says whether to open or close.
    const bool open = mInsertForm != nullptr && mInsertForm->isVisible() ? mInsertForm->GetPEQSwitchState() != 0
                                                                         : mPEQButton->GetCurrentState() != 0;
    if (!open)
    {
        ClosePEQPopup();
        return;
    }
    if (mPEQPopup == nullptr)
    {
        // Made at its first opening: a rack's twelve popups hold some four thousand widgets and their
        // links, while a user opens one unit's at a time, if any.
        mPEQPopup = new cFXPEQObject(mForm, mNumber);
        mPEQPopup->setObjectName(QStringLiteral("FXPEQPopup[%1]").arg(int(mNumber)));
    }
    mPEQPopup->Show();
    mForm->AddToLocalLayer(mPEQPopup, cQRMScreenScaling::GetScaledGeometry(FX_RACK_PEQ_RECT), eUILayer(2), false);
    // Remembers that the popup is in the local layer, so that closing takes it out once.
    mPEQOpen = true;
}

// May be called when nothing is open, as HideAll does; it then just sets the switches back.
void cFXBottomPanel::ClosePEQPopup()
{
    if (mPEQPopup != nullptr)
    {
        mPEQPopup->Hide();
        // The popup outlives its closing and may already be out of the layer, so it is removed
        // only after an opening put it there.
        if (mPEQOpen)
        {
            mForm->RemoveFromLocalLayer(mPEQPopup);
        }
        mPEQPopup->hide();
    }
    mPEQOpen = false;
    // Both switches are released, because the popup may have been opened from either and one left
    // on would disagree with the closed popup.
    mPEQButton->SetState(0);
    if (mInsertForm != nullptr)
    {
        mInsertForm->SetPEQSwitchState(0);
    }
}
