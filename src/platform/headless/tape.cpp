// Parsing and scheduling of input tapes.
#include "platform/headless/tape.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/headless/headless.h"

namespace {

// Turns the text of a tape into steps and the steps into scheduled input. parse_tape() cuts the
// text into lines, looks up each step's name, lets parse_arguments() check and store the rest, and
// adds up the running time. schedule_tape() then walks the steps with a clock of its own that
// waits and clicks move forward, and hands each input event to the virtual machine at that time.
constexpr int64_t ns_per_ms = 1'000'000;
constexpr int64_t ns_per_s = 1'000'000'000;
// No single wait, and no whole tape, runs longer than a virtual day: far
// beyond any test, and far from overflowing the clock.
constexpr int64_t longest_tape_ns = 86'400 * ns_per_s;
// A click holds the button for six frames and leaves six more after it:
// long enough for the slowest tracking pass, which waits for three
// retraces, to see both the press and the release.
constexpr int64_t click_half_frames = 6;

struct StepName {
  std::string_view name;
  TapeStepKind kind;
};
constexpr std::array<StepName, 10> step_names = {{
    {"wait", TapeStepKind::wait},
    {"move", TapeStepKind::move},
    {"to", TapeStepKind::to},
    {"press", TapeStepKind::press},
    {"release", TapeStepKind::release},
    {"click", TapeStepKind::click},
    {"key", TapeStepKind::key},
    {"type", TapeStepKind::type},
    {"shell", TapeStepKind::shell},
    {"screenshot", TapeStepKind::screenshot},
}};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same characters, so it lives no longer than the tape's text.
std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off the first blank-separated word of text.
std::string_view take_word(std::string_view& text) {
  // Leading blanks go first, so a second call finds the next word. With nothing left the word is
  // empty, which callers take as a missing argument.
  text = trim(text);
  size_t end = 0;
  while (end < text.size() && !is_blank(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

// Accepts a word only if all of it is a number within low..high: "12x" fails because parsing stops
// before the end. On failure value may already have been overwritten.
bool parse_integer(std::string_view word, int64_t low, int64_t high, int64_t& value) {
  if (word.empty()) return false;
  // from_chars takes a minus sign but no plus, so "+5" needs its sign removed.
  if (word.front() == '+') word.remove_prefix(1);
  const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
  return problem == std::errc() && end == word.data() + word.size() && value >= low &&
         value <= high;
}

// "left" is bit 0, "right" bit 1.
bool parse_button(std::string_view word, int& bit) {
  // The result is a mask, 1 or 2, that schedule_tape() can combine with the buttons already held.
  if (word == "left")
    bit = 1;
  else if (word == "right")
    bit = 2;
  else
    return false;
  return true;
}

bool parse_wait(std::string_view word, TapeStep& step) {
  int64_t count = 0;
  int64_t unit_ns = 0;
  // "ms" must be tried before "s", since both end in s. A bare number is a count of frames.
  if (word.size() > 2 && word.substr(word.size() - 2) == "ms") {
    unit_ns = ns_per_ms;
    word.remove_suffix(2);
  } else if (word.size() > 1 && word.back() == 's') {
    unit_ns = ns_per_s;
    word.remove_suffix(1);
  }
  // Limiting the count before it is multiplied keeps the product from overflowing: at most 86,400
  // for "s" and 86,400,000 for "ms".
  const int64_t most =
      unit_ns == 0 ? longest_tape_ns / frame_boundary_ns(1) : longest_tape_ns / unit_ns;
  if (!parse_integer(word, 0, most, count)) return false;
  if (unit_ns == 0)
    step.frames = count;
  else
    step.ns = count * unit_ns;
  return true;
}

// A key is a code 0..255 or one character between single quotes.
bool parse_key(std::string_view argument, int& code) {
  if (argument.size() == 3 && argument.front() == '\'' && argument.back() == '\'') {
    // Through unsigned char, characters above 127 become codes 128..255 instead of negative
    // numbers.
    code = static_cast<unsigned char>(argument[1]);
    return true;
  }
  int64_t value = 0;
  if (!parse_integer(argument, 0, 255, value)) return false;
  code = static_cast<int>(value);
  return true;
}

// Compares without regard to case; a and b must be lower case and of equal length. The text must
// be longer than the suffix, so ".png" alone is no file name.
bool ends_with_either(std::string_view text, std::string_view a, std::string_view b) {
  if (text.size() <= a.size()) return false;
  std::string tail(text.substr(text.size() - a.size()));
  for (char& c : tail) c = static_cast<char>(c | 0x20);
  return tail == a || tail == b;
}

// Fills step from the arguments that follow its name. False when an
// argument is missing, malformed or left over; problem says which.
bool parse_arguments(std::string_view rest, TapeStep& step, std::string& problem) {
  // type, shell and screenshot take the rest of the line after one blank,
  // as it stands.
  const std::string_view raw = rest.empty() ? rest : rest.substr(1);
  // Words are taken from a copy, because rest is still needed whole for quoted keys and for the
  // message at the end.
  std::string_view words = rest;
  const std::string_view first = take_word(words);
  const std::string_view second = take_word(words);
  const bool more = !trim(words).empty();
  int64_t x = 0;
  int64_t y = 0;
  switch (step.kind) {
    case TapeStepKind::wait:
      // The comma sets problem and then returns false. Missing arguments return this way with
      // their own message, while malformed or surplus ones break out to the common message below
      // the switch.
      if (first.empty()) return problem = "needs a duration (N, Nms or Ns)", false;
      if (!second.empty() || !parse_wait(first, step)) break;
      return true;
    case TapeStepKind::move:
      // An empty second word covers a missing first one too.
      if (second.empty()) return problem = "needs DX and DY", false;
      if (more || !parse_integer(first, INT16_MIN, INT16_MAX, x) ||
          !parse_integer(second, INT16_MIN, INT16_MAX, y))
        break;
      step.a = static_cast<int>(x);
      step.b = static_cast<int>(y);
      return true;
    case TapeStepKind::to:
      if (second.empty()) return problem = "needs X and Y", false;
      if (more || !parse_integer(first, 0, screen_width - 1, x) ||
          !parse_integer(second, 0, screen_height - 1, y))
        break;
      step.a = static_cast<int>(x);
      step.b = static_cast<int>(y);
      return true;
    case TapeStepKind::press:
    case TapeStepKind::release:
      if (first.empty()) return problem = "needs left or right", false;
      if (!second.empty() || !parse_button(first, step.a)) break;
      return true;
    case TapeStepKind::click:
      // A click without an argument is a left click; parse_button() replaces this when a button is
      // named.
      step.a = 1;
      if (first.empty()) return true;
      if (!second.empty() || !parse_button(first, step.a)) break;
      return true;
    case TapeStepKind::key:
      if (first.empty()) return problem = "needs a code 0..255 or a quoted character", false;
      // The whole trimmed rest is passed, not the first word, because the quoted blank ' ' would
      // be split in two.
      if (!parse_key(trim(rest), step.a)) break;
      return true;
    case TapeStepKind::type:
    case TapeStepKind::shell:
      if (raw.empty()) return problem = "needs text", false;
      step.text = std::string(raw);
      return true;
    case TapeStepKind::screenshot:
      if (raw.empty()) return problem = "needs a file name", false;
      if (!ends_with_either(raw, ".png", ".raw")) {
        return problem = "file '" + std::string(raw) + "' is neither .png nor .raw", false;
      }
      step.text = std::string(raw);
      return true;
  }
  problem = "bad argument '" + std::string(trim(rest)) + "'";
  return false;
}

// Must agree with how schedule_tape() moves its clock: a click takes 6 + 6 = 12 frames, a wait its
// own length, and the other steps no time.
int64_t step_duration_ns(const TapeStep& step) {
  if (step.kind == TapeStepKind::click) return frame_boundary_ns(2 * click_half_frames);
  if (step.kind != TapeStepKind::wait) return 0;
  return frame_boundary_ns(step.frames) + step.ns;
}

}  // namespace

bool parse_tape(const std::string& text, Tape& tape, std::string& error) {
  // Steps gather here and move to tape at the end, so a tape with an error leaves the caller's
  // untouched.
  Tape parsed;
  int64_t length_ns = 0;
  std::string_view remaining(text);
  for (int line_number = 1; !remaining.empty(); ++line_number) {
    const size_t end = remaining.find('\n');
    // Without a final newline end is npos, and substr() then takes all that remains.
    std::string_view line = remaining.substr(0, end);
    remaining.remove_prefix(end == std::string_view::npos ? remaining.size() : end + 1);
    // Lines may end in CR LF; a CR left on would become part of a typed text or a file name.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::string_view rest = line;
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    // Blank lines and comments still advance line_number, so messages match the file as an editor
    // shows it.
    if (rest.empty() || rest.front() == '#') continue;
    size_t name_end = 0;
    while (name_end < rest.size() && !is_blank(rest[name_end])) ++name_end;
    const std::string_view name = rest.substr(0, name_end);
    // What remains is empty or begins with the blank after the name, which parse_arguments()
    // counts on when it drops one character.
    rest.remove_prefix(name_end);

    const std::string where = "line " + std::to_string(line_number) + ": ";
    TapeStep step{TapeStepKind::wait, line_number, 0, 0, 0, 0, {}};
    bool known = false;
    for (const StepName& entry : step_names) {
      if (entry.name == name) {
        step.kind = entry.kind;
        known = true;
      }
    }
    if (!known) {
      error = where + "unknown step '" + std::string(name) + "'";
      return false;
    }
    std::string problem;
    if (!parse_arguments(rest, step, problem)) {
      error = where + std::string(name) + ": " + problem;
      return false;
    }
    length_ns += step_duration_ns(step);
    // Checked after each step: one step adds about a day at most, so the sum cannot overflow
    // before it is refused.
    if (length_ns > longest_tape_ns) {
      error = where + "the tape runs longer than a day";
      return false;
    }
    parsed.steps.push_back(std::move(step));
  }
  tape = std::move(parsed);
  return true;
}

int64_t schedule_tape(const Tape& tape, int64_t start_ns) {
  // Frames and nanoseconds are added up apart, so that a thousand one-frame
  // waits land exactly on frame boundary 1000.
  int64_t frames = 0;
  int64_t extra_ns = 0;
  // Reads frames and extra_ns by reference, so each call gives the time after the steps handled so
  // far.
  auto now = [&] { return start_ns + frame_boundary_ns(frames) + extra_ns; };
  // A button event carries the state of both buttons, not a change, so the held ones are tracked
  // here.
  uint32_t buttons = 0;
  for (const TapeStep& step : tape.steps) {
    switch (step.kind) {
      case TapeStepKind::wait:
        frames += step.frames;
        extra_ns += step.ns;
        break;
      case TapeStepKind::move: headless_schedule_motion(now(), step.a, step.b); break;
      case TapeStepKind::to: headless_schedule_pointer_to(now(), step.a, step.b); break;
      case TapeStepKind::press:
        buttons |= static_cast<uint32_t>(step.a);
        headless_schedule_buttons(now(), buttons);
        break;
      case TapeStepKind::release:
        buttons &= ~static_cast<uint32_t>(step.a);
        headless_schedule_buttons(now(), buttons);
        break;
      case TapeStepKind::click:
        // With right held (2), a left click schedules 3 now and 2 six frames later, and the next
        // step starts six frames after that. A click on a button already held leaves it released.
        headless_schedule_buttons(now(), buttons | static_cast<uint32_t>(step.a));
        frames += click_half_frames;
        buttons &= ~static_cast<uint32_t>(step.a);
        headless_schedule_buttons(now(), buttons);
        frames += click_half_frames;
        break;
      case TapeStepKind::key: headless_schedule_key(now(), step.a); break;
      case TapeStepKind::type:
        // The characters all fall due at the same time; they reach the key queue in order because
        // events with equal times keep the order of scheduling.
        for (char c : step.text) headless_schedule_key(now(), static_cast<unsigned char>(c));
        break;
      case TapeStepKind::shell: headless_schedule_shell(now(), step.text); break;
      case TapeStepKind::screenshot: headless_schedule_screenshot(now(), step.text); break;
    }
  }
  // A final wait schedules no event, so without this the input would seem to end at the last event
  // before it.
  headless_hold_input_until(now());
  return now();
}
