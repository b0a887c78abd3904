#include "QtGUIComponents/ProjectThemeColours.h"

cProjectThemeColours::cProjectThemeColours(QObject* parent) : QObject(parent)
{
}
