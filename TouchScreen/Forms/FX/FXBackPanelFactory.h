#pragma once

// Where the FX rack form gets an FX unit's back (patching) panel: the universal back panel; a test
// may give the form another factory. GUI thread; the panel is a child form of parent and owned
// by it.
class cFXUnit;
class cFormBase;

namespace nFXBackPanelFactory
{
cFormBase* CreateFXBackPanel(cFXUnit* unit, cFormBase* parent);
}
