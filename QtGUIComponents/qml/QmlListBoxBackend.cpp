/*
 * Rebuilds the list box as texts and data arrive. Each setter stores and announces its value, then
 * tries a build, so the two may come in either order.
 */
#include "QtGUIComponents/qml/QmlListBoxBackend.h"

#include <QVariantList>

cQmlListBoxBackend::cQmlListBoxBackend(QObject* parent)
    : QObject(parent), mDriver(new cQtListBoxBackend<QVariant>("", {}, {}, this))
{
}

cQmlListBoxBackend::~cQmlListBoxBackend() = default;

void cQmlListBoxBackend::setDescriptionsProperty(QStringList DescriptionsProperty)
{
    if (DescriptionsProperty == mDescriptions)
    {
        return;
    }
    mDescriptions = std::move(DescriptionsProperty);
    emit descriptionsChanged();
    UpdateIfValid();
}

void cQmlListBoxBackend::setDataProperty(QJSValue DataProperty)
{
    if (!DataProperty.isArray())
    {
        return;
    }
    mData = std::move(DataProperty);
    emit dataChanged();
    UpdateIfValid();
}

void cQmlListBoxBackend::UpdateIfValid()
{
    if (!mData.isArray())
    {
        return;
    }
    // Numbers stay numbers, objects become their QObject or a map, null stays null.
    const QVariantList rows = mData.toVariant().toList();
    // Unequal lengths are normal between the two setters; the present driver stays until they
    // match.
    if (rows.size() != mDescriptions.size())
    {
        return;
    }
    mDriver->deleteLater();
    mDriver = new cQtListBoxBackend<QVariant>("", mDescriptions, rows, this);
    // Signalled after the assignment, so a binding that rereads driver gets the new one.
    emit driverChanged(mDriver);
}
