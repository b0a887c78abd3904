#include "TouchScreen/Forms/Setup/TalkbackFormBackend.h"

cTalkbackFormBackend::cTalkbackFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("TalkbackFormBackend"));
}
