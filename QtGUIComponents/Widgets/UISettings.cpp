#include "QtGUIComponents/Widgets/UISettings.h"

cUISettings::cUISettings(QObject* parent) : QObject(parent)
{
}
