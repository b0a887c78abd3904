#include "TouchScreen/Forms/Setup/SigGenFormBackend.h"

cSigGenFormBackend::cSigGenFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("SigGenFormBackend"));
}
