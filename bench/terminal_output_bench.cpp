// What the terminal backend sends and how fast keys go through the editor:
//   - bytes sent for one residue typed at the end of a sequence, over a line of typing, in the
//     text colours and with residue colours;
//   - bytes sent for a page turn on a screen of 21 sequences, against the bytes of drawing the
//     new screen from nothing (its glyphs, colours and cursor moves);
//   - bytes sent for a line scroll, against the bytes of the new line group and the row move;
//   - on the screen of a large terminal (200 x 50, 300 x 100), the bytes of a line scroll against
//     those of a repaint, and the time of a frame that moves rows, most of it the search for the
//     cheapest move;
//   - the time for 100,000 scripted keys on the virtual console, and with every frame rendered.
// The renderer may move rows, as it does on every terminal that has scroll regions.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/key_loop.h"
#include "bench/bench_workspace.h"
#include "platform/cp437.h"
#include "platform/terminal_renderer.h"
#include "tests/support/keys.h"
#include "tests/support/session.h"

namespace koru {
namespace {

using bench::randomResidues;
using test::EditorSession;
using test::Keys;

// Hands one key to the editor as the key loop does and returns the frame the terminal gets.
std::size_t pressAndRender(EditorSession& session, TerminalRenderer& renderer, const Keys& key,
                           std::string& frame) {
  session.keyboard.pushText(key.bytes);
  processKey(session.editor, session.keyboard.readKey());
  frame.clear();
  renderer.render(session.editor.console, frame);
  return frame.size();
}

// Typed at the end of a sequence, with the start-up letters given (r: residue colours).
void TerminalBytesPerTypedResidue(benchmark::State& state, const char* letters) {
  std::size_t bytes = 0, residues = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EditorSession session({letters});
    session.setResidues(1, randomResidues(1000, 1));
    session.press({test::CtrlJ});  // to the end marker
    TerminalRenderer renderer;
    renderer.allowRowMoves(true);  // as on xterm, tmux and the Linux console
    std::string frame;
    renderer.render(session.editor.console, frame);
    state.ResumeTiming();
    for (int i = 0; i < 60; ++i) {
      bytes += pressAndRender(session, renderer, Keys(std::string(1, "ACGT"[i % 4])), frame);
      ++residues;
    }
  }
  state.counters["bytes_per_residue"] = static_cast<double>(bytes) / static_cast<double>(residues);
}
BENCHMARK_CAPTURE(TerminalBytesPerTypedResidue, text_colours, "e")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TerminalBytesPerTypedResidue, residue_colours, "er")
    ->Unit(benchmark::kMicrosecond);

void TerminalBytesPerPageTurn(benchmark::State& state) {
  std::size_t bytes = 0, fullBytes = 0, turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EditorSession session;
    for (int slot = 1; slot <= 21; ++slot) session.setResidues(slot, randomResidues(2000, slot));
    TerminalRenderer renderer;
    renderer.allowRowMoves(true);  // as on xterm, tmux and the Linux console
    std::string frame;
    renderer.render(session.editor.console, frame);
    state.ResumeTiming();
    for (const Keys& key : {test::PgDn, test::PgDn, test::PgUp, test::CtrlPgDn}) {
      bytes += pressAndRender(session, renderer, key, frame);
      state.PauseTiming();
      TerminalRenderer fresh;  // the new screen drawn from nothing
      std::string full;
      fresh.render(session.editor.console, full);
      fullBytes += full.size() - TerminalRenderer::ClearScreen.size();
      ++turns;
      state.ResumeTiming();
    }
  }
  state.counters["bytes_per_turn"] = static_cast<double>(bytes) / static_cast<double>(turns);
  state.counters["new_screen_bytes"] = static_cast<double>(fullBytes) / static_cast<double>(turns);
  state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(fullBytes);
}
BENCHMARK(TerminalBytesPerPageTurn)->Unit(benchmark::kMicrosecond);

