#pragma once

// The one concrete FX back panel: everything that patches the unit is the base's; this dresses the
// panel for the unit's current effect, its two background pictures (system-FX and unassigned views,
// insert view) and the text styles of the source name and the six labels, at construction and
// whenever the unit changes to another effect. The FX rack form makes one per unit, with itself as
// parent form, and owns it. GUI thread only.
#include "Common/TouchScreen/FXUnits/FXControlUnitBackPanelBase.h"
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"

struct sFontStyle;

class cFXUniversalBackPanel : public cFXControlUnitBackPanelBase
{
    Q_OBJECT
public:
    cFXUniversalBackPanel(cFormBase* parentForm, cFXUnit* unit);
    ~cFXUniversalBackPanel() override;

    void SetFxUnitBackPaneStyle() override;
    void AssignFxUnitBackPanelImages();
    // The styles of the unit's current effect; they belong to their font manager.
    const sFontStyle& GetBackPaneReceivePointNameStyle() const;
    const sFontStyle& GetBackPanelTextLabelStyle() const;

    // The styles an effect type gets; the standard text style for types without their own.
    static const sFontStyle& GetReceivePointNameStyleOf(eFXUnitType type);
    static const sFontStyle& GetTextLabelStyleOf(eFXUnitType type);

private:
    eFXUnitType CurrentType() const;
};
