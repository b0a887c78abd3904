/*
 * Registers the page's resources when the back end is made, and ties the form id given to QML to
 * the widget manager's enumerator at compile time.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMPageBackend.h"

#include "TouchScreen/Core/LegacyWidgetManager.h"

static_assert(cAMMPageBackend::kFormID == cLegacyWidgetManager::AMMForm, "the page hosts the AMM form");

// Outside any namespace, as the resources' initialisers are.
static void InitialiseAMMPageResources()
{
    Q_INIT_RESOURCE(ammpage);
}

cAMMPageBackend::cAMMPageBackend(const cControlData& data, QObject* parent) : QObject(parent), cControlData(data)
{
    InitialiseAMMPageResources();
    setObjectName(QStringLiteral("AMMPageBackend"));
}
