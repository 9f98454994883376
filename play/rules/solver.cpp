#include "play/rules/solver.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "play/rules/position.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"

namespace {

const char DIR_LETTER[4] = {'N', 'W', 'E', 'S'};
const long MAX_SLIDE_PASSES = 10000;

// The other code a changeable cell can take: a key is taken, a gate opens, a pipe
// turns. -1 for a code that play never changes (spinpipes are handled apart: they all
// follow the beat of the clock).
int otherCode(int code) {
  if (code == TILE_KEY) return TILE_EMPTY;
  if (code == TILE_GATE_CLOSED) return TILE_GATE_OPEN;
  if (code >= TILE_PIPE_R_NS && code <= TILE_PIPE_GB_WE) return code % 2 ? code + 1 : code - 1;
  return -1;
}

struct Node {
  int32_t parent;
  uint8_t dir;
  uint8_t heroDir;
  uint16_t wait;
  int16_t moves;
  int16_t keysTaken;
  int32_t pass;  // the next pass of play; the hero is idle before it
};

enum { MOVE_BLOCKED, MOVE_REST, MOVE_FINISHED };

struct Search {
  CourseClass initial;          // the level as the search knows it, its spinpipes on beat 0
  CourseClass turned;           // the same on beat 1
  std::vector<int> changeable;  // cells a rest state records, one bit each
  int16_t bitOf[BOARD_CELLS];   // each changeable cell's bit, -1 for the others
  unsigned char changed[BOARD_CELLS];  // the code a changeable cell changes to
  std::vector<int> spinCells;
  bool anySpin = false;
  bool spinCell[BOARD_CELLS];
  int keyBytes = 0;
  std::vector<uint8_t> keys;    // the key of node i at i * keyBytes
  std::vector<Node> nodes;
  std::vector<int32_t> slots;   // open hash table of node indices, -1 empty
  bool broken = false;
  bool exhaustiveWaits = false;
  std::vector<int64_t> spinLooks;

  // Working copies for one move.
  CourseClass course;
  PlayState p;
  std::vector<uint8_t> key;

  // Sets the search up from `at`: its board is the level as the search knows it, with
  // the spinpipes as they stand on beat 0.
  void setUp(const Position &at) {
    clock = at;
    initial = at.level;
    initial.title = nullptr;
    for (int i = 0; i < BOARD_CELLS; i++) {
      if (at.play.spinBeat && isSpinpipe(initial.map[i])) initial.map[i] = turnSpinpipe(initial.map[i]);
      spinCell[i] = isSpinpipe(initial.map[i]);
      if (spinCell[i]) spinCells.push_back(i);
      bitOf[i] = -1;
      if (otherCode(initial.map[i]) >= 0) {
        bitOf[i] = (int16_t)changeable.size();
        changed[i] = (unsigned char)otherCode(initial.map[i]);
        changeable.push_back(i);
      }
    }
    turned = initial;
    for (int i : spinCells) turned.map[i] = turnSpinpipe(initial.map[i]);
    anySpin = !spinCells.empty();
    keyBytes = (int)(changeable.size() + 7) / 8 + 4;
    key.assign(keyBytes, 0);
    slots.assign(1 << 16, -1);
  }

  // The key of the state in course / p: changed cells, hero cell, keys taken. A cell
  // that changed in any other way than play changes it breaks the search.
  void makeKey() {
    std::fill(key.begin(), key.end(), 0);
    // Eight cells at a time: most of the board is as the level has it.
    const unsigned char *was = p.spinBeat ? turned.map : initial.map;
    for (int from = 0; from < BOARD_CELLS; from += 8) {
      uint64_t now8, was8;
      memcpy(&now8, course.map + from, 8);
      memcpy(&was8, was + from, 8);
      if (now8 == was8) continue;
      for (int i = from; i < from + 8; i++) {
        if (course.map[i] == was[i]) continue;
        int k = bitOf[i];
        if (k < 0 || course.map[i] != changed[i]) broken = true;
        else key[k / 8] |= 1 << (k % 8);
      }
    }
    setKeyTail(p.heroX, p.heroY, p.keysTaken);
  }

