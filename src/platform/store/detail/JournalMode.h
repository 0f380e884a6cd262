#pragma once

// The journal mode of the game's SQLite files, as SQLite names it. On a desktop disk WAL: a
// commit is one append. In a browser the files live in memory and are copied whole to IndexedDB
// at each sync: WAL's shared-memory index has nothing to share there, and a sync copies a
// file between transactions, so the plain rollback journal (deleted at each commit) is used.
const char* JournalMode();
