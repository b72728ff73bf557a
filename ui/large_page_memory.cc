/*
 * Supplies a memory resource that asks Linux to back big blocks with huge pages. There, requests
 * of 4 MiB or more get their own mapping and smaller ones go to new_delete_resource, which serves
 * every request on other systems.
 */
#include "ui/large_page_memory.h"

#include <cstddef>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace quenlo {
namespace {

#ifdef __linux__
class LargePageResource final : public std::pmr::memory_resource {
 private:
  // Smaller blocks could not hold a single huge page.
  static constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    if (bytes < kLargeBlock) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    madvise(block, bytes, MADV_HUGEPAGE);  // only advice: without it the block has small pages
    return block;
  }

  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
    // The size alone tells how a block was obtained, so this test must stay the same as the one in
    // do_allocate.
    if (bytes < kLargeBlock) {
      std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    } else {
      munmap(block, bytes);
    }
  }

  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};
#endif

}  // namespace

std::pmr::memory_resource* LargePageMemory() {
#ifdef __linux__
  // One shared instance, so containers using it compare equal and can hand storage to each other.
  static LargePageResource memory;
  return &memory;
#else
  return std::pmr::new_delete_resource();
#endif
}

}  // namespace quenlo
