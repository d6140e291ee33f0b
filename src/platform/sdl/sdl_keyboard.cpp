// The keyboard queue. The editor knows only single byte codes: Backspace 8,
// Enter 13, Escape 27 and the printable characters as typed (with the
// desktop's layout, Shift and key repeat). Every other key gives nothing.
// A few keys belong to the window itself and never reach the editor:
// F12 (screenshot), Alt+Enter (fullscreen) and Ctrl+F10 (release the mouse).
#include "platform/backend.h"
#include "platform/sdl/sdl_machine.h"

namespace {

constexpr int key_queue_size = 64;

// Codes typed but not yet taken. Like the PC's keyboard buffer, a full
// queue drops further keys.
struct KeyQueue {
  uint8_t codes[key_queue_size] = {};
  int start = 0;  // index of the oldest code
  int count = 0;
};

KeyQueue keys;

void queue_key(int code) {
  if (keys.count == key_queue_size) return;
  keys.codes[(keys.start + keys.count) % key_queue_size] = static_cast<uint8_t>(code);
  ++keys.count;
}

void handle_key_down(const SDL_KeyboardEvent& key) {
  SDL_Keycode sym = key.keysym.sym;
  bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if (sym == SDLK_F12) {
    if (!key.repeat) write_screenshot();
  } else if (sym == SDLK_F10 && (key.keysym.mod & KMOD_CTRL)) {
    release_mouse();
  } else if (enter && (key.keysym.mod & KMOD_ALT)) {
    if (!key.repeat) {
      toggle_fullscreen();
      redraw_display();
    }
  } else if (enter) {
    queue_key(key_enter);
  } else if (sym == SDLK_BACKSPACE) {
    queue_key(key_backspace);
  } else if (sym == SDLK_ESCAPE) {
    queue_key(key_escape);
  }
}

// Printable characters come as text, already through the layout; anything
// outside printable ASCII has no code on the editor's keyboard.
void handle_text(const char* text) {
  for (const char* c = text; *c != '\0'; ++c) {
    auto code = static_cast<unsigned char>(*c);
    if (code >= 32 && code <= 126) queue_key(code);
  }
}

}  // namespace

void keyboard_handle_event(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) {
    handle_key_down(event.key);
  } else if (event.type == SDL_TEXTINPUT) {
    handle_text(event.text.text);
  }
}

bool backend_key_waiting() { return keys.count > 0; }

int backend_key_take() {
  if (keys.count == 0) return 0;
  int code = keys.codes[keys.start];
  keys.start = (keys.start + 1) % key_queue_size;
  --keys.count;
  return code;
}
