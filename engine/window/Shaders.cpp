#include "engine/window/Shaders.h"

namespace engine::gl {
namespace {
std::string Header(Dialect d, bool fragment) {
    if (d == Dialect::Core33) return "#version 330 core\n";
    return fragment ? "#version 300 es\nprecision mediump float;\n" : "#version 300 es\nprecision highp float;\n";
}

const char* kMeshVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec2 u_uvScale;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_normal = mat3(u_normalMatrix) * a_normal;
    v_uv = a_uv * u_uvScale;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

const char* kMeshFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform float u_useTexture;
uniform float u_lit;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
    vec4 base = u_color * v_color;
    if (u_useTexture > 0.5) base *= texture(u_texture, v_uv);
    vec3 rgb = base.rgb;
    if (u_lit > 0.5) {
        vec3 n = normalize(v_normal);
        float diffuse = max(dot(n, -u_lightDirection), 0.0);
        rgb *= u_ambient + u_lightColor * diffuse;
    }
    o_color = vec4(rgb, base.a);
}
)";

const char* kOverlayVertex = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_useTexture;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (u_useTexture > 0.5) c *= texture(u_texture, v_uv);
    o_color = c;
}
)";
}  // namespace

ShaderSources MeshShader(Dialect d) { return {Header(d, false) + kMeshVertex, Header(d, true) + kMeshFragment}; }
ShaderSources OverlayShader(Dialect d) {
    return {Header(d, false) + kOverlayVertex, Header(d, true) + kOverlayFragment};
}

}  // namespace engine::gl
