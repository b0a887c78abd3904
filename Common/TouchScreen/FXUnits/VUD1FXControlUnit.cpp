/*
 * Builds all parameter widgets and their drivers once, in the constructor, and from then on only
 * relabels, reformats, enables, shows and hides them. The widgets have to exist before they are
 * placed or given drivers, and the drivers before ResetControlUnit sets their formats. The
 * parameter number is the common key: GetControl, GetLabel and GetDriver turn it into an element
 * of the main or the expert arrays. The two switches change mExpertMode and mPage, and
 * SetExpertControls derives the lower right row from these. A reset ends in that same function, so
 * a program change keeps the row consistent with both.
 */
#include "Common/TouchScreen/FXUnits/VUD1FXControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

using nFXPanelSupport::Place;
using nFXPanelSupport::Style;

const QString cVUD1FXControlUnit::EMT_FIRST_PAGE_NAME = QStringLiteral("Decay Delay");
// Indexed by mPage, so the order here is the order of the pages: entry 0 names expert controls 0
// to 3, which are parameters 6 to 9. A missing entry would compile and leave an empty name.
const QString cVUD1FXControlUnit::STANDARD_PAGE_NAMES[NUMBER_OF_PAGES] = {
    QStringLiteral("Reflections"), QStringLiteral("Echoes"), QStringLiteral("Decay Texture"),
    QStringLiteral("Decay Spectrum"), QStringLiteral("Reflection/Decay Level")};

namespace
{
// The four columns of the lower right row and the upper row.
constexpr int kColumns[cVUD1FXControlUnit::MAX_WIDGETS_PER_PAGE] = {481, 639, 797, 955};

// Asks the unit anew at each call, so nothing here goes stale when the program changes. Without a
// unit the answer is program 0, which spares the callers a null check.
eJVFXProgramType ProgramOf(const cFXUnit* unit)
{
    return eJVFXProgramType(unit != nullptr ? unit->GetProgramType() : 0);
}

// The label height and the page name's width, both taken from the sibling console's rectangles and
// then used as design sizes.
int LabelHeight()
{
    return cFXGUIIdentity::FXZentrelUpscale(30, 238, 98, 17).height();
}

int PageNameWidth()
{
    return cFXGUIIdentity::FXZentrelUpscale(425, 116, 220, 45).width();
}
} // namespace

