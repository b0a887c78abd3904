#include "QtGUIComponents/Widgets/QmlIdentity.h"

cQmlIdentity::cQmlIdentity(QObject* parent) : QObject(parent)
{
}
