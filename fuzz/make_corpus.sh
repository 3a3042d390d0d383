#!/usr/bin/env bash
# Writes the fuzz targets' seed inputs into fuzz/corpus/<target>/: a few tiny files of each layout.
# The fuller examples (the icon sheet, the splash, the sample pictures) come from the data folder
# the build makes; tools/run-checks.sh adds them when it runs the fuzzers.
set -euo pipefail
cd "$(dirname "$0")"
rm -rf corpus
mkdir -p corpus/{memory_image,icon_sheet,splash,bsv_preview,open_bsv,open_bin,palette,listing}

# Writes the bytes given as hexadecimal pairs to a file.
hex() {
    local file=$1 byte
    shift
    : >"$file"
    for byte in $*; do printf "\\x$byte" >>"$file"; done
}

# Repeats one hexadecimal byte n times.
times() {
    local n=$1 byte=$2 i out=""
    for ((i = 0; i < n; i++)); do out+=" $byte"; done
    echo "$out"
}

# 768 palette bytes: the values 0..63 over and over.
palette() {
    local i out=""
    for ((i = 0; i < 768; i++)); do out+=" $(printf '%02x' $((i % 64)))"; done
    echo "$out"
}

picture_2x2="fd 00 a0 00 00 08 00 10 00 02 00 01 02 03 04"

# The room of the destination (two bytes), then the memory-image file.
hex corpus/memory_image/bsv_2x2 08 00 $picture_2x2
hex corpus/memory_image/length_0 00 00 fd 00 00 00 00 00 00
hex corpus/memory_image/shorter_than_its_length 10 00 fd 00 00 00 00 94 01 a0 00 14 00
hex corpus/memory_image/longer_than_the_room 02 00 fd 00 00 00 00 04 00 01 02 03 04

hex corpus/icon_sheet/length_0 fd 00 00 00 00 00 00
hex corpus/icon_sheet/one_block_1x1 fd 00 00 00 00 05 00 08 00 01 00 07

hex corpus/splash/eight_pixels fd 00 a0 00 00 08 00 $(times 8 0f)

for target in bsv_preview open_bsv; do
    hex corpus/$target/picture_2x2 $picture_2x2
    hex corpus/$target/picture_2x2_one_byte_long $picture_2x2 09
    hex corpus/$target/width_word_20_rounds_to_2 fd 00 00 00 00 06 00 14 00 01 00 01 02
    hex corpus/$target/negative_width fd 00 00 00 00 08 00 f8 ff 02 00
    : >corpus/$target/empty
done

hex corpus/open_bin/picture_1x1 $(palette) 01 00 01 00 07
hex corpus/open_bin/picture_2x2 $(palette) 02 00 02 00 00 01 02 03
hex corpus/open_bin/width_101 $(palette) 65 00 01 00
hex corpus/open_bin/short_palette $(times 100 21)

hex corpus/palette/full $(palette)
hex corpus/palette/short $(times 100 c8)

# The kind (0 BSV, 1 BIN, 2 PAL), then file names split at zero bytes.
printf '\x00a.bsv\x00B.BSV\x00c.Bsv\x00d.bin' >corpus/listing/bsv_names_in_all_cases
printf '\x01hus.bin\x00HUS.BIN\x00\xc3\xa6ble.bin' >corpus/listing/bin_names_twice_and_danish
printf '\x02x.pal\x00\xff\xfe.pal\x00n\xe6.pal' >corpus/listing/pal_names_not_utf8
# Past the 100 names the BSV chooser warns of and the 299 the listing takes.
{
    printf '\x00'
    for ((i = 0; i < 305; i++)); do
        [ $i -gt 0 ] && printf '\x00'
        printf '%d.bsv' $i
    done
} >corpus/listing/more_than_299_names
