/*
 * Draws a frame's 3D passes and its flat 2D overlay through the GL function table that Init
 * stores, which must outlive the renderer's use of it. Draw takes a pass's draw calls in order,
 * picks a shader program from the material's features, and uploads meshes and textures into caches
 * on first use or when their version changes. The 3D part may go to a smaller offscreen target
 * that is stretched onto the screen, so the overlay comes after it at full size. Draw advances
 * frame_, cache lookups stamp it on their entries, and EndFrame drops entries left unused too
 * long.
 */
#include "engine/window/GlRenderer.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"

namespace engine::gl {
namespace {
// These numbers tie two places together: Program::Build binds the shader names to them before
// linking, and the vertex layouts point their data at them. Both the mesh and the overlay layouts
// use them, and the overlay leaves kNormal out.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };

// Returns 0 on failure, with the driver's log in error behind the name of the stage. On success
// the caller owns the shader object and has to delete it.
GLuint Compile(const Api& gl, GLenum type, const std::string& source, std::string& error) {
    GLuint s = gl.CreateShader(type);
    const char* text = source.c_str();
    // GL copies the text during this call, so source need not outlive it. The null length array
    // means the string is read up to its terminating zero.
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

// Init takes the attribute offsets and the stride from this struct, so a moved field follows by
// itself, but a new field needs its own attribute pointer there.
struct OverlayVertex {
    glm::vec2 position, uv;
    glm::vec4 color;
};

// Blended modes still test depth but do not write it, so a surface drawn later behind a
// see-through one is not hidden by it. Nothing here sorts; the result depends on the order of the
// draws. White at alpha 0.5 over a grey of 0.25 gives 0.5 + 0.125 = 0.625 with Alpha and 0.5 +
// 0.25 = 0.75 with Additive.
void ApplyBlend(const Api& gl, BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            gl.Disable(GL_BLEND);
            gl.DepthMask(GL_TRUE);
            break;
        case BlendMode::Alpha:
            gl.Enable(GL_BLEND);
            gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            gl.DepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            gl.Enable(GL_BLEND);
            gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
            gl.DepthMask(GL_FALSE);
            break;
    }
}
}  // namespace

// Call this on a Program that holds nothing, since id_ is replaced without deleting what it named
// before. On any failure the shaders made so far are deleted, id_ is 0 again and error says which
// stage failed.
bool Program::Build(const Api& gl, const ShaderSources& src, std::string& error) {
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, src.vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, src.fragment, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    id_ = gl.CreateProgram();
    gl.AttachShader(id_, vs);
    gl.AttachShader(id_, fs);
    // Fixed locations, since GLES 3.0 shaders written for both dialects carry no layout qualifiers.
    gl.BindAttribLocation(id_, kPosition, "a_position");
    gl.BindAttribLocation(id_, kNormal, "a_normal");
    gl.BindAttribLocation(id_, kUv, "a_uv");
    gl.BindAttribLocation(id_, kColor, "a_color");
    // Attribute bindings take effect only at link time, so they have to be set before this call.
    gl.LinkProgram(id_);
    // An attached shader is only marked for deletion here and goes away with the program, so this
    // is right whether or not the link succeeded.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(id_, sizeof log - 1, nullptr, log);
        error = std::string("link: ") + log;
        Release(gl);
        return false;
    }
    return true;
}

// Setting id_ to 0 makes a second call harmless and is also how ProgramFor sees that a program has
// to be built.
void Program::Release(const Api& gl) {
    if (id_) gl.DeleteProgram(id_);
    id_ = 0;
}

// Returns the program for a set of feature bits, building it the first time it is asked for, or
// null if it cannot be built. The bits index variants_ directly; in reference mode they are
// ignored and general_ serves every draw.
GlRenderer::MeshProgram* GlRenderer::ProgramFor(unsigned features) {
    MeshProgram& p = reference_ ? general_ : variants_[features];
    if (p.program.id()) return &p;
    // A failure is remembered until Shutdown, so a broken shader is compiled and logged once
    // rather than on each draw that wants it.
    if (p.failed) return nullptr;
    std::string error;
    if (!BuildMeshProgram(p, reference_ ? GeneralMeshShader(dialect_) : MeshShader(dialect_, features),
                          error)) {
        p.failed = true;
        Log::Error("[window] A shader program does not build; its surfaces are not drawn: " + error);
        return nullptr;
    }
    current_ = nullptr;  // building binds nothing, but the next draw must bind its program
    return &p;
}

