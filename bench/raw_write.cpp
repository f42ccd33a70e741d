// The floor for writing a site: reads a pack of files (made by
// bench/generate) into memory, then writes each file with plain
// open/write/close and nothing else. Only the writing is what the
// benchmark compares against.
//   bench_raw_write PACK OUTDIR
// PACK: for each file, a line "<relative path>\t<size>\n" then the bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bench_raw_write PACK OUTDIR\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct File {
    std::string path;
    std::size_t begin;
    std::size_t size;
  };
  std::vector<File> files;
  std::size_t pos = 0;
  while (pos < pack.size()) {
    std::size_t tab = pack.find('\t', pos);
    std::size_t nl = pack.find('\n', tab);
    if (tab == std::string::npos || nl == std::string::npos) return 1;
    File f{std::string(argv[2]) + "/" + pack.substr(pos, tab - pos), nl + 1,
           std::stoul(pack.substr(tab + 1, nl - tab - 1))};
    files.push_back(f);
    pos = nl + 1 + f.size;
  }
  mkdir(argv[2], 0755);
  for (const File& f : files) {
    int fd = open(f.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
      std::perror(f.path.c_str());
      return 1;
    }
    const char* p = pack.data() + f.begin;
    std::size_t left = f.size;
    while (left > 0) {
      ssize_t n = write(fd, p, left);
      if (n <= 0) {
        std::perror("write");
        return 1;
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    close(fd);
  }
  return 0;
}
