#include "QtGUIComponents/GraphicsFactoryInterface.h"

#include <QFile>

cGraphicsFactoryCache::~cGraphicsFactoryCache() = default;

QImage cGraphicsFactoryCache::RequestImage(const char* painterName, tPainter painter, QSize size,
                                           const QString& style)
{
    if (size.width() == 0 || size.height() == 0)
    {
        return QImage();
    }
    LogRequest(painterName, size, style);
    const sKey key{painter, cStyleKey(size, style)};
    QImage image;
    {
        QMutexLocker locker(&mMutex);
        if (TakeCachedOrClaim(key, image))
        {
            return image;
        }
    }
    // Painting is slow and may itself ask the factory: no lock is held.
    image = painter(size, style);
    FinishPainting(key, image);
    return image;
}

bool cGraphicsFactoryCache::TakeCachedOrClaim(const sKey& key, QImage& image)
{
    for (;;)
    {
        const auto found = mCache.constFind(key);
        if (found != mCache.constEnd())
        {
            image = found.value();
            return true;
        }
        if (!mPainting.contains(key))
        {
            mPainting.insert(key);
            return false;
        }
        // The wait lets go of mMutex; a null painting leaves no entry, and then this thread paints.
        mPainted.wait(&mMutex);
    }
}

void cGraphicsFactoryCache::FinishPainting(const sKey& key, const QImage& image)
{
    {
        QMutexLocker locker(&mMutex);
        if (!image.isNull())
        {
            mCache.insert(key, image);
        }
        mPainting.remove(key);
    }
    mPainted.wakeAll();
}

QImage cGraphicsFactoryCache::FindCachedImage(tPainter painter, QSize size, const QString& style) const
{
    const sKey key{painter, cStyleKey(size, style)};
    QMutexLocker locker(&mMutex);
    return mCache.value(key);
}

void cGraphicsFactoryCache::CacheImage(tPainter painter, QSize size, const QString& style, const QImage& image)
{
    const sKey key{painter, cStyleKey(size, style)};
    QMutexLocker locker(&mMutex);
    mCache.insert(key, image);
}

void cGraphicsFactoryCache::ClearCache()
{
    QMutexLocker locker(&mMutex);
    mCache.clear();
}

int cGraphicsFactoryCache::CacheSize() const
{
    QMutexLocker locker(&mMutex);
    return mCache.size();
}

void cGraphicsFactoryCache::LogRequest(const char* painterName, QSize size, const QString& style)
{
    if (!qEnvironmentVariableIsSet("OSTRAND_GRAPHICS_LOG"))
    {
        return;
    }
    const QString path = qEnvironmentVariable("OSTRAND_GRAPHICS_LOG");
    if (path.isEmpty())
    {
        return;
    }
    // One unbuffered append per line: the system keeps each line whole when threads ask at once,
    // and no lock is held across the file's I/O.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
    {
        return;
    }
    const QString line = QString::fromLatin1(painterName) + QLatin1Char('\t') + QString::number(size.width()) +
                         QLatin1Char('x') + QString::number(size.height()) + QLatin1Char('\t') + style +
                         QLatin1Char('\n');
    file.write(line.toUtf8());
}