// Builds the program and looks up its uniform locations once, so that drawing needs no lookups by
// name. The locations are assigned by position, so their order has to match the order of the
// fields in u.
bool GlRenderer::BuildMeshProgram(MeshProgram& p, const ShaderSources& src, std::string& error) {
    if (!p.program.Build(*gl_, src, error)) return false;
    const Api& gl = *gl_;
    GLuint id = p.program.id();
    // Uniforms a variant does not use are -1, and GL ignores writes to -1.
    p.u = {gl.GetUniformLocation(id, "u_model"),          gl.GetUniformLocation(id, "u_normalMatrix"),
           gl.GetUniformLocation(id, "u_viewProjection"), gl.GetUniformLocation(id, "u_uvScale"),
           gl.GetUniformLocation(id, "u_color"),          gl.GetUniformLocation(id, "u_texture"),
           gl.GetUniformLocation(id, "u_useTexture"),     gl.GetUniformLocation(id, "u_lit"),
           gl.GetUniformLocation(id, "u_lightDirection"), gl.GetUniformLocation(id, "u_lightColor"),
           gl.GetUniformLocation(id, "u_ambient"),        gl.GetUniformLocation(id, "u_eye"),
           gl.GetUniformLocation(id, "u_viewUp"),         gl.GetUniformLocation(id, "u_cardRadius")};
    // Draw raises passStamp_ before the draws of a pass, so a stamp of 0 makes Use send the camera
    // and light to a new program the first time.
    p.passStamp = 0;
    return true;
}

