// A PLY header parser and a reader of the records up to the last face
// list, in ASCII or either binary byte order.
#include "exchange/ply_lists.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace {

// Reads a PLY file once, front to back, through a single buffered Input. read_ply_lists first has
// read_header turn the header into a Header of elements and properties, which is the only
// description of how the body is laid out. ValueReader then takes or skips the values record by
// record in that order, up to the last face or tristrips element. Two outcomes are kept apart: a
// header or list that breaks the rules returns false with a problem, while a body that runs out
// returns true and leaves the present counts to show how far it got.
enum class Encoding { ascii, little_endian, big_endian };

struct Property {
  std::string name;
  std::string type;        // of the value, or of a list's items
  std::string count_type;  // a list's count, empty for a scalar
};

struct Element {
  std::string name;
  uint64_t count = 0;
  std::vector<Property> properties;
};

// Elements and their properties stay in header order, since the body stores its records in that
// same order with no offsets or names.
struct Header {
  Encoding encoding = Encoding::ascii;
  std::vector<Element> elements;
};

// Bytes of a binary value of the type, 0 for an unknown type.
int type_size(const std::string& type) {
  if (type == "char" || type == "uchar" || type == "int8" || type == "uint8") return 1;
  if (type == "short" || type == "ushort" || type == "int16" || type == "uint16") return 2;
  if (type == "int" || type == "uint" || type == "int32" || type == "uint32" || type == "float" ||
      type == "float32") {
    return 4;
  }
  if (type == "double" || type == "float64") return 8;
  return 0;
}

bool is_float_type(const std::string& type) {
  return type == "float" || type == "float32" || type == "double" || type == "float64";
}

bool is_signed_type(const std::string& type) {
  return type == "char" || type == "int8" || type == "short" || type == "int16" || type == "int" ||
         type == "int32";
}

