// The real machine's arithmetic, without a window: where the picture goes,
// how many counts mouse motion is worth, the tone's samples and the screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/mouse_scaling.h"
#include "platform/sdl/picture_geometry.h"
#include "platform/sdl/screenshot_image.h"
#include "platform/sdl/tone_synth.h"
#include "platform/timer_pitch.h"

namespace {

struct RectCase {
  int output_w, output_h;
  PictureRect expected;
};

TEST(PictureGeometry, FourThreeRectangleCentredInTheOutput) {
  const RectCase cases[] = {
      {1280, 960, {0, 0, 1280, 960}},    // exactly 4:3
      {1280, 1024, {0, 32, 1280, 960}},  // bars above and below
      {1000, 500, {166, 0, 667, 500}},   // bars left and right, width rounded
      {1920, 1080, {240, 0, 1440, 1080}},
      {321, 1000, {0, 379, 321, 241}},  // height rounded from an odd width
  };
  for (const RectCase& c : cases) {
    PictureRect r = picture_rect(c.output_w, c.output_h);
    EXPECT_EQ(r.x, c.expected.x) << c.output_w << "x" << c.output_h;
    EXPECT_EQ(r.y, c.expected.y) << c.output_w << "x" << c.output_h;
    EXPECT_EQ(r.w, c.expected.w) << c.output_w << "x" << c.output_h;
    EXPECT_EQ(r.h, c.expected.h) << c.output_w << "x" << c.output_h;
  }
}

TEST(PictureGeometry, EveryOutputSizeGetsAFittingFourThreePicture) {
  for (int w = 1; w < 2200; w += 13) {
    for (int h = 1; h < 1700; h += 11) {
      PictureRect r = picture_rect(w, h);
      ASSERT_GE(r.x, 0);
      ASSERT_GE(r.y, 0);
      ASSERT_LE(r.x + r.w, w);
      ASSERT_LE(r.y + r.h, h);
      // One side fills the output, and the other is 4:3 of it, to the pixel.
      ASSERT_TRUE(r.w == w || r.h == h) << w << "x" << h;
      ASSERT_LE(std::abs(r.w * 3 - r.h * 4), 2) << w << "x" << h;
      // Centred: the two bars differ by at most one pixel.
      ASSERT_LE(std::abs((w - r.w - r.x) - r.x), 1);
      ASSERT_LE(std::abs((h - r.h - r.y) - r.y), 1);
    }
  }
}

TEST(PictureGeometry, SharpSizeIsTheWholeMultipleThatReachesThePicture) {
  EXPECT_EQ(sharp_size({0, 0, 1280, 960}, 0, 0).w, 1280);
  EXPECT_EQ(sharp_size({0, 0, 1280, 960}, 0, 0).h, 1000);
  EXPECT_EQ(sharp_size({0, 0, 667, 500}, 0, 0).w, 960);
  EXPECT_EQ(sharp_size({0, 0, 667, 500}, 0, 0).h, 600);
  EXPECT_EQ(sharp_size({0, 0, 100, 75}, 0, 0).w, 320);  // never below one multiple
  EXPECT_EQ(sharp_size({0, 0, 100, 75}, 0, 0).h, 200);
  // The renderer's texture limit wins.
  PictureSize limited = sharp_size({0, 0, 3000, 2250}, 2048, 2048);
  EXPECT_EQ(limited.w, 1920);
  EXPECT_EQ(limited.h, 2000);
}

TEST(PictureGeometry, WindowOpensAtTheLargestMultipleThatFits) {
  EXPECT_EQ(window_multiple(1280, 1024), 4);
  EXPECT_EQ(window_multiple(1920, 1040), 4);
  EXPECT_EQ(window_multiple(3840, 2100), 8);
  EXPECT_EQ(window_multiple(1366, 728), 3);
  EXPECT_EQ(window_multiple(800, 600), 2);
  EXPECT_EQ(window_multiple(320, 200), 2);  // never below 640 x 480
}

TEST(PictureGeometry, WindowAndItsFrameLieCentredInTheUsableArea) {
  struct PlaceCase {
    DesktopRect usable;
    FrameBorders frame;
    DesktopRect expected;
  };
  const PlaceCase cases[] = {
      // No frame: the screen-high window of a bare X server.
      {{0, 0, 1920, 1200}, {0, 0, 0, 0}, {160, 0, 1600, 1200}},
      // A title bar of 20 and borders of 1 and 5: one multiple smaller.
      {{0, 0, 1920, 1200}, {20, 1, 5, 1}, {320, 127, 1280, 960}},
      {{0, 0, 2560, 1440}, {20, 1, 5, 1}, {480, 127, 1600, 1200}},
      // A panel above: the usable area starts lower.
      {{0, 30, 1280, 994}, {24, 4, 4, 4}, {160, 177, 960, 720}},
      {{0, 0, 1280, 1024}, {24, 4, 4, 4}, {160, 162, 960, 720}},
      // The second screen of two.
      {{1920, 0, 1600, 1200}, {20, 1, 5, 1}, {2080, 127, 1280, 960}},
      // Not even 640 x 480 fits: the frame's corner at the area's.
      {{0, 0, 640, 480}, {20, 1, 5, 1}, {1, 20, 640, 480}},
  };
  for (const PlaceCase& c : cases) {
    const DesktopRect got = window_place(c.usable, c.frame);
    EXPECT_EQ(got.x, c.expected.x) << c.usable.w << "x" << c.usable.h;
    EXPECT_EQ(got.y, c.expected.y) << c.usable.w << "x" << c.usable.h;
    EXPECT_EQ(got.w, c.expected.w) << c.usable.w << "x" << c.usable.h;
    EXPECT_EQ(got.h, c.expected.h) << c.usable.w << "x" << c.usable.h;
    // The frame lies on the usable area whenever the window's size fits it.
    if (got.w + c.frame.left + c.frame.right <= c.usable.w &&
        got.h + c.frame.top + c.frame.bottom <= c.usable.h) {
      EXPECT_GE(got.x - c.frame.left, c.usable.x);
      EXPECT_GE(got.y - c.frame.top, c.usable.y);
      EXPECT_LE(got.x + got.w + c.frame.right, c.usable.x + c.usable.w);
      EXPECT_LE(got.y + got.h + c.frame.bottom, c.usable.y + c.usable.h);
    }
  }
}

// The counts themselves, in whole pairs, are the shared half's
// (tests/platform/mouse_counts_test.cpp); here only their scale.
TEST(MouseScaling, SweepAcrossOrDownThePictureCrossesItsColumnsOrRows) {
  // A 667 x 500 point picture: across, 640 counts make its 320 columns;
  // down, 400 counts its 200 rows, so a point of hand motion is the same
  // screen distance either way.
  const MotionScale scale = counts_per_point(667, 500, 1000, 1000);
  EXPECT_DOUBLE_EQ(scale.x, 640.0 / 667.0);
  EXPECT_DOUBLE_EQ(scale.y, 400.0 / 500.0);
  // The picture of a 640 x 480 window: one count per point across, five
  // sixths of one down.
  const MotionScale window = counts_per_point(640, 480, 640, 640);
  EXPECT_DOUBLE_EQ(window.x, 1.0);
  EXPECT_DOUBLE_EQ(window.y, 400.0 / 480.0);
}

TEST(MouseScaling, HighDensityOutputScalesByPointsNotPixels) {
  // A 1280-point window drawn in 2560 pixels: the picture is 1280 points.
  EXPECT_DOUBLE_EQ(counts_per_point(2560, 1920, 2560, 1280).x, 0.5);
  EXPECT_DOUBLE_EQ(counts_per_point(1280, 960, 1280, 1280).x, 0.5);
  EXPECT_DOUBLE_EQ(counts_per_point(2560, 1920, 2560, 1280).y, 400.0 / 960.0);
}

constexpr int rate = 48000;
constexpr int peak_sample = static_cast<int>(tone_level * 32767.0f) + 1;

std::vector<int16_t> render(ToneSynth& synth, int count) {
  std::vector<int16_t> samples(count);
  tone_synth_render(synth, samples.data(), count);
  return samples;
}

int loudest(const std::vector<int16_t>& samples, int from, int to) {
  int peak = 0;
  for (int i = from; i < to; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

TEST(ToneSynth, SquareWaveAtTheTimersFrequencyAndAModerateLevel) {
  ToneSynth synth;
  tone_synth_init(synth, rate);
  tone_synth_start(synth, 100);
  std::vector<int16_t> samples = render(synth, rate);
  int crossings = 0;
  for (int i = 1; i < rate; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  EXPECT_NEAR(crossings, 200, 2);
  EXPECT_LE(loudest(samples, 0, rate), peak_sample);
  EXPECT_GT(loudest(samples, rate / 2, rate), peak_sample * 9 / 10);
  EXPECT_LE(peak_sample, 32767 / 4);
  EXPECT_DOUBLE_EQ(timer_frequency(100), 1193180.0 / 11931);
}

TEST(ToneSynth, StartAndStopRampInsteadOfJumping) {
  ToneSynth synth;
  tone_synth_init(synth, rate);
  tone_synth_start(synth, 1000);
  std::vector<int16_t> start = render(synth, rate / 10);
  const int ms = rate / 1000;
  // The first millisecond stays within a fifth of the full level.
  EXPECT_LE(loudest(start, 0, ms), peak_sample / 5 + 1);
  tone_synth_stop(synth);
  std::vector<int16_t> stop = render(synth, rate / 10);
  EXPECT_LE(loudest(stop, 0, ms), peak_sample);
  EXPECT_LE(loudest(stop, (tone_ramp_ms - 1) * ms, tone_ramp_ms * ms), peak_sample / 5 + 1);
  EXPECT_LE(loudest(stop, (tone_ramp_ms + 2) * ms, rate / 10), 1);
}

TEST(ToneSynth, NothingBelowNineteenHertz) {
  ToneSynth synth;
  tone_synth_init(synth, rate);
  tone_synth_start(synth, 18);
  EXPECT_EQ(loudest(render(synth, rate / 10), 0, rate / 10), 0);
  EXPECT_EQ(timer_frequency(18), 0.0);
  EXPECT_GT(timer_frequency(19), 0.0);
}

// Above the timer's clock the divisor rounds to 0, which the timer takes
// as 65536: the lowest pitch it has.
TEST(ToneSynth, AboveTheTimersClockTheDivisorWrapsToTheLowestPitch) {
  EXPECT_DOUBLE_EQ(timer_frequency(1193180), 1193180.0);
  EXPECT_DOUBLE_EQ(timer_frequency(2000000), 1193180.0 / 65536);
}

TEST(Screenshot, EachPixelBecomesAFiveBySixBlockThroughTheDac) {
  static uint8_t pixels[display_size] = {};
  DacEntry dac[dac_size] = {};
  dac[1] = DacEntry{63, 0, 32};
  dac[2] = DacEntry{10, 20, 30};
  pixels[0] = 1;
  pixels[display_size - 1] = 2;
  static uint8_t indices[screenshot_width * screenshot_height];
  DacColours colours;
  screenshot_picture(pixels, dac, indices, colours);
  auto at = [&colours](int x, int y) {
    return &colours[indices[size_t(y) * screenshot_width + x]].r;
  };
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(at(x, y)[0], 255);
      EXPECT_EQ(at(x, y)[1], 0);
      EXPECT_EQ(at(x, y)[2], dac_to_8bit(32));
    }
  }
  EXPECT_EQ(at(5, 0)[0], 0);  // the next pixel is colour 0
  EXPECT_EQ(at(0, 6)[0], 0);
  EXPECT_EQ(at(1595, 1194)[0], dac_to_8bit(10));
  EXPECT_EQ(at(1599, 1199)[2], dac_to_8bit(30));
  EXPECT_EQ(at(1594, 1199)[2], 0);
}

TEST(Screenshot, NumberedNames) {
  char name[16];
  ASSERT_TRUE(screenshot_name(0, name, sizeof name));
  EXPECT_STREQ(name, "KOB0000.PNG");
  ASSERT_TRUE(screenshot_name(9999, name, sizeof name));
  EXPECT_STREQ(name, "KOB9999.PNG");
  EXPECT_FALSE(screenshot_name(10000, name, sizeof name));
  EXPECT_FALSE(screenshot_name(-1, name, sizeof name));
}

}  // namespace
