#pragma once
// A test world whose data assets come from a private folder, so a test can hand the loaders
// exactly the bad or odd data it is about; the shipped assets are one call away.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Paths.h"
#include "tests/support/TestWorld.h"

class DataFixture : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        assets_ = testing_support::MakeTempDir("courthero-assets");
        Forget();
    }
    void TearDown() override {
        Forget();
        std::error_code ec;
        std::filesystem::remove_all(assets_, ec);
        TestWorld::TearDown();
    }
    // Serves assets only from the private folder.
    void WriteAsset(const std::string& name, const std::string& text) {
        engine::Paths::OverrideDataRoots({assets_});
        std::ofstream(assets_ / (name + ".json")) << text;
        Forget();
    }
    void UseOnlyPrivateAssets() {
        engine::Paths::OverrideDataRoots({assets_});
        Forget();
    }
    // Each suite says which loaders to reset.
    virtual void Forget() = 0;

    std::filesystem::path assets_;
};
