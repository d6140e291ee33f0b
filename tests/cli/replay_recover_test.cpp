// kobtool replay and kobtool recover read their command lines as the other
// verbs do: "--name=value" as well as "--name value", and every wrong
// argument one usage line with status 2, before anything is read or run.
#include <chrono>
#include <iterator>
#include <string>

#include "kobtool_run.h"
#include "platform/journal/journal_reader.h"

namespace {

using namespace kobtool_test;

struct UsageCase {
  std::string arguments;  // after the verb
  std::string message;    // between "kobtool VERB: " and " (see kobtool VERB --help)"
};

class KobtoolJournalVerbs : public KobtoolTest {
 protected:
  void expect_usage_errors(const std::string& verb, const UsageCase* begin, const UsageCase* end) {
    for (const UsageCase* c = begin; c != end; ++c) {
      SCOPED_TRACE(verb + " " + c->arguments);
      const ToolRun result = run(verb + " " + c->arguments);
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.err,
                "kobtool " + verb + ": " + c->message + " (see kobtool " + verb + " --help)\n");
      EXPECT_EQ(result.out, "");
      EXPECT_FALSE(fs::exists(path("OUT.KOB")));
    }
  }

  const std::string tape = std::string(KOB_SOURCE_DIR) + "/tests/tapes/startup_exit.tape";
};

TEST_F(KobtoolJournalVerbs, ReplayRefusesWrongArgumentsWithTheSharedLine) {
  const UsageCase cases[] = {
      {tape + " --bogus", "unknown option '--bogus'"},
      {tape + " --dir=" + path("x") + " -q", "unknown option '-q'"},
      {tape + " --dir=", "--dir needs a folder"},
      {tape + " --journal=", "--journal needs a file name"},
      {tape + " --screenshot-at=5", "--screenshot-at needs N and FILE"},
      {tape + " --tones", "--tones needs a file name"},
      {tape + " --screenshot-at 5", "--screenshot-at needs N and FILE"},
      {tape + " extra.tape", "one tape only, but 'extra.tape' follows '" + tape + "'"},
      {"--dir " + path("x"), "no tape named"},
  };
  expect_usage_errors("replay", std::begin(cases), std::end(cases));
}

TEST_F(KobtoolJournalVerbs, RecoverRefusesWrongArgumentsWithTheSharedLine) {
  const std::string journal = path("session.kobj");
  const std::string out = path("OUT.KOB");
  const UsageCase cases[] = {
      {"--bogus " + out, "unknown option '--bogus'"},
      {journal + " --out=" + out, "unknown option '--out=" + out + "'"},
      {journal, "no object file to write named"},
      {journal + " " + out + " extra.kob",
       "one journal and one object file only, but 'extra.kob' follows them"},
  };
  expect_usage_errors("recover", std::begin(cases), std::end(cases));
}

// The "=" form reaches the run: the editor's files land in --dir, the tones
// and the journal where they were named, and recover reads that journal.
TEST_F(KobtoolJournalVerbs, ReplayTakesTheEqualsFormAndRecoverItsJournal) {
  fs::create_directory(path("editor"));
  const ToolRun replayed =
      run("replay " + tape + " --dir=" + path("editor") + " --tones=" + path("tones.txt") +
          " --journal=" + path("session.kobj"));
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_TRUE(fs::exists(path("editor/startup.raw")));
  EXPECT_TRUE(fs::exists(path("tones.txt")));

  const ToolRun recovered = run("recover " + path("session.kobj") + " " + path("OUT.KOB"));
  EXPECT_EQ(recovered.status, 0) << recovered.err;
  EXPECT_TRUE(fs::exists(path("OUT.KOB")));
}

}  // namespace

