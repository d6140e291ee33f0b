// The page's side of web_page.h, written as calls to the page's own
// objects (web/kob_*.js), which the page sets up before the editor starts.
// The editor's memory reaches the page as views into it, never copied here.
#include "platform/web/web_page.h"

#include <emscripten.h>

EM_JS(double, web_page_now_ms, (), { return performance.now(); });

// The editor goes on as the runtime's own callbacks do, so that its end
// (the exit status thrown to unwind it) is the runtime's to handle.
// clang-format off
EM_JS(void, web_page_sleep, (int ms), {
  Asyncify.handleSleep(function(wakeUp) {
    kob.input.sleep(ms, function() { callUserCallback(wakeUp); });
  });
});
// clang-format on

EM_JS(int, web_page_hidden, (), { return document.hidden ? 1 : 0; });

EM_JS(void, web_page_frame, (const uint8_t* rgba, int changed),
      { kob.screen.frame(changed ? HEAPU8.subarray(rgba, rgba + 320 * 200 * 4) : null, changed); });

EM_JS(void, web_page_video_mode, (int mode), { kob.screen.videoMode(mode); });

EM_JS(void, web_page_console, (const char* text), { kob.page.console(UTF8ToString(text)); });

EM_JS(int, web_page_mouse_buttons, (), { return kob.input.takeButtons(); });

EM_JS(void, web_page_mouse_motion, (double* motion), {
  const taken = kob.input.takeMotion();
  HEAPF64[(motion >> 3) + 0] = taken.x;
  HEAPF64[(motion >> 3) + 1] = taken.y;
  HEAPF64[(motion >> 3) + 2] = kob.screen.pictureWidth();
});

EM_JS(void, web_page_mouse_reset, (), { kob.input.dropMotion(); });

EM_JS(int, web_page_key_waiting, (), { return kob.input.keyWaiting(); });

EM_JS(int, web_page_key_take, (), { return kob.input.takeKey(); });

EM_JS(void, web_page_tone, (double hz), { kob.sound.tone(hz); });

EM_JS(void, web_page_no_shell, (), { kob.page.noShell(); });

EM_JS(void, web_page_exited, (int status), { kob.page.exited(status); });

EM_JS(void, web_page_rescue, (const char* name, const uint8_t* bytes, size_t size), {
  kob.files.rescuePrepared(size ? UTF8ToString(name) : "", HEAPU8.subarray(bytes, bytes + size));
});
