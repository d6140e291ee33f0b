// The journal between the platform and the world: recording what the
// editor reads, or, on the virtual machine, answering its reads from a
// journal and checking every picture against the session's.
#include "platform/journal/journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/backend.h"
#include "platform/journal/journal_hooks.h"
#include "platform/journal/journal_writer.h"
#include "platform/shared.h"

namespace {

// Stands between the platform's answers and the editor, in one of three modes. Off, answers pass
// through; recording, they pass through and go to the writer; replaying, the live answer is
// dropped and the next record of the journal is given instead. Pictures, closes and screenshots
// are tied to a count of platform calls, which journal_call() advances in both active modes, so a
// replay meets them at the same call. A replay that ends early, by request, at the journal's end
// or on a divergence, leaves the editor by throwing JournalStop. journal_power_on() clears the
// shared state, and both journal_record_to() and journal_replay() begin with it.
enum class Mode { off, recording, replaying };

Mode mode = Mode::off;
int64_t calls = 0;          // platform calls that may present, since the start
int64_t last_position = 0;  // the call of the last frame, close or screenshot marker
bool close_requested = false;
bool keep_after_clean_exit = false;
std::string clean_exit_marker_path;
JournalWatch watch;

// What the journal last noted of the watched state.
struct Noted {
  // The zeros are the assumed start: a watched number gets its first note when it is no longer 0.
  int64_t unsaved = 0;
  int64_t vertices = 0;
  int64_t polygons = 0;
  std::string object_name;
};
Noted noted;

// --- Recording --------------------------------------------------------------------

// A marker: the calls since the last marker.
void put_marker(RecordKind kind, uint32_t hash = 0) {
  JournalRecord marker;
  marker.kind = kind;
  // Markers at calls 5 and 12 store 5 and 7; replay_markers() adds them up again through its own
  // last_position.
  marker.a = calls - last_position;
  marker.hash = hash;
  last_position = calls;
  writer_record(marker);
}

JournalRecord record_of(RecordKind kind, int64_t a = 0) {
  JournalRecord record;
  record.kind = kind;
  record.a = a;
  return record;
}

void note_number(NoteKind which, const int32_t* where, int64_t& last) {
  // A null pointer means the number is not watched. Only changes are written, so calling this at
  // every frame adds little to the journal.
  if (where == nullptr || *where == last) return;
  last = *where;
  JournalRecord note = record_of(RecordKind::note, static_cast<int64_t>(which));
  note.b = last;
  writer_record(note);
}

void note_watched_state() {
  note_number(NoteKind::unsaved, watch.unsaved, noted.unsaved);
  note_number(NoteKind::vertices, watch.vertices, noted.vertices);
  note_number(NoteKind::polygons, watch.polygons, noted.polygons);
  if (watch.object_name != nullptr && noted.object_name != watch.object_name) {
    // Keeps a copy of the text, so a later change in the watched name shows up in the comparison.
    noted.object_name = watch.object_name;
    JournalRecord note = record_of(RecordKind::note, static_cast<int64_t>(NoteKind::object_name));
    note.text = noted.object_name;
    writer_record(note);
  }
}

// --- Replaying --------------------------------------------------------------------

Journal played;
size_t next_record = 0;
// Input reads still to be answered with the last value of their kind, from the current same
// record.
int64_t same_left = 0;
// With -1 neither limit is met, since the count of reads only goes up from the start.
int64_t stop_after = -1;
int64_t picture_after = -1;
JournalReplay replay;
JournalPicture start_picture;  // what a screenshot before the first frame shows
// Indexed by RecordKind: the last answer given for each kind of input.
JournalRecord last_input[input_kind_slots];

// The picture as it stands, into picture's own storage: a replay takes
// one at every frame, and after the first no allocation is needed.
void take_picture(JournalPicture& picture) {
  picture.pixels.assign(display_memory, display_memory + display_size);
  picture.dac.assign(dac_entries, dac_entries + dac_size);
}

const JournalPicture& last_shown() {
  // Before the first checked frame replay.shown holds nothing, so the picture from the start of
  // the replay stands in.
  return replay.frames_checked > 0 ? replay.shown : start_picture;
}

[[noreturn]] void diverge(const std::string& why) {
  replay.diverged = true;
  // An earlier difference, such as a frame that did not match, stays the one reported.
  if (replay.first_difference.empty()) replay.first_difference = why;
  throw JournalStop{true};
}

void skip_notes() {
  // Notes tell about the session but answer no read, so a replay passes over them.
  while (next_record < played.records.size() &&
         played.records[next_record].kind == RecordKind::note)
    ++next_record;
}

// Looks at the next record without taking it; null at the end of the journal. Callers advance
// next_record themselves.
const JournalRecord* peek() {
  skip_notes();
  return next_record < played.records.size() ? &played.records[next_record] : nullptr;
}

bool is_marker(RecordKind kind) {
  return kind == RecordKind::frame || kind == RecordKind::close || kind == RecordKind::shot;
}

std::string where() {
  // The count holds reads already answered, so the one in progress is one more.
  return "at read " + std::to_string(replay.reads + 1) + ", platform call " + std::to_string(calls);
}

// Every read passes here first: the stop and the picture the runner asked
// for come before the read they are numbered after.
void before_read() {
  // Comes before the stop, so that a picture and a stop asked for at the same read both happen.
  if (replay.reads == picture_after && !replay.pictured) {
    take_picture(replay.picture);
    replay.pictured = true;
  }
  if (replay.reads == stop_after) {
    replay.stopped = true;
    throw JournalStop{false};
  }
}

const JournalRecord& take_read(RecordKind kind) {
  before_read();
  const JournalRecord* record = peek();
  // Running out of records is an ordinary end, not a divergence.
  if (record == nullptr) throw JournalStop{false};
  // The editor must ask in the same order as in the session; a record of another kind means it
  // took a different path.
  if (record->kind != kind) {
    diverge(where() + ": the editor asked for a read of kind " +
            std::to_string(static_cast<int>(kind)) + ", the session had a record of kind " +
            std::to_string(static_cast<int>(record->kind)));
  }
  ++next_record;
  ++replay.reads;
  return *record;
}

// Answers input reads, whose repeats are stored as a count. After a buttons record and a same
// record of 3, four button reads in a row get the same value. The count is shared by all kinds of
// input: each read takes one from it and gets the last value of its own kind.
const JournalRecord& take_input(RecordKind kind) {
  JournalRecord& last = last_input[static_cast<size_t>(kind)];
  if (same_left == 0) {
    const JournalRecord* record = peek();
    if (record != nullptr && record->kind == RecordKind::same) {
      same_left = record->a;
      ++next_record;
    }
  }
  if (same_left > 0) {
    before_read();
    --same_left;
    ++replay.reads;
    return last;
  }
  // Kept as a copy, so that a later same record can repeat it.
  last = take_read(kind);
  return last;
}

void check_frame(uint32_t hash) {
  ++replay.frames_checked;
  if (picture_hash(display_memory, dac_entries) != hash) {
    // A differing picture is counted and the replay goes on; only the first one is described.
    ++replay.frames_differing;
    if (replay.first_difference.empty())
      replay.first_difference = where() + ": the picture differs from the session's";
  }
  // Keeps what the replay drew, matching or not, for later screenshot markers and for
  // run_journal().
  take_picture(replay.shown);
}

// The markers that fall in the call just entered.
void replay_markers() {
  // Several markers can belong to one call; those after the first then carry a distance of 0.
  for (const JournalRecord* record = peek(); record != nullptr && is_marker(record->kind);
       record = peek()) {
    const int64_t position = last_position + record->a;
    if (position > calls) return;
    // When that call came, a read the editor had not yet made stood before the marker in the
    // journal, so the two have parted ways.
    if (position < calls) diverge(where() + ": a picture of the session was never reached");
    // Must move before the next turn, as the following marker's distance counts from this one.
    last_position = position;
    ++next_record;
    if (record->kind == RecordKind::frame) check_frame(record->hash);
    // A screenshot is the last picture shown, not display memory, which may be half drawn by now.
    if (record->kind == RecordKind::shot) replay.screenshots.push_back(last_shown());
    if (record->kind == RecordKind::close) {
      close_requested = true;
      editor_close_requested();
    }
  }
}

}  // namespace

