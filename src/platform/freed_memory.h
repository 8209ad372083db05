#pragma once

namespace Tarnwell {

// Gives the pages of memory the process has freed back to the system. The allocator keeps
// freed memory for later allocations; once a large computation has freed its working copies,
// the next one (made on another thread, which allocates elsewhere) would otherwise come on
// top of them.
void ReturnFreedMemory();

}  // namespace Tarnwell