namespace {

using namespace kobtool_test;

// A session started as "kob S.KOB" that saves S.KOB once (File, Save, OK)
// and exits.
constexpr const char* save_once_tape =
    "wait 3s\nto 10 5\nclick\nto 10 33\nclick\nwait 5\nto 180 62\nclick\nwait 5\n"
    "to 10 5\nclick\nto 10 50\nclick\n";

// The journal as bytes again, every mention of from (the command line's
// file, the open and the save) made to.
std::string renamed_journal(const Journal& journal, const std::string& from,
                            const std::string& to) {
  JournalHeader header = journal.header;
  for (std::string& argument : header.arguments)
    if (argument == from) argument = to;
  std::string bytes = encode_header(header);
  for (JournalRecord record : journal.records) {
    if (record.text == from) record.text = to;
    encode_record(bytes, record);
  }
  return bytes;
}

struct Sentinel {
  fs::path path;
  std::string bytes;
  fs::file_time_type written;
};

Sentinel plant_sentinel(const fs::path& path) {
  write_test_file(path, "sentinel, not an object");
  const fs::file_time_type long_ago = fs::last_write_time(path) - std::chrono::hours(24 * 400);
  fs::last_write_time(path, long_ago);
  return {path, read_test_file(path), long_ago};
}

void expect_untouched(const Sentinel& sentinel) {
  EXPECT_EQ(read_test_file(sentinel.path), sentinel.bytes) << sentinel.path;
  EXPECT_EQ(fs::last_write_time(sentinel.path), sentinel.written) << sentinel.path;
}

// A journal names the file its session wrote; a crafted one can name any
// path. Replay and recover write only plain names of their own folder:
// a name with a folder part, absolute or going up, and a name that is a
// symbolic link out of the folder are refused with the name and status 1,
// and the file outside keeps its bytes and its time.
TEST_F(KobtoolJournalVerbs, ReplayAndRecoverWriteNothingOutsideTheirFolder) {
  fs::create_directories(path("session"));
  write_test_file(path("session/S.KOB"), std::string("KOB\x02\x00\x00\x00\x00\x00", 9) +
                                             std::string("\x00\x00\x00\x00", 4));
  write_test_file(path("save.tape"), save_once_tape);
  const ToolRun recorded = run("replay " + path("save.tape") + " --dir " + path("session") +
                               " --journal " + path("session.kobj") + " -- S.KOB");
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  Journal journal;
  ASSERT_TRUE(read_journal_file(path("session.kobj"), journal)) << journal.problem;

  // Short enough for the editor's 12 characters.
  const std::string absolute = "/tmp/kS" + std::to_string(getpid() % 100000);
  struct Case {
    const char* what;
    std::string name;    // in the crafted journal
    fs::path outside;    // the file it would reach
    bool link = false;   // name is a symbolic link in the replay's folder to outside
    const char* reason;  // after "which "
  };
  const Case cases[] = {
      {"up a folder", "../S.KOB", path("S.KOB"), false, "is not a plain file name"},
      {"absolute", absolute, absolute, false, "is not a plain file name"},
      {"through a link", "S.KOB", path("outside.KOB"), true,
       "is a symbolic link in the replay's folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string crafted = path("crafted.kobj");
    write_test_file(crafted, renamed_journal(journal, "S.KOB", c.name));
    const Sentinel sentinel = plant_sentinel(c.outside);
    fs::remove_all(path("d"));
    fs::create_directories(path("d"));
    if (c.link) fs::create_symlink(c.outside, path("d") + "/" + c.name);
    const std::string refusal = "the session writes '" + c.name + "', which " + c.reason +
                                ": a replay writes only files of its own folder\n";

    const ToolRun replayed = run("replay " + crafted + " --dir " + path("d"));
    EXPECT_EQ(replayed.status, 1);
    EXPECT_TRUE(replayed.err.ends_with("kobtool replay: " + crafted + ": " + refusal))
        << replayed.err;
    expect_untouched(sentinel);

    // Recover's scratch folder is its own, so it holds no link.
    if (!c.link) {
      const ToolRun recovered = run("recover " + crafted + " " + path("OUT.KOB"));
      EXPECT_EQ(recovered.status, 1);
      EXPECT_EQ(recovered.err, "kobtool recover: " + crafted + ": " + refusal);
      EXPECT_FALSE(fs::exists(path("OUT.KOB")));
      expect_untouched(sentinel);
    }
    fs::remove(sentinel.path);
  }

  // The journal as recorded writes its one file in the replay's folder.
  fs::remove_all(path("d"));
  fs::create_directories(path("d"));
  const ToolRun replayed = run("replay " + path("session.kobj") + " --dir " + path("d"));
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(read_test_file(path("d/S.KOB")), read_test_file(path("session/S.KOB")));
}

// A journal whose writing failed (a full disk) ends with a record saying
// so: recover writes the object as far as the journal goes, says that
// later work is not in it and exits 3; its listing says it too.
TEST_F(KobtoolJournalVerbs, RecoverSaysWhereAJournalsWritingFailed) {
  fs::create_directories(path("session"));
  write_test_file(path("save.tape"), save_once_tape);
  const ToolRun recorded = run("replay " + path("save.tape") + " --dir " + path("session") +
                               " --journal " + path("whole.kobj"));
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  Journal journal;
  ASSERT_TRUE(read_journal_file(path("whole.kobj"), journal)) << journal.problem;
  journal.records.resize(journal.records.size() / 2);
  int64_t reads = 0;
  std::string bytes = encode_header(journal.header);
  for (const JournalRecord& record : journal.records) {
    reads += record.kind == RecordKind::same ? record.a : is_read_record(record.kind) ? 1 : 0;
    encode_record(bytes, record);
  }
  JournalRecord failed;
  failed.kind = RecordKind::write_failed;
  failed.a = reads;
  encode_record(bytes, failed);
  const fs::path sessions = path("state") + std::string("/kob/sessions");
  fs::create_directories(sessions);
  const std::string cut = (sessions / "20260101-000000-1.kobj").string();
  write_test_file(cut, bytes);
  const std::string note = "the journal ends early (writing failed at read " +
                           std::to_string(reads + 1) + "): later work is not in it";

  const ToolRun recovered = run("recover " + cut + " " + path("OUT.KOB"));
  EXPECT_EQ(recovered.status, 3);
  EXPECT_NE(recovered.err.find(std::to_string(reads) + " reads, "), std::string::npos)
      << recovered.err;
  EXPECT_TRUE(recovered.err.ends_with("; " + note + "; wrote " + path("OUT.KOB") + "\n"))
      << recovered.err;
  EXPECT_TRUE(fs::exists(path("OUT.KOB")));

  const ToolRun listed =
      run_caught("XDG_STATE_HOME=" + path("state") + " " + tool.string() + " recover",
                 folder / "stdout.txt", folder / "stderr.txt");
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find(cut + "\n"), std::string::npos) << listed.out;
  EXPECT_TRUE(listed.out.ends_with("\n  " + note + "\n")) << listed.out;
}

}  // namespace
