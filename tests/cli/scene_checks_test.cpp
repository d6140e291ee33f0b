// The mesh reader on scenes made in memory whose indices and counts do not
// hold together, as a damaged file may make them: each is refused, saying
// what is wrong, before any index is used.
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "exchange/mesh_reader.h"

namespace {

// A triangle over three vertices with one material, under the root node.
std::unique_ptr<aiScene> triangle_scene() {
  // The aiScene destructor frees the node, materials, mesh and arrays hung on it, so each is made
  // with new or new[] to match its delete, and a test that swaps one must keep to that.
  auto scene = std::make_unique<aiScene>();
  scene->mRootNode = new aiNode("root");
  scene->mNumMaterials = 1;
  scene->mMaterials = new aiMaterial* [1] { new aiMaterial };
  aiMesh* mesh = new aiMesh;
  mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  mesh->mNumVertices = 3;
  mesh->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh->mColors[0] = new aiColor4D[3];
  mesh->mNumFaces = 1;
  mesh->mFaces = new aiFace[1];
  mesh->mFaces[0].mNumIndices = 3;
  mesh->mFaces[0].mIndices = new unsigned[3]{0, 1, 2};
  scene->mNumMeshes = 1;
  scene->mMeshes = new aiMesh* [1] { mesh };
  scene->mRootNode->mNumMeshes = 1;
  scene->mRootNode->mMeshes = new unsigned[1]{0};
  return scene;
}

}  // namespace

TEST(SceneChecks, ASoundSceneIsRead) {
  const std::unique_ptr<aiScene> scene = triangle_scene();
  SourceMesh mesh;
  std::string problem;
  ASSERT_TRUE(source_mesh_from_scene(*scene, "made.obj", mesh, problem)) << problem;
  EXPECT_EQ(mesh.triangles.size(), 1u);
  EXPECT_EQ(mesh.positions.size(), 3u);
}

// Each case damages a fresh copy of the sound triangle in one way, and the expected text gives the
// offending index and then the size of the table it should lie in, so "9000 of 3" is index 9000
// where 0 to 2 are valid.
TEST(SceneChecks, IndicesPastTheirTablesAreRefusedSayingWhich) {
  struct DamageCase {
    const char* what;
    std::function<void(aiScene&)> damage;
    std::string problem;
  };
  const DamageCase cases[] = {
      {"face corner past the vertices",
       [](aiScene& s) { s.mMeshes[0]->mFaces[0].mIndices[1] = 9000; },
       "face 0 names vertex 9000 of 3"},
      {"fewer vertices than the colours and faces need",
       [](aiScene& s) { s.mMeshes[0]->mNumVertices = 2; }, "face 0 names vertex 2 of 2"},
      {"point past the vertices",
       [](aiScene& s) {
         // With one index the face is a point, not a triangle, and its index 3 is the first past
         // vertices 0 to 2, so points have to be checked as well.
         s.mMeshes[0]->mFaces[0].mNumIndices = 1;
         s.mMeshes[0]->mFaces[0].mIndices[0] = 3;
       },
       "face 0 names vertex 3 of 3"},
      {"node naming a mesh the scene lacks", [](aiScene& s) { s.mRootNode->mMeshes[0] = 7; },
       "node root names mesh 7 of 1"},
      {"material past the materials", [](aiScene& s) { s.mMeshes[0]->mMaterialIndex = 5; },
       "mesh 0 names material 5 of 1"},
      {"mesh missing",
       [](aiScene& s) {
         delete s.mMeshes[0];
         // Set to null because the scene's destructor deletes each mesh pointer again: deleting
         // null does nothing, a stale pointer would be freed twice.
         s.mMeshes[0] = nullptr;
       },
       "mesh 0 is missing"},
      {"vertices counted but absent",
       [](aiScene& s) {
         delete[] s.mMeshes[0]->mVertices;
         // mNumVertices stays 3, so the count alone looks right and only the null array shows the
         // damage.
         s.mMeshes[0]->mVertices = nullptr;
       },
       "mesh 0 has no vertex positions"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<aiScene> scene = triangle_scene();
    c.damage(*scene);
    SourceMesh mesh;
    std::string problem;
    EXPECT_FALSE(source_mesh_from_scene(*scene, "made.obj", mesh, problem));
    EXPECT_EQ(problem, c.problem);
    // A refused scene must leave no triangles behind in the caller's mesh.
    EXPECT_TRUE(mesh.triangles.empty());
  }

  // In a scene of several meshes the face's mesh is named too.
  const std::unique_ptr<aiScene> scene = triangle_scene();
  aiMesh* second = new aiMesh;
  second->mNumVertices = 1;
  second->mVertices = new aiVector3D[1];
  second->mNumFaces = 2;
  second->mFaces = new aiFace[2];
  for (unsigned f = 0; f < 2; ++f) {
    second->mFaces[f].mNumIndices = 3;
    // Face 0 becomes 0, 0, 0, which fits the single vertex; face 1 becomes 0, 0, 1, whose last
    // index is one too far. The refusal must therefore name face 1.
    second->mFaces[f].mIndices = new unsigned[3]{0, 0, f};
  }
  aiMesh** meshes = new aiMesh* [2] { scene->mMeshes[0], second };
  // Only the old pointer array goes; the first mesh itself now belongs to the new array.
  delete[] scene->mMeshes;
  scene->mMeshes = meshes;
  scene->mNumMeshes = 2;
  delete[] scene->mRootNode->mMeshes;
  scene->mRootNode->mMeshes = new unsigned[2]{0, 1};
  scene->mRootNode->mNumMeshes = 2;
  SourceMesh mesh;
  std::string problem;
  EXPECT_FALSE(source_mesh_from_scene(*scene, "made.obj", mesh, problem));
  EXPECT_EQ(problem, "face 1 of mesh 1 names vertex 1 of 1");
}
