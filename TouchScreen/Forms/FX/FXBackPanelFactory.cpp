/*
 * Makes a universal back panel for whichever unit is given, as a child of the parent form.
 */
#include "TouchScreen/Forms/FX/FXBackPanelFactory.h"

#include "Common/TouchScreen/FXUnits/FXUniversalBackPanel.h"

namespace nFXBackPanelFactory
{
cFormBase* CreateFXBackPanel(cFXUnit* unit, cFormBase* parent)
{
    return new cFXUniversalBackPanel(parent, unit);
}
} // namespace nFXBackPanelFactory
