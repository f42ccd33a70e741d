// Test entry point for the GoogleTest programs.
#include <gtest/gtest.h>

#include "support/isolate_env.h"

int main(int argc, char** argv) {
  tavrik::testing::IsolateEnvironment();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
