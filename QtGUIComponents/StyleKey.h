#pragma once

// The key of the image caches: a size and a style name, equal when both are.
// Its hash is the style name's hash XOR the width XOR the height, combined
// with the table's seed. A value type; any thread.
#include <QHash>
#include <QSize>
#include <QString>

class cStyleKey
{
public:
    cStyleKey(QSize size, QString style) : mSize(size), mStyle(std::move(style)) {}

    QSize GetSize() const { return mSize; }
    const QString& GetStyle() const { return mStyle; }
    bool operator==(const cStyleKey& other) const { return mSize == other.mSize && mStyle == other.mStyle; }
    // The hash of a key of that size and style, without making one.
    static uint Hash(QSize size, const QString& style, uint seed = 0)
    {
        return qHash(style) ^ uint(size.width()) ^ uint(size.height()) ^ seed;
    }

private:
    QSize mSize;
    QString mStyle;
};

inline uint qHash(const cStyleKey& key, uint seed = 0)
{
    return cStyleKey::Hash(key.GetSize(), key.GetStyle(), seed);
}
