#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"
#include "test_paths.hpp"

namespace lk::testing {

/// Runs each test on a fresh engine and fails it on any logged fault it did not expect.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::resetCounts();
        previousSink_ = Log::setSink([this](const LogLine& line) {
            if (line.level >= LogLevel::Warning)
                logged_.push_back(std::string(line.topic) + ": " + std::string(line.text));
        });
        makeEngine();
    }
    void TearDown() override {
        engine_.reset();
        Log::setSink(previousSink_);
        EXPECT_EQ(Log::faults(), expectedFaults_) << "faults logged:\n" << joined();
    }

    /// Starts a new engine, as a relaunch of the game does.
    void makeEngine(EngineSetup setup = {}) {
        engine_.reset();
        if (setup.assets.empty()) setup.assets = assets();
        engine_ = std::make_unique<Engine>(std::move(setup));
    }
    /// The folder of test documents.
    static std::filesystem::path assets() { return std::filesystem::path(LATCHKEY_TEST_ASSETS); }

    Engine& engine() { return *engine_; }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) engine_->tick();
    }
    /// This test logs `n` faults on purpose.
    void expectFaults(int n) { expectedFaults_ = n; }
    std::string joined() const {
        std::string s;
        for (const auto& l : logged_) s += l + "\n";
        return s;
    }
    const std::vector<std::string>& logged() const { return logged_; }

private:
    std::unique_ptr<Engine> engine_;
    Log::Sink previousSink_;
    std::vector<std::string> logged_;
    int expectedFaults_ = 0;
};

}  // namespace lk::testing
