// Whole-DAC reads and writes, and the two fades: the values of their 8.8
// steps, how many DAC writes and retrace waits they make, and that each
// step's wait comes before its write.
#include "gfx/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "support/gfx_support.h"
#include "support/scratch_files.h"

namespace {

using Table = std::array<uint8_t, palette_size>;

Table dac_now() {
  Table table{};
  const DacEntry* dac = headless_dac();
  for (int i = 0; i < dac_size; ++i) {
    table[3 * i] = dac[i].r;
    table[3 * i + 1] = dac[i].g;
    table[3 * i + 2] = dac[i].b;
  }
  return table;
}

// A palette that holds every component value: entry 0 is 63, 32, 1.
Table sample_palette() {
  Table table{};
  for (int c = 0; c < palette_size; ++c) table[c] = static_cast<uint8_t>(c * 37 % 64);
  table[0] = 63;
  table[1] = 32;
  table[2] = 1;
  return table;
}

using Entry = std::array<uint8_t, 3>;

Entry entry_0(const Table& table) { return {table[0], table[1], table[2]}; }

// A moment in the middle of frame interval k (between retrace k and k + 1).
int64_t mid_frame_ns(int64_t k) { return (frame_boundary_ns(k) + frame_boundary_ns(k + 1)) / 2; }

class Palette : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_drawing();
    folder = make_temp_folder("kob-palette-");
  }
  void TearDown() override { remove_folder(folder); }

  std::string shot_path(int k) const { return folder + "/shot" + std::to_string(k) + ".raw"; }

  std::string folder;

  // Asks for the DAC to be recorded in the middle of each frame interval
  // in steps; a fade paced by one wait per step has then made exactly that
  // many steps.
  void record_dac_at(const std::vector<int>& steps) {
    for (int k : steps) headless_schedule_screenshot(mid_frame_ns(k), shot_path(k));
  }

  Table recorded_dac(int k) const {
    Table table{};
    std::ifstream file(shot_path(k), std::ios::binary);
    EXPECT_TRUE(file.good()) << "no DAC recorded for frame " << k;
    file.seekg(display_size);
    file.read(reinterpret_cast<char*>(table.data()), palette_size);
    EXPECT_EQ(file.gcount(), palette_size);
    file.close();
    std::remove(shot_path(k).c_str());
    return table;
  }
};

TEST_F(Palette, WriteThenReadGivesBackTheSameTable) {
  const Table written = sample_palette();
  write_dac_palette(written.data());
  EXPECT_EQ(dac_now(), written);
  Table read{};
  read_dac_palette(read.data());
  EXPECT_EQ(read, written);
}

// Frame 0 lies before the first step's write, which waits for retrace 1.
const std::vector<int> sampled_steps = {0, 1, 2, 32, 63};

TEST_F(Palette, FadeInStepsFromBlackToTheTarget) {
  // The DAC still holds the power-on colours: the fade neither reads them
  // nor replaces them before its first wait.
  const Table target = sample_palette();
  const Table power_on = dac_now();
  ASSERT_NE(power_on, Table{});
  record_dac_at(sampled_steps);
  const int64_t writes_before = headless_dac_writes();
  const int64_t retraces_before = retrace_count();

  fade_in(target.data(), 1);

  EXPECT_EQ(headless_dac_writes() - writes_before, 64 * 256);
  EXPECT_EQ(retrace_count() - retraces_before, 64);
  EXPECT_EQ(dac_now(), target);
  std::map<int, Table> after;
  for (int k : sampled_steps) {
    after[k] = recorded_dac(k);
    for (int c = 0; c < palette_size; ++c) {
      const int expected = k == 0 ? power_on[c] : k * target[c] / 64;
      ASSERT_EQ(after[k][c], expected) << "step " << k << ", component " << c;
    }
  }
  EXPECT_EQ(entry_0(after[1]), (Entry{0, 0, 0}));
  EXPECT_EQ(entry_0(after[32]), (Entry{31, 16, 0}));
  EXPECT_EQ(entry_0(dac_now()), (Entry{63, 32, 1}));
}

TEST_F(Palette, FadeOutStepsFromTheDacToBlack) {
  const Table start = sample_palette();
  write_dac_palette(start.data());
  record_dac_at(sampled_steps);
  const int64_t writes_before = headless_dac_writes();
  const int64_t retraces_before = retrace_count();

  fade_out(1);

  EXPECT_EQ(headless_dac_writes() - writes_before, 64 * 256);
  EXPECT_EQ(retrace_count() - retraces_before, 64);
  EXPECT_EQ(dac_now(), Table{});
  std::map<int, Table> after;
  for (int k : sampled_steps) {
    after[k] = recorded_dac(k);
    for (int c = 0; c < palette_size; ++c) {
      ASSERT_EQ(after[k][c], start[c] * (64 - k) / 64) << "step " << k << ", component " << c;
    }
  }
  EXPECT_EQ(entry_0(after[0]), (Entry{63, 32, 1}));
  EXPECT_EQ(entry_0(after[1]), (Entry{62, 31, 0}));
  EXPECT_EQ(entry_0(after[63]), (Entry{0, 0, 0}));
}

TEST_F(Palette, FadesWaitTheGivenNumberOfRetracesPerStep) {
  const Table target = sample_palette();
  for (int waits : {0, 3}) {
    reset_drawing();
    const int64_t clock_before = headless_now_ns();
    fade_in(target.data(), waits);
    EXPECT_EQ(dac_now(), target) << waits;
    fade_out(waits);
    EXPECT_EQ(dac_now(), Table{}) << waits;
    EXPECT_EQ(retrace_count(), 2 * 64 * waits) << waits;
    EXPECT_EQ(headless_dac_writes(), 2 * 64 * 256) << waits;
    if (waits == 0) {
      EXPECT_EQ(headless_now_ns(), clock_before);
    }
  }
}

}  // namespace
