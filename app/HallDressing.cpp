#include "app/HallDressing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/Arena.h"
#include "app/HallAtlas.h"

namespace arena {
namespace {
using engine::Mesh;
using hall_atlas::Design;

enum class Wall { Left, Right, Far, Near };
constexpr Wall kSideWalls[] = {Wall::Left, Wall::Right};
constexpr Wall kEndWalls[] = {Wall::Far, Wall::Near};

// Heights over the hall floor (the stands' top row is about 2.8 over it).
constexpr float kBand = 5.2f;  // the red band, 0.8 high
constexpr float kBoardRow = 6.55f;
constexpr float kPillarFoot = 7.4f;
constexpr float kSideBannerRow = 9.05f;
constexpr float kWindowRow = 12.45f;
constexpr float kLightStrip = 15.25f;
constexpr float kScreenRow = 11.45f;
// The end walls' banners flank the opponent's flag, which hangs at 6.5 over the floor.
constexpr float kBannerRow = 6.5f;
constexpr float kBannerAlong = 4.3f;

constexpr float kScreenDepth = 0.35f;
constexpr glm::vec2 kScreenSize{8.0f, 4.0f};
constexpr glm::vec2 kPane{1.5f, 3.0f};
constexpr float kPaneGap = 0.2f;

// The pillars of the long walls stand where the trusses meet them, between the rows of lamps.
constexpr float kBayPitch = 7.5f;
constexpr float kPillarWidth = 0.6f;
// Truss chords: the lower one level with the lamps' tops, the upper one against the roof.
constexpr float kTrussLow = 16.56f, kTrussHigh = 16.94f, kChord = 0.1f;

std::vector<float> PillarPlaces() {
    std::vector<float> at;
    for (int k = -2; k <= 3; ++k) at.push_back((k - 0.5f) * kBayPitch);
    return at;
}

// The window panes of one long wall: a group in each bay between the pillars, centred in it.
std::vector<float> SidePanes() {
    std::vector<float> edges = PillarPlaces();
    edges.insert(edges.begin(), -kHallHalfLength);
    edges.push_back(kHallHalfLength);
    std::vector<float> at;
    for (std::size_t b = 0; b + 1 < edges.size(); ++b) {
        const float room = edges[b + 1] - edges[b] - kPillarWidth;
        const int panes = static_cast<int>((room + kPaneGap) / (kPane.x + kPaneGap));
        const float middle = (edges[b] + edges[b + 1]) * 0.5f;
        for (int i = 0; i < panes; ++i)
            at.push_back(middle + (i - (panes - 1) * 0.5f) * (kPane.x + kPaneGap));
    }
    return at;
}
// Either side of the big screen.
constexpr float kEndPanes[] = {-7.4f, -5.6f, 5.6f, 7.4f};

// A frame on a wall's inner face as someone in the hall facing that wall sees it: x to their
// right, y up, z into the wall; `along` is measured from the wall's middle, `off` out into the
// hall. Every wall reads the right way round from inside.
glm::mat4 OnWall(Wall w, float along, float y, float off) {
    const glm::vec3 up(0, 1, 0);
    const glm::mat4 I(1.0f);
    switch (w) {
        case Wall::Far:
            return glm::translate(I, {along, y, kHallHalfLength - off});
        case Wall::Near:
            return glm::rotate(glm::translate(I, {-along, y, -kHallHalfLength + off}), glm::pi<float>(), up);
        case Wall::Left:
            return glm::rotate(glm::translate(I, {-kHallHalfWidth + off, y, along}), -glm::half_pi<float>(),
                               up);
        case Wall::Right:
            return glm::rotate(glm::translate(I, {kHallHalfWidth - off, y, -along}), glm::half_pi<float>(),
                               up);
    }
    return I;
}

// A picture from the atlas, flat on the wall `off` out from it.
void AddPicture(Mesh& signs, Wall w, float along, float y, float off, glm::vec2 size, Design d) {
    Mesh quad = Mesh::Quad(size.x, size.y);
    const glm::vec4 r = hall_atlas::UvRect(d);
    for (engine::Vertex& v : quad.vertices) v.uv = {glm::mix(r.x, r.z, v.uv.x), glm::mix(r.y, r.w, v.uv.y)};
    signs.Append(quad, OnWall(w, along, y, off));
}

// A box standing out from the wall by its depth (`size.z`), vertex-tinted.
void AddOnWall(Mesh& mesh, Wall w, float along, float y, glm::vec3 size, glm::vec4 tint) {
    mesh.Append(Mesh::Box(size), OnWall(w, along, y, size.z * 0.5f), tint);
}

void AddBox(Mesh& shell, const glm::mat4& at, glm::vec3 size, float shade) {
    shell.Append(Mesh::Box(size), at, {shade, shade, shade, 1.0f});
}

// The glass of a pane, darker at the top where the evening shows through, in four lights: the
// wall shows between them as the bars. `tint` undoes the material's colour.
void AddGlass(Mesh& glow, Wall w, float along, float y, glm::vec4 tint) {
    const glm::vec3 top{0.10f, 0.15f, 0.30f}, bottom{0.34f, 0.46f, 0.64f};
    const float bar = 0.08f, width = (kPane.x - 3 * bar) * 0.5f, upper = kPane.y * 0.3f;
    const float heights[2] = {upper, kPane.y - 3 * bar - upper};
    const float paneTop = y + kPane.y * 0.5f;
    float lightTop = paneTop - bar;
    for (float h : heights) {
        const float middle = lightTop - h * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            Mesh light = Mesh::Quad(width, h);
            // A faint sheen on the upper right light.
            const float sheen = side > 0 && h == heights[0] ? 1.15f : 1.0f;
            for (engine::Vertex& v : light.vertices) {
                const float down = (paneTop - (middle + v.position.y)) / kPane.y;
                v.color = glm::vec4(glm::mix(top, bottom, down) * sheen, 1.0f) / tint;
            }
            glow.Append(light, OnWall(w, along + side * (bar + width) * 0.5f, middle, 0.02f));
        }
        lightTop -= h + bar;
    }
}

// Two chords and a zigzag of struts between them: seen from the floor, few members read as steel.
void AddTruss(Mesh& shell, float z) {
    const glm::mat4 I(1.0f);
    const float span = kHallHalfWidth * 2;
    const int panels = 8;
    const float panel = span / panels;
    const float webLow = kTrussLow + kChord * 0.5f, webHigh = kTrussHigh - kChord * 0.5f;
    const float rise = webHigh - webLow, webMiddle = (webLow + webHigh) * 0.5f;
    const float strut = std::hypot(panel, rise), slope = std::atan2(rise, panel);
    AddBox(shell, glm::translate(I, {0, kTrussHigh, z}), {span, kChord, 0.14f}, 0.5f);
    AddBox(shell, glm::translate(I, {0, kTrussLow, z}), {span, kChord, 0.14f}, 0.5f);
    for (int i = 0; i < panels; ++i) {
        const float x = -kHallHalfWidth + (i + 0.5f) * panel;
        const float turn = i % 2 == 0 ? slope : -slope;
        AddBox(shell, glm::rotate(glm::translate(I, {x, webMiddle, z}), turn, {0, 0, 1}),
               {strut, 0.07f, 0.07f}, 0.5f);
    }
}
}  // namespace

