#pragma once

// A list box that a QML page declares with its rows written in the page: the row texts and a
// parallel JavaScript array of row data (numbers, or objects such as list models). Each time both
// are set and of one length, it builds a new variant list box, linked to no parameter, and offers
// it as driver; the one it replaces is deleted later, so a binding still holding it stays valid
// until the event loop runs. GUI thread; QML owns it, the drivers are its children.
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"

#include <QJSValue>
#include <QObject>
#include <QStringList>

class cQmlListBoxBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList descriptionsProperty READ GetDescriptionsProperty WRITE setDescriptionsProperty NOTIFY
                   descriptionsChanged)
    Q_PROPERTY(QJSValue dataProperty READ GetDataProperty WRITE setDataProperty NOTIFY dataChanged)
    Q_PROPERTY(cQtListBoxBackendBase* driver READ GetDriver NOTIFY driverChanged)
public:
    explicit cQmlListBoxBackend(QObject* parent = nullptr);
    ~cQmlListBoxBackend() override;

    QStringList GetDescriptionsProperty() const { return mDescriptions; }
    QJSValue GetDataProperty() const { return mData; }
    // Never null: the empty list box until the first build.
    cQtListBoxBackendBase* GetDriver() const { return mDriver; }

    // Builds a new driver when the data are an array as long as the texts; else keeps the driver.
    void UpdateIfValid();

public slots:
    // The same texts again change nothing.
    void setDescriptionsProperty(QStringList DescriptionsProperty);
    // Anything but an array is ignored; an array, even the same one again, rebuilds.
    void setDataProperty(QJSValue DataProperty);

signals:
    void descriptionsChanged();
    void dataChanged();
    void driverChanged(cQtListBoxBackend<QVariant>* Driver);

private:
    QStringList mDescriptions;
    QJSValue mData;
    cQtListBoxBackend<QVariant>* mDriver;
};
