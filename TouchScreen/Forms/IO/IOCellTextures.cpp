/*
 * Looks up a texture by window, style and size, and on a miss paints an image and uploads it. The
 * table is locked twice in that case, once to search and once to store, with the slow work between
 * the locks. The first request for a window also hooks its two end-of-life signals: Release
 * empties the window's textures but keeps its entry, and Forget removes the entry.
 */
#include "TouchScreen/Forms/IO/IOCellTextures.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QImage>
#include <QMutexLocker>
#include <QQuickWindow>
#include <QSGTexture>

QMutex cIOCellTextures::sMutex;
QHash<QQuickWindow*, cIOCellTextures::tWindowTextures> cIOCellTextures::sTextures;

QSGTexture* cIOCellTextures::Texture(QQuickWindow* window, const QString& style, QSize size)
{
    if (window == nullptr || size.isEmpty())
    {
        return nullptr;
    }
    const sKey key{style, size};
    bool firstOfWindow = false;
    {
        QMutexLocker lock(&sMutex);
        auto found = sTextures.find(window);
        if (found == sTextures.end())
        {
            // Inserted under the lock, so a later call finds the entry and does not connect the
            // signals again.
            firstOfWindow = true;
            sTextures.insert(window, tWindowTextures());
        }
        else if (QSGTexture* texture = found->value(key, nullptr))
        {
            return texture;
        }
    }
    if (firstOfWindow)
    {
        // Direct: the signal comes on the render thread while the context is still current.
        QObject::connect(window, &QQuickWindow::sceneGraphInvalidated, window, [window] { Release(window); },
                         Qt::DirectConnection);
        // By the time destroyed is emitted the window part of the object is gone, so Forget uses
        // the pointer only as a key.
        QObject::connect(window, &QObject::destroyed, [window] { Forget(window); });
    }
    const QImage image = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Cell>(size, style);
    QSGTexture* const texture = window->createTextureFromImage(image);
    QMutexLocker lock(&sMutex);
    tWindowTextures& textures = sTextures[window];
    // Another call may have stored the same key while the lock was open. The first texture stays,
    // since nodes may already show it, and the new one is dropped.
    if (QSGTexture* const raced = textures.value(key, nullptr))
    {
        delete texture;
        return raced;
    }
    textures.insert(key, texture);
    return texture;
}

int cIOCellTextures::Count(QQuickWindow* window)
{
    QMutexLocker lock(&sMutex);
    // value() yields an empty table for an unknown window, so the count is 0 and no entry is
    // added.
    return sTextures.value(window).size();
}

int cIOCellTextures::TotalCount()
{
    QMutexLocker lock(&sMutex);
    int count = 0;
    for (const tWindowTextures& textures : qAsConst(sTextures))
    {
        count += textures.size();
    }
    return count;
}

void cIOCellTextures::Release(QQuickWindow* window)
{
    tWindowTextures textures;
    {
        QMutexLocker lock(&sMutex);
        auto found = sTextures.find(window);
        if (found == sTextures.end())
        {
            return;
        }
        // Swapping leaves an empty table under the window's key and lets the deletes run outside
        // the lock.
        textures.swap(*found);
    }
    qDeleteAll(textures);
}

void cIOCellTextures::Forget(QQuickWindow* window)
{
    tWindowTextures textures;
    {
        QMutexLocker lock(&sMutex);
        // Taking the entry out means a new window at the same address starts afresh and gets its
        // own connections.
        textures = sTextures.take(window);
    }
    // The scene graph went first and took the textures; any left had no context to go with.
    qDeleteAll(textures);
}
