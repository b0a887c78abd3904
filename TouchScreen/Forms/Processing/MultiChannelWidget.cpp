#include "TouchScreen/Forms/Processing/MultiChannelWidget.h"

cMultiChannelWidget::cMultiChannelWidget(int columns, int rows, const char* name, bool wide,
                                         const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      mColumns(columns),
      mRows(rows),
      mName(QString::fromLatin1(name != nullptr ? name : "")),
      mWide(wide)
{
}

void cMultiChannelWidget::DestroyDrivers()
{
    mDriversDestroyed = true;
}
