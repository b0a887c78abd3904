/*
 * Draws the meter as one textured quad whose four vertices also carry the lit count and the peak,
 * so a new level rewrites vertex data and touches no texture. Nodes of one window with the same
 * size and style share a pair of textures: GetTexture looks it up in a map of weak pointers, and
 * each node's material holds it through a shared pointer. When the last holder goes, Release drops
 * the map entry and schedules the textures' deletion; ForgetWindow clears a window's entry when
 * its scene graph is invalidated. gTexturesLock guards the map, not the making or deleting of
 * textures.
 */
#include "QtGUIComponents/qml/SteppedMeterNode.h"

#include "QtGUIComponents/qml/SteppedMeterShader.h"
#include "QtGUIComponents/qml/SteppedMeterShaderMaterial.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QQuickWindow>
#include <QSGTexture>
#include <QtGlobal>

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
// What is kept for one window; the textures are held weakly, so this entry alone never keeps a
// pair alive.
struct sWindowEntry
{
    SteppedMeterNode::tWindowTextures mTextures;
    // Released textures whose deleteLater is still to come. Their OpenGL names belong to the
    // window's context: once it is gone they would delete whatever a later context numbered alike.
    std::vector<QPointer<QSGTexture>> mReleased;
    // Forgets the window's entries when its scene graph goes.
    QMetaObject::Connection mInvalidated;
};

std::mutex gTexturesLock;
// Guarded by gTexturesLock.
std::map<QQuickWindow*, sWindowEntry> gKnownTextures;

// One vertex as the geometry's buffer stores it; order and size must match the attribute set
// below: position, texture coordinate, meter data.
struct sVertex
{
    float mX;
    float mY;
    float mU;
    float mV;
    float mValue;
    float mPeak;
};
static_assert(sizeof(sVertex) == 6 * sizeof(float), "six floats a vertex");

bool SameDouble(double left, double right)
{
    // Both zero is equal; qFuzzyCompare alone never finds 0 equal to 0.
    return (left == right) || qFuzzyCompare(left, right);
}
} // namespace

const QSGGeometry::AttributeSet& SteppedMeterNode::defaultAttributes_TexturedPoint2DWithMeterData()
{
    // Static because QSGGeometry keeps a reference to the set, which in turn points at this array;
    // both must outlive every geometry.
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 2, QSGGeometry::FloatType,
                                                        QSGGeometry::TexCoordAttribute),
        QSGGeometry::Attribute::createWithAttributeType(2, 2, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
    };
    static const QSGGeometry::AttributeSet set = {3, int(sizeof(sVertex)), attributes};
    return set;
}

void SteppedMeterNode::updateTexturedRectGeometry(QSGGeometry* geometry, const QRectF& rect,
                                                  const QRectF& textureRect)
{
    sVertex* const v = static_cast<sVertex*>(geometry->vertexData());
    const float left = float(rect.left());
    const float top = float(rect.top());
    const float right = float(rect.right());
    const float bottom = float(rect.bottom());
    const float tl = float(textureRect.left());
    const float tt = float(textureRect.top());
    const float tr = float(textureRect.right());
    const float tb = float(textureRect.bottom());
    // Corners in strip order, top left, bottom left, top right, bottom right, so vertices 0-1-2
    // and 1-2-3 fill the rectangle. mValue and mPeak stay as they are.
    v[0].mX = left, v[0].mY = top, v[0].mU = tl, v[0].mV = tt;
    v[1].mX = left, v[1].mY = bottom, v[1].mU = tl, v[1].mV = tb;
    v[2].mX = right, v[2].mY = top, v[2].mU = tr, v[2].mV = tt;
    v[3].mX = right, v[3].mY = bottom, v[3].mU = tr, v[3].mV = tb;
}

void SteppedMeterNode::updateMeterDataGeometry(QSGGeometry* geometry, float value, float peak)
{
    sVertex* const v = static_cast<sVertex*>(geometry->vertexData());
    for (int vertex = 0; vertex < 4; ++vertex)
    {
        // All four corners get the same pair, so interpolating across the quad leaves it constant.
        v[vertex].mValue = value;
        v[vertex].mPeak = peak;
    }
}

