// kobtool replay itself: tapes it refuses, the watchdog, the tone record.
#include <gtest/gtest.h>

#include "scenario.h"

namespace {

// A tape that does not parse is refused before anything runs, naming the
// line; so is a tape that cannot be read.
TEST(Replay, RefusesBadTapesBeforeRunning) {
  const ScenarioRun bad = run_tape_text("# a comment\nwait 3s\njump 4 5\nscreenshot x.raw\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.errors.find("line 3"), std::string::npos) << bad.errors;
  EXPECT_EQ(bad.output, "");
  EXPECT_EQ(bad.files.count("x.raw"), 0u);

  const ScenarioRun missing = run_tape("no_such_tape.tape");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.errors.find("no_such_tape.tape"), std::string::npos) << missing.errors;
}

// An editor still running 10 virtual seconds after the tape ran out is
// stopped, and that is told apart from the editor's own status.
TEST(Replay, StopsAnEditorThatOutlivesItsTape) {
  const ScenarioRun run = run_tape_text("wait 3s\nto 180 5\nclick\n");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.errors.find("10 virtual seconds"), std::string::npos) << run.errors;
  EXPECT_EQ(run.output, "");
}

// Moving a vertex when there is none beeps at 100 Hz for one second.
TEST(Replay, RecordsTones) {
  ScenarioOptions options;
  options.record_tones = true;
  const ScenarioRun run = run_tape_text("wait 3s\n" + tape_click(ToolButton::move_vertex) +
                                            "to 100 100\nclick\n"
                                            "wait 2s\n"
                                            "to 10 5\nclick\n"
                                            "to 10 50\nclick\n",
                                        options);
  EXPECT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.tones.size(), 1u);
  EXPECT_EQ(run.tones[0].hz, 100);
  EXPECT_GT(run.tones[0].start_ms, 3000);
  EXPECT_EQ(run.tones[0].end_ms - run.tones[0].start_ms, 1000);
}

}  // namespace
