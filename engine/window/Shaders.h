#pragma once
// The renderer's shader sources. One body serves desktop GL 3.3 core and GLES 3.0: only the
// version line and the default precision differ, so a phone build needs no second set.
#include <string>

namespace engine::gl {

enum class Dialect { Core33, Es30 };

struct ShaderSources {
    std::string vertex, fragment;
};

ShaderSources MeshShader(Dialect dialect);
ShaderSources OverlayShader(Dialect dialect);

}  // namespace engine::gl
