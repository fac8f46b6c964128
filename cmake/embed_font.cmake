# Writes a C++ source that holds a gzip-compressed file's bytes, uncompressed, as an array:
# cmake -DINPUT=font.psf.gz -DOUTPUT=font.cpp -DNAME=kFont -P embed_font.cmake
execute_process(COMMAND gzip -dc "${INPUT}" OUTPUT_FILE "${OUTPUT}.raw" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read ${INPUT}")
endif()
file(READ "${OUTPUT}.raw" hex HEX)
file(REMOVE "${OUTPUT}.raw")
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made at build time from ${INPUT}.\n#include <array>\n#include <cstdint>\n#include <span>\n\n"
     "namespace {\nconstexpr std::array<std::uint8_t, ${size}> kBytes = {\n${bytes}\n};\n}  // namespace\n\n"
     "extern const std::span<const std::uint8_t> ${NAME};\n"
     "const std::span<const std::uint8_t> ${NAME}(kBytes);\n")