// Needs a current GL context. On failure error holds the reason and everything built so far is
// released again.
bool GlRenderer::Init(const Api* gl, Dialect dialect, std::string& error) {
    // Stored first because BuildMeshProgram, SetupVertexLayout and Shutdown reach GL through gl_,
    // not through the parameter.
    gl_ = gl;
    dialect_ = dialect;
    // One program now, so a driver that cannot build ours says so at start; the others when a
    // material first needs them (each costs the software rasteriser compile time and memory).
    bool ok = BuildMeshProgram(variants_[kLit], MeshShader(dialect, kLit), error);
    ok = ok && overlayPlain_.Build(*gl, OverlayShader(dialect, false), error) &&
         overlayTextured_.Build(*gl, OverlayShader(dialect, true), error);
    if (!ok) {
        Shutdown();
        return false;
    }
    // A sampler's texture unit is kept in the program, so setting it once is enough. Unit 0 is the
    // one that Draw and DrawOverlay make active.
    for (Program* o : {&overlayPlain_, &overlayTextured_}) {
        gl->UseProgram(o->id());
        gl->Uniform1i(o->Uniform(*gl, "u_texture"), 0);
    }
    gl->UseProgram(0);

    gl->GenVertexArrays(1, &dynamicVao_);
    gl->GenBuffers(1, &dynamicVbo_);
    // An attribute pointer records the buffer bound to GL_ARRAY_BUFFER at the moment it is set, so
    // the vertex array and its buffer are both bound before the layout. Later BufferData calls
    // replace the storage but keep the buffer's name, so the layout stays valid.
    gl->BindVertexArray(dynamicVao_);
    gl->BindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    SetupVertexLayout();

    gl->GenVertexArrays(1, &overlayVao_);
    gl->GenBuffers(1, &overlayVbo_);
    gl->BindVertexArray(overlayVao_);
    gl->BindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    gl->EnableVertexAttribArray(kPosition);
    gl->VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    gl->EnableVertexAttribArray(kUv);
    gl->VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    gl->EnableVertexAttribArray(kColor);
    gl->VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    gl->BindVertexArray(0);
    // Pixel rows go in and come out tightly packed; ReadPixels relies on this when it counts width
    // * 4 bytes to a row.
    gl->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl->PixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

// Describes Vertex to the vertex array now bound, reading from the array buffer now bound. The
// caller has to bind both first.
void GlRenderer::SetupVertexLayout() {
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl_->EnableVertexAttribArray(kPosition);
    gl_->VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl_->EnableVertexAttribArray(kNormal);
    gl_->VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl_->EnableVertexAttribArray(kUv);
    gl_->VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl_->EnableVertexAttribArray(kColor);
    gl_->VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// Needs the GL context to be current still. A null gl_ means there is nothing to release, which
// makes repeated calls harmless, so gl_ is cleared last, after all the deletes that go through it.
void GlRenderer::Shutdown() {
    if (!gl_) return;
    ReleaseScaledTarget();
    ReleaseKeptPicture();
    // The failed marks are cleared here, as are those of the programs below, so that a later Init,
    // perhaps on another context, tries again.
    kept_.failed = false;
    scaled_.failed = false;
    if (inFlight_) gl_->DeleteSync(inFlight_);
    inFlight_ = nullptr;
    for (auto& [id, m] : meshes_) {
        gl_->DeleteVertexArrays(1, &m.vao);
        gl_->DeleteBuffers(1, &m.vbo);
        gl_->DeleteBuffers(1, &m.ibo);
    }
    meshes_.clear();
    for (auto& [img, t] : textures_) gl_->DeleteTextures(1, &t.id);
    textures_.clear();
    // After an Init that failed early these objects may not have been made; GL silently ignores
    // the name 0 in a delete.
    gl_->DeleteVertexArrays(1, &dynamicVao_);
    gl_->DeleteBuffers(1, &dynamicVbo_);
    gl_->DeleteVertexArrays(1, &overlayVao_);
    gl_->DeleteBuffers(1, &overlayVbo_);
    general_.program.Release(*gl_);
    general_.failed = false;
    for (MeshProgram& p : variants_) {
        p.program.Release(*gl_);
        p.failed = false;
    }
    overlayPlain_.Release(*gl_);
    overlayTextured_.Release(*gl_);
    current_ = nullptr;
    gl_ = nullptr;
}

// Finds the GL copy of a mesh by its id and uploads it again only when the version differs, so a
// change to the vertices or indices shows only once version changes too. An upload leaves the
// mesh's vertex array bound, which is why Draw binds the array it wants before each draw.
const GlRenderer::MeshEntry& GlRenderer::MeshFor(const Mesh& mesh) {
    MeshEntry& e = meshes_[mesh.id];
    e.lastUsed = frame_;
    if (e.vao && e.version == mesh.version) return e;
    if (!e.vao) {
        gl_->GenVertexArrays(1, &e.vao);
        gl_->GenBuffers(1, &e.vbo);
        gl_->GenBuffers(1, &e.ibo);
    }
    // The index buffer binding is part of the vertex array, so the array has to be bound before
    // GL_ELEMENT_ARRAY_BUFFER; otherwise the binding would go to whichever array was bound before.
    gl_->BindVertexArray(e.vao);
    gl_->BindBuffer(GL_ARRAY_BUFFER, e.vbo);
    gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                    mesh.vertices.data(), GL_STATIC_DRAW);
    gl_->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    gl_->BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                    GL_STATIC_DRAW);
    SetupVertexLayout();
    // A mesh is flat when the three corners of each triangle share one normal; the first triangle
    // that differs settles it as smooth. Draw uses this to choose the shader variant.
    e.smooth = false;
    // Writing i + 2 < size rather than subtracting from size keeps an empty list from wrapping
    // round. Leftover indices are passed over: with 7 of them the loop looks at 0 to 5 and stops,
    // as 6 + 2 is not below 7.
    for (std::size_t i = 0; i + 2 < mesh.indices.size() && !e.smooth; i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
        const glm::vec3& n = mesh.vertices[a].normal;
        e.smooth = mesh.vertices[b].normal != n || mesh.vertices[c].normal != n;
    }
    e.version = mesh.version;
    e.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return e;
}

// Leaves scaled_.failed alone, since ScaledTarget calls this on the way to setting it. Zeroed
// names make it harmless to call when there is no target.
void GlRenderer::ReleaseScaledTarget() {
    if (scaled_.framebuffer) gl_->DeleteFramebuffers(1, &scaled_.framebuffer);
    if (scaled_.colour) gl_->DeleteRenderbuffers(1, &scaled_.colour);
    if (scaled_.depth) gl_->DeleteRenderbuffers(1, &scaled_.depth);
    scaled_.framebuffer = scaled_.colour = scaled_.depth = 0;
    scaled_.size = glm::ivec2(0);
}

