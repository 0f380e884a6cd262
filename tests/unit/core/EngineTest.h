/*
 * Gives the engine tests a shared fixture and a way to read what the engine logs. The fixture
 * empties the world and the recorder before and after a test, and its helpers step the engine by a
 * fixed time and hand over the journal. LogCapture replaces the default logger while it is in
 * scope, so a test creates it before the action whose warnings it counts.
 */
#pragma once
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "unit/core/Recorder.h"

// Collects the diagnostics (LogWarning/LogError) written while it lives, instead of stderr.
class LogCapture final {
public:
    LogCapture()
        : _previous(spdlog::default_logger()),
          _sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        auto logger = std::make_shared<spdlog::logger>("capture", _sink);
        // Only the message text is kept, with no time or level.
        logger->set_pattern("%v");
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines = _sink->last_formatted();
        for (auto& line : lines)
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        return lines;
    }
    std::string All() const {
        std::string all;
        for (const auto& line : Lines()) all += line + "\n";
        return all;
    }

private:
    // Held so that the destructor can put it back.
    std::shared_ptr<spdlog::logger> _previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _sink;
};

// Every engine test starts from an empty world and leaves one behind.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Engine::ResetForTests();
        Recorder::Reset();
    }
    void TearDown() override {
        // The world goes first, so lines written while it empties are cleared too.
        Engine::ResetForTests();
        Recorder::Reset();
    }
    static void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) Engine::Frame(seconds);
    }
    // The journal since the last call, then cleared.
    static std::vector<std::string> Take() {
        std::vector<std::string> taken;
        // Swapping with an empty vector also clears the journal.
        taken.swap(Recorder::Journal());
        return taken;
    }
};