// Nineteen digits at most, because the largest such number, 10^19 - 1, still fits in 64 bits, so
// the sum below cannot overflow. A sign, a point or an empty word is refused.
bool parse_count(const std::string& text, uint64_t& count) {
  if (text.empty() || text.size() > 19) return false;
  count = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    count = count * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

// Buffered reading of the file after its header.
class Input {
 public:
  explicit Input(std::FILE* file) : file_(file) {}

  // Refills the buffer only once it is used up. A read of zero bytes is the end of the file, and
  // at_ and end_ are then both 0, so a later call tries the file again instead of returning old
  // bytes.
  bool byte(uint8_t& value) {
    if (at_ == end_) {
      end_ = std::fread(buffer_, 1, sizeof buffer_, file_);
      at_ = 0;
      if (end_ == 0) return false;
    }
    value = buffer_[at_++];
    return true;
  }

  // The next whitespace-separated word of an ASCII body, at most size - 1
  // bytes, into word (ended by a zero); false at the end of the file or
  // on a longer word.
  bool word(char* text, size_t size) {
    uint8_t c = 0;
    do {
      if (!byte(c)) return false;
    } while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    size_t length = 0;
    while (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      // Leaves room for the closing zero: with a size of 72, a word may have 71 bytes.
      if (length + 1 >= size) return false;
      text[length++] = static_cast<char>(c);
      // The last word of a file may have no whitespace after it, so the end of the file closes the
      // word instead of failing it.
      if (!byte(c)) break;
    }
    text[length] = '\0';
    return true;
  }

  bool skip(size_t bytes) {
    uint8_t c = 0;
    for (size_t i = 0; i < bytes; ++i) {
      if (!byte(c)) return false;
    }
    return true;
  }

  // A header line without its end of line; false at the end of the file.
  bool line(std::string& text) {
    text.clear();
    uint8_t c = 0;
    while (byte(c)) {
      if (c == '\n') return true;
      // Carriage returns are dropped, so that headers with Windows line ends compare equal to the
      // keywords.
      if (c != '\r') text.push_back(static_cast<char>(c));
      // Bounds the memory used on a file that has no line ends, such as a binary one that is not
      // PLY.
      if (text.size() > 4096) return false;
    }
    return !text.empty();
  }

 private:
  std::FILE* file_;
  uint8_t buffer_[1 << 16];
  size_t at_ = 0, end_ = 0;
};

bool read_header(Input& input, Header& header, bool& palette_colours, std::string& problem) {
  std::string text;
  if (!input.line(text) || text != "ply") {
    problem = "it does not start as a PLY file";
    return false;
  }
  bool format_seen = false;
  while (true) {
    if (!input.line(text)) {
      problem = "its header has no end_header";
      return false;
    }
    std::istringstream words(text);
    std::string keyword;
    words >> keyword;
    if (keyword == "end_header") break;
    if (keyword == "comment") {
      // The whole line must match, with a single space after the keyword; other comments are
      // passed over.
      if (text == std::string("comment ") + kob_palette_comment) palette_colours = true;
    } else if (keyword == "obj_info" || keyword.empty()) {
    } else if (keyword == "format") {
      std::string name;
      words >> name;
      if (name == "ascii") {
        header.encoding = Encoding::ascii;
      } else if (name == "binary_little_endian") {
        header.encoding = Encoding::little_endian;
      } else if (name == "binary_big_endian") {
        header.encoding = Encoding::big_endian;
      } else {
        problem = "its PLY format '" + name + "' is unknown";
        return false;
      }
      format_seen = true;
    } else if (keyword == "element") {
      Element element;
      std::string count;
      words >> element.name >> count;
      if (!parse_count(count, element.count)) {
        problem = "its element " + element.name + " has no count";
        return false;
      }
      header.elements.push_back(element);
    } else if (keyword == "property") {
      // A property belongs to the element named last before it, so there has to be one.
      if (header.elements.empty()) {
        problem = "its header names a property before any element";
        return false;
      }
      Property property;
      std::string type;
      words >> type;
      if (type == "list") {
        words >> property.count_type >> property.type >> property.name;
      } else {
        property.type = type;
        words >> property.name;
      }
      // Every type needs a known size, or the binary records after it could not be stepped over. A
      // list's count must also be of an integer type. Words missing from the line leave the type
      // or the name empty, which is refused here too.
      const bool known = type_size(property.type) > 0 &&
                         (property.count_type.empty() || (type_size(property.count_type) > 0 &&
                                                          !is_float_type(property.count_type)));
      if (!known || property.name.empty()) {
        problem = "its header has a property it cannot read: " + text;
        return false;
      }
      header.elements.back().properties.push_back(property);
    } else {
      problem = "its header has a line it cannot read: " + text;
      return false;
    }
  }
  if (!format_seen) {
    problem = "its header names no format";
    return false;
  }
  return true;
}

// Reads one value of the type; integers are exact, others are read but
// only checked for being there.
class ValueReader {
 public:
  ValueReader(Input& input, Encoding encoding) : input_(input), encoding_(encoding) {}

  // A value only stepped over; false at the end of the file.
  bool skip(const std::string& type) {
    // The size is never 0 here, as read_header has already refused unknown types.
    if (encoding_ != Encoding::ascii) return input_.skip(static_cast<size_t>(type_size(type)));
    char text[72];
    return input_.word(text, sizeof text);
  }

  // False at the end of the file or on a word that is no number.
  bool value(const std::string& type, double& number) {
    if (encoding_ == Encoding::ascii) {
      char text[72];
      if (!input_.word(text, sizeof text)) return false;
      // Whole numbers, the lists' counts and indices, without strtod.
      const char* digit = text[0] == '-' ? text + 1 : text;
      int64_t whole = 0;
      // Stops after 18 digits, which int64_t holds without overflow. A longer number, a fraction
      // or an exponent leaves c short of the closing zero and goes on to strtod.
      const char* c = digit;
      while (*c >= '0' && *c <= '9' && c - digit < 18) whole = whole * 10 + (*c++ - '0');
      if (*c == '\0' && c != digit) {
        number = static_cast<double>(text[0] == '-' ? -whole : whole);
        return true;
      }
      char* end = nullptr;
      number = std::strtod(text, &end);
      // The whole word must be used up, so "12abc" is no number.
      return end != text && *end == '\0';
    }
    const int size = type_size(type);
    uint8_t bytes[8];
    for (int i = 0; i < size; ++i) {
      // Stores the bytes lowest first whatever the file's order. The big-endian bytes 00 00 01 02
      // become 02 01 00 00, which the loop below joins from the top down to 0x0102, or 258.
      const int at = encoding_ == Encoding::little_endian ? i : size - 1 - i;
      if (!input_.byte(bytes[at])) return false;
    }
    uint64_t bits = 0;
    for (int i = size - 1; i >= 0; --i) bits = bits << 8 | bytes[i];
    if (type == "float" || type == "float32") {
      float f;
      const uint32_t b32 = static_cast<uint32_t>(bits);
      std::memcpy(&f, &b32, 4);
      number = f;
    } else if (type == "double" || type == "float64") {
      std::memcpy(&number, &bits, 8);
    } else if (is_signed_type(type)) {
      // Moves the value's sign bit to the top of 64 bits, so that shifting back copies it
      // downward. A char of 0xFE is shifted by 56 and comes back as -2.
      const int shift = 64 - 8 * size;
      number = static_cast<double>(static_cast<int64_t>(bits << shift) >> shift);
    } else {
      number = static_cast<double>(bits);
    }
    return true;
  }

 private:
  Input& input_;
  Encoding encoding_;
};

// The finite check is needed because infinity equals its own floor.
bool whole(double number) { return std::isfinite(number) && number == std::floor(number); }

// The triangles of one strip (vertex numbers, no restarts), the first
// counter-clockwise and each next one turned the other way.
void add_strip(const std::vector<uint32_t>& strip, std::vector<std::array<uint32_t, 3>>& out) {
  for (size_t i = 2; i < strip.size(); ++i) {
    const uint32_t a = strip[i - 2], b = strip[i - 1], c = strip[i];
    // i still advances past a skipped triangle, so the ones after it keep their turn. The strip 0
    // 1 2 3 gives 0 1 2 and then 2 1 3.
    if (a == b || b == c || c == a) continue;
    out.push_back(i % 2 == 0 ? std::array{a, b, c} : std::array{b, a, c});
  }
}

}  // namespace

