/*
 * Runs the panel on which an effects unit's audio patching is chosen: unassigned, inserted into a
 * channel, or fed from a mix. The constructor builds and places the controls, ties the four
 * channel numbers to their representers, connects the signals and then syncs with the unit. After
 * that, slots swap the visible controls and the number tables, and BeginUpdate and EndUpdate make
 * a chain of such changes end in one dirty check. Channel numbers also pass through TakeNumber,
 * which separates a user's turn from a driver catching up with a value the panel has set.
 */
#include "Common/TouchScreen/FXUnits/FXControlUnitBackPanelBase.h"

#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/CustomScrollBar.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/ScrollArea.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <utility>

namespace
{
// Lives at namespace scope because CreateList puts its address into a font style; a local colour
// would leave that pointer dangling.
const QColor kListInactiveColour(255, 0, 0);

// Looks the text up in a translation context shared with other classes instead of this class's
// own. The comment is part of the lookup, so it has to match the one in the translations.
QString CommonTr(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("cUICommonTr", text, comment);
}

// The standard text style of the base font manager; empty before the fonts exist.
sFontStyle StandardTextStyle()
{
    return cFontManager::HasInstance() ? cFontManager::Instance()->mStyle12White : sFontStyle();
}

sFontStyle TouchScreenStyle(cTouchScreenFontManager::eStyle style)
{
    cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    // Without the touch-screen fonts the standard style stands in, and that may be empty too, so
    // the panel can be built before any font manager exists.
    return fonts != nullptr ? fonts->GetStyle(style) : StandardTextStyle();
}

// One row of the insert list: its strip type, the text's suffix and what its numbers show.
struct sInsertEntry
{
    eChannelStripType mType;
    const char* mSuffix;
    // The dual-mono numbers' data: a strip type, or a table of its own; none for the stereo types.
    enum eDualMono
    {
        // Also serves as the mark of a stereo entry: IsStereoInsertIndex tests for it, so a mono
        // entry must not use it.
        NOT_OFFERED,
        MONO_INPUTS,
        MONO_MAINS,
        SAME_AS_SINGLE
    } mDualMono;
};

// The row number is the list index: CreateInsertFXControls adds the items in this order and the
// slots index the table with the list's current index. The first two rows share a strip type, so
// only the index tells Ins A from Ins B.
constexpr sInsertEntry kInsertEntries[] = {
    {INPUT_CHANNEL, " Ins A", sInsertEntry::MONO_INPUTS},
    {INPUT_CHANNEL, " Ins B", sInsertEntry::MONO_INPUTS},
    {MONO_GROUP_CHANNEL, "", sInsertEntry::SAME_AS_SINGLE},
    {STEREO_GROUP_CHANNEL, "", sInsertEntry::NOT_OFFERED},
    {MONO_AUX_CHANNEL, "", sInsertEntry::SAME_AS_SINGLE},
    {STEREO_AUX_CHANNEL, "", sInsertEntry::NOT_OFFERED},
    {MAIN_CHANNEL, "", sInsertEntry::MONO_MAINS},
    {MONO_MATRIX_CHANNEL, "", sInsertEntry::SAME_AS_SINGLE},
    {STEREO_MATRIX_CHANNEL, "", sInsertEntry::NOT_OFFERED},
};
constexpr int kNumberOfInsertEntries = int(sizeof(kInsertEntries) / sizeof(kInsertEntries[0]));
static_assert(kNumberOfInsertEntries == 9, "nine insert entries");

// The system-FX list's entries 1 to 8 by strip type; entry 0 is the unit's FX send bus.
constexpr eChannelStripType kSystemFXEntries[] = {
    NO_CHANNEL,          MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL,  MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL,
    MAIN_CHANNEL,        MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL, INPUT_CHANNEL,
};
constexpr int kNumberOfSystemFXEntries = int(sizeof(kSystemFXEntries) / sizeof(kSystemFXEntries[0]));
// ShowSystemFXControls tests for 1 to 8 with literal numbers, so a change of this count has to be
// made there too.
static_assert(kNumberOfSystemFXEntries == 9, "nine system-FX entries");

const sRepresentedData* InsertDualMonoData(int index)
{
    // The index is not checked here. InsertFXChannelTypeChanged tests it against the table before
    // calling.
    switch (kInsertEntries[index].mDualMono)
    {
    case sInsertEntry::MONO_INPUTS:
        return cProjectUIUtility::GetMonoInputRepresentedData();
    case sInsertEntry::MONO_MAINS:
        return cProjectUIUtility::GetMonoMainRepresentedData();
    case sInsertEntry::SAME_AS_SINGLE:
        return cProjectUIUtility::GetRepresentedData(kInsertEntries[index].mType);
    case sInsertEntry::NOT_OFFERED:
        // Stereo entries have no dual-mono numbers. The null result tells the caller to leave
        // those two tables as they are.
        break;
    }
    return nullptr;
}

bool IsStereoInsertIndex(int index)
{
    // True for rows 3, 5 and 8. The range test comes first, so a list with nothing selected, index
    // -1, gives false without touching the table.
    return index >= 0 && index < kNumberOfInsertEntries && kInsertEntries[index].mDualMono == sInsertEntry::NOT_OFFERED;
}

void Place(QWidget* widget, int x, int y, int width, int height)
{
    if (widget != nullptr)
    {
        // Positions are given in unscaled panel units relative to the widget's parent, and
        // FXZentrelUpscale turns them into the real geometry. Callers therefore shouldn't scale
        // the numbers themselves.
        widget->setGeometry(cFXGUIIdentity::FXZentrelUpscale(x, y, width, height));
    }
}

void SetVisible(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* const widget : widgets)
    {
        if (widget != nullptr)
        {
            widget->setVisible(visible);
        }
    }
}
} // namespace