// Makes sure an offscreen target of exactly this size exists; false means the caller has to draw
// at full size. A target of the same size is reused, while any other size throws the old one away,
// so a scale that changes on each frame allocates on each frame.
bool GlRenderer::ScaledTarget(glm::ivec2 size) {
    if (scaled_.failed) return false;
    if (scaled_.framebuffer && scaled_.size == size) return true;
    ReleaseScaledTarget();
    const Api& gl = *gl_;
    gl.GenFramebuffers(1, &scaled_.framebuffer);
    gl.GenRenderbuffers(1, &scaled_.colour);
    gl.GenRenderbuffers(1, &scaled_.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, scaled_.colour);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    gl.BindRenderbuffer(GL_RENDERBUFFER, scaled_.depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, scaled_.framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaled_.colour);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scaled_.depth);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error(
            "[window] The driver cannot draw the 3D view below full resolution; it is drawn at full size");
        ReleaseScaledTarget();
        // Stops further attempts, and further log lines, until Shutdown.
        scaled_.failed = true;
        return false;
    }
    scaled_.size = size;
    return true;
}

// Clears valid along with the picture, so the next one made is drawn whole before damage boxes are
// used again.
void GlRenderer::ReleaseKeptPicture() {
    if (kept_.framebuffer) gl_->DeleteFramebuffers(1, &kept_.framebuffer);
    if (kept_.colour) gl_->DeleteRenderbuffers(1, &kept_.colour);
    kept_.framebuffer = kept_.colour = 0;
    kept_.size = glm::ivec2(0);
    kept_.valid = false;
}

// Draws the overlay on its own, without a 3D view, redrawing only the damage box (x, y, width,
// height in GL's bottom-up pixels) where it can. With onScreen it draws straight to the
// framebuffer now bound; otherwise it updates the kept picture and copies that to the screen.
// False means nothing was drawn and the caller has to draw the overlay another way.
bool GlRenderer::DrawKeptOverlay(const DrawList2D& list, glm::ivec2 screen, const glm::ivec4* damage,
                                 bool onScreen) {
    const Api& gl = *gl_;
    // Captures damage by reference on purpose: the code below may set it to null before the call,
    // and the lambda then clears and draws everything.
    auto clearAndDraw = [&] {
        gl.Viewport(0, 0, screen.x, screen.y);
        if (damage) {
            gl.Enable(GL_SCISSOR_TEST);
            gl.Scissor((*damage).x, (*damage).y, (*damage).z, (*damage).w);
        } else {
            gl.Disable(GL_SCISSOR_TEST);
        }
        // A clear obeys the depth mask and the scissor box, so depth writing is switched on here,
        // and the scissor set above keeps a partial clear inside the damage.
        gl.DepthMask(GL_TRUE);
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(damage ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // DrawOverlay returns at once for an empty list without touching the scissor test. Left
        // on, it would also cut the copy to the screen down to the damage box.
        gl.Disable(GL_SCISSOR_TEST);
        DrawOverlay(list, screen, damage);
    };
    if (onScreen) {
        ReleaseKeptPicture();
        clearAndDraw();
        return true;
    }
    // Checked before anything is bound or drawn, so a driver that failed once costs nothing on
    // later frames.
    if (kept_.failed) return false;
    if (!kept_.framebuffer || kept_.size != screen) {
        ReleaseKeptPicture();
        gl.GenFramebuffers(1, &kept_.framebuffer);
        gl.GenRenderbuffers(1, &kept_.colour);
        gl.BindRenderbuffer(GL_RENDERBUFFER, kept_.colour);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screen.x, screen.y);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.BindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, kept_.colour);
        const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Warning("[window] The driver cannot keep the menus' picture; every frame draws all of it");
            ReleaseKeptPicture();
            kept_.failed = true;
            return false;
        }
        kept_.size = screen;
        damage = nullptr;  // a new picture holds nothing yet
    }
    // A partial redraw counts on the pixels outside the box, so it is allowed only after one whole
    // draw has filled the picture.
    if (!kept_.valid) damage = nullptr;
    gl.BindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
    clearAndDraw();
    // The picture goes to the screen whole: what the screen held before is not kept by the swap.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.BlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    kept_.valid = true;
    return true;
}

