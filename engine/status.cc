/*
 * Turns an action, a path and an errno value into one error Status.
 */
#include "engine/status.h"

#include <cstring>

namespace quenlo {

Status FileError(const char* action, const std::string& path, int error_number) {
  return Status::Error(std::string("Cannot ") + action + " \"" + path + "\": " + std::strerror(error_number));
}

}  // namespace quenlo