cFXControlUnitBackPanelBase::cFXControlUnitBackPanelBase(cFormBase* parentForm, cFXUnit* unit)
    : cFormBase(parentForm), mFXUnit(unit)
{
    // Unit numbers count from 0 inside and from 1 in names and texts. Without a unit the number is
    // 0.
    const int number = unit != nullptr ? int(unit->GetFXUnitNumber()) + 1 : 0;
    setObjectName(QStringLiteral("FXControlUnitBackPanelBase: %1").arg(number));
    SetHelpTag(QString::fromLatin1(kHelpTag));
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        mAudioSendReceivePointManager = holder->GetAudioSendReceivePointManager();
        mUINameColourManager = holder->GetUINameColourManager();
    }
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The controls have to exist before LayoutControls places them and before the numbers below
    // can point at their representers.
    CreateControls();
    setFixedSize(cFXGUIIdentity::GetFXSize());
    LayoutControls();
    // The slots and SetNumber reach the representers through this table, so it is filled before
    // any signal is connected.
    mNumbers[SYSTEM_FX_NUMBER].mRepresenter = mSystemFXChannelNumberRepresenter;
    mNumbers[INSERT_NUMBER].mRepresenter = mInsertFXChannelNumberRepresenter;
    mNumbers[DUAL_MONO_LEFT_NUMBER].mRepresenter = mDualMonoLeftChannelNumberRepresenter;
    mNumbers[DUAL_MONO_RIGHT_NUMBER].mRepresenter = mDualMonoRightChannelNumberRepresenter;
    for (sNumber& number : mNumbers)
    {
        // The drivers' first values are on their way.
        const sRepresentedData* const data = number.mRepresenter->GetData();
        // The panel takes a table's first entry as the starting number, or 0 when the table is
        // missing or empty.
        number.mValue = data != nullptr && data->mCount > 0 ? data->mValues[0] : SWORD(0);
        // If the representer already holds the starting number there is nothing to wait for.
        // Otherwise differing values are ignored until it announces that number, so a late first
        // reading isn't taken for the user's edit.
        number.mAwaiting = number.mRepresenter->GetSelectedData() != number.mValue;
    }
    // Connected only after the numbers have their starting values, so building the controls
    // doesn't run the panel's slots.
    MakeConnections();
    mSystemFXChannelTypeList->RemoveAllItems();
    PopulateSystemFXChannelTypeList();
    // Comes last, when lists, numbers and connections are all in place.
    SyncState();
}

cFXControlUnitBackPanelBase::~cFXControlUnitBackPanelBase()
{
    // The listening the keys hold ends with the panel, unless the name manager went first.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // The cached pointer is used only if the holder still publishes that same manager. In the
    // other cases it is cleared first, so the key update below can't reach a manager that has been
    // destroyed.
    if (holder == nullptr || holder->GetPublishedNameColourManager() != mUINameColourManager)
    {
        mUINameColourManager = nullptr;
    }
    // Three default keys take the place of the held ones, which leaves the panel with nothing to
    // listen to.
    UpdateChannelStripKeys(sChannelStripKey(), sChannelStripKey(), sChannelStripKey());
}

// ---------------------------------------------------------------- construction

