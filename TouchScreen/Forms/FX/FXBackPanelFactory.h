#pragma once

// Where the FX rack form gets an FX unit's back (patching) panel: one function, so that the
// patching panel joins by changing this one place. GUI thread; the panel is a child form of
// parent and owned by it.
class cFXUnit;
class cFormBase;

namespace nFXBackPanelFactory
{
cFormBase* CreateFXBackPanel(cFXUnit* unit, cFormBase* parent);
}
