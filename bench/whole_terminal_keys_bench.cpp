// What a key costs with option w in a workspace of 1,000 sequences of 30,000 residues, beside the
// same key in one of 21 of 18,000, on the same screen (80 x 25, and 200 x 50): the time of the key
// on the virtual console and of the frame the terminal gets, and the frame's bytes. The keys:
//   - a page turn (PgDn);
//   - a line scroll (Down on the last sequence's last line);
//   - Down at the last sequence the window shows: the window moves by one (with 21 sequences,
//     all shown, it is the line scroll);
//   - Ctrl-N: a screenful of sequences on (with all shown, the cursor to the last shown);
//   - a residue typed at position 29,000 of sequence 999 (1,000 before the end of the last but
//     one), reached by GO-TO; each typed residue is taken back with Backspace, untimed.
// The time reported is the large workspace's median; ratio is it over the small one's, frames
// included, key_ratio the same without them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

#include "bench/aligned_dna.h"
#include "bench/bench_workspace.h"
#include "editor/screen_size.h"
#include "platform/terminal_renderer.h"
#include "tests/support/keys.h"
#include "tests/support/session.h"

namespace koru::bench {
namespace {

using test::Keys;

const Keys CtrlL = Keys::byte(12), CtrlN = Keys::byte(14), CtrlT = Keys::byte(20);

enum class KeyCase { PageTurn, LineScroll, WindowScroll, NextScreenful, TypedResidue };

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration time) {
  return std::chrono::duration<double, std::micro>(time).count();
}

// One workspace with option w on the console, its frames rendered as the terminal gets them.
struct Workspace {
  test::EditorSession session{{"ew"}};
  TerminalRenderer renderer;
  std::string frame;
  std::vector<double> keyTimes, frameTimes;  // µs; a frame time holds its key's
  std::size_t frameBytes = 0;

  Workspace(const std::vector<std::string>& sequences, int columns, int rows) {
    requestScreenSize(session.editor, columns, rows);
    takeRequestedScreenSize(session.editor);
    loadAlignment(session, sequences);
    renderer.allowRowMoves(true);  // as on xterm, tmux and the Linux console
    render();
  }
  const EditorState& state() const { return session.editor.state; }
  const ScreenLayout& layout() const { return state().layout; }
  int count() const { return session.editor.table.count; }
  bool onLastLine() const {
    return state().currentPosition > state().windowEnd - layout().residuesPerLine;
  }

