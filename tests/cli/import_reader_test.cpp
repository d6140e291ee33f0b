// kobtool import on files that make the mesh reader crash, run out of
// memory or hang: each is reported as the reader stopping, with status 1,
// the old target as it was and nothing left beside it.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "exchange_support.h"
#include "fuzz/mesh_formats.h"

namespace fs = std::filesystem;

namespace {

// Nodes nested in nodes, depth deep, in the XML of Collada or X3D.
std::string nested_xml(const std::string& head, const std::string& element, int depth,
                       const std::string& tail) {
  std::string text = head;
  for (int i = 0; i < depth; ++i) text += "<" + element + ">";
  for (int i = 0; i < depth; ++i) text += "</" + element + ">";
  return text + tail;
}

// A glTF whose nodes form one chain, each the only child of the one before.
std::string node_chain_gltf(int depth) {
  std::ostringstream text;
  text << R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[)";
  for (int i = 0; i + 1 < depth; ++i) text << R"({"children":[)" << i + 1 << "]},";
  text << "{}]}";
  return text.str();
}

// A PLY announcing count vertices and holding three.
std::string announcing_ply(const std::string& count) {
  return "ply\nformat ascii 1.0\nelement vertex " + count +
         "\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
         "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
}

// Under the sanitizers, memory running out ends in the sanitizer's own
// report, and the reader exits with its status.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool own_out_of_memory = false;
#else
constexpr bool own_out_of_memory = true;
#endif

}  // namespace

TEST_F(ExchangeTest, ImportReportsAReaderThatStops) {
  const std::string collada_head =
      R"(<?xml version="1.0"?><COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" )"
      R"(version="1.4.1"><library_visual_scenes><visual_scene id="s">)";
  const std::string collada_tail =
      R"(</visual_scene></library_visual_scenes><scene><instance_visual_scene url="#s"/>)"
      R"(</scene></COLLADA>)";
  write_test_file(path("deep.dae"), nested_xml(collada_head, "node", 200000, collada_tail));
  write_test_file(path("deep.x3d"), nested_xml(R"(<?xml version="1.0"?><X3D><Scene>)", "Transform",
                                               200000, "</Scene></X3D>"));
  write_test_file(path("chain.gltf"), node_chain_gltf(100000));
  write_test_file(path("vast.ply"), announcing_ply("4294967295"));
  write_test_file(path("large.ply"), announcing_ply("10000000"));
  write_test_file(path("cut.ply"), "ply\nformat ascii 1.0\ncomment cut short");  // loops for ever
  ASSERT_EQ(mkfifo(path("pipe.obj").c_str(), 0600), 0);  // a reader opening it waits for ever
  write_test_file(path("old.kob"), "the old target");

  struct StopCase {
    std::string arguments;
    std::string reason;   // what stopped the reader
    bool memory = false;  // stopped by the memory limit
  };
  const StopCase cases[] = {
      {"deep.dae old.kob", "killed by signal 11 (Segmentation fault)"},
      {"deep.x3d old.kob", "killed by signal 11 (Segmentation fault)"},
      {"chain.gltf old.kob", "killed by signal 11 (Segmentation fault)"},
      {"vast.ply old.kob", "out of memory", true},
      {"large.ply old.kob --max-memory 64", "out of memory", true},
      {"cut.ply old.kob --max-seconds 1", "CPU time limit"},
      {"pipe.obj old.kob --max-seconds 1", "timed out"},
  };
  const std::vector<std::string> before = entries();
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::string file = c.arguments.substr(0, c.arguments.find(' '));
    const std::string message = "kobtool import: cannot read " + file + ": the reader stopped (";
    const std::string reason = c.memory && !own_out_of_memory ? "" : c.reason;
    expect_refusal("import", {c.arguments, 1, message + reason}, before);
    EXPECT_EQ(read_test_file(path("old.kob")), "the old target");
  }
}

// assimp's own checks run on every scene; what reads well but is
// bookkept short (an OBJ face of one corner, whose mesh does not say it
// has points) still imports.
TEST_F(ExchangeTest, ImportTakesAnObjFaceOfOneCornerAsALoosePoint) {
  write_test_file(path("point.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\nf 1 2 3\nf 4\n");
  const ToolRun result = run("import point.obj out.kob");
  ASSERT_EQ(result.status, 0) << result.err;
  ReadObject object;
  ASSERT_TRUE(read_object(path("out.kob"), object));
  EXPECT_EQ(object.triangles.size(), 1u);
  EXPECT_EQ(object.vertices.size(), 4u);
}

TEST_F(ExchangeTest, ImportRefusesReaderLimitsOutOfRange) {
  write_test_file(path("old.kob"), "the old target");
  const RefusalCase cases[] = {
      {"any.obj old.kob --max-memory 63", 2, "kobtool import: --max-memory must be"},
      {"any.obj old.kob --max-memory 1048577", 2, "kobtool import: --max-memory must be"},
      {"any.obj old.kob --max-memory lots", 2, "kobtool import: --max-memory must be"},
      {"any.obj old.kob --max-seconds 0", 2, "kobtool import: --max-seconds must be"},
      {"any.obj old.kob --max-seconds 3601", 2, "kobtool import: --max-seconds must be"},
  };
  const std::vector<std::string> before = entries();
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    expect_refusal("import", c, before);
  }
}

namespace {

const fs::path reader_failures = fs::path(KOB_SOURCE_DIR) / "tests/fuzz/regressions/mesh_reader";

std::vector<std::string> kept_reader_failures() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(reader_failures)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ImportReaderFailure : public ExchangeTest, public testing::WithParamInterface<std::string> {};

}  // namespace

// Every input on which the import fuzz target failed inside assimp (a
// format byte, then the file), imported by kobtool: the file is read or
// refused in one line, and kobtool never dies with the reader.
TEST_P(ImportReaderFailure, IsReadOrRefused) {
  const std::string input = read_test_file(reader_failures / GetParam());
  ASSERT_FALSE(input.empty());
  const std::string mesh =
      std::string("input.") +
      fuzz_mesh_formats[static_cast<uint8_t>(input[0]) % fuzz_mesh_formats.size()];
  write_test_file(path(mesh), input.substr(1));
  write_test_file(path("old.kob"), "the old target");
  const std::vector<std::string> before = entries();
  const ToolRun result = run("import " + mesh + " old.kob --max-seconds 1");
  ASSERT_TRUE(result.status == 0 || result.status == 1) << result.status << " " << result.err;
  EXPECT_EQ(entries(), before);
  if (result.status == 1) {
    EXPECT_EQ(result.err.rfind("kobtool import: ", 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(read_test_file(path("old.kob")), "the old target");
  }
}

INSTANTIATE_TEST_SUITE_P(Kept, ImportReaderFailure, testing::ValuesIn(kept_reader_failures()),
                         [](const testing::TestParamInfo<std::string>& kept) {
                           std::string name = kept.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });
