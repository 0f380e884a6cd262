#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {
// The test program ends as a run does: every subsystem lets go before static destruction.
class EngineShutdown final : public ::testing::Environment {
public:
    void TearDown() override { Engine::Shutdown(); }
};

[[maybe_unused]] ::testing::Environment* const shutdown =
    ::testing::AddGlobalTestEnvironment(new EngineShutdown);
}  // namespace
