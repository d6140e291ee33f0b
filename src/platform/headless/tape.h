// Input tapes: a text file of steps (wait, move, to, press, release,
// click, key, type, shell, screenshot), one a line, that drives the editor
// on the virtual machine. parse_tape() checks a whole tape before anything
// runs; schedule_tape() turns it into input at virtual times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TapeStepKind { wait, move, to, press, release, click, key, type, shell, screenshot };

// One step. Waits are kept in their own unit, so that whole frames stay
// exact however many of them a tape adds up.
struct TapeStep {
  TapeStepKind kind;
  int line;          // 1-based line of the tape it came from
  int64_t frames;    // wait: frames (1/70 s each)
  int64_t ns;        // wait: nanoseconds (from "ms" and "s" waits)
  int a;             // move: dx; to: x; press, release, click: button bit; key: code
  int b;             // move: dy; to: y
  std::string text;  // type: the characters; shell: the command; screenshot: the file
};

struct Tape {
  std::vector<TapeStep> steps;
};

// Parses the whole text. On success fills tape and returns true; otherwise
// returns false and error names the first bad line, e.g.
// "line 7: unknown step 'jump'".
bool parse_tape(const std::string& text, Tape& tape, std::string& error);

// Schedules every step on the virtual machine, the tape's time starting at
// start_ns, and keeps the input running until the tape's last wait has
// passed. Returns the virtual time at which the tape ends.
int64_t schedule_tape(const Tape& tape, int64_t start_ns = 0);
