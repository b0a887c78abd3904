#pragma once

// The named text styles of the QML pages, the singleton "Fonts": twenty
// styles (font and colour), the same at every screen scale, owned as Qt
// children. Made by the widget graphics start-up before any page exists and
// released through the event loop at shut-down. GUI thread; QML may change a
// style, and every binding to it follows.
#include "QtGUIComponents/Widgets/TextStyle.h"
#include "QtGUIComponents/HeaderConstants.h"

#include <QObject>
#include <QString>

class QJSEngine;
class QQmlEngine;

class cFontStyles : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString defaultFontFamily READ defaultFontFamily CONSTANT)
    Q_PROPERTY(cTextStyle* title MEMBER title CONSTANT)
    Q_PROPERTY(cTextStyle* subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(cTextStyle* body MEMBER body CONSTANT)
    Q_PROPERTY(cTextStyle* label MEMBER label CONSTANT)
    Q_PROPERTY(cTextStyle* valueWidgetLabel MEMBER valueWidgetLabel CONSTANT)
    Q_PROPERTY(cTextStyle* value MEMBER value CONSTANT)
    Q_PROPERTY(cTextStyle* tabActive MEMBER tabActive CONSTANT)
    Q_PROPERTY(cTextStyle* tabInactive MEMBER tabInactive CONSTANT)
    Q_PROPERTY(cTextStyle* momentaryButtonOff MEMBER momentaryButtonOff CONSTANT)
    Q_PROPERTY(cTextStyle* momentaryButtonOn MEMBER momentaryButtonOn CONSTANT)
    Q_PROPERTY(cTextStyle* momentaryButtonDisabled MEMBER momentaryButtonDisabled CONSTANT)
    Q_PROPERTY(cTextStyle* latchingButtonOff MEMBER latchingButtonOff CONSTANT)
    Q_PROPERTY(cTextStyle* latchingButtonOn MEMBER latchingButtonOn CONSTANT)
    Q_PROPERTY(cTextStyle* latchingButtonDisabled MEMBER latchingButtonDisabled CONSTANT)
    Q_PROPERTY(cTextStyle* highlightWidget MEMBER highlightWidget CONSTANT)
    Q_PROPERTY(cTextStyle* listItemNormal MEMBER listItemNormal CONSTANT)
    Q_PROPERTY(cTextStyle* listItemTouched MEMBER listItemTouched CONSTANT)
    Q_PROPERTY(cTextStyle* listItemSelected MEMBER listItemSelected CONSTANT)
    Q_PROPERTY(cTextStyle* keyboardKey MEMBER keyboardKey CONSTANT)
    Q_PROPERTY(cTextStyle* altKeyboardKey MEMBER altKeyboardKey CONSTANT)
public:
    explicit cFontStyles(QObject* parent = nullptr);

    // The global instance; null with the trace "gFontStyles is NULL" when there is none.
    static cFontStyles* Instance();
    // The same for the QML registration; the instance stays owned by the graphics start-up.
    static QObject* FontsSingletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

    static QString defaultFontFamily() { return DEFAULT_FONT_FAMILY; }

    cTextStyle* title = nullptr;
    cTextStyle* subtitle = nullptr;
    cTextStyle* body = nullptr;
    cTextStyle* label = nullptr;
    cTextStyle* valueWidgetLabel = nullptr;
    cTextStyle* value = nullptr;
    cTextStyle* tabActive = nullptr;
    cTextStyle* tabInactive = nullptr;
    cTextStyle* momentaryButtonOff = nullptr;
    cTextStyle* momentaryButtonOn = nullptr;
    cTextStyle* momentaryButtonDisabled = nullptr;
    cTextStyle* latchingButtonOff = nullptr;
    cTextStyle* latchingButtonOn = nullptr;
    cTextStyle* latchingButtonDisabled = nullptr;
    cTextStyle* highlightWidget = nullptr;
    cTextStyle* listItemNormal = nullptr;
    cTextStyle* listItemTouched = nullptr;
    cTextStyle* listItemSelected = nullptr;
    cTextStyle* keyboardKey = nullptr;
    cTextStyle* altKeyboardKey = nullptr;
};
