#include "TouchScreen/Forms/Setup/IPCtlrDefines.h"

cIPCtlrDefines::cIPCtlrDefines(QObject* parent) : QObject(parent)
{
}