// --- For the programs that run the editor ------------------------------------------

bool journal_record_to(const std::string& path, const std::vector<std::string>& arguments) {
  // Closes a journal still being recorded and forgets the watch and exit settings, so those must
  // be set after this call.
  journal_power_on();
  std::error_code error;
  JournalHeader header;
  header.start_time = static_cast<int64_t>(std::time(nullptr));
  header.pid = static_cast<int64_t>(getpid());
  // With an error code, a folder that cannot be determined gives an empty path instead of an
  // exception.
  header.directory = std::filesystem::current_path(error).string();
  header.arguments = arguments;
  if (!writer_open(path, header)) return false;
  mode = Mode::recording;
  return true;
}

void journal_watch(const JournalWatch& watched) { watch = watched; }

void journal_keep_after_clean_exit(bool keep) { keep_after_clean_exit = keep; }

void journal_touch_after_clean_exit(const std::string& marker_path) {
  clean_exit_marker_path = marker_path;
}

bool journal_end(int status) {
  // Clean means status 0, no request to close, and no unsaved changes; without a watched counter
  // the last is taken as met. The answer is worked out in every mode.
  const bool clean =
      status == 0 && !close_requested && (watch.unsaved == nullptr || *watch.unsaved == 0);
  if (mode == Mode::recording) {
    // Changes since the last frame would otherwise be missing from the journal's notes.
    note_watched_state();
    JournalRecord end = record_of(RecordKind::end, status);
    end.b = close_requested ? 1 : 0;
    writer_record(end);
    writer_close(clean && !keep_after_clean_exit);
    mode = Mode::off;
    if (clean && !clean_exit_marker_path.empty()) {
      // Creates the marker or empties an existing one; the file itself is the message.
      if (std::FILE* marker = std::fopen(clean_exit_marker_path.c_str(), "w")) std::fclose(marker);
    }
  }
  return clean;
}

