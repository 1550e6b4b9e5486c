# The resource folder the game reads (MV_RESOURCE_DIR) is built from assets/ by
# tools/build_resources.py on every build; the script redoes only what changed and prints nothing
# when nothing did. The contact sheet of all shared pictures lands beside the folder.

find_program(MV_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT MV_PYTHON3)
  find_program(MV_PYTHON3 NAMES python3)
endif()
if(NOT MV_PYTHON3)
  message(FATAL_ERROR "python3 not found: install the Debian package python3")
endif()
find_program(MV_RSVG_CONVERT NAMES rsvg-convert)
if(NOT MV_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install the Debian package librsvg2-bin")
endif()

add_custom_target(mv_resources ALL
  COMMAND ${MV_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/build_resources.py
          --assets ${CMAKE_SOURCE_DIR}/assets
          --out ${MV_RESOURCE_DIR}
          --contact-sheet ${CMAKE_BINARY_DIR}/contact-sheet.png
          --rsvg ${MV_RSVG_CONVERT}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  VERBATIM)
