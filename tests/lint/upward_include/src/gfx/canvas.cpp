// A drawing primitive that reaches up into the main loop: the layer check
// must refuse it.
#include "app/main_loop.h"
