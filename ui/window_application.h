#ifndef QUENLO_UI_WINDOW_APPLICATION_H_
#define QUENLO_UI_WINDOW_APPLICATION_H_

namespace quenlo {

// The program `quenlo`: `quenlo [--layout LAYOUT] [SOURCE]` opens the window,
// with SOURCE loaded and LAYOUT's columns and choices set when given, and
// runs until the window is closed. Returns the exit code.
int RunWindowApplication(int argc, char** argv);

}  // namespace quenlo

#endif  // QUENLO_UI_WINDOW_APPLICATION_H_
