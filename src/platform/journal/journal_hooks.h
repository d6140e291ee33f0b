// Where the shared half of the platform hands the journal what the editor
// reads. Each hook takes the answer the machine gave (live) and returns the
// answer the editor gets: while recording the live one, noted in the
// journal; while replaying the session's, taken from the journal; with no
// journal, live itself. Only src/platform and its machines include this.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/journal/journal_format.h"
#include "platform/platform.h"

// Entered a platform call that may present a picture (a retrace wait, a
// poll, a delay, a key wait). Calls are counted: the journal says in which
// call a picture was presented or the window was closed. While replaying,
// the pictures due in this call are compared with the session's and a
// close request due here is carried out.
void journal_call();

// A picture is being presented (frame pacing's one present).
void journal_presented(const uint8_t* pixels, const DacEntry* dac);

// The real machine: the user took a screenshot (F12) / asked to close.
void journal_screenshot_taken();
void journal_close_requested();

uint32_t journal_buttons(uint32_t live);
MouseMotion journal_motion(MouseMotion live);
bool journal_key_waiting(bool live);
int journal_key(int live);

// The shell's result; before it runs the journal goes to the file, since
// the user may end the editor from inside it.
void journal_before_shell();
int journal_shell(int live);

// A yes-or-no answer about a file or folder: open (name, mode), exists,
// remove, directory (name), rename (name, other), flush, close_file.
bool journal_answer(RecordKind kind, const char* name, const char* other, bool live);

// Before a file is written, renamed or removed: while replaying, a name
// that is not a plain file name of the replay's folder (a folder part, an
// absolute path, "." or ".."), or one that stands there for anything but
// a regular file (a symbolic link could lead out of the folder), stops the
// replay, the refusal noted in its state; a replay writes nowhere else.
void journal_check_written_name(const char* name);

// How many items a write took.
size_t journal_items_written(size_t live);

// What a read of count items returned: live items of size bytes in
// destination while recording; while replaying the session's bytes are
// put there.
size_t journal_items_read(void* destination, size_t size, size_t count, size_t live);

// One directory entry (false at the end).
bool journal_entry(DirectoryEntry& entry, bool live);
