/*
 * Draws the cells of a scene-safes grid with OpenGL, as one instanced draw per state over a tiled
 * background. synchronize copies offsets and opacities from the item's model into lists kept per
 * state; render has update turn those lists into clip-space instance buffers and then issues the
 * draws. The lists run in step: opacity i belongs to offsets 2i and 2i + 1. initialise needs a
 * context in mContext and has to succeed before render draws anything. CurrentFrame and TakeFrame
 * carry the same lists out of and into a scene without a model.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesScene.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeColumnHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeItem.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeRowHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesMatrixResources.h"

#include <QFile>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLPixelTransferOptions>
#include <QQuickWindow>

#include <algorithm>

namespace
{
// The enum values also serve as indices into the per-state arrays, so they have to stay 0, 1 and
// 2.
const cSceneSafeNode::eSceneSafeOn kStateOrder[cSceneSafesScene::kStates] = {
    cSceneSafeNode::On, cSceneSafeNode::Partial, cSceneSafeNode::Off};

// The node types in value order, with their getters and the name their textures carry.
struct sNodeTypeEntry
{
    cSceneSafesScene::tStateFunction mGetter;
    const char* mName;
};
// Looked up by position: an entry out of place would show one value's states under another value's
// textures.
const sNodeTypeEntry kNodeTypes[] = {
    {&cSceneSafeNode::on<cSceneSafeNode::GSOn>, "GlobalSafe"},
    {&cSceneSafeNode::on<cSceneSafeNode::GSOOn>, "GlobalSafeOverlay"},
    {&cSceneSafeNode::on<cSceneSafeNode::RFOn>, "RecallFilter"},
    {&cSceneSafeNode::on<cSceneSafeNode::UFOn>, "UpdateFilter"},
    {&cSceneSafeNode::on<cSceneSafeNode::RoFOn>, "RoleFilter"},
};

// Null for a value outside the table, such as 5 cast to the enum; callers test for it.
const sNodeTypeEntry* NodeTypeEntry(cSceneSafeNode::eNodeType nodeType)
{
    const int index = int(nodeType);
    return index >= 0 && index < int(sizeof(kNodeTypes) / sizeof(kNodeTypes[0])) ? &kNodeTypes[index] : nullptr;
}

// The per-state shader and sampler, On, Partial, Off.
struct sStateEntry
{
    const char* mFragmentShader;
    const char* mUniform;
};
// Indexed by state. The uniform name goes to the material along with the texture, so it has to
// match the sampler in the shader beside it.
const sStateEntry kStateEntries[cSceneSafesScene::kStates] = {
    {":/shaders/instancedscenecellon.frag", "sceneSafeTextureOn"},
    {":/shaders/instancedscenecellpartial.frag", "sceneSafeTexturePartial"},
    {":/shaders/instancedscenecelloff.frag", "sceneSafeTextureOff"},
};

// Guards the per-state arrays, which are indexed with the state directly.
bool ValidState(cSceneSafeNode::eSceneSafeOn state)
{
    return int(state) >= 0 && int(state) < cSceneSafesScene::kStates;
}

// A missing image is traced and stands as one transparent pixel, so that every texture the grid
// binds is a complete one.
QImage LoadImage(const QString& path)
{
    QImage image(path);
    if (image.isNull())
    {
        // A null image means either an absent file or one that could not be decoded; the existence
        // test tells the two apart in the trace.
        DEBUG_ERR_TRACE("Could not open source file %s: %s", qPrintable(path),
                        QFile::exists(path) ? "not an image" : "no such file");
        image = QImage(1, 1, QImage::Format_RGBA8888_Premultiplied);
        image.fill(Qt::transparent);
    }
    // One fixed layout for whatever the file held: four bytes a pixel in R, G, B, A order, as
    // MakeTexture uploads it, and premultiplied, as render's blend function expects.
    return image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

// Needs a current context. Format, size and mip levels are set before allocateStorage, because
// they can't be changed once the storage exists.
QSharedPointer<QOpenGLTexture> MakeTexture(const QImage& image, QOpenGLTexture::WrapMode wrap,
                                           QOpenGLTexture::Filter minification, QOpenGLTexture::Filter magnification)
{
    QSharedPointer<QOpenGLTexture> texture = QSharedPointer<QOpenGLTexture>::create(QOpenGLTexture::Target2D);
    texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
    texture->setSize(image.width(), image.height(), 1);
    // Computed from the size set just above: a 64 x 64 image gets 7 levels, from 64 down to 1.
    texture->setMipLevels(texture->maximumMipLevels());
    texture->setWrapMode(wrap);
    texture->setMinMagFilters(minification, magnification);
    texture->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
    QOpenGLPixelTransferOptions options;
    options.setAlignment(1);
    // Just level 0 is uploaded; the levels below it are generated from it, and the mip-mapped
    // minification filters sample them.
    texture->setAutoMipMapGenerationEnabled(true);
    texture->setData(0, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, image.constBits(), &options);
    return texture;
}
} // namespace

cSceneSafesScene::sFrameReport& cSceneSafesScene::LastFrame()
{
    // One report shared by the scenes of the process: each render overwrites the instance and draw
    // counts and adds to the frame count.
    static sFrameReport report;
    return report;
}

// Makes no OpenGL objects, so no context is needed yet. The resources are registered here because
// shaders and textures are later read from ":/" paths.
cSceneSafesScene::cSceneSafesScene(cSceneSafeNode::eNodeType nodeType) : mNodeType(nodeType)
{
    InitialiseSceneSafesMatrixResources();
    SetStateFunction();
}

// The scene's context has to be current, since buffers and textures are released here.
cSceneSafesScene::~cSceneSafesScene()
{
    for (int state = 0; state < kStates; ++state)
    {
        mCellMaterials[state].clear();
        mCellPositionBuffers[state].destroy();
        mCellOpacityBuffers[state].destroy();
        delete mCellQuads[state];
    }
    delete mBackgroundQuad;
}

// Instancing needs both instanced draws and per-instance attribute divisors. Both are core in
// desktop 3.3 and ES 3.0; a desktop 3.1 or 3.2 context lacks just the divisors and so needs one
// extension, an older one needs both.
bool cSceneSafesScene::SupportsInstancing(QOpenGLContext* context)
{
    if (context == nullptr)
    {
        return false;
    }
    const QSurfaceFormat format = context->format();
    if (context->isOpenGLES())
    {
        return format.majorVersion() >= 3;
    }
    // Pairs compare by major version first, so 4.0 passes although its minor version is below 3.
    if (format.version() >= qMakePair(3, 3))
    {
        return true;
    }
    return context->hasExtension("GL_ARB_instanced_arrays") &&
           (format.version() >= qMakePair(3, 1) || context->hasExtension("GL_ARB_draw_instanced"));
}

// Needs mContext set and current. On failure it returns before making anything and leaves
// mInitialised alone, so render stays a no-op.
bool cSceneSafesScene::initialise()
{
    if (mContext == nullptr || !SupportsInstancing(mContext) || mContext->extraFunctions() == nullptr)
    {
        DEBUG_ERR_TRACE("Could not obtain required OpenGL context version");
        return false;
    }
    mExtraFunctions = mContext->extraFunctions();

    mBackgroundQuad = new cQuad();
    QSharedPointer<cMaterial> background = QSharedPointer<cMaterial>::create();
    background->setShaders(QStringLiteral(":/shaders/tiles.vert"), QStringLiteral(":/shaders/tiles.frag"));
    background->setTextureUnitConfiguration(
        0,
        MakeTexture(LoadImage(QStringLiteral(":/Textures/Grid.png")), QOpenGLTexture::Repeat,
                    QOpenGLTexture::NearestMipMapNearest, QOpenGLTexture::Nearest),
        QByteArrayLiteral("tileTexture"));
    mBackgroundQuad->setMaterial(background);
    mBackgroundQuad->setSideLengths(QVector2D(2.0f, 2.0f));
    // Half a repeat per line, so one tile image spans two cells each way: 10 columns give
    // coordinates 0 to 5. This relies on the Repeat wrap mode above.
    mBackgroundQuad->setTextureCoords(0.0f, float(mNumColumns) * 0.5f, 0.0f, float(mNumRows) * 0.5f);
    mBackgroundQuad->create();

    for (const cSceneSafeNode::eSceneSafeOn state : kStateOrder)
    {
        mCellMaterials[state] = CreateTextureMaterial(state);
        mCellQuads[state] = new cQuad();
        mCellQuads[state]->setMaterial(mCellMaterials[state]);
        mCellQuads[state]->create();
    }
    // Buffers come before the vertex arrays, which record them; the vertex arrays in turn need the
    // quads and shader programs made in the loop above.
    prepareVertexBuffers();
    prepareVertexArrayObject();
    mInitialised = true;
    return true;
}

QSharedPointer<cMaterial> cSceneSafesScene::CreateTextureMaterial(cSceneSafeNode::eSceneSafeOn state)
{
    QSharedPointer<cMaterial> material = QSharedPointer<cMaterial>::create();
    material->setShaders(QStringLiteral(":/shaders/instancedscenecell.vert"),
                         QString::fromLatin1(SceneCellFragShader(state)));
    material->setTextureUnitConfiguration(0,
                                          MakeTexture(LoadImage(GetTexturePath(state)), QOpenGLTexture::ClampToEdge,
                                                      QOpenGLTexture::LinearMipMapLinear, QOpenGLTexture::Linear),
                                          TextureUniformName(state));
    return material;
}

// update rewrites these buffers on each render, hence the dynamic usage hint.
void cSceneSafesScene::prepareVertexBuffers()
{
    for (int state = 0; state < kStates; ++state)
    {
        for (QOpenGLBuffer* buffer : {&mCellPositionBuffers[state], &mCellOpacityBuffers[state]})
        {
            buffer->create();
            buffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
        }
    }
}

// Adds the per-instance attributes to each quad's own vertex array, so that render has only to
// bind that array.
void cSceneSafesScene::prepareVertexArrayObject()
{
    for (const cSceneSafeNode::eSceneSafeOn state : kStateOrder)
    {
        OpenGLShaderProgram* const program = mCellMaterials[state]->program().data();
        mCellQuads[state]->vertexArrayObject().bind();
        program->bind();
        mCellPositionBuffers[state].bind();
        const int position = program->attributeLocation("cellPosition");
        program->enableAttributeArray(position);
        // The attribute takes its data from the buffer bound at this moment, so each buffer is
        // bound just before its own call. Positions are three tightly packed floats, opacities
        // one.
        program->setAttributeBuffer(position, GL_FLOAT, 0, 3, 0);
        mCellOpacityBuffers[state].bind();
        const int opacity = program->attributeLocation("vertexOpacity");
        program->enableAttributeArray(opacity);
        program->setAttributeBuffer(opacity, GL_FLOAT, 0, 1, 0);
        // A shader that lost an attribute in compilation gives -1: nothing to step per instance.
        if (position >= 0)
        {
            // Steps once per instance instead of once per vertex, so the corners of one quad share
            // a cell position.
            mExtraFunctions->glVertexAttribDivisor(GLuint(position), 1);
        }
        if (opacity >= 0)
        {
            mExtraFunctions->glVertexAttribDivisor(GLuint(opacity), 1);
        }
        mCellQuads[state]->vertexArrayObject().release();
        mCellOpacityBuffers[state].release();
    }
}

// A type outside the table keeps the getter set before; synchronize collects no cells while there
// is none.
void cSceneSafesScene::SetStateFunction()
{
    if (const sNodeTypeEntry* const entry = NodeTypeEntry(mNodeType))
    {
        mStateFunction = entry->mGetter;
    }
}

// Before initialise only the type and getter are stored, and initialise makes the materials from
// them. Afterwards new textures are loaded, which needs a current context.
void cSceneSafesScene::SetNodeType(cSceneSafeNode::eNodeType nodeType)
{
    if (nodeType == mNodeType)
    {
        return;
    }
    mNodeType = nodeType;
    SetStateFunction();
    if (!mInitialised)
    {
        return;
    }
    for (const cSceneSafeNode::eSceneSafeOn state : kStateOrder)
    {
        mCellMaterials[state] = CreateTextureMaterial(state);
    }
}

// Copies what drawing needs, so that render reads no cells or headers. The item must really be a
// cSceneSafeItem, as the cast is unchecked.
void cSceneSafesScene::synchronize(QQuickFramebufferObject* framebufferItem)
{
    auto* const item = static_cast<cSceneSafeItem*>(framebufferItem);
    mWindow = item->window();
    mZoom = float(item->zoom());
    mWidth = float(item->width());
    mHeight = float(item->height());
    SetNodeType(item->nodeType());
    for (int state = 0; state < kStates; ++state)
    {
        // Emptied before the early return below, so that losing the model also removes the cells
        // drawn until then.
        mCellOffsets[state].clear();
        mCellOpacities[state].clear();
    }
    const cSafesModel* const model = item->model();
    const auto* const columns = model != nullptr ? qobject_cast<const cSceneSafeHeader*>(model->columns()) : nullptr;
    const auto* const rows = model != nullptr ? qobject_cast<const cSceneSafeHeader*>(model->rows()) : nullptr;
    // Without a model or its trees only the background is drawn.
    if (columns == nullptr || rows == nullptr || mStateFunction == nullptr)
    {
        return;
    }
    // A root spans at least one line; the geometry divides by these.
    mNumColumns = std::max<int>(1, columns->rowCount());
    mNumRows = std::max<int>(1, rows->rowCount());
    const CellModel& cells = model->cells();
    for (auto entry = cells.cbegin(); entry != cells.cend(); ++entry)
    {
        const cSceneSafeCell* const cell = entry.value();
        // A cell needs both its lines visible; hiding either its row or its column drops it from
        // the frame.
        if (cell == nullptr || !cell->rowVisible() || !cell->columnVisible())
        {
            continue;
        }
        const cSceneSafeNode::eSceneSafeOn state = (cell->*mStateFunction)();
        if (!ValidState(state))
        {
            continue;
        }
        const cSceneSafeHeader* const column = cell->columnHeader();
        const cSceneSafeHeader* const row = cell->rowHeader();
        // Column first, then row: update reads the pair as x and y. Animated offsets let a cell
        // stand between two lines while its header moves.
        mCellOffsets[state].append(column->animatedOffset());
        mCellOffsets[state].append(row->animatedOffset());
        // The two fades multiply: a row at 0.5 crossing a column at 0.5 gives 0.25.
        mCellOpacities[state].append(row->opacity() * column->opacity());
    }
    for (int state = 0; state < kStates; ++state)
    {
        // Appending one by one leaves spare capacity, which is given back here.
        mCellOffsets[state].squeeze();
        mCellOpacities[state].squeeze();
    }
}

// The lists are implicitly shared, so this copies no elements until one side writes. Node type and
// window are not part of a frame.
cSceneSafesScene::sFrame cSceneSafesScene::CurrentFrame() const
{
    sFrame frame;
    frame.mZoom = mZoom;
    frame.mWidth = mWidth;
    frame.mHeight = mHeight;
    frame.mNumColumns = mNumColumns;
    frame.mNumRows = mNumRows;
    for (int state = 0; state < kStates; ++state)
    {
        frame.mOffsets[state] = mCellOffsets[state];
        frame.mOpacities[state] = mCellOpacities[state];
    }
    return frame;
}

void cSceneSafesScene::TakeFrame(const sFrame& frame)
{
    mZoom = frame.mZoom;
    mWidth = frame.mWidth;
    mHeight = frame.mHeight;
    // Held at one or more, as in synchronize, because update divides by both counts.
    mNumColumns = std::max(1, frame.mNumColumns);
    mNumRows = std::max(1, frame.mNumRows);
    for (int state = 0; state < kStates; ++state)
    {
        // Copied into the lists' own storage, as a synchronize fills them, not shared.
        mCellOffsets[state].resize(frame.mOffsets[state].size());
        std::copy(frame.mOffsets[state].cbegin(), frame.mOffsets[state].cend(), mCellOffsets[state].begin());
        mCellOpacities[state].resize(frame.mOpacities[state].size());
        std::copy(frame.mOpacities[state].cbegin(), frame.mOpacities[state].cend(), mCellOpacities[state].begin());
    }
}

// Maps cell offsets to clip space, which is 2 units wide. With cells of 50, zoom 1 and a width of
// 500, sx is 100 / 500 = 0.2, so column 0 is centred at 0.5 * 0.2 - 1 = -0.9 and column 9 at 0.9.
void cSceneSafesScene::update()
{
    const float k = 2.0f * float(cIOScreenCellSize::mIOScreenCellSize) * mZoom;
    // An item not laid out yet draws its cells nowhere rather than dividing by zero.
    const double sx = mWidth > 0.0f ? double(k / mWidth) : 0.0;
    const double sy = mHeight > 0.0f ? double(k / mHeight) : 0.0;
    for (const cSceneSafeNode::eSceneSafeOn state : kStateOrder)
    {
        const int n = mCellOpacities[state].size();
        QOpenGLBuffer& opacities = mCellOpacityBuffers[state];
        opacities.bind();
        // Sizes are in bytes, four per float. Storage is renewed only when the cell count changed;
        // otherwise the write below overwrites it in place.
        if (opacities.size() != 4 * n)
        {
            opacities.allocate(4 * n);
        }
        QVector<float>& positions = mCellPositions[state];
        positions.resize(3 * n);
        const float* const offsets = mCellOffsets[state].constData();
        for (int i = 0; i < n; ++i)
        {
            const float x = offsets[2 * i];
            const float y = offsets[2 * i + 1];
            positions[3 * i] = float((double(x) + 0.5) * sx - 1.0);
            positions[3 * i + 1] = float((double(y) + 0.5) * sy - 1.0);
            // Depth grows with column and row: in a 10 x 10 grid cell (0, 0) gets 0 and cell (9,
            // 9) gets (0.9 + 0.9) * 0.5 = 0.9.
            positions[3 * i + 2] = (x / float(mNumColumns) + y / float(mNumRows)) * 0.5f;
        }
        QOpenGLBuffer& position = mCellPositionBuffers[state];
        position.bind();
        // Twelve bytes are the three floats of one position. This call replaces the storage and
        // fills it in one go.
        position.allocate(positions.constData(), 12 * n);
        if (n > 0)
        {
            opacities.bind();
            opacities.write(0, mCellOpacities[state].constData(), 4 * n);
        }
        // Clears the shared vertex-buffer binding, so it also lets go of the position buffer when
        // n is 0 and opacities was not bound again.
        opacities.release();
        // One cell's share of clip space: 10 columns give 0.2, the same as the column spacing when
        // the item is exactly 10 cells wide.
        mCellQuads[state]->setSideLengths(QVector2D(2.0f / float(mNumColumns), 2.0f / float(mNumRows)));
        mCellQuads[state]->create();
    }
    // The line counts may have changed since initialise set these, so the tiles are fitted to the
    // grid again.
    mBackgroundQuad->setTextureCoords(0.0f, float(mNumColumns) * 0.5f, 0.0f, float(mNumRows) * 0.5f);
}

void cSceneSafesScene::render()
{
    if (!mInitialised)
    {
        return;
    }
    update();
    QOpenGLExtraFunctions* const gl = mExtraFunctions;
    int draws = 0;
    gl->glEnable(GL_DEPTH_TEST);
    // The background goes down unblended and replaces the clear colour; blending is turned on just
    // for the cells above it.
    gl->glDisable(GL_BLEND);
    gl->glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);

    const QSharedPointer<cMaterial> background = mBackgroundQuad->material();
    background->bind();
    mBackgroundQuad->vertexArrayObject().bind();
    gl->glDrawElements(GL_TRIANGLES, mBackgroundQuad->indexCount(), GL_UNSIGNED_INT, nullptr);
    ++draws;
    mBackgroundQuad->vertexArrayObject().release();
    background->release();

    // The cell textures are premultiplied: blended so, the checker shows through a disc's corners
    // whatever blend state the scene graph left.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    sFrameReport& report = LastFrame();
    for (const cSceneSafeNode::eSceneSafeOn state : kStateOrder)
    {
        const int n = mCellOpacities[state].size();
        mCellMaterials[state]->bind();
        mCellQuads[state]->vertexArrayObject().bind();
        // The null pointer is an offset of 0 into the index buffer held by the vertex array. With
        // n at 0 nothing is drawn.
        gl->glDrawElementsInstanced(GL_TRIANGLES, mCellQuads[state]->indexCount(), GL_UNSIGNED_INT, nullptr, n);
        // Counted for empty states too, so a frame reports 1 + 3 = 4 draws however many cells it
        // has.
        ++draws;
        mCellQuads[state]->vertexArrayObject().release();
        mCellMaterials[state]->release();
        report.mInstances[state] = n;
    }
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_DEPTH_TEST);
    if (mWindow != nullptr)
    {
        // Qt Quick draws with the same context and relies on its own state, which the calls above
        // have changed.
        mWindow->resetOpenGLState();
    }
    report.mDrawCalls = draws;
    ++report.mFrames;
}

// An empty name for a state out of range, as with SceneCellFragShader.
QByteArray cSceneSafesScene::TextureUniformName(cSceneSafeNode::eSceneSafeOn state)
{
    return ValidState(state) ? QByteArray(kStateEntries[state].mUniform) : QByteArray();
}

QByteArray cSceneSafesScene::SceneCellFragShader(cSceneSafeNode::eSceneSafeOn state)
{
    return ValidState(state) ? QByteArray(kStateEntries[state].mFragmentShader) : QByteArray();
}

QString cSceneSafesScene::GetNodeTypeString(cSceneSafeNode::eNodeType nodeType)
{
    const sNodeTypeEntry* const entry = NodeTypeEntry(nodeType);
    return entry != nullptr ? QString::fromLatin1(entry->mName) : QString();
}

// RecallFilter and On give ":/Textures/RecallFilterOn.png". The Off image is common to the node
// types, so its path ignores nodeType.
QString cSceneSafesScene::GetTexturePath(cSceneSafeNode::eNodeType nodeType, cSceneSafeNode::eSceneSafeOn state)
{
    switch (state)
    {
    case cSceneSafeNode::On: return QStringLiteral(":/Textures/%1On.png").arg(GetNodeTypeString(nodeType));
    case cSceneSafeNode::Partial: return QStringLiteral(":/Textures/%1Partial.png").arg(GetNodeTypeString(nodeType));
    case cSceneSafeNode::Off: return QStringLiteral(":/Textures/Off.png");
    }
    // Reached only by a value outside the enum.
    return QString();
}
