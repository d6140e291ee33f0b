// The editing tools seen from outside: which buttons answer in which mode,
// the Info counts of an object built with the add tool, and an object
// built from nothing, saved, and shown exactly as kobtool renders it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenario.h"
#include "support/scratch_files.h"

namespace {

void expect_clean_exit(const ScenarioRun& run) {
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(run.errors.empty()) << run.errors;
}

// A tool button's top-left corner is dark while its command runs and light
// when it is released (as the artwork draws every button).
bool pressed(const Screenshot& shot, ToolButton button) {
  const Point corner = tool_button_corner(button);
  return shot.at(corner.x, corner.y) == 8 && shot.at(corner.x + 17, corner.y) == 15;
}
bool released(const Screenshot& shot, ToolButton button) {
  const Point corner = tool_button_corner(button);
  return shot.at(corner.x, corner.y) == 15 && shot.at(corner.x + 17, corner.y) == 8;
}

struct Button {
  const char* picture;
  ToolButton button;
};

TEST(ToolsScenario, WireModeSilencesThePolygonButtonsOnly) {
  const ScenarioRun run = run_tape("tools_gating_wire.tape");
  expect_clean_exit(run);
  const Button silent[] = {
      {"add_polygons.raw", ToolButton::add_polygons},
      {"delete_polygons.raw", ToolButton::delete_polygons},
      {"recolor_polygons.raw", ToolButton::recolor_polygons},
      {"color_readout.raw", ToolButton::color_readout},
  };
  for (const Button& button : silent) {
    const std::optional<Screenshot> shot = screenshot(run, button.picture);
    ASSERT_TRUE(shot) << button.picture;
    EXPECT_TRUE(released(*shot, button.button)) << button.picture;
  }
  const std::optional<Screenshot> readout = screenshot(run, "vertex_readout.raw");
  const std::optional<Screenshot> moving = screenshot(run, "move_vertex.raw");
  const std::optional<Screenshot> moved = screenshot(run, "moved.raw");
  ASSERT_TRUE(readout && moving && moved);
  EXPECT_TRUE(pressed(*readout, ToolButton::vertex_readout));
  EXPECT_EQ(readout->at(140, 100), 10);  // the vertex highlighted
  EXPECT_TRUE(pressed(*moving, ToolButton::move_vertex));
  EXPECT_TRUE(released(*moved, ToolButton::move_vertex));
}

TEST(ToolsScenario, HiddenDotsSilenceTheButtonsThatPickVertices) {
  ScenarioOptions options;
  options.record_tones = true;
  const ScenarioRun run = run_tape("tools_gating_dots.tape", options);
  expect_clean_exit(run);
  const Button silent[] = {
      {"delete_vertices.raw", ToolButton::delete_vertices},
      {"add_polygons.raw", ToolButton::add_polygons},
      {"move_vertex.raw", ToolButton::move_vertex},
      {"vertex_readout.raw", ToolButton::vertex_readout},
  };
  for (const Button& button : silent) {
    const std::optional<Screenshot> shot = screenshot(run, button.picture);
    ASSERT_TRUE(shot) << button.picture;
    EXPECT_TRUE(released(*shot, button.button)) << button.picture;
  }
  const std::optional<Screenshot> adding = screenshot(run, "add_vertices.raw");
  ASSERT_TRUE(adding);
  EXPECT_TRUE(pressed(*adding, ToolButton::add_vertices));
  // The move and delete tools would have beeped over the empty object.
  EXPECT_TRUE(run.tones.empty());
}

// The counts are right-aligned in four cells: three blank cells, then the
// digit, the same glyph that the add tool's read-out drew in the status
// line ("X=      5  Y=      0 ...": the 5 in cell 8, a 0 in cell 19).
TEST(ToolsScenario, InfoCountsFiveVerticesAddedByTheTool) {
  const ScenarioRun run = run_tape("tools_info_five.tape");
  expect_clean_exit(run);
  const std::optional<Screenshot> placing = screenshot(run, "placing.raw");
  const std::optional<Screenshot> info = screenshot(run, "info.raw");
  ASSERT_TRUE(placing && info);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 24; ++x) {
      ASSERT_EQ(info->at(88 + x, 76 + y), 7) << "vertex count cell " << x / 8;
      ASSERT_EQ(info->at(88 + x, 92 + y), 7) << "polygon count cell " << x / 8;
    }
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(info->at(112 + x, 76 + y), placing->at(2 + 8 * 8 + x, 190 + y)) << "the digit 5";
      ASSERT_EQ(info->at(112 + x, 92 + y), placing->at(2 + 8 * 19 + x, 190 + y)) << "the digit 0";
    }
  }
}

