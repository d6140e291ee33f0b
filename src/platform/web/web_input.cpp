// The mouse driver and keyboard of the browser machine. The page gathers
// what the pointer lock and the key events bring; the editor's reads take
// it from there, the motion turned into counts as the desktop's are.
#include "platform/backend.h"
#include "platform/web/mouse_scaling.h"
#include "platform/web/web_page.h"

static MouseCounts gathered{};

uint32_t backend_mouse_buttons() { return static_cast<uint32_t>(web_page_mouse_buttons()) & 3u; }

MouseMotion backend_mouse_motion() {
  double motion[3] = {0.0, 0.0, 0.0};
  web_page_mouse_motion(motion);
  mouse_counts_add(gathered, motion[0], motion[1], counts_per_page_pixel(motion[2]));
  return mouse_counts_take(gathered);
}

void backend_mouse_reset() {
  web_page_mouse_reset();
  mouse_counts_clear(gathered);
}

bool backend_key_waiting() { return web_page_key_waiting() != 0; }

int backend_key_take() { return web_page_key_take() & 0xFF; }
