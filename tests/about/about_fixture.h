#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "platform/sim/sim_window_layer.h"

namespace corvane::testing {

inline std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A simulated machine with its own program and user folders, for the information screen
// and what it starts. Dialog events reach a form only through the yield, which delivers
// them when the screensaver form listens, so a silent one does.
class AboutFixture : public ::testing::Test {
  protected:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    AboutFixture() {
        root_ = std::filesystem::temp_directory_path() /
                ("corvane-about-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_ / "program");
        layer = std::make_unique<sim::SimWindowLayer>(kScreenWidth, kScreenHeight,
                                                      root_ / "program", root_ / "user");
        layer->listen(silent_);
    }
    ~AboutFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path root() const { return root_; }
    std::filesystem::path program_file(const std::string& name) const {
        return root_ / "program" / name;
    }
    std::filesystem::path user_file(const std::string& name) const { return root_ / "user" / name; }
    // How the program names a file in a folder: the folder, a backslash and the name.
    static std::string windows_path(const std::filesystem::path& folder, const std::string& name) {
        return folder.string() + "\\" + name;
    }

    static std::string contents(const std::filesystem::path& path) { return file_bytes(path); }
    static void put_file(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Delivers one dialog event at the next yield.
    void deliver(sim::Event event) {
        layer->at(layer->yields + 1, std::move(event));
        layer->yield();
    }

    std::unique_ptr<sim::SimWindowLayer> layer;

  private:
    struct SilentScreensaver final : ScreensaverEvents {
        void key_down(int) override {}
        void mouse_down() override {}
        void mouse_move(float, float) override {}
        void click() override {}
        void activated() override {}
        void preview_time_limit() override {}
        void closed() override {}
    };
    SilentScreensaver silent_;
    std::filesystem::path root_;
};

}  // namespace corvane::testing