  void setKeyTail(int x, int y, int keysTaken) {
    uint8_t *tail = &key[keyBytes - 4];
    tail[0] = (uint8_t)x;
    tail[1] = (uint8_t)y;
    tail[2] = (uint8_t)(keysTaken & 0xff);
    tail[3] = (uint8_t)(keysTaken >> 8);
  }

  static uint64_t hashOf(const uint8_t *bytes, int n) {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < n; i++) h = (h ^ bytes[i]) * 1099511628211ull;
    return h ^ (h >> 29);
  }

  void grow() {
    std::vector<int32_t> bigger(slots.size() * 2, -1);
    size_t mask = bigger.size() - 1;
    for (int32_t index : slots) {
      if (index < 0) continue;
      size_t at = hashOf(&keys[(size_t)index * keyBytes], keyBytes) & mask;
      while (bigger[at] >= 0) at = (at + 1) & mask;
      bigger[at] = index;
    }
    slots.swap(bigger);
  }

  // Adds the state whose key is in `key` as a new node unless it is known; true when new.
  bool addNode(const Node &node) {
    if (nodes.size() * 2 >= slots.size()) grow();
    size_t mask = slots.size() - 1;
    size_t at = hashOf(key.data(), keyBytes) & mask;
    while (slots[at] >= 0) {
      if (memcmp(&keys[(size_t)slots[at] * keyBytes], key.data(), keyBytes) == 0) return false;
      at = (at + 1) & mask;
    }
    slots[at] = (int32_t)nodes.size();
    nodes.push_back(node);
    keys.insert(keys.end(), key.begin(), key.end());
    return true;
  }

  // The play state of the node being expanded, as restore() starts from it: its board
  // on beat 0 and on beat 1.
  CourseClass nodeCourse[2];
  PlayState nodePlay;

  std::vector<uint8_t> nodeKey;

  // Makes node `index` the one that moves are tried from.
  void expand(int index) {
    const Node &node = nodes[index];
    const uint8_t *bits = &keys[(size_t)index * keyBytes];
    nodeKey.assign(bits, bits + keyBytes);
    for (int beat = 0; beat < 2; beat++) {
      CourseClass &c = nodeCourse[beat];
      c = beat ? turned : initial;
      for (int b = 0; b < keyBytes - 4; b++) {
        for (unsigned set = bits[b]; set; set &= set - 1) {
          int i = changeable[b * 8 + __builtin_ctz(set)];
          c.map[i] = changed[i];
        }
      }
      c.startX = bits[keyBytes - 4];
      c.startY = bits[keyBytes - 3];
      c.startDir = node.heroDir;
    }
    resetPlay(nodePlay, nodeCourse[0]);
    nodePlay.arrived = false;
    nodePlay.moves = node.moves;
    nodePlay.keysTaken = node.keysTaken;
  }

  // Puts into course / p the play state of the node being expanded after `wait` passes
  // with no key held. An idle hero with no key held changes nothing but the spinpipes,
  // which stand as the beat of the last of those passes has them.
  void restore(int index, int wait) {
    int beat = beatOf(nodes[index].pass - 1 + wait);
    course = nodeCourse[beat];
    p = nodePlay;
    p.spinBeat = beat;
  }

  // The spinpipe beat of pass n, worked out once for every pass. Pass 0 is the last one
  // played before the search's first rest state, pass 1 the next.
  Position clock;
  std::vector<int8_t> beats;
  std::vector<int64_t> changes;  // the passes whose beat differs from the pass before
  int beatOf(int64_t n) {
    if (beats.empty()) beats.push_back((int8_t)clock.play.spinBeat);
    while ((int64_t)beats.size() <= n) {
      int64_t m = (int64_t)beats.size();
      beats.push_back((int8_t)spinBeatOf(readingAfter(clock, (long)m - 1)));
      if (beats[m] != beats[m - 1]) changes.push_back(m);
    }
    return beats[n];
  }

