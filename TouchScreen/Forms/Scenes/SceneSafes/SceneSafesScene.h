#pragma once

// Draws one scene-safes grid into the framebuffer of its grid item: a tiled
// checker background, then every visible cell as a textured disc, drawn
// instanced by the cell's state for the grid's node type (one draw for On,
// one for Partial, one for Off). Cells slide and fade with their headers'
// animations. Made by the item on the scene graph's render thread, with the
// item window's context current, and destroyed there by the framework;
// synchronize() is the only place it reads the item, the model, the headers
// and the cells (the GUI thread is blocked then), so it takes no lock.
// A context that cannot draw instanced is traced once and then draws nothing.
#include "TouchScreen/Forms/Scenes/SceneSafes/Material.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/Quad.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include <QByteArray>
#include <QOpenGLBuffer>
#include <QQuickFramebufferObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <atomic>

class QOpenGLContext;
class QOpenGLExtraFunctions;
class QQuickWindow;

class cSceneSafesScene : public QQuickFramebufferObject::Renderer
{
public:
    typedef cSceneSafeNode::eSceneSafeOn (cSceneSafeNode::*tStateFunction)() const;
    static constexpr int kStates = 3;

    explicit cSceneSafesScene(cSceneSafeNode::eNodeType nodeType);
    ~cSceneSafesScene() override;
    cSceneSafesScene(const cSceneSafesScene&) = delete;
    cSceneSafesScene& operator=(const cSceneSafesScene&) = delete;

    void SetContext(QOpenGLContext* context) { mContext = context; }
    // Makes every GL object, with the context current; false (traced) when the context cannot draw
    // instanced, and the renderer then draws nothing.
    bool initialise();
    bool IsInitialised() const { return mInitialised; }

    void synchronize(QQuickFramebufferObject* item) override;
    void render() override;
    // From the lists to the GPU; the start of every render().
    void update();

    // Whether a context offers what the grid needs: instanced draws and attribute divisors.
    static bool SupportsInstancing(QOpenGLContext* context);

    static QByteArray TextureUniformName(cSceneSafeNode::eSceneSafeOn state);
    static QByteArray SceneCellFragShader(cSceneSafeNode::eSceneSafeOn state);
    static QString GetTexturePath(cSceneSafeNode::eNodeType nodeType, cSceneSafeNode::eSceneSafeOn state);
    static QString GetNodeTypeString(cSceneSafeNode::eNodeType nodeType);
    QString GetTexturePath(cSceneSafeNode::eSceneSafeOn state) const { return GetTexturePath(mNodeType, state); }

    // What synchronize() takes from the item and its model for a frame. A bench's plain side gives one
    // straight, captured from a real synchronize, to draw the same instances without the model's walk.
    struct sFrame
    {
        float mZoom = 0.8f;
        float mWidth = 0.0f;
        float mHeight = 0.0f;
        int mNumColumns = 1;
        int mNumRows = 1;
        QVector<float> mOffsets[kStates];
        QVector<float> mOpacities[kStates];
    };
    sFrame CurrentFrame() const;
    void TakeFrame(const sFrame& frame);

    // What the last frame of any grid renderer did, for tests and benches: its draw calls and its
    // instances per state (On, Partial, Off). Written on the render thread at the end of render().
    struct sFrameReport
    {
        std::atomic<int> mFrames{0};
        std::atomic<int> mDrawCalls{0};
        std::atomic<int> mInstances[kStates] = {};
    };
    static sFrameReport& LastFrame();

private:
    void SetNodeType(cSceneSafeNode::eNodeType nodeType);
    void SetStateFunction();
    QSharedPointer<cMaterial> CreateTextureMaterial(cSceneSafeNode::eSceneSafeOn state);
    void prepareVertexBuffers();
    void prepareVertexArrayObject();

    QOpenGLExtraFunctions* mExtraFunctions = nullptr;
    cQuad* mBackgroundQuad = nullptr;
    float mZoom = 0.8f;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    QOpenGLContext* mContext = nullptr;
    QOpenGLBuffer mCellPositionBuffers[kStates];
    QOpenGLBuffer mCellOpacityBuffers[kStates];
    cQuad* mCellQuads[kStates] = {};
    QSharedPointer<cMaterial> mCellMaterials[kStates];
    cSceneSafeNode::eNodeType mNodeType;
    tStateFunction mStateFunction = nullptr;
    int mNumColumns = 1;
    int mNumRows = 1;
    QVector<float> mCellOffsets[kStates];
    QVector<float> mCellOpacities[kStates];
    QVector<float> mCellPositions[kStates];
    bool mInitialised = false;
    // The item's window, whose scene graph draws on after this renderer: its GL state is put back.
    QQuickWindow* mWindow = nullptr;
};
