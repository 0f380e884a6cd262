#pragma once

// Keeps the memory of freed pictures in the process for the next ones. A level's pictures and
// the renderer's copies of them are megabytes each; glibc hands blocks that large to the system
// on free (munmap, or a trim of the heap's top), which cost 1.5-4 ms on the frame that removes
// a level, and the next level's blocks then fault in fresh pages. Kept, they are reused as they
// are. Idempotent; does nothing where the allocator is not glibc's (the browser build).
void KeepFreedPictureMemory();
