// Mesh exchange that reaches up into the editor's start-up: the layer check
// must refuse it, for exchange may use only platform, gfx and view3d.
#include "app/startup.h"
