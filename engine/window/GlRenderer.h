#pragma once
// Draws a RenderFrame and then the 2D overlay with OpenGL. Meshes and images are uploaded on
// first use and again when their `version` changes; entries unused for a while are freed, so
// scene changes do not pile up GPU memory.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Image.h"
#include "engine/Overlay2D.h"
#include "engine/render/RenderList.h"
#include "engine/window/GlApi.h"
#include "engine/window/Shaders.h"

namespace engine::gl {

class Program {
public:
    // Compiles and links; false with the driver's log in `error`.
    bool Build(const Api& gl, const ShaderSources& src, std::string& error);
    void Release(const Api& gl);
    GLuint id() const { return id_; }
    GLint Uniform(const Api& gl, const char* name) const { return gl.GetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

class GlRenderer {
public:
    // Needs a current context with `gl` loaded; false (and `error`) when shaders do not build.
    bool Init(const Api* gl, Dialect dialect, std::string& error);
    void Shutdown();
    ~GlRenderer() { Shutdown(); }

    // `scale` below 1 draws the 3D passes into a smaller picture (that fraction of the width and
    // of the height) and stretches it over the screen; the overlay drawn after is at full size.
    void Draw(const RenderFrame& frame, float scale = 1.0f);
    // `only` (pixels: x, y, width, height from the bottom-left) limits the drawing to a rectangle.
    void DrawOverlay(const DrawList2D& list, glm::ivec2 screen, const glm::ivec4* only = nullptr);
    // A screen of 2D widgets alone, redrawn only in `damage` (null: the whole screen): the
    // rectangle is cleared and the overlay drawn over it. `onScreen`: straight on the screen,
    // whose picture the swap leaves in place (the window finds out when it opens); otherwise into
    // a picture kept aside and copied to the screen whole (on a software rasteriser the copy costs
    // what a screen of textured pixels does). False when no picture can be kept (then draw the
    // whole screen as usual).
    bool DrawKeptOverlay(const DrawList2D& list, glm::ivec2 screen, const glm::ivec4* damage, bool onScreen);
    // Forgets the kept picture (a 3D frame drew over the screen, the screen changed size).
    void DropKeptPicture() { kept_.valid = false; }
    bool keptPictureValid(glm::ivec2 screen) const { return kept_.valid && kept_.size == screen; }
    // Clears the whole screen (frames with no camera at all).
    void ClearScreen(glm::ivec2 screen, glm::vec4 color);
    // Reads the drawn (not yet shown) picture, top row first.
    Image ReadPixels(glm::ivec2 screen);
    // Frees what was not used for this many frames; called once a frame.
    void EndFrame(std::uint64_t keepFrames = 300);
    // After the frame is handed over: waits until the frame before it is drawn, so the next
    // frame's work overlaps this one's drawing but frames never queue up without bound (nothing
    // else paces an offscreen surface).
    void KeepOneFrameInFlight();

    // The plain path pictures are compared against: the general program for every material and
    // every face drawn, whichever way it is wound.
    void SetReferencePath(bool on) { reference_ = on; }
    bool referencePath() const { return reference_; }

    std::size_t cachedMeshes() const { return meshes_.size(); }
    // Triangles and draw calls sent since the last ResetCounts (the frame readout).
    void ResetCounts() { triangles_ = drawCalls_ = 0; }
    std::size_t triangles() const { return triangles_; }
    std::size_t drawCalls() const { return drawCalls_; }
    std::size_t cachedTextures() const { return textures_.size(); }

private:
    struct MeshEntry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = 0;
        GLsizei indexCount = 0;
        std::uint64_t lastUsed = 0;
        bool smooth = false;  // some triangle's corners have different normals
    };
    struct TextureEntry {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    // The picture the 3D view is drawn into below full scale, made for this size; false when the
    // driver cannot make it (the view is then drawn at full size).
    bool ScaledTarget(glm::ivec2 size);
    void ReleaseScaledTarget();
    const MeshEntry& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Image& image);
    void SetupVertexLayout();

    struct MeshUniforms {
        GLint model = -1, normalMatrix = -1, viewProjection = -1, uvScale = -1, color = -1, texture = -1,
              useTexture = -1, lit = -1, lightDirection = -1, lightColor = -1, ambient = -1, eye = -1,
              viewUp = -1, cardRadius = -1;
    };
    struct MeshProgram {
        Program program;
        MeshUniforms u;
        std::size_t passStamp = 0;  // the pass whose camera and light it was last given
        bool failed = false;
    };
    MeshProgram* ProgramFor(unsigned features);
    bool BuildMeshProgram(MeshProgram& p, const ShaderSources& src, std::string& error);
    MeshProgram& Use(MeshProgram& p, const RenderFrame& frame, const RenderPass& pass,
                     const glm::mat4& viewProjection);

    const Api* gl_ = nullptr;
    MeshProgram variants_[kMeshVariants], general_;
    const MeshProgram* current_ = nullptr;
    std::size_t passStamp_ = 0;
    bool reference_ = false;
    Dialect dialect_ = Dialect::Core33;
    Program overlayPlain_, overlayTextured_;
    GLuint dynamicVao_ = 0, dynamicVbo_ = 0, overlayVao_ = 0, overlayVbo_ = 0;
    std::unordered_map<std::uint64_t, MeshEntry> meshes_;
    std::unordered_map<const Image*, TextureEntry> textures_;
    std::uint64_t frame_ = 0;
    std::size_t triangles_ = 0, drawCalls_ = 0;
    GLsync inFlight_ = nullptr;
    struct ScaledPicture {
        GLuint framebuffer = 0, colour = 0, depth = 0;
        glm::ivec2 size{0};
        bool failed = false;
    } scaled_;
    struct KeptPicture {
        GLuint framebuffer = 0, colour = 0;
        glm::ivec2 size{0};
        bool valid = false;  // holds the last overlay drawn
        bool failed = false;
    } kept_;
    void ReleaseKeptPicture();
};

}  // namespace engine::gl
