// Reading kob20b.pal through the platform's data file search.
#include "palette_input.h"

#include <cstring>

#include "gfx/palette.h"
#include "object_input.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {
// Opens the palette in the folder given or through the data file search, reads it as DAC entries
// and converts them to RGB; the caller's colours change only on success.
constexpr const char* palette_name = "kob20b.pal";
}

bool load_palette_rgb(const std::string& data_folder, PaletteRgb& colours, std::string& problem) {
  PlatformFile* file = nullptr;
  if (data_folder.empty()) {
    // open_data_file() is given a bare name, so the folders have to be set before it searches.
    headless_set_data_folders(shipped_data_folders());
    file = open_data_file(palette_name);
  } else {
    file = file_open((data_folder + "/" + palette_name).c_str(), "rb");
  }
  if (file == nullptr) {
    problem = std::string(palette_name) + ": not found" +
              (data_folder.empty() ? "" : " in " + data_folder);
    return false;
  }
  DacEntry dac[dac_size];
  static_assert(sizeof dac == palette_size, "the file holds the DAC's bytes as they are");
  // Only a short file fails here: bytes past sizeof dac are not read, so a longer file passes.
  const bool whole = file_read(dac, 1, sizeof dac, file) == sizeof dac;
  file_close(file);
  if (!whole) {
    problem = std::string(palette_name) + ": shorter than a palette";
    return false;
  }
  const DacColours rgb = dac_colours(dac);
  static_assert(sizeof rgb == sizeof colours, "three bytes a colour");
  std::memcpy(colours.data(), rgb.data(), sizeof colours);
  return true;
}
