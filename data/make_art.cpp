// Draws every picture of the game and writes each as an 8-bit PCX file in the game
// palette, and the palette itself, ready for the data file packer.
// Usage: brumo2_make_art OUTPUT_DIR
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/art.h"

static std::string outDir;
static int failures = 0;

static void save(const char *name, BITMAP *b) {
  std::string path = outDir + "/" + name;
  if (save_pcx(path.c_str(), b, gamePal) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    failures++;
  }
  destroy_bitmap(b);
}

// The palette object as the data file stores it: 256 entries of red, green, blue and
// a zero byte. Given as raw bytes, the packer copies them as they are; taken from a
// picture, it left the fourth byte of each entry as whatever its memory held, and no
// two builds of the data file came out the same.
static void savePalette(const char *name) {
  std::string path = outDir + "/" + name;
  unsigned char bytes[PAL_SIZE * 4];
  for (int i = 0; i < PAL_SIZE; i++) {
    bytes[4 * i] = gamePal[i].r;
    bytes[4 * i + 1] = gamePal[i].g;
    bytes[4 * i + 2] = gamePal[i].b;
    bytes[4 * i + 3] = 0;
  }
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes, 1, sizeof bytes, f) != sizeof bytes) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    failures++;
  }
  if (f) std::fclose(f);
}

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  outDir = argv[1];
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(8);
  buildPalette();

  BITMAP *tree[5];
  drawTree(tree);
  save("tree.pcx", tree[0]);
  save("tree_from_n.pcx", tree[1]);
  save("tree_from_w.pcx", tree[2]);
  save("tree_from_s.pcx", tree[3]);
  save("tree_from_e.pcx", tree[4]);

  save("ground.pcx", drawGround());
  save("stub.pcx", drawStub());
  save("key.pcx", drawKey());
  save("gate_closed.pcx", drawGate(false));
  save("gate_open.pcx", drawGate(true));
  save("switch_red.pcx", drawSwitch(PIPE_RED));
  save("switch_green.pcx", drawSwitch(PIPE_GREEN));
  save("switch_blue.pcx", drawSwitch(PIPE_BLUE));
  // The colour assist's twins, marked by shape.
  save("switch_red_marked.pcx", drawSwitch(PIPE_RED, true));
  save("switch_green_marked.pcx", drawSwitch(PIPE_GREEN, true));
  save("switch_blue_marked.pcx", drawSwitch(PIPE_BLUE, true));

  for (int ns = 0; ns < 2; ns++) {
    const char *way = ns ? "ns" : "we";
    struct {
      const char *name;
      Ramp a, b;
    } pipes[] = {{"r", PIPE_RED, PIPE_RED},     {"g", PIPE_GREEN, PIPE_GREEN}, {"b", PIPE_BLUE, PIPE_BLUE},
                 {"rg", PIPE_RED, PIPE_GREEN},  {"rb", PIPE_RED, PIPE_BLUE},   {"gb", PIPE_GREEN, PIPE_BLUE}};
    for (auto &p : pipes) {
      std::string name = std::string("pipe_") + p.name + "_" + way + ".pcx";
      save(name.c_str(), drawPipe(ns, p.a, p.b));
      std::string marked = std::string("pipe_") + p.name + "_" + way + "_marked.pcx";
      save(marked.c_str(), drawPipe(ns, p.a, p.b, true));
      std::string marks = std::string("pipe_") + p.name + "_" + way + "_marks.pcx";
      save(marks.c_str(), drawPipeMarks(ns, p.a, p.b));
    }
    save((std::string("pipe_floor_") + way + ".pcx").c_str(), drawPipeFloor(ns));
    save((std::string("spinpipe_") + way + ".pcx").c_str(), drawSpinpipe(ns));
  }

  const char *dirs[4] = {"north", "west", "east", "south"};
  for (int d = 0; d < 4; d++)
    for (int p = 1; p <= 5; p++) {
      std::string name = std::string("hero_") + dirs[d] + "_" + std::to_string(p) + ".pcx";
      save(name.c_str(), drawHeroPicture(d, p));
    }

  save("side_strip.pcx", drawSideStrip());
  save("divider_day.pcx", drawDivider(true));
  save("divider_night.pcx", drawDivider(false));
  save("day.pcx", drawScene(true));
  save("night.pcx", drawScene(false));

  save("menu_badge.pcx", drawMenuBadge());
  save("menu_tree.pcx", drawMenuTree());
  save("menu_key.pcx", drawMenuKey());
  save("menu_hero.pcx", drawMenuHero());
  save("menu_gate.pcx", drawMenuGate());
  save("menu_foot_day.pcx", drawMenuFoot(true));
  save("menu_foot_night.pcx", drawMenuFoot(false));
  save("menu_logo.pcx", drawMenuLogo());
  save("menu_pipes.pcx", drawMenuPipes());
  save("menu_pipes_marked.pcx", drawMenuPipes(true));
  save("menu_slide.pcx", drawMenuSlide());

  savePalette("palette.pal");
  return failures ? 1 : 0;
}
