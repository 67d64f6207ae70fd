#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Every test binary starts here. The environment is set in-process, so each test sees it however
// it is started (CTest, by hand, under a debugger): HOME and XDG_DATA_HOME point into the build
// tree, never at the player's data, audio uses SDL's dummy driver, and drawing finds a runtime
// folder (Mesa's EGL wants one) even where the machine gives none.
int main(int argc, char** argv) {
    setenv("HOME", PLUNGE_TEST_HOME, 1);
    setenv("XDG_DATA_HOME", PLUNGE_TEST_HOME "/data", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        std::filesystem::create_directories(PLUNGE_TEST_HOME "/run");
        setenv("XDG_RUNTIME_DIR", PLUNGE_TEST_HOME "/run", 1);
    }
    setenv("PLUNGE_BINARY", PLUNGE_TEST_BINARY, 0);
    setenv("PLUNGE_TEST_SOURCE_DIR", PLUNGE_TEST_SOURCE_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
