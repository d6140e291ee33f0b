// Screenshots of the virtual machine: display memory as it stands, as a
// paletted PNG with the DAC's colours or as raw bytes with the DAC appended.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/png_image.h"
#include "platform/shared.h"

namespace {

// Writes pictures of the display to files in the format their name asks for.
// headless_write_screenshot() passes display memory and the DAC, as they stand at the call, to the
// raw or the PNG writer; both writers also take pixels and colours from elsewhere.
bool ends_with(const std::string& text, const char* suffix) {
  const std::string tail(suffix);
  if (text.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    const char c = text[text.size() - tail.size() + i];
    // Setting bit 0x20 lowers letters and leaves the dot as it is, so "A.PNG" matches ".png". The
    // suffix itself must be given in lower case.
    if ((c | 0x20) != tail[i]) return false;
  }
  return true;
}

}  // namespace

static_assert(sizeof(DacEntry) == 3, "the raw dump stores three bytes per DAC entry");

bool headless_write_raw_picture(const std::string& path, const uint8_t* pixels,
                                const DacEntry* dac) {
  std::vector<uint8_t> bytes(pixels, pixels + display_size);
  const auto* dac_bytes = reinterpret_cast<const uint8_t*>(dac);
  // The colours follow the display_size pixel bytes, three bytes an entry.
  bytes.insert(bytes.end(), dac_bytes, dac_bytes + sizeof(DacEntry) * dac_size);
  return write_whole_file(path.c_str(), bytes.data(), bytes.size());
}

bool headless_write_png_picture(const std::string& path, const uint8_t* pixels,
                                const DacEntry* dac) {
  return write_png_paletted(path.c_str(), screen_width, screen_height, pixels, dac_colours(dac));
}

bool headless_write_screenshot(const std::string& path) {
  if (ends_with(path, ".raw")) return headless_write_raw_picture(path, display_memory, dac_entries);
  if (ends_with(path, ".png")) return headless_write_png_picture(path, display_memory, dac_entries);
  // The delivery of a scheduled screenshot prints strerror(errno) on failure, so a wrong suffix
  // needs an error of its own.
  errno = EINVAL;
  return false;
}
