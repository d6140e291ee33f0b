// The browser machine's clock and its sleeps. The editor's loops block, but
// a page must never: every sleep hands control back to the browser (the
// whole call stack of the editor is put aside and brought back when the
// time is up), so the page draws, takes input and stays responsive, and an
// editor that only waits uses next to no processor time. While the page is
// hidden nobody sees its frames: every pause lasts a quarter of a second,
// and the editor, whose pace follows the clock, is back in step with it at
// the first frame after the page shows again.
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/backend.h"
#include "platform/web/web_page.h"

// The copy the page stores if it is left while the editor is paused.
static RescueCopy rescue_copy;

// The longest the editor may go without pausing, even when it asks for no
// sleep, so that the page never freezes (nanoseconds).
constexpr int64_t longest_run_ns = 50'000'000;

// The shortest pause while the page is hidden (milliseconds).
constexpr int hidden_pause_ms = 250;

static int64_t last_pause_ns = 0;

int64_t backend_clock_ns() { return static_cast<int64_t>(web_page_now_ms() * 1e6); }

// Lets the page run for about ms milliseconds. Everything the page may
// need from the editor meanwhile is handed over first.
static void pause_for_page(int ms) {
  editor_prepare_rescue(rescue_copy);
  web_page_rescue(rescue_copy.name, rescue_copy.bytes, rescue_copy.size);
  if (web_page_hidden()) ms = std::max(ms, hidden_pause_ms);
  emscripten_sleep(static_cast<unsigned>(ms));
  last_pause_ns = backend_clock_ns();
}

void backend_sleep_until(int64_t deadline_ns) {
  int64_t now = backend_clock_ns();
  if (now >= deadline_ns) {
    if (now - last_pause_ns >= longest_run_ns) pause_for_page(0);
    return;
  }
  while (now < deadline_ns) {
    const double remaining_ms = static_cast<double>(deadline_ns - now) / 1e6;
    pause_for_page(std::max(1, static_cast<int>(std::ceil(remaining_ms))));
    now = backend_clock_ns();
  }
}
