// The sample objects shipped with the editor, each built from a few
// parameters, every one within about 320 units of the origin, its front
// toward +Z, at the viewer of the Front view.
#pragma once

#include "mesh.h"

Mesh build_spaceship();
Mesh build_house();
Mesh build_tree();
Mesh build_king();
Mesh build_knot();
Mesh build_car();
Mesh build_crystal();
Mesh build_teapot();
