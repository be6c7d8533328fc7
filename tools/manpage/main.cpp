// Writes the game's manual page at build time: shadowroll_manpage OUT VERSION DATE DATA_DIR.
#include <fstream>
#include <iostream>

#include "app/manual_page.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: shadowroll_manpage OUT VERSION DATE DATA_DIR\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << app::manual_page({argv[2], argv[3], argv[4]});
  out.close();
  if (!out) {
    std::cerr << "shadowroll_manpage: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
