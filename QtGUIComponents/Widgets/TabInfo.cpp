/*
 * Stores one tab's data and signals changes to its name and flags, so that QML bindings can follow
 * them.
 */
#include "QtGUIComponents/Widgets/TabInfo.h"

cTabInfo::cTabInfo(QObject* parent) : QObject(parent) {}

cTabInfo::cTabInfo(QString name, int tabId, bool enabled, bool visible, QVariant tabData)
    : QObject(nullptr), mName(name), mTabId(tabId), mEnabled(enabled), mVisible(visible), mTabData(tabData)
{
}

void cTabInfo::setName(const QString& name)
{
    mName = name;
    emit nameChanged(mName);
}

void cTabInfo::setEnabled(bool enabled)
{
    // An equal value stays silent, which keeps bindings that write the flag back from triggering
    // each other endlessly.
    if (enabled != mEnabled)
    {
        mEnabled = enabled;
        emit enabledChanged(enabled);
    }
}

void cTabInfo::setVisible(bool visible)
{
    if (visible != mVisible)
    {
        mVisible = visible;
        emit visibleChanged(visible);
    }
}
