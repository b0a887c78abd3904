#pragma once

// One tab of a QML tab bar: its name, the id its owner knows it by, whether
// it can be chosen and whether it is shown, and data of the owner's own.
// Without a Qt parent until a list model takes it. GUI thread only.
#include <QObject>
#include <QString>
#include <QVariant>

class cTabInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int tabId READ tabId CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QVariant tabData READ tabData CONSTANT)
public:
    // As QML makes it: no name, id -1, not enabled, visible, no data.
    explicit cTabInfo(QObject* parent = nullptr);
    cTabInfo(QString name, int tabId, bool enabled, bool visible, QVariant tabData);

    const QString& name() const { return mName; }
    // Announces every write, equal or not.
    void setName(const QString& name);
    int tabId() const { return mTabId; }
    bool enabled() const { return mEnabled; }
    bool visible() const { return mVisible; }
    const QVariant& tabData() const { return mTabData; }

public slots:
    void setEnabled(bool enabled);
    void setVisible(bool visible);

signals:
    void nameChanged(QString name);
    void enabledChanged(bool enabled);
    void visibleChanged(bool visible);

private:
    QString mName;
    int mTabId = -1;
    bool mEnabled = false;
    bool mVisible = true;
    QVariant mTabData;
};
