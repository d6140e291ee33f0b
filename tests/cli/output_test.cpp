// kobtool's manners with files: outputs written as the editor's Save
// writes objects (kept modes and links, devices written in place, nothing
// removed that kobtool did not make), standard output for "-", reads that
// stop at the largest object, and reasons in every "cannot".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../cli/output_file.h"
#include "files/object_codec.h"
#include "kobtool_run.h"
#include "platform/journal/journal_format.h"
#include "support/view3d_support.h"
#include "view3d/object_model.h"

namespace {

using namespace kobtool_test;

class KobtoolOutput : public KobtoolTest {
 protected:
  void SetUp() override {
    KobtoolTest::SetUp();
    reset_view3d();
    add_model_vertex(-100, 0, 60);
    add_model_vertex(90, 0, -60);
    add_model_vertex(90, 40, 70);
    add_triangle(0, 1, 2, 40);
    ASSERT_TRUE(write_file_bytes(path("thing.kob"), encoded_object()));
  }
  std::string render_to(const std::string& out, const std::string& more = "") {
    return "render " + path("thing.kob") + " --out " + out + more;
  }
  mode_t mode_of(const std::string& name) {
    struct stat status;
    EXPECT_EQ(stat(name.c_str(), &status), 0) << name;
    return status.st_mode & 07777;
  }
  // The folder's files but the ones that hold what kobtool printed.
  std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name != "stdout.txt" && name != "stderr.txt") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(KobtoolOutput, VersionAndStandardOutput) {
  const ToolRun version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("kobtool ") + KOB_VERSION + "\n");

  ASSERT_EQ(run(render_to(path("view.raw"))).status, 0);
  const ToolRun raw = run(render_to("-", " --format raw"));
  EXPECT_EQ(raw.status, 0) << raw.err;
  EXPECT_EQ(raw.out, read_test_file(path("view.raw")));

  ASSERT_EQ(run(render_to(path("VIEW.PNG"))).status, 0);
  const ToolRun png = run(render_to("-"));
  EXPECT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.out, read_test_file(path("VIEW.PNG")));
  EXPECT_EQ(png.out.substr(1, 3), "PNG");
}

// Both formats replace a file as Save does: its mode stays, a link stays a
// link and its target gets the picture.
TEST_F(KobtoolOutput, ReplacedPicturesKeepModeAndLinks) {
  for (const char* format : {"png", "raw"}) {
    SCOPED_TRACE(format);
    const std::string target = path((std::string("target.") + format).c_str());
    const std::string link = path((std::string("link.") + format).c_str());
    ASSERT_TRUE(write_file_bytes(target, {'o', 'l', 'd'}));
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    fs::create_symlink(target, link);

    const ToolRun result = run(render_to(link));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_GT(fs::file_size(target), 3u);
    EXPECT_EQ(mode_of(target), 0600u);
  }
}

