// Builds a house-ad bundle for the game's ad server: a folder of PNG pictures and a JSON description
// of the ads go in, a zip of the packed atlas ("ads.png", "ads.txt") and the protobuf record
// ("config.bytes") comes out.
//
//   make_adbundle DESCRIPTION.json IMAGE_FOLDER OUT.zip [--draw-missing]
//
// The description holds the record's fields by name: campaignName, serverURL, secondsTillPoll,
// columnsTip, adConfig [...], adMessageConfig [...]. Every iconImage, badgeImage and screenshotImage
// named there is IMAGE_FOLDER/<name>.png; with --draw-missing a picture that is not there is drawn
// as a placeholder (the sample bundle is made that way, so no picture is kept in the sources).
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "engine/Image.h"
#include "engine/archive/ZipArchive.h"
#include "storage/ProtoModels.pb.h"
#include "storage/ProtoSerializer.h"
#include "tools/assetgen/Raster.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "make_adbundle: %s\n", why.c_str());
    return 1;
}

std::uint32_t NameHash(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// A recognisable picture for a name: a rounded tile in a colour of its own with a simple emblem.
engine::Image Placeholder(const std::string& name, bool screenshot) {
    std::uint32_t h = NameHash(name);
    int w = screenshot ? 384 : 128, hgt = screenshot ? 216 : 128;
    if (name.find("badge") != std::string::npos) w = hgt = 48;
    assetgen::Raster r(w, hgt);
    assetgen::Rgba base = assetgen::Hex(0x404040u | (h & 0xBFBFBFu));
    r.RoundedRect(2, 2, static_cast<float>(w - 2), static_cast<float>(hgt - 2), std::min(w, hgt) * 0.18f,
                  base);
    assetgen::Rgba light(1.0f, 1.0f, 1.0f, 0.9f);
    float cx = w * 0.5f, cy = hgt * 0.5f, s = std::min(w, hgt) * 0.3f;
    switch ((h >> 24) % 4) {
        case 0:
            r.Circle(cx, cy, s, light);
            break;
        case 1:
            r.Star(cx, cy, s * 1.2f, s * 0.5f, 5, 0.0f, light);
            break;
        case 2:
            r.Polygon({{cx - s, cy + s}, {cx, cy - s}, {cx + s, cy + s}}, light);
            break;
        default:
            r.Ring(cx, cy, s * 0.6f, s, light);
            break;
    }
    return r.image();
}

struct Packed {
    std::string name;
    engine::Image image;
    int x = 0, y = 0;
};

}  // namespace

static int Run(int argc, char** argv) {
    if (argc < 4) return Fail("usage: make_adbundle DESCRIPTION.json IMAGE_FOLDER OUT.zip [--draw-missing]");
    fs::path descriptionPath = argv[1], imageDir = argv[2];
    std::string outPath = argv[3];
    bool drawMissing = argc > 4 && std::string(argv[4]) == "--draw-missing";

    std::ifstream in(descriptionPath);
    if (!in) return Fail("cannot read " + descriptionPath.string());
    std::stringstream text;
    text << in.rdbuf();
    ProtoModels::InAppAdsModel model;
    auto status = google::protobuf::util::JsonStringToMessage(text.str(), &model);
    if (!status.ok()) return Fail(descriptionPath.string() + ": " + std::string(status.message()));

    std::set<std::string> names, screenshots;
    for (const auto& ad : model.adconfig()) {
        if (!ad.iconimage().empty()) names.insert(ad.iconimage());
        if (!ad.badgeimage().empty()) names.insert(ad.badgeimage());
    }
    for (const auto& ad : model.admessageconfig()) {
        if (!ad.iconimage().empty()) names.insert(ad.iconimage());
        if (!ad.screenshotimage().empty()) {
            names.insert(ad.screenshotimage());
            screenshots.insert(ad.screenshotimage());
        }
    }

    std::vector<Packed> pictures;
    for (const auto& name : names) {
        fs::path file = imageDir / (name + ".png");
        std::optional<engine::Image> image;
        if (fs::exists(file)) image = engine::Image::LoadPng(file);
        if (!image && drawMissing) image = Placeholder(name, screenshots.count(name) > 0);
        if (!image) return Fail("no picture " + file.string());
        pictures.push_back({name, std::move(*image)});
    }

    // Shelf packing, tallest first, in a 1024-wide sheet with a pixel of air around each picture.
    std::sort(pictures.begin(), pictures.end(),
              [](const Packed& a, const Packed& b) { return a.image.height > b.image.height; });
    const int sheetWidth = 1024;
    int x = 1, y = 1, shelf = 0;
    for (auto& p : pictures) {
        if (p.image.width + 2 > sheetWidth) return Fail(p.name + " is wider than the atlas");
        if (x + p.image.width + 1 > sheetWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.image.width + 1;
        shelf = std::max(shelf, p.image.height);
    }
    int sheetHeight = std::max(1, y + shelf + 1);
    engine::Image sheet(sheetWidth, sheetHeight);
    nlohmann::ordered_json atlas = {{"sprites", nlohmann::ordered_json::array()}};
    for (const auto& p : pictures) {
        for (int row = 0; row < p.image.height; ++row)
            std::copy_n(p.image.pixel(0, row), p.image.width * 4, sheet.pixel(p.x, p.y + row));
        atlas["sprites"].push_back(
            {{"name", p.name}, {"x", p.x}, {"y", p.y}, {"w", p.image.width}, {"h", p.image.height}});
    }

    std::string png = sheet.EncodePng();
    if (png.empty()) return Fail("cannot encode the atlas");
    std::string config;
    try {
        config = ProtoSerializer().Serialize(model);
    } catch (const std::exception& e) {
        return Fail(std::string("cannot encode the configuration: ") + e.what());
    }
    std::string error;
    fs::create_directories(fs::path(outPath).parent_path().empty() ? fs::path(".")
                                                                   : fs::path(outPath).parent_path());
    if (!engine::ZipWriter::WriteFile(
            outPath, {{"ads.txt", atlas.dump(1)}, {"ads.png", png}, {"config.bytes", config}}, error))
        return Fail(error);
    std::printf("make_adbundle: %s: %zu pictures, %d panel ads, %d message ads\n", outPath.c_str(),
                pictures.size(), model.adconfig_size(), model.admessageconfig_size());
    return 0;
}

// A description or picture that breaks a library call is a one-line error, not an abort.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
