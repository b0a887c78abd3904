#pragma once

// The widget library's settings, read by the controls. One instance, made by
// the widget graphics start-up before the first form and released at shut-down.
// GUI thread; the values never change after construction.
#include <QColor>
#include <QObject>

class QJSEngine;
class QQmlEngine;

class cUISettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enableDisplayAsConnected MEMBER enableDisplayAsConnected CONSTANT)
    Q_PROPERTY(QColor listboxBackGroundColour MEMBER listboxBackGroundColour CONSTANT)
public:
    explicit cUISettings(QObject* parent = nullptr);

    // The one instance; null with the trace "gUISettings is NULL" when there is none.
    static cUISettings* Instance();
    static QObject* UISettingsSingletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);
    // Whether controls may show a link to an external controller; the default without an instance.
    static bool DisplayAsConnectedEnabled();

    bool enableDisplayAsConnected = true;
    QColor listboxBackGroundColour{0, 0, 0};
};
