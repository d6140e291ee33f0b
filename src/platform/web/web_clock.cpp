// The browser machine's clock and its sleeps. The editor's loops block, but
// a page must never: every sleep hands control back to the browser (the
// whole call stack of the editor is put aside and brought back when the
// time is up), so the page draws, takes input and stays responsive, and an
// editor that only waits uses next to no processor time. While the page is
// hidden nobody sees its frames: every pause lasts a quarter of a second,
// and the editor, whose pace follows the clock, is back in step with it at
// the first frame after the page shows again. The page itself may make a
// pause longer while nothing moves (see web_page_sleep).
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

// The browser's timers keep no finer time than about a millisecond, and
// every pause costs the page a task of its own. A sleep of a millisecond or
// less right after a pause (the editor's second poll of a frame) returns at
// once instead; the next one pauses again, so a loop of nothing but short
// sleeps still hands control back every other time and never spins.
constexpr int64_t short_sleep_ns = 1'000'000;
static bool short_sleep_may_return = false;

int64_t backend_clock_ns() { return static_cast<int64_t>(web_page_now_ms() * 1e6); }

// Lets the page run for about ms milliseconds. Everything the page may
// need from the editor meanwhile is handed over first.
static void pause_for_page(int ms) {
  static bool page_has_rescue = true;  // until told there is none
  editor_prepare_rescue(rescue_copy);
  if (rescue_copy.size > 0 || page_has_rescue)
    web_page_rescue(rescue_copy.name, rescue_copy.bytes, rescue_copy.size);
  page_has_rescue = rescue_copy.size > 0;
  if (web_page_hidden()) ms = std::max(ms, hidden_pause_ms);
  web_page_sleep(ms);
  last_pause_ns = backend_clock_ns();
  short_sleep_may_return = true;
}

void backend_sleep_until(int64_t deadline_ns) {
  int64_t now = backend_clock_ns();
  if (now >= deadline_ns) {
    if (now - last_pause_ns >= longest_run_ns) pause_for_page(0);
    return;
  }
  if (deadline_ns - now <= short_sleep_ns && short_sleep_may_return) {
    short_sleep_may_return = false;
    return;
  }
  while (now < deadline_ns) {
    const double remaining_ms = static_cast<double>(deadline_ns - now) / 1e6;
    pause_for_page(std::max(1, static_cast<int>(std::ceil(remaining_ms))));
    now = backend_clock_ns();
  }
}
