#pragma once

// A textured rectangle centred on the origin, with its own vertex,
// texture-coordinate and index buffers and its own vertex array object, whose
// attributes ("vertexPosition", "vertexTexCoord") are bound to its material's
// program. Needs the OpenGL context current for everything but construction:
// made, used and destroyed on the render thread by its owner (the renderer).
#include "TouchScreen/Forms/Scenes/SceneSafes/Material.h"

#include <QOpenGLBuffer>
#include <QOpenGLVertexArrayObject>
#include <QSharedPointer>
#include <QVector2D>

class cQuad
{
public:
    cQuad();
    ~cQuad();
    cQuad(const cQuad&) = delete;
    cQuad& operator=(const cQuad&) = delete;

    // The attributes are bound again only once the quad is created.
    void setMaterial(const QSharedPointer<cMaterial>& material);
    QSharedPointer<cMaterial> material() const { return mMaterial; }
    void updateVertexArrayObject();

    // Take effect at the next create().
    void setSideLengths(const QVector2D& lengths) { mSideLengths = lengths; }
    void setLength(float length) { mSideLengths = QVector2D(length, length); }
    QVector2D sideLengths() const { return mSideLengths; }
    int indexCount() const { return kIndexCount; }

    // Bottom and top are the vertices at -h/2 and +h/2; written at once into a created buffer.
    void setTextureCoords(float left, float right, float bottom, float top);
    // Makes (the first time) and fills the buffers with the current lengths and coordinates.
    void create();
    bool isCreated() const { return mVertexBuffer.isCreated(); }
    void generateVertexData(float* positions, float* textureCoords, unsigned int* indices) const;
    // With the vertex array object bound; leaves the program bound.
    void setupVertexArrays();
    // The caller binds a material first.
    void render();

    QOpenGLVertexArrayObject& vertexArrayObject() { return mVertexArrayObject; }

private:
    static constexpr int kVertexCount = 4;
    static constexpr int kIndexCount = 6;

    QSharedPointer<cMaterial> mMaterial;
    QVector2D mSideLengths{1.0f, 1.0f};
    float mTextureCoords[kVertexCount * 2] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
    QOpenGLBuffer mVertexBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer mTextureCoordBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer mIndexBuffer{QOpenGLBuffer::IndexBuffer};
    QOpenGLVertexArrayObject mVertexArrayObject{nullptr};
};
