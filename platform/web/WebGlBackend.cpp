/*
 * Draws coloured triangles and textured quads on a canvas through OpenGL ES calls that work on
 * WebGL 2 or 1. Open makes the context, two shader programs and a vertex and an index buffer,
 * which the drawing calls rely on. Begin then reads the canvas size that the clip and both
 * programs need. Triangles and Quads share the two buffers, and each sets its own program,
 * blending and attributes, so they can follow one another in any order. Quads also keeps a GL copy
 * of the art's texture, found by its id, until Forget drops it.
 */
#include "platform/web/WebGlBackend.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace web {
namespace {

// GLSL ES 1.00, which WebGL 2 takes as well as WebGL 1: one set of shaders for both, their
// attributes bound to fixed locations before linking. Positions arrive in output pixels, y downwards.
constexpr const char* kShapeVertex = R"(
attribute vec2 position;
attribute vec4 colour;
uniform vec2 size;
varying vec4 tint;
void main() {
    tint = colour;
    gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
}
)";
// GLSL ES 1.00 gives floats no default precision in a fragment shader, so one is declared. The
// tint leaves here without being multiplied by its alpha; the blending in Triangles does that.
constexpr const char* kShapeFragment = R"(
precision mediump float;
varying vec4 tint;
void main() { gl_FragColor = tint; }
)";
constexpr const char* kQuadVertex = R"(
attribute vec2 position;
attribute vec4 colour;
attribute vec2 texel;
uniform vec2 size;
varying vec4 tint;
varying vec2 uv;
void main() {
    tint = vec4(colour.rgb * colour.a, colour.a);
    uv = texel;
    gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
}
)";
// The art's texels are 0xAARRGGBB words: in memory B, G, R, A.
constexpr const char* kQuadFragment = R"(
precision mediump float;
uniform sampler2D atlas;
varying vec4 tint;
varying vec2 uv;
void main() { gl_FragColor = texture2D(atlas, uv).bgra * tint; }
)";

// One quad corner: position, tint (4 bytes), texel.
struct QuadVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};
// These structs go to GL as raw bytes, so their sizes are pinned: a quad corner is 8 bytes of
// position, 4 of tint and 8 of texel, with no padding.
static_assert(sizeof(QuadVertex) == 20);
static_assert(sizeof(art::Vertex) == 12);

}  // namespace

// GL deletes act on the current context, so ours is made current first. The programs and buffers
// go with the context.
WebGlBackend::~WebGlBackend() {
    if (context_ <= 0) return;
    emscripten_webgl_make_context_current(context_);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    emscripten_webgl_destroy_context(context_);
}

unsigned WebGlBackend::Program(const char* vertex, const char* fragment, std::string& error) {
    auto compile = [&error](GLenum kind, const char* source) -> GLuint {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[512] = "";
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            error = std::string("a shader does not compile: ") + log;
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    };
    // The fragment shader is not tried after a vertex failure, so error keeps the first message.
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment) : 0;
    if (!vs || !fs) return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // GLSL ES 1.00 cannot say where its attributes go.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "colour");
    // The shape program has no texel attribute; GL accepts a binding for an absent name and
    // ignores it. Bindings take effect at the link, so they must come before it.
    glBindAttribLocation(program, 2, "texel");
    glLinkProgram(program);
    // Attached shaders are only marked here; GL keeps them until the program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "the shaders do not link";
        return 0;
    }
    return program;
}