cTrelonListSelectionWidget* cFXControlUnitBackPanelBase::CreateList(const char* driverFormat)
{
    auto* const list = new cTrelonListSelectionWidget(*this, this);
    // Holds only a pointer to the colour and no font, so the colour has to outlive the list.
    const sFontStyle inactive{nullptr, &kListInactiveColour};
    if (cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance())
    {
        list->Init(this, this, fonts->mListSelectedStyle, fonts->mListNormalStyle, fonts->mListTouchedStyle,
                   fonts->mListInactiveStyle, inactive);
    }
    else
    {
        // One style serves all four item states here, so selected and normal rows look the same
        // without the touch-screen fonts.
        const sFontStyle standard = StandardTextStyle();
        list->Init(this, this, standard, standard, standard, standard, inactive);
    }
    char name[96];
    // The format must contain exactly one %d, for the unit number counted from 1. snprintf cuts a
    // longer name at 95 characters and still terminates it.
    std::snprintf(name, sizeof(name), driverFormat, mFXUnit != nullptr ? int(mFXUnit->GetFXUnitNumber()) + 1 : 0);
    // The unit number gives each unit's panel its own driver name. The names are spelled "FX Unit
    // %d" for lists and "FXUnit %d" for numbers; changing either spelling changes the name the
    // driver is registered under.
    new cListboxControlDriverWrapper(list->GetUserControl(), ApplyPrefix(GetPosition(), name).Text(),
                                     GetExternalControllerManager(), cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    return list;
}

// Callers create the number before its representer, so the widget already stands at its start
// position when the driver is attached.
cValueWidget* cFXControlUnitBackPanelBase::CreateNumber()
{
    auto* const number = new cValueWidget(GetFlags(), this);
    number->Init(TouchScreenStyle(cTouchScreenFontManager::VALUE), cValueWidget::PICTURE_BY_STATE);
    number->EnableExternalControlEffect(false);
    // At the table's first entry, where the panel starts the number: a value widget starts at its
    // top, and its driver's first reading would otherwise come back as a turn of the user's.
    number->UpdateToPos(0.0f);
    return number;
}

cUserControlDataRepresenter* cFXControlUnitBackPanelBase::CreateRepresenter(cValueWidget* control, const char* format,
                                                                            const sRepresentedData* data)
{
    char name[96];
    std::snprintf(name, sizeof(name), format, mFXUnit != nullptr ? int(mFXUnit->GetFXUnitNumber()) + 1 : 0);
    // The table given here is only the first one. SetNumberData replaces it when another channel
    // type is selected.
    return new cUserControlDataRepresenter(control, ApplyPrefix(GetPosition(), name).Text(), data,
                                           GetExternalControllerManager(), cUserControl::DELTA, false, nullptr);
}

void cFXControlUnitBackPanelBase::CreateControls()
{
    const sFontStyle standard = StandardTextStyle();
    mPatchingTypeList = CreateList("FX Unit %d Patching Type List");
    mPatchingTypeList->setObjectName(QStringLiteral("PatchingTypeList"));
    // The order of these three items fixes the list indexes that are compared with
    // kPatchingUnassigned, kPatchingInsert and kPatchingSystemFX.
    mPatchingTypeList->AddItem(CommonTr("Unassigned", "Audio source/destination"), false);
    mPatchingTypeList->AddItem(CommonTr("Insert", "Audio source/destination"), false);
    mPatchingTypeList->AddItem(CommonTr("Mix->Return", "Audio source/destination"), false);

    // Only the starting text, empty without a unit or a receive point. Later names arrive through
    // FirstReceivePointNameChanged.
    mReceivePointNameDisplay = new cTextDisplay(mFXUnit != nullptr ? mFXUnit->GetFirstAudioReceivePoint() != nullptr
                                                                         ? mFXUnit->GetFirstAudioReceivePoint()
                                                                               ->GetSendPointsParentBasedName()
                                                                         : QString()
                                                                   : QString(),
                                                standard, this);
    mReceivePointNameDisplay->setObjectName(QStringLiteral("ReceivePointNameDisplay"));
    mReceivePointNameDisplay->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    mApplySwitch = new cSwitchWidget(this);
    mApplySwitch->setObjectName(QStringLiteral("ApplySwitch"));
    ApplySwitchStyle(mApplySwitch, QStringLiteral("MOMENTARY_GREEN"));
    mApplySwitch->SetLabelText(CommonTr("Apply", "Button label"));
    mApplySwitch->setEnabled(false);
    mCancelSwitch = new cSwitchWidget(this);
    mCancelSwitch->setObjectName(QStringLiteral("CancelSwitch"));
    ApplySwitchStyle(mCancelSwitch, QStringLiteral("MOMENTARY_RED"));
    mCancelSwitch->SetLabelText(CommonTr("Cancel", "Button label"));
    mCancelSwitch->setEnabled(false);
    mApplyCross = new cImageWidget(this);
    mApplyCross->setObjectName(QStringLiteral("ApplyCross"));
    mApplyCross->SetIcon(QStringLiteral("CROSS"), cImageWidget::SIZE_TO_IMAGE);
    mCancelCross = new cImageWidget(this);
    mCancelCross->setObjectName(QStringLiteral("CancelCross"));
    mCancelCross->SetIcon(QStringLiteral("CROSS"), cImageWidget::SIZE_TO_IMAGE);

    CreateSystemFXControls();
    CreateInsertFXControls();

    // Sibling widgets stack in order of creation. Made after the routing controls, the overlay
    // lies above them and can block them; a control created further down would escape it.
    mPermissionOverlay = new cPermissionBlockingWidget(this, nPermissions::OUTPUT_INSERT_FX_ROUTING);
    mPermissionOverlay->setObjectName(QStringLiteral("PermissionOverlay"));
    // While it blocks, no external controller keeps hold of a control under it.
    mPermissionOverlay->installEventFilter(this);

    // Created after the permission overlay, so this switch and the outputs overlay stay above it
    // and can be used to look at the outputs while routing is blocked.
    mViewOutputsSwitch = new cSwitchWidget(this);
    mViewOutputsSwitch->setObjectName(QStringLiteral("ViewOutputsSwitch"));
    ApplySwitchStyle(mViewOutputsSwitch, QStringLiteral("LATCHING_GREY_GREEN"));
    mViewOutputsSwitch->SetMomentary(false);
    // The two states drive ViewOutputsStateChangedSignal: 0 hides the outputs and 1 shows them.
    // The two label texts go with the states in the same order.
    mViewOutputsSwitch->SetNumberOfStates(2);
    mViewOutputsSwitch->SetLabelText(tr("View Outputs"), tr("Hide Outputs"));

    CreateOutputsOverlay();
}

void cFXControlUnitBackPanelBase::CreateSystemFXControls()
{
    const sFontStyle standard = StandardTextStyle();
    const sFontStyle value = TouchScreenStyle(cTouchScreenFontManager::VALUE);
    mPatchFromLabel = new cTextDisplay(tr("Patch From"), standard, this);
    mPatchFromLabel->setObjectName(QStringLiteral("PatchFromLabel"));
    mPatchFromLabel->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Left empty here. Its first entry depends on the mixer configuration, so
    // PopulateSystemFXChannelTypeList fills it and can fill it again later.
    mSystemFXChannelTypeList = CreateList("FX Unit %d System FX Channel Type List");
    mSystemFXChannelTypeList->setObjectName(QStringLiteral("SystemFXChannelTypeList"));
    mSystemFXChannelNumberLabel = new cTextDisplay(QString(), value, this);
    mSystemFXChannelNumberLabel->setObjectName(QStringLiteral("SystemFXChannelNumberLabel"));
    mSystemFXChannelNumber = CreateNumber();
    mSystemFXChannelNumber->setObjectName(QStringLiteral("SystemFXChannelNumber"));
    // The first table is that of mono groups, which matches entry 1, the first system-FX entry
    // that has a channel number.
    mSystemFXChannelNumberRepresenter =
        CreateRepresenter(mSystemFXChannelNumber, "FXUnit %d System FX Channel Number",
                          cProjectUIUtility::GetRepresentedData(MONO_GROUP_CHANNEL));
    mSystemFXInputDescription = new cTextDisplay(QString(), value, this);
    mSystemFXInputDescription->setObjectName(QStringLiteral("SystemFXInputDescription"));
    mUnassignSwitch = new cSwitchWidget(this);
    mUnassignSwitch->setObjectName(QStringLiteral("UnassignSwitch"));
    ApplySwitchStyle(mUnassignSwitch, QStringLiteral("MOMENTARY_DEFAULT"));
    mUnassignSwitch->SetLabelText(tr("Unassign"));
    const int number = mFXUnit != nullptr ? int(mFXUnit->GetFXUnitNumber()) + 1 : 0;
    mUnassignPopup = new cPopupMessage(this, tr("Unassign Outputs?"),
                                       tr("Unassign all outputs from FX Unit %1.\nContinue?").arg(number),
                                       nDialogButtons::YesNoButtons(), QUESTION_ICON, true, this, false);
    mUnassignPopup->setObjectName(QStringLiteral("UnassignPopup"));
    mConfigurationChangedText =
        new cTextDisplay(tr("Configuration changed, please press Apply"),
                         TouchScreenStyle(cTouchScreenFontManager::HEADING), this);
    mConfigurationChangedText->setObjectName(QStringLiteral("ConfigurationChangedText"));
    mConfigurationChangedText->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // HideSystemFXControls hides this text as well, but ShowSystemFXControls doesn't bring it
    // back, so opening the system-FX page alone doesn't announce a change.
    mConfigurationChangedText->hide();
}

void cFXControlUnitBackPanelBase::CreateInsertFXControls()
{
    const sFontStyle value = TouchScreenStyle(cTouchScreenFontManager::VALUE);
    mInsertFXChannelTypeList = CreateList("FX Unit %d Insert FX Channel Type List");
    mInsertFXChannelTypeList->setObjectName(QStringLiteral("InsertFXChannelTypeList"));
    // Walks the table in order so that list index and table row stay equal. The suffix is what
    // distinguishes the two input entries on screen.
    for (const sInsertEntry& entry : kInsertEntries)
    {
        mInsertFXChannelTypeList->AddItem(
            cProjectUIUtility::GetChannelTypeFullName(entry.mType, true) + QString::fromLatin1(entry.mSuffix), false);
    }
    mInsertChannelNumberLabel = new cTextDisplay(CommonTr("Channel Number"), value, this);
    mInsertChannelNumberLabel->setObjectName(QStringLiteral("InsertChannelNumberLabel"));
    mInsertFXChannelNumber = CreateNumber();
    mInsertFXChannelNumber->setObjectName(QStringLiteral("InsertFXChannelNumber"));
    // The input table belongs to entry 0 of the insert list. The two dual-mono numbers below
    // likewise start with the mono inputs that entry 0 names.
    mInsertFXChannelNumberRepresenter = CreateRepresenter(mInsertFXChannelNumber, "FXUnit %d Insert FX Channel Number",
                                                          cProjectUIUtility::GetRepresentedData(INPUT_CHANNEL));
    mInsertFXInputLeftDescription = new cTextDisplay(QString(), value, this);
    mInsertFXInputLeftDescription->setObjectName(QStringLiteral("InsertFXInputLeftDescription"));
    mDualMonoSwitch = new cSwitchWidget(this);
    mDualMonoSwitch->setObjectName(QStringLiteral("DualMonoSwitch"));
    ApplySwitchStyle(mDualMonoSwitch, QStringLiteral("LATCHING_GREY_GREEN"));
    mDualMonoSwitch->SetMomentary(false);
    mDualMonoSwitch->SetNumberOfStates(2);
    // One label serves both states, unlike the View Outputs switch, which changes its text.
    mDualMonoSwitch->SetLabelText(tr("Dual Mono"));
    mDualMonoLeftChannelNumber = CreateNumber();
    mDualMonoLeftChannelNumber->setObjectName(QStringLiteral("DualMonoLeftChannelNumber"));
    mDualMonoLeftChannelNumberRepresenter =
        CreateRepresenter(mDualMonoLeftChannelNumber, "FXUnit %d Insert FX Dual Mono Left Channel Number",
                          cProjectUIUtility::GetMonoInputRepresentedData());
    mDualMonoRightChannelNumber = CreateNumber();
    mDualMonoRightChannelNumber->setObjectName(QStringLiteral("DualMonoRightChannelNumber"));
    mDualMonoRightChannelNumberRepresenter =
        CreateRepresenter(mDualMonoRightChannelNumber, "FXUnit %d Insert FX Dual Mono Right Channel Number",
                          cProjectUIUtility::GetMonoInputRepresentedData());
    mInsertFXInputRightDescription = new cTextDisplay(QString(), value, this);
    mInsertFXInputRightDescription->setObjectName(QStringLiteral("InsertFXInputRightDescription"));
}

void cFXControlUnitBackPanelBase::CreateOutputsOverlay()
{
    const sFontStyle heading = TouchScreenStyle(cTouchScreenFontManager::HEADING);
    const sFontStyle smaller = TouchScreenStyle(cTouchScreenFontManager::SMALL_LABEL);
    // A transparent carrier for the outputs panel. Showing or hiding it takes the panel, titles
    // and scroll area with it.
    mOutputsOverlay = new cColouredWidget(this, QColor(Qt::transparent));
    mOutputsOverlay->setObjectName(QStringLiteral("OutputsOverlay"));
    mOutputsOverlay->hide();
    mOutputsPanel = new cTrelonStyledPanel(mOutputsOverlay);
    mOutputsPanel->SetStyle(QStringLiteral("FX_PANEL_STYLE"));
    mOutputsScrollContent = new QWidget(mOutputsPanel);
    mOutputsScrollContent->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0);"));
    mOutputsScrollArea = new cScrollArea(mOutputsPanel);
    mOutputsScrollArea->setObjectName(QStringLiteral("OutputsScrollArea"));
    mOutputsScrollArea->setFrameShape(QFrame::NoFrame);
    // The descriptions are single long rows in a content widget 2000 units wide, so scrolling is
    // horizontal only and its bar stays visible.
    mOutputsScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mOutputsScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mOutputsScrollArea->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0);"));
    const double scale = cScreenScaling::GetScalingFactor();
    // The bar sizes are scaled once, at construction: a factor of 1.5 gives 42 and 12. They are
    // cast to unsigned char, so 28 times the factor has to stay below 256. Resize doesn't
    // recompute them.
    mOutputsScrollArea->setHorizontalScrollBar(new cCustomScrollBar(
        this, true, static_cast<unsigned char>(28 * scale), static_cast<unsigned char>(8 * scale), QColor(Qt::black)));
    // Hands the content widget over to the scroll area, which becomes its parent in place of the
    // panel.
    mOutputsScrollArea->setWidget(mOutputsScrollContent);
    mOutputTargetsTitle = new cTextDisplay(tr("Output Targets"), heading, mOutputsPanel);
    mOutputTargetsTitle->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int output = 0; output < 2; ++output)
    {
        // The labels belong to the fixed panel and the descriptions to the scrolled content, so
        // "OP 1 :" and "OP 2 :" stay put while the long texts move.
        mOutputLabels[output] = new cTextDisplay(tr("OP %1 :").arg(output + 1), smaller, mOutputsPanel);
        mOutputLabels[output]->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A missing unit or send point gives an empty description instead of a failure.
        const cAudioSendPoint* const point = mFXUnit != nullptr ? mFXUnit->GetAudioSendPoint(UBYTE(output)) : nullptr;
        mOutputDescriptions[output] = new cTextDisplay(
            point != nullptr ? point->GetConcatenatedReceivePointDescriptions() : QString(), smaller,
            mOutputsScrollContent);
        mOutputDescriptions[output]->setObjectName(QStringLiteral("OutputDescription%1").arg(output + 1));
        mOutputDescriptions[output]->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void cFXControlUnitBackPanelBase::MakeConnections()
{
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cFXControlUnitBackPanelBase::MixerConfigurationChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cFXControlUnitBackPanelBase::InputConfigurationChanged);
    }
    if (mFXUnit != nullptr)
    {
        // Changes of the unit's receive point, send point or expanded IO type lead to the same
        // full sync. A change of unit type only affects the background and has its own slot.
        connect(mFXUnit, &cFXUnit::ReceivePointUpdated, this, &cFXControlUnitBackPanelBase::SyncState);
        connect(mFXUnit, &cFXUnit::SendPointUpdated, this, &cFXControlUnitBackPanelBase::SyncState);
        connect(mFXUnit, &cFXUnit::EFXUnitTypeChanged, this, &cFXControlUnitBackPanelBase::EFXUnitTypeChanged);
        connect(mFXUnit, &cFXUnit::ExpandedIOTypeChanged, this, &cFXControlUnitBackPanelBase::SyncState);
        // Goes straight to the text display without passing through the panel, so a new name
        // causes no sync and no dirty check.
        connect(mFXUnit, &cFXUnit::FirstReceivePointNameChanged, mReceivePointNameDisplay, &cTextDisplay::TextChanged);
        for (int output = 0; output < 2; ++output)
        {
            // A missing send point is skipped, and its description then keeps the text it was
            // created with.
            if (cAudioSendPoint* const point = mFXUnit->GetAudioSendPoint(UBYTE(output)))
            {
                connect(point, &cAudioSendPoint::ConcatenatedReceivePointDescriptionsChanged,
                        mOutputDescriptions[output], &cTextDisplay::TextChanged);
            }
        }
    }
    // The three list slots ignore the index in the signal and read the list's current index, so
    // calling them directly has the same effect.
    connect(mPatchingTypeList, &cTrelonListSelectionWidget::CurrentIndexChanged, this,
            &cFXControlUnitBackPanelBase::PatchingTypeChanged);
    connect(mSystemFXChannelTypeList, &cTrelonListSelectionWidget::CurrentIndexChanged, this,
            &cFXControlUnitBackPanelBase::SystemFXChannelTypeChanged);
    connect(mInsertFXChannelTypeList, &cTrelonListSelectionWidget::CurrentIndexChanged, this,
            &cFXControlUnitBackPanelBase::InsertFXChannelTypeChanged);
    // Apply, Cancel and Unassign act when the switch is released, whereas the two latching
    // switches below report their state.
    connect(mApplySwitch, &cSwitchWidget::Released, this, &cFXControlUnitBackPanelBase::ApplyPressed);
    connect(mCancelSwitch, &cSwitchWidget::Released, this, &cFXControlUnitBackPanelBase::CancelPressed);
    connect(mUnassignSwitch, &cSwitchWidget::Released, this, &cFXControlUnitBackPanelBase::UnassignOutputsPressed);
    connect(mDualMonoSwitch, &cSwitchWidget::StateChangedSignal, this,
            &cFXControlUnitBackPanelBase::DualMonoStateChangedSignal);
    connect(mViewOutputsSwitch, &cSwitchWidget::StateChangedSignal, this,
            &cFXControlUnitBackPanelBase::ViewOutputsStateChangedSignal);
    connect(mSystemFXChannelNumberRepresenter, &cUserControlDataRepresenter::SelectedDataChanged, this,
            &cFXControlUnitBackPanelBase::SystemFXChannelNumberChanged);
    connect(mInsertFXChannelNumberRepresenter, &cUserControlDataRepresenter::SelectedDataChanged, this,
            &cFXControlUnitBackPanelBase::InsertFXChannelNumberChanged);
    connect(mDualMonoLeftChannelNumberRepresenter, &cUserControlDataRepresenter::SelectedDataChanged, this,
            &cFXControlUnitBackPanelBase::InsertFXDualMonoLeftChannelNumberChanged);
    connect(mDualMonoRightChannelNumberRepresenter, &cUserControlDataRepresenter::SelectedDataChanged, this,
            &cFXControlUnitBackPanelBase::InsertFXDualMonoRightChannelNumberChanged);
}

