#include "engine/window/Shaders.h"

namespace engine::gl {
namespace {
std::string Header(Dialect d, bool fragment) {
    if (d == Dialect::Core33) return "#version 330 core\n";
    return fragment ? "#version 300 es\nprecision mediump float;\n"
                    : "#version 300 es\nprecision highp float;\n";
}

// TEXTURED and LIT are 0 or 1 in a feature program; the general program sets GENERAL instead and
// reads them from uniforms. Constant conditions cost nothing: the compiler drops the dead code.
const char* kFeatureSwitches = R"(
#ifdef GENERAL
uniform float u_useTexture;
uniform float u_lit;
#define USE_TEXTURE (u_useTexture > 0.5)
#define USE_LIGHT (u_lit > 0.5)
#define NEED_UV 1
#define PIXEL_LIGHT 1
#define VERTEX_LIGHT 0
#else
#define USE_TEXTURE (TEXTURED == 1)
#define USE_LIGHT (LIT == 1)
#define NEED_UV TEXTURED
// A mesh of flat faces (one normal per triangle) gets the same light at every pixel of a face, so
// it is lit once per vertex; a rounded one keeps its light per pixel.
#define PIXEL_LIGHT (LIT == 1 && SMOOTH == 1)
#define VERTEX_LIGHT (LIT == 1 && SMOOTH == 0)
#endif
#define NEED_NORMAL (PIXEL_LIGHT || VERTEX_LIGHT)

)";

const char* kMeshVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
#if NEED_NORMAL
uniform mat4 u_normalMatrix;
#endif
#if PIXEL_LIGHT
out vec3 v_normal;
#endif
#if VERTEX_LIGHT
out vec3 v_light;
#endif
#if NEED_UV
uniform vec2 u_uvScale;
out vec2 v_uv;
#endif
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
#if PIXEL_LIGHT
    v_normal = mat3(u_normalMatrix) * a_normal;
#endif
#if VERTEX_LIGHT
    vec3 n = normalize(mat3(u_normalMatrix) * a_normal);
    v_light = u_ambient + u_lightColor * max(dot(n, -u_lightDirection), 0.0);
#endif
#if NEED_UV
    v_uv = a_uv * u_uvScale;
#endif
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

const char* kMeshFragment = R"(
#if PIXEL_LIGHT
in vec3 v_normal;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
#endif
#if VERTEX_LIGHT
in vec3 v_light;
#endif
#if NEED_UV
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
in vec4 v_color;
uniform vec4 u_color;
out vec4 o_color;
void main() {
    vec4 base = u_color * v_color;
#if NEED_UV
    if (USE_TEXTURE) base *= texture(u_texture, v_uv);
#endif
    vec3 rgb = base.rgb;
#if PIXEL_LIGHT
    if (USE_LIGHT) {
        vec3 n = normalize(v_normal);
        float diffuse = max(dot(n, -u_lightDirection), 0.0);
        rgb *= u_ambient + u_lightColor * diffuse;
    }
#endif
#if VERTEX_LIGHT
    rgb *= v_light;
#endif
    o_color = vec4(rgb, base.a);
}
)";

const char* kOverlayVertex = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screen;
#if TEXTURED
out vec2 v_uv;
#endif
out vec4 v_color;
void main() {
#if TEXTURED
    v_uv = a_uv;
#endif
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(
#if TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 c = v_color;
#if TEXTURED
    c *= texture(u_texture, v_uv);
#endif
    o_color = c;
}
)";

ShaderSources Assemble(Dialect d, const std::string& defines, const char* vertex, const char* fragment,
                       bool switches) {
    std::string common = defines + (switches ? kFeatureSwitches : "");
    return {Header(d, false) + common + vertex, Header(d, true) + common + fragment};
}
}  // namespace

ShaderSources MeshShader(Dialect d, unsigned features) {
    std::string defines = std::string("#define TEXTURED ") + ((features & kTextured) ? "1" : "0") +
                          "\n#define LIT " + ((features & kLit) ? "1" : "0") + "\n#define SMOOTH " +
                          ((features & kSmooth) ? "1" : "0") + "\n";
    return Assemble(d, defines, kMeshVertex, kMeshFragment, true);
}

ShaderSources GeneralMeshShader(Dialect d) {
    return Assemble(d, "#define GENERAL 1\n", kMeshVertex, kMeshFragment, true);
}

ShaderSources OverlayShader(Dialect d, bool textured) {
    return Assemble(d, std::string("#define TEXTURED ") + (textured ? "1" : "0") + "\n", kOverlayVertex,
                    kOverlayFragment, false);
}

}  // namespace engine::gl
