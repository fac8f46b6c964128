# Writes a C++ source that holds the 8x16 glyphs of code page 437 (16 bytes each, in byte order)
# as an array, taken from gzip-compressed PSF1 fonts of 8x16 glyphs in the order of their code
# pages: all of BASE's, but where PICKS says otherwise, BYTE=FONT:GLYPH (hexadecimal) parted by commas.
# cmake -DBASE=a.psf.gz -DPICKS="8F=b.psf.gz:8F,..." -DOUTPUT=font.cpp -DNAME=kFont -P vga_font.cmake
set(glyph_digits 32)

# The glyphs of a font as hexadecimal digits, 32 a glyph.
function(read_glyphs font result)
  execute_process(COMMAND gzip -dc "${font}" OUTPUT_FILE "${OUTPUT}.raw" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot read ${font}")
  endif()
  file(READ "${OUTPUT}.raw" hex HEX)
  file(REMOVE "${OUTPUT}.raw")
  string(SUBSTRING "${hex}" 0 8 header)
  # PSF1's magic, then the mode byte (any), then 16 bytes a glyph.
  if(NOT header MATCHES "^3604..10$")
    message(FATAL_ERROR "${font} is no PSF1 font of 8x16 glyphs")
  endif()
  string(SUBSTRING "${hex}" 8 -1 glyphs)
  set(${result} "${glyphs}" PARENT_SCOPE)
endfunction()

function(glyph_of glyphs index result)
  math(EXPR at "${index} * ${glyph_digits}")
  string(LENGTH "${glyphs}" length)
  if(at GREATER_EQUAL length)
    message(FATAL_ERROR "the font has no glyph ${index}")
  endif()
  string(SUBSTRING "${glyphs}" ${at} ${glyph_digits} glyph)
  set(${result} "${glyph}" PARENT_SCOPE)
endfunction()

read_glyphs("${BASE}" base)
string(REPLACE "," ";" picks "${PICKS}")
set(font "")
foreach(byte RANGE 255)
  glyph_of("${base}" ${byte} glyph)
  foreach(pick IN LISTS picks)
    if(NOT pick MATCHES "^([0-9A-Fa-f][0-9A-Fa-f])=(.+):([0-9A-Fa-f][0-9A-Fa-f])$")
      message(FATAL_ERROR "a pick is BYTE=FONT:GLYPH, not ${pick}")
    endif()
    set(donor "${CMAKE_MATCH_2}")
    math(EXPR picked "0x${CMAKE_MATCH_1}")
    math(EXPR donor_glyph "0x${CMAKE_MATCH_3}")
    if(picked EQUAL byte)
      read_glyphs("${donor}" donor_glyphs)
      glyph_of("${donor_glyphs}" ${donor_glyph} glyph)
    endif()
  endforeach()
  string(APPEND font "${glyph}")
endforeach()

string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${font}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made at build time from ${BASE} and ${PICKS}.\n#include <array>\n#include <cstdint>\n"
     "#include <span>\n\nnamespace {\nconstexpr std::array<std::uint8_t, 4096> kBytes = {\n${bytes}\n};\n"
     "}  // namespace\n\nextern const std::span<const std::uint8_t, 4096> ${NAME};\n"
     "const std::span<const std::uint8_t, 4096> ${NAME}(kBytes);\n")
