// The virtual machine: running a program until it exits or the watchdog
// stops it, scripted input, tones, the command shell and screenshots.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/platform_support.h"
#include "support/scratch_files.h"

namespace fs = std::filesystem;

namespace {

// Drives the headless machine on its virtual clock. Tests schedule input, keys, shell commands or
// screenshots at times in nanoseconds, let delay_ms carry the clock there, and then check what the
// ordinary platform calls return. Some run a whole program through run_on_machine and look at how
// it ended; the others call the platform straight from the test body. The reset in SetUp puts the
// clock back to zero and drops what an earlier test scheduled, so times count from the test's
// start.
class Machine : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    folder = make_temp_folder("kob-machine-");
  }
  void TearDown() override { remove_folder(folder); }
  fs::path folder;
};

// Kept outside the program so that it can still be read after the run; the test clears it first.
bool destructor_ran = false;
struct Guard {
  ~Guard() { destructor_ran = true; }
};

TEST_F(Machine, ExitUnwindsTheProgramWithItsStatus) {
  destructor_ran = false;
  bool after_exit = false;
  const HeadlessRun run = run_on_machine([&] {
    Guard guard;
    delay_ms(20);
    // Control never comes back from this call, so after_exit stays false, yet guard is still
    // destroyed on the way out.
    platform_exit(7);
    after_exit = true;
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 7);
  EXPECT_FALSE(run.watchdog);
  EXPECT_FALSE(run.returned);
  EXPECT_FALSE(after_exit);
  EXPECT_TRUE(destructor_ran);

  const HeadlessRun plain = run_on_machine([] {});
  EXPECT_TRUE(plain.returned);
  EXPECT_FALSE(plain.exited);
}

TEST_F(Machine, WatchdogStopsARunTenSecondsAfterTheInputEnds) {
  // The ten seconds count from the last scheduled input, here at frame 100, not from the start of
  // the run.
  headless_schedule_buttons(frames_ns(100), 1);
  const HeadlessRun stuck = run_on_machine([] {
    for (;;) {
      wait_retrace();
      mouse_read_buttons();
    }
  });
  EXPECT_TRUE(stuck.watchdog);
  EXPECT_FALSE(stuck.exited);
  EXPECT_EQ(headless_now_ns(), frames_ns(100) + 10'000'000'000);

  // A wait for a key that never comes is stopped the same way.
  headless_reset();
  // No input is scheduled after the reset, so the limit counts from time zero and falls at 500 ms.
  headless_set_watchdog_ns(ms_ns(500));
  const HeadlessRun waiting = run_on_machine([] { read_key(); });
  EXPECT_TRUE(waiting.watchdog);
  EXPECT_EQ(headless_now_ns(), ms_ns(500));

  // A run that exits in time is not stopped.
  headless_reset();
  // The reset has also brought back the ten-second limit; under the 500 ms set above, this
  // 9-second wait would be stopped.
  const HeadlessRun quick = run_on_machine([] {
    delay_ms(9'000);
    platform_exit(0);
  });
  EXPECT_TRUE(quick.exited);
}

TEST_F(Machine, InputTakesEffectFromItsTimeOn) {
  headless_schedule_buttons(ms_ns(10), 1);
  headless_schedule_buttons(ms_ns(20), 3);
  headless_schedule_buttons(ms_ns(30), 0);
  headless_schedule_motion(ms_ns(10), 5, -3);
  headless_schedule_motion(ms_ns(15), 2, 1);
  EXPECT_EQ(mouse_read_buttons(), 0u);
  // One millisecond short of the first event: it must not show before its time, but must show
  // exactly on it.
  delay_ms(9);
  EXPECT_EQ(mouse_read_buttons(), 0u);
  delay_ms(1);
  EXPECT_EQ(mouse_read_buttons(), 1u);
  delay_ms(10);
  EXPECT_EQ(mouse_read_buttons(), 3u);
  // Buttons are a state, where the latest due event counts, but motion adds up: 5 + 2 = 7 across
  // and -3 + 1 = -2 down.
  MouseMotion motion = mouse_read_motion();
  EXPECT_EQ(motion.dx, 7);
  EXPECT_EQ(motion.dy, -2);
  // Each read returns the motion since the previous one.
  motion = mouse_read_motion();
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
  delay_ms(10);
  EXPECT_EQ(mouse_read_buttons(), 0u);
  EXPECT_EQ(headless_input_end_ns(), ms_ns(30));
}

TEST_F(Machine, MotionCountsSaturateInsteadOfWrapping) {
  // Two of these come to 60,000, past the sixteen-bit range. Wrapped, the sum would read as
  // -5,536, a jump the wrong way.
  headless_schedule_motion(0, 30'000, -30'000);
  headless_schedule_motion(0, 30'000, -30'000);
  const MouseMotion motion = mouse_read_motion();
  EXPECT_EQ(motion.dx, INT16_MAX);
  EXPECT_EQ(motion.dy, INT16_MIN);
}

TEST_F(Machine, PointerToIsWorkedOutFromThePointerAtTheRead) {
  int16_t x = 140;
  int16_t y = 100;
  // The machine keeps the addresses and looks at x and y when motion is read, so both must outlive
  // those reads.
  headless_set_pointer_probe(&x, &y);
  headless_schedule_motion(0, 50, 50);  // superseded by the target
  headless_schedule_pointer_to(0, 10, 199);
  headless_schedule_motion(0, 1, 0);  // comes on top of it
  x = 300;                            // the editor moved the pointer before reading
  const MouseMotion motion = mouse_read_motion();
  // A target turns into two counts per pixel of distance: 2 * (10 - 300) + 1 = -579 across, the 1
  // coming from the later motion, and 2 * (199 - 100) = 198 down. Had x been taken at scheduling
  // time, 140 would stand in place of 300.
  EXPECT_EQ(motion.dx, 2 * (10 - 300) + 1);
  EXPECT_EQ(motion.dy, 2 * (199 - 100));
  EXPECT_EQ(mouse_read_motion().dx, 0);
}

TEST_F(Machine, MouseResetDropsCountsNotYetRead) {
  int16_t x = 0;
  int16_t y = 0;
  headless_set_pointer_probe(&x, &y);
  headless_schedule_motion(0, 9, 9);
  headless_schedule_pointer_to(0, 50, 50);
  headless_schedule_buttons(0, 2);
  headless_schedule_motion(ms_ns(5), 4, 0);
  // Both the motion and the pointer target are due at time zero and unread, so the reset drops
  // them; the motion due at 5 ms is not touched.
  mouse_reset();
  MouseMotion motion = mouse_read_motion();
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
  // The buttons read as they are held; later motion still arrives.
  EXPECT_EQ(mouse_read_buttons(), 2u);
  delay_ms(5);
  motion = mouse_read_motion();
  EXPECT_EQ(motion.dx, 4);
}

TEST_F(Machine, KeysQueueInOrder) {
  // Scheduled out of order on purpose: keys come out by time, and 'b' and 'c', both due at 2 ms,
  // in the order they were scheduled.
  headless_schedule_key(ms_ns(2), 'b');
  headless_schedule_key(ms_ns(1), 'a');
  headless_schedule_key(ms_ns(2), 'c');
  EXPECT_FALSE(key_pressed());
  delay_ms(2);
  EXPECT_EQ(read_key(), 'a');
  EXPECT_EQ(read_key(), 'b');
  EXPECT_EQ(read_key(), 'c');
}

TEST_F(Machine, TonesAreRecordedWithTheirVirtualSpan) {
  tone_on(100);
  delay_ms(1000);
  tone_off();
  tone_on(18);  // below what the timer can make: silent
  delay_ms(10);
  tone_on(50);
  delay_ms(20);
  tone_on(440);  // replaces the sounding tone
  // Four tones were started but three are recorded, since the 18 Hz one leaves no entry. The 50 Hz
  // tone starts at 1000 + 10 ms and ends 20 ms later, when 440 Hz takes over. An end of -1 marks a
  // tone still sounding.
  const auto& tones = headless_tones();
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(tones[0].hz, 100);
  EXPECT_EQ(tones[0].start_ns, 0);
  EXPECT_EQ(tones[0].end_ns, ms_ns(1000));
  EXPECT_EQ(tones[1].hz, 50);
  EXPECT_EQ(tones[1].start_ns, ms_ns(1010));
  EXPECT_EQ(tones[1].end_ns, ms_ns(1030));
  EXPECT_EQ(tones[2].hz, 440);
  EXPECT_EQ(tones[2].end_ns, -1);
  tone_off();
  tone_off();
  EXPECT_EQ(headless_tones()[2].end_ns, ms_ns(1030));
}

TEST_F(Machine, ShellRunsTheScheduledCommandOnce) {
  const fs::path previous = fs::current_path();
  // The command writes note.txt by a relative name, so it must run inside the temporary folder.
  // The checks here are all EXPECT, so a failed one still reaches the line that restores the
  // directory.
  fs::current_path(folder);
  EXPECT_EQ(run_command_shell(), 0);  // nothing scheduled: nothing runs
  headless_schedule_shell(ms_ns(5), "echo made > note.txt; exit 3");
  EXPECT_EQ(run_command_shell(), 0);  // not yet due
  delay_ms(5);
  EXPECT_EQ(run_command_shell(), 3);
  EXPECT_EQ(read_test_file("note.txt"), "made\n");
  // The command was used up by the run before. The count below includes the three calls that ran
  // nothing.
  EXPECT_EQ(run_command_shell(), 0);
  EXPECT_EQ(headless_shell_runs(), 4);
  fs::current_path(previous);
}

TEST_F(Machine, ScreenshotsHoldDisplayMemoryAndTheDac) {
  set_video_mode(0x13);
  display_memory[0] = 1;
  display_memory[display_size - 1] = 15;
  dac_write(1, 63, 0, 32);
  const std::string raw = (folder / "shot.raw").string();
  // The extension picks the format, and upper case must work too.
  const std::string png = (folder / "shot.PNG").string();
  headless_schedule_screenshot(ms_ns(10), raw);
  headless_schedule_screenshot(ms_ns(10), png);
  delay_ms(10);
  display_memory[0] = 2;  // after the shot: not in it

  const std::string bytes = read_test_file(raw);
  // A raw shot is 320 x 200 pixels of one byte, then 256 palette entries of three bytes. Entry n
  // starts at 64000 + 3n, so entry 15 is at +45.
  ASSERT_EQ(bytes.size(), 64000u + 768u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[63999], 15);
  EXPECT_EQ(bytes[64000 + 3], 63);
  EXPECT_EQ(bytes[64000 + 4], 0);
  EXPECT_EQ(bytes[64000 + 5], 32);
  EXPECT_EQ(bytes[64000 + 45], 63);  // entry 15 white

  png_image image;
  // libpng's simplified reader wants the structure zeroed and its version set before the first
  // call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, png.c_str()), 0);
  EXPECT_EQ(image.format, PNG_FORMAT_RGB_COLORMAP);  // paletted: a byte a pixel
  EXPECT_EQ(image.colormap_entries, 256u);
  // Asks libpng to turn palette indexes into colours. This must come before PNG_IMAGE_SIZE, which
  // works from the format: 320 * 200 * 3 = 192,000 bytes.
  image.format = PNG_FORMAT_RGB;
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 200u);
  std::string rgb(PNG_IMAGE_SIZE(image), '\0');
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
  EXPECT_EQ(static_cast<uint8_t>(rgb[0]), 255);
  EXPECT_EQ(static_cast<uint8_t>(rgb[1]), 0);
  // Six-bit DAC levels are stretched to eight bits: 63 becomes 255, and 32 becomes 129 after the
  // division drops its fraction.
  EXPECT_EQ(static_cast<uint8_t>(rgb[2]), 32 * 255 / 63);
  EXPECT_EQ(static_cast<uint8_t>(rgb[rgb.size() - 1]), 255);

  // An extension with no format and a folder that does not exist are both reported by the return
  // value.
  EXPECT_FALSE(headless_write_screenshot((folder / "shot.bmp").string()));
  EXPECT_FALSE(headless_write_screenshot((folder / "missing" / "shot.png").string()));
}

}  // namespace
