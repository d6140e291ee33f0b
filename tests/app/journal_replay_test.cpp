// The session journal on the virtual machine: a tape run with journaling
// on gives a journal whose replay, answered from the journal alone (no
// data folder, a folder whose files have since changed), presents the
// same picture at every frame the run presented and writes the same files;
// a journal cut anywhere in its last records replays up to its last whole
// record; a changed answer or picture is caught.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/session_journal.h"
#include "app/startup.h"
#include "platform/headless/headless.h"
#include "platform/headless/journal_run.h"
#include "platform/headless/tape.h"
#include "platform/journal/journal.h"
#include "platform/journal/session_folder.h"
#include "support/app_support.h"
#include "support/scratch_files.h"
#include "view3d/object_model.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// A triangle of three vertices in colour 40.
std::string triangle_file() {
  std::string bytes = {'K', 'O', 'B', 2, 0};
  auto put = [&bytes](int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<char>(static_cast<uint32_t>(value) >> shift));
  };
  const int32_t unit = 65536;
  put(3);
  constexpr int32_t corners[3][3] = {{-200, -150, 0}, {200, -150, 0}, {0, 180, 50}};
  for (const auto& corner : corners)
    for (int32_t c : corner) put(c * unit);
  put(1);
  put(0), put(1), put(2);
  bytes.push_back(40);
  return bytes;
}

Files files_in(const std::string& folder) {
  Files files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".kobj") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

struct Session {
  std::string folder;
  std::string journal;  // its path
  Files files;          // after the run, the journal left out
  std::string console;
};

// The editor's command line after its name, for the recorded run.
std::vector<std::string> recorded_arguments;

void run_recorded_entry() { editor_entry_with(recorded_arguments); }

// Runs the tape in a fresh folder holding files (a name ending in '/' is a
// folder), the editor started with arguments, journaling as kob does.
Session record(const std::string& tape_text, const Files& files = {},
               const std::vector<std::string>& arguments = {}) {
  Session session{make_temp_folder(), "", {}, ""};
  session.journal = session.folder + "/session.kobj";
  for (const auto& [name, bytes] : files) {
    if (name.ends_with('/'))
      fs::create_directory(session.folder + "/" + name);
    else
      write_test_file(session.folder + "/" + name, bytes);
  }
  Tape tape;
  std::string problem;
  EXPECT_TRUE(parse_tape(tape_text, tape, problem)) << problem;
  const fs::path here = fs::current_path();
  fs::current_path(session.folder);
  reset_editor(KOB_DATA_DIR);
  schedule_tape(tape);
  EXPECT_TRUE(record_session_journal(session.journal, arguments));
  recorded_arguments = arguments;
  headless_run(run_recorded_entry);
  journal_power_on();
  fs::current_path(here);
  session.files = files_in(session.folder);
  session.console = headless_console_output();
  return session;
}

struct Replay {
  std::string folder;
  Files files;
  std::string console;
  JournalReplay state;
  bool ended_early = false;
};

// Replays in a fresh folder holding files, with no data folder at all.
Replay replay(Journal journal, const Files& files = {}) {
  Replay result{make_temp_folder(), {}, "", {}, false};
  for (const auto& [name, bytes] : files) write_test_file(result.folder + "/" + name, bytes);
  const fs::path here = fs::current_path();
  fs::current_path(result.folder);
  reset_editor();
  const JournalRun run = run_journal(std::move(journal), replay_session_entry);
  result.ended_early = run.journal_ended;
  result.state = run.replay;
  fs::current_path(here);
  result.files = files_in(result.folder);
  result.console = headless_console_output();
  return result;
}

Journal read(const std::string& path) {
  Journal journal;
  EXPECT_TRUE(read_journal_file(path, journal)) << path;
  return journal;
}

int64_t count(const Journal& journal, RecordKind kind) {
  int64_t n = 0;
  for (const JournalRecord& record : journal.records) n += record.kind == kind;
  return n;
}