void cFXControlUnitBackPanelBase::PopulateSystemFXChannelTypeList()
{
    const sMixerConfigurationSettings configuration = cProjectUIUtility::GetCurrentMixerConfiguration();
    const int unit = mFXUnit != nullptr ? int(mFXUnit->GetFXUnitNumber()) : 0;
    const int mono = configuration.mNumberOfMonoFXSends;
    const int stereo = configuration.mNumberOfStereoFXSends;
    QString bus;
    // Units are numbered through the mono sends first and then the stereo ones, without starting
    // again at 1. With four mono and two stereo sends, unit index 3 is mono FX4, index 4 is stereo
    // FX5, and index 6 has no bus.
    if (unit < mono)
    {
        bus = tr("%1 FX%2 Bus", "%1:'Mono'/'Stereo', %2:FX number")
                  .arg(cProjectUIUtility::GetChannelTypeFullMonoPrefix())
                  .arg(unit + 1);
    }
    else if (unit < mono + stereo)
    {
        bus = tr("%1 FX%2 Bus", "%1:'Mono'/'Stereo', %2:FX number")
                  .arg(cProjectUIUtility::GetChannelTypeFullStereoPrefix())
                  .arg(unit + 1);
    }
    else
    {
        bus = tr("Bus Unavailable");
    }
    // An entry is added even when the bus is unavailable, because the items after it must keep
    // indexes 1 to 8. Items are appended, so callers empty the list first.
    mSystemFXChannelTypeList->AddItem(bus, false);
    for (int index = 1; index < kNumberOfSystemFXEntries; ++index)
    {
        // INPUT_CHANNEL is the one type not listed by its own name: here it stands for a direct
        // output.
        const QString text = kSystemFXEntries[index] == INPUT_CHANNEL
                                 ? CommonTr("Direct Output", "Audio source/destination")
                                 : cProjectUIUtility::GetChannelTypeFullName(kSystemFXEntries[index], true);
        mSystemFXChannelTypeList->AddItem(text, false);
    }
}