void DressShell(Mesh& shell, float floorY) {
    const float height = kCeilingHeight - floorY;
    for (engine::Vertex& v : shell.vertices) {
        const float t = std::clamp((v.position.y - floorY) / height, 0.0f, 1.0f);
        v.color *= glm::vec4(glm::vec3(glm::mix(1.0f, 0.55f, t)), 1.0f);
    }
    // The structure goes first in the mesh: drawn before the big faces behind it, it hides them
    // from shading instead of being painted over them.
    Mesh dressed;
    const glm::vec4 dark{0.3f, 0.3f, 0.3f, 1.0f};
    for (Wall w : kSideWalls) {
        const float pillarHeight = kCeilingHeight - (floorY + kPillarFoot);
        for (float z : PillarPlaces())
            AddOnWall(dressed, w, z, floorY + kPillarFoot + pillarHeight * 0.5f,
                      {kPillarWidth, pillarHeight, 0.25f}, {0.7f, 0.7f, 0.7f, 1.0f});
    }
    // The big screens' housings: a rim round each, the wall showing behind the screen's face.
    const float rim = 0.3f, y = floorY + kScreenRow;
    const float across = kScreenSize.x * 0.5f + rim * 0.5f, upDown = kScreenSize.y * 0.5f + rim * 0.5f;
    for (Wall w : kEndWalls) {
        for (float s : {-1.0f, 1.0f}) {
            AddOnWall(dressed, w, 0.0f, y + s * upDown, {kScreenSize.x + 2 * rim, rim, kScreenDepth}, dark);
            AddOnWall(dressed, w, s * across, y, {rim, kScreenSize.y, kScreenDepth}, dark);
        }
    }
    // Trusses across the hall between the rows of lamps, and rails along it the lamps hang from.
    for (float z : PillarPlaces()) AddTruss(dressed, z);
    for (float x : {-4.5f, 0.0f, 4.5f})
        AddBox(dressed, glm::translate(glm::mat4(1.0f), {x, kCeilingHeight - kLampDrop + 0.22f, 0}),
               {0.12f, 0.1f, kHallHalfLength * 2}, 0.45f);
    dressed.Append(shell, glm::mat4(1.0f));
    shell = std::move(dressed);
}

