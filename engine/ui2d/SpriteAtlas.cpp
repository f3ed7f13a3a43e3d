/*
 * Turns sprite names into frames, each a part of a shared image. Parse builds an atlas from a JSON
 * list and its image, Register puts it into a process-wide list, and Lookup searches that list
 * before trying single image files in the search folders. Sprites ask Lookup when their own atlas
 * has no answer.
 */
#include "engine/ui2d/SpriteAtlas.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::ui2d {
namespace {
struct Registry {
    // A vector rather than a map because order matters: Lookup takes the first atlas that has the
    // name.
    std::vector<std::pair<std::string, std::shared_ptr<const SpriteAtlas>>> atlases;
    std::vector<std::string> folders{"UI", "Flags"};
};
// Created on first use, so it is ready even for a call made while other static objects are being
// built.
Registry& R() {
    static Registry r;
    return r;
}
bool ValidName(const std::string& n) {
    // Sprite names become file names below the data roots: no paths, nothing hidden.
    if (n.empty() || n.size() > 128 || n[0] == '.') return false;
    // The cast matters where char is signed: the bytes of a UTF-8 name would be negative there and
    // count as control characters.
    for (char c : n)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}
}  // namespace

// A missing image or a wrong overall shape fails the whole atlas, while a bad entry costs only
// itself.
std::optional<SpriteAtlas> SpriteAtlas::Parse(const std::string& text, std::shared_ptr<const Image> image,
                                              const std::string& label) {
    if (!image || image->empty()) {
        Log::Error("[ui2d] Atlas " + label + " has no image");
        return std::nullopt;
    }
    auto parsed = json::Parse(text);
    if (!parsed) {
        Log::Error("[ui2d] Atlas " + label + " is not a sprite list");
        return std::nullopt;
    }
    auto& json = *parsed;
    if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
        Log::Error("[ui2d] Atlas " + label + " is not a sprite list");
        return std::nullopt;
    }
    SpriteAtlas atlas;
    for (const auto& e : json["sprites"]) {
        // Gives nothing for an entry that is no object or lacks the key, so the checks below can
        // treat each such case alike.
        auto num = [&](const char* key) -> std::optional<double> {
            if (!e.is_object() || !e.contains(key)) return std::nullopt;
            return json::ToDouble(e[key]);
        };
        auto x = num("x"), y = num("y"), w = num("w"), h = num("h");
        std::string name =
            e.is_object() && e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "";
        if (!ValidName(name) || !x || !y || !w || !h || *x < 0 || *y < 0 || *w <= 0 || *h <= 0 ||
            *x + *w > image->width || *y + *h > image->height) {
            Log::Warning("[ui2d] Atlas " + label + ": entry '" + name +
                         "' is malformed or outside the image; skipped");
            continue;
        }
        SpriteFrame f;
        f.image = image;
        // Pixels become shares of the image: x 128 and w 64 in an image 512 wide give 0.25 to
        // 0.375.
        f.uvMin = {*x / image->width, *y / image->height};
        f.uvMax = {(*x + *w) / image->width, (*y + *h) / image->height};
        f.size = {static_cast<float>(*w), static_cast<float>(*h)};
        if (e.contains("border") && e["border"].is_array() && e["border"].size() == 4) {
            for (int i = 0; i < 4; ++i)
                if (auto b = json::ToFloat(e["border"][i])) f.border[i] = std::max(0.0f, *b);
        }
        // When a name occurs twice, the later entry replaces the earlier one.
        atlas.frames_[name] = std::move(f);
    }
    return atlas;
}

// The pointer leads into this atlas and is valid only as long as the atlas lives; Lookup and
// Sprite copy the frame at once.
const SpriteFrame* SpriteAtlas::Find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : frames_) out.push_back(n);
    return out;
}

// Registering a known name again replaces the old atlas and moves it to the end of the search
// order. A null atlas only removes the old one.
void SpriteAtlas::Register(const std::string& atlasName, std::shared_ptr<const SpriteAtlas> atlas) {
    Unregister(atlasName);
    if (atlas) R().atlases.emplace_back(atlasName, std::move(atlas));
}

void SpriteAtlas::Unregister(const std::string& atlasName) {
    std::erase_if(R().atlases, [&](auto& p) { return p.first == atlasName; });
}

// Replaces the default folders instead of adding to them; the order given is the order searched.
void SpriteAtlas::SetSearchFolders(std::vector<std::string> folders) {
    R().folders = std::move(folders);
}

// Returns a copy that shares ownership of its image, so a frame in use outlives the atlas being
// unregistered.
std::optional<SpriteFrame> SpriteAtlas::Lookup(const std::string& name) {
    for (auto& [n, atlas] : R().atlases)
        if (const SpriteFrame* f = atlas->Find(name)) return *f;
    // From here on the name becomes part of a file path, so it must pass the same test as the
    // names in an atlas.
    if (!ValidName(name)) return std::nullopt;
    for (const auto& folder : R().folders) {
        // Textures::Load logs a missing file; look first so a miss in one folder stays quiet.
        if (!Resources::Locate(folder + "/" + name + ".png")) continue;
        // A file that is found but does not load is passed over, and the next folder gets its
        // turn.
        if (auto img = Textures::Load(folder + "/" + name)) {
            SpriteFrame f;
            f.image = img;
            f.size = {static_cast<float>(img->width), static_cast<float>(img->height)};
            return f;
        }
    }
    return std::nullopt;
}

}  // namespace engine::ui2d