// ---------------------------------------------------------------- layout and painting

void cFXControlUnitBackPanelBase::LayoutControls()
{
    Place(mPatchingTypeList, 26, 23, 160, 31);
    Place(mReceivePointNameDisplay, 18, 82, 176, 30);
    Place(mApplySwitch, 628, 35, 110, 30);
    Place(mCancelSwitch, 628, 80, 110, 30);
    Place(mApplyCross, 605, 34, 20, 20);
    Place(mCancelCross, 605, 81, 20, 20);
    // The crosses are square at any scale: the side is 20 units times the factor, rounded, so 1.5
    // gives 30 pixels. The fixed size replaces the one Place has set, while the position stays.
    const int cross = int(std::lround(20 * cScreenScaling::GetScalingFactor()));
    for (cImageWidget* const image : {mApplyCross, mCancelCross})
    {
        image->setFixedSize(cross, cross);
    }
    Place(mPatchFromLabel, 221, 55, 120, 30);
    Place(mSystemFXChannelTypeList, 221, 80, 164, 31);
    Place(mSystemFXChannelNumberLabel, 221, 121, 164, 22);
    Place(mSystemFXChannelNumber, 265, 145, 76, 45);
    Place(mSystemFXInputDescription, 221, 196, 164, 22);
    Place(mUnassignSwitch, 441, 153, 110, 30);
    Place(mViewOutputsSwitch, 441, 80, 110, 30);
    Place(mConfigurationChangedText, 229, 234, 340, 33);
    // Shares its rectangle with the system-FX list. That works because PatchingTypeChanged hides
    // one group of controls before it shows the other.
    Place(mInsertFXChannelTypeList, 221, 80, 164, 31);
    Place(mInsertChannelNumberLabel, 415, 40, 160, 22);
    Place(mInsertFXChannelNumber, 457, 64, 76, 45);
    Place(mInsertFXInputLeftDescription, 415, 115, 160, 22);
    Place(mDualMonoSwitch, 248, 150, 110, 30);
    // Occupies the place of the single insert number. ApplyDualMonoVisibility and the dual-mono
    // slot keep only one of the two visible.
    Place(mDualMonoLeftChannelNumber, 457, 64, 76, 45);
    Place(mDualMonoRightChannelNumber, 457, 150, 76, 45);
    Place(mInsertFXInputRightDescription, 415, 201, 160, 22);
    Place(mOutputsOverlay, 100, 0, 300, 272);
    Place(mOutputsPanel, 5, 5, 290, 262);
    Place(mOutputTargetsTitle, 5, 5, 200, 20);
    Place(mOutputsScrollArea, 60, 5, 220, 242);
    Place(mOutputsScrollContent, 0, 0, 2000, 222);
    Place(mOutputLabels[0], 10, 33, 50, 80);
    Place(mOutputLabels[1], 10, 118, 50, 80);
    // The content sits in a scroll area 5 units down the panel, so y 28 and 113 here line up with
    // the labels at 33 and 118. Move a label and its description together.
    Place(mOutputDescriptions[0], 0, 28, 1940, 80);
    Place(mOutputDescriptions[1], 0, 113, 1940, 80);
}

