#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontends/sim/sim_window_layer.h"
#include "host/screensaver_form.h"
#include "support/temp_folders.h"

namespace corvane::testing {

// A simulated machine over fresh folders; the screensaver form runs on it with run_program().
class SimFixture : public ::testing::Test, protected TempFolders {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    SimFixture() { new_layer(); }

    // A fresh machine over the same folders.
    void new_layer() {
        layer = std::make_unique<sim::SimWindowLayer>(kWidth, kHeight, root() / "program",
                                                      root() / "user");
    }

    void put_program_file(const std::string& name, const std::string& bytes) {
        put_file(program_file(name), bytes);
    }

    // Settings that skip the first-run screen: the designed values, in or out of season.
    void put_default_settings() {
        const bool season = layer->date.month == 12 && layer->date.day < 26;
        put_program_file("fhkoyknr.iqn",
                         season ? " 4145 \r\n 1981 \r\n 50 \r\n" : " 4145 \r\n 50 \r\n");
    }

    sim::Ending run_program() { return run_program(layer->roles()); }
    // On some of the layer's roles.
    sim::Ending run_program(const WindowLayer& roles) {
        form1 = std::make_unique<ScreensaverForm>(roles, layer->args);
        layer->listen(*form1);
        return layer->run(*form1);
    }

    std::unique_ptr<sim::SimWindowLayer> layer;
    std::unique_ptr<ScreensaverForm> form1;
};

}  // namespace corvane::testing
