#include "QtGUIComponents/Widgets/FontStyles.h"

cFontStyles::cFontStyles(QObject* parent) : QObject(parent)
{
}
