// Appending a journal to its file: records gather in a small buffer that
// goes to the file at every frame boundary that has something new, in one
// write, so a crash can cut at most the records of the frame in progress.
// Runs of reads that repeat the last answer of their kind (an idle editor
// reads the same buttons and no motion hundreds of times a second) are
// counted, not written, and the count goes out with the next record or
// once a second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/journal/journal_records.h"

// Creates the file (never over an existing one) and writes the header.
bool writer_open(const std::string& path, const JournalHeader& header);
bool writer_is_open();
const std::string& writer_path();

// One read of the mouse or keyboard: a record, or one more in the run of
// repeated answers.
void writer_input(RecordKind kind, int64_t a, int64_t b = 0);

// What a file read returned: the bytes, or, when an earlier read of the
// session returned exactly these (the artwork read again after the shell),
// only which read that was.
void writer_read(size_t items, std::string_view bytes);

// Any other record: ends the run of repeated answers first.
void writer_record(const JournalRecord& record);

// Whether the picture differs from the last one the journal noted.
bool writer_picture_changed(const uint8_t* pixels, const DacEntry* dac);

// A frame boundary: the buffer goes to the file when it holds anything,
// the run count when it has waited a second (now_ns on the machine's
// clock).
void writer_frame_boundary(int64_t now_ns);

// Everything gathered goes to the file now.
void writer_flush();

// Flushes and closes; with remove, the file goes too.
void writer_close(bool remove);

// Bytes written to the file so far.
int64_t writer_bytes_written();

// Whether writing the journal failed (or getting it onto the device), so
// that it was given up before the session's end.
bool writer_failed();