bool journal_sessions_kept() { return backend_keeps_session_journals(); }

bool journal_failed() { return mode == Mode::recording && writer_failed(); }

bool journal_recording() { return mode == Mode::recording; }

const std::string& journal_path() { return writer_path(); }

void journal_replay(Journal journal, int64_t stop, int64_t picture) {
  // Must come first, since it would wipe the journal and limits set below.
  journal_power_on();
  played = std::move(journal);
  stop_after = stop;
  picture_after = picture;
  // Taken before the editor draws, for a screenshot marker that precedes the first frame.
  take_picture(start_picture);
  mode = Mode::replaying;
}

// The reference shows an empty state after journal_power_on(), so run_journal() copies it before
// switching the journal off.
const JournalReplay& journal_replay_state() { return replay; }

const JournalHeader& journal_replay_header() { return played.header; }

bool journal_replaying() { return mode == Mode::replaying; }

void journal_power_on() {
  // A recording cut off here gets no end record.
  if (mode == Mode::recording) writer_close(false);
  mode = Mode::off;
  calls = 0;
  last_position = 0;
  close_requested = false;
  keep_after_clean_exit = false;
  clean_exit_marker_path.clear();
  watch = {};
  noted = {};
  played = {};
  next_record = 0;
  same_left = 0;
  stop_after = picture_after = -1;
  replay = {};
  // Gives a same record something to repeat for a kind that has not yet had a record of its own.
  for (size_t kind = 0; kind < input_kind_slots; ++kind)
    last_input[kind] = input_before_first(static_cast<RecordKind>(kind));
}

// --- For the platform ----------------------------------------------------------

void journal_call() {
  if (mode == Mode::off) return;
  // Counts before looking at markers: a marker at call 1 belongs to the first call, not to the one
  // after it.
  ++calls;
  if (mode == Mode::replaying) replay_markers();
}

void journal_presented(const uint8_t* pixels, const DacEntry* dac) {
  if (mode != Mode::recording) return;
  // Notes go in ahead of the frame marker, and even when the picture has not changed.
  note_watched_state();
  // An unchanged picture gets no marker, so a replay checks only the frames that differ from the
  // one before.
  if (writer_picture_changed(pixels, dac)) {
    put_marker(RecordKind::frame, picture_hash(pixels, dac));
  }
  writer_frame_boundary(backend_clock_ns());
}

void journal_screenshot_taken() {
  if (mode == Mode::recording) put_marker(RecordKind::shot);
}

void journal_close_requested() {
  // Set in every mode, because journal_end() does not count a session asked to close as clean.
  close_requested = true;
  if (mode == Mode::recording) put_marker(RecordKind::close);
}

uint32_t journal_buttons(uint32_t live) {
  // Masked again because the value comes from a file and not from the mouse.
  if (mode == Mode::replaying) return static_cast<uint32_t>(take_input(RecordKind::buttons).a) & 3u;
  if (mode == Mode::recording) writer_input(RecordKind::buttons, live);
  return live;
}

MouseMotion journal_motion(MouseMotion live) {
  if (mode == Mode::replaying) {
    const JournalRecord& record = take_input(RecordKind::motion);
    return {static_cast<int16_t>(record.a), static_cast<int16_t>(record.b)};
  }
  if (mode == Mode::recording) writer_input(RecordKind::motion, live.dx, live.dy);
  return live;
}

bool journal_key_waiting(bool live) {
  if (mode == Mode::replaying) return take_input(RecordKind::key_waiting).a != 0;
  if (mode == Mode::recording) writer_input(RecordKind::key_waiting, live ? 1 : 0);
  return live;
}

