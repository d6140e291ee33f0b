// Deleting vertices together with the triangles that use them.
#pragma once

void delete_vertices();
int confirm_shared_delete(int v);
void delete_vertex(int v);
