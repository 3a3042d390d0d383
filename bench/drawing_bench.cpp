// SPDX-License-Identifier: MIT
// Benchmarks of drawing on a 100 × 100 picture: a pencil stroke across a row and a filled
// rectangle of the whole picture, plain and with the modes; what a pass of a dragged ellipse or
// line costs on the canvas; and the turns of the picture.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "editor/mouse_tools.h"
#include "editor/shape_tools.h"
#include "editor/tool_table.h"
#include "editor/undo.h"
#include "ops/ellipse.h"
#include "ops/flip.h"
#include "ops/offset.h"
#include "ops/rotate.h"

namespace {

// The modes a benchmark runs with: Args 0 plain, 1 both mirror modes, 2 the pixel-perfect pencil.
void setModes(benchmark::State& bench) {
    state.modes = {};
    state.modes.mirrorAcross = state.modes.mirrorDown = bench.range(0) == 1;
    state.modes.pixelPerfect = bench.range(0) == 2;
}

// Runs the benchmark's loop inside the headless platform, on the patterned picture.
template <typename Body>
void onTheEditorScreen(benchmark::State& bench, Body body) {
    prepareBenchPicture(100);
    headless::setDryAfter(1e12);
    headless::run([&] {
        setModes(bench);
        body();
    });
}

// A stroke along row 50 in steps of a cell, one undo step each, in alternating colours so that
// every cell changes; a staircase with the pixel-perfect pencil, which then has corners to give
// back.
void pencilStroke(benchmark::State& bench) {
    onTheEditorScreen(bench, [&] {
        int colour = 5;
        for (auto _ : bench) {
            state.paint.currentColour = colour = colour == 5 ? 6 : 5;
            for (int x = 0; x < 100; ++x) {
                paintWithPencil({x, 50});
                if (state.modes.pixelPerfect) paintWithPencil({x, 51});
            }
            endPictureChange();
            endPencilStroke();
        }
    });
}

void filledRectangle(benchmark::State& bench) {
    onTheEditorScreen(bench, [&] {
        int colour = 5;
        for (auto _ : bench) {
            state.paint.currentColour = colour = colour == 5 ? 6 : 5;
            state.paint.selX1 = state.paint.selY1 = 0;
            state.paint.selX2 = state.paint.selY2 = 99;
            beginPictureChange();
            fillRectangle({99, 99});
            endPictureChange();
        }
    });
}

// A pass of a dragged filled ellipse whose corner moved: the old one off the canvas, the new one
// on, the corner going back and forth between (98, 98) and (99, 99).
void filledEllipseDragPass(benchmark::State& bench) {
    onTheEditorScreen(bench, [&] {
        state.paint.currentTool = filledRectangleTool;
        state.paint.selX1 = state.paint.selY1 = 0;
        state.paint.shape.ellipse = true;
        int corner = 98;
        for (auto _ : bench) {
            corner = corner == 98 ? 99 : 98;
            showEllipseTo({corner, corner});
        }
    });
}

void lineDragPass(benchmark::State& bench) {
    onTheEditorScreen(bench, [&] {
        state.paint.shape.line = true;
        state.paint.shape.from = {0, 0};
        int end = 98;
        for (auto _ : bench) {
            end = end == 98 ? 99 : 98;
            dragLine({end, 99 - end / 3});
        }
    });
}

Picture patterned() {
    Picture picture;
    allocatePicture(picture, 100, 100);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) picture.at(x, y) = static_cast<std::int16_t>(variedColour(x, y));
    return picture;
}

void turnPicture(benchmark::State& bench) {
    Picture picture = patterned();
    for (auto _ : bench) {
        Picture turned = bench.range(0) == 0   ? flippedPicture(picture)
                         : bench.range(0) == 1 ? rotatedPicture(picture)
                                               : offsetByHalf(picture);
        benchmark::DoNotOptimize(turned.cells.data());
    }
}

void filledEllipseCellsOfTheWholePicture(benchmark::State& bench) {
    for (auto _ : bench) {
        auto cells = filledEllipseCells({0, 0}, {99, 99});
        benchmark::DoNotOptimize(cells.data());
    }
}

}  // namespace

BENCHMARK(pencilStroke)->ArgNames({"modes"})->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(filledRectangle)->ArgNames({"modes"})->Arg(0)->Arg(1);
BENCHMARK(filledEllipseDragPass)->ArgNames({"modes"})->Arg(0)->Arg(1);
BENCHMARK(lineDragPass)->ArgNames({"modes"})->Arg(0)->Arg(1);
BENCHMARK(turnPicture)->ArgNames({"flip_rotate_offset"})->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(filledEllipseCellsOfTheWholePicture);
