// Object files to and from the object tables. Everything is checked before
// anything is replaced, so a refused file leaves the object as it was.
#include "files/object_codec.h"

#include <cstdarg>
#include <cstdio>

#include "view3d/object_model.h"

namespace {

// Both the check and encode_object use these bytes, so what is saved passes the header test on
// loading. The reserved fifth byte has to match too.
constexpr uint8_t file_header[object_file_header_size] = {'K', 'O', 'B', 2, 0};

// Built byte by byte, so the record needs no alignment and the host's byte order does not matter.
// Each byte is widened to unsigned before its shift, since a high byte of 128 or more would
// overflow a signed int. FE FF FF FF gives -2, which is how a negative count or corner shows up.
int32_t read_int32(const uint8_t* at) {
  const uint32_t value = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
  return static_cast<int32_t>(value);
}

// Returns the position after the four bytes, so that calls can be chained.
uint8_t* write_int32(uint8_t* at, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  at[0] = static_cast<uint8_t>(bits);
  at[1] = static_cast<uint8_t>(bits >> 8);
  at[2] = static_cast<uint8_t>(bits >> 16);
  at[3] = static_cast<uint8_t>(bits >> 24);
  return at + 4;
}

// The check with ok cleared and the problem written out.
__attribute__((format(printf, 2, 3))) ObjectFileCheck refused(ObjectFileCheck check,
                                                              const char* format, ...) {
  // The check came by value, so the counts read so far stay in the result. A problem longer than
  // its buffer is cut short.
  check.ok = false;
  std::va_list values;
  va_start(values, format);
  std::vsnprintf(check.problem, sizeof check.problem, format, values);
  va_end(values);
  return check;
}

const char* plural(size_t count) { return count == 1 ? "" : "s"; }

// Which record a file that ends at size breaks off in, counted from where
// the records start.
size_t record_at(size_t size, size_t start, size_t record_size) {
  // Counted from 0. With records of 12 bytes from offset 9, a file of 30 bytes gives 21 / 12 = 1,
  // the second record. A file that ends exactly between two records names the next one, which is
  // missing whole.
  return (size - start) / record_size;
}

}  // namespace

ObjectFileCheck check_object_file(const uint8_t* bytes, size_t size) {
  ObjectFileCheck check{};
  // Compares whatever header bytes there are before looking at the length, so a short file of
  // another kind is refused as such and not as cut off. An empty file passes this loop and is
  // reported 5 bytes short.
  for (size_t i = 0; i < object_file_header_size && i < size; ++i) {
    if (bytes[i] != file_header[i]) {
      return refused(check, "not an object file: the header is not \"KOB\", version 2, reserved 0");
    }
  }
  if (size < object_file_header_size) {
    return refused(check, "file ends in the header, %zu byte%s short",
                   object_file_header_size - size, plural(object_file_header_size - size));
  }

  constexpr size_t vertex_count_at = object_file_header_size;
  if (size < vertex_count_at + 4) {
    return refused(check, "file ends in the vertex count, %zu byte%s short",
                   vertex_count_at + 4 - size, plural(vertex_count_at + 4 - size));
  }
  const int32_t v = read_int32(bytes + vertex_count_at);
  check.vertex_count = v;
  // The range has to be settled before the count is cast to size_t below, where a negative one
  // would become a huge offset.
  if (v < 0) return refused(check, "vertex count %d is negative", v);
  if (v > max_vertices) return refused(check, "vertex count %d is above %d", v, max_vertices);

  const size_t vertices_at = vertex_count_at + 4;
  const size_t polygon_count_at = vertices_at + object_vertex_record_size * static_cast<size_t>(v);
  // "At least", because the polygon count is still unread: the shortfall covers only the vertices
  // and that count's four bytes. With 2 vertices the polygon count is at 33, so a file of 30 bytes
  // is 7 short.
  if (size < polygon_count_at) {
    return refused(check, "file ends in vertex %zu of %d, at least %zu byte%s short",
                   record_at(size, vertices_at, object_vertex_record_size), v,
                   polygon_count_at + 4 - size, plural(polygon_count_at + 4 - size));
  }
  if (size < polygon_count_at + 4) {
    return refused(check, "file ends in the polygon count, %zu byte%s short",
                   polygon_count_at + 4 - size, plural(polygon_count_at + 4 - size));
  }
  const int32_t p = read_int32(bytes + polygon_count_at);
  check.polygon_count = p;
  if (p < 0) return refused(check, "polygon count %d is negative", p);
  if (p > max_polygons) return refused(check, "polygon count %d is above %d", p, max_polygons);

  const size_t polygons_at = polygon_count_at + 4;
  const size_t expected = object_file_size(static_cast<size_t>(v), static_cast<size_t>(p));
  if (size < expected) {
    return refused(check, "file ends in polygon %zu of %d, %zu byte%s short",
                   record_at(size, polygons_at, object_polygon_record_size), p, expected - size,
                   plural(expected - size));
  }

  // The length test above covers every record, so these reads stay inside the file.
  for (int32_t j = 0; j < p; ++j) {
    const uint8_t* record =
        bytes + polygons_at + object_polygon_record_size * static_cast<size_t>(j);
    int32_t corners[3];
    for (int k = 0; k < 3; ++k) {
      corners[k] = read_int32(record + 4 * k);
      // Without vertices the range would read 0..-1, hence the separate message.
      if (corners[k] < 0 || corners[k] >= v) {
        if (v == 0) {
          return refused(check, "polygon %d corner %c is %d, but there are no vertices", j,
                         "abc"[k], corners[k]);
        }
        return refused(check, "polygon %d corner %c is %d, outside 0..%d", j, "abc"[k], corners[k],
                       v - 1);
      }
    }
    // Counted once per polygon, even when all three corners are the same, and no ground for
    // refusal.
    if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0]) {
      ++check.repeated_corners;
    }
  }

  // Cannot wrap below zero, as a size under expected was refused above.
  check.trailing_bytes = size - expected;
  check.ok = true;
  return check;
}