std::string tape(const std::string& name) {
  std::ifstream in(std::string(KOB_SOURCE_DIR) + "/tests/tapes/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Open START.KOB, turn it with the rotate-all button for a second (a right
// click ends the turning), then Exit.
constexpr const char* turning_tape =
    "wait 3s\nto 10 5\nclick\nto 10 25\nclick\nto 80 63\nclick\nto 180 62\nclick\nwait 5\n"
    "to 290 122\nclick\nwait 1s\nclick right\nwait 5\n"
    "to 10 5\nclick\nto 10 50\nclick\n";

struct Case {
  const char* what;
  std::string tape;
  Files before;       // in the session's folder
  Files replay_with;  // in the replay's folder: what the disk holds by then
  RecordKind must_hold;
  std::vector<std::string> arguments = {};  // the editor's command line
};

// Every kind of read: menus and the pointer, the file dialog's listing and
// an open (of a file changed on disk since), typing and saving, the shell,
// the 70 Hz rotation.
TEST(JournalReplay, ReproducesEveryPictureAndFile) {
  const Case cases[] = {
      {"build and save", tape("tools_build_object.tape"), {}, {}, RecordKind::key},
      {"open, save, new, reopen",
       tape("files_save_new_open.tape"),
       {{"START.KOB", triangle_file()}},
       {{"START.KOB", "changed since"}},
       RecordKind::entry},
      {"the shell and back", tape("dos_return.tape"), {}, {}, RecordKind::shell},
      {"turning", turning_tape, {{"START.KOB", triangle_file()}}, {}, RecordKind::same},
      {"a file named on the command line",
       "wait 3s\nto 200 150\nwait 5\nto 10 5\nclick\nto 10 50\nclick\n",
       {{"START.KOB", triangle_file()}},
       {{"START.KOB", "changed since"}},
       RecordKind::read,
       {"START.KOB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Session session = record(c.tape, c.before, c.arguments);
    const Journal journal = read(session.journal);
    EXPECT_EQ(journal.ignored_bytes, 0u);
    EXPECT_EQ(journal.header.arguments, c.arguments);
    EXPECT_GT(count(journal, c.must_hold), 0);
    EXPECT_EQ(count(journal, RecordKind::end), 1);
    const int64_t frames = count(journal, RecordKind::frame);
    EXPECT_GT(frames, 20);

    Replay replayed = replay(journal, c.replay_with);
    EXPECT_FALSE(replayed.state.diverged) << replayed.state.first_difference;
    EXPECT_FALSE(replayed.ended_early);
    EXPECT_EQ(replayed.state.frames_checked, frames);
    EXPECT_EQ(replayed.state.frames_differing, 0) << replayed.state.first_difference;
    EXPECT_EQ(replayed.console, session.console);
    Files expected = session.files;
    for (const auto& [name, bytes] : c.replay_with) expected[name] = bytes;
    // Only what the session wrote lands in the replay's folder.
    for (const auto& [name, bytes] : c.before)
      if (!c.replay_with.count(name)) expected.erase(name);
    for (auto it = expected.begin(); it != expected.end();)
      it = it->first.ends_with(".raw") ? expected.erase(it) : std::next(it);
    EXPECT_EQ(replayed.files, expected);
    remove_folder(session.folder);
    remove_folder(replayed.folder);
  }
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The artwork read again after the shell goes into the journal as a
// reference to its first read when it is the same, and whole when the
// shell changed it; the replay shows either as the session did.
TEST(JournalReplay, ArtworkReadAgainIsJournaledOnceUnlessChanged) {
  const Files artwork = {{"kob20b.gfx", file_bytes(KOB_DATA_DIR "/kob20b.gfx")},
                         {"kob20b.pal", file_bytes(KOB_DATA_DIR "/kob20b.pal")}};
  const size_t artwork_size = artwork.at("kob20b.gfx").size();
  struct ShellCase {
    const char* what;
    const char* shell;
    bool changed;
  };
  const ShellCase cases[] = {
      {"unchanged", "true", false},
      {"changed", "printf x | dd of=kob20b.gfx bs=1 seek=5000 conv=notrunc 2>/dev/null", true},
  };
  for (const ShellCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string steps = tape("dos_return.tape");
    steps.replace(steps.find("shell true"), 10, std::string("shell ") + c.shell);
    const Session session = record(steps, artwork);
    const Journal journal = read(session.journal);
    std::vector<const JournalRecord*> artwork_reads;
    for (const JournalRecord& record : journal.records)
      if (record.kind == RecordKind::read && record.bytes.size() == artwork_size)
        artwork_reads.push_back(&record);
    ASSERT_EQ(artwork_reads.size(), 2u);
    EXPECT_EQ(artwork_reads[0]->bytes == artwork_reads[1]->bytes, !c.changed);
    EXPECT_EQ(fs::file_size(session.journal) > 2 * artwork_size, c.changed);

    const Replay replayed = replay(journal);
    EXPECT_FALSE(replayed.state.diverged) << replayed.state.first_difference;
    EXPECT_EQ(replayed.state.frames_differing, 0) << replayed.state.first_difference;
    remove_folder(session.folder);
    remove_folder(replayed.folder);
  }
}

// A save that failed in the session (its name is a folder there) fails in
// the replay too, where nothing stands in its way: the replay shows the
// same error box and writes nothing.
TEST(JournalReplay, ASaveFailsAsItFailedInTheSession) {
  const std::string save_as_fail =
      "wait 3s\nto 10 5\nclick\nto 10 33\nclick\nto 90 150\nclick\ntype fail\nkey 13\n"
      "wait 5\nto 180 62\nclick\nwait 5\nclick\nwait 5\n"
      "to 10 5\nclick\nto 10 50\nclick\n";
  const Session session = record(save_as_fail, {{"FAIL.KOB/", ""}});
  const Journal journal = read(session.journal);
  int64_t failed_saves = 0;
  for (const JournalRecord& record : journal.records)
    failed_saves += record.kind == RecordKind::save && record.text == "FAIL.KOB" && record.a == 0;
  EXPECT_EQ(failed_saves, 1);
  EXPECT_EQ(count(journal, RecordKind::end), 1);

  const Replay replayed = replay(journal);
  EXPECT_FALSE(replayed.state.diverged) << replayed.state.first_difference;
  EXPECT_FALSE(replayed.ended_early);
  EXPECT_EQ(replayed.state.frames_differing, 0) << replayed.state.first_difference;
  EXPECT_EQ(replayed.files, Files{});
  remove_folder(session.folder);
  remove_folder(replayed.folder);
}

// A crash can cut the journal anywhere: every cut inside its last records
// replays what the whole records hold, without a difference.
TEST(JournalReplay, TornJournalsReplayUpToTheirLastWholeRecord) {
  const Session session = record(turning_tape, {{"START.KOB", triangle_file()}});
  std::ifstream in(session.journal, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string bytes = whole.str();
  Journal full;
  ASSERT_TRUE(parse_journal(bytes, full));
  const size_t total = full.records.size();
  constexpr size_t last_records = 16;
  ASSERT_GT(total, last_records);

  int cuts = 0;
  for (size_t cut = bytes.size(); cut > 0; --cut) {
    Journal torn;
    ASSERT_TRUE(parse_journal(std::string_view(bytes).substr(0, cut), torn)) << cut;
    if (torn.records.size() + last_records < total) break;
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    for (size_t i = 0; i < torn.records.size(); ++i)
      ASSERT_EQ(torn.records[i].kind, full.records[i].kind);
    const int64_t reads = summarize_journal("", torn).reads;
    const Replay replayed = replay(std::move(torn));
    EXPECT_FALSE(replayed.state.diverged) << replayed.state.first_difference;
    EXPECT_EQ(replayed.state.frames_differing, 0) << replayed.state.first_difference;
    EXPECT_EQ(replayed.state.reads, reads);
    ++cuts;
    remove_folder(replayed.folder);
  }
  EXPECT_GT(cuts, 20);
  remove_folder(session.folder);
}

// The checks are real: a picture hash or an answer changed in the journal
// is reported, and the header cut short is no journal at all.
TEST(JournalReplay, CatchesAChangedPictureOrAnswer) {
  const Session session = record(tape("tools_build_object.tape"));
  const Journal journal = read(session.journal);

  Journal changed_picture = journal;
  for (JournalRecord& record : changed_picture.records) {
    if (record.kind != RecordKind::frame) continue;
    record.hash ^= 1;
    break;
  }
  const Replay picture = replay(changed_picture);
  EXPECT_EQ(picture.state.frames_differing, 1);
  remove_folder(picture.folder);

  Journal changed_answer = journal;
  for (JournalRecord& record : changed_answer.records) {
    if (record.kind != RecordKind::motion) continue;
    record.a += 3;
    break;
  }
  const Replay answer = replay(changed_answer);
  EXPECT_TRUE(answer.state.diverged || answer.state.frames_differing > 0);
  remove_folder(answer.folder);

  Journal none;
  EXPECT_FALSE(parse_journal(journal_magic.substr(0, 5), none));
  remove_folder(session.folder);
}

// The add-vertex tool, then vertices placed one after the other, each
// 400 counts further left; the tape ends with the editor running, as a
// crash would end it.
std::string vertices_tape(int vertices) {
  std::string steps = "wait 3s\nto 290 20\nclick\n";
  for (int i = 0; i < vertices; ++i) steps += "move -400 0\nwait 3\nkey 13\nwait 3\n";
  return steps + "key 27\nwait 1s\n";
}

// Records tape with the journal's file held to most_bytes, as a full disk
// holds it.
Session record_on_a_full_disk(const std::string& tape_text, rlim_t most_bytes) {
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit full = before;
  full.rlim_cur = most_bytes;
  void (*const on_too_big)(int) = std::signal(SIGXFSZ, SIG_IGN);
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  Session session = record(tape_text);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, on_too_big);
  return session;
}

// The disk fills while the user goes on adding vertices: the journal says
// where its writing failed, and its replay, its listing and its summary
// all say it ends there, with the vertices placed before.
TEST(JournalReplay, AJournalWhoseWritingFailedSaysWhere) {
  const Session two = record(vertices_tape(2));
  const auto room = static_cast<rlim_t>(fs::file_size(two.journal));
  const Session eight = record_on_a_full_disk(vertices_tape(8), room);
  EXPECT_LE(fs::file_size(eight.journal), room);

  const Journal journal = read(eight.journal);
  ASSERT_GE(journal.writing_failed_at, 0);
  EXPECT_EQ(journal.ignored_bytes, 0u);
  EXPECT_EQ(count(journal, RecordKind::end), 0);
  EXPECT_EQ(summarize_journal("", journal).reads, journal.writing_failed_at);
  const std::vector<SessionSummary> listed = list_sessions(eight.folder);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].writing_failed_at, journal.writing_failed_at);
  EXPECT_EQ(listed[0].reads, journal.writing_failed_at);
  EXPECT_EQ(early_end_note(journal.writing_failed_at),
            "the journal ends early (writing failed at read " +
                std::to_string(journal.writing_failed_at + 1) + "): later work is not in it");

  const Replay replayed = replay(journal);
  EXPECT_FALSE(replayed.state.diverged) << replayed.state.first_difference;
  EXPECT_EQ(replayed.state.frames_differing, 0) << replayed.state.first_difference;
  EXPECT_EQ(replayed.state.reads, journal.writing_failed_at);
  EXPECT_GE(vertex_count, 2);
  EXPECT_LT(vertex_count, 8);
  remove_folder(two.folder);
  remove_folder(eight.folder);
  remove_folder(replayed.folder);
}

}  // namespace
