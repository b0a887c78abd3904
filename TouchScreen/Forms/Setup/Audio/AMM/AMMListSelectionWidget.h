#pragma once

// The list field of the automatic mic mixer forms: the list-selection widget drawn as a white field
// with the AMM arrow picture. GUI thread; owned by its form.
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"

class cAMMListSelectionWidget : public cTrelonListSelectionWidget
{
    Q_OBJECT

public:
    cAMMListSelectionWidget(const cControlData& data, QWidget* parent);

protected:
    void CreatePixmaps() override;
};
