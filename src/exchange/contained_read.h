// Reading a mesh file from outside in a process of its own. The mesh
// libraries have crashed, aborted, run out of memory and hung on damaged
// files; in a child process under limits such a failure costs only the
// child, and the caller gets a reason instead of dying with it.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/source_mesh.h"

struct ReaderLimits {
  uint64_t memory_bytes = uint64_t{4} << 30;  // the address space the reading may take
  unsigned cpu_seconds = 60;                  // its processor time
  // It is killed when this much time passes on the clock, whatever it is
  // doing: twice the processor time.
  unsigned wall_seconds() const { return 2 * cpu_seconds; }
};

enum class ReadOutcome {
  read,        // mesh holds what the file holds
  unreadable,  // the reader said why (not a mesh file, cannot be opened, ...)
  stopped,     // the reader died, hit a limit or hung
};

// Reads path as read_source_mesh() does (partial as there), in a child
// process under limits.
// The child's answer is checked before it is believed: every count
// against what the limits allow, every index against its table. problem
// is one line: the reader's own reason, or what stopped it ("killed by
// signal 11 (Segmentation fault)", "out of memory", "CPU time limit",
// "timed out").
ReadOutcome read_source_mesh_contained(const std::string& path, bool partial,
                                       const ReaderLimits& limits, SourceMesh& mesh,
                                       std::string& problem);
