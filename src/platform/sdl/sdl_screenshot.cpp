// F12: the picture as the window shows it, saved at 1600 x 1200 into the
// current directory under the first free name KOB0000.PNG .. KOB9999.PNG.
// A name is claimed by creating the file exclusively, so no screenshot ever
// replaces a file that was there.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/journal/journal_hooks.h"
#include "platform/png_image.h"
#include "platform/sdl/screenshot_image.h"
#include "platform/sdl/sdl_machine.h"

static uint8_t screenshot_pixels[screenshot_width * screenshot_height];  // palette indices

// The last number used, so a run of screenshots does not probe from 0 each
// time.
static int next_number = 0;

void write_screenshot() {
  char name[16];
  for (int number = next_number; screenshot_name(number, name, sizeof name); ++number) {
    int claimed = open(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (claimed < 0) {
      if (errno == EEXIST) continue;
      return;  // the directory takes no files at all
    }
    close(claimed);
    next_number = number + 1;
    journal_screenshot_taken();
    DacColours colours;
    screenshot_picture(shown_pixels(), shown_dac(), screenshot_pixels, colours);
    if (!write_png_paletted(name, screenshot_width, screenshot_height, screenshot_pixels,
                            colours)) {
      std::remove(name);
    }
    return;
  }
}