  // One pass of the rules. The level clock has no say in a move, so of the start of
  // the pass only the spinpipes' turn is played, on the cells known to hold them.
  int pass(int64_t n, DirKeys held) {
    if (anySpin && beatOf(n) != p.spinBeat) {
      p.spinBeat = beatOf(n);
      for (int i : spinCells) course.map[i] = turnSpinpipe(course.map[i]);
    }
    return moveAndArrive(p, course, held);
  }

  // Whether a decision made with the hero on (x, y), looking toward `dir`, can depend on
  // a spinpipe: his own cell or the one in front is one.
  bool looksAtSpinpipe(int x, int y, int dir) const {
    if (spinCell[y * BOARD_W + x]) return true;
    int nx = x + DIR_DX[dir], ny = y + DIR_DY[dir];
    return nx >= 0 && nx < BOARD_W && ny >= 0 && ny < BOARD_H && spinCell[ny * BOARD_W + nx];
  }

  int lastRest = -1;  // the cell where the last try this way came to rest; -1: none

  // What a move did, kept for the tries that make it again: a move from the same cell the
  // same way, with the same keys taken and the same cells on its line (the spinpipes as
  // on beat 0), makes the same decisions wherever the spinpipes' beat is the same at each
  // of its looks at one, so it comes the same way to the same end, with the same keys
  // taken, switches thrown and gates opened: the same cells changed, the same bits of the
  // rest state's key.
  struct Slide {
    std::vector<int64_t> looks;  // spinLooks of the move
    std::vector<int8_t> beats;   // the beat at each
    int kind;
    int64_t passes;              // from the press to the end
    uint8_t x, y;                // where it ended
    int16_t moves, keys;         // moves and keys it added
    std::vector<int16_t> flips;  // the bits of the key it changed
  };
  std::unordered_map<std::string, std::vector<Slide>> slides;  // by cell, direction, keys taken, line
  std::vector<Slide> *lineSlides = nullptr;  // the moves known from the node being expanded this way

  // The outcome of the move last tried: its looks at spinpipes, and where it ended.
  const std::vector<int64_t> *looks = &spinLooks;
  int endX = 0, endY = 0, endMoves = 0, endKeys = 0;

  // Starts the tries of direction `dir` from the node being expanded.
  void startDirection(int dir) {
    lastRest = -1;
    lineSlides = nullptr;
    if (exhaustiveWaits) return;
    const CourseClass &c = nodeCourse[0];
    std::string line = {(char)c.startX, (char)c.startY, (char)dir, (char)(nodePlay.keysTaken & 0xff),
                        (char)(nodePlay.keysTaken >> 8)};
    for (int x = c.startX, y = c.startY; x >= 0 && x < BOARD_W && y >= 0 && y < BOARD_H;
         x += DIR_DX[dir], y += DIR_DY[dir])
      line += (char)c.map[y * BOARD_W + x];
    lineSlides = &slides[line];
  }

  // The move known to make the same decisions when pressed at pass `press`, or null.
  const Slide *knownSlide(int64_t press) {
    if (!lineSlides) return nullptr;
    for (const Slide &slide : *lineSlides) {
      size_t i = 0;
      while (i < slide.looks.size() && beatOf(press + slide.looks[i]) == slide.beats[i]) i++;
      if (i == slide.looks.size()) return &slide;
    }
    return nullptr;
  }

  // The end of a known move pressed at `press`; the key of its rest state in `key`.
  int repeatSlide(const Slide &slide, int64_t press, int64_t &next) {
    next = press + slide.passes;
    looks = &slide.looks;
    endX = slide.x;
    endY = slide.y;
    endMoves = nodePlay.moves + slide.moves;
    endKeys = nodePlay.keysTaken + slide.keys;
    if (slide.kind == MOVE_REST) {
      key = nodeKey;
      for (int16_t bit : slide.flips) key[bit / 8] ^= (uint8_t)(1 << (bit % 8));
      setKeyTail(endX, endY, endKeys);
    }
    return slide.kind;
  }

