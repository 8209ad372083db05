#pragma once

namespace Tarnwell {

// Bounds the freed memory the allocator keeps at the top of its heaps for later allocations.
// By default a block of up to 32 MiB once handed back to the system makes the allocator keep
// twice its size (up to 64 MiB) free in every heap, so a program that builds and frees texts
// of megabytes on several threads holds them several times over. Called once at start, before
// the threads; blocks of 32 MiB and more still come from the system and go back to it.
void BoundRetainedMemory();

// Gives the pages of memory the process has freed back to the system. The allocator keeps
// freed memory for later allocations; once a large computation has freed its working copies,
// the next one (made on another thread, which allocates elsewhere) would otherwise come on
// top of them.
void ReturnFreedMemory();

}  // namespace Tarnwell
