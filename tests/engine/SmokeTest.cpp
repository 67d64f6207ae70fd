/*
 * Checks that a bare world can be built and stepped.
 */
#include "engine/World.h"
#include <gtest/gtest.h>
TEST(Smoke, Boots) { plunge::World world; world.Step(3); }
