/*
 * Builds the symphonic panel in its constructor: background first, then the two rotaries, their
 * positions, and last the parameter drivers that tie them to parameters 2 and 3. Each step relies
 * on the pointers the one before it has set. After construction the class holds no state of its
 * own beyond those two pointers.
 */
#include "Common/TouchScreen/FXUnits/ModulatorSymphonicControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

using nFXPanelSupport::Place;

cModulatorSymphonicControlUnit::cModulatorSymphonicControlUnit(const char* controlName, cFormBase* parentForm,
                                                               cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_SYMPHONIC)
{
    SetHelpTag(QStringLiteral("FXSymphonic"));
    CreateBackgroundPixmap(cFXImages::Current().GetModulatorSymphFXUnitBackground());
    // Must come before the next two calls, since mLFOSpeed and mDepth are null until it returns.
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cModulatorSymphonicControlUnit::~cModulatorSymphonicControlUnit() = default;

void cModulatorSymphonicControlUnit::CreateComponents()
{
    CreateCommonComponents(nFXPanelSupport::Style(&cFXGUIFontManager::mSymphonicSourceNameStyle),
                           nFXPanelSupport::Style(&cFXGUIFontManager::mSymphonicLibraryStyle));
    mLFOSpeed = new cRotaryWidget(GetFlags(), this);
    mLFOSpeed->SetAffinePotImages(cFXImages::Current().GetModulatorSymphAffinePot(), false);
    mDepth = new cRotaryWidget(GetFlags(), this);
    mDepth->SetAffinePotImages(cFXImages::Current().GetModulatorSymphAffinePot(), false);
}

// Makes and binds nothing, so a later call only places the existing widgets again. The positions
// are pixels of the panel.
void cModulatorSymphonicControlUnit::LayoutComponents()
{
    Place(GetLibraryScroller(), 359, 178, 240, 30);
    Place(GetReceivePointNameDisplay(), 725, 285, 300, 45);
    Place(mLFOSpeed, 729, 152, 90, 90);
    Place(mDepth, 929, 152, 90, 90);
}

// Each driver is given a rotary that already exists; the parameter numbers come from the header,
// so a change there moves the binding without touching this code.
void cModulatorSymphonicControlUnit::CreateControls()
{
    CreateParameterDriver(kLFOSpeedParam, mLFOSpeed, true);
    CreateParameterDriver(kDepthParam, mDepth, true);
}
