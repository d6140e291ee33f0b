// The mouse driver's counts as every machine gathers them: only whole pairs
// handed out, the rest carried to the next read, the same in every
// direction, clamped to sixteen bits. Each machine's counts per unit of
// motion are tested with that machine (tests/window, tests/web).
#include "platform/mouse_counts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Counts across and down.
using Counts = std::pair<int, int>;

// What follows a step's motions.
enum class Then {
  read_after_each,  // a read after every motion, as the editor's tracking does
  read_after_all,   // one read after the last motion
  no_read,          // the motion waits for the next step
  clear,            // what is gathered is dropped, nothing read
};

struct Step {
  double dx, dy;  // one motion, in the machine's units
  int times;      // how often it is made (0: a read with no motion since)
  Then then;
  Counts expected;  // what the step's reads hand out, added up
};

struct Case {
  const char* name;
  MotionScale scale;     // counts per unit
  bool every_direction;  // also run mirrored left, and turned down and up
  std::vector<Step> steps;
};

constexpr MotionScale one_per_unit{1.0, 1.0};
constexpr MotionScale slow{0.3, 0.3};

const Case cases[] = {
    {"whole pairs are handed out and the rest waits",
     one_per_unit,
     true,
     {{3, -3, 1, Then::read_after_all, {2, -2}},
      {1, -1, 1, Then::read_after_all, {2, -2}},  // the odd count left over joins the next
      {0, 0, 0, Then::read_after_all, {0, 0}}}},
    {"fractions and odd counts wait, and clearing drops them",
     slow,
     true,
     {{1, -1, 10, Then::read_after_all, {2, -2}},  // three counts: one pair, the third waits
      {1, -1, 1, Then::read_after_all, {0, 0}},
      {1, -1, 3, Then::read_after_all, {2, -2}},
      {5, 0, 1, Then::clear, {0, 0}},
      {1, 0, 1, Then::read_after_all, {0, 0}},
      {5, 0, 1, Then::read_after_all, {0, 0}}}},  // 1.8 counts with the 0.3 before
    // A read after each of 40 motions of 3 units: the reads add up to the
    // 120 units' whole pairs, as one read at the end would.
    {"slow motion at 0.3 counts a unit", slow, true, {{3, 0, 40, Then::read_after_each, {36, 0}}}},
    {"slow motion at 0.4 counts a unit",
     {0.4, 0.4},
     true,
     {{3, 0, 40, Then::read_after_each, {48, 0}}}},
    {"slow motion at a third of a count a unit",
     {1.0 / 3.0, 1.0 / 3.0},
     true,
     {{3, 0, 40, Then::read_after_each, {40, 0}}}},
    {"slow motion at 0.8 counts a unit",
     {0.8, 0.8},
     true,
     {{3, 0, 40, Then::read_after_each, {96, 0}}}},
    {"slow motion at one count a unit",
     one_per_unit,
     true,
     {{3, 0, 40, Then::read_after_each, {120, 0}}}},
    // A page picture 1280 pixels wide: 40 pixels are 20 counts (10 columns)
    // across and 16 whole counts (8 rows, each 1.2 times as tall as a
    // column is wide) down.
    {"slow motion across and down at once",
     {0.5, 5.0 / 12.0},
     true,
     {{1, 1, 40, Then::read_after_each, {20, 16}}}},
    // A tenth of a count ten times is one count on paper; twenty make a
    // pair, floating point's rounding notwithstanding.
    {"twenty tenths of a count are a pair",
     one_per_unit,
     true,
     {{0.1, 0, 20, Then::read_after_all, {2, 0}}}},
    // A desktop picture 667 x 500 points: one motion a point, across
    // 640 counts make its 320 columns, down 400 counts its 200 rows.
    {"a sweep across the picture and one down it",
     {640.0 / 667.0, 400.0 / 500.0},
     true,
     {{1, 0, 667, Then::read_after_all, {640, 0}}, {0, 1, 500, Then::read_after_all, {0, 400}}}},
    // The net motion decides: coming back by a fraction of a count before
    // the read takes that fraction back.
    {"a reversal within a fraction of a count",
     one_per_unit,
     true,
     {{2.3, 0, 1, Then::no_read, {0, 0}},
      {-0.5, 0, 1, Then::read_after_all, {0, 0}},
      {0.2, 0, 1, Then::read_after_all, {2, 0}},
      {0, 0, 0, Then::read_after_all, {0, 0}}}},
    {"large motion is clamped to sixteen-bit pairs",
     one_per_unit,
     false,
     {{100000, -100000, 1, Then::read_after_all, {32766, -32768}},
      {0, 0, 0, Then::read_after_all, {0, 0}}}},  // a read clears the counts
    {"huge motion saturates even and is not replayed",
     one_per_unit,
     false,
     {{1e9, -1e9, 1, Then::read_after_all, {32766, -32768}},
      {0, 0, 0, Then::read_after_all, {0, 0}},
      {NAN, INFINITY, 1, Then::read_after_all, {0, 0}}}},  // no number: ignored
};

// A case's motion turned to another direction: as given (to the right),
// mirrored (to the left), and turned a quarter (down) or three (up).
enum class Direction { as_given, mirrored, turned_down, turned_up };

std::pair<double, double> turned(double x, double y, Direction direction) {
  switch (direction) {
    case Direction::as_given: return {x, y};
    case Direction::mirrored: return {-x, y};
    case Direction::turned_down: return {y, x};
    case Direction::turned_up: return {y, -x};
  }
  return {x, y};
}

Counts turned(Counts counts, Direction direction) {
  const auto [x, y] = turned(counts.first, counts.second, direction);
  return {static_cast<int>(x), static_cast<int>(y)};
}

MotionScale turned(MotionScale scale, Direction direction) {
  const bool swapped = direction == Direction::turned_down || direction == Direction::turned_up;
  return swapped ? MotionScale{scale.y, scale.x} : scale;
}

// Takes the whole pairs gathered, as the editor's poll does; every read is
// even, so the editor's halving never drops a lone count.
void read_into(MouseCounts& counts, Counts& handed) {
  const MouseMotion motion = mouse_counts_take(counts);
  EXPECT_EQ(motion.dx % 2, 0);
  EXPECT_EQ(motion.dy % 2, 0);
  handed.first += motion.dx;
  handed.second += motion.dy;
}

void run_case(const Case& c, Direction direction) {
  const MotionScale scale = turned(c.scale, direction);
  MouseCounts counts{};
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i);
    const auto [dx, dy] = turned(step.dx, step.dy, direction);
    Counts handed{0, 0};
    for (int n = 0; n < step.times; ++n) {
      mouse_counts_add(counts, dx, dy, scale);
      if (step.then == Then::read_after_each) read_into(counts, handed);
    }
    if (step.then == Then::read_after_all) read_into(counts, handed);
    if (step.then == Then::clear) mouse_counts_clear(counts);
    EXPECT_EQ(handed, turned(step.expected, direction));
  }
}

TEST(MouseCounts, WholePairsOutTheRestCarriedAlikeInEveryDirection) {
  const Direction directions[] = {Direction::as_given, Direction::mirrored, Direction::turned_down,
                                  Direction::turned_up};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Direction direction : directions) {
      if (direction != Direction::as_given && !c.every_direction) continue;
      SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(direction));
      run_case(c, direction);
    }
  }
}

}  // namespace
