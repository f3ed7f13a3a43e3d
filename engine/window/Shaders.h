#pragma once
// The renderer's shader sources. One body serves desktop GL 3.3 core and GLES 3.0: only the
// version line and the default precision differ, so a phone build needs no second set.
//
// A mesh material compiles to one program per feature set (textured or not, lit or not, lit per
// vertex for flat faces or per pixel for rounded ones, and cards: quads spread into discs facing
// the camera and shaded as spheres): with a software rasteriser every pixel pays for whatever the
// fragment shader does, so an untextured pixel must not fetch a texture and an unlit one must not
// light. The general program (the same body, branching on uniforms) is the plain path pictures
// are compared against.
#include <string>

namespace engine::gl {

enum class Dialect { Core33, Es30 };

struct ShaderSources {
    std::string vertex, fragment;
};

enum MeshFeature : unsigned { kTextured = 1u, kLit = 2u, kSmooth = 4u, kCard = 8u };
constexpr unsigned kMeshVariants = 16;

ShaderSources MeshShader(Dialect dialect, unsigned features);
ShaderSources GeneralMeshShader(Dialect dialect);
ShaderSources OverlayShader(Dialect dialect, bool textured);

}  // namespace engine::gl
