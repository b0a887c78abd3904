#include "TouchScreen/Forms/Processing/InsertForm.h"

#include "TouchScreen/Core/LegacyForms.h"

cInsertForm::cInsertForm(cLegacyWidgetManager::eLegacyWidgetID id, QWidget* parent) : QWidget(parent), mID(id)
{
    cLegacyForms::StylePlainForm(this, id);
}
