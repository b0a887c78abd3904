#include "QtGUIComponents/ProjectThemeColours.h"

cProjectThemeColours::cProjectThemeColours(QObject* parent) : cThemeColours(parent)
{
}