void cFXControlUnitBackPanelBase::Resize()
{
    // The size is asked for again because the scaling may have changed. Layout follows with the
    // new geometry, and no control is created again.
    setFixedSize(cFXGUIIdentity::GetFXSize());
    LayoutControls();
}

void cFXControlUnitBackPanelBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    // Insert patching has its own picture; the other selections share the system-FX one. Since the
    // choice is made while painting, a change of patching type needs a repaint, which
    // CheckDirtyStatus requests.
    const QImage& image =
        mPatchingTypeList->CurrentIndex() == kPatchingInsert ? mInsertFXBackground : mSystemFXBackground;
    if (!image.isNull())
    {
        // Stretches the whole image over the panel, whatever the image's own size.
        painter.drawImage(QRect(0, 0, width(), height()), image, image.rect());
    }
}

void cFXControlUnitBackPanelBase::EFXUnitTypeChanged()
{
    // The style is set before the repaint is requested, so the next paint uses it.
    SetFxUnitBackPaneStyle();
    cDrawingUtility::Update(this);
}

void cFXControlUnitBackPanelBase::MixerConfigurationChanged(bool)
{
    // The first entry names a bus by the number of mono and stereo FX sends, so the list is
    // rebuilt, emptied first to avoid doubled items. SyncState then works on the new list.
    mSystemFXChannelTypeList->RemoveAllItems();
    PopulateSystemFXChannelTypeList();
    SyncState();
}

void cFXControlUnitBackPanelBase::InputConfigurationChanged()
{
    SyncState();
}

// ---------------------------------------------------------------- the update rule and visibility

bool cFXControlUnitBackPanelBase::BeginUpdate()
{
    // Only the outermost caller gets true. When PatchingTypeChanged sets a type list and that
    // list's slot runs, the inner slot gets false and leaves the dirty check to the outer one.
    if (mUpdating)
    {
        return false;
    }
    mUpdating = true;
    return true;
}

void cFXControlUnitBackPanelBase::EndUpdate(bool owner)
{
    // Must be called with the result of the matching BeginUpdate on each path. If the owner
    // returned early, mUpdating would stay set and the slots would stop running their dirty
    // checks.
    if (!owner)
    {
        return;
    }
    // Cleared before the check, so the check runs with no update in progress, after the controls
    // have their final state.
    mUpdating = false;
    CheckDirtyStatus();
}

void cFXControlUnitBackPanelBase::CheckDirtyStatus()
{
    ++mDirtyCheckCount;
    switch (mPatchingTypeList->CurrentIndex())
    {
    case kPatchingSystemFX:
        CheckDirtySystemFX();
        break;
    case kPatchingInsert:
        CheckDirtyInsert();
        break;
    case kPatchingUnassigned:
        CheckDirtyUnassigned();
        break;
    // With no valid selection nothing is compared, but the panel is still repainted below.
    default:
        break;
    }
    cDrawingUtility::Update(this);
}

