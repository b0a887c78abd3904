#pragma once

// A bar meter in the scene graph: one rectangle of four vertices textured with
// the meter's unlit and lit images; the look's fragment program picks between
// them by the level and the peak carried in the vertex data. The textures are
// shared by every meter of one window with the same pixel size and style text,
// through tables of this class; a pair lives while a node holds it (or, made
// persistent, until its window's scene graph goes) and is released with
// deleteLater. Made, changed and deleted by the scene graph on a window's render
// thread with its OpenGL context current; the tables are shared by the render
// threads of all windows and guarded by sTexturesLock, which is held across no
// wait, no signal and no texture release.
#include "QtGUIComponents/qml/MeterShaderMaterial.h"

#include <QHash>
#include <QImage>
#include <QMetaObject>
#include <QRectF>
#include <QSGGeometryNode>
#include <QSize>
#include <QString>

#include <map>
#include <tuple>
#include <memory>
#include <mutex>
#include <utility>

class QQuickWindow;
class QWindow;

class MeterNode : public QSGGeometryNode
{
public:
    struct sTextureKey
    {
        bool operator<(const sTextureKey& other) const
        {
            return std::tie(mWidth, mHeight, mStyleHash) < std::tie(other.mWidth, other.mHeight, other.mStyleHash);
        }

        int mWidth;
        int mHeight;
        unsigned int mStyleHash;
    };

    MeterNode(QSize size, const QString& style, QQuickWindow* window, const QImage& background,
              const QImage& foreground, float scaledPeakThickness, bool inverted, bool persistTextures,
              bool rtaStyle, bool hideAllExceptPeak, bool opaque);

    void setRect(const QRectF& rect);
    void setMeterValue(float value, float peak);

    MeterShaderMaterial* GetMaterial() const { return mMaterial; }

    // The window's pair for the size and style: one of the tables', or made from the images.
    static std::pair<sTextureKey, std::shared_ptr<tMeterTexturePair>>
    GetTexture(QSize size, const QString& style, QQuickWindow* window, const QImage& background,
               const QImage& foreground, bool persist);

    // Position, texture coordinate, level and peak: two floats each.
    static const QSGGeometry::AttributeSet& defaultAttributes_TexturedPoint2DWithMeterData();
    static void updateTexturedRectWithMeterDataGeometry(QSGGeometry* geometry, const QRectF& rect,
                                                        const QRectF& textureRect, float value, float peak);
    static void updateTexturedRectGeometry(QSGGeometry* geometry, const QRectF& rect, const QRectF& textureRect);
    static void updateMeterDataGeometry(QSGGeometry* geometry, float value, float peak);

    // What the tables hold, for the tests: the pairs in use by the window's nodes (or kept), the
    // persistent ones, and the textures of every window not yet destroyed.
    static int KnownTexturePairs(const QWindow* window);
    static int PersistentTexturePairs(const QWindow* window);
    static int LiveTextures();

private:
    using tWeakPairs = std::map<sTextureKey, std::weak_ptr<tMeterTexturePair>>;
    using tStrongPairs = std::map<sTextureKey, std::shared_ptr<tMeterTexturePair>>;

    // From the window's sceneGraphInvalidated (render thread, context current) or, for a window
    // destroyed without it, its destroyed(): its textures belong to a context that is going, and
    // a later window at the same address must neither find them nor be taken as watched.
    static void ReleaseWindow(QQuickWindow* window);
    // The pair's deleter, on the thread that let go of the last reference.
    static void ReleasePair(tMeterTexturePair* pair, const sTextureKey& key, QWindow* window, bool persist);
    static void WatchWindow(QQuickWindow* window);

    static std::mutex sTexturesLock;
    static QHash<QWindow*, tWeakPairs> mKnownTextures;
    static QHash<QWindow*, tStrongPairs> mPersistentTextures;
    static QHash<QWindow*, std::pair<QMetaObject::Connection, QMetaObject::Connection>> mWatchedWindows;

    float mValue = -1.0f;
    float mPeak = -1.0f;
    double mX = 0;
    double mY = 0;
    double mWidth = 0;
    double mHeight = 0;
    MeterShaderMaterial* mMaterial = nullptr;
};
