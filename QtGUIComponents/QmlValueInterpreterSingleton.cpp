#include "QtGUIComponents/QmlValueInterpreterSingleton.h"

cQmlValueInterpreterSingleton::cQmlValueInterpreterSingleton(QObject* parent) : QObject(parent)
{
}