  // Keeps the move just played, pressed at `press`, as a known one; its key in `key`.
  void keepSlide(int kind, int64_t press, int64_t next) {
    if (!lineSlides) return;
    Slide slide;
    slide.looks = spinLooks;
    for (int64_t look : spinLooks) slide.beats.push_back((int8_t)beatOf(press + look));
    slide.kind = kind;
    slide.passes = next - press;
    slide.x = (uint8_t)endX;
    slide.y = (uint8_t)endY;
    slide.moves = (int16_t)(endMoves - nodePlay.moves);
    slide.keys = (int16_t)(endKeys - nodePlay.keysTaken);
    if (kind == MOVE_REST)
      for (int b = 0; b < keyBytes - 4; b++)
        for (unsigned differ = key[b] ^ nodeKey[b]; differ; differ &= differ - 1)
          slide.flips.push_back((int16_t)(b * 8 + __builtin_ctz(differ)));
    lineSlides->push_back(slide);
  }

  // Whether the move just tried came to rest where the last try this way did. A slide
  // runs straight, so it then passed the same cells, took the same keys and threw the
  // same switches: the same rest state, already added.
  bool restedAsLast() {
    if (exhaustiveWaits) return false;
    int cell = endY * BOARD_W + endX;
    bool same = cell == lastRest;
    lastRest = cell;
    return same;
  }

  // From node `index`, the node being expanded: `wait` passes with no key, one pass with
  // `dir` held, then no key until the hero is idle. Leaves in `looks` the passes (counted
  // from the press) whose decisions looked at a spinpipe: the press and every arrival at
  // a cell; in endX, endY, endMoves and endKeys where the move ended, in `next` the pass
  // after it, and in `key` the key of its rest state. A move known to make the same
  // decisions is not played again.
  int tryMove(int index, int dir, int wait, int64_t &next) {
    int64_t press = nodes[index].pass + wait;
    if (const Slide *known = knownSlide(press)) return repeatSlide(*known, press, next);
    int kind = playMove(index, dir, wait, next);
    looks = &spinLooks;
    endX = p.heroX;
    endY = p.heroY;
    endMoves = p.moves;
    endKeys = p.keysTaken;
    if (kind == MOVE_REST) makeKey();
    keepSlide(kind, press, next);
    return kind;
  }

  // The move of tryMove() played through the rules, its outcome in course / p.
  int playMove(int index, int dir, int wait, int64_t &next) {
    restore(index, wait);
    spinLooks.clear();
    next = nodes[index].pass + wait;
    int64_t press = next;
    if (anySpin && looksAtSpinpipe(p.heroX, p.heroY, dir)) spinLooks.push_back(0);
    if (pass(next++, dirKeysOf(dir)) & PASS_FINISHED) return MOVE_FINISHED;
    if (heroIdle(p)) return MOVE_BLOCKED;
    for (long n = 0; !heroIdle(p) && n < MAX_SLIDE_PASSES; n++) {
      int x = p.heroX, y = p.heroY;
      int r = pass(next, NO_KEYS);
      if (anySpin && (p.heroX != x || p.heroY != y) && looksAtSpinpipe(p.heroX, p.heroY, dir))
        spinLooks.push_back(next - press);
      next++;
      if (r & PASS_FINISHED) return MOVE_FINISHED;
    }
    if (!heroIdle(p)) broken = true;
    return MOVE_REST;
  }

  // The first pass after `pass` with another spinpipe beat.
  int64_t nextBeatChange(int64_t pass) {
    while (changes.empty() || changes.back() <= pass) beatOf((int64_t)beats.size());
    return *std::upper_bound(changes.begin(), changes.end(), pass);
  }

  // The next wait after `wait` worth trying from `from`: the first at which a pass of
  // spinLooks falls into another beat. Every wait in between makes the same decisions,
  // so it ends the same way.
  int nextWait(int64_t from, int wait) {
    if (exhaustiveWaits) return wait + 1;
    if (looks->empty()) return INT_MAX;  // the spinpipes had no say: every wait ends the same
    int64_t best = -1;
    for (int64_t look : *looks) {
      int64_t at = from + wait + look;
      int64_t candidate = wait + (nextBeatChange(at) - at);
      if (best < 0 || candidate < best) best = candidate;
    }
    return (int)best;
  }

