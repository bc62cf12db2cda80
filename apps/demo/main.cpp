#include "runtime/qdbrun5.h"

#include <cstdio>

int main() {
  std::printf("%s\n", qdb::RuntimePackageDescription().c_str());
  return 0;
}
