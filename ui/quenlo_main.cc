#include <csignal>

#include "ui/window_application.h"

int main(int argc, char** argv) {
  // A file-size limit must fail the write, not kill the process, so the run
  // can remove its temporary files and say what happened.
  std::signal(SIGXFSZ, SIG_IGN);
  return quenlo::RunWindowApplication(argc, argv);
}
