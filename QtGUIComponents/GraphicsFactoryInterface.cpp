#include "QtGUIComponents/GraphicsFactoryInterface.h"

#include <QFile>
#include <QTextStream>

QImage cGraphicsFactoryCache::GetImage(const char* painterName, tPainter painter, QSize size, const QString& style)
{
    if (size.width() <= 0 || size.height() <= 0)
    {
        return QImage();
    }
    LogRequest(painterName, size, style);
    const QPair<QString, cStyleKey> key(QString::fromLatin1(painterName), cStyleKey(size, style));
    QMutexLocker locker(&mMutex);
    const auto found = mCache.constFind(key);
    if (found != mCache.constEnd())
    {
        return found.value();
    }
    const QImage image = painter(size, style);
    mCache.insert(key, image);
    return image;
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
    const QString path = qEnvironmentVariable("OSTRAND_GRAPHICS_LOG");
    if (path.isEmpty())
    {
        return;
    }
    // One process-wide lock keeps lines whole when threads ask at once.
    static QMutex sLogMutex;
    QMutexLocker locker(&sLogMutex);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
    {
        return;
    }
    QTextStream stream(&file);
    stream << painterName << '\t' << size.width() << 'x' << size.height() << '\t' << style << '\n';
}