bool decode_object_file(const uint8_t* bytes, size_t size) {
  // Must come before the first write to the tables: the loops below test neither lengths nor
  // indices.
  const ObjectFileCheck check = check_object_file(bytes, size);
  if (!check.ok) return false;

  const uint8_t* at = bytes + object_file_header_size + 4;
  vertex_count = check.vertex_count;
  for (int32_t i = 0; i < vertex_count; ++i) {
    Vertex& vertex = vertices[i];
    vertex.x = read_int32(at);
    vertex.y = read_int32(at + 4);
    vertex.z = read_int32(at + 8);
    // Highlights and picks belong to the object that was replaced.
    vertex.state = vertex_normal;
    at += object_vertex_record_size;
  }
  // Steps over the polygon count, already held in check.
  at += 4;
  polygon_count = check.polygon_count;
  for (int32_t j = 0; j < polygon_count; ++j) {
    Polygon& polygon = polygons[j];
    polygon.a = read_int32(at);
    polygon.b = read_int32(at + 4);
    polygon.c = read_int32(at + 8);
    polygon.color = at[12];
    at += object_polygon_record_size;
  }
  return true;
}

size_t encoded_object_size() {
  return object_file_size(static_cast<size_t>(vertex_count), static_cast<size_t>(polygon_count));
}

// Follows the same layout as decode_object_file, so the two must change together. Vertex states
// are not written, and out is not checked for room.
size_t encode_object(uint8_t* out) {
  uint8_t* at = out;
  for (const uint8_t byte : file_header) *at++ = byte;
  at = write_int32(at, vertex_count);
  for (int32_t i = 0; i < vertex_count; ++i) {
    at = write_int32(at, vertices[i].x);
    at = write_int32(at, vertices[i].y);
    at = write_int32(at, vertices[i].z);
  }
  at = write_int32(at, polygon_count);
  for (int32_t j = 0; j < polygon_count; ++j) {
    at = write_int32(at, polygons[j].a);
    at = write_int32(at, polygons[j].b);
    at = write_int32(at, polygons[j].c);
    *at++ = static_cast<uint8_t>(polygons[j].color);
  }
  return static_cast<size_t>(at - out);
}
