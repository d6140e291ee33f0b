// kob's journal options as the command line parser reads them: each alone
// and beside an object file, a missing file, two at once, and a name after
// "--" that only looks like one.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session_journal.h"

namespace {

ParsedCommandLine parse(std::vector<std::string> words) {
  words.insert(words.begin(), "kob");
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  return parse_command_line(static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, JournalOptions) {
  struct Case {
    std::vector<std::string> words;
    bool off;
    std::string path;
    bool keep;
    std::string open_file;
  };
  const Case cases[] = {
      {{}, false, "", false, ""},
      {{"--no-journal"}, true, "", false, ""},
      {{"--journal", "s.kobj"}, false, "s.kobj", false, ""},
      {{"--record", "bug.kobj"}, false, "bug.kobj", true, ""},
      {{"--record", "bug.kobj", "A.KOB"}, false, "bug.kobj", true, "A.KOB"},
      {{"A.KOB", "--no-journal"}, true, "", false, "A.KOB"},
      // The file of --journal may look like an option or an object file.
      {{"--journal", "-x"}, false, "-x", false, ""},
      {{"--journal", "B.KOB", "A.KOB"}, false, "B.KOB", false, "A.KOB"},
      {{"--", "--journal"}, false, "", false, "--journal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    const ParsedCommandLine parsed = parse(c.words);
    ASSERT_EQ(parsed.request, CommandLineRequest::run) << parsed.problem;
    EXPECT_EQ(parsed.journal.off, c.off);
    EXPECT_EQ(parsed.journal.path, c.path);
    EXPECT_EQ(parsed.journal.keep, c.keep);
    EXPECT_EQ(parsed.arguments.open_file, c.open_file);
  }
}

TEST(CommandLine, JournalOptionMistakes) {
  struct Case {
    std::vector<std::string> words;
    std::string problem;
  };
  const Case cases[] = {
      {{"--journal"}, "--journal needs a file"},
      {{"--record"}, "--record needs a file"},
      {{"--record", ""}, "--record needs a file"},
      {{"--journal", "a", "--record", "b"},
       "--journal, --record and --no-journal exclude each other"},
      {{"--no-journal", "--no-journal"}, "--journal, --record and --no-journal exclude each other"},
      {{"--no-journal", "--journal", "a"},
       "--journal, --record and --no-journal exclude each other"},
      {{"--journals"}, "unknown option '--journals'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    const ParsedCommandLine parsed = parse(c.words);
    EXPECT_EQ(parsed.request, CommandLineRequest::usage_error);
    EXPECT_EQ(parsed.problem, c.problem);
  }
}

}  // namespace

namespace {

// Any path names the file, by a file name of 1 to 12 characters; what the
// journal notes is the name the editor works with once kob has entered
// the file's folder (or nothing, when it opens nothing), so that a replay
// stays in its own folder.
TEST(CommandLine, PathsAndTheNameTheJournalNotes) {
  struct Case {
    std::vector<std::string> words;
    std::string open_file;    // as parsed
    std::string worked_with;  // as kob then opens it
    std::vector<std::string> noted;
  };
  const Case cases[] = {
      {{"CAR.KOB"}, "CAR.KOB", "CAR.KOB", {"CAR.KOB"}},
      {{"/usr/share/kob/samples/CAR.KOB"},
       "/usr/share/kob/samples/CAR.KOB",
       "CAR.KOB",
       {"CAR.KOB"}},
      {{"--record", "s.kobj", "../x/ABCDEFGH.KOB"},
       "../x/ABCDEFGH.KOB",
       "ABCDEFGH.KOB",
       {"--record", "s.kobj", "ABCDEFGH.KOB"}},
      {{"/tmp/-A.KOB", "--no-journal"}, "/tmp/-A.KOB", "-A.KOB", {"--no-journal", "--", "-A.KOB"}},
      {{"--", "-A.KOB"}, "-A.KOB", "-A.KOB", {"--", "-A.KOB"}},
      {{"/readonly/MINE.KOB", "--no-journal"}, "/readonly/MINE.KOB", "", {"--no-journal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    ParsedCommandLine parsed = parse(c.words);
    ASSERT_EQ(parsed.request, CommandLineRequest::run) << parsed.problem;
    EXPECT_EQ(parsed.arguments.open_file, c.open_file);
    parsed.arguments.open_file = c.worked_with;
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), "kob");
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    EXPECT_EQ(journalled_arguments(static_cast<int>(argv.size()), argv.data(), parsed), c.noted);
    EXPECT_EQ(parse(c.noted).arguments.open_file, c.worked_with);
  }
  for (const std::string bad : {"samples/", "/", "samples/A_VERY_LONG_NAME.KOB"}) {
    SCOPED_TRACE(bad);
    const ParsedCommandLine parsed = parse({bad});
    EXPECT_EQ(parsed.request, CommandLineRequest::usage_error);
    EXPECT_EQ(parsed.problem, "'" + bad + "' does not end in a file name of 1 to 12 characters");
  }
}

}  // namespace