  // Waits worth trying from `pass`: up to the sixth change of the beat. That holds
  // whole seconds of both courses of the spinpipes, and five whole seconds in a row:
  // the 91 ticks after which the lengths of the seconds in passes repeat nearly.
  int waitWindow(int64_t pass) {
    int64_t at = pass;
    for (int changes = 0; changes < 6; changes++) at = nextBeatChange(at);
    return (int)(at - pass);
  }
};

std::string tokensOf(const Search &s, int index, int lastDir, int lastWait) {
  std::vector<std::string> tokens;
  auto push = [&](int dir, int wait) {
    tokens.push_back(std::string(1, DIR_LETTER[dir]));
    if (wait > 0) tokens.push_back("w" + std::to_string(wait));
  };
  push(lastDir, lastWait);
  for (int i = index; s.nodes[i].parent >= 0; i = s.nodes[i].parent) push(s.nodes[i].dir, s.nodes[i].wait);
  std::string out;
  for (size_t i = tokens.size(); i-- > 0;) {
    if (!out.empty()) out += ' ';
    out += tokens[i];
  }
  return out;
}

}  // namespace

struct SolveSearch {
  Search s;
  long maxStates = 0;
  size_t index = 0;  // the next node to expand
  int levelMoves = 0;
  int bestMoves = -1, bestNode = -1, bestDir = 0, bestWait = 0;
  bool done = false;
};

SolveJob::~SolveJob() { delete search; }

void startSolveFrom(SolveJob &job, const Position &at, long maxStates, bool everyWait) {
  delete job.search;
  job.search = new SolveSearch;
  job.result = SolveResult();
  job.result.status = SOLVE_WORKING;
  SolveSearch &j = *job.search;
  Search &s = j.s;
  j.maxStates = maxStates;
  s.setUp(at);
  s.exhaustiveWaits = everyWait;
  s.course = at.level;
  s.course.title = nullptr;
  s.p = at.play;
  if (at.finished) {
    j.done = true;
    job.result.status = SOLVE_SOLVED;
    return;
  }
  // The moves are counted from here.
  s.makeKey();
  s.addNode(Node{-1, 0, s.p.heroDir, 0, 0, s.p.keysTaken, 1});
  if (!heroIdle(s.p)) s.broken = true;
}

namespace {
// The position of the level's start: the first pass applies the start cell's arrival
// effects, and play is idle after it.
Position startOf(const CourseClass &level) {
  Position start;
  std::string badToken;
  positionAfter(level, "", start, badToken);
  return start;
}
}  // namespace

void startSolve(SolveJob &job, const CourseClass &level, long maxStates, bool everyWait) {
  startSolveFrom(job, startOf(level), maxStates, everyWait);
}

namespace {
// What the rest states found tell of a level that cannot be finished.
void noteWhatWasSeen(const Search &s, SolveResult &result) {
  std::vector<uint8_t> taken(s.keyBytes, 0);
  for (size_t i = 0; i < s.nodes.size(); i++) {
    const uint8_t *bits = &s.keys[i * s.keyBytes];
    for (int b = 0; b < s.keyBytes - 4; b++) taken[b] |= bits[b];
    if (s.nodes[i].keysTaken > s.initial.keys) result.gatesOpened = true;
  }
  result.keysNeverTaken = 0;
  for (size_t k = 0; k < s.changeable.size(); k++)
    if (s.initial.map[s.changeable[k]] == TILE_KEY && !(taken[k / 8] & (1 << (k % 8)))) result.keysNeverTaken++;
}

int finish(SolveJob &job, int status) {
  SolveSearch &j = *job.search;
  j.done = true;
  job.result.status = status;
  job.result.states = (long)j.s.nodes.size();
  if (status == SOLVE_NO_SOLUTION) noteWhatWasSeen(j.s, job.result);
  if (status == SOLVE_SOLVED) {
    job.result.moves = j.bestMoves;
    job.result.solution = tokensOf(j.s, j.bestNode, j.bestDir, j.bestWait);
    // The first move: the one out of the first rest state on the way.
    job.result.nextDir = j.bestDir;
    job.result.nextWait = j.bestWait;
    for (int i = j.bestNode; j.s.nodes[i].parent >= 0; i = j.s.nodes[i].parent) {
      job.result.nextDir = j.s.nodes[i].dir;
      job.result.nextWait = j.s.nodes[i].wait;
    }
  }
  return status;
}
}  // namespace

