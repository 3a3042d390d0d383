#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the fuzz targets' seed inputs into fuzz/corpus/<target>/: a few tiny files of each layout.
# The fuller examples (the icon sheet, the splash, the sample pictures) come from the data folder
# the build makes; tools/run-checks.sh adds them when it runs the fuzzers.
set -euo pipefail
cd "$(dirname "$0")"
rm -rf corpus
mkdir -p corpus/{memory_image,icon_sheet,splash,bsv_preview,open_bsv,open_bin,open_png,palette,listing,png_reader,palette_files,sheet_gif,recovery}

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

# Small PNGs of several colour types, with and without transparency.
hex corpus/png_reader/rgba_2x2_alpha 89 50 4e 47 0d 0a 1a 0a 00 00 00 0d 49 48 44 52 00 00 00 02 00 00 00 02 08 06 00 00 00 72 b6 0d 24 00 00 00 16 49 44 41 54 78 9c 63 f8 cf 00 04 ff 19 ea 41 64 03 27 27 e7 7f 00 2b b5 05 17 f8 12 0a b9 00 00 00 00 49 45 4e 44 ae 42 60 82
hex corpus/png_reader/indexed_3x1_transparent_1 89 50 4e 47 0d 0a 1a 0a 00 00 00 0d 49 48 44 52 00 00 00 03 00 00 00 01 08 03 00 00 00 2c 3e e4 86 00 00 00 09 50 4c 54 45 ff 00 00 09 09 09 00 00 ff b0 39 76 35 00 00 00 02 74 52 4e 53 ff 00 e5 b7 30 4a 00 00 00 0c 49 44 41 54 78 9c 63 60 60 64 02 00 00 08 00 04 36 e0 b0 a6 00 00 00 00 49 45 4e 44 ae 42 60 82
hex corpus/png_reader/grey_1x1 89 50 4e 47 0d 0a 1a 0a 00 00 00 0d 49 48 44 52 00 00 00 01 00 00 00 01 08 00 00 00 00 3a 7e 9b 55 00 00 00 0a 49 44 41 54 78 9c 63 38 01 00 00 ca 00 c9 99 ca 5d 7e 00 00 00 00 49 45 4e 44 ae 42 60 82
hex corpus/png_reader/indexed_2bit_4x1 89 50 4e 47 0d 0a 1a 0a 00 00 00 0d 49 48 44 52 00 00 00 04 00 00 00 01 02 03 00 00 00 84 52 e7 5e 00 00 00 0c 50 4c 54 45 00 00 00 55 55 55 aa aa aa ff ff ff c1 7f 62 d1 00 00 00 0a 49 44 41 54 78 9c 63 90 06 00 00 1d 00 1c 8e f4 f5 21 00 00 00 00 49 45 4e 44 ae 42 60 82

