/*
 * Announces the widget's deletion from its destructor and stores its name, with null stored as
 * empty.
 */
#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

cMeterWidgetBase::cMeterWidgetBase(QWidget* parent) : cSquishableWidget(parent, false) {}

cMeterWidgetBase::~cMeterWidgetBase()
{
    emit AboutToBeDeleted();
}

void cMeterWidgetBase::SetName(const char* name)
{
    setObjectName(QString::fromUtf8(name != nullptr ? name : ""));
}
