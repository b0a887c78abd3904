#pragma once

// The crosspoint cells' textures: one per window, style and size, made on first need from the
// graphics factory's image and shared by every cell of that window, so repaints make no new ones.
// A window's textures go when its scene graph is invalidated (on its render thread, with its
// context current), which also drops the nodes that show them. Called on the render threads while
// their GUI thread is held; one mutex guards the table, as windows may render on threads of their
// own. The mutex is never held while the factory paints or a texture is made.
#include <QHash>
#include <QMutex>
#include <QSize>
#include <QString>

class QQuickWindow;
class QSGTexture;

class cIOCellTextures
{
public:
    cIOCellTextures() = delete;

    // The window's texture for the style at the size; null without a window or an empty size.
    static QSGTexture* Texture(QQuickWindow* window, const QString& style, QSize size);
    // How many textures the window holds, and all windows together.
    static int Count(QQuickWindow* window);
    static int TotalCount();

private:
    struct sKey
    {
        QString mStyle;
        QSize mSize;
        bool operator==(const sKey& other) const { return mStyle == other.mStyle && mSize == other.mSize; }
        friend uint qHash(const sKey& key, uint seed)
        {
            return qHash(key.mStyle, seed) ^ (uint(key.mSize.width()) << 16) ^ uint(key.mSize.height());
        }
    };
    using tWindowTextures = QHash<sKey, QSGTexture*>;

    // The render thread of the window, as its scene graph goes; the window keeps its entry, so it
    // is heard once, until it is destroyed (GUI thread) and forgotten.
    static void Release(QQuickWindow* window);
    static void Forget(QQuickWindow* window);

    static QMutex sMutex;
    static QHash<QQuickWindow*, tWindowTextures> sTextures;
};
