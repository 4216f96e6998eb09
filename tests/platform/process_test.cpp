// process_test.cpp -- the exit door that tests can catch.
#include <gtest/gtest.h>

#include "platform/process.h"

namespace {

struct ExitCalled {
  int code;
};

TEST(ExitProgram, GoesThroughTheHook)
{
  plat::SetExitHook([](int code) { throw ExitCalled{code}; });
  try {
    plat::ExitProgram(7);
    FAIL() << "ExitProgram came back";
  } catch (const ExitCalled& exit) {
    EXPECT_EQ(exit.code, 7);
  }
  plat::SetExitHook(nullptr);
}

}  // namespace
