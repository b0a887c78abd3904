/*
 * Keeps a rectangle's four corners in OpenGL buffers and draws it as two indexed triangles.
 * create() uploads the data, the vertex array object records the attribute layout and the index
 * buffer, and render() needs only that object. The material may be set before or after create();
 * whichever comes second triggers the attribute set-up.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/Quad.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>

cQuad::cQuad() = default;

cQuad::~cQuad()
{
    mVertexArrayObject.destroy();
    mVertexBuffer.destroy();
    mTextureCoordBuffer.destroy();
    mIndexBuffer.destroy();
}

void cQuad::setMaterial(const QSharedPointer<cMaterial>& material)
{
    if (material == mMaterial)
    {
        return;
    }
    mMaterial = material;
    // Attributes are looked up by name in the material's program, and their locations can differ
    // between programs, so a new material needs the layout recorded again. A null material leaves
    // the recorded layout as it was.
    if (!mMaterial.isNull() && mVertexBuffer.isCreated())
    {
        mVertexArrayObject.bind();
        setupVertexArrays();
        mVertexArrayObject.release();
    }
}

void cQuad::updateVertexArrayObject()
{
    if (mMaterial.isNull() || !mVertexBuffer.isCreated())
    {
        return;
    }
    mVertexArrayObject.bind();
    setupVertexArrays();
    mVertexArrayObject.release();
}

void cQuad::setTextureCoords(float left, float right, float bottom, float top)
{
    // The corners run bottom left, top left, top right, bottom right and must match the order in
    // generateVertexData().
    const float coords[kVertexCount * 2] = {left, bottom, left, top, right, top, right, bottom};
    std::copy(coords, coords + kVertexCount * 2, mTextureCoords);
    if (mTextureCoordBuffer.isCreated())
    {
        mTextureCoordBuffer.bind();
        mTextureCoordBuffer.write(0, mTextureCoords, int(sizeof(mTextureCoords)));
        mTextureCoordBuffer.release();
    }
}

void cQuad::generateVertexData(float* positions, float* textureCoords, unsigned int* indices) const
{
    const float w = mSideLengths.x() / 2.0f;
    const float h = mSideLengths.y() / 2.0f;
    // Side lengths 4 by 2 give w = 2 and h = 1, so the corners are (-2,-1), (-2,1), (2,1) and
    // (2,-1).
    const float corners[kVertexCount * 2] = {-w, -h, -w, h, w, h, w, -h};
    std::copy(corners, corners + kVertexCount * 2, positions);
    std::copy(mTextureCoords, mTextureCoords + kVertexCount * 2, textureCoords);
    // The two triangles share the diagonal from corner 0 to corner 2, and both run clockwise with
    // y pointing up.
    const unsigned int order[kIndexCount] = {0, 1, 2, 0, 2, 3};
    std::copy(order, order + kIndexCount, indices);
}

void cQuad::create()
{
    float positions[kVertexCount * 2];
    float textureCoords[kVertexCount * 2];
    unsigned int indices[kIndexCount];
    generateVertexData(positions, textureCoords, indices);
    if (!mVertexArrayObject.isCreated())
    {
        mVertexArrayObject.create();
    }
    mVertexArrayObject.bind();
    const struct
    {
        QOpenGLBuffer* mBuffer;
        const void* mData;
        int mBytes;
    } buffers[] = {{&mVertexBuffer, positions, int(sizeof(positions))},
                   {&mTextureCoordBuffer, textureCoords, int(sizeof(textureCoords))},
                   {&mIndexBuffer, indices, int(sizeof(indices))}};
    for (const auto& entry : buffers)
    {
        if (!entry.mBuffer->isCreated())
        {
            entry.mBuffer->create();
        }
        // The usage pattern must be set before allocate(), which applies it. On a repeated
        // create(), allocate() replaces the contents of the existing buffer.
        entry.mBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
        entry.mBuffer->bind();
        entry.mBuffer->allocate(entry.mData, entry.mBytes);
    }
    mVertexArrayObject.release();
    // Without a material this does nothing, and the layout waits for setMaterial().
    updateVertexArrayObject();
}

void cQuad::setupVertexArrays()
{
    OpenGLShaderProgram* const program = mMaterial->program().data();
    program->bind();
    mVertexBuffer.bind();
    program->enableAttributeArray("vertexPosition");
    // Records the array buffer bound at this moment, so each buffer must be bound before its own
    // call.
    program->setAttributeBuffer("vertexPosition", GL_FLOAT, 0, 2, 0);
    mTextureCoordBuffer.bind();
    program->enableAttributeArray("vertexTexCoord");
    program->setAttributeBuffer("vertexTexCoord", GL_FLOAT, 0, 2, 0);
    mIndexBuffer.bind();
}

void cQuad::render()
{
    mVertexArrayObject.bind();
    // The null pointer means offset 0 in the index buffer held by the vertex array object.
    QOpenGLContext::currentContext()->functions()->glDrawElements(GL_TRIANGLES, kIndexCount, GL_UNSIGNED_INT,
                                                                  nullptr);
    mVertexArrayObject.release();
}
