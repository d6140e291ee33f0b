// Frame pacing on the virtual clock: retrace waits, polls that throttle a
// loop that draws frames to the frame rate, polls held to one a millisecond, delays and the
// blocking key read.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/platform_support.h"

namespace {

class Pacing : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    set_video_mode(0x13);
  }
};

TEST_F(Pacing, RetraceWaitEndsOnTheNextFrameBoundary) {
  wait_retrace();
  EXPECT_EQ(headless_now_ns(), frames_ns(1));
  // Called exactly on a boundary, it still waits for the next one.
  wait_retrace();
  EXPECT_EQ(headless_now_ns(), frames_ns(2));
  // Called part-way through a frame, it waits only for the rest of it.
  delay_ms(5);
  wait_retrace();
  EXPECT_EQ(headless_now_ns(), frames_ns(3));
  EXPECT_EQ(retrace_count(), 3);
  for (int i = 0; i < 697; ++i) wait_retrace();
  EXPECT_EQ(headless_now_ns(), 10'000'000'000);
}

// What one pass of a loop that never waits for the retrace does before it
// polls, besides telling the platform that it drew a frame.
struct FramePassCase {
  const char* name;
  void (*change)(int pass);
};

const FramePassCase frame_pass_cases[] = {
    {"new pixels", [](int pass) { display_memory[pass] = static_cast<uint8_t>(pass + 1); }},
    {"only the DAC", [](int pass) { dac_write(1, pass, pass, pass); }},
    // A rotation over an empty object: the frame looks the same every time.
    {"nothing changes", [](int) {}},
};

TEST_F(Pacing, LoopThatDrawsFramesAndPollsRunsOncePerFrame) {
  for (const FramePassCase& c : frame_pass_cases) {
    headless_reset();
    set_video_mode(0x13);
    const int64_t frames_before = headless_frames_presented();
    for (int pass = 0; pass < 140; ++pass) {
      c.change(pass);
      frame_drawn();
      if (pass % 2 == 0) {
        mouse_read_buttons();
      } else {
        key_pressed();
      }
      ASSERT_EQ(headless_now_ns(), frames_ns(pass + 1)) << c.name << ", pass " << pass;
    }
    // Every pass was shown.
    EXPECT_EQ(headless_frames_presented() - frames_before, 140) << c.name;
    EXPECT_EQ(retrace_count(), 0) << c.name;
  }
}

TEST_F(Pacing, LoopThatDrawsNoFrameIsHeldToAPollAMillisecond) {
  // Pixels that change without a frame of the refresh do not slow a poll
  // loop down to the frame rate.
  for (int pass = 0; pass < 10; ++pass) {
    display_memory[pass] = static_cast<uint8_t>(pass + 1);
    mouse_read_buttons();
  }
  EXPECT_EQ(headless_now_ns(), ms_ns(9));
}

TEST_F(Pacing, TrackingPassCostsExactlyOneFrame) {
  for (int pass = 0; pass < 70; ++pass) {
    wait_retrace();
    ASSERT_EQ(headless_now_ns(), frames_ns(pass + 1)) << "pass " << pass;
    mouse_read_motion();
    mouse_read_buttons();
    // The two polls cost at most the millisecond between them.
    ASSERT_LE(headless_now_ns(), frames_ns(pass + 1) + ms_ns(1)) << "pass " << pass;
    display_memory[1000 + pass] = 11;  // the pointer pixel moves
  }
  EXPECT_EQ(retrace_count(), 70);
}

TEST_F(Pacing, ReleaseWaitPollsOnceAMillisecondWithoutSpinning) {
  wait_retrace();
  display_memory[0] = 11;  // the pointer stays drawn during the wait
  const int64_t start = headless_now_ns();
  for (int poll = 0; poll < 1000; ++poll) {
    mouse_read_buttons();
    // The first poll comes long after any other; each later one a
    // millisecond after the one before.
    ASSERT_EQ(headless_now_ns(), start + ms_ns(poll)) << "poll " << poll;
  }
  // A second of waiting presents about once a frame, no more.
  EXPECT_LE(headless_frames_presented(), 72);
  EXPECT_GE(headless_frames_presented(), 70);
}

TEST_F(Pacing, PollsOfOneUnchangedPassAreSpacedByAMillisecond) {
  mouse_read_buttons();
  mouse_read_motion();
  key_pressed();
  EXPECT_EQ(headless_now_ns(), ms_ns(2));
  // A poll after a longer pause does not wait at all.
  delay_ms(3);
  mouse_read_buttons();
  EXPECT_EQ(headless_now_ns(), ms_ns(5));
}

TEST_F(Pacing, DelayPresentsAtEveryFrameBoundary) {
  delay_ms(1000);
  EXPECT_EQ(headless_now_ns(), ms_ns(1000));
  EXPECT_EQ(headless_frames_presented(), 70);
  delay_ms(0);
  delay_ms(-5);
  EXPECT_EQ(headless_now_ns(), ms_ns(1000));
}

TEST_F(Pacing, ReadKeyWaitsForTheKeyInMillisecondSteps) {
  headless_schedule_key(ms_ns(250) + 300, 'k');
  headless_schedule_key(ms_ns(250) + 300, 300);  // only the low byte reaches the editor
  EXPECT_EQ(read_key(), 'k');
  EXPECT_EQ(headless_now_ns(), ms_ns(251));
  // A key already waiting is taken at once.
  EXPECT_TRUE(key_pressed());
  const int64_t before = headless_now_ns();
  EXPECT_EQ(read_key(), 300 & 0xFF);
  EXPECT_EQ(headless_now_ns(), before);
  EXPECT_FALSE(key_pressed());
}

}  // namespace