// A write that fails removes only kobtool's own temporary file: the
// user's file, a device behind a link, the link itself all stay.
TEST_F(KobtoolOutput, AFailedWriteRemovesNothingItDidNotCreate) {
  fs::create_symlink("/dev/full", folder / "full.png");
  ASSERT_TRUE(write_file_bytes(path("kept.png"), {'o', 'l', 'd'}));
  ASSERT_TRUE(write_file_bytes(path("kept.raw"), {'o', 'l', 'd'}));
  const std::vector<std::string> before = entries();

  struct Case {
    std::string arguments;
    std::string reason;
  };
  // The shell runs kobtool with writes beyond 1 KiB failing, as on a full
  // disk (a picture is larger than that; the signal such a write raises
  // is ignored).
  const std::string full_disk = "-c 'trap \"\" XFSZ; ulimit -f 1; exec " + tool.string() + " ";
  const Case cases[] = {
      {render_to(path("full.png")), "No space left on device"},
      {render_to(path("full.png"), " --format raw"), "No space left on device"},
      {render_to(path("no/such/folder/view.png")), "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun result = run(c.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  }
  for (const char* name : {"kept.png", "kept.raw"}) {
    SCOPED_TRACE(name);
    const std::string command =
        "sh " + full_disk + render_to(path(name)) + "' >/dev/null 2>" + path("err.txt");
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_NE(read_test_file(path("err.txt")).find("File too large"), std::string::npos);
    EXPECT_EQ(read_test_file(path(name)), "old");
    fs::remove(path("err.txt"));
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(entries(), before);
}

// Reads stop one byte past the largest object file: an endless device is
// refused at once, as is a file one byte longer than the largest object,
// while the largest itself loads.
TEST_F(KobtoolOutput, ReadsStopPastTheLargestObject) {
  reset_view3d();
  for (int i = 0; i < 1000; ++i) add_model_vertex(i, -i, i / 2);
  for (int i = 0; i < 1000; ++i) add_triangle(i, (i + 1) % 1000, (i + 2) % 1000, i % 256);
  std::vector<uint8_t> largest = encoded_object();
  ASSERT_EQ(largest.size(), max_object_file_size);
  ASSERT_TRUE(write_file_bytes(path("largest.kob"), largest));
  largest.push_back(0);
  ASSERT_TRUE(write_file_bytes(path("longer.kob"), largest));

  EXPECT_EQ(run("info " + path("largest.kob")).status, 0);
  const std::string too_long = "too long: an object file holds at most 25013 bytes";
  for (const std::string verb : {"info ", "render "}) {
    for (const std::string& file : {std::string("/dev/zero"), path("longer.kob")}) {
      SCOPED_TRACE(verb + file);
      const std::string out = verb == "info " ? "" : " --out " + path("view.png");
      const ToolRun result = run(verb + file + out);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, "kobtool " + verb.substr(0, verb.size() - 1) + ": " + file + ": " +
                                too_long + "\n");
    }
  }
  const ToolRun missing = run("info " + path("missing.kob"));
  EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos) << missing.err;
}

TEST_F(KobtoolOutput, ReplayFailsWhenItCannotWriteTheTones) {
  std::ofstream(path("exit.tape")) << "wait 3s\nto 10 5\nclick\nto 10 50\nclick\n";
  const ToolRun fine = run("replay " + path("exit.tape") + " --dir " + folder.string() +
                           " --tones " + path("tones.txt"));
  EXPECT_EQ(fine.status, 0) << fine.err;
  EXPECT_TRUE(fs::exists(path("tones.txt")));

  const ToolRun lost = run("replay " + path("exit.tape") + " --dir " + folder.string() +
                           " --tones " + path("no/such/folder/tones.txt"));
  EXPECT_EQ(lost.status, 1);
  EXPECT_NE(lost.err.find("No such file or directory"), std::string::npos) << lost.err;

  const ToolRun tape = run("replay " + path("missing.tape"));
  EXPECT_EQ(tape.status, 2);
  EXPECT_NE(tape.err.find("No such file or directory"), std::string::npos) << tape.err;
}

// A journal cut right after its header never showed a picture: asking
// for one is a failed write, not a crash.
TEST_F(KobtoolOutput, ReplayHasNoPictureToWriteFromAJournalWithoutFrames) {
  write_test_file(path("head.kobj"), encode_header(JournalHeader{}));
  const ToolRun replay = run("replay " + path("head.kobj") + " --dir " + folder.string() +
                             " --screenshot-at 3 " + path("picture.png"));
  EXPECT_EQ(replay.status, 1) << replay.err;
  EXPECT_NE(replay.err.find("cannot write"), std::string::npos) << replay.err;
  EXPECT_FALSE(fs::exists(path("picture.png")));
}

// The interface the other writers of kobtool use, called directly.
TEST_F(KobtoolOutput, WriteOutputFileGivesTheSystemsReason) {
  const std::vector<uint8_t> bytes = {1, 2, 3};
  std::string error;
  EXPECT_TRUE(write_output_file(path("out.bin"), bytes, error));
  EXPECT_EQ(read_file_bytes(path("out.bin")), bytes);
  EXPECT_FALSE(write_output_file(path("no/out.bin"), bytes, error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(write_output_file("/dev/full", bytes, error));
  EXPECT_EQ(error, "No space left on device");
}

}  // namespace