# An sPLT chunk whose length field claims nearly 2 GB in a file of 130 bytes.
hex corpus/png_reader/splt_claiming_2gb 89 50 4e 47 0d 0a 1a 0a 00 00 00 0d 49 48 44 52 00 00 00 03 00 00 00 01 08 03 00 00 00 2c 3e e4 86 00 00 00 09 73 73 73 73 73 73 73 73 73 73 73 73 73 73 73 73 73 73 73 73 73 73 50 4c 54 45 ff 00 00 09 09 09 00 00 ff b0 39 76 35 00 00 00 02 74 52 4e 53 ff 00 e5 b7 30 4a 00 00 00 0c 49 44 41 54 78 9c 63 60 60 64 02 00 00 08 00 04 36 e0 b0 a6 ff ff ff ae 49 45 4e 44 ae 42 60 82
# The editor's PNG open starts from the same pictures.
cp corpus/png_reader/* corpus/open_png/

# The options byte (extension in bits 0..2: 0 .pal, 1 .gpl, 2 .hex, 3 .act, 4 .txt; 8 for --act;
# 16 times --first in bits 4..7), then the palette file.
printf '\x00\xef\xbb\xbfJASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n0 0 255\r\n' >corpus/palette_files/jasc_with_bom
printf '\x01GIMP Palette\nName: x\nChannels: RGBA\n#\n255 0 0 255 Red\n0 0 255 0\n' >corpus/palette_files/gpl_rgba
printf '\x14#ff0000\n0000ff\n' >corpus/palette_files/hex_first_16
hex corpus/palette_files/act_772 03 $(palette) 00 02 ff ff
hex corpus/palette_files/pal_768 00 $(palette)

# Columns, spacing, delay, then pictures: width, height, pixels.
hex corpus/sheet_gif/two_pictures 02 01 0a 01 01 00 01 01 07 05 08 09
hex corpus/sheet_gif/one_wide 00 00 00 0f 00 $(times 16 03)

# The kind (0 BSV, 1 BIN, 2 PAL), then file names split at zero bytes.
printf '\x00a.bsv\x00B.BSV\x00c.Bsv\x00d.bin' >corpus/listing/bsv_names_in_all_cases
printf '\x01hus.bin\x00HUS.BIN\x00\xc3\xa6ble.bin' >corpus/listing/bin_names_twice_and_danish
printf '\x02x.pal\x00\xff\xfe.pal\x00n\xe6.pal' >corpus/listing/pal_names_not_utf8
# A first byte of 253..255 adds a crowd of files of its kind: 300 BIN or PAL files (253, 254),
# past the 299 the listing takes, or 100 BSV files (255), which the BSV chooser warns of. The
# input's own names sort among them.
printf '\xfda.bin\x00m40x.bin\x00\xc3\xb8.bin' >corpus/listing/crowd_past_299_names
printf '\xffa.bsv\x00m1zx.bsv\x00\xc3\xb8.bsv' >corpus/listing/crowd_of_100_bsv_names

# Recovery files: the header, the picture and the CRC-32 of all before it, which is what gzip's
# trailer holds of its input.
recovery() {
    local file=$1
    shift
    hex "$file" "$@"
    gzip -c "$file" | tail -c 8 | head -c 4 >>"$file"
}
# pid 4242, start time 123456, no boot id, the folder "/", "hus", modified, 3 x 2
recovery corpus/recovery/picture_3x2 56 4f 52 50 45 4c 52 43 01 00 92 10 00 00 40 e2 01 00 00 00 00 00 \
    00 00 01 00 2f 68 75 73 20 20 20 20 20 54 03 00 02 00 $(palette) 00 07 0e 15 1c 23
# pid 7, start time 9, the boot id "b00t", the folder "/home/a/tegninger", "kat", saved, 1 x 1
recovery corpus/recovery/picture_1x1_saved 56 4f 52 50 45 4c 52 43 01 00 07 00 00 00 09 00 00 00 00 00 00 00 \
    04 00 62 30 30 74 11 00 2f 68 6f 6d 65 2f 61 2f 74 65 67 6e 69 6e 67 65 72 6b 61 74 20 20 20 20 20 46 \
    01 00 01 00 $(palette) ff
# the largest picture, 100 x 100, named "Navnløs" (ø is 9b in the code page)
recovery corpus/recovery/picture_100x100 56 4f 52 50 45 4c 52 43 01 00 92 10 00 00 40 e2 01 00 00 00 00 00 \
    00 00 02 00 2f 78 4e 61 76 6e 6c 9b 73 20 54 64 00 64 00 $(palette) $(times 10000 2a)
# a whole checksum over a picture that lacks its last cell
recovery corpus/recovery/picture_3x2_cell_missing 56 4f 52 50 45 4c 52 43 01 00 92 10 00 00 40 e2 01 00 00 00 \
    00 00 00 00 01 00 2f 68 75 73 20 20 20 20 20 54 03 00 02 00 $(palette) 00 07 0e 15 1c
hex corpus/recovery/magic_only 56 4f 52 50 45 4c 52 43
