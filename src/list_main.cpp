#include <iostream>
#include <string_view>
#include <vector>

#include "report.h"

int main(int argc, char** argv) {
  // Only the C++ streams touch standard input and output; keeping them in
  // step with C stdio makes reading several times slower.
  std::ios_base::sync_with_stdio(false);

  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0),
                                           argv + argc);
  return run(args, std::cin, std::cout, std::cerr);
}
