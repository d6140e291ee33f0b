// kob's journal options as the command line parser reads them: each alone
// and beside an object file, a missing file, two at once, and a name after
// "--" that only looks like one.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
