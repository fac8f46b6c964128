#pragma once
// Decimal text to a number as the C library's atol reads it: optional leading white space, an
// optional sign, then digits up to the first other character; no digits gives 0. The result is
// the low 32 bits of the exact value, so that narrower fields keep the low bits of the exact
// value too and no text, however long, overflows.

#include <cstdint>
#include <string_view>

std::int32_t ParseDecimal(std::string_view text);
