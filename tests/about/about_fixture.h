#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontends/sim/sim_window_layer.h"
#include "support/temp_folders.h"

namespace corvane::testing {

// A simulated machine with its own program and user folders, for the information screen
// and what it starts. Dialog events reach a form only through the yield, which delivers
// them when the screensaver form listens, so a silent one does.
class AboutFixture : public ::testing::Test, protected TempFolders {
protected:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    AboutFixture() {
        layer = std::make_unique<sim::SimWindowLayer>(kScreenWidth, kScreenHeight,
                                                      root() / "program", root() / "user");
        layer->listen(silent_);
    }

    // The path the simulated front end makes for a file of the program in a folder.
    static std::string path_in(const std::filesystem::path& folder, const std::string& name) {
        return (folder / name).string();
    }

    // Delivers one dialog event at the next yield.
    void deliver(sim::Event event) {
        layer->at(layer->yields + 1, std::move(event));
        layer->yield();
    }

    std::unique_ptr<sim::SimWindowLayer> layer;

private:
    struct SilentScreensaver final : ScreensaverEvents {
        bool ended() const override { return false; }
        void key_down(Key) override {}
        void mouse_down() override {}
        void mouse_move(float, float) override {}
        void click() override {}
        void activated() override {}
        void preview_time_limit() override {}
        void closed() override {}
    };
    SilentScreensaver silent_;
};

}  // namespace corvane::testing