void SteppedMeterNode::updateTexturedRectWithMeterDataGeometry(QSGGeometry* geometry, const QRectF& rect,
                                                               const QRectF& textureRect, float value, float peak)
{
    updateTexturedRectGeometry(geometry, rect, textureRect);
    updateMeterDataGeometry(geometry, value, peak);
}

SteppedMeterNode::SteppedMeterNode(QSize size, const QString& style, QQuickWindow* window,
                                   const QImage& background, const QImage& foreground, float scaledStep,
                                   bool horizontal, bool inverted)
{
    mMaterial = SteppedMeterShader::createMaterial();
    const auto texture = GetTexture(size, style, window, background, foreground);
    SteppedMeterShaderState& state = mMaterial->mState;
    std::tie(state.mWidth, state.mHeight, state.mStyleHash) = texture.first;
    // This reference keeps the textures alive; it ends with the material, which the node owns.
    state.mTextures = texture.second;
    state.mScaledStep = scaledStep;
    state.mHorizontal = horizontal;
    state.mInverted = inverted;
    setMaterial(mMaterial);
    setFlag(OwnsMaterial, true);
    QSGGeometry* const geometry =
        new QSGGeometry(defaultAttributes_TexturedPoint2DWithMeterData(), 4, 0, QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
    // Writes all six floats of each vertex, so that none is unset before setRect and setMeterValue
    // replace their own part.
    updateTexturedRectWithMeterDataGeometry(geometry, QRectF(), QRectF(0, 0, 1, 1), 0.0f, 0.0f);
    setGeometry(geometry);
    setFlag(OwnsGeometry, true);
    setFlag(OwnedByParent, true);
}

void SteppedMeterNode::setRect(const QRectF& rect)
{
    if (SameDouble(rect.x(), mX) && SameDouble(rect.y(), mY) && SameDouble(rect.width(), mWidth) &&
        SameDouble(rect.height(), mHeight))
    {
        return;
    }
    mX = rect.x();
    mY = rect.y();
    mWidth = rect.width();
    mHeight = rect.height();
    updateTexturedRectGeometry(geometry(), rect, QRectF(0, 0, 1, 1));
    markDirty(DirtyGeometry);
}

void SteppedMeterNode::setMeterValue(int litPips, int litPeak)
{
    if (litPips == mLitPips && litPeak == mLitPeak)
    {
        return;
    }
    mLitPips = litPips;
    mLitPeak = litPeak;
    updateMeterDataGeometry(geometry(), float(litPips), float(litPeak));
    // The renderer takes up the changed vertices only once the node is marked.
    markDirty(DirtyGeometry);
}

std::pair<SteppedMeterNode::tTextureKey, std::shared_ptr<SteppedMeterNode::tTexturePair>>
SteppedMeterNode::GetTexture(QSize size, const QString& style, QQuickWindow* window, const QImage& background,
                             const QImage& foreground)
{
    const tTextureKey key(size.width(), size.height(), unsigned(qHash(style, 0)));
    {
        std::lock_guard<std::mutex> guard(gTexturesLock);
        auto entry = gKnownTextures.find(window);
        if (entry != gKnownTextures.end())
        {
            const auto known = entry->second.mTextures.find(key);
            if (known != entry->second.mTextures.end())
            {
                // The pair may have expired with its entry not yet erased; lock() then yields null
                // and a new pair is made below.
                if (std::shared_ptr<tTexturePair> pair = known->second.lock())
                {
                    // The returned copy exists before the local one goes, so Release, which takes
                    // this same non-recursive lock, cannot run here.
                    return {key, pair};
                }
            }
        }
    }
    // Made outside the lock: only this window's render thread makes its textures, so no other
    // thread adds this key meanwhile.
    QSGTexture* const backgroundTexture = window->createTextureFromImage(background);
    QSGTexture* const foregroundTexture = window->createTextureFromImage(foreground);
    // The deleter carries window and key by value, since Release has to find the map entry after
    // the node is gone.
    std::shared_ptr<tTexturePair> pair(new tTexturePair(backgroundTexture, foregroundTexture),
                                       [window, key](tTexturePair* released) { Release(released, window, key); });
    std::lock_guard<std::mutex> guard(gTexturesLock);
    // Looked up again, since the lock was let go in between and the first iterator may no longer
    // hold.
    auto entry = gKnownTextures.find(window);
    if (entry == gKnownTextures.end())
    {
        // Made once per window entry, so the signal is connected once however many pairs the
        // window has.
        entry = gKnownTextures.emplace(window, sWindowEntry()).first;
        // Direct: the signal comes on the render thread, with the scene graph going.
        entry->second.mInvalidated = QObject::connect(window, &QQuickWindow::sceneGraphInvalidated, window,
                                                      [window] { ForgetWindow(window); }, Qt::DirectConnection);
    }
    // Replaces an expired entry of the key.
    entry->second.mTextures[key] = pair;
    return {key, pair};
}

void SteppedMeterNode::Release(tTexturePair* pair, QQuickWindow* window, const tTextureKey& key)
{
    {
        std::lock_guard<std::mutex> guard(gTexturesLock);
        const auto entry = gKnownTextures.find(window);
        if (entry != gKnownTextures.end())
        {
            const auto known = entry->second.mTextures.find(key);
            // A pair made since under the key stays.
            if (known != entry->second.mTextures.end() && known->second.expired())
            {
                entry->second.mTextures.erase(known);
            }
            std::vector<QPointer<QSGTexture>>& released = entry->second.mReleased;
            // Textures whose deletion has run are dropped here, so the list does not grow with
            // each release.
            released.erase(std::remove_if(released.begin(), released.end(),
                                          [](const QPointer<QSGTexture>& texture) { return texture.isNull(); }),
                           released.end());
            released.emplace_back(pair->first);
            released.emplace_back(pair->second);
        }
    }
    if (pair->first != nullptr)
    {
        // Deleted by the event loop of the texture's own thread, whichever thread let go of the
        // last node.
        pair->first->deleteLater();
    }
    if (pair->second != nullptr)
    {
        pair->second->deleteLater();
    }
    delete pair;
}

void SteppedMeterNode::ForgetWindow(QQuickWindow* window)
{
    QMetaObject::Connection invalidated;
    std::vector<QPointer<QSGTexture>> released;
    {
        std::lock_guard<std::mutex> guard(gTexturesLock);
        const auto entry = gKnownTextures.find(window);
        if (entry == gKnownTextures.end())
        {
            return;
        }
        // Copied out before the erase destroys the entry; cutting the connection below keeps a
        // later entry for this window from adding a second one.
        invalidated = entry->second.mInvalidated;
        released.swap(entry->second.mReleased);
        gKnownTextures.erase(entry);
    }
    // Now, while the window's context is still current (this is the texture's thread); the
    // pending deleteLater goes with the object.
    for (const QPointer<QSGTexture>& texture : released)
    {
        delete texture.data();
    }
    // Pairs still held are released by their last node as usual; they find no entry to remove.
    QObject::disconnect(invalidated);
}

// Counts keys, so a pair that has expired is included until Release erases its key.
int SteppedMeterNode::KnownTextureCount(QQuickWindow* window)
{
    std::lock_guard<std::mutex> guard(gTexturesLock);
    const auto entry = gKnownTextures.find(window);
    return entry != gKnownTextures.end() ? int(entry->second.mTextures.size()) : 0;
}

// Stays true after the window's last pair is released: only ForgetWindow erases the window's
// entry.
bool SteppedMeterNode::HasWindow(QQuickWindow* window)
{
    std::lock_guard<std::mutex> guard(gTexturesLock);
    return gKnownTextures.count(window) != 0;
}
