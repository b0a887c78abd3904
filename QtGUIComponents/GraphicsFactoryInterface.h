#pragma once

// The graphics factory: one cache of drawn images per process, keyed by the
// painter, the size and the style text, and the singleton that holds it.
// Painters draw on a miss; every request can be logged (OSTRAND_GRAPHICS_LOG
// names the file) as "painter<TAB>WxH<TAB>style". Any thread: the cache and
// the singleton's creation are guarded by mutexes of their own.
#include "QtGUIComponents/StyleKey.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPair>

class cGraphicsFactoryCache
{
public:
    using tPainter = QImage (*)(QSize, QString);

    // A null image for an empty size; otherwise the cached drawing, drawn on a miss.
    QImage GetImage(const char* painterName, tPainter painter, QSize size, const QString& style);
    void ClearCache();
    int CacheSize() const;

private:
    static void LogRequest(const char* painterName, QSize size, const QString& style);

    mutable QMutex mMutex;
    QHash<QPair<QString, cStyleKey>, QImage> mCache;
};

template <class tFactory>
class cGraphicsFactoryInterface
{
public:
    // Made on first use.
    static tFactory* Instance()
    {
        QMutexLocker locker(&sMutex);
        if (sInstance == nullptr)
        {
            sInstance = new tFactory();
        }
        return sInstance;
    }
    static bool HasInstance()
    {
        QMutexLocker locker(&sMutex);
        return sInstance != nullptr;
    }
    static void DeleteInstance()
    {
        tFactory* instance = nullptr;
        {
            QMutexLocker locker(&sMutex);
            instance = sInstance;
            sInstance = nullptr;
        }
        delete instance;
    }

    // The image of tPainter for the size and style, from the cache.
    template <class tPainterClass>
    static QImage GetImage(QSize size, const QString& style)
    {
        return Instance()->Cache().GetImage(tPainterClass::kName, &tPainterClass::GetPixmap, size, style);
    }

private:
    static QMutex sMutex;
    static tFactory* sInstance;
};

template <class tFactory>
QMutex cGraphicsFactoryInterface<tFactory>::sMutex;
template <class tFactory>
tFactory* cGraphicsFactoryInterface<tFactory>::sInstance = nullptr;
