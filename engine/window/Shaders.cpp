/*
 * Builds GLSL source text for the mesh and overlay programs by putting a version header and a
 * block of defines in front of shared shader bodies. Feature programs fix their choices with 0 or
 * 1 defines, while the general one reads them from uniforms. Nothing is compiled here; the result
 * is a vertex and a fragment string.
 */
#include "engine/window/Shaders.h"

namespace engine::gl {
namespace {
// GLSL ES has no default float precision in fragment shaders, so that header must state one;
// desktop GLSL needs none.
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
uniform float u_cardRadius;
#define USE_TEXTURE (u_useTexture > 0.5)
#define USE_LIGHT (u_lit > 0.5)
#define USE_CARD (u_cardRadius > 0.0)
#define NEED_UV 1
#define PIXEL_LIGHT 1
#define VERTEX_LIGHT 0
#define CARDS 1
#else
#define USE_TEXTURE (TEXTURED == 1)
#define USE_LIGHT (LIT == 1)
#define USE_CARD (CARD == 1)
#define NEED_UV TEXTURED
// A mesh of flat faces (one normal per triangle) gets the same light at every pixel of a face, so
// it is lit once per vertex; a rounded one keeps its light per pixel. A card lights its own sphere.
#define PIXEL_LIGHT (LIT == 1 && SMOOTH == 1 && CARD == 0)
#define VERTEX_LIGHT (LIT == 1 && SMOOTH == 0 && CARD == 0)
#define CARDS CARD
#endif
#define NEED_NORMAL (PIXEL_LIGHT || VERTEX_LIGHT)

)";

// A card's vertices must share the sphere's centre as position and differ in a_uv, which picks the
// corner: uv (0, 1) becomes (-1, 1). The extent follows the cone that touches the sphere: radius 1
// seen from distance 2 gives 1 * 1 / sqrt(3), about 0.577. Distance is held at 1.01 radii or more
// to keep the root above zero, and a fixed right axis stands in when the view's up lies along the
// line of sight.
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
#if NEED_UV
uniform vec2 u_uvScale;
out vec2 v_uv;
#endif
#if CARDS
// The card stands at the front of its sphere, square to the line of sight, as large as the
// sphere's outline; the light is expressed in the card's own axes (right, up, towards the eye),
// which is all a pixel needs to light the sphere's surface behind it.
uniform vec3 u_eye;
uniform vec3 u_viewUp;
#ifndef GENERAL
uniform float u_cardRadius;
#endif
out vec2 v_corner;
out vec3 v_cardLight;
#endif
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
#if CARDS
    v_corner = vec2(0.0);
    v_cardLight = vec3(0.0);
    if (USE_CARD) {
        vec3 toEye = u_eye - world.xyz;
        float d = max(length(toEye), u_cardRadius * 1.01);
        vec3 back = toEye / d;
        vec3 side = cross(u_viewUp, back);
        vec3 right = dot(side, side) > 1e-8 ? normalize(side) : vec3(1.0, 0.0, 0.0);
        vec3 up = cross(back, right);
        vec2 corner = a_uv * 2.0 - 1.0;
        float r = u_cardRadius;
        float extent = (d - r) * r / sqrt(d * d - r * r);
        world.xyz += back * r + (right * corner.x + up * corner.y) * extent;
        v_corner = corner;
        v_cardLight = vec3(dot(-u_lightDirection, right), dot(-u_lightDirection, up), dot(-u_lightDirection, back));
    }
#endif
#if PIXEL_LIGHT
    v_normal = mat3(u_normalMatrix) * a_normal;
#endif
#if NEED_UV
    v_uv = a_uv * u_uvScale;
#endif
    v_color = a_color;
#if VERTEX_LIGHT
    // A flat face has one light at every pixel: it goes into the colour, one input fewer for
    // every pixel to interpolate.
    vec3 n = normalize(mat3(u_normalMatrix) * a_normal);
    v_color.rgb *= u_ambient + u_lightColor * max(dot(n, -u_lightDirection), 0.0);
#endif
    gl_Position = u_viewProjection * world;
}
)";