void cFXControlUnitBackPanelBase::HideInsertFXControls()
{
    SetVisible({mInsertFXChannelTypeList, mInsertChannelNumberLabel, mInsertFXChannelNumber,
                mInsertFXInputLeftDescription, mDualMonoSwitch, mDualMonoLeftChannelNumber,
                mDualMonoRightChannelNumber, mInsertFXInputRightDescription},
               false);
}

void cFXControlUnitBackPanelBase::HideSystemFXControls()
{
    // Includes the configuration-changed text, so that message can't stay on screen when the panel
    // moves to another patching type.
    SetVisible({mPatchFromLabel, mSystemFXChannelNumberLabel, mSystemFXInputDescription, mSystemFXChannelTypeList,
                mSystemFXChannelNumber, mViewOutputsSwitch, mUnassignSwitch, mConfigurationChangedText},
               false);
}

void cFXControlUnitBackPanelBase::ShowSystemFXControls()
{
    SetVisible({mPatchFromLabel, mSystemFXChannelTypeList, mViewOutputsSwitch, mUnassignSwitch}, true);
    // Entry 0 is the unit's own send bus and has no channel number, so the number, its label and
    // its description go. With no selection they stay as they were.
    const int index = mSystemFXChannelTypeList->CurrentIndex();
    if (index >= 1 && index <= 8)
    {
        SetVisible({mSystemFXChannelNumberLabel, mSystemFXInputDescription, mSystemFXChannelNumber}, true);
    }
    else if (index == 0)
    {
        SetVisible({mSystemFXChannelNumberLabel, mSystemFXInputDescription, mSystemFXChannelNumber}, false);
    }
}

void cFXControlUnitBackPanelBase::ShowInsertFXControls()
{
    SetVisible({mInsertFXChannelTypeList, mInsertChannelNumberLabel, mInsertFXInputLeftDescription}, true);
    // The single number, the switch and the dual-mono numbers depend on the selected entry and the
    // switch, so they are left to this call and not shown outright.
    ApplyDualMonoVisibility();
}

void cFXControlUnitBackPanelBase::ApplyDualMonoVisibility()
{
    const int index = mInsertFXChannelTypeList->CurrentIndex();
    if (index < 0 || index >= kNumberOfInsertEntries)
    {
        return;
    }
    // A stereo entry shows the single number even if the dual-mono switch is on. The switch is
    // only hidden and keeps its state, so selecting a mono entry again brings the dual view back.
    if (IsStereoInsertIndex(index))
    {
        SetVisible({mDualMonoSwitch, mDualMonoLeftChannelNumber, mDualMonoRightChannelNumber,
                    mInsertFXInputRightDescription},
                   false);
        mInsertFXChannelNumber->show();
        return;
    }
    mDualMonoSwitch->show();
    const bool dualMono = mDualMonoSwitch->GetIsOn();
    mInsertFXChannelNumber->setVisible(!dualMono);
    SetVisible({mDualMonoLeftChannelNumber, mDualMonoRightChannelNumber, mInsertFXInputRightDescription}, dualMono);
}

// ---------------------------------------------------------------- the controls' slots

void cFXControlUnitBackPanelBase::PatchingTypeChanged(int)
{
    const bool owner = BeginUpdate();
    switch (mPatchingTypeList->CurrentIndex())
    {
    case kPatchingSystemFX:
        // One group is hidden before the other is shown, since several of their controls share the
        // same place. The selection is reset last, inside this update, so a slot it triggers
        // doesn't start a dirty check of its own.
        HideInsertFXControls();
        ShowSystemFXControls();
        mSystemFXChannelTypeList->SetCurrentIndex(0);
        break;
    case kPatchingInsert:
        HideSystemFXControls();
        ShowInsertFXControls();
        // Index 0 is the first input insert, so switching to insert patching starts from there and
        // not from an earlier choice.
        mInsertFXChannelTypeList->SetCurrentIndex(0);
        break;
    case kPatchingUnassigned:
        HideInsertFXControls();
        HideSystemFXControls();
        break;
    default:
        break;
    }
    EndUpdate(owner);
}

void cFXControlUnitBackPanelBase::SystemFXChannelTypeChanged(int)
{
    const bool owner = BeginUpdate();
    const int index = mSystemFXChannelTypeList->CurrentIndex();
    if (index >= 1 && index < kNumberOfSystemFXEntries)
    {
        // Changes the number's table and puts the number back to that table's first entry; a
        // number chosen for the previous type is not carried over.
        SetNumberData(SYSTEM_FX_NUMBER, cProjectUIUtility::GetRepresentedData(kSystemFXEntries[index]));
        mSystemFXChannelNumberLabel->SetText(CommonTr("Channel Number"));
        SetVisible({mSystemFXChannelNumberLabel, mSystemFXInputDescription, mSystemFXChannelNumber}, true);
    }
    else if (index == 0)
    {
        SetVisible({mSystemFXChannelNumberLabel, mSystemFXInputDescription, mSystemFXChannelNumber}, false);
    }
    EndUpdate(owner);
}

void cFXControlUnitBackPanelBase::InsertFXChannelTypeChanged(int)
{
    const bool owner = BeginUpdate();
    const int index = mInsertFXChannelTypeList->CurrentIndex();
    if (index >= 0 && index < kNumberOfInsertEntries)
    {
        // The numbers restart even between Ins A and Ins B, which share a strip type, because the
        // table is set again on each change of entry.
        SetNumberData(INSERT_NUMBER, cProjectUIUtility::GetRepresentedData(kInsertEntries[index].mType));
        // Both dual-mono numbers get the same table. For a stereo entry the result is null and
        // they keep their earlier table and value while hidden.
        if (const sRepresentedData* const dualMono = InsertDualMonoData(index))
        {
            SetNumberData(DUAL_MONO_LEFT_NUMBER, dualMono);
            SetNumberData(DUAL_MONO_RIGHT_NUMBER, dualMono);
        }
        ApplyDualMonoVisibility();
    }
    EndUpdate(owner);
}

