// Input tapes: which lines parse and how, and when their steps land on the
// virtual clock.
#include "platform/headless/tape.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/platform_support.h"

namespace {

// Each line is parsed as a whole tape of its own, with no newline at its end. The fields a step
// kind does not use must come back as 0 or empty, so every field is compared for every case.
TEST(TapeParse, GoodLines) {
  struct Case {
    const char* line;
    TapeStepKind kind;
    int64_t frames;
    int64_t ns;
    int a;
    int b;
    const char* text;
  };
  // A bare wait count fills frames, while the ms and s forms fill ns: "250ms" gives frames 0 and
  // ns 250'000'000. Buttons are stored as bit masks, left 1 and right 2. For type, just the one
  // blank after the word is dropped, so the second blank and the trailing one stay in the text,
  // and a # inside the text does not start a comment.
  const Case cases[] = {
      {"wait 3", TapeStepKind::wait, 3, 0, 0, 0, ""},
      {"wait 0", TapeStepKind::wait, 0, 0, 0, 0, ""},
      {"  wait\t250ms ", TapeStepKind::wait, 0, 250'000'000, 0, 0, ""},
      {"wait 2s", TapeStepKind::wait, 0, 2'000'000'000, 0, 0, ""},
      {"move -4 +7", TapeStepKind::move, 0, 0, -4, 7, ""},
      {"to 319 0", TapeStepKind::to, 0, 0, 319, 0, ""},
      {"press left", TapeStepKind::press, 0, 0, 1, 0, ""},
      {"release right", TapeStepKind::release, 0, 0, 2, 0, ""},
      {"click", TapeStepKind::click, 0, 0, 1, 0, ""},
      {"click right", TapeStepKind::click, 0, 0, 2, 0, ""},
      {"key 27", TapeStepKind::key, 0, 0, 27, 0, ""},
      {"key 'q'", TapeStepKind::key, 0, 0, 'q', 0, ""},
      {"key ' '", TapeStepKind::key, 0, 0, ' ', 0, ""},
      {"type  two  blanks ", TapeStepKind::type, 0, 0, 0, 0, " two  blanks "},
      {"type a#b", TapeStepKind::type, 0, 0, 0, 0, "a#b"},
      {"shell rm -f kob20b.pal", TapeStepKind::shell, 0, 0, 0, 0, "rm -f kob20b.pal"},
      {"screenshot out/menu.png", TapeStepKind::screenshot, 0, 0, 0, 0, "out/menu.png"},
      {"screenshot shot.RAW", TapeStepKind::screenshot, 0, 0, 0, 0, "shot.RAW"},
  };
  for (const Case& c : cases) {
    Tape tape;
    std::string error;
    ASSERT_TRUE(parse_tape(c.line, tape, error)) << c.line << ": " << error;
    // Fatal, because steps[0] is read next and would not exist in an empty tape.
    ASSERT_EQ(tape.steps.size(), 1u) << c.line;
    const TapeStep& step = tape.steps[0];
    EXPECT_EQ(step.kind, c.kind) << c.line;
    EXPECT_EQ(step.frames, c.frames) << c.line;
    EXPECT_EQ(step.ns, c.ns) << c.line;
    EXPECT_EQ(step.a, c.a) << c.line;
    EXPECT_EQ(step.b, c.b) << c.line;
    EXPECT_EQ(step.text, c.text) << c.line;
  }
}

TEST(TapeParse, BadLinesAreRefusedWithTheirLineNamed) {
  struct Case {
    const char* line;
    const char* error;
  };
  // A missing argument reports what is needed. A malformed one is quoted whole, so 'ab' appears
  // inside a second pair of quotes. Several cases sit just past a limit: 320 where 319 parses, and
  // key 256 where 255 is the last code.
  const Case cases[] = {
      {"jump 3", "line 3: unknown step 'jump'"},
      {"Wait 3", "line 3: unknown step 'Wait'"},
      {"wait", "line 3: wait: needs a duration (N, Nms or Ns)"},
      {"wait -1", "line 3: wait: bad argument '-1'"},
      {"wait 3x", "line 3: wait: bad argument '3x'"},
      {"wait 1.5s", "line 3: wait: bad argument '1.5s'"},
      {"wait 3 4", "line 3: wait: bad argument '3 4'"},
      {"wait 90000s", "line 3: wait: bad argument '90000s'"},
      {"move 4", "line 3: move: needs DX and DY"},
      {"move 4 y", "line 3: move: bad argument '4 y'"},
      {"move 40000 0", "line 3: move: bad argument '40000 0'"},
      {"move 1 2 3", "line 3: move: bad argument '1 2 3'"},
      {"to 320 0", "line 3: to: bad argument '320 0'"},
      {"to 0 -1", "line 3: to: bad argument '0 -1'"},
      {"press", "line 3: press: needs left or right"},
      {"press middle", "line 3: press: bad argument 'middle'"},
      {"click left left", "line 3: click: bad argument 'left left'"},
      {"key 256", "line 3: key: bad argument '256'"},
      {"key 'ab'", "line 3: key: bad argument ''ab''"},
      {"key", "line 3: key: needs a code 0..255 or a quoted character"},
      {"type", "line 3: type: needs text"},
      {"shell", "line 3: shell: needs text"},
      {"screenshot", "line 3: screenshot: needs a file name"},
      {"screenshot shot.bmp", "line 3: screenshot: file 'shot.bmp' is neither .png nor .raw"},
  };
  for (const Case& c : cases) {
    Tape tape;
    // With one step already held, a refused parse that emptied the tape would leave 0 steps and
    // one that appended the good last line would leave 2.
    tape.steps.push_back({TapeStepKind::wait, 1, 1, 0, 0, 0, {}});
    std::string error;
    const std::string text = std::string("# a comment\n\n") + c.line + "\nwait 1\n";
    EXPECT_FALSE(parse_tape(text, tape, error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
    EXPECT_EQ(tape.steps.size(), 1u) << "a refused tape leaves the old one: " << c.line;
  }
}

TEST(TapeParse, CommentsBlankLinesAndLineEndings) {
  Tape tape;
  std::string error;
  ASSERT_TRUE(parse_tape("# start\r\n   # indented comment\n\n\t\nwait 1\r\nkey 13", tape, error))
      << error;
  ASSERT_EQ(tape.steps.size(), 2u);
  EXPECT_EQ(tape.steps[0].line, 5);
  EXPECT_EQ(tape.steps[1].line, 6);
  // Success replaces what the tape held, so the two steps from before must be gone.
  EXPECT_TRUE(parse_tape("", tape, error));
  EXPECT_TRUE(tape.steps.empty());
}

class TapeSchedule : public ::testing::Test {
 protected:
  void SetUp() override { headless_reset(); }
  // EXPECT is used because ASSERT cannot return from a function that has a result; after a failure
  // the caller still gets a tape.
  static Tape parse(const char* text) {
    Tape tape;
    std::string error;
    EXPECT_TRUE(parse_tape(text, tape, error)) << error;
    return tape;
  }
};

TEST_F(TapeSchedule, WaitsAddUpExactlyInFramesAndMilliseconds) {
  std::string text;
  // A frame is not a whole number of nanoseconds: 700 frames last 10'000'000'000. Cutting each
  // wait to 14'285'714 ns would lose about 285 ns over these 1000 steps.
  for (int i = 0; i < 1000; ++i) text += "wait 1\n";
  text += "wait 3ms\nwait 1s\n";
  EXPECT_EQ(schedule_tape(parse(text.c_str())), frames_ns(1000) + ms_ns(1003));
  EXPECT_EQ(headless_input_end_ns(), frames_ns(1000) + ms_ns(1003));
  // The second argument is the start time, and the result is the absolute time of the tape's end,
  // not its length.
  EXPECT_EQ(schedule_tape(parse("wait 7"), ms_ns(2)), ms_ns(2) + frames_ns(7));
}

TEST_F(TapeSchedule, StepsLandAtTheTapesTime) {
  // Only waits and clicks take time: the first click starts at frame 70,
  // the key and the held button land where the first click ends.
  const Tape tape = parse(
      "wait 70\nmove 3 -1\nclick right\nkey 'x'\ntype ok\npress left\nwait 2\n"
      "click right\nrelease left\nwait 1\n");
  // A click holds its button for 6 frames and leaves it up for 6. The first spans frames 70 to 82,
  // the second 84 to 96, and the last wait ends at 97.
  EXPECT_EQ(schedule_tape(tape), frames_ns(70 + 12 + 2 + 12 + 1));

  struct Probe {
    int64_t at_ns;
    uint32_t buttons;
    bool key;
  };
  // Probes one nanosecond before a change pin down its exact instant. At frame 84 the right button
  // joins the held left one, giving 3, and at 90 just 1 remains. The key stays waiting throughout
  // because the loop reads none.
  const Probe probes[] = {
      {frames_ns(70) - 1, 0, false}, {frames_ns(70), 2, false},     {frames_ns(76) - 1, 2, false},
      {frames_ns(76), 0, false},     {frames_ns(82) - 1, 0, false}, {frames_ns(82), 1, true},
      {frames_ns(84), 3, true},      {frames_ns(90), 1, true},      {frames_ns(96), 0, true},
  };
  for (const Probe& probe : probes) {
    // One clock is moved from probe to probe, so the table must stay in time order.
    backend_sleep_until(probe.at_ns);
    EXPECT_EQ(backend_mouse_buttons(), probe.buttons) << "at " << probe.at_ns;
    EXPECT_EQ(backend_key_waiting(), probe.key) << "at " << probe.at_ns;
  }
  EXPECT_EQ(read_key(), 'x');
  EXPECT_EQ(read_key(), 'o');
  EXPECT_EQ(read_key(), 'k');
  const MouseMotion motion = mouse_read_motion();
  EXPECT_EQ(motion.dx, 3);
  EXPECT_EQ(motion.dy, -1);
}

// The delay runs 9 s past the end of the input when the final wait counts, but would run 14 s past
// it if the input ended with the key.
TEST_F(TapeSchedule, ATapeThatEndsWithAWaitKeepsTheWatchdogAway) {
  schedule_tape(parse("key 13\nwait 5s\n"));
  const HeadlessRun run = run_on_machine([] {
    delay_ms(14'000);
    platform_exit(0);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(headless_input_end_ns(), ms_ns(5000));
}

}  // namespace
