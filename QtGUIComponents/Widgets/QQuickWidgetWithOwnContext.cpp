/*
 * Shows QML pages in widgets that share one engine but load each page in a context of the widget's
 * choosing. SetQmlEngine must come before the first widget is built, since the constructors hand
 * the engine to the base class. setSource replaces the page, and the show and hide events keep the
 * page's _visible property current.
 */
#include "QtGUIComponents/Widgets/QQuickWidgetWithOwnContext.h"

#include "JVNet/Core/Trace.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtDebug>

namespace
{
// Does not own the engine, and turns null by itself when the engine is destroyed.
QPointer<QQmlEngine> gSharedEngine;
} // namespace

QQmlEngine* cQQuickWidgetWithOwnContext::GetQmlEngine()
{
    if (gSharedEngine.isNull())
    {
        DEBUG_ERR_TRACE("No shared QML engine installed");
    }
    return gSharedEngine.data();
}

void cQQuickWidgetWithOwnContext::SetQmlEngine(QQmlEngine* engine)
{
    gSharedEngine = engine;
}

cQQuickWidgetWithOwnContext::cQQuickWidgetWithOwnContext(QWidget* parent)
    : QQuickWidget(GetQmlEngine(), parent), mContext(nullptr)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    mContext = new QQmlContext(rootContext(), this);
}

// The context stays the caller's: it must belong to the shared engine and outlive the widget,
// which writes _sourceUrl and _visible into it.
cQQuickWidgetWithOwnContext::cQQuickWidgetWithOwnContext(QQmlContext* context, QWidget* parent)
    : QQuickWidget(GetQmlEngine(), parent), mContext(context)
{
}

void cQQuickWidgetWithOwnContext::setSource(const QUrl& url)
{
    // The page shown so far goes first: a second page would otherwise lie under the new one, and an
    // empty address leaves none.
    QQuickWidget::setSource(QUrl());
    // Kept even if loading the page fails below.
    mSourceUrl = url;
    if (url.isEmpty())
    {
        return;
    }
    // Both properties are set before the page is created, so its first bindings already find them.
    mContext->setContextProperty(QStringLiteral("_sourceUrl"), url);
    mContext->setContextProperty(QStringLiteral("_visible"), isVisible());
    QQmlComponent* const component = new QQmlComponent(engine(), url, this);
    if (!component->isReady())
    {
        qCritical().noquote() << component->errorString();
        return;
    }
    QObject* const page = component->create(mContext);
    if (page == nullptr)
    {
        qCritical().noquote() << component->errorString();
        return;
    }
    // Makes the widget the page's owner.
    page->setParent(this);
    setContent(url, component, page);
}

void cQQuickWidgetWithOwnContext::showEvent(QShowEvent* event)
{
    mContext->setContextProperty(QStringLiteral("_visible"), true);
    QQuickWidget::showEvent(event);
}

void cQQuickWidgetWithOwnContext::hideEvent(QHideEvent* event)
{
    mContext->setContextProperty(QStringLiteral("_visible"), false);
    QQuickWidget::hideEvent(event);
}
