// Getting the journal onto the storage device without holding up a frame:
// an fdatasync() can take longer than a frame on a busy disk, so it runs
// on a thread of its own, which the writer wakes every few seconds. Only
// the journal writer uses it.
#pragma once

// Starts a syncer for the journal open at descriptor; it keeps a duplicate
// of the descriptor of its own, so the writer may close its one any time.
void journal_sync_start(int descriptor);

// Asks for an fdatasync() of everything written so far; returns at once.
// A request while one is running is done after it.
void journal_sync_request();

// Lets the syncer go: it ends on its own once a sync in progress is done,
// without being waited for.
void journal_sync_stop();

// Whether an fdatasync() of the current journal has failed: what was
// written may not be on the device.
bool journal_sync_failed();
