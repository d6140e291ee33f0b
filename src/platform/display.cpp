// Display memory, the video mode and the DAC of the VGA adapter.
#include <cstring>

#include "platform/backend.h"
#include "platform/journal/journal.h"
#include "platform/shared.h"

// A mode change and a power-on both blank display memory, reload the DAC and home the cursor; only
// the mode change tells the backend.
uint8_t display_memory[display_size];
DacEntry dac_entries[dac_size];
int64_t dac_write_count = 0;

namespace {
int current_mode = text_mode;
}

void set_video_mode(int mode) {
  current_mode = mode;
  std::memset(display_memory, 0, sizeof display_memory);
  dac_load_power_on_colours();
  console_home();
  backend_video_mode_changed(mode);
}

int video_mode() { return current_mode; }

void dac_write(int index, int r, int g, int b) {
  ++dac_write_count;
  // Out-of-range values wrap rather than clamp: index 256 writes entry 0, and a level of 64 is
  // stored as 0.
  dac_entries[index & 0xFF] = {static_cast<uint8_t>(r & 63), static_cast<uint8_t>(g & 63),
                               static_cast<uint8_t>(b & 63)};
}

DacEntry dac_read(int index) { return dac_entries[index & 0xFF]; }

void platform_power_on() {
  current_mode = text_mode;
  std::memset(display_memory, 0, sizeof display_memory);
  dac_load_power_on_colours();
  // Zeroed after the colour load, so counting starts at 0 whatever the load did.
  dac_write_count = 0;
  console_home();
  pacing_power_on();
  journal_power_on();
}
