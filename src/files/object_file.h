// Saving and loading the object through file_name, and the file error box.
#pragma once

// Writes the object to file_name; on failure shows the file error box and
// leaves the previous file and modified as they were.
void save_object();

// Replaces the object by the one in file_name, but only when the whole file
// is a sound object file; otherwise the object is left as it was.
void load_object();

// The box that says a file could not be opened; waits for a click.
void file_error_box();

// Writes the object to name without touching the screen: the bytes go to a
// temporary file beside it (beside a symbolic link's target), which takes
// the old file's mode and replaces it only once every write and the flush
// have succeeded. False on any failure, with name as it was and
// no temporary file left behind. Used by Save and by the rescue save.
bool write_object_file(const char* name);
