#pragma once

// Makes the QML items of the patch-matrix regions from their small QML files: one component per
// file and owner, made in the QML engine of the nearest item that has a QML context. A component
// with errors, or an owner with no context, is reported to the critical log and yields no item,
// so the caller skips that cell. GUI thread only; the owner owns the components.
#include <QHash>
#include <QList>
#include <QPair>
#include <QUrl>
#include <QVariant>

class QQmlComponent;
class QQmlContext;
class QQuickItem;
class QObject;

class cIOQmlItemFactory
{
public:
    // Property name and value pairs, set in order.
    using tProperties = QList<QPair<const char*, QVariant>>;

    explicit cIOQmlItemFactory(QQuickItem* owner);

    // The file's component, made on first need; null (traced once) when it cannot be.
    QQmlComponent* Component(const QUrl& url);
    // A new item of the file with the owner as QObject parent, the properties set before its
    // creation completes, and the given parent item and visibility; null on any error.
    QQuickItem* Create(const QUrl& url, const tProperties& properties, QQuickItem* parentItem, bool visible);
    // The properties, visibility and parent item on an existing item.
    static void Apply(QQuickItem* item, const tProperties& properties, QQuickItem* parentItem, bool visible);

    static QQmlContext* ContextOf(const QQuickItem* item);

private:
    QQuickItem* const mOwner;
    QHash<QUrl, QQmlComponent*> mComponents;
    bool mNoEngineReported = false;
};
