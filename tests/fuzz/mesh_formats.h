// The formats the import fuzz target tells assimp, chosen by an input's
// first byte (modulo their number); kept inputs are read the same way.
#pragma once

#include <array>

constexpr std::array<const char*, 12> fuzz_mesh_formats = {
    "obj", "ply", "stl", "glb", "gltf", "dae", "x3d", "off", "3ds", "fbx", "assbin", "x"};