  // Keys that set the scene, with their frames.
  void press(std::initializer_list<Keys> keys) {
    session.press(keys);
    render();
  }
  void timedPress(const Keys& key) {
    const auto start = Clock::now();
    session.press({key});
    const auto pressed = Clock::now();
    render();
    const auto shown = Clock::now();
    keyTimes.push_back(microseconds(pressed - start));
    frameTimes.push_back(microseconds(shown - start));
    frameBytes += frame.size();
  }
  void render() {
    frame.clear();
    renderer.render(session.editor.console, frame);
  }
};

// The cursor on the last line of the last sequence, with a line to scroll to after it.
void toLastLineOfLastSequence(Workspace& w) {
  if (w.state().currentPosition > w.layout().maxPosition - w.layout().residuesPerLine)
    w.press({test::CtrlPgUp});
  if (w.state().currentSequence != w.count()) w.press({CtrlL});
  while (w.state().currentSequence != w.count() || !w.onLastLine()) w.press({test::Down});
}

// Puts the cursor where `key` does what the case measures; the key, and whether it did.
struct Step {
  Keys key;
  bool (*done)(const EditorState& before, const EditorState& after);
};

Step prepare(KeyCase c, Workspace& w, int typedPosition) {
  const ScreenLayout& layout = w.layout();
  switch (c) {
    case KeyCase::PageTurn:
      if (w.state().currentPage == layout.pageCount) w.press({test::CtrlPgUp});
      return {test::PgDn, [](const EditorState& b, const EditorState& a) {
                return a.currentPage == b.currentPage + 1;
              }};
    case KeyCase::LineScroll:
      toLastLineOfLastSequence(w);
      return {test::Down, [](const EditorState& b, const EditorState& a) {
                return a.windowStart > b.windowStart;
              }};
    case KeyCase::WindowScroll:
      if (layout.lastShown() == w.count()) {
        if (layout.firstShown == 1) return prepare(KeyCase::LineScroll, w, typedPosition);
        w.press({CtrlT});
      }
      while (w.state().currentSequence < layout.lastShown()) w.press({test::Down});
      return {test::Down, [](const EditorState& b, const EditorState& a) {
                return a.layout.firstShown == b.layout.firstShown + 1;
              }};
    case KeyCase::NextScreenful:
      if (w.state().currentSequence == layout.lastShown() && layout.lastShown() == w.count())
        w.press({CtrlT});
      return {CtrlN, [](const EditorState& b, const EditorState& a) {
                return a.currentSequence > b.currentSequence;
              }};
    case KeyCase::TypedResidue:
      if (w.state().currentSequence != w.count() - 1 ||
          w.state().currentPosition != typedPosition) {
        w.press({CtrlL});
        w.press({test::Up});
        w.press({test::AltEquals, std::to_string(typedPosition), test::Enter});
      }
      return {"A", [](const EditorState& b, const EditorState& a) {
                return a.currentPosition == b.currentPosition + 1;
              }};
  }
  return {"", nullptr};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

const std::vector<std::string>& wholeAlignment() {
  static const std::vector<std::string> sequences = alignedDna(1000, 30000);
  return sequences;
}

const std::vector<std::string>& fullWorkspace() {
  static const std::vector<std::string> sequences = alignedDna(MaxSequences, MaxLength);
  return sequences;
}

void WholeTerminalKey(benchmark::State& state, KeyCase c, int columns, int rows) {
  Workspace large(wholeAlignment(), columns, rows);
  Workspace full(fullWorkspace(), columns, rows);
  for (auto _ : state) {
    for (Workspace* w : {&large, &full}) {
      const int typedPosition = w->session.editor.table[w->count() - 1].length - 1 - 1000;
      const Step step = prepare(c, *w, typedPosition);
      const EditorState before = w->state();
      w->timedPress(step.key);
      if (!step.done(before, w->state())) {
        state.SkipWithError("the key did not do what it is measured for");
        return;
      }
      if (c == KeyCase::TypedResidue) w->press({test::Backspace});
    }
    state.SetIterationTime(large.frameTimes.back() / 1e6);
  }
  const double largeTime = median(large.frameTimes), fullTime = median(full.frameTimes);
  const double presses = static_cast<double>(large.frameTimes.size());
  state.counters["large_us"] = largeTime;
  state.counters["full_us"] = fullTime;
  state.counters["ratio"] = largeTime / fullTime;
  state.counters["large_key_us"] = median(large.keyTimes);
  state.counters["full_key_us"] = median(full.keyTimes);
  state.counters["key_ratio"] = median(large.keyTimes) / median(full.keyTimes);
  state.counters["large_bytes"] = static_cast<double>(large.frameBytes) / presses;
  state.counters["full_bytes"] = static_cast<double>(full.frameBytes) / presses;
}

#define KORU_WHOLE_TERMINAL_KEY(name, keyCase)                                  \
  BENCHMARK_CAPTURE(WholeTerminalKey, name##_80x25, KeyCase::keyCase, 80, 25)   \
      ->Iterations(200)                                                         \
      ->UseManualTime()                                                         \
      ->Unit(benchmark::kMicrosecond);                                          \
  BENCHMARK_CAPTURE(WholeTerminalKey, name##_200x50, KeyCase::keyCase, 200, 50) \
      ->Iterations(200)                                                         \
      ->UseManualTime()                                                         \
      ->Unit(benchmark::kMicrosecond)

KORU_WHOLE_TERMINAL_KEY(page_turn, PageTurn);
KORU_WHOLE_TERMINAL_KEY(line_scroll, LineScroll);
KORU_WHOLE_TERMINAL_KEY(window_scroll, WindowScroll);
KORU_WHOLE_TERMINAL_KEY(next_screenful, NextScreenful);
KORU_WHOLE_TERMINAL_KEY(typed_residue, TypedResidue);

}  // namespace
}  // namespace koru::bench
