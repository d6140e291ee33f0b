// The session journal as the programs that run the editor use it: kob
// records every session, kobtool replays and recovers them, tests do both
// on the virtual machine. The journal keeps, in order, everything the
// editor reads from the world through the platform (mouse, keys, files,
// folders, the shell's result) and where the presented pictures and the
// window's close request fell among those reads, so that replaying the
// reads on the virtual machine reproduces the session exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/journal/journal_reader.h"
#include "platform/platform.h"

// --- Recording ------------------------------------------------------------------

// Starts a journal at path (created; an existing file is refused), noting
// the editor's command line after its name, which a replay gives the
// editor again. False, with nothing recorded, when it cannot be created.
bool journal_record_to(const std::string& path, const std::vector<std::string>& arguments = {});

// Where the editor keeps what a listing of journals wants to show. The
// journal only reads these places, at frame boundaries and at the end,
// and notes every change; any pointer may be null.
struct JournalWatch {
  const int32_t* unsaved = nullptr;   // non-zero while changes are unsaved
  const int32_t* vertices = nullptr;  // vertex count
  const int32_t* polygons = nullptr;  // polygon count
  const char* object_name = nullptr;  // zero-terminated
};
void journal_watch(const JournalWatch& watch);

// Whether a clean end (status 0, no close request, nothing unsaved) keeps
// the journal; without it the journal is removed then.
void journal_keep_after_clean_exit(bool keep);

// A file that a clean end touches (none when empty), so that the next
// start-up can tell that the last session to end ended cleanly.
void journal_touch_after_clean_exit(const std::string& marker_path);

// Called by platform_exit: the end record, then the file is closed (and
// removed after a clean end unless kept). Returns whether the end was
// clean.
bool journal_end(int status);

// Whether kob journals its sessions on this machine by default (the real
// machine does).
bool journal_sessions_kept();

// Whether the journal being recorded was given up because writing it
// failed: the session's later work is in no journal.
bool journal_failed();

// Whether a session is being recorded.
bool journal_recording();

// The path of the journal being recorded ("" when none).
const std::string& journal_path();

// --- Replaying ------------------------------------------------------------------

// A picture as the session showed it: display memory and the DAC.
struct JournalPicture {
  std::vector<uint8_t> pixels;  // display_size bytes
  std::vector<DacEntry> dac;    // dac_size entries
};

// Thrown by the platform, during a replay, when the editor asks for a read
// the journal cannot give: it has run out, the replay reached its stop, or
// the editor asked for something else than the session did (diverged).
// The editor never catches exceptions, so the run unwinds to its runner.
struct JournalStop {
  bool diverged;
};

// Makes the platform answer the editor's reads from journal. The replay
// stops when the editor asks for read number stop_after + 1 (-1: at the
// end); picture_after, when not -1, keeps the picture as it stands when
// read number picture_after + 1 is asked for.
void journal_replay(Journal journal, int64_t stop_after = -1, int64_t picture_after = -1);

// What the replay saw.
struct JournalReplay {
  int64_t reads = 0;           // reads answered from the journal
  int64_t frames_checked = 0;  // pictures compared with the session's
  int64_t frames_differing = 0;
  std::string first_difference;  // where the first difference or divergence came
  bool diverged = false;
  bool stopped = false;    // stopped at stop_after
  std::string refused;     // why the replay stopped before writing a file ("" when it did not)
  bool pictured = false;   // the picture of picture_after was taken
  JournalPicture picture;  // that picture
  JournalPicture shown;    // the last picture the session presented
  std::vector<JournalPicture> screenshots;  // what each screenshot of the session showed
};
const JournalReplay& journal_replay_state();

// The header of the journal being replayed: where and how the session
// began.
const JournalHeader& journal_replay_header();

// Whether the platform is answering from a journal.
bool journal_replaying();

// Stops recording or replaying (the file is closed as it stands) and
// forgets everything; the virtual machine calls it at power-on.
void journal_power_on();
