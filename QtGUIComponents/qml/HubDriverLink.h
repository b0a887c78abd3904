#pragma once

// A scene-graph meter's hold on its meter-hub driver: the driver it draws from, and the
// connection that repaints it on each of the driver's state changes.
#include "TouchScreen/Core/MeterHubDriver.h"

#include <QPointer>
#include <QQuickItem>

struct sHubDriverLink
{
    // Points the item at driver and repaints it; false, changing nothing, when it already was.
    bool Set(QQuickItem* item, cMeterHubDriver* driver)
    {
        if (driver == mDriver)
        {
            return false;
        }
        QObject::disconnect(mConnection);
        mDriver = driver;
        if (driver != nullptr)
        {
            mConnection = QObject::connect(driver, &cMeterHubDriver::StateChanged, item, &QQuickItem::update);
        }
        item->update();
        return true;
    }

    QPointer<cMeterHubDriver> mDriver;
    QMetaObject::Connection mConnection;
};
