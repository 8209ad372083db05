#include "platform/freed_memory.h"

#include <malloc.h>

namespace Tarnwell {

void ReturnFreedMemory() { ::malloc_trim(0); }

}  // namespace Tarnwell