// Bytes that draw rows `first` to `last` of the console on a terminal whose rows are unknown: one
// cursor move per row, a colour code at each change of colour, every glyph.
std::size_t rowsFromNothing(const Console& console, int first, int last) {
  std::size_t bytes = 0;
  for (int row = first; row <= last; ++row) {
    bytes += 3 + std::to_string(row).size();
    int attribute = -1;
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = console.cell(column, row);
      if (cell.attribute != attribute) bytes += 5;
      attribute = cell.attribute;
      bytes += cp437Glyph(cell.glyph).size();
    }
  }
  return bytes;
}

// A line scroll on a screen of `sequences` sequences: Down on the window's last line and Up on its
// first, 8 of each. Beside it the least a terminal can be sent for it: the new line group drawn
// from nothing and the scroll region, delete or insert line and reset that move the others.
void TerminalBytesPerLineScroll(benchmark::State& state) {
  const int sequences = static_cast<int>(state.range(0));
  const int groupHeight = sequences + 1;
  std::size_t bytes = 0, floorBytes = 0, scrolls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EditorSession session;
    for (int slot = 1; slot <= sequences; ++slot)
      session.setResidues(slot, randomResidues(3000, slot));
    session.press({test::CtrlEnd});
    for (int slot = 1; slot < sequences; ++slot) session.press({test::Down});
    TerminalRenderer renderer;
    renderer.allowRowMoves(true);  // as on xterm, tmux and the Linux console
    std::string frame;
    renderer.render(session.editor.console, frame);
    const int bottom = session.editor.state.layout.bottomRow() + 1;  // the last ruler
    const std::size_t move = std::string("\x1b[3;").size() + std::to_string(bottom).size() +
                             std::string("r\x1b[3H\x1b[").size() +
                             (groupHeight > 1 ? std::to_string(groupHeight).size() : 0) +
                             std::string("M\x1b[r").size();
    state.ResumeTiming();
    for (const Keys& key : {test::Down, test::Up}) {
      if (key.bytes == test::Up.bytes) {
        state.PauseTiming();
        session.press({test::CtrlHome});
        for (int slot = 1; slot < sequences; ++slot) session.press({test::Up});
        renderer.render(session.editor.console, frame);
        state.ResumeTiming();
      }
      for (int i = 0; i < 8; ++i) {
        bytes += pressAndRender(session, renderer, key, frame);
        const int first = key.bytes == test::Down.bytes ? bottom - sequences : 3;
        floorBytes += move + rowsFromNothing(session.editor.console, first, first + sequences);
        ++scrolls;
      }
    }
  }
  state.counters["bytes_per_scroll"] = static_cast<double>(bytes) / static_cast<double>(scrolls);
  state.counters["least_bytes"] = static_cast<double>(floorBytes) / static_cast<double>(scrolls);
  state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(floorBytes);
}
BENCHMARK(TerminalBytesPerLineScroll)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

// Line groups as the editor shows them on a large terminal, from row 3 to the last but one: per
// group a ruler, then each sequence's name and residues, `groups` of them counted from `first`.
// With `blankRows`, every other sequence row is blank, which gives the row-move search many rows
// that match everywhere to weigh.
void drawLineGroups(Console& console, int first, int sequences, bool blankRows) {
  const int groupHeight = sequences + 1;
  for (int row = 3; row < console.rows(); ++row) {
    const int group = first + (row - 3) / groupHeight, line = (row - 3) % groupHeight;
    console.goTo(1, row);
    console.setAttribute(makeAttribute(14, 1));
    if (line == 0) {
      std::string ruler(static_cast<std::size_t>(console.columns()), '.');
      for (std::size_t c = 16; c + 10 < ruler.size(); c += 10)
        ruler.replace(c, 6, std::to_string(group * 1000 + static_cast<int>(c)));
      console.write(ruler);
    } else if (blankRows && line % 2 == 0) {
      console.clearToLineEnd();
    } else {
      std::mt19937 random(static_cast<unsigned>(group * 100 + line));
      std::string residues(static_cast<std::size_t>(console.columns() - 16), 'A');
      for (char& c : residues) c = "ACGT"[random() % 4];
      console.write("Sequence " + std::to_string(line) + std::string(line < 10 ? 7 : 6, ' '));
      console.setAttribute(makeAttribute(15, 1));
      console.write(residues);
    }
  }
}

