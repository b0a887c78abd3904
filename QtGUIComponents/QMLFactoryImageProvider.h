#pragma once

// The graphics factory's painted images for QML: "image://graphicsfactory/<id>"
// picks a painter by the id's beginning or contents (one table, first match
// wins) and asks the factory's cache for the id at the source size. No state
// of its own; the QML engine calls it on its image-loading threads, several at
// once, and owns it once installed.
#include <QQuickImageProvider>

class QQmlEngine;

class cQMLFactoryImageProvider : public QQuickImageProvider
{
public:
    static constexpr const char* kProviderName = "graphicsfactory";

    cQMLFactoryImageProvider();

    // Image-loading threads.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Installs a new provider on the engine under kProviderName, unless the engine has one already.
    // The engine's maker calls it once the engine exists.
    static void InstallOn(QQmlEngine* engine);
};
