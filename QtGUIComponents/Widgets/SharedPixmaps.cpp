#include "QtGUIComponents/Widgets/SharedPixmaps.h"

#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace
{
using tKey = std::pair<std::string, nSharedPixmaps::tParts>;

// Kept apart from the application's pixmap cache, whose evictions would leave a widget's copy alive
// beside a fresh one. Never destroyed, so that no pixmap outlives the application here.
std::map<tKey, QPixmap>& Entries()
{
    static auto* const entries = new std::map<tKey, QPixmap>();
    return *entries;
}

bool Held(const QPixmap& pixmap)
{
    // The entry's own reference alone: no widget shows it.
    return !pixmap.isDetached();
}
} // namespace

QPixmap nSharedPixmaps::Shared(const char* kind, const tParts& parts, const std::function<QPixmap()>& make)
{
    std::map<tKey, QPixmap>& entries = Entries();
    tKey key(kind, parts);
    const auto found = entries.find(key);
    if (found != entries.end())
    {
        return found->second;
    }
    for (auto it = entries.begin(); it != entries.end();)
    {
        it = Held(it->second) ? std::next(it) : entries.erase(it);
    }
    QPixmap made = make();
    if (!made.isNull())
    {
        entries.emplace(std::move(key), made);
    }
    return made;
}

QPixmap nSharedPixmaps::FromImage(const QImage& image)
{
    if (image.isNull())
    {
        return QPixmap();
    }
    // Equal images from the factory's cache share their cache key; a changed image has a new one.
    return Shared("image", {image.cacheKey()}, [&image] { return QPixmap::fromImage(image); });
}

qint64 nSharedPixmaps::HeldBytes()
{
    qint64 bytes = 0;
    for (const auto& entry : Entries())
    {
        const QPixmap& pixmap = entry.second;
        bytes += Held(pixmap) ? qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 : 0;
    }
    return bytes;
}

qint64 nSharedPixmaps::Bits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return qint64(bits);
}