void AddGlowingPieces(Mesh& lamps, glm::vec4 lampColour, float floorY) {
    const glm::vec4 red = glm::vec4{0.85f, 0.16f, 0.14f, 1.0f} / lampColour;
    const glm::vec4 strip = glm::vec4{1.0f, 0.96f, 0.84f, 1.0f} / lampColour;
    for (Wall w : kSideWalls) {
        // The red band at the height of the stands' top row.
        AddOnWall(lamps, w, 0.0f, floorY + kBand, {kHallHalfLength * 2 - 1.0f, 0.8f, 0.05f}, red);
        AddOnWall(lamps, w, 0.0f, floorY + kLightStrip, {kHallHalfLength * 2 - 0.6f, 0.12f, 0.04f}, strip);
        for (float along : SidePanes()) AddGlass(lamps, w, along, floorY + kWindowRow, lampColour);
    }
    for (Wall w : kEndWalls) {
        AddOnWall(lamps, w, 0.0f, floorY + kLightStrip, {kHallHalfWidth * 2 - 0.6f, 0.12f, 0.04f}, strip);
        for (float along : kEndPanes) AddGlass(lamps, w, along, floorY + kWindowRow, lampColour);
    }
}

Mesh BuildSigns(float floorY) {
    Mesh signs;
    int design = 0;
    auto nextBoard = [&design] { return static_cast<Design>(design++ % hall_atlas::kBoardDesigns); };
    for (Wall w : kSideWalls) {
        // A ribbon of advertising boards over the red band, lit from behind, edge to edge.
        const glm::vec2 board{5.4f, 1.3f};
        const float pitch = board.x;
        const int boards = 8;
        design = w == Wall::Left ? 0 : 2;
        for (int k = 0; k < boards; ++k)
            AddPicture(signs, w, (k - (boards - 1) * 0.5f) * pitch, floorY + kBoardRow, 0.03f, board,
                       nextBoard());
        // Under the windows of each full bay a banner, red and blue in turn.
        const std::vector<float> pillars = PillarPlaces();
        for (std::size_t b = 0; b + 1 < pillars.size(); ++b)
            AddPicture(signs, w, (pillars[b] + pillars[b + 1]) * 0.5f, floorY + kSideBannerRow, 0.02f,
                       {1.3f, 2.6f},
                       (b + (w == Wall::Left ? 1 : 0)) % 2 ? Design::BannerRed : Design::BannerBlue);
    }
    for (Wall w : kEndWalls) {
        // Boards along the foot of the wall, behind the stage.
        const glm::vec2 board{4.5f, 1.125f};
        const float pitch = 4.65f;
        for (int k = 0; k < 4; ++k)
            AddPicture(signs, w, (k - 1.5f) * pitch, floorY + 0.1f + board.y * 0.5f, 0.03f, board,
                       nextBoard());
        AddPicture(signs, w, -kBannerAlong, floorY + kBannerRow, 0.02f, {1.7f, 3.4f}, Design::BannerRed);
        AddPicture(signs, w, kBannerAlong, floorY + kBannerRow, 0.02f, {1.7f, 3.4f}, Design::BannerBlue);
        AddPicture(signs, w, 0.0f, floorY + kScreenRow, kScreenDepth - 0.05f, kScreenSize, Design::Screen);
    }
    // The near end has no flag: the game's name hangs where the far end shows the opponent's.
    AddPicture(signs, Wall::Near, 0.0f, floorY + kBannerRow, 0.02f, {6.0f, 1.5f}, Design::BoardTitle);
    signs.RecalculateBounds();
    return signs;
}

engine::MaterialPtr SignMaterial() {
    auto m = engine::MakeMaterial(glm::vec4(1.0f));
    m->lit = false;
    m->SetMainTexture(hall_atlas::Picture());
    return m;
}

}  // namespace arena
