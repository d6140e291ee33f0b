// The tracking pass (halved motion, clamping, the one-pixel pointer) and
// the click wait.
#include "ui/pointer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/canvas.h"
#include "platform/headless/headless.h"
#include "support/app_support.h"

namespace {

SavedPixel pass_pixel;

void one_tracking_pass() {
  take_saved_pixel(pass_pixel, last_pointer_x, last_pointer_y);
  track_pointer(pass_pixel);
}

struct MotionCase {
  int start_x, start_y;
  int dx, dy;
  int x, y;  // where the pass leaves the pointer
};

// Halving rounds toward minus infinity, and the pointer stops at the edges
// of the screen, which it can still reach.
constexpr MotionCase motion_cases[] = {
    {140, 100, 1, 1, 140, 100},    {140, 100, -1, -1, 139, 99},       {140, 100, 3, 3, 141, 101},
    {140, 100, -3, -3, 138, 98},   {140, 100, 1000, 0, 319, 100},     {140, 100, -1000, 0, 0, 100},
    {140, 100, 0, 1000, 140, 199}, {140, 100, 0, -1000, 140, 0},      {318, 198, 2, 2, 319, 199},
    {1, 1, -2, -2, 0, 0},          {140, 100, 32767, -32768, 319, 0},
};

TEST(TrackingPass, MovesByHalfTheCountsAndStaysOnScreen) {
  for (const MotionCase& c : motion_cases) {
    reset_editor();
    pointer_x = last_pointer_x = static_cast<int16_t>(c.start_x);
    pointer_y = last_pointer_y = static_cast<int16_t>(c.start_y);
    std::memset(display_memory, 3, sizeof display_memory);
    input_move(c.dx, c.dy);
    headless_run(one_tracking_pass);
    EXPECT_EQ(pointer_x, c.x) << "from " << c.start_x << " by " << c.dx;
    EXPECT_EQ(pointer_y, c.y) << "from " << c.start_y << " by " << c.dy;
    EXPECT_EQ(last_pointer_x, c.x);
    EXPECT_EQ(last_pointer_y, c.y);
    EXPECT_EQ(mouse_dx, c.dx);
    EXPECT_EQ(mouse_dy, c.dy);
    // Exactly one pixel shows the pointer, and the pass has saved what it
    // covers.
    int pointer_pixels = 0;
    for (uint8_t pixel : display_memory) pointer_pixels += pixel == pointer_color;
    EXPECT_EQ(pointer_pixels, 1);
    EXPECT_EQ(display_memory[c.y * 320 + c.x], pointer_color);
    EXPECT_EQ(pass_pixel.byte, 3);
  }
}

TEST(TrackingPass, ErasesThePointerOfThePreviousPass) {
  reset_editor();
  std::memset(display_memory, 5, sizeof display_memory);
  input_move(20, 0);
  input_wait_frames(3);
  input_move(20, 0);
  headless_run([] {
    SavedPixel saved;
    take_saved_pixel(saved, last_pointer_x, last_pointer_y);
    track_pointer(saved);
    while (pointer_x != 160) track_pointer(saved);
  });
  EXPECT_EQ(display_memory[100 * 320 + 150], 5);
  EXPECT_EQ(display_memory[100 * 320 + 160], pointer_color);
}

int64_t click_returned_ns;

void timed_wait_click() {
  wait_click();
  click_returned_ns = headless_now_ns();
}

void fill_pattern() {
  for (int i = 0; i < display_size; ++i) display_memory[i] = static_cast<uint8_t>(i * 7);
}

bool screen_shows_pattern() {
  for (int i = 0; i < display_size; ++i)
    if (display_memory[i] != static_cast<uint8_t>(i * 7)) return false;
  return true;
}

// The right button alone does not end the wait; both buttons do, and then
// only the left one must come up. The command gets the place where the
// press was seen, not where the button came up, and the screen as before.
TEST(WaitClick, EndsOnTheLeftButtonAtThePlaceOfThePress) {
  reset_editor();
  fill_pattern();
  input_wait_frames(5);
  input_buttons(right_button);
  input_wait_frames(5);
  input_buttons(0);
  input_pointer_to(50, 60);
  input_wait_frames(5);
  const int64_t press_ns = input_cursor_ns;
  input_buttons(left_button | right_button);
  input_wait_frames(3);
  input_move(40, 40);  // while held: not applied before the wait returns
  input_wait_frames(3);
  const int64_t release_ns = input_cursor_ns;
  input_buttons(right_button);
  headless_run(timed_wait_click);

  EXPECT_GT(click_returned_ns, press_ns);
  EXPECT_GE(click_returned_ns, release_ns);
  EXPECT_LT(click_returned_ns, release_ns + frame_boundary_ns(1));
  EXPECT_EQ(pointer_x, 50);
  EXPECT_EQ(pointer_y, 60);
  EXPECT_EQ(last_pointer_x, 50);
  EXPECT_EQ(last_pointer_y, 60);
  EXPECT_EQ(mouse_buttons & left_button, 0u);
  EXPECT_TRUE(screen_shows_pattern());
}

// Buttons are sampled once per pass: a press and release between two
// samples goes unseen, and the wait goes on to the next real click.
TEST(WaitClick, MissesAPressShorterThanAPass) {
  reset_editor();
  fill_pattern();
  input_wait_frames(10);
  input_wait_ms(4);
  input_buttons(left_button);
  input_wait_ms(4);
  input_buttons(0);
  input_wait_frames(10);
  const int64_t click_ns = input_cursor_ns;
  input_click(20, 30);
  headless_run(timed_wait_click);

  EXPECT_GT(click_returned_ns, click_ns);
  EXPECT_EQ(pointer_x, 20);
  EXPECT_EQ(pointer_y, 30);
  EXPECT_TRUE(screen_shows_pattern());
}

}  // namespace
