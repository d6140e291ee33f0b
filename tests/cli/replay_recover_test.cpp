// kobtool replay and kobtool recover read their command lines as the other
// verbs do: "--name=value" as well as "--name value", and every wrong
// argument one usage line with status 2, before anything is read or run.
#include <iterator>
#include <string>

#include "kobtool_run.h"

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
