// The first frame of a game of the standard-stock build shows its stock.
#include "tests/display_fixture.h"

namespace {

using namespace display_test;

TEST(StartScene, StandardStockBuildShowsOneHundredOfEach) {
  TGame g;
  g.StartScene();
  g.Frame();
  ExpectStartScene(g, "100", "100", "100");
}

}  // namespace
