#pragma once

// A value widget whose left-button drags can be handed to other value widgets: on the editor's
// screens a band control of the dynamics unit's multiband page passes its drag to the hidden link
// or relative control while that mode is on, and still reports the press. GUI thread; a Qt child
// of its panel; targets are siblings that outlive the connection or disconnect first.
#include "QtGUIComponents/Widgets/ValueWidget.h"

class QMouseEvent;

class cFXMouseRedirectingValueWidget : public cValueWidget
{
    Q_OBJECT
public:
    cFXMouseRedirectingValueWidget(const sFontStyle& valueStyle, const sFontStyle& unitsStyle,
                                   sValueWidgetImages* images, QFlags<cControlData::ControlFlags> flags,
                                   QWidget* parent);
    cFXMouseRedirectingValueWidget(const sFontStyle& style, QFlags<cControlData::ControlFlags> flags,
                                   cValueWidgetBase::eDisplayStyle displayStyle, QWidget* parent);

    // Connects (or disconnects) this widget's redirected press, move and release to target.
    void EventRedirectTo(cFXMouseRedirectingValueWidget* target, bool connect);
    void SetMouseRedirectingEnabled(bool enabled) { mRedirecting = enabled; }
    bool IsMouseRedirectingEnabled() const { return mRedirecting; }

signals:
    void RedirectedMousePress(QMouseEvent* event);
    void RedirectedMouseMove(QMouseEvent* event);
    void RedirectedMouseRelease(QMouseEvent* event);

public slots:
    void RedirectedMousePressHandler(QMouseEvent* event);
    void RedirectedMouseMoveHandler(QMouseEvent* event);
    void RedirectedMouseReleaseHandler(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Redirects(const QMouseEvent* event) const;

    bool mRedirecting = false;
    bool mRedirectedDrag = false;
};
