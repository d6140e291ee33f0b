// Which command a click starts: the region table, its gaps and its
// conditions.
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include "support/app_support.h"
#include "view3d/object_model.h"

namespace {

struct RegionCase {
  int x, y;
  int32_t mode, dots;
  Command expected;
};

constexpr RegionCase region_cases[] = {
    {35, 11, 2, 1, Command::file_menu},
    {0, 0, 2, 1, Command::file_menu},
    {36, 11, 2, 1, Command::view_menu},
    {131, 0, 2, 1, Command::options_dialog},
    {132, 0, 2, 1, Command::mode_menu},
    {203, 11, 2, 1, Command::info_box},
    {204, 5, 2, 1, Command::none},
    {40, 12, 2, 1, Command::none},    // first row of the view window
    {140, 100, 2, 1, Command::none},  // view window
    {150, 193, 2, 1, Command::none},  // status line
    {282, 13, 2, 1, Command::add_vertices},
    {299, 28, 2, 1, Command::add_vertices},
    {290, 29, 2, 1, Command::none},  // gap row
    {290, 46, 2, 1, Command::none},  // gap row
    {308, 90, 2, 1, Command::none},  // gap above the view buttons
    {281, 20, 2, 1, Command::none},
    {318, 20, 2, 1, Command::none},
    {317, 179, 2, 1, Command::rotate_z_plus},
    {290, 182, 2, 1, Command::none},
    {308, 120, 2, 1, Command::preset_front},
    {290, 120, 2, 1, Command::rotate_all_plus},
    {290, 140, 2, 1, Command::rotate_x_plus},
    {308, 140, 2, 1, Command::rotate_x_minus},
    {290, 156, 2, 1, Command::rotate_y_minus},
    {308, 156, 2, 1, Command::rotate_y_plus},
    {290, 170, 2, 1, Command::rotate_z_minus},
    {290, 100, 2, 1, Command::reset_zoom},
    {308, 100, 2, 1, Command::drag_zoom},
    // every tool in polygon mode with the dots shown
    {308, 20, 2, 1, Command::delete_vertices},
    {290, 40, 2, 1, Command::add_polygons},
    {308, 40, 2, 1, Command::delete_polygons},
    {290, 50, 2, 1, Command::recolor_polygons},
    {308, 50, 2, 1, Command::move_vertex},
    {290, 70, 2, 1, Command::color_readout},
    {308, 70, 2, 1, Command::vertex_readout},
    // wireframe: the polygon tools stop answering, the vertex tools do not
    {290, 40, 1, 1, Command::none},
    {308, 40, 1, 1, Command::none},
    {290, 50, 1, 1, Command::none},
    {290, 70, 1, 1, Command::none},
    {308, 20, 1, 1, Command::delete_vertices},
    {308, 50, 1, 1, Command::move_vertex},
    {308, 70, 0, 1, Command::vertex_readout},
    // dots hidden: only adding vertices among the vertex tools, and no
    // adding polygons
    {290, 20, 2, 0, Command::add_vertices},
    {308, 20, 2, 0, Command::none},
    {290, 40, 2, 0, Command::none},
    {308, 40, 2, 0, Command::delete_polygons},
    {308, 50, 2, 0, Command::none},
    {308, 70, 2, 0, Command::none},
    {290, 70, 2, 0, Command::color_readout},
    // the view buttons answer in every mode
    {290, 100, 0, 0, Command::reset_zoom},
    {308, 120, 1, 0, Command::preset_front},
};

TEST(RegionTable, ClickStartsTheCommandOfItsRegion) {
  reset_editor();
  for (const RegionCase& c : region_cases) {
    render_mode = c.mode;
    show_vertices = c.dots;
    EXPECT_EQ(command_at(c.x, c.y), c.expected)
        << "click at " << c.x << "," << c.y << " mode " << c.mode << " dots " << c.dots;
  }
}

// The rows between buttons and the columns beside the panel answer nothing
// anywhere along them.
TEST(RegionTable, PanelGapsAnswerNoClick) {
  reset_editor();
  constexpr int gap_rows[] = {12, 29, 46, 63, 114, 131, 148, 165};
  for (int x = 280; x < 320; ++x) {
    for (int y = 12; y < 200; ++y) {
      const bool gap_column = x < 282 || x > 317;
      bool gap_row = (y >= 80 && y <= 97) || y >= 182;
      for (int row : gap_rows) gap_row = gap_row || y == row;
      if (gap_column || gap_row) {
        EXPECT_EQ(command_at(x, y), Command::none) << x << "," << y;
      } else {
        EXPECT_NE(command_at(x, y), Command::none) << x << "," << y;
      }
    }
  }
}

}  // namespace