// A line scroll of 10 sequences on a large screen: the bytes sent for it (the row move and the
// new line group), against those of a repaint; and the time of the frame, back and forth.
void TerminalLineScrollOnALargeScreen(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  const bool blankRows = state.range(2) != 0;
  Console console(columns, rows);
  drawLineGroups(console, 1, 10, blankRows);
  TerminalRenderer renderer;
  renderer.allowRowMoves(true);  // as on xterm, tmux and the Linux console
  std::string frame;
  renderer.render(console, frame);
  std::size_t bytes = 0, frames = 0;
  for (auto _ : state) {
    for (int first : {2, 1}) {
      state.PauseTiming();
      drawLineGroups(console, first, 10, blankRows);
      frame.clear();
      state.ResumeTiming();
      renderer.render(console, frame);
      bytes += frame.size();
      ++frames;
    }
  }
  std::string repaint;
  TerminalRenderer().render(console, repaint);
  state.counters["bytes_per_scroll"] = static_cast<double>(bytes) / static_cast<double>(frames);
  state.counters["repaint_bytes"] = static_cast<double>(repaint.size());
  state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(frames) /
                            static_cast<double>(repaint.size());
  state.SetItemsProcessed(static_cast<int64_t>(frames));
}
BENCHMARK(TerminalLineScrollOnALargeScreen)
    ->ArgNames({"columns", "rows", "blank_rows"})
    ->Args({80, 25, 0})
    ->Args({200, 50, 0})
    ->Args({300, 100, 0})
    ->Args({300, 25, 1})
    ->Args({300, 50, 1})
    ->Args({300, 100, 1})
    ->Args({300, 200, 1})
    ->Unit(benchmark::kMicrosecond);

// 100,000 keys of typing, cursor moves and page turns; the sequence stays below its limit.
std::vector<Keys> scriptedKeys() {
  std::vector<Keys> keys;
  while (keys.size() < 100000) {
    for (char c : std::string("ACGTACGTACGTACGTACGTACGTACGTAC"))
      keys.push_back(Keys(std::string(1, c)));
    for (const Keys& k :
         {test::Left, test::Left, test::Up, test::Down, test::CtrlRight, test::CtrlLeft, test::Home,
          test::End, test::PgDn, test::PgUp, test::CtrlJ})
      keys.push_back(k);
    for (int i = 0; i < 22; ++i) keys.push_back(test::Backspace);
  }
  keys.erase(keys.begin() + 100000, keys.end());
  return keys;
}

void ScriptedKeys(benchmark::State& state, bool render) {
  const std::vector<Keys> keys = scriptedKeys();
  for (auto _ : state) {
    state.PauseTiming();
    EditorSession session;
    session.setResidues(1, randomResidues(600, 2));
    TerminalRenderer renderer;
    renderer.allowRowMoves(true);  // as on xterm, tmux and the Linux console
    std::string frame;
    state.ResumeTiming();
    for (const Keys& key : keys) {
      if (render) {
        pressAndRender(session, renderer, key, frame);
      } else {
        session.keyboard.pushText(key.bytes);
        processKey(session.editor, session.keyboard.readKey());
      }
    }
    benchmark::DoNotOptimize(session.editor.state.currentPosition);
  }
  state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK_CAPTURE(ScriptedKeys, virtual_console, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScriptedKeys, rendered_to_terminal_bytes, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace koru
