// Back faces removed and the rest put in painting order: farthest first,
// triangles with equal keys in table order.
#include <algorithm>
#include <cstring>

#include "view3d/fixed.h"
#include "view3d/render.h"

namespace {

// Runs of this many entries are put in order by insertion before merging
// starts, which spares the shortest merge passes.
constexpr int32_t insertion_run = 16;

// The other side of the merge passes, which go back and forth between it
// and the list.
int32_t merge_buffer[max_polygons];

// Whether triangle p is painted before triangle q that comes after it in
// the list so far: only when its key is strictly lower, so that equal keys
// keep their order.
bool paints_before(int32_t p, int32_t q) { return compare_polygon_depth(p, q) < 0; }

void insertion_sort(int32_t* list, int32_t count) {
  for (int32_t i = 1; i < count; ++i) {
    const int32_t entry = list[i];
    int32_t j = i;
    for (; j > 0 && paints_before(entry, list[j - 1]); --j) list[j] = list[j - 1];
    list[j] = entry;
  }
}

// The ordered runs from[begin..middle) and from[middle..end) merged into
// to[begin..end); on equal keys the earlier run goes first.
void merge_runs(const int32_t* from, int32_t* to, int32_t begin, int32_t middle, int32_t end) {
  int32_t i = begin;
  int32_t j = middle;
  int32_t k = begin;
  while (i < middle && j < end) to[k++] = paints_before(from[j], from[i]) ? from[j++] : from[i++];
  std::memcpy(to + k, from + i, sizeof(int32_t) * static_cast<size_t>(middle - i));
  k += middle - i;
  std::memcpy(to + k, from + j, sizeof(int32_t) * static_cast<size_t>(end - j));
}

// A stable sort of list[0..count) by key, without the allocation of the
// standard library's: short runs by insertion, then merges of
// neighbouring runs, each pass twice as long as the one before.
void sort_by_depth(int32_t* list, int32_t count) {
  for (int32_t begin = 0; begin < count; begin += insertion_run) {
    insertion_sort(list + begin, std::min(insertion_run, count - begin));
  }
  int32_t* from = list;
  int32_t* to = merge_buffer;
  for (int32_t run = insertion_run; run < count; run *= 2) {
    for (int32_t begin = 0; begin < count; begin += 2 * run) {
      const int32_t middle = std::min(begin + run, count);
      merge_runs(from, to, begin, middle, std::min(begin + 2 * run, count));
    }
    std::swap(from, to);
  }
  if (from != list) std::memcpy(list, from, sizeof(int32_t) * static_cast<size_t>(count));
}

// The depth key of a triangle: the middle of its corners' depth range,
// truncated toward zero. Vertex depths lie within -32768..32767, so the
// starting values of the range never survive.
int32_t depth_key(const Vertex& a, const Vertex& b, const Vertex& c) {
  const int32_t max = std::max({int32_t{-65536}, a.depth, b.depth, c.depth});
  const int32_t min = std::min({int32_t{65535}, a.depth, b.depth, c.depth});
  return (max + min) / 2;
}

// Sets visible of every triangle and lists the front faces in table order;
// with give_keys, each listed triangle also gets its depth key while its
// corners are at hand.
void list_front_faces(bool give_keys) {
  visible_count = 0;
  for (int32_t j = 0; j < polygon_count; ++j) {
    Polygon& p = polygons[j];
    const Vertex& a = vertices[p.a];
    const Vertex& b = vertices[p.b];
    const Vertex& c = vertices[p.c];
    // Rows grow downward, so a negative cross product means the corners
    // run counter-clockwise as seen. Far-off positions wrap the 32 bits and
    // may be judged wrongly, which the fill tolerates.
    const int32_t cross =
        wrap_sub(wrap_mul(wrap_sub(b.sx, a.sx), wrap_sub(c.sy, a.sy)),
                 wrap_mul(wrap_sub(b.sy, a.sy), wrap_sub(c.sx, a.sx)));
    if (cross < 0) {
      visible_polygons[visible_count++] = j;
      p.visible = 1;
      if (give_keys) p.depth = depth_key(a, b, c);
    } else {
      p.visible = 0;
    }
  }
}

}  // namespace

void cull_back_faces() { list_front_faces(false); }

void sort_visible_polygons() {
  list_front_faces(true);
  // The list is built in table order and the sort is stable, so equal
  // keys are painted in table order, the same on every machine.
  sort_by_depth(visible_polygons, visible_count);
}

int compare_polygon_depth(int32_t p, int32_t q) {
  const int32_t key_p = polygons[p].depth;
  const int32_t key_q = polygons[q].depth;
  if (key_p < key_q) return -1;
  if (key_p > key_q) return 1;
  return 0;
}