bool read_ply_lists(std::FILE* file, PlyLists& lists, std::string& problem) {
  lists = PlyLists{};
  // The header and the body share this Input, because its buffer has usually read past end_header
  // already.
  Input input(file);
  Header header;
  if (!read_header(input, header, lists.palette_colours, problem)) return false;
  size_t last = header.elements.size();
  bool strips = false;
  // Gathers the counts before any record is read: indices can then be checked even if the vertex
  // element comes after the faces, and strips is known before the first face is stored.
  for (size_t e = 0; e < header.elements.size(); ++e) {
    const Element& element = header.elements[e];
    if (element.name == "vertex") lists.vertices = element.count;
    if (element.name == "face") lists.faces_declared = element.count, last = e;
    if (element.name == "tristrips") lists.strips_declared = element.count, last = e, strips = true;
  }
  ValueReader reader(input, header.encoding);
  // Elements ahead of the last face list are read too, as only stepping through them finds where
  // the next begins. With no face or tristrips element, last stays at the element count and
  // nothing is read.
  for (size_t e = 0; e < header.elements.size() && e <= last && last < header.elements.size();
       ++e) {
    const Element& element = header.elements[e];
    const bool face = element.name == "face", strip = element.name == "tristrips";
    for (uint64_t record = 0; record < element.count; ++record) {
      std::vector<uint32_t> indices;
      for (const Property& property : element.properties) {
        double number = 0.0;
        if (property.count_type.empty()) {
          // The file ended inside this record. It is not counted as present, since the counters go
          // up only after all of a record's properties.
          if (!reader.skip(property.type)) return true;
          continue;
        }
        if (!reader.value(property.count_type, number)) return true;
        // A count that was read but is negative or fractional is an error, unlike one that is not
        // there.
        if (!whole(number) || number < 0) {
          problem = element.name + " " + std::to_string(record) + " has a list of " +
                    std::to_string(number) + " items";
          return false;
        }
        const uint64_t count = static_cast<uint64_t>(number);
        const bool corners = (face || strip) &&
                             (property.name == "vertex_indices" || property.name == "vertex_index");
        // Nothing is sized from count beforehand, so a huge count in a short file ends at the end
        // of the file instead of asking for memory.
        for (uint64_t i = 0; i < count; ++i) {
          if (!corners) {
            if (!reader.skip(property.type)) return true;
            continue;
          }
          if (!reader.value(property.type, number)) return true;
          // -1 restarts a strip; as an unsigned 32-bit index it reads 2^32 - 1.
          if (strip && (number == -1.0 || number == 4294967295.0)) {
            indices.push_back(UINT32_MAX);  // a restart
            continue;
          }
          // Besides keeping indices below the vertex count, this keeps UINT32_MAX out of the list,
          // where it stands for a restart alone.
          if (!whole(number) || number < 0 || number >= static_cast<double>(lists.vertices) ||
              number >= static_cast<double>(UINT32_MAX)) {
            problem = element.name + " " + std::to_string(record) + " names vertex " +
                      std::to_string(static_cast<long long>(number)) + " of " +
                      std::to_string(lists.vertices);
            return false;
          }
          indices.push_back(static_cast<uint32_t>(number));
        }
      }
      if (face) {
        ++lists.faces_present;
        // The polygons are kept only for a file with strips; otherwise the faces are checked and
        // counted.
        if (strips) lists.faces.push_back(std::move(indices));
      } else if (strip) {
        ++lists.strips_present;
        std::vector<uint32_t> run;
        // Splits the list at its restarts, so that each run begins with a triangle in the unturned
        // order. 0 1 2 3 -1 4 5 6 gives 0 1 2, 2 1 3 and 4 5 6.
        for (uint32_t v : indices) {
          if (v == UINT32_MAX) {
            add_strip(run, lists.strip_triangles);
            run.clear();
          } else {
            run.push_back(v);
          }
        }
        // The last run has no restart after it to close it.
        add_strip(run, lists.strip_triangles);
      }
    }
  }
  return true;
}