int journal_key(int live) {
  if (mode == Mode::replaying) return static_cast<int>(take_input(RecordKind::key).a & 0xFF);
  if (mode == Mode::recording) writer_input(RecordKind::key, live);
  return live;
}

void journal_before_shell() {
  // What was recorded so far is pushed out before another program takes over, which may run for
  // long.
  if (mode == Mode::recording) writer_flush();
}

int journal_shell(int live) {
  // Uses take_read() and not take_input(): a shell run has a record of its own and is never part
  // of a same count.
  if (mode == Mode::replaying) return static_cast<int>(take_read(RecordKind::shell).a);
  if (mode == Mode::recording) {
    writer_record(record_of(RecordKind::shell, live));
    writer_flush();
  }
  return live;
}

// Ends a replay whose editor is about to write anywhere but to a regular file, new or existing, in
// the current folder. Outside a replay names are not checked.
void journal_check_written_name(const char* name) {
  if (mode != Mode::replaying) return;
  const std::string_view plain(name);
  const char* why = nullptr;
  struct stat status;
  // Any slash is refused, so "../a" and "/tmp/a" both stop here, as do the folder's own names.
  if (plain.empty() || plain == "." || plain == ".." || plain.find('/') != plain.npos) {
    why = "is not a plain file name";
  } else if (lstat(name, &status) == 0 && S_ISLNK(status.st_mode)) {
    why = "is a symbolic link in the replay's folder";
  } else if (lstat(name, &status) == 0 && !S_ISREG(status.st_mode)) {
    why = "is no regular file in the replay's folder";
  }
  if (why == nullptr) return;
  replay.refused = "the session writes '" + std::string(plain) + "', which " + why +
                   ": a replay writes only files of its own folder";
  // Counts as a stop, not a divergence; the reason is left in replay.refused.
  throw JournalStop{false};
}

bool journal_answer(RecordKind kind, const char* name, const char* other, bool live) {
  // Flushing and closing carry no name, so there is none to record or compare.
  const bool named = kind != RecordKind::flush && kind != RecordKind::close_file;
  const bool two_names = kind == RecordKind::open || kind == RecordKind::rename;
  if (mode == Mode::replaying) {
    const JournalRecord& record = take_read(kind);
    // The same kind of call on another file is a divergence too, since the answer belongs to the
    // session's file.
    if (named && record.text != name)
      diverge(where() + ": the editor used '" + name + "', the session '" + record.text + "'");
    return record.a != 0;
  }
  if (mode == Mode::recording) {
    JournalRecord answer = record_of(kind, live ? 1 : 0);
    if (named) answer.text = name;
    if (two_names) answer.other = other;
    writer_record(answer);
  }
  return live;
}

size_t journal_items_written(size_t live) {
  // Repeats the session's count, so a write that came up short then does so again.
  if (mode == Mode::replaying) return static_cast<size_t>(take_read(RecordKind::write).a);
  if (mode == Mode::recording)
    writer_record(record_of(RecordKind::write, static_cast<int64_t>(live)));
  return live;
}

size_t journal_items_read(void* destination, size_t size, size_t count, size_t live) {
  if (mode == Mode::replaying) {
    const JournalRecord& record = take_read(RecordKind::read);
    // The count comes from the journal but the buffer from the caller: with room for 10 items of 4
    // bytes, a record of 12 items gives 10 and copies at most 40 bytes.
    const size_t items = std::min(static_cast<size_t>(record.a), count);
    std::memcpy(destination, record.bytes.data(), std::min(record.bytes.size(), items * size));
    return items;
  }
  if (mode == Mode::recording)
    writer_read(live, std::string_view(static_cast<const char*>(destination), live * size));
  return live;
}

bool journal_entry(DirectoryEntry& entry, bool live) {
  if (mode == Mode::replaying) {
    const JournalRecord& record = take_read(RecordKind::entry);
    // Bit 0 says there was an entry, bit 1 that it is a regular file: 3 for a regular file, 1 for
    // anything else, 0 at the end of the folder.
    if ((record.a & 1) == 0) return false;
    // Cuts a name too long for the entry and always ends it with a null.
    std::snprintf(entry.name, sizeof entry.name, "%s", record.text.c_str());
    entry.regular = (record.a & 2) != 0;
    return true;
  }
  if (mode == Mode::recording) {
    JournalRecord there =
        record_of(RecordKind::entry, (live ? 1 : 0) | (live && entry.regular ? 2 : 0));
    // Without a live entry its fields mean nothing, so neither the name nor bit 1 is taken from
    // it.
    if (live) there.text = entry.name;
    writer_record(there);
  }
  return live;
}
