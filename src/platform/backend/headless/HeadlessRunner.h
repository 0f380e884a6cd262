#pragma once
#include <optional>

#include "platform/backend/FrameDriver.h"
#include "platform/backend/Host.h"

// Runs the game on a simulated clock (0.02 s frames, real time simulated too) for its driver
// (the script of timed actions), until the driver has finished. Host::Run's exit status: 0, or
// 1 after the driver failed. Sound goes to the recording device the engine starts with.
class HeadlessRunner final : public Host {
public:
    static constexpr double kFrameSeconds = 0.02;

    explicit HeadlessRunner(FrameDriver& driver) : _driver(driver) {}

private:
    std::optional<double> BeginFrame() override;
    bool EndFrame() override;
    void RunEnded() override;
    int ExitStatus() const override { return _driver.failed() ? 1 : 0; }

    FrameDriver& _driver;
    double _frameEnd = 0;  // the clock the running frame reaches
};