// Vertex-lit programs arrive with light already in v_color, so nothing is added here. For a card,
// the corner gives the sphere's normal: (0.6, 0) has z = sqrt(1 - 0.36) = 0.8, and points outside
// the unit circle are discarded. The interpolated v_normal is normalized again because blending
// between corners shortens it. Light changes rgb and leaves alpha alone. The !PIXEL_LIGHT test
// keeps the light uniforms from being declared twice in the general program.
const char* kMeshFragment = R"(
#if PIXEL_LIGHT
in vec3 v_normal;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
#endif
#if NEED_UV
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
#if CARDS
in vec2 v_corner;
in vec3 v_cardLight;
#if !PIXEL_LIGHT
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
#endif
#endif
in vec4 v_color;
uniform vec4 u_color;
out vec4 o_color;
void main() {
#if CARDS
    float across = dot(v_corner, v_corner);
    if (USE_CARD && across > 1.0) discard;
#endif
    vec4 base = u_color * v_color;
#if NEED_UV
    if (USE_TEXTURE) base *= texture(u_texture, v_uv);
#endif
    vec3 rgb = base.rgb;
#if CARDS
    if (USE_CARD && USE_LIGHT) {
        vec3 n = vec3(v_corner, sqrt(max(1.0 - across, 0.0)));
        rgb *= u_ambient + u_lightColor * max(dot(n, v_cardLight), 0.0);
    }
#endif
#if PIXEL_LIGHT
    if (USE_LIGHT && !USE_CARD) {
        vec3 n = normalize(v_normal);
        float diffuse = max(dot(n, -u_lightDirection), 0.0);
        rgb *= u_ambient + u_lightColor * diffuse;
    }
#endif
    o_color = vec4(rgb, base.a);
}
)";

// Maps pixels to clip space: x 200 on an 800 wide screen gives 200 / 800 * 2 - 1 = -0.5. Pixel y
// already grows upwards, so there is no flip.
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

// The quad's colour tints the picture, alpha included; without a texture the colour is the result.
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

// The order matters: #version has to come before any other code, and the switches test defines
// such as GENERAL, so they follow them. Overlay shaders test TEXTURED directly and go without the
// switches.
ShaderSources Assemble(Dialect d, const std::string& defines, const char* vertex, const char* fragment,
                       bool switches) {
    std::string common = defines + (switches ? kFeatureSwitches : "");
    return {Header(d, false) + common + vertex, Header(d, true) + common + fragment};
}
}  // namespace

// Each define is written out as 0 or 1 because the switches compare the values. kTextured | kLit,
// for example, gives SMOOTH 0 and CARD 0, which selects light per vertex.
ShaderSources MeshShader(Dialect d, unsigned features) {
    std::string defines = std::string("#define TEXTURED ") + ((features & kTextured) ? "1" : "0") +
                          "\n#define LIT " + ((features & kLit) ? "1" : "0") + "\n#define SMOOTH " +
                          ((features & kSmooth) ? "1" : "0") + "\n#define CARD " +
                          ((features & kCard) ? "1" : "0") + "\n";
    return Assemble(d, defines, kMeshVertex, kMeshFragment, true);
}

// Needs no feature defines, since the GENERAL branch of the switches does not read them. It
// carries the code for texture, light and cards at once, and lights per pixel.
ShaderSources GeneralMeshShader(Dialect d) {
    return Assemble(d, "#define GENERAL 1\n", kMeshVertex, kMeshFragment, true);
}

// Textured and plain overlays are separate programs, so plain quads need neither a sampler nor uv
// passed between the stages.
ShaderSources OverlayShader(Dialect d, bool textured) {
    return Assemble(d, std::string("#define TEXTURED ") + (textured ? "1" : "0") + "\n", kOverlayVertex,
                    kOverlayFragment, false);
}

}  // namespace engine::gl
