#pragma once

// A QQuickWidget on the application's one shared QML engine whose page gets a
// context of its own, with the page's source URL ("_sourceUrl") and the
// widget's visibility ("_visible") as context properties. GUI thread; the
// application installs the shared engine (SetQmlEngine) before the first one.
#include <QPointer>
#include <QQuickWidget>
#include <QUrl>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;

class cQQuickWidgetWithOwnContext : public QQuickWidget
{
    Q_OBJECT
public:
    explicit cQQuickWidgetWithOwnContext(QWidget* parent = nullptr);
    // The given context is used as it is and not owned.
    cQQuickWidgetWithOwnContext(QQmlContext* context, QWidget* parent = nullptr);

    // The shared engine; null, with a trace, before one is installed.
    static QQmlEngine* GetQmlEngine();
    static void SetQmlEngine(QQmlEngine* engine);
    // The last step of setting the screen scaling: the pages scale themselves, so nothing to do.
    static void ReloadScreenScaling() {}

    QQmlContext* GetContext() const { return mContext; }

public slots:
    // Replaces the page shown so far; an empty address leaves none.
    void setSource(const QUrl& Url);
    void ReloadQml() {}

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QQmlContext* mContext;
    QUrl mSourceUrl;
};
