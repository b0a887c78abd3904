#pragma once

// The graphics factory's frame: one cache of painted images per process, keyed
// by the painter, the size and the style name (in parts, each with its own
// mutex), and the singleton that holds it. A size without width or height gives
// a null image and no entry; a miss is painted outside every lock, once: a second
// thread asking for the same image meanwhile waits for it (so a painter must
// never ask for its own image). Every request can be logged (OSTRAND_GRAPHICS_LOG
// names the file) as "painter<TAB>WxH<TAB>style". Any thread. Locks: a thread
// holds at most one of the instance mutex and the parts' mutexes, and none across
// painting or the log.
#include "QtGUIComponents/StyleKey.h"

#include <QHash>
#include <QImage>

#include <atomic>
#include <condition_variable>
#include <mutex>

class cGraphicsFactoryCache
{
public:
    using tPainter = QImage (*)(QSize, QString);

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
    // One painter's image of one size and style; while it is being painted, no image and a mark.
    struct sEntry
    {
        tPainter mPainter;
        QSize mSize;
        QString mStyle;
        QImage mImage;
        bool mPainting;
    };
    // Threads asking at once mostly meet different parts of the cache, each under a mutex of its
    // own, instead of queueing at one; a key always lives in the same part. The entries are
    // found by the key's hash, so that a look-up copies nothing that other threads share.
    static constexpr int kParts = 64;
    struct alignas(64) sPart
    {
        QMultiHash<uint, sEntry> mEntries;
        std::mutex mMutex;
        // Signalled when a painting has finished.
        std::condition_variable mPainted;
    };

    static uint HashOf(tPainter painter, QSize size, const QString& style);
    static void LogRequest(const char* painterName, QSize size, const QString& style);
    sPart& PartOf(uint hash) const { return mParts[hash % kParts]; }
    // Under the part's mutex: the entry of the key, or null.
    static sEntry* Find(sPart& part, uint hash, tPainter painter, QSize size, const QString& style);
    static void Remove(sPart& part, uint hash, const sEntry* entry);
    // Under the part's mutex: the cached image, waiting while another thread paints it; false
    // when this thread is to paint it.
    static bool TakeCachedOrClaim(std::unique_lock<std::mutex>& lock, sPart& part, uint hash, tPainter painter,
                                  QSize size, const QString& style, QImage& image);
    static void FinishPainting(sPart& part, uint hash, tPainter painter, QSize size, const QString& style,
                               const QImage& image);

    mutable sPart mParts[kParts];
};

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
        std::lock_guard<std::mutex> guard(sMutex);
        instance = sInstance.load(std::memory_order_relaxed);
        if (instance == nullptr)
        {
            instance = new cGraphicsFactoryInterface();
            sInstance.store(instance, std::memory_order_release);
        }
        return instance;
    }
    static bool HasInstance() { return sInstance.load(std::memory_order_acquire) != nullptr; }
    // Nothing may be asking the factory meanwhile: the graphics release at shut-down calls it, and
    // the next Instance() makes an empty factory. Without an instance it does nothing.
    static void DeleteInstance()
    {
        cGraphicsFactoryInterface* instance = nullptr;
        {
            std::lock_guard<std::mutex> guard(sMutex);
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

    static std::mutex sMutex;
    static std::atomic<cGraphicsFactoryInterface*> sInstance;
};

template <class tFactory>
std::mutex cGraphicsFactoryInterface<tFactory>::sMutex;
template <class tFactory>
std::atomic<cGraphicsFactoryInterface<tFactory>*> cGraphicsFactoryInterface<tFactory>::sInstance{nullptr};
