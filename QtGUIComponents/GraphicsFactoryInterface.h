#pragma once

// The graphics factory's frame: one cache of painted images per process, keyed by
// the painter, the size and the style name, and the singleton that holds it. A
// size without width or height gives a null image and no entry; a miss is painted
// outside every lock, once: a second thread asking for the same image meanwhile
// waits for it. Every request can be logged (OSTRAND_GRAPHICS_LOG names the
// file) as "painter<TAB>WxH<TAB>style". Any thread. Locks: the global instance
// mutex and the cache mutex are never held together, nor across painting or the log.
#include "QtGUIComponents/StyleKey.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#include <atomic>

class cGraphicsFactoryCache
{
public:
    using tPainter = QImage (*)(QSize, QString);

    // One painter's image of one size and style.
    struct sKey
    {
        tPainter mPainter;
        cStyleKey mStyle;
        bool operator==(const sKey& other) const { return mPainter == other.mPainter && mStyle == other.mStyle; }
    };

    cGraphicsFactoryCache() = default;
    virtual ~cGraphicsFactoryCache();
    cGraphicsFactoryCache(const cGraphicsFactoryCache&) = delete;
    cGraphicsFactoryCache& operator=(const cGraphicsFactoryCache&) = delete;

    // A null image for a width or height of 0 (negative sizes go to the painter);
    // otherwise the cached image, painted on a miss. A null painting is not kept.
    QImage RequestImage(const char* painterName, tPainter painter, QSize size, const QString& style);
    // The cached image, or a null one.
    QImage FindCachedImage(tPainter painter, QSize size, const QString& style) const;
    // Keeps a copy of the image, replacing an earlier one.
    void CacheImage(tPainter painter, QSize size, const QString& style, const QImage& image);
    void ClearCache();
    int CacheSize() const;

private:
    static void LogRequest(const char* painterName, QSize size, const QString& style);
    // Under mMutex: the cached image, waiting while another thread paints it; false when
    // this thread is to paint it.
    bool TakeCachedOrClaim(const sKey& key, QImage& image);
    void FinishPainting(const sKey& key, const QImage& image);

    QHash<sKey, QImage> mCache;
    mutable QMutex mMutex;
    // Keys being painted, and the signal that one has finished.
    QSet<sKey> mPainting;
    QWaitCondition mPainted;
};

inline uint qHash(const cGraphicsFactoryCache::sKey& key, uint seed = 0)
{
    return qHash(key.mStyle, seed) ^ qHash(reinterpret_cast<quintptr>(key.mPainter));
}

// The single factory of tFactory's painters. Instance() makes it on first use.
template <class tFactory>
class cGraphicsFactoryInterface : public cGraphicsFactoryCache
{
public:
    static cGraphicsFactoryInterface* Instance()
    {
        cGraphicsFactoryInterface* instance = sInstance.load(std::memory_order_acquire);
        if (instance != nullptr)
        {
            return instance;
        }
        QMutexLocker locker(&sMutex);
        instance = sInstance.load(std::memory_order_relaxed);
        if (instance == nullptr)
        {
            instance = new cGraphicsFactoryInterface();
            sInstance.store(instance, std::memory_order_release);
        }
        return instance;
    }
    static bool HasInstance() { return sInstance.load(std::memory_order_acquire) != nullptr; }
    // Nothing may be asking the factory meanwhile; the program never calls it.
    static void DeleteInstance()
    {
        cGraphicsFactoryInterface* instance = nullptr;
        {
            QMutexLocker locker(&sMutex);
            instance = sInstance.exchange(nullptr, std::memory_order_acq_rel);
        }
        delete instance;
    }

    // The image of tPainterClass (a class of tFactory with kName and a static GetPixmap)
    // for the size and style, from the cache.
    template <class tPainterClass>
    static QImage GetImage(QSize size, const QString& style)
    {
        return Instance()->RequestImage(tPainterClass::kName, &tPainterClass::GetPixmap, size, style);
    }

private:
    cGraphicsFactoryInterface() = default;

    static QMutex sMutex;
    static std::atomic<cGraphicsFactoryInterface*> sInstance;
};

template <class tFactory>
QMutex cGraphicsFactoryInterface<tFactory>::sMutex;
template <class tFactory>
std::atomic<cGraphicsFactoryInterface<tFactory>*> cGraphicsFactoryInterface<tFactory>::sInstance{nullptr};