void append_int32(std::string& bytes, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(bits >> shift));
}

// What the build tape makes: four vertices at whole units (x, y, z) and
// three triangles with the colours of the swatches clicked.
std::string built_object_file() {
  constexpr int32_t unit = 65536;
  constexpr int32_t vertices[4][3] = {{120, 0, -150}, {-120, 0, -150}, {0, 0, 150}, {0, 120, -30}};
  constexpr int32_t polygons[3][4] = {{0, 1, 2, 88}, {0, 1, 3, 162}, {1, 2, 3, 220}};
  std::string bytes = {'K', 'O', 'B', 2, 0};
  append_int32(bytes, 4);
  for (const auto& v : vertices)
    for (int32_t c : v) append_int32(bytes, c * unit);
  append_int32(bytes, 3);
  for (const auto& p : polygons) {
    for (int k = 0; k < 3; ++k) append_int32(bytes, p[k]);
    bytes.push_back(static_cast<char>(p[3]));
  }
  return bytes;
}

// The view window as kobtool renders the object at the given view, or
// nothing when it could not be run.
std::string kobtool_render(const std::string& object, const std::string& view_arguments) {
  const std::filesystem::path folder = make_temp_folder("kob-tools-render-");
  const std::filesystem::path input = folder / "OBJECT.KOB";
  const std::filesystem::path output = folder / "window.raw";
  write_test_file(input, object);
  const std::string command = std::string(KOBTOOL_PATH) + " render '" + input.string() +
                              "' --out '" + output.string() + "' --format raw " + view_arguments;
  std::string picture;
  if (std::system(command.c_str()) == 0) picture = read_test_file(output);
  remove_folder(folder);
  return picture;
}

TEST(ToolsScenario, ObjectBuiltFromNothingIsSavedAndShownExactly) {
  const ScenarioRun run = run_tape("tools_build_object.tape");
  expect_clean_exit(run);
  const auto saved = run.files.find("BUILT.KOB");
  ASSERT_NE(saved, run.files.end());
  EXPECT_EQ(saved->second, built_object_file());

  // One step of the all-axes rotation at speed 4, and the zoom 100 units
  // nearer than -1024.
  const std::string expected = kobtool_render(saved->second, "--angles 4,4,4 --distance -924");
  ASSERT_EQ(expected.size(), 280u * 176u);
  const std::optional<Screenshot> shot = screenshot(run, "built.raw");
  ASSERT_TRUE(shot);
  int differences = 0;
  int colours[256] = {};
  for (int y = 0; y < 176; ++y) {
    for (int x = 0; x < 280; ++x) {
      const uint8_t pixel = shot->at(x, 12 + y);
      differences += pixel != static_cast<uint8_t>(expected[y * 280 + x]);
      ++colours[pixel];
    }
  }
  EXPECT_EQ(differences, 0);
  // All three triangles show, and every vertex is back to its normal dot.
  EXPECT_GT(colours[88], 0);
  EXPECT_GT(colours[162], 0);
  EXPECT_GT(colours[220], 0);
  EXPECT_EQ(colours[7], 4);
  EXPECT_EQ(colours[15] + colours[10] + colours[12], 0);
}

}  // namespace