// Returns the GL texture for an image, uploading it when its version or size differs from the
// cached copy. A cache hit does not bind the texture, so callers bind the returned id themselves.
GLuint GlRenderer::TextureFor(const Image& image) {
    TextureEntry& e = textures_[&image];
    e.lastUsed = frame_;
    if (e.id && e.version == image.version && e.width == image.width && e.height == image.height) return e.id;
    if (!e.id) gl_->GenTextures(1, &e.id);
    gl_->BindTexture(GL_TEXTURE_2D, e.id);
    // A picture that can be made again gives its pixels up once uploaded (Image::remake): the
    // driver keeps its own copy. Those pictures are never const objects, only handed out as such.
    Image& pixels = const_cast<Image&>(image);
    if (image.remake && image.rgba.empty() && !image.empty() && !pixels.remake(pixels))
        Log::Warning("[window] A texture's pixels could not be made again; it draws plain");
    // A picture whose buffer does not match its size is drawn as a plain quad, never read past.
    bool sane =
        !image.empty() && image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
    // The size check above widens width to size_t before multiplying, so large pictures do not
    // overflow int. A 2 by 2 picture needs 16 bytes; with fewer, this single white pixel is
    // uploaded in its place, and the quad shows its own colour.
    static const std::uint8_t white[4] = {255, 255, 255, 255};
    gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sane ? image.width : 1, sane ? image.height : 1, 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, sane ? image.rgba.data() : white);
    gl_->GenerateMipmap(GL_TEXTURE_2D);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    if (image.remake) std::vector<std::uint8_t>().swap(pixels.rgba);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    e.version = image.version;
    e.width = image.width;
    e.height = image.height;
    return e.id;
}

