# The engine's default font chain comes from the font list (tools/fonts.txt), not from the
# engine's sources: every line with a face number becomes a row of the generated header
# engine/text/FontChainDefaults.h in the build folder, in the order of the list.
set(MV_FONT_LIST ${CMAKE_SOURCE_DIR}/tools/fonts.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MV_FONT_LIST})
file(STRINGS ${MV_FONT_LIST} _mv_font_lines REGEX "^[^#]")
set(MV_FONT_CHAIN_ROWS "")
foreach(_mv_line IN LISTS _mv_font_lines)
  if(_mv_line MATCHES "^([^ \t]+)[ \t]+([^ \t]+)[ \t]+([0-9]+)[ \t]*$")
    string(APPEND MV_FONT_CHAIN_ROWS "        {\"${CMAKE_MATCH_1}\", ${CMAKE_MATCH_3}},\n")
  elseif(NOT _mv_line MATCHES "^([^ \t]+)[ \t]+([^ \t]+)[ \t]+-[ \t]*$")
    message(FATAL_ERROR "tools/fonts.txt: not a font line: ${_mv_line}")
  endif()
endforeach()
set(MV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/FontChainDefaults.h.in ${MV_GENERATED_DIR}/engine/text/FontChainDefaults.h @ONLY)
