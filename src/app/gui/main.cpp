// tavrik: the windowed program.
#include "ui/gui_program.h"

int main(int argc, char** argv) { return tavrik::RunGuiProgram(argc, argv); }
