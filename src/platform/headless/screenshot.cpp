// Screenshots of the virtual machine: display memory as it stands, as a
// PNG through the DAC or as raw bytes with the DAC appended.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/png_image.h"
#include "platform/shared.h"

namespace {

bool ends_with(const std::string& text, const char* suffix) {
  const std::string tail(suffix);
  if (text.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    const char c = text[text.size() - tail.size() + i];
    if ((c | 0x20) != tail[i]) return false;
  }
  return true;
}

bool write_raw(const std::string& path) {
  std::vector<uint8_t> bytes(display_memory, display_memory + display_size);
  const auto* dac = reinterpret_cast<const uint8_t*>(dac_entries);
  bytes.insert(bytes.end(), dac, dac + sizeof(DacEntry) * dac_size);
  return write_whole_file(path.c_str(), bytes.data(), bytes.size());
}

bool write_png(const std::string& path) {
  std::vector<uint8_t> rgb(display_size * 3);
  for (int i = 0; i < display_size; ++i) {
    const DacEntry& colour = dac_entries[display_memory[i]];
    rgb[i * 3 + 0] = dac_to_8bit(colour.r);
    rgb[i * 3 + 1] = dac_to_8bit(colour.g);
    rgb[i * 3 + 2] = dac_to_8bit(colour.b);
  }
  return write_png_rgb(path.c_str(), screen_width, screen_height, rgb.data());
}

}  // namespace

static_assert(sizeof(DacEntry) == 3, "the raw dump stores three bytes per DAC entry");

bool headless_write_screenshot(const std::string& path) {
  if (ends_with(path, ".raw")) return write_raw(path);
  if (ends_with(path, ".png")) return write_png(path);
  errno = EINVAL;
  return false;
}