int continueSolve(SolveJob &job, long work) {
  if (!job.search) return job.result.status;
  SolveSearch &j = *job.search;
  if (j.done) return job.result.status;
  Search &s = j.s;
  if (s.broken) return finish(job, SOLVE_BAD_LEVEL);
  // Breadth first: nodes are in order of moves. A finish found from a node of m moves
  // costs m (a press toward an open gate) or m + 1 (a slide that ends in front of one),
  // so a level is searched to its end before an m + 1 finish is taken.
  long tries = 0;
  for (; j.index < s.nodes.size(); j.index++) {
    if (tries >= work) {
      job.result.states = (long)s.nodes.size();
      return SOLVE_WORKING;
    }
    size_t index = j.index;
    int moves = s.nodes[index].moves;
    if (moves != j.levelMoves) {
      if (j.bestMoves >= 0) break;
      j.levelMoves = moves;
    }
    int64_t from = s.nodes[index].pass;
    int window = s.anySpin ? s.waitWindow(from) : 1;
    s.expand((int)index);
    for (int dir = 0; dir < 4; dir++) {
      s.startDirection(dir);
      for (int wait = 0; wait < window;) {
        int64_t next;
        int kind = s.tryMove((int)index, dir, wait, next);
        tries++;
        if (kind == MOVE_FINISHED) {
          if (j.bestMoves < 0 || s.endMoves < j.bestMoves) {
            j.bestMoves = s.endMoves;
            j.bestNode = (int)index;
            j.bestDir = dir;
            j.bestWait = wait;
          }
        } else if (kind == MOVE_REST && !s.restedAsLast()) {
          s.addNode(Node{(int32_t)index, (uint8_t)dir, (uint8_t)dir, (uint16_t)wait, (int16_t)s.endMoves,
                         (int16_t)s.endKeys, (int32_t)next});
        }
        wait = s.nextWait(from, wait);
      }
      if (s.broken) return finish(job, SOLVE_BAD_LEVEL);
    }
    if (j.bestMoves == moves) break;  // nothing can beat a finish without a further move
    if (j.bestMoves < 0 && (long)s.nodes.size() >= j.maxStates) return finish(job, SOLVE_BOUND);
  }
  return finish(job, j.bestMoves < 0 ? SOLVE_NO_SOLUTION : SOLVE_SOLVED);
}

int solveLevel(const CourseClass &level, long maxStates, SolveResult &result, bool everyWait) {
  return solveFrom(startOf(level), maxStates, result, everyWait);
}

int solveFrom(const Position &at, long maxStates, SolveResult &result, bool everyWait) {
  SolveJob job;
  startSolveFrom(job, at, maxStates, everyWait);
  continueSolve(job, LONG_MAX);
  result = job.result;
  return result.status;
}

std::vector<std::string> solutionMoves(const std::string &solution) {
  std::vector<std::string> moves;
  std::string move;
  size_t at = 0;
  while (at < solution.size()) {
    size_t end = solution.find(' ', at);
    if (end == std::string::npos) end = solution.size();
    std::string token = solution.substr(at, end - at);
    at = end + 1;
    if (token.empty()) continue;
    move += move.empty() ? token : " " + token;
    if (token[0] != 'w') {
      moves.push_back(move);
      move.clear();
    }
  }
  return moves;
}
