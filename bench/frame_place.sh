# SPDX-License-Identifier: MIT
# Sourced by the window benchmarks: where the 320 × 200 frame lies in the editor's window, at the
# largest whole scale that fits the window's inside, centred, as the program places it.

# frame_place WINDOW: sets frame_scale, frame_left and frame_top from the window's size.
frame_place() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
    frame_scale=$((WIDTH / 320 < HEIGHT / 200 ? WIDTH / 320 : HEIGHT / 200))
    frame_left=$(((WIDTH - 320 * frame_scale) / 2))
    frame_top=$(((HEIGHT - 200 * frame_scale) / 2))
}

# at COLUMN ROW [OFFSET]: the window pixel of a frame pixel's top-left corner, moved on by OFFSET
# window pixels right and down.
at() {
    echo $((frame_left + $1 * frame_scale + ${3:-0})) $((frame_top + $2 * frame_scale + ${3:-0}))
}
