#include "TouchScreen/Forms/FX/FXBackPanelFactory.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QLabel>
#include <QVBoxLayout>

namespace nFXBackPanelFactory
{
// A plain panel of the front panels' size, until the patching panel comes.
cFormBase* CreateFXBackPanel(cFXUnit* unit, cFormBase* parent)
{
    auto* const panel = new cFormBase(parent);
    const int number = unit != nullptr ? int(unit->GetFXUnitNumber()) + 1 : 0;
    panel->setObjectName(QStringLiteral("FXBackPanel:%1").arg(number));
    panel->setFixedSize(cFXGUIIdentity::GetFXSize());
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("background-color: rgb(60, 62, 66); color: rgb(220, 220, 220);"));
    auto* const layout = new QVBoxLayout(panel);
    auto* const label = new QLabel(QStringLiteral("FX %1 Back Panel").arg(number), panel);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return panel;
}
} // namespace nFXBackPanelFactory