bool WebGlBackend::Open(const char* selector, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = true;
    attributes.preserveDrawingBuffer = true;  // a frame can be read back after it was shown (share, tests)
    context_ = emscripten_webgl_create_context(selector, &attributes);
    version_ = 2;
    if (context_ <= 0) {
        // Older phones' browsers: WebGL 1 draws the same triangles and quads, with 32-bit indices
        // from its near-universal extension.
        attributes.majorVersion = 1;
        context_ = emscripten_webgl_create_context(selector, &attributes);
        version_ = 1;
    }
    if (context_ <= 0) {
        error = "this browser has no WebGL (the game needs it to draw)";
        // A failed creation can leave a negative code, while OutputSize tests for zero, so the
        // handle is reset.
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    if (version_ == 1 && !emscripten_webgl_enable_extension(context_, "OES_element_index_uint")) {
        error =
            "this browser's WebGL 1 has no 32-bit indices (OES_element_index_uint); the game needs them to "
            "draw";
        emscripten_webgl_destroy_context(context_);
        context_ = 0;
        return false;
    }
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    // Capped at 8192 even where the GPU allows more: 16384 gives 8192, while 2048 stays 2048. If
    // the query yields nothing, the header's default stands.
    if (side > 0) maxTexture_ = std::min(side, 8192);
    shapeProgram_ = Program(kShapeVertex, kShapeFragment, error);
    quadProgram_ = shapeProgram_ ? Program(kQuadVertex, kQuadFragment, error) : 0;
    if (!quadProgram_) return false;
    shapeSize_ = glGetUniformLocation(shapeProgram_, "size");
    quadSize_ = glGetUniformLocation(quadProgram_, "size");
    quadAtlas_ = glGetUniformLocation(quadProgram_, "atlas");
    // The index buffer binding belongs to the vertex array, so the array is bound before the
    // buffers are. It stays bound from then on.
    if (version_ == 2) {  // WebGL 1 draws with the context's own vertex state
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

// The arguments are written only on success, so a caller keeps its earlier values when the size
// cannot be read.
bool WebGlBackend::OutputSize(int& width, int& height) const {
    if (!context_) return false;
    int w = 0, h = 0;
    if (emscripten_webgl_get_drawing_buffer_size(context_, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 ||
        h <= 0)
        return false;
    width = w;
    height = h;
    return true;
}

void WebGlBackend::Viewport() {
    OutputSize(width_, height_);
    glViewport(0, 0, width_, height_);
}

// The size must be read before SetClip, which cuts to it; the full clip also undoes the one left
// by the last frame. Nothing is cleared, so a second Begin and End, as for the page's notice,
// draws over what is there.
void WebGlBackend::Begin() {
    emscripten_webgl_make_context_current(context_);
    Viewport();
    SetClip({0, 0, width_, height_});
}

// With a height of 600, a clip at y 100 and 50 tall starts at row 600 - 150 = 450. GL rejects
// negative sizes and would keep the old scissor, hence the limits at zero.
void WebGlBackend::SetClip(const art::IRect& clip) {
    const art::IRect c = art::Intersect(clip, {0, 0, width_, height_});
    // GL counts rows from the bottom.
    glScissor(c.x, height_ - (c.y + c.h), std::max(c.w, 0), std::max(c.h, 0));
}

// The scissor test stays on, and glClear obeys it: only the current clip is filled.
void WebGlBackend::Clear(art::Rgba8 colour) {
    glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void WebGlBackend::Triangles(std::span<const art::Vertex> vertices, std::span<const int> indices,
                             art::Blend blend) {
    if (vertices.empty() || indices.empty()) return;
    glUseProgram(shapeProgram_);
    glUniform2f(shapeSize_, float(width_), float(height_));
    // For a source of 200 at alpha 0.2 over 100, Add gives 40 + 100 = 140 and the other mode gives
    // 40 + 80 = 120.
    if (blend == art::Blend::Add)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);  // the destination's alpha is kept
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // Quads leaves this attribute on with its own 20-byte layout, which does not fit the data just
    // uploaded.
    glDisableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(art::Vertex), nullptr);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(art::Vertex),
                          reinterpret_cast<const void*>(offsetof(art::Vertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Indices are never negative: the same bits as unsigned.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
}

void WebGlBackend::Quads(art::Texture& texture, std::span<const art::Quad> quads) {
    if (quads.empty() || texture.Width() <= 0 || texture.Height() <= 0) return;
    // An id seen for the first time gets an empty record here, whose zero GL name makes it fresh
    // below. A changed size also counts as fresh and reallocates the storage under the same name.
    GlTexture& t = textures_[texture.Id()];
    const bool fresh = t.id == 0 || t.width != texture.Width() || t.height != texture.Height();
    if (t.id == 0) glGenTextures(1, &t.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (fresh) {
        t.width = texture.Width();
        t.height = texture.Height();
        // GL's default minifying filter wants mipmaps, which are not made. WebGL 1 also needs
        // clamped edges to sample a texture whose sides are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (version_ == 2) {
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, version_ == 2 ? GL_RGBA8 : GL_RGBA, t.width, t.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.Pixels());
        texture.Uploaded();
        t.version = texture.Version();
    } else if (t.version != texture.Version()) {
        // Only the changed area is sent, cut to the texture's bounds. In a texture 256 wide, an
        // area at (10, 3) starts 3 * 256 + 10 = 778 words in.
        const art::IRect d = art::Intersect(texture.Dirty(), {0, 0, t.width, t.height});
        const std::uint32_t* from =
            texture.Pixels() + std::size_t(d.y) * std::size_t(t.width) + std::size_t(d.x);
        if (!d.Empty() && version_ == 2) {
            // The area's rows lie a full texture width apart in memory, which the row length tells
            // GL. It goes back to 0 so that later uploads count rows by their own width.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, t.width);
            glTexSubImage2D(GL_TEXTURE_2D, 0, d.x, d.y, d.w, d.h, GL_RGBA, GL_UNSIGNED_BYTE, from);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        } else if (!d.Empty()) {
            // WebGL 1 takes whole rows only: the changed area packed first.
            packed_.resize(std::size_t(d.w) * std::size_t(d.h));
            for (int y = 0; y < d.h; ++y)
                std::memcpy(packed_.data() + std::size_t(y) * std::size_t(d.w),
                            from + std::size_t(y) * std::size_t(t.width),
                            std::size_t(d.w) * sizeof(std::uint32_t));
            glTexSubImage2D(GL_TEXTURE_2D, 0, d.x, d.y, d.w, d.h, GL_RGBA, GL_UNSIGNED_BYTE, packed_.data());
        }
        texture.Uploaded();
        // Recorded even when the area was empty, so the same version is not looked at again.
        t.version = texture.Version();
    }

    quadVertices_.clear();
    quadIndices_.clear();
    std::vector<QuadVertex> corners;
    corners.reserve(quads.size() * 4);
    // Texel positions become fractions of the texture: an area at x 64, 32 wide, in a texture 256
    // wide runs from 0.25 to 0.375.
    const float iw = 1.0f / float(t.width), ih = 1.0f / float(t.height);
    for (const art::Quad& q : quads) {
        const float u0 = float(q.area.x) * iw, v0 = float(q.area.y) * ih;
        const float u1 = float(q.area.x + q.area.w) * iw, v1 = float(q.area.y + q.area.h) * ih;
        // The order is top left, top right, bottom right, bottom left, and a quad's corners are
        // paired with it by index.
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        const auto base = std::uint32_t(corners.size());
        for (int k = 0; k < 4; ++k)
            corners.push_back(
                {q.corners[k].x, q.corners[k].y, q.tint.r, q.tint.g, q.tint.b, q.tint.a, uv[k][0], uv[k][1]});
        // Two triangles share the diagonal from corner 0 to corner 2. The second quad has base 4
        // and so uses 4, 5, 6 and 4, 6, 7.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) quadIndices_.push_back(base + i);
    }
    glUseProgram(quadProgram_);
    glUniform2f(quadSize_, float(width_), float(height_));
    glUniform1i(quadAtlas_, 0);
    // Texel and tint are both premultiplied, so the source is added as it is; multiplying by alpha
    // again would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(QuadVertex)), corners.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices_.size() * sizeof(std::uint32_t)),
                 quadIndices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(quadIndices_.size()), GL_UNSIGNED_INT, nullptr);
}

// There is no buffer swap to call: the browser shows the canvas once the frame's callback has
// returned.
void WebGlBackend::End() {
    glFlush();
}

// An id that was never drawn is ignored. Drawing a forgotten texture again uploads it whole.
void WebGlBackend::Forget(std::uint64_t textureId) {
    const auto it = textures_.find(textureId);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

// Works after a frame was shown because Open asks for a preserved drawing buffer. On failure rgba
// is left untouched.
bool WebGlBackend::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) const {
    if (!OutputSize(width, height)) return false;
    emscripten_webgl_make_context_current(context_);
    std::vector<std::uint8_t> rows(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    rgba.resize(rows.size());
    const std::size_t stride = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)  // GL's first row is the bottom one
        std::memcpy(rgba.data() + std::size_t(y) * stride, rows.data() + std::size_t(height - 1 - y) * stride,
                    stride);
    return true;
}

}  // namespace web
