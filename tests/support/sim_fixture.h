#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "host/screensaver_form.h"
#include "platform/sim/sim_window_layer.h"

namespace corvane::testing {

// A simulated machine with a fresh program folder and user folder; the screensaver form
// runs on it with run_program().
class SimFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    SimFixture() {
        root_ = std::filesystem::temp_directory_path() /
                ("corvane-test-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_ / "program");
        new_layer();
    }

    // A fresh machine over the same folders.
    void new_layer() {
        layer = std::make_unique<sim::SimWindowLayer>(kWidth, kHeight, root_ / "program",
                                                      root_ / "user");
    }
    ~SimFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path program_file(const std::string& name) const {
        return root_ / "program" / name;
    }
    std::filesystem::path user_file(const std::string& name) const { return root_ / "user" / name; }

    void put_program_file(const std::string& name, const std::string& bytes) {
        std::ofstream(program_file(name), std::ios::binary) << bytes;
    }
    static std::string contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // Settings that skip the first-run screen: the designed values, in or out of season.
    void put_default_settings() {
        const bool season = layer->date.month == 12 && layer->date.day < 26;
        put_program_file("fhkoyknr.iqn", season ? " 4145 \r\n 1981 \r\n 50 \r\n" : " 4145 \r\n 50 \r\n");
    }

    sim::Ending run_program() {
        form1 = std::make_unique<ScreensaverForm>(*layer);
        layer->listen(*form1);
        return layer->run([&] { form1->load(); });
    }

    std::unique_ptr<sim::SimWindowLayer> layer;
    std::unique_ptr<ScreensaverForm> form1;

private:
    std::filesystem::path root_;
};

}  // namespace corvane::testing