void cFXControlUnitBackPanelBase::SystemFXChannelNumberChanged(UWORD number)
{
    // TakeNumber has to stand first: it records the new number even during an update. With the
    // operands swapped, a number arriving then would be lost. The check itself is left to the
    // update's owner.
    if (TakeNumber(SYSTEM_FX_NUMBER, number) && !mUpdating)
    {
        CheckDirtyStatus();
    }
}

void cFXControlUnitBackPanelBase::InsertFXChannelNumberChanged(UWORD number)
{
    if (TakeNumber(INSERT_NUMBER, number) && !mUpdating)
    {
        CheckDirtyStatus();
    }
}

void cFXControlUnitBackPanelBase::InsertFXDualMonoLeftChannelNumberChanged(UWORD number)
{
    if (TakeNumber(DUAL_MONO_LEFT_NUMBER, number) && !mUpdating)
    {
        CheckDirtyStatus();
    }
}

void cFXControlUnitBackPanelBase::InsertFXDualMonoRightChannelNumberChanged(UWORD number)
{
    // Left and right are recorded independently, so the two sides may differ or hold the same
    // channel.
    if (TakeNumber(DUAL_MONO_RIGHT_NUMBER, number) && !mUpdating)
    {
        CheckDirtyStatus();
    }
}

void cFXControlUnitBackPanelBase::DualMonoStateChangedSignal(UBYTE state)
{
    const bool owner = BeginUpdate();
    if (state != 0)
    {
        // The control is released before it is hidden, so an external controller doesn't keep
        // turning a number the user can no longer see. The other branch does the same for its two
        // numbers.
        mInsertFXChannelNumber->PublicRequestDisconnection();
        mInsertFXChannelNumber->hide();
        // Both sides start from the single number: a single 5 gives left 5 and right 5.
        const SWORD single = GetNumber(INSERT_NUMBER);
        SetNumber(DUAL_MONO_LEFT_NUMBER, single);
        SetNumber(DUAL_MONO_RIGHT_NUMBER, single);
        SetVisible({mDualMonoLeftChannelNumber, mDualMonoRightChannelNumber, mInsertFXInputRightDescription}, true);
    }
    else
    {
        mDualMonoLeftChannelNumber->PublicRequestDisconnection();
        mDualMonoRightChannelNumber->PublicRequestDisconnection();
        SetVisible({mDualMonoLeftChannelNumber, mDualMonoRightChannelNumber, mInsertFXInputRightDescription}, false);
        // The left side becomes the single number and the right one is dropped: left 7 and right 9
        // leave 7. It is set before the control is shown, so the old number doesn't flash up.
        SetNumber(INSERT_NUMBER, GetNumber(DUAL_MONO_LEFT_NUMBER));
        mInsertFXChannelNumber->show();
    }
    EndUpdate(owner);
}

void cFXControlUnitBackPanelBase::ViewOutputsStateChangedSignal(UBYTE state)
{
    if (state != 0)
    {
        // Scrolls back to the left edge before the overlay appears, so each opening starts at the
        // beginning of the descriptions.
        mOutputsScrollArea->ensureVisible(0, 0, 50, 50);
    }
    mOutputsOverlay->setVisible(state != 0);
}

void cFXControlUnitBackPanelBase::SetNumber(eNumber number, SWORD value)
{
    sNumber& entry = mNumbers[number];
    // Recorded before the representer is told, so the panel holds the new value at once even if
    // the representer follows later.
    entry.mValue = value;
    // While this flag is set TakeNumber drops announcements, so the panel's own change doesn't
    // come back as an edit. The former value is restored instead of false, which keeps an
    // enclosing call protected.
    const bool setting = std::exchange(mSettingNumber, true);
    entry.mRepresenter->SetSelectedData(value);
    mSettingNumber = setting;
    // What the representer still holds comes back first, and passing values on the way.
    entry.mAwaiting = entry.mAwaiting || entry.mRepresenter->GetSelectedData() != value;
}

void cFXControlUnitBackPanelBase::SetNumberData(eNumber number, const sRepresentedData* data)
{
    sNumber& entry = mNumbers[number];
    // A new table starts at its first entry.
    const SWORD first = data != nullptr && data->mCount > 0 ? data->mValues[0] : SWORD(0);
    entry.mValue = first;
    const bool setting = std::exchange(mSettingNumber, true);
    // Changing the table can make the representer announce a value, so it happens under the same
    // flag as in SetNumber.
    entry.mRepresenter->SetDataSet(data);
    mSettingNumber = setting;
    // Waits only if the representer didn't land on the first entry by itself, or if an earlier
    // wait is still running.
    entry.mAwaiting = entry.mAwaiting || entry.mRepresenter->GetSelectedData() != first;
}

// Returns true only for a value the panel didn't set itself, and has then already stored it. Each
// number has its own waiting state, while mSettingNumber covers all four.
bool cFXControlUnitBackPanelBase::TakeNumber(eNumber number, UWORD announced)
{
    if (mSettingNumber)
    {
        return false;
    }
    sNumber& entry = mNumbers[number];
    // The signal carries an unsigned word but entries are compared as signed, so 65535 is taken as
    // -1.
    const SWORD value = SWORD(announced);
    // Tested before mAwaiting, because the expected value is what ends the wait; in the other
    // order it would be dropped and the number would stay deaf. A value already held is not a
    // change either way.
    if (value == entry.mValue)
    {
        entry.mAwaiting = false;
        return false;
    }
    if (entry.mAwaiting)
    {
        return false;
    }
    // Stored before returning, so a dirty check run by the caller already sees the new number.
    entry.mValue = value;
    return true;
}

bool cFXControlUnitBackPanelBase::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts only when the overlay is shown; controls that were released are not bound again when
    // it hides.
    if (watched == mPermissionOverlay && event->type() == QEvent::Show)
    {
        // The overlay now blocks: an external controller bound to a control under it lets go.
        for (cUserControl* const control : findChildren<cUserControl*>())
        {
            // findChildren searches the whole tree below the panel, so controls that are hidden at
            // the moment are released too.
            control->PublicRequestDisconnection();
        }
    }
    // The event is only observed and still goes on to the base class, so the overlay is shown as
    // usual.
    return cFormBase::eventFilter(watched, event);
}
