#include "QtGUIComponents/GraphicsFactoryInterface.h"

#include <QFile>

#include <cstdlib>

cGraphicsFactoryCache::~cGraphicsFactoryCache() = default;

uint cGraphicsFactoryCache::HashOf(tPainter painter, QSize size, const QString& style)
{
    return cStyleKey::Hash(size, style) ^ qHash(reinterpret_cast<quintptr>(painter));
}

QImage cGraphicsFactoryCache::RequestImage(const char* painterName, tPainter painter, QSize size,
                                           const QString& style)
{
    if (size.width() == 0 || size.height() == 0)
    {
        return QImage();
    }
    LogRequest(painterName, size, style);
    const uint hash = HashOf(painter, size, style);
    sPart& part = PartOf(hash);
    QImage image;
    {
        std::unique_lock<std::mutex> lock(part.mMutex);
        if (TakeCachedOrClaim(lock, part, hash, painter, size, style, image))
        {
            return image;
        }
    }
    // Painting is slow and may itself ask the factory: no lock is held.
    image = painter(size, style);
    FinishPainting(part, hash, painter, size, style, image);
    return image;
}

cGraphicsFactoryCache::sEntry* cGraphicsFactoryCache::Find(sPart& part, uint hash, tPainter painter, QSize size,
                                                           const QString& style)
{
    for (auto it = part.mEntries.find(hash); it != part.mEntries.end() && it.key() == hash; ++it)
    {
        sEntry& entry = it.value();
        if (entry.mPainter == painter && entry.mSize == size && entry.mStyle == style)
        {
            return &entry;
        }
    }
    return nullptr;
}

bool cGraphicsFactoryCache::TakeCachedOrClaim(std::unique_lock<std::mutex>& lock, sPart& part, uint hash,
                                              tPainter painter, QSize size, const QString& style, QImage& image)
{
    for (;;)
    {
        sEntry* const entry = Find(part, hash, painter, size, style);
        if (entry == nullptr)
        {
            part.mEntries.insert(hash, sEntry{painter, size, style, QImage(), true});
            return false;
        }
        if (!entry->mPainting && !entry->mImage.isNull())
        {
            image = entry->mImage;
            return true;
        }
        if (!entry->mPainting)
        {
            // A null image stored by hand counts as none.
            entry->mPainting = true;
            return false;
        }
        // The wait lets go of the mutex; a null painting leaves no entry, and then this thread paints.
        part.mPainted.wait(lock);
    }
}

void cGraphicsFactoryCache::FinishPainting(sPart& part, uint hash, tPainter painter, QSize size,
                                           const QString& style, const QImage& image)
{
    {
        std::lock_guard<std::mutex> guard(part.mMutex);
        sEntry* const entry = Find(part, hash, painter, size, style);
        if (entry != nullptr && image.isNull())
        {
            // An image stored meanwhile stays.
            if (entry->mPainting)
            {
                Remove(part, hash, entry);
            }
        }
        else if (entry != nullptr)
        {
            entry->mImage = image;
            entry->mPainting = false;
        }
        else if (!image.isNull())
        {
            // No entry is left for it (none is removed while painted): keep it all the same.
            part.mEntries.insert(hash, sEntry{painter, size, style, image, false});
        }
    }
    part.mPainted.notify_all();
}

void cGraphicsFactoryCache::Remove(sPart& part, uint hash, const sEntry* entry)
{
    for (auto it = part.mEntries.find(hash); it != part.mEntries.end() && it.key() == hash; ++it)
    {
        if (&it.value() == entry)
        {
            part.mEntries.erase(it);
            return;
        }
    }
}

QImage cGraphicsFactoryCache::FindCachedImage(tPainter painter, QSize size, const QString& style) const
{
    const uint hash = HashOf(painter, size, style);
    sPart& part = PartOf(hash);
    std::lock_guard<std::mutex> guard(part.mMutex);
    const sEntry* const entry = Find(part, hash, painter, size, style);
    return entry == nullptr ? QImage() : entry->mImage;
}

void cGraphicsFactoryCache::CacheImage(tPainter painter, QSize size, const QString& style, const QImage& image)
{
    const uint hash = HashOf(painter, size, style);
    sPart& part = PartOf(hash);
    {
        std::lock_guard<std::mutex> guard(part.mMutex);
        sEntry* const entry = Find(part, hash, painter, size, style);
        if (entry == nullptr)
        {
            part.mEntries.insert(hash, sEntry{painter, size, style, image, false});
        }
        else
        {
            entry->mImage = image;
            entry->mPainting = false;
        }
    }
    part.mPainted.notify_all();
}

void cGraphicsFactoryCache::ClearCache()
{
    for (sPart& part : mParts)
    {
        std::lock_guard<std::mutex> guard(part.mMutex);
        // Entries being painted stay, so that the threads waiting for them are woken.
        for (auto it = part.mEntries.begin(); it != part.mEntries.end();)
        {
            if (it.value().mPainting)
            {
                ++it;
            }
            else
            {
                it = part.mEntries.erase(it);
            }
        }
    }
}

int cGraphicsFactoryCache::CacheSize() const
{
    int size = 0;
    for (sPart& part : mParts)
    {
        std::lock_guard<std::mutex> guard(part.mMutex);
        for (const sEntry& entry : part.mEntries)
        {
            size += entry.mPainting ? 0 : 1;
        }
    }
    return size;
}

void cGraphicsFactoryCache::LogRequest(const char* painterName, QSize size, const QString& style)
{
    // Read on every request, so that a log started at run time sees the next one. Not through
    // Qt's environment functions: those take one lock for the whole process on every request.
    const char* const variable = std::getenv("OSTRAND_GRAPHICS_LOG");
    if (variable == nullptr || *variable == '\0')
    {
        return;
    }
    const QString path = QFile::decodeName(variable);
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