cVUD1FXControlUnit::cVUD1FXControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_SMR)
{
    SetHelpTag(QStringLiteral("FXSMR1"));
    CreateBackgroundPixmap(cFXImages::Current().GetVUD1FXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
    // Called from a constructor, the virtual function resolves to this class's version. It
    // supplies the label texts, formats and enabled states that the create functions leave out.
    ResetControlUnit();
}

cVUD1FXControlUnit::~cVUD1FXControlUnit() = default;

// The panel becomes the Qt parent, so callers keep plain pointers and delete nothing. The fixed
// size policy leaves the size to LayoutComponents; dark selects the picture set and nothing else.
cValueWidget* cVUD1FXControlUnit::MakeValueWidget(bool dark)
{
    cFXImages& images = cFXImages::Current();
    auto* const widget = new cValueWidget(Style(&cFXGUIFontManager::mSMRValueStyle),
                                          Style(&cFXGUIFontManager::mSMRUnitsStyle),
                                          dark ? images.GetVUD1DarkTFTControlImages()
                                               : images.GetVUD1MainTFTControlImages(),
                                          GetFlags(), this);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return widget;
}

void cVUD1FXControlUnit::CreateComponents()
{
    mProgramName = new cTextDisplay(QString(), Style(&cFXGUIFontManager::mSMRLibraryStyle), this);
    mProgramName->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CreateCommonComponents(Style(&cFXGUIFontManager::mSMRSourceNameStyle), Style(&cFXGUIFontManager::mSMRLibraryStyle));
    // Main controls start at parameter 0, so k is the parameter number itself: the comparison
    // below is true for 0 and 1 and false for 2 to 5.
    for (size_t k = 0; k < mMainControls.size(); ++k)
    {
        // The two cut controls sit on the dark part of the picture.
        mMainControls[k] = MakeValueWidget(k <= HF_CUT_PARAM);
        mMainControls[k]->ConnectTextDisplayToExternalControlState();
        mMainLabels[k] = new cTextDisplay(QString(), Style(&cFXGUIFontManager::mSMRSmallTextStyle), this);
        // A page's parameter names differ in length: the longer ones are drawn smaller.
        mMainLabels[k]->SetShrinkToFit(true);
    }
    // Placeholders fill the lower right row while expert mode is off. They get no driver and no
    // label, and being disabled they receive no mouse events from Qt.
    for (size_t k = 0; k < mPlaceholders.size(); ++k)
    {
        mPlaceholders[k] = MakeValueWidget(true);
        mPlaceholders[k]->setEnabled(false);
        mPlaceholders[k]->setObjectName(QStringLiteral("DisabledWidget%1").arg(k));
    }
    // All eighteen are made up front though at most four show at a time, so a page change is a
    // matter of visibility and each driver keeps its control.
    for (size_t k = 0; k < mExpertControls.size(); ++k)
    {
        mExpertControls[k] = MakeValueWidget(true);
        mExpertControls[k]->ConnectTextDisplayToExternalControlState();
        mExpertLabels[k] = new cTextDisplay(QString(), Style(&cFXGUIFontManager::mSMRSmallTextStyle), this);
        mExpertLabels[k]->SetShrinkToFit(true);
    }
    cFXImages& images = cFXImages::Current();
    mExpertSwitch = new cSwitchWidget(this);
    mExpertSwitch->SetSwitchImages(images.GetVUD1ExpertSwitch());
    // One picture for both states: the label's font shows which.
    mExpertSwitch->SetFonts(Style(&cFXGUIFontManager::mSMRExpertSwitchFirstStyle),
                            Style(&cFXGUIFontManager::mSMRExpertSwitchSecondStyle));
    mExpertSwitch->SetLabelText(QStringLiteral("Expert"));
    mPageName = new cTextDisplay(QString(), Style(&cFXGUIFontManager::mSMRTextStyle), this);
    mPageName->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mPageNameSpacer = new cImageWidget(this);
    mPageNameSpacer->SetImage(images.GetVUD1PageNameSpacer(), cImageWidget::STRETCH_TO_WIDGET);
    mPageSwitch = new cSwitchWidget(this);
    mPageSwitch->SetSwitchImages(images.GetVUD1PageSwitch());
    // The current page lives in mPage, not in the switch, so the switch needs no latched state:
    // each Pressed signal is one step forward.
    mPageSwitch->SetMomentary(true);
    const sFontStyle& pageLabel = Style(&cFXGUIFontManager::mSMRPageSwitchStyle);
    mPageSwitch->SetFonts(pageLabel, pageLabel);
    mPageSwitch->SetLabelText(QStringLiteral("Page"));

    // Connected last because both slots end in SetExpertControls, which uses the page name,
    // spacer, page switch, placeholders and expert widgets without null checks.
    connect(mExpertSwitch, &cSwitchWidget::StateChangedSignal, this, &cVUD1FXControlUnit::ExpertStateChanged);
    connect(mPageSwitch, &cSwitchWidget::Pressed, this, &cVUD1FXControlUnit::PagePressed);
}

// Sets geometry only, so it can run again at any time after CreateComponents. Hidden widgets are
// placed as well, which is why turning a page needs no new layout.
void cVUD1FXControlUnit::LayoutComponents()
{
    const QRect name = cFXGUIIdentity::FXZentrelUpscale(25, 113, 140, 50);
    mProgramName->setGeometry(name);
    if (GetLibraryScroller() != nullptr)
    {
        GetLibraryScroller()->setGeometry(cFXGUIIdentity::FXZentrelUpscale(25, 113, 268, 50));
    }
    if (GetReceivePointNameDisplay() != nullptr)
    {
        GetReceivePointNameDisplay()->setGeometry(cFXGUIIdentity::FXZentrelUpscale(13, 81, 290, 21));
    }
    const int labelHeight = LabelHeight();
    const int pageNameWidth = PageNameWidth();
    Place(mMainControls[LF_CUT_PARAM], 69, 252, 120, 80);
    Place(mMainLabels[LF_CUT_PARAM], 69, 332, 120, labelHeight);
    Place(mMainControls[HF_CUT_PARAM], 248, 252, 120, 80);
    Place(mMainLabels[HF_CUT_PARAM], 248, 332, 120, labelHeight);
    // Column 0 to 3 takes parameters 2 to 5 in the upper row; the placeholder of the same column
    // goes into the lower row, exactly where the expert controls are placed next.
    for (int column = 0; column < MAX_WIDGETS_PER_PAGE; ++column)
    {
        Place(mMainControls[size_t(PREDELAY_PARAM + column)], kColumns[column], 12, 120, 80);
        Place(mMainLabels[size_t(PREDELAY_PARAM + column)], kColumns[column], 92, 120, labelHeight);
        Place(mPlaceholders[size_t(column)], kColumns[column], 252, 120, 80);
    }
    for (int k = 0; k < NUMBER_OF_EXPERT_CONTROLS; ++k)
    {
        // The remainder gives the column within a page: control 5 is the second of page 1 and
        // lands at 639, as does control 17, the second of page 4. Controls of different pages
        // therefore overlap, and SetExpertControls must keep all pages but one hidden.
        const int x = kColumns[k % MAX_WIDGETS_PER_PAGE];
        Place(mExpertControls[size_t(k)], x, 252, 120, 80);
        Place(mExpertLabels[size_t(k)], x, 332, 120, labelHeight);
    }
    Place(mExpertSwitch, 481, 146, 120, 60);
    // The name grows leftwards from a fixed right edge at 901. The spacer runs from 911 to 945,
    // which leaves a gap of 10 on either side, before it and before the page switch at 955.
    Place(mPageName, 901 - pageNameWidth, 146, pageNameWidth, 60);
    Place(mPageNameSpacer, 911, 175, 34, 2);
    Place(mPageSwitch, 955, 146, 120, 60);
}

void cVUD1FXControlUnit::CreateControls()
{
    for (int param = 0; param < NUMBER_OF_PARAMS; ++param)
    {
        cValueWidget* const control = GetControl(param);
        // The reset that follows suspends the fixed ones, so no pin here.
        cUserControlDriverWrapper* const driver = CreateParameterDriver(UWORD(param), control, false);
        if (param < NUMBER_OF_MAIN_CONTROLS)
        {
            mMainDrivers[size_t(param)] = driver;
        }
        else
        {
            // Parameter 6 goes to element 0 and parameter 23 to element 17. A null driver is
            // stored too, so users of GetDriver have to check.
            mExpertDrivers[size_t(param - NUMBER_OF_MAIN_CONTROLS)] = driver;
        }
        if (driver != nullptr)
        {
            control->ConnectToValueInterpreter(driver->GetValueInterpreter());
        }
    }
}

// Parameter 5 gives main element 5, parameter 6 expert element 0, and -1 or 24 gives null.
// GetLabel and GetDriver split the range in the same way, so the three results for one number
// belong together.
cValueWidget* cVUD1FXControlUnit::GetControl(int param) const
{
    if (param >= 0 && param < NUMBER_OF_MAIN_CONTROLS)
    {
        return mMainControls[size_t(param)];
    }
    return param >= NUMBER_OF_MAIN_CONTROLS && param < NUMBER_OF_PARAMS
               ? mExpertControls[size_t(param - NUMBER_OF_MAIN_CONTROLS)]
               : nullptr;
}

cTextDisplay* cVUD1FXControlUnit::GetLabel(int param) const
{
    if (param >= 0 && param < NUMBER_OF_MAIN_CONTROLS)
    {
        return mMainLabels[size_t(param)];
    }
    return param >= NUMBER_OF_MAIN_CONTROLS && param < NUMBER_OF_PARAMS
               ? mExpertLabels[size_t(param - NUMBER_OF_MAIN_CONTROLS)]
               : nullptr;
}

cUserControlDriverWrapper* cVUD1FXControlUnit::GetDriver(int param) const
{
    if (param >= 0 && param < NUMBER_OF_MAIN_CONTROLS)
    {
        return mMainDrivers[size_t(param)];
    }
    return param >= NUMBER_OF_MAIN_CONTROLS && param < NUMBER_OF_PARAMS
               ? mExpertDrivers[size_t(param - NUMBER_OF_MAIN_CONTROLS)]
               : nullptr;
}

// Goes through all 24 parameters, including those on hidden pages, so that a later page change
// finds its labels and formats ready.
void cVUD1FXControlUnit::ResetControlUnit()
{
    const eJVFXProgramType program = ProgramOf(GetFXUnit());
    mProgramName->SetText(cFXGUIIdentity::GetNameAsQString(ULONG(program)) + QStringLiteral(" :"));
    for (int param = 0; param < NUMBER_OF_PARAMS; ++param)
    {
        const sJVFXCCParameter parameter = cFXProgramDefine::GetFXParameter(program, UBYTE(param));
        const sJVFXParameterType& type = cFXProgramDefine::GetParameterType(parameter);
        cUserControlDriverWrapper* const driver = GetDriver(param);
        // The cast yields null for an interpreter of another class, as does a missing driver. Only
        // the format is skipped then; label, pin and enabled state are still set.
        auto* const interpreter =
            driver != nullptr ? dynamic_cast<cJVCCValueInterpreterQObject*>(driver->GetValueInterpreter()) : nullptr;
        if (interpreter != nullptr)
        {
            interpreter->SetFormat(cFXCCFormat::GetJVCCFormat(type.mFormat));
        }
        // The range is left alone: it follows the linked range parameter.
        cValueWidget* const control = GetControl(param);
        // Decided again at every reset, because a parameter that one program fixes may be free in
        // the next.
        Pin(control, parameter.mControlMode == kJVFXControlModeFixed);
        const bool defined = parameter.mType != 0;
        GetLabel(param)->SetText(cFXGUIIdentity::GetParameterNameAsQString(parameter));
        control->setEnabled(defined);
        // This also turns on expert labels of pages that are not showing. SetExpertControls has to
        // run after the loop to hide them and bring back just the current page's.
        GetLabel(param)->setVisible(defined);
    }
    SetPageName();
    SetExpertControls();
}

// Any state but 0 means expert mode. mPage is left alone, so switching expert mode off and on
// returns to the page last shown.
void cVUD1FXControlUnit::ExpertStateChanged(UBYTE state)
{
    mExpertMode = state != 0;
    SetExpertControls();
}

void cVUD1FXControlUnit::PagePressed()
{
    // The sum is computed as int: page 3 gives 4, and page 4 gives 5, which wraps to 0. This keeps
    // mPage within 0 to 4, as SetPageName relies on when it indexes the names unchecked.
    mPage = mPage + 1 >= NUMBER_OF_PAGES ? 0 : UBYTE(mPage + 1);
    SetPageName();
    SetExpertControls();
}

void cVUD1FXControlUnit::SetPageName()
{
    // Depends on both page and program, so it must be worked out again after a change of either
    // one.
    const bool emt = mPage == 0 && ULONG(ProgramOf(GetFXUnit())) == EMT_PROGRAM;
    mPageName->SetText(emt ? EMT_FIRST_PAGE_NAME : STANDARD_PAGE_NAMES[mPage]);
}

// Rebuilds the whole row from mExpertMode, mPage and the program instead of undoing the previous
// display, so it gives the right result from any earlier state.
void cVUD1FXControlUnit::SetExpertControls()
{
    mPageName->setVisible(mExpertMode);
    mPageNameSpacer->setVisible(mExpertMode);
    // The switch stays visible outside expert mode but disabled, so a user cannot turn pages while
    // the page name is hidden.
    mPageSwitch->setEnabled(mExpertMode);
    for (cValueWidget* const placeholder : mPlaceholders)
    {
        // Hidden for the whole of expert mode: on the last page, with two controls, the other two
        // columns stay empty.
        placeholder->setVisible(!mExpertMode);
    }
    // Every change lets an external controller go, of the controls that stay too.
    for (size_t k = 0; k < mExpertControls.size(); ++k)
    {
        mExpertControls[k]->PublicRequestDisconnection();
        mExpertControls[k]->hide();
        mExpertLabels[k]->hide();
    }
    if (!mExpertMode)
    {
        return;
    }
    const eJVFXProgramType program = ProgramOf(GetFXUnit());
    const int first = MAX_WIDGETS_PER_PAGE * mPage;
    // Page 1 covers controls 4 to 7. Page 4 would cover 16 to 19, and the second condition stops
    // it after 17, the last element of the arrays.
    for (int k = first; k < first + MAX_WIDGETS_PER_PAGE && k < NUMBER_OF_EXPERT_CONTROLS; ++k)
    {
        mExpertControls[size_t(k)]->show();
        // An undefined parameter's control shows, disabled, without its label.
        const sJVFXCCParameter parameter =
            cFXProgramDefine::GetFXParameter(program, UBYTE(FIRST_EXPERT_PARAM + k));
        mExpertLabels[size_t(k)]->setVisible(parameter.mType != 0);
    }
}
