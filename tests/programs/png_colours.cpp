// png_colours FILE MIN: passes when the picture holds at least MIN different colours (a black or
// single-colour screenshot fails).
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_colours FILE MIN\n");
    return 2;
  }
  const long wanted = std::strtol(argv[2], nullptr, 10);
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels gives four bytes a pixel whatever the file holds, which the copy below
  // relies on.
  uint8_t* data = stbi_load(argv[1], &w, &h, &n, 4);
  if (!data) {
    std::fprintf(stderr, "png_colours: cannot read %s\n", argv[1]);
    return 1;
  }
  std::set<uint32_t> colours;
  // Stops as soon as enough colours are found, which is why the message says "at least". With MIN
  // 2, an all-black picture ends with one colour and fails.
  for (long i = 0; i < static_cast<long>(w) * h && static_cast<long>(colours.size()) < wanted;
       ++i) {
    uint32_t c = 0;
    std::memcpy(&c, data + i * 4, 4);
    colours.insert(c);
  }
  stbi_image_free(data);
  std::printf("png_colours: %s has %s%zu colours\n", argv[1],
              static_cast<long>(colours.size()) >= wanted ? "at least " : "", colours.size());
  return static_cast<long>(colours.size()) >= wanted ? 0 : 1;
}
