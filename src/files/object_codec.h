// The bytes of an object file, and the checks a file must pass before it
// may replace the object in memory. Shared by the editor and kobtool.
//
// Layout, little-endian: "KOB", version 2, reserved 0, the vertex count V,
// V records of x, y, z (16.16), the polygon count P, P records of a, b, c
// and one colour byte. 13 + 12 V + 13 P bytes.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t object_file_header_size = 5;
constexpr size_t object_vertex_record_size = 12;
constexpr size_t object_polygon_record_size = 13;
constexpr size_t max_object_file_size = 13 + 12 * 1000 + 13 * 1000;

// The length of a file holding v vertices and p polygons.
constexpr size_t object_file_size(size_t v, size_t p) {
  return 13 + object_vertex_record_size * v + object_polygon_record_size * p;
}
static_assert(object_file_size(1000, 1000) == max_object_file_size);

// What check_object_file found.
struct ObjectFileCheck {
  bool ok;               // the editor loads it
  char problem[128];     // when not ok: one line saying what is wrong
  int32_t vertex_count;  // the counts the file announces (when readable, else 0)
  int32_t polygon_count;
  size_t trailing_bytes;     // bytes after the last record (ignored on load)
  int32_t repeated_corners;  // polygons that name one vertex twice (loads, but odd)
};

// Checks the whole file without changing anything: the header, both counts
// within 0..1000, every corner index below the vertex count, and a length
// that holds every record the counts announce.
ObjectFileCheck check_object_file(const uint8_t* bytes, size_t size);

// Replaces the object in memory by the file's when check_object_file
// accepts it: counts, coordinates, corners and colours, and every vertex
// gets the normal state. Returns false, changing nothing, otherwise.
bool decode_object_file(const uint8_t* bytes, size_t size);

// The size of the object in memory as a file.
size_t encoded_object_size();

// Writes the object in memory into out, which holds at least
// encoded_object_size() bytes; returns the number of bytes written.
size_t encode_object(uint8_t* out);
