/*
 * Sets the names by which a widget is identified, with SetDynamicName building on setObjectName.
 */
#include "QtGUIComponents/Widgets/SquishableWidget.h"
#include "QtGUIComponents/HeaderConstants.h"

cSquishableWidget::cSquishableWidget(QWidget* parent, bool squishable) : QWidget(parent), Squishable(squishable)
{
}

void cSquishableWidget::SetDynamicName(QString baseName, UBYTE number)
{
    DynamicBaseName = baseName;
    DynamicWidget = true;
    setObjectName(QStringLiteral("%1%2").arg(baseName).arg(number));
}

void cSquishableWidget::setObjectName(const QString& name)
{
    QString stable = name;
    // One letter at most is dropped: cmAux becomes mAux. QObject's own method is not virtual, so a
    // call through a QWidget pointer skips this.
    if (!stable.isEmpty() && (stable.at(0) == QLatin1Char('m') || stable.at(0) == QLatin1Char('c')))
    {
        stable.remove(0, 1);
    }
    QWidget::setObjectName(stable);
}

void cSquishableWidget::ClearObjectNameIllegalChars(QString& name)
{
    for (QLatin1String character : OBJECT_NAME_ILLEGAL_CHARACTERS)
    {
        name.remove(character);
    }
}