// Clears whichever framebuffer is bound. The scissor test and the depth mask limit a clear, so
// both are reset first.
void GlRenderer::ClearScreen(glm::ivec2 screen, glm::vec4 c) {
    gl_->Viewport(0, 0, screen.x, screen.y);
    gl_->Disable(GL_SCISSOR_TEST);
    gl_->DepthMask(GL_TRUE);
    gl_->ClearColor(c.r, c.g, c.b, c.a);
    gl_->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Makes p the program in use and brings its per-pass uniforms up to date. Uniform values belong to
// a program, so a pass that uses three programs sends the camera and light three times.
GlRenderer::MeshProgram& GlRenderer::Use(MeshProgram& p, const RenderFrame& frame, const RenderPass& pass,
                                         const glm::mat4& viewProjection) {
    const Api& gl = *gl_;
    // This shortcut holds only while current_ names the program GL really has bound, so code that
    // calls UseProgram elsewhere has to set current_ to null, as DrawOverlay does.
    if (&p != current_) {
        gl.UseProgram(p.program.id());
        current_ = &p;
    }
    // Camera and light go to each program once per pass, when it is first used in it.
    if (p.passStamp != passStamp_) {
        p.passStamp = passStamp_;
        gl.Uniform1i(p.u.texture, 0);
        gl.UniformMatrix4fv(p.u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        gl.Uniform3fv(p.u.lightDirection, 1, glm::value_ptr(frame.lightDirection));
        gl.Uniform3fv(p.u.lightColor, 1, glm::value_ptr(frame.lightColor));
        gl.Uniform3fv(p.u.ambient, 1, glm::value_ptr(frame.ambient));
        gl.Uniform3fv(p.u.eye, 1, glm::value_ptr(pass.eye));
        gl.Uniform3fv(p.u.viewUp, 1, glm::value_ptr(pass.viewUp));
    }
    return p;
}

// Draws the passes of a frame to the bound framebuffer, or through the smaller target when scale
// is below 1. A draw whose program cannot be built is skipped and the rest go on.
void GlRenderer::Draw(const RenderFrame& frame, float scale) {
    const Api& gl = *gl_;
    ++frame_;
    const glm::ivec2 screen = glm::max(frame.screen, glm::ivec2(1));
    // Rounded to the nearest pixel and never below 1. A width of 1001 at scale 0.5 becomes 501;
    // 100 at 0.999 becomes 100 again, and if both sides come out unchanged the detour is not
    // taken.
    const glm::ivec2 reduced = glm::max(glm::ivec2(glm::vec2(screen) * scale + 0.5f), glm::ivec2(1));
    const bool scaled = scale < 1.0f && !frame.passes.empty() && reduced != screen && ScaledTarget(reduced);
    // A viewport's edges land on the reduced picture's pixels the way they would on the screen's.
    auto place = [&](glm::ivec4 v) {
        if (!scaled) return v;
        const glm::vec2 k = glm::vec2(reduced) / glm::vec2(screen);
        // Both edges are rounded, not the width, so neighbouring viewports still meet. With 1001
        // reduced to 501, viewports of 0 to 500 and 500 to 1001 become 0 to 250 and 250 to 501,
        // with no gap between them.
        const glm::ivec2 lo = glm::ivec2(glm::vec2(v.x, v.y) * k + 0.5f);
        const glm::ivec2 hi = glm::ivec2(glm::vec2(v.x + v.z, v.y + v.w) * k + 0.5f);
        return glm::ivec4(lo, hi - lo);
    };
    // The target still holds the last frame and the whole of it is copied to the screen, so parts
    // that no pass covers have to be cleared here.
    if (scaled) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, scaled_.framebuffer);
        gl.Disable(GL_SCISSOR_TEST);
        gl.DepthMask(GL_TRUE);
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    gl.BindVertexArray(dynamicVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    // The moving geometry of all passes goes up in one buffer; draw calls without a mesh pick
    // their part of it by firstVertex and vertexCount.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.dynamicVertices.size() * sizeof(Vertex)),
                  frame.dynamicVertices.empty() ? nullptr : frame.dynamicVertices.data(), GL_STREAM_DRAW);

    gl.ActiveTexture(GL_TEXTURE0);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    // Every mesh builder winds a face clockwise as seen from outside (in our left-handed frame,
    // which is also how it lands on screen). Blended surfaces (the net, effects) are seen from
    // both sides and keep both faces.
    gl.CullFace(GL_BACK);
    gl.Disable(GL_CULL_FACE);
    // culling and frontFace mirror the GL state just set, to save repeated calls. Any change to
    // that state inside the loop has to update them as well.
    bool culling = false;
    GLenum frontFace = GL_CW;
    gl.FrontFace(frontFace);
    current_ = nullptr;

    for (const RenderPass& pass : frame.passes) {
        ++passStamp_;
        glm::ivec4 v = place(pass.viewport);
        gl.Viewport(v.x, v.y, v.z, v.w);
        // The viewport does not limit a clear, so without the scissor box one pass would wipe the
        // views of the others.
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(v.x, v.y, v.z, v.w);
        // A blended draw in the previous pass may have left depth writing off, and the depth clear
        // would then do nothing.
        gl.DepthMask(GL_TRUE);
        if (pass.clear == CameraClear::SolidColor) {
            gl.ClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (pass.clear == CameraClear::DepthOnly) {
            gl.Clear(GL_DEPTH_BUFFER_BIT);
        }
        const glm::mat4 viewProjection = pass.projection * pass.view;
        const Material* bound = nullptr;
        const MeshProgram* boundProgram = nullptr;
        for (const DrawCall& d : pass.draws) {
            const Material& m = *d.material;
            const Image* tex = m.mainTexture();
            const MeshEntry* entry = d.mesh ? &MeshFor(*d.mesh) : nullptr;
            // Unlit, the normals do not matter: one program serves both kinds of mesh.
            const bool card = m.cardRadius > 0.0f && d.mesh;
            // Geometry without a mesh counts as smooth, since no entry says whether its normals
            // vary.
            const bool smooth = m.lit && !card && (!entry || entry->smooth);
            const unsigned features =
                (tex ? kTextured : 0u) | (m.lit ? kLit : 0u) | (smooth ? kSmooth : 0u) | (card ? kCard : 0u);
            MeshProgram* program = ProgramFor(features);
            if (!program) continue;
            MeshProgram& p = Use(*program, frame, pass, viewProjection);
            // Both are compared because uniforms stay with their program: the same material under
            // another program has to be sent again. The colour is left out of this block, as the
            // tint can differ from draw to draw.
            if (&m != bound || &p != boundProgram) {
                ApplyBlend(gl, m.blend());
                gl.Uniform1f(p.u.lit, m.lit ? 1.0f : 0.0f);
                gl.Uniform1f(p.u.cardRadius, card ? m.cardRadius : 0.0f);
                gl.Uniform1f(p.u.useTexture, tex ? 1.0f : 0.0f);
                gl.Uniform2fv(p.u.uvScale, 1, glm::value_ptr(m.textureScale));
                if (tex) {
                    gl.BindTexture(GL_TEXTURE_2D, TextureFor(*tex));
                    // Wrapping is stored in the texture, and the overlay sets the same texture to
                    // clamp, so it is set at each bind rather than once at upload.
                    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
                }
                bound = &m;
                boundProgram = &p;
            }
            // A card turns to the camera in the vertex shader, whichever way its corners run.
            const bool cull = !reference_ && !m.transparent() && !card;
            if (cull != culling) {
                (cull ? gl.Enable : gl.Disable)(GL_CULL_FACE);
                culling = cull;
            }
            glm::vec4 colour = m.color() * d.tint;
            gl.Uniform4fv(p.u.color, 1, glm::value_ptr(colour));
            if (d.mesh) {
                // A mirroring transform (a negative scale) turns the winding round.
                const GLenum front = glm::determinant(glm::mat3(d.model)) < 0.0f ? GL_CCW : GL_CW;
                if (front != frontFace) {
                    gl.FrontFace(front);
                    frontFace = front;
                }
                gl.UniformMatrix4fv(p.u.model, 1, GL_FALSE, glm::value_ptr(d.model));
                // Spares variants that do not use the matrix the cost of an inverse on each draw.
                if (p.u.normalMatrix >= 0) {
                    // The inverse transpose keeps normals at right angles to a surface under
                    // uneven scale: where the model stretches x by 2, the normal's x is halved.
                    glm::mat4 normalMatrix = glm::transpose(glm::inverse(d.model));
                    gl.UniformMatrix4fv(p.u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
                }
                gl.BindVertexArray(entry->vao);
                gl.DrawElements(GL_TRIANGLES, entry->indexCount, GL_UNSIGNED_INT, nullptr);
                triangles_ += static_cast<std::size_t>(entry->indexCount) / 3;
            } else {
                // Trails and sparks are built facing the camera either way round.
                if (culling) {
                    gl.Disable(GL_CULL_FACE);
                    culling = false;
                }
                // These vertices are drawn where they stand; d.model is not applied to them.
                static const glm::mat4 identity(1.0f);
                gl.UniformMatrix4fv(p.u.model, 1, GL_FALSE, glm::value_ptr(identity));
                gl.UniformMatrix4fv(p.u.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity));
                gl.BindVertexArray(dynamicVao_);
                gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(d.firstVertex),
                              static_cast<GLsizei>(d.vertexCount));
                triangles_ += d.vertexCount / 3;
            }
            ++drawCalls_;
        }
    }
    // Hands GL back in a plain state for the code that follows. The scissor test in particular has
    // to be off before the copy below, which it would otherwise cut to the last pass's viewport.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.FrontFace(GL_CCW);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(0);
    // Stretches the reduced picture over the whole screen and leaves the screen's framebuffer
    // bound, so an overlay drawn next keeps its full sharpness.
    if (scaled) {
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, scaled_.framebuffer);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.BlitFramebuffer(0, 0, reduced.x, reduced.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                           GL_LINEAR);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Draws the quads in list order with no depth test, so later ones cover earlier ones. A non-null
// only limits all drawing to that box. Depth testing is left off at the end; Draw turns it on
// again for itself.
void GlRenderer::DrawOverlay(const DrawList2D& list, glm::ivec2 screen, const glm::ivec4* only) {
    if (list.quads.empty()) return;
    const Api& gl = *gl_;
    std::vector<OverlayVertex> verts;
    verts.reserve(list.quads.size() * 6);
    for (const Quad2D& q : list.quads) {
        glm::vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
        // uv (0,0) is the image's top-left, and images are uploaded top row first.
        glm::vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, q.uvMin};
        if (q.rotation != 0.0f) {
            float c = std::cos(q.rotation), s = std::sin(q.rotation);
            for (auto& p : corners) {
                glm::vec2 d = p - q.pivot;
                // Turns the corner about the pivot: with the pivot at (0, 0) and a quarter turn,
                // (1, 0) goes to (0, 1). The uvs stay with their corners, so the picture turns
                // too.
                p = q.pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
            }
        }
        // Two triangles per quad, six vertices each time, so quad n starts at vertex 6n; the draw
        // call below depends on that.
        for (int i : {0, 1, 2, 0, 2, 3}) verts.push_back({corners[i], uvs[i], q.color});
    }
    gl.Viewport(0, 0, screen.x, screen.y);
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.ActiveTexture(GL_TEXTURE0);
    float screenSize[2] = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
    for (const Program* o : {&overlayPlain_, &overlayTextured_}) {
        gl.UseProgram(o->id());
        gl.Uniform2fv(o->Uniform(gl, "u_screen"), 1, screenSize);
    }
    // The loop above leaves the textured program in use, so this has to name the last one in its
    // list.
    const Program* overlayBound = &overlayTextured_;
    current_ = nullptr;
    gl.BindVertexArray(overlayVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(OverlayVertex)),
                  verts.data(), GL_STREAM_DRAW);
    // Consecutive quads with the same texture and clip go out as one draw.
    std::size_t start = 0;
    // Only neighbours in the list are joined, because gathering quads from further on would change
    // which one covers which.
    while (start < list.quads.size()) {
        const Quad2D& first = list.quads[start];
        std::size_t end = start + 1;
        while (end < list.quads.size() && list.quads[end].texture == first.texture &&
               list.quads[end].clip == first.clip)
            ++end;
        // A clip width of 0 or less means the quad has no clip of its own. A clip x of 10.5 with
        // width 20.2 spans pixels 10 to 31; inside a box that ends at 25 it becomes x 10, width
        // 15. Boxes that do not meet get size 0 and draw nothing, as GL rejects a negative scissor
        // size.
        if (first.clip.z > 0.0f || only) {
            glm::ivec4 box = only ? *only : glm::ivec4(0, 0, screen.x, screen.y);
            if (first.clip.z > 0.0f) {
                const int x0 = std::max(box.x, static_cast<int>(std::floor(first.clip.x)));
                const int y0 = std::max(box.y, static_cast<int>(std::floor(first.clip.y)));
                const int x1 =
                    std::min(box.x + box.z, static_cast<int>(std::floor(first.clip.x)) +
                                                static_cast<int>(std::max(0.0f, std::ceil(first.clip.z))));
                const int y1 =
                    std::min(box.y + box.w, static_cast<int>(std::floor(first.clip.y)) +
                                                static_cast<int>(std::max(0.0f, std::ceil(first.clip.w))));
                box = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
            }
            gl.Enable(GL_SCISSOR_TEST);
            gl.Scissor(box.x, box.y, box.z, box.w);
        } else {
            gl.Disable(GL_SCISSOR_TEST);
        }
        const Program* wanted = first.texture ? &overlayTextured_ : &overlayPlain_;
        if (wanted != overlayBound) {
            gl.UseProgram(wanted->id());
            overlayBound = wanted;
        }
        if (first.texture) {
            gl.BindTexture(GL_TEXTURE_2D, TextureFor(*first.texture));
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        // For quads 3 and 4, start is 3 and end is 5: the draw begins at vertex 18 and takes 12
        // vertices, which are 4 triangles.
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        triangles_ += (end - start) * 2;
        ++drawCalls_;
        start = end;
    }
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
}

// Reads the framebuffer now bound for reading into an image with its top row first. It waits for
// the GPU to finish, so it is slow. A screen size below 1 is raised to 1.
Image GlRenderer::ReadPixels(glm::ivec2 screen) {
    Image img(std::max(screen.x, 1), std::max(screen.y, 1));
    std::vector<std::uint8_t> raw(img.rgba.size());
    gl_->Finish();
    gl_->ReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    std::size_t row = static_cast<std::size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)  // GL's first row is the bottom one
        std::copy_n(raw.data() + static_cast<std::size_t>(img.height - 1 - y) * row, row,
                    img.rgba.data() + y * row);
    // Blending changes the stored alpha as well: a quad at 0.5 over an alpha of 1 leaves 0.25 +
    // 0.5 = 0.75.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // a screenshot is opaque
    return img;
}

// Keeps the CPU from running more than about a frame ahead: it marks the end of this frame's
// commands, then waits for the mark left by the previous call. The first call finds no earlier
// mark and does not wait.
void GlRenderer::KeepOneFrameInFlight() {
    GLsync done = gl_->FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sends the new fence to the GPU now, so that the next call has something that can complete.
    gl_->Flush();
    if (inFlight_) {
        // A second is far longer than any frame; past it the frame goes on rather than hang.
        gl_->ClientWaitSync(inFlight_, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        gl_->DeleteSync(inFlight_);
    }
    inFlight_ = done;
}

// Drops cached meshes and textures not used for more than keepFrames frames. With keepFrames at
// 60, something last used in frame 100 is kept through frame 160 and deleted at 161. If it is
// needed later, MeshFor or TextureFor uploads it again.
void GlRenderer::EndFrame(std::uint64_t keepFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            gl_->DeleteVertexArrays(1, &it->second.vao);
            gl_->DeleteBuffers(1, &it->second.vbo);
            gl_->DeleteBuffers(1, &it->second.ibo);
            // erase returns the next entry, so the iterator moves on only in the other branch; the
            // loop header leaves it alone.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            gl_->DeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
