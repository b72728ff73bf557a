#ifndef QUENLO_UI_LARGE_PAGE_MEMORY_H_
#define QUENLO_UI_LARGE_PAGE_MEMORY_H_

#include <memory_resource>

namespace quenlo {

// Memory for the loaded log. Blocks of megabytes are backed by huge pages
// where the system offers them (Linux), so a log of a hundred megabytes is
// loaded without a page fault for every 4 KB of it, which on a virtual
// machine costs more than reading the file. Elsewhere, and for small blocks,
// it is plain new and delete.
std::pmr::memory_resource* LargePageMemory();

}  // namespace quenlo

#endif  // QUENLO_UI_LARGE_PAGE_MEMORY_H_
